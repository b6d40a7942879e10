#pragma once
#include <span>
#include <string>

namespace plugin_host {

// A VST3 class id's 16 bytes as 32 upper-case hex digits, as the listing shows it.
std::string vst3_class_id_text(std::span<const char, 16> id);

}  // namespace plugin_host
