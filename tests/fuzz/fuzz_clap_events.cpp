// Random CLAP event lists through the adapter's process, in-process: notes and MIDI with any key,
// channel, time and value (NaN and infinity included), transports, foreign and truncated records,
// zero-length blocks and 0 to 2 output channels. The output must stay finite.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "framework/clap/abi/factory.h"
#include "framework/clap/abi/process.h"
#include "framework/clap/entry.h"
#include "src/identity.h"
#include "tools/plugin-host/clap/event_list.h"

namespace {

namespace abi = framework::clap;
using plugin_host::ClapEventList;

// Both the activation limit and the length of each output buffer, so a block is never longer than
// either allows.
constexpr uint32_t kMaxFrames = 1024;
// Bounds the work of one input; bytes left over after this many events are ignored.
constexpr size_t kMaxEvents = 512;

const abi::clap_host kHost{
    .clap_version = abi::CLAP_VERSION, .host_data = nullptr, .name = "fuzz", .vendor = "", .url = "", .version = "1",
    .get_extension = [](const abi::clap_host*, const char*) -> const void* { return nullptr; },
    .request_restart = [](const abi::clap_host*) {}, .request_process = [](const abi::clap_host*) {},
    .request_callback = [](const abi::clap_host*) {}};

// One instance for the whole run, activated and processing, as a host keeps it.
const abi::clap_plugin* plugin() {
  // The lambda runs once, on the first input. Later inputs meet the same instance with whatever
  // state the earlier ones left, so a failure can depend on more than the last input.
  static const abi::clap_plugin* instance = [] {
    abi::entry_init("fuzz");
    const auto* factory = static_cast<const abi::clap_plugin_factory*>(
        abi::entry_get_factory(vornikel::plugin_descriptor(), abi::CLAP_PLUGIN_FACTORY_ID));
    const abi::clap_plugin* p = factory->create_plugin(factory, &kHost, "com.quistrane.vornikel");
    // The calls follow CLAP's life cycle, and || stops at the first that fails, so none runs on an
    // instance that isn't ready for it.
    if (p == nullptr || !p->init(p) || !p->activate(p, 48000.0, 1, kMaxFrames) || !p->start_processing(p)) std::abort();
    return p;
  }();
  return instance;
}

double any_value(FuzzedDataProvider& data) {
  // ConsumeFloatingPoint draws finite numbers only, so NaN and the infinities can come from this
  // table alone.
  constexpr double kSpecial[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity(), 0.0, 1.0, -1.0, 0.5, 1e300, -1e-300};
  if (data.ConsumeBool()) return data.PickValueInArray(kSpecial);
  return data.ConsumeFloatingPoint<double>();
}

// Draws one event and appends it. When the bytes run out halfway, the provider returns the lower
// bound of each range, so the event is still completed.
void add_event(FuzzedDataProvider& data, ClapEventList& events) {
  // Any 32-bit time: nothing here sorts the times or keeps them below the block's frame count.
  const auto time = data.ConsumeIntegral<uint32_t>();
  switch (data.ConsumeIntegralInRange<int>(0, 4)) {
    case 0: {
      constexpr uint16_t kTypes[] = {abi::CLAP_EVENT_NOTE_ON, abi::CLAP_EVENT_NOTE_OFF, abi::CLAP_EVENT_NOTE_CHOKE,
                                     abi::CLAP_EVENT_NOTE_END};
      abi::clap_event_note note = plugin_host::note_event(data.PickValueInArray(kTypes), time,
                                                          data.ConsumeIntegral<int16_t>(), any_value(data));
      // Raw bits replace what the helper set, so negative numbers, among them CLAP's wildcard -1,
      // and channels above 15 occur.
      note.channel = data.ConsumeIntegral<int16_t>();
      note.port_index = data.ConsumeIntegral<int16_t>();
      note.note_id = data.ConsumeIntegral<int32_t>();
      events.add(note);
      break;
    }
    case 1:
      events.add(plugin_host::midi_event(time, data.ConsumeIntegral<uint8_t>(), data.ConsumeIntegral<uint8_t>(),
                                         data.ConsumeIntegral<uint8_t>()));
      break;
    case 2: {
      abi::clap_event_transport transport = plugin_host::transport_event(time, any_value(data));
      // The flags say which transport fields are valid, and here they're drawn without regard to
      // the contents.
      transport.flags = data.ConsumeIntegral<uint32_t>();
      events.add(transport);
      break;
    }
    case 3: {
      abi::clap_event_param_value param{};
      param.header = plugin_host::event_header(abi::CLAP_EVENT_PARAM_VALUE, sizeof(param), time);
      // Any 32-bit id, whether or not a parameter has it.
      param.param_id = data.ConsumeIntegral<uint32_t>();
      param.value = any_value(data);
      events.add(param);
      break;
    }
    default: {
      // A record of any type, space and claimed size, no larger than the slot that holds it.
      abi::clap_event_midi record = plugin_host::midi_event(time, data.ConsumeIntegral<uint8_t>(),
                                                            data.ConsumeIntegral<uint8_t>(),
                                                            data.ConsumeIntegral<uint8_t>());
      record.header.type = data.ConsumeIntegral<uint16_t>();
      // Space 0 is CLAP's core event space, where the type has its standard meaning; in space 1
      // the same type number must not be read as a core event.
      record.header.space_id = data.ConsumeIntegralInRange<uint16_t>(0, 1);
      // The size can be smaller than the type needs, or even than the header. A note type on this
      // shorter MIDI record is one such case, and only the size tells the reader.
      record.header.size = data.ConsumeIntegralInRange<uint32_t>(0, sizeof(record));
      events.add(record);
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const abi::clap_plugin* p = plugin();
  FuzzedDataProvider data(bytes, size);
  const uint32_t frames = data.ConsumeIntegralInRange<uint32_t>(0, kMaxFrames);
  const uint32_t channel_count = data.ConsumeIntegralInRange<uint32_t>(0, 2);
  // One value in sixteen resets the plug-in before the block; otherwise it carries on from the
  // previous input.
  if (data.ConsumeIntegralInRange<int>(0, 15) == 0) p->reset(p);

  ClapEventList events;
  while (data.remaining_bytes() > 0 && events.size() < kMaxEvents) add_event(data, events);

  static std::array<std::array<float, kMaxFrames>, 2> buffers;
  float* channels[] = {buffers[0].data(), buffers[1].data()};
  // Both channel pointers are there in every case; channel_count alone says how many the plug-in
  // may use.
  abi::clap_audio_buffer output{.data32 = channels, .data64 = nullptr, .channel_count = channel_count, .latency = 0,
                                .constant_mask = 0};
  // A steady time of -1 means that the host has none, and a null transport means free running, so
  // transport data can arrive only through the event list. There is no output event list either.
  const abi::clap_process call{.steady_time = -1, .frames_count = frames, .transport = nullptr,
                               .audio_inputs = nullptr, .audio_outputs = &output, .audio_inputs_count = 0,
                               .audio_outputs_count = 1, .in_events = events.abi(), .out_events = nullptr};
  // No other status is accepted, even for a block without frames or channels.
  if (p->process(p, &call) != abi::CLAP_PROCESS_CONTINUE) std::abort();
  for (uint32_t c = 0; c < channel_count; ++c) {
    for (uint32_t i = 0; i < frames; ++i) {
      if (!std::isfinite(buffers[c][i])) std::abort();
    }
  }
  return 0;
}
