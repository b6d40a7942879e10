#pragma once
// A file's bytes and the fields of binary formats such as WAV, for tests that check what a program
// wrote. Fields read in the machine's byte order: little-endian on x86-64, as WAV has them. The
// caller keeps every read inside the bytes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace test_support {

// Every byte of the file; none when it cannot be read.
std::vector<char> file_bytes(const std::filesystem::path& path);

uint16_t u16_at(const std::vector<char>& bytes, std::size_t at);
uint32_t u32_at(const std::vector<char>& bytes, std::size_t at);

}  // namespace test_support
