#pragma once
#include <optional>

namespace framework {

// What the host's transport tells the plug-in for one sub-block.
struct TransportInfo {
  std::optional<double> tempo_bpm;  // absent when the host gives no tempo
};

}  // namespace framework
