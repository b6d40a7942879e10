/*
 * Renders a script of timed note events and parameter changes through the plugin, piece by piece.
 * RenderScript keeps both lists sorted by time as they are added to, which lets render walk each
 * once with an index. Times count frames from the start of the render. The plugin lives as long as
 * its fixture, so a second render on the same fixture continues from the state the first one left.
 */
#include "tests/support/render_fixture.h"

#include <algorithm>

namespace test_support {

using framework::HostNoteEvent;

namespace {

// Keeps a list sorted by time; an item goes after every earlier-added item of its time.
template <typename Item>
void insert_by_time(std::vector<Item>& items, Item item) {
  // upper_bound finds the place after equal times; lower_bound would reverse items added for the
  // same frame.
  const auto at = std::upper_bound(items.begin(), items.end(), item.time,
                                   [](uint32_t time, const Item& other) { return time < other.time; });
  items.insert(at, std::move(item));
}

HostNoteEvent host_event(uint32_t time, HostNoteEvent::Kind kind, int16_t key, float value) {
  HostNoteEvent event;
  event.time = time;
  event.kind = kind;
  event.key = key;
  event.value = value;
  return event;
}

}  // namespace

RenderScript& RenderScript::add(HostNoteEvent event) {
  insert_by_time(events_, event);
  return *this;
}

RenderScript& RenderScript::note_on(uint32_t time, uint8_t note, float velocity) {
  return add(host_event(time, HostNoteEvent::Kind::NoteOn, note, velocity));
}

RenderScript& RenderScript::note_off(uint32_t time, uint8_t note) {
  return add(host_event(time, HostNoteEvent::Kind::NoteOff, note, 0.0f));
}

RenderScript& RenderScript::controller(uint32_t time, uint8_t number, float value) {
  HostNoteEvent event = host_event(time, HostNoteEvent::Kind::Controller, HostNoteEvent::kNoKey, value);
  event.controller = number;
  return add(event);
}

RenderScript& RenderScript::change(uint32_t time, ParameterEdit edit) {
  insert_by_time(changes_, Change{time, std::move(edit)});
  return *this;
}

RenderFixture::RenderFixture(float sample_rate)
    : plugin_(std::make_unique<vornikel::VornikelPlugin>()), sample_rate_(sample_rate) {
  plugin_->initialize(sample_rate);
  plugin_->reset();
}

StereoRender RenderFixture::render(const RenderScript& script, uint32_t frames, uint32_t block_size) {
  StereoRender out{std::vector<float>(frames), std::vector<float>(frames)};
  const std::vector<HostNoteEvent>& events = script.events();
  const std::vector<RenderScript::Change>& changes = script.changes();
  std::size_t next_event = 0;
  std::size_t next_change = 0;
  std::vector<HostNoteEvent> piece_events;
  uint32_t position = 0;
  while (position < frames) {
    // Due changes are applied before the piece is processed, so a change and a note at the same
    // frame meet with the change already made.
    while (next_change < changes.size() && changes[next_change].time <= position) {
      changes[next_change++].edit(*plugin_->params());
    }
    // A block size of 0 counts as 1, since the position would otherwise never advance.
    uint32_t end = std::min(position + std::max(block_size, 1u), frames);
    // A piece ends where the next change falls: with blocks of 64 and a change at 100, the pieces
    // are 0 to 64, 64 to 100 and 100 to 164. The changes left are all later than `position`, so no
    // piece is empty.
    if (next_change < changes.size()) end = std::min(end, changes[next_change].time);
    piece_events.clear();
    for (; next_event < events.size() && events[next_event].time < end; ++next_event) {
      HostNoteEvent event = events[next_event];
      // Event times become relative to the piece: 70 in a piece starting at 64 turns into 6.
      event.time = event.time > position ? event.time - position : 0;
      piece_events.push_back(event);
    }
    float* channels[2] = {out.left.data() + position, out.right.data() + position};
    framework::AudioBlock block{end - position, 2, channels};
    framework::HostNoteEvents queue(piece_events);
    plugin_->process(block, {}, queue);
    position = end;
  }
  return out;
}

StereoRender render_script(const RenderScript& script, float sample_rate, uint32_t frames) {
  // A new fixture for each call, so nothing carries over from an earlier render.
  RenderFixture fixture(sample_rate);
  return fixture.render(script, frames);
}

}  // namespace test_support
