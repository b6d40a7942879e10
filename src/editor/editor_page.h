#pragma once
// The page the editor opens on, from the "SYNTH_PAGE" environment variable.
#include <optional>
#include <string_view>

#include "src/editor/editor_message.h"

namespace vornikel {

// An unsigned 64-bit decimal number with at most one leading "+"; 0 for anything else: an empty
// text, a lone "+" or "-", a leading "-", any other non-digit, a value past 2^64 - 1.
EditorPage parse_page(std::string_view text);

// parse_page of the variable's value; 0 when it is unset.
EditorPage initial_page_from_env();

}  // namespace vornikel
