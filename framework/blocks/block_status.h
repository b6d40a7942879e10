#pragma once

namespace framework {

// The instrument's tone generators never stop, so the only answer is to keep running.
enum class BlockStatus { KeepRunning };

}  // namespace framework
