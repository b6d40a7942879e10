#pragma once
#include <array>
#include <cstdint>

namespace bench {

// A plug-in's MIDI input buffer, in whichever event format its port speaks.
class MidiInputPort {
 public:
  virtual ~MidiInputPort() = default;
  // What the port is connected to; it stays at one address.
  virtual void* buffer() = 0;
  // Queues a three-byte message at `frame` of the next run; false when the buffer is full.
  virtual bool add(uint32_t frame, const std::array<uint8_t, 3>& message) = 0;
  // Empties the buffer, as after each run.
  virtual void clear() = 0;
};

}  // namespace bench
