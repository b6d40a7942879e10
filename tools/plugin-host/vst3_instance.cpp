/*
 * Drives one VST3 plug-in from creation to release. The create function hands out an instance only
 * once it has an initialized component, its audio processor and an edit controller. A host then
 * calls activate before process, which renders stereo blocks at the sample rate that activate
 * stored. State is read from the component alone, and load_state gives the same bytes first to the
 * component and then to the controller.
 */
#include "tools/plugin-host/vst3_instance.h"

namespace plugin_host {
namespace {

// The returned pointer carries a reference of its own, which queryInterface adds by COM rules, so
// whoever keeps it must release it. Null means the object lacks the interface.
template <typename Interface>
Interface* query(abi::FUnknown& object) {
  void* obj = nullptr;
  if (object.queryInterface(Interface::iid.data(), &obj) != abi::kResultOk) return nullptr;
  return static_cast<Interface*>(obj);
}

}  // namespace

std::unique_ptr<Vst3Instance> Vst3Instance::create(Vst3Module& module, const char* class_id, std::string& error) {
  // From here on an early return destroys the half-built instance, and the destructor skips the
  // pointers that are still null.
  std::unique_ptr<Vst3Instance> instance(new Vst3Instance());
  void* obj = nullptr;
  if (module.factory().createInstance(class_id, abi::IComponent::iid.data(), &obj) != abi::kResultOk ||
      obj == nullptr) {
    error = "createInstance gave no component";
    return nullptr;
  }
  instance->component_ = static_cast<abi::IComponent*>(obj);
  if (instance->component_->initialize(nullptr) != abi::kResultOk) {
    error = "the component refused initialize";
    return nullptr;
  }
  instance->processor_ = query<abi::IAudioProcessor>(*instance->component_);
  if (instance->processor_ == nullptr) {
    error = "the component is no audio processor";
    return nullptr;
  }
  abi::TUID controller_id{};
  // A component that names a controller class gets a separate controller object with its own
  // initialize and terminate. Otherwise the component itself is asked for the interface.
  if (instance->component_->getControllerClassId(controller_id) == abi::kResultOk &&
      module.factory().createInstance(controller_id, abi::IEditController::iid.data(), &obj) == abi::kResultOk) {
    instance->controller_ = static_cast<abi::IEditController*>(obj);
    instance->separate_controller_ = true;
    instance->controller_->initialize(nullptr);
  } else {
    instance->controller_ = query<abi::IEditController>(*instance->component_);
  }
  if (instance->controller_ == nullptr) {
    error = "the plug-in has no edit controller";
    return nullptr;
  }
  return instance;
}

Vst3Instance::~Vst3Instance() {
  if (active_) deactivate();
  if (controller_ != nullptr) {
    // A controller queried from the component shares its lifetime, so only a separate one is
    // terminated here; the other is ended by the component's own terminate below.
    if (separate_controller_) controller_->terminate();
    controller_->release();
  }
  if (processor_ != nullptr) processor_->release();
  if (component_ != nullptr) {
    component_->terminate();
    component_->release();
  }
}

bool Vst3Instance::activate(double sample_rate, int32_t max_block) {
  abi::ProcessSetup setup{.processMode = 0,
                          .symbolicSampleSize = abi::kSample32,
                          .maxSamplesPerBlock = max_block,
                          .sampleRate = sample_rate};
  if (processor_->setupProcessing(setup) != abi::kResultOk) return false;
  if (component_->setActive(1) != abi::kResultOk) return false;
  // Set before setProcessing, so that when that last call fails the destructor still switches the
  // component off.
  active_ = true;
  sample_rate_ = sample_rate;
  return processor_->setProcessing(1) == abi::kResultOk;
}

void Vst3Instance::deactivate() {
  processor_->setProcessing(0);
  component_->setActive(0);
  active_ = false;
}

bool Vst3Instance::process(uint32_t frames, EventList* events, ParameterChanges* changes,
                           std::optional<double> tempo_bpm, std::vector<float>& left, std::vector<float>& right) {
  // Sized and silenced before the pointers are taken, since assign may move the storage.
  left.assign(frames, 0.0f);
  right.assign(frames, 0.0f);
  float* channels[2] = {left.data(), right.data()};
  abi::AudioBusBuffers output{};
  output.numChannels = 2;
  output.channelBuffers32 = channels;
  abi::ProcessContext context{};
  context.sampleRate = sample_rate_;
  if (tempo_bpm) {
    context.state = abi::ProcessContext::kTempoValid;
    context.tempo = *tempo_bpm;
  }
  abi::ProcessData data{};
  data.symbolicSampleSize = abi::kSample32;
  data.numSamples = static_cast<int32_t>(frames);
  data.numOutputs = 1;
  data.outputs = &output;
  data.inputParameterChanges = changes;
  data.inputEvents = events;
  data.processContext = &context;
  return processor_->process(data) == abi::kResultOk;
}

std::vector<uint8_t> Vst3Instance::save_state() {
  MemoryStream stream;
  component_->getState(&stream);
  return stream.bytes();
}

bool Vst3Instance::load_state(const std::vector<uint8_t>& bytes) {
  MemoryStream component_stream(bytes);
  if (component_->setState(&component_stream) != abi::kResultOk) return false;
  // A fresh stream over the same bytes, as reading moves the position of the first.
  MemoryStream controller_stream(bytes);
  return controller_->setComponentState(&controller_stream) == abi::kResultOk;
}

}  // namespace plugin_host
