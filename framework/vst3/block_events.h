#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "framework/blocks/block_splitter.h"
#include "framework/vst3/abi/iaudio_processor.h"

namespace framework::vst3 {

// Gathers one host block's note events and parameter changes into the splitter, in time order.
// Each host list keeps its own order (a time below its previous one counts as that time); across
// lists, controller changes come before notes at the same sample. Audio thread; fixed capacity.
class BlockEventCollector {
 public:
  void collect(const abi::ProcessData& data, BlockSplitter& splitter);
  // Events refused because the scratch list was full, since construction.
  uint64_t dropped() const { return dropped_; }

 private:
  struct Entry {
    uint32_t sequence;  // insertion order: breaks ties of equal times
    BlockEvent event;
  };
  void add(uint32_t time, const BlockEvent& event);
  void add_parameter_changes(abi::IParameterChanges& changes);
  void add_note_events(abi::IEventList& events);

  std::array<Entry, BlockSplitter::kCapacity> entries_{};
  size_t count_ = 0;
  uint64_t dropped_ = 0;
};

}  // namespace framework::vst3
