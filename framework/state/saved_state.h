#pragma once
// The saved state: one JSON document of every parameter value by id plus the set's persisted
// fields. Main thread only (it allocates and logs).
//
//   {"version": "0.1.0",
//    "params": {"id": {"f32": 0.4} | {"i32": 0} | {"bool": false} | {"string": "stable_enum_id"}, ...},
//    "fields": {"key": "value text", ...}}
//
// Params are sorted by id; float values are plain, written so that they read back bit for bit.
#include <cstddef>
#include <string>
#include <string_view>

#include "framework/params/parameter_services.h"

namespace framework {

// A real state is a few kB; anything above this is refused unread.
inline constexpr size_t kMaxStateBytes = 1024 * 1024;

std::string save_state(const ParameterServices& services, std::string_view version);

// Total: a text that is too long, not JSON (or truncated), of the wrong shape, or that gives a
// known id a value of the wrong type changes nothing and returns false, with a warning logged.
// Otherwise: unknown ids are skipped, an enum id naming no variant skips that parameter (warned),
// values are clamped into range, the "fields" go to the set's load_fields, every smoother is
// reset at its next step on the audio thread, and the changed callback runs once.
bool load_state(ParameterServices& services, std::string_view json);

}  // namespace framework
