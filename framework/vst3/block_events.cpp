/*
 * Merges the host's parameter queues and note events for one block into a single time-ordered
 * sequence and pushes it to a BlockSplitter. Both sources go through add, which stamps each event
 * with its time and arrival number in a fixed-size array; collect then sorts the filled part and
 * hands it on. Parameter points that belong to a MIDI proxy become note events on the way.
 */
#include "framework/vst3/block_events.h"

#include <algorithm>

#include "framework/vst3/midi_proxies.h"

namespace framework::vst3 {
namespace {

// A host time as an offset into the block, never below the previous time of the same list.
uint32_t ordered_time(int32_t offset, uint32_t previous) {
  // Negative offsets are raised to 0 before the cast, since -1 would otherwise become 4294967295.
  // Offsets 10, 4, 12 come out as 10, 10, 12.
  return std::max(previous, static_cast<uint32_t>(std::max(offset, 0)));
}

bool valid_key(int16_t pitch) { return pitch >= 0 && pitch <= 127; }

// Clamping before the narrowing cast maps -1 to 0 and 16 to 15.
uint8_t midi_channel(int16_t channel) { return static_cast<uint8_t>(std::clamp<int16_t>(channel, 0, 15)); }

}  // namespace

void BlockEventCollector::collect(const abi::ProcessData& data, BlockSplitter& splitter) {
  count_ = 0;
  if (data.inputParameterChanges != nullptr) add_parameter_changes(*data.inputParameterChanges);
  if (data.inputEvents != nullptr) add_note_events(*data.inputEvents);
  // std::sort does not keep the order of equal elements, so the arrival number breaks ties.
  // Parameters are added first, so a change at sample 32 reaches the splitter before a note at
  // sample 32.
  std::sort(entries_.begin(), entries_.begin() + count_, [](const Entry& a, const Entry& b) {
    return a.event.time != b.event.time ? a.event.time < b.event.time : a.sequence < b.sequence;
  });
  for (size_t i = 0; i < count_; ++i) splitter.push(entries_[i].event);
}

void BlockEventCollector::add(uint32_t time, const BlockEvent& event) {
  // A full array discards the newcomer and counts it. Notes are added last, so they are the first
  // to be lost when parameter points fill the array.
  if (count_ == entries_.size()) {
    ++dropped_;
    return;
  }
  entries_[count_] = Entry{static_cast<uint32_t>(count_), event};
  entries_[count_].event.time = time;
  ++count_;
}

void BlockEventCollector::add_parameter_changes(abi::IParameterChanges& changes) {
  const int32_t queue_count = changes.getParameterCount();
  for (int32_t q = 0; q < queue_count; ++q) {
    abi::IParamValueQueue* queue = changes.getParameterData(q);
    if (queue == nullptr) continue;
    const abi::ParamID id = queue->getParameterId();
    const std::optional<size_t> proxy = proxy_for_param(id);
    // Each queue restarts at 0 because only points within one queue must stay in order; the sort
    // in collect interleaves the queues.
    uint32_t previous = 0;
    const int32_t point_count = queue->getPointCount();
    for (int32_t p = 0; p < point_count; ++p) {
      int32_t offset = 0;
      abi::ParamValue value = 0.0;
      if (queue->getPoint(p, offset, value) != abi::kResultOk) continue;
      previous = ordered_time(offset, previous);
      BlockEvent event;
      if (proxy) {
        event.kind = BlockEvent::Kind::Note;
        event.note = proxy_event(midi_proxies()[*proxy], value);
      } else {
        event.kind = BlockEvent::Kind::ParameterValue;
        event.param_id = id;
        event.param_value = value;
      }
      add(previous, event);
    }
  }
}

void BlockEventCollector::add_note_events(abi::IEventList& events) {
  uint32_t previous = 0;
  const int32_t event_count = events.getEventCount();
  for (int32_t i = 0; i < event_count; ++i) {
    abi::Event host{};
    if (events.getEvent(i, host) != abi::kResultOk || host.busIndex != 0) continue;
    // This runs before the type and key checks, so an event skipped below still sets the earliest
    // time for those after it.
    previous = ordered_time(host.sampleOffset, previous);
    HostNoteEvent note;
    if (host.type == abi::Event::kNoteOnEvent && valid_key(host.noteOn.pitch)) {
      note.kind = HostNoteEvent::Kind::NoteOn;
      note.key = host.noteOn.pitch;
      note.channel = midi_channel(host.noteOn.channel);
      note.value = host.noteOn.velocity;
    } else if (host.type == abi::Event::kNoteOffEvent && valid_key(host.noteOff.pitch)) {
      note.kind = HostNoteEvent::Kind::NoteOff;
      note.key = host.noteOff.pitch;
      note.channel = midi_channel(host.noteOff.channel);
      note.value = host.noteOff.velocity;
    } else {
      continue;
    }
    BlockEvent event;
    event.kind = BlockEvent::Kind::Note;
    event.note = note;
    add(previous, event);
  }
}

}  // namespace framework::vst3
