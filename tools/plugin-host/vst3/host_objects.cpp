/*
 * Keeps the data a host and a plug-in exchange in plain vectors behind the VST3 interfaces: state
 * bytes, note events and parameter points. The stream's calls share one position, which stays
 * between 0 and the size. The lists check an index before using it and answer a bad one with an
 * error or null. The interface methods are noexcept, so those that grow a vector catch a failed
 * allocation and report it. Host-side additions of parameter points take the same path as the
 * plug-in's own.
 */
#include "tools/plugin-host/vst3/host_objects.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace plugin_host {

vst3::tresult MemoryStream::read(void* buffer, int32_t num_bytes, int32_t* num_bytes_read) noexcept {
  if (buffer == nullptr || num_bytes < 0) return vst3::kInvalidArgument;
  // The subtraction cannot wrap, as the position never passes the end. With 10 bytes and the
  // position at 8, a read of 4 gives 2 and still returns kResultOk; the caller learns of the short
  // read from num_bytes_read.
  const size_t n = std::min(static_cast<size_t>(num_bytes), bytes_.size() - position_);
  if (n > 0) std::memcpy(buffer, bytes_.data() + position_, n);  // an empty vector's data may be null
  position_ += n;
  if (num_bytes_read != nullptr) *num_bytes_read = static_cast<int32_t>(n);
  return vst3::kResultOk;
}

vst3::tresult MemoryStream::write(void* buffer, int32_t num_bytes, int32_t* num_bytes_written) noexcept {
  if (buffer == nullptr || num_bytes < 0) return vst3::kInvalidArgument;
  try {
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    // Grows only when the write runs past the end, so bytes beyond a shorter write stay. With 10
    // bytes and the position at 8, writing 4 replaces two bytes and makes the size 12.
    if (position_ + num_bytes > bytes_.size()) bytes_.resize(position_ + num_bytes);
    std::copy_n(bytes, num_bytes, bytes_.begin() + static_cast<std::ptrdiff_t>(position_));
  } catch (const std::bad_alloc&) {
    return vst3::kOutOfMemory;
  }
  // Moved only after the copy, so a failed allocation leaves the position where it was.
  position_ += static_cast<size_t>(num_bytes);
  if (num_bytes_written != nullptr) *num_bytes_written = num_bytes;
  return vst3::kResultOk;
}

vst3::tresult MemoryStream::seek(int64_t pos, int32_t mode, int64_t* result) noexcept {
  // An unknown mode falls into the end case here, but the range check below refuses it before the
  // position changes.
  const int64_t base = mode == kIBSeekSet ? 0 : mode == kIBSeekCur ? static_cast<int64_t>(position_)
                                                                   : static_cast<int64_t>(bytes_.size());
  // The end itself is a valid position, but nothing past it is, which read relies on. On 10 bytes,
  // -4 from the end gives 6, while +1 from the end is refused.
  if (mode < kIBSeekSet || mode > kIBSeekEnd || base + pos < 0 || base + pos > static_cast<int64_t>(bytes_.size())) {
    return vst3::kInvalidArgument;
  }
  position_ = static_cast<size_t>(base + pos);
  if (result != nullptr) *result = static_cast<int64_t>(position_);
  return vst3::kResultOk;
}

vst3::tresult MemoryStream::tell(int64_t* pos) noexcept {
  if (pos == nullptr) return vst3::kInvalidArgument;
  *pos = static_cast<int64_t>(position_);
  return vst3::kResultOk;
}

void EventList::add_note_on(int32_t sample_offset, int16_t pitch, float velocity, int16_t channel) {
  // Value-initialised, so the fields not set here, the bus index among them, are zero.
  vst3::Event e{};
  e.sampleOffset = sample_offset;
  e.type = vst3::Event::kNoteOnEvent;
  // A noteId of -1 is VST3's mark for a note without an id; the note-off then matches by channel
  // and pitch.
  e.noteOn = {.channel = channel, .pitch = pitch, .tuning = 0.0f, .velocity = velocity, .length = 0, .noteId = -1};
  events_.push_back(e);
}

void EventList::add_note_off(int32_t sample_offset, int16_t pitch, float velocity, int16_t channel) {
  vst3::Event e{};
  e.sampleOffset = sample_offset;
  e.type = vst3::Event::kNoteOffEvent;
  e.noteOff = {.channel = channel, .pitch = pitch, .velocity = velocity, .noteId = -1, .tuning = 0.0f};
  events_.push_back(e);
}

int32_t EventList::getEventCount() noexcept { return static_cast<int32_t>(events_.size()); }

vst3::tresult EventList::getEvent(int32_t index, vst3::Event& e) noexcept {
  if (index < 0 || index >= getEventCount()) return vst3::kInvalidArgument;
  e = events_[static_cast<size_t>(index)];
  return vst3::kResultOk;
}

vst3::tresult EventList::addEvent(vst3::Event& e) noexcept {
  try {
    events_.push_back(e);
  } catch (const std::bad_alloc&) {
    return vst3::kOutOfMemory;
  }
  return vst3::kResultOk;
}

int32_t ParamValueQueue::getPointCount() noexcept { return static_cast<int32_t>(points_.size()); }

vst3::tresult ParamValueQueue::getPoint(int32_t index, int32_t& sample_offset, vst3::ParamValue& value) noexcept {
  if (index < 0 || index >= getPointCount()) return vst3::kInvalidArgument;
  sample_offset = points_[static_cast<size_t>(index)].offset;
  value = points_[static_cast<size_t>(index)].value;
  return vst3::kResultOk;
}

// Points keep the order of the calls and are not sorted by offset, so the caller adds them in time
// order.
vst3::tresult ParamValueQueue::addPoint(int32_t sample_offset, vst3::ParamValue value, int32_t& index) noexcept {
  try {
    points_.push_back({sample_offset, value});
  } catch (const std::bad_alloc&) {
    return vst3::kOutOfMemory;
  }
  index = getPointCount() - 1;
  return vst3::kResultOk;
}

void ParameterChanges::add(vst3::ParamID id, int32_t sample_offset, vst3::ParamValue value) {
  // Receives the queue's index first and then the point's; neither is used here.
  int32_t index = 0;
  vst3::IParamValueQueue* queue = addParameterData(id, index);
  if (queue != nullptr) queue->addPoint(sample_offset, value, index);
}

int32_t ParameterChanges::getParameterCount() noexcept { return static_cast<int32_t>(queues_.size()); }

vst3::IParamValueQueue* ParameterChanges::getParameterData(int32_t index) noexcept {
  if (index < 0 || index >= getParameterCount()) return nullptr;
  return queues_[static_cast<size_t>(index)].get();
}

// Keeps one queue per parameter id: a known id gets its existing queue back, so its points collect
// in one place. The returned pointer stays valid while more queues are added, because the vector
// moves the unique_ptrs and not the queues; clear() ends it.
vst3::IParamValueQueue* ParameterChanges::addParameterData(const vst3::ParamID& id, int32_t& index) noexcept {
  for (size_t i = 0; i < queues_.size(); ++i) {
    if (queues_[i]->getParameterId() == id) {
      index = static_cast<int32_t>(i);
      return queues_[i].get();
    }
  }
  try {
    queues_.push_back(std::make_unique<ParamValueQueue>(id));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  index = getParameterCount() - 1;
  return queues_.back().get();
}

}  // namespace plugin_host
