#pragma once
// Numeric parameter ids for the hosts: a hash of the id text rather than a list position, so
// automation survives a parameter being added.
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace framework {

// 32-bit FNV-1a of the id text with the top bit cleared (CLAP param id and VST3 ParamID; VST3
// reserves ids with the top bit set).
uint32_t numeric_parameter_id(std::string_view id);

// The first pair of ids (in list order) whose numeric ids are equal, or none when all differ.
// Equal texts count as a collision too.
std::optional<std::pair<size_t, size_t>> find_numeric_id_collision(const std::vector<std::string_view>& ids);

}  // namespace framework
