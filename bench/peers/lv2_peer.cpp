/*
 * Hosts one LV2 plug-in for the benchmark. Construction finds the plug-in, checks its required
 * features, instantiates it, connects each port to a buffer owned by this object and activates it
 * last. After that press() queues note-ons in the MIDI input, and each render_block() runs the
 * plug-in once, clears the input and lets the worker finish its cycle.
 */
#include "bench/peers/lv2_peer.h"

#include <lv2/atom/atom.h>
#include <lv2/core/lv2.h>

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "bench/peers/timed_call.h"

namespace bench {
namespace {

// The port classes this host tells apart, as nodes of one world.
class PortClasses {
 public:
  explicit PortClasses(LilvWorld* world)
      : audio_(lilv_new_uri(world, LV2_CORE__AudioPort)),
        control_(lilv_new_uri(world, LV2_CORE__ControlPort)),
        input_(lilv_new_uri(world, LV2_CORE__InputPort)),
        atom_(lilv_new_uri(world, LV2_ATOM__AtomPort)),
        event_(lilv_new_uri(world, LV2_EVENT__EventPort)) {}
  ~PortClasses() {
    for (LilvNode* node : {audio_, control_, input_, atom_, event_}) lilv_node_free(node);
  }
  // A copy would free the same nodes twice.
  PortClasses(const PortClasses&) = delete;
  PortClasses& operator=(const PortClasses&) = delete;

  const LilvNode* audio() const { return audio_; }
  const LilvNode* control() const { return control_; }
  const LilvNode* input() const { return input_; }
  const LilvNode* atom() const { return atom_; }
  const LilvNode* event() const { return event_; }

 private:
  LilvNode* audio_;
  LilvNode* control_;
  LilvNode* input_;
  LilvNode* atom_;
  LilvNode* event_;
};

const LilvPlugin* find_or_throw(const Lv2World& world, const char* uri) {
  const LilvPlugin* plugin = world.find(uri);
  if (plugin == nullptr) throw std::runtime_error(std::string(uri) + " is not installed");
  return plugin;
}

// lilv reports a value the plug-in does not state as NaN. A default of 0.7 is used as it is;
// without one, a minimum of 0.1 gives 0.1, and with neither the control starts at 0.
float default_value(float def, float min) {
  if (!std::isnan(def)) return def;
  return std::isnan(min) ? 0.0f : min;
}

}  // namespace

// The features point into members declared before them, and the list points at the features, so
// member order matters and the object must stay at one address. LV2 wants the list to end with a
// null pointer.
Lv2Peer::Lv2Peer(const Lv2World& world, const char* uri, float sample_rate)
    : features_{LV2_Feature{LV2_URID__map, urids_.map_feature()}, legacy_events_.uri_map_feature(),
                legacy_events_.event_feature(), worker_.schedule_feature()},
      feature_list_{&features_[0], &features_[1], &features_[2], &features_[3], nullptr} {
  const LilvPlugin* plugin = find_or_throw(world, uri);
  check_required_features(plugin);
  instance_.reset(lilv_plugin_instantiate(plugin, sample_rate, feature_list_.data()));
  if (!instance_) throw std::runtime_error(std::string(uri) + " failed to instantiate");
  worker_.attach(instance_.get());
  connect_ports(world, plugin);
  if (!midi_input_) throw std::runtime_error(std::string(uri) + " has no MIDI input this host can feed");
  // Activated last: if an earlier step throws, the destructor does not run, and the instance is
  // freed without ever having been active.
  lilv_instance_activate(instance_.get());
}

// instance_ is declared last and so is freed first, while the buffers and features it points to
// still exist.
Lv2Peer::~Lv2Peer() { lilv_instance_deactivate(instance_.get()); }

// Collects the missing features before throwing, so that one message names them all. The node list
// is freed first because the throw would skip it.
void Lv2Peer::check_required_features(const LilvPlugin* plugin) const {
  LilvNodes* required = lilv_plugin_get_required_features(plugin);
  std::string missing;
  LILV_FOREACH(nodes, i, required) {
    const char* feature = lilv_node_as_uri(lilv_nodes_get(required, i));
    bool provided = false;
    for (const LV2_Feature& offered : features_) provided = provided || std::strcmp(offered.URI, feature) == 0;
    if (!provided) missing += std::string(" ") + feature;
  }
  lilv_nodes_free(required);
  if (!missing.empty()) {
    throw std::runtime_error(std::string(lilv_node_as_uri(lilv_plugin_get_uri(plugin))) + " requires" + missing);
  }
}

// Audio outputs in port order: the first is the left channel, the second the right.
void Lv2Peer::connect_ports(const Lv2World& world, const LilvPlugin* plugin) {
  const PortClasses classes(world.world());
  const uint32_t port_count = lilv_plugin_get_num_ports(plugin);
  std::vector<float> minimum(port_count), maximum(port_count), defaults(port_count);
  lilv_plugin_get_port_ranges_float(plugin, minimum.data(), maximum.data(), defaults.data());
  // Sized once before the loop: ports keep pointers to these elements, and a later resize could
  // move them.
  control_values_.assign(port_count, 0.0f);
  size_t audio_outputs = 0;
  LilvInstance* instance = instance_.get();
  for (uint32_t index = 0; index < port_count; ++index) {
    const LilvPort* port = lilv_plugin_get_port_by_index(plugin, index);
    const bool input = lilv_port_is_a(plugin, port, classes.input());
    void* buffer = nullptr;
    if (lilv_port_is_a(plugin, port, classes.audio())) {
      // With four audio outputs the first two go to the left and right channels, and the other two
      // share the spare buffer.
      buffer = input ? silence_.data() : audio_outputs < 2 ? output_.channels[audio_outputs++] : spare_output_.data();
    } else if (lilv_port_is_a(plugin, port, classes.control())) {
      control_values_[index] = input ? default_value(defaults[index], minimum[index]) : 0.0f;
      buffer = &control_values_[index];
    } else if (lilv_port_is_a(plugin, port, classes.atom()) && !input) {
      buffer = atom_outputs_.emplace_back(std::make_unique<AtomOutput>(urids_))->buffer();
    } else if (lilv_port_is_a(plugin, port, classes.atom()) && !midi_input_) {
      midi_input_ = std::make_unique<AtomMidiInput>(urids_);
      buffer = midi_input_->buffer();
    } else if (lilv_port_is_a(plugin, port, classes.event()) && input && !midi_input_) {
      midi_input_ = std::make_unique<EventMidiInput>(urids_);
      buffer = midi_input_->buffer();
    } else {
      throw std::runtime_error(std::string("port ") + lilv_node_as_string(lilv_port_get_symbol(plugin, port)) +
                               " is of a kind this host does not feed");
    }
    lilv_instance_connect_port(instance, index, buffer);
  }
}

void Lv2Peer::press(const HeldKeys& keys) {
  constexpr uint8_t kNoteOnChannel1 = 0x90;
  for (size_t i = 0; i < keys.key_count; ++i) {
    if (!midi_input_->add(0, {kNoteOnChannel1, HeldKeys::note(i), kMidiVelocity})) {
      throw std::runtime_error("MIDI input buffer full");
    }
  }
}

BlockCost Lv2Peer::render_block() {
  for (const auto& output : atom_outputs_) output->offer_capacity();
  const BlockCost cost = timed_call([this] { lilv_instance_run(instance_.get(), kBlockSize); });
  // Without this the same note-ons would be sent again in the next block. The keys stay down
  // because no note-off is sent.
  midi_input_->clear();
  worker_.finish_cycle();
  return cost;
}

}  // namespace bench
