#pragma once
#include <cstddef>

#include "framework/vst3/abi/funknown.h"

namespace framework::vst3::abi {

struct NoteOnEvent {
  int16_t channel;
  int16_t pitch;
  float tuning;
  float velocity;
  int32_t length;
  int32_t noteId;
};

struct NoteOffEvent {
  int16_t channel;
  int16_t pitch;
  float velocity;
  int32_t noteId;
  float tuning;
};

// One timed event of an event bus. Only notes are read here; the union is as large as the
// largest event kind (a text pointer with three 32-bit fields), so the record is 48 bytes.
struct Event {
  enum EventTypes : uint16_t { kNoteOnEvent = 0, kNoteOffEvent = 1 };
  int32_t busIndex;
  int32_t sampleOffset;
  double ppqPosition;
  uint16_t flags;
  uint16_t type;
  union {
    NoteOnEvent noteOn;
    NoteOffEvent noteOff;
    struct {
      uint32_t words[3];
      const void* pointer;
    } largest;
  };
};
static_assert(sizeof(Event) == 48);
static_assert(offsetof(Event, noteOn) == 24);

// The events of one block on the event buses, in time order.
class IEventList : public FUnknown {
 public:
  static constexpr Uid iid = make_uid(0x3A2C4214, 0x346349FE, 0xB2C4F397, 0xB9695A44);
  virtual int32_t getEventCount() noexcept = 0;
  virtual tresult getEvent(int32_t index, Event& e) noexcept = 0;
  virtual tresult addEvent(Event& e) noexcept = 0;

 protected:
  ~IEventList() = default;
};

}  // namespace framework::vst3::abi
