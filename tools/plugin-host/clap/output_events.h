#pragma once
// The output event list a CLAP host hands to process and flush: it keeps the parameter gestures
// and values a plug-in sends. Header-only, for the host and the adapter tests alike.
#include <cstdint>
#include <vector>

#include "framework/clap/abi/events.h"

namespace plugin_host {

struct ClapParamEvent {
  uint16_t type;  // CLAP_EVENT_PARAM_GESTURE_BEGIN, _VALUE or _GESTURE_END
  uint32_t param_id;
  double value;  // PARAM_VALUE only
  bool operator==(const ClapParamEvent&) const = default;
};

class ClapOutputEvents {
 public:
  ClapOutputEvents() = default;
  ClapOutputEvents(const ClapOutputEvents&) = delete;
  ClapOutputEvents& operator=(const ClapOutputEvents&) = delete;

  const framework::clap::clap_output_events* abi() const { return &abi_; }
  std::vector<ClapParamEvent> events;

 private:
  static bool take(const framework::clap::clap_output_events* list, const framework::clap::clap_event_header* header) {
    namespace abi = framework::clap;
    if (header == nullptr || header->space_id != abi::CLAP_CORE_EVENT_SPACE_ID) return false;
    auto& events = static_cast<ClapOutputEvents*>(list->ctx)->events;
    if (header->type == abi::CLAP_EVENT_PARAM_VALUE && header->size >= sizeof(abi::clap_event_param_value)) {
      const auto* value = reinterpret_cast<const abi::clap_event_param_value*>(header);
      events.push_back({header->type, value->param_id, value->value});
      return true;
    }
    if ((header->type == abi::CLAP_EVENT_PARAM_GESTURE_BEGIN || header->type == abi::CLAP_EVENT_PARAM_GESTURE_END) &&
        header->size >= sizeof(abi::clap_event_param_gesture)) {
      events.push_back({header->type, reinterpret_cast<const abi::clap_event_param_gesture*>(header)->param_id, 0.0});
      return true;
    }
    return true;  // other events are accepted and not kept
  }

  framework::clap::clap_output_events abi_{.ctx = this, .try_push = take};
};

}  // namespace plugin_host
