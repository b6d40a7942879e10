/*
 * Adapts a VST3 module and instance to the host's LoadedPlugin interface. Loading takes the class
 * at factory index 0, and the constructor then reads its description once, so info() never asks
 * the plug-in again. Parameter values set between blocks wait in pending_values_ until process or
 * save_state drains them; process turns them and the block's commands into the event and change
 * lists that the instance passes on. Those two lists are members, emptied at the start of each
 * block, and must stay untouched while the plug-in processes.
 */
#include "tools/plugin-host/vst3/loaded_plugin.h"

#include <type_traits>

#include "framework/vst3/abi/imidi_mapping.h"
#include "framework/vst3/text.h"
#include "tools/plugin-host/vst3/class_id_text.h"
#include "tools/plugin-host/vst3/instance.h"
#include "tools/plugin-host/vst3/parameters.h"

namespace plugin_host {
namespace {

// Cuts at each bar and keeps empty parts: "Fx|Delay" has its bar at 2, giving "Fx", then restarts
// at 3 for "Delay", while "Fx|" gives "Fx" and "". Empty text gives no parts at all, not one empty
// part.
std::vector<std::string> split_bar(const std::string& text) {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  size_t start = 0;
  for (size_t bar; (bar = text.find('|', start)) != std::string::npos; start = bar + 1) {
    parts.push_back(text.substr(start, bar - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

std::string utf8(const vst3::char16* text, size_t capacity) { return framework::vst3::utf8_text(text, capacity); }

template <typename Port>
std::vector<Port> buses(vst3::IComponent& component, vst3::MediaType type, vst3::BusDirection dir) {
  std::vector<Port> ports;
  for (int32_t i = 0; i < component.getBusCount(type, dir); ++i) {
    vst3::BusInfo bus{};
    // A refused bus is left out, but a note port's id stays its bus index: if bus 0 is refused,
    // bus 1 comes first in the list with id 1.
    if (component.getBusInfo(type, dir, i, bus) != vst3::kResultOk) continue;
    if constexpr (std::is_same_v<Port, AudioPortInfo>) {
      const bool is_main = bus.busType == vst3::BusInfo::kMain;
      ports.push_back({utf8(bus.name, 128), static_cast<uint32_t>(bus.channelCount), is_main});
    } else {
      ports.push_back({static_cast<uint32_t>(i), utf8(bus.name, 128), {"VST3"}});
    }
  }
  return ports;
}

PluginInfo class_info(Vst3Module& module, Vst3Instance& instance) {
  vst3::IComponent& component = instance.component();
  PluginInfo info;
  info.standard = "VST3";
  vst3::PClassInfo2 info2{};
  // The second factory interface adds vendor, version and categories. Without it the plain class
  // info supplies the id and name, and those three keep their defaults. Index 0 must match the
  // class that load_vst3_plugin instantiates.
  if (module.factory2() != nullptr && module.factory2()->getClassInfo2(0, &info2) == vst3::kResultOk) {
    info.id = vst3_class_id_text(info2.cid);
    info.name = info2.name;
    info.vendor = info2.vendor;
    info.version = info2.version;
    info.features = split_bar(info2.subCategories);
  } else {
    vst3::PClassInfo plain{};
    module.factory().getClassInfo(0, &plain);
    info.id = vst3_class_id_text(plain.cid);
    info.name = plain.name;
  }
  info.audio_inputs = buses<AudioPortInfo>(component, vst3::kAudio, vst3::kInput);
  info.audio_outputs = buses<AudioPortInfo>(component, vst3::kAudio, vst3::kOutput);
  info.note_inputs = buses<NotePortInfo>(component, vst3::kEvent, vst3::kInput);
  info.note_outputs = buses<NotePortInfo>(component, vst3::kEvent, vst3::kOutput);
  info.parameters = vst3_parameters(component, instance.controller());
  return info;
}

class Vst3LoadedPlugin final : public LoadedPlugin {
 public:
  Vst3LoadedPlugin(std::unique_ptr<Vst3Module> module, std::unique_ptr<Vst3Instance> instance)
      : module_(std::move(module)), instance_(std::move(instance)) {
    info_ = class_info(*module_, *instance_);
    void* obj = nullptr;
    // Success hands over a reference, released in the destructor; without the interface mapping_
    // stays null and add_mapped drops every controller.
    if (instance_->controller().queryInterface(vst3::IMidiMapping::iid.data(), &obj) == vst3::kResultOk) {
      mapping_ = static_cast<vst3::IMidiMapping*>(obj);
    }
  }
  ~Vst3LoadedPlugin() override {
    if (mapping_ != nullptr) mapping_->release();
    instance_.reset();  // before the module that holds its code
  }

  const PluginInfo& info() const override { return info_; }

  bool activate(double sample_rate, uint32_t max_block_frames, std::string& error) override {
    if (instance_->activate(sample_rate, static_cast<int32_t>(max_block_frames))) return true;
    // The refusal may come from setProcessing, after setActive has succeeded, so the instance is
    // switched off again before the error is reported.
    instance_->deactivate();
    error = "the plug-in refused to activate at " + std::to_string(sample_rate) + " Hz";
    return false;
  }

  bool process(uint32_t frames, std::span<const TimedCommand> commands, std::span<float* const> outputs) override {
    events_.clear();
    changes_.clear();
    // Pending values go in first, at offset 0 and in the order they were set, ahead of the block's
    // own commands. Clearing them afterwards keeps the next block from sending them again.
    for (const ParameterValue& value : pending_values_) add_value(value);
    pending_values_.clear();
    for (const TimedCommand& command : commands) add_command(command);
    // No tempo is passed, so the plug-in sees a context without the tempo flag.
    return instance_->process(frames, &events_, &changes_, std::nullopt, outputs);
  }

  void deactivate() override { instance_->deactivate(); }

  // Only queues the value; neither the controller nor the processor hears of it until the next
  // process or save_state.
  void set_parameter(const ParameterValue& value) override { pending_values_.push_back(value); }

  bool load_state(const std::vector<uint8_t>& bytes) override { return instance_->load_state(bytes); }

  // Values no block took reach the controller, which a host tells of a change at once; a component
  // that keeps its values apart from its controller's learns them only with a block.
  std::optional<std::vector<uint8_t>> save_state(std::string& error) override {
    for (const ParameterValue& value : pending_values_) tell_controller(value);
    pending_values_.clear();
    std::optional<std::vector<uint8_t>> bytes = instance_->save_state();
    if (!bytes) error = "the plug-in's component refused getState";
    return bytes;
  }

 private:
  // Hosts speak to VST3 in normalized values, so the plain value is converted by the controller,
  // which knows the parameter's range. The result is returned so that the processor receives the
  // same number.
  vst3::ParamValue tell_controller(const ParameterValue& value) {
    vst3::IEditController& controller = instance_->controller();
    const vst3::ParamValue normalized = controller.plainParamToNormalized(value.id, value.plain);
    controller.setParamNormalized(value.id, normalized);
    return normalized;
  }
  // A host tells both sides: the controller at once, the processor with the block.
  void add_value(const ParameterValue& value) { changes_.add(value.id, 0, tell_controller(value)); }
  // Notes go to the event list; controllers become changes of the parameter the plug-in maps
  // them to, normalised, and are dropped when it maps none.
  void add_command(const TimedCommand& timed) {
    const NoteCommand& c = timed.command;
    const auto time = static_cast<int32_t>(timed.time);
    switch (c.kind) {
      case NoteCommand::Kind::NoteOn:
        events_.add_note_on(time, c.number, static_cast<float>(c.velocity));
        return;
      case NoteCommand::Kind::NoteOff:
        events_.add_note_off(time, c.number, static_cast<float>(c.velocity));
        return;
      case NoteCommand::Kind::Controller:
        // Seven-bit values scale to 0..1: 127 gives 1.0 and 64 gives about 0.504.
        return add_mapped(time, c.number, c.value / 127.0);
      case NoteCommand::Kind::PitchBend:
        // Pitch bend has 14 bits, so 16383 gives 1.0 and the centre, 8192, about 0.50003. It and
        // channel pressure use VST3's own controller numbers, beyond the MIDI ones.
        return add_mapped(time, vst3::kPitchBend, c.value / 16383.0);
      case NoteCommand::Kind::ChannelPressure:
        return add_mapped(time, vst3::kAfterTouch, c.value / 127.0);
    }
  }
  // Asks for the assignment on bus 0, channel 0, whatever the command. The id is used only after
  // kResultTrue; the point keeps the command's sample offset.
  void add_mapped(int32_t time, vst3::CtrlNumber controller, double value) {
    vst3::ParamID id = 0;
    if (mapping_ == nullptr || mapping_->getMidiControllerAssignment(0, 0, controller, id) != vst3::kResultTrue) return;
    changes_.add(id, time, value);
  }

  // Declared before instance_, so that it is destroyed after it: the instance's code lives in the
  // module's library.
  std::unique_ptr<Vst3Module> module_;
  std::unique_ptr<Vst3Instance> instance_;
  vst3::IMidiMapping* mapping_ = nullptr;
  PluginInfo info_;
  EventList events_;
  ParameterChanges changes_;
  std::vector<ParameterValue> pending_values_;
};

}  // namespace

std::unique_ptr<LoadedPlugin> load_vst3_plugin(const std::string& bundle_path, std::string& error) {
  std::unique_ptr<Vst3Module> module = Vst3Module::load(bundle_path, error);
  if (module == nullptr) return nullptr;
  if (module->factory().countClasses() < 1) {
    error = bundle_path + ": the factory offers no class";
    return nullptr;
  }
  vst3::PClassInfo first{};
  if (module->factory().getClassInfo(0, &first) != vst3::kResultOk) {
    error = bundle_path + ": no class info at index 0";
    return nullptr;
  }
  // On failure here the instance is already gone when the local module unloads its library.
  std::unique_ptr<Vst3Instance> instance = Vst3Instance::create(*module, first.cid, error);
  if (instance == nullptr) return nullptr;
  return std::make_unique<Vst3LoadedPlugin>(std::move(module), std::move(instance));
}

}  // namespace plugin_host
