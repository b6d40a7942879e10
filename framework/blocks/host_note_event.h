#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace framework {

// A note or MIDI-controller event from the host, in the form both adapters deliver it.
struct HostNoteEvent {
  enum class Kind : uint8_t { NoteOn, NoteOff, Choke, ChannelPressure, PitchBend, Controller };
  static constexpr int16_t kNoKey = -1;

  uint32_t time = 0;  // sample offset within the sub-block
  Kind kind = Kind::NoteOn;
  int16_t key = kNoKey;    // 0..127 or kNoKey (note kinds only)
  uint8_t channel = 0;
  uint8_t controller = 0;  // controller number (Kind::Controller only)
  float value = 0.0f;      // velocity for note kinds, otherwise the value normalised to 0..1
};

// The time-ordered events of one sub-block, consumed front to back by the plug-in.
class HostNoteEvents {
 public:
  HostNoteEvents() = default;
  explicit HostNoteEvents(std::span<const HostNoteEvent> events) : events_(events) {}

  bool empty() const { return next_ >= events_.size(); }
  const HostNoteEvent& front() const { return events_[next_]; }
  void pop() { ++next_; }
  size_t remaining() const { return events_.size() - next_; }

 private:
  std::span<const HostNoteEvent> events_;
  size_t next_ = 0;
};

}  // namespace framework
