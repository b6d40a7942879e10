#pragma once
// The files a plugin-host command writes, as output_plan.h planned them, each left as it was until
// all of them are ready; nothing is removed that the command did not make. Each file is written in
// one pass from its start, so a pipe gets the bytes a regular file holds.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "tools/plugin-host/outputs/output_plan.h"

namespace plugin_host {

// Takes the next of an output's bytes; false, with errno set, when they could not be written.
using ByteWriter = std::function<bool(std::span<const uint8_t>)>;

// An output's bytes, made as they are written, so that none of them is held twice in memory:
// `produce` hands all `length` of them to the writer in order, and stops with false at the writer's
// first failure.
struct OutputBytes {
  uint64_t length = 0;
  std::function<bool(const ByteWriter&)> produce;
};

// Bytes already held, which must outlive the writing.
OutputBytes held_bytes(std::span<const uint8_t> bytes);

struct Output {
  OutputFile file;
  OutputBytes bytes;
};

// Writes each output's bytes as its file: every temporary first, then the files written in place,
// then the renames, the step least likely to fail. A file written in place first takes its new
// length, so that a full disk or a file-size limit refuses it before any of its bytes change. False
// at the first failure, with `error` ("cannot write <path>: <reason>"), every temporary removed and
// nothing renamed: each path is as it was, unless the failure was part-way through a write in place
// or among the renames.
bool write_outputs(std::span<const Output> outputs, std::string& error);

// One file alone, planned and written.
bool write_output(const std::string& path, const OutputBytes& bytes, std::string& error);

}  // namespace plugin_host
