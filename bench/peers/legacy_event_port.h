#pragma once
// The URI map and event extensions are deprecated in LV2, but some packaged plug-ins still
// require them; the headers' own switch keeps their deprecation notices out of this code.
#include <lv2/core/attributes.h>
#include <lv2/core/lv2.h>
#include <lv2/event/event-helpers.h>
#include <lv2/event/event.h>
#include <lv2/uri-map/uri-map.h>

#include <vector>

#include "bench/peers/midi_input_port.h"
#include "bench/peers/urid_table.h"

LV2_DISABLE_DEPRECATION_WARNINGS

namespace bench {

// The URI map and event features, both answered from the host's URID table.
class LegacyEventHost {
 public:
  explicit LegacyEventHost(UridTable& urids);
  LegacyEventHost(const LegacyEventHost&) = delete;  // the features point at this object
  LegacyEventHost& operator=(const LegacyEventHost&) = delete;

  LV2_Feature uri_map_feature() { return {LV2_URI_MAP_URI, &uri_map_}; }
  LV2_Feature event_feature() { return {LV2_EVENT_URI, &event_}; }

 private:
  static uint32_t uri_to_id(LV2_URI_Map_Callback_Data data, const char* map, const char* uri);

  UridTable& urids_;
  LV2_URI_Map_Feature uri_map_;
  LV2_Event_Feature event_;
};

// A MIDI input port of the event extension: a buffer of MIDI events stamped in audio frames.
class EventMidiInput final : public MidiInputPort {
 public:
  explicit EventMidiInput(UridTable& urids);
  void* buffer() override { return &buffer_; }
  bool add(uint32_t frame, const std::array<uint8_t, 3>& message) override;
  void clear() override;

 private:
  std::vector<uint64_t> words_;  // event data is 64-bit aligned
  LV2_Event_Buffer buffer_;
  LV2_Event_Iterator end_;
  uint16_t midi_event_;
};

}  // namespace bench

LV2_RESTORE_WARNINGS
