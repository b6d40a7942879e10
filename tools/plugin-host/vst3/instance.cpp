/*
 * Carries one plug-in instance through its VST3 life: create builds the component, then finds its
 * audio processor and edit controller; activate and deactivate bracket the process calls; the
 * destructor takes it all down again. The instance owns one reference for each of the three
 * interface pointers, even where they lead to the same object. Saved state is the component's
 * bytes alone, and loading gives those bytes to the component first and then to the controller.
 */
#include "tools/plugin-host/vst3/instance.h"

#include "tools/plugin-host/vst3/process_call.h"

namespace plugin_host {
namespace {

// A successful queryInterface adds a reference, so the caller must release the pointer it gets.
template <typename Interface>
Interface* query(vst3::FUnknown& object) {
  void* obj = nullptr;
  if (object.queryInterface(Interface::iid.data(), &obj) != vst3::kResultOk) return nullptr;
  return static_cast<Interface*>(obj);
}

}  // namespace

std::unique_ptr<Vst3Instance> Vst3Instance::create(Vst3Module& module, const char* class_id, std::string& error) {
  // Held from the start so that an early return runs the destructor, which skips the pointers
  // still null.
  std::unique_ptr<Vst3Instance> instance(new Vst3Instance());
  void* obj = nullptr;
  if (module.factory().createInstance(class_id, vst3::IComponent::iid.data(), &obj) != vst3::kResultOk ||
      obj == nullptr) {
    error = "createInstance gave no component";
    return nullptr;
  }
  instance->component_ = static_cast<vst3::IComponent*>(obj);
  if (instance->component_->initialize(nullptr) != vst3::kResultOk) {
    error = "the component refused initialize";
    return nullptr;
  }
  instance->processor_ = query<vst3::IAudioProcessor>(*instance->component_);
  if (instance->processor_ == nullptr) {
    error = "the component is no audio processor";
    return nullptr;
  }
  vst3::TUID controller_id{};
  // A controller class named by the component is created and initialized as an object of its own;
  // otherwise the component itself is asked for the controller interface.
  if (instance->component_->getControllerClassId(controller_id) == vst3::kResultOk &&
      module.factory().createInstance(controller_id, vst3::IEditController::iid.data(), &obj) == vst3::kResultOk) {
    instance->controller_ = static_cast<vst3::IEditController*>(obj);
    instance->separate_controller_ = true;
    instance->controller_->initialize(nullptr);
  } else {
    instance->controller_ = query<vst3::IEditController>(*instance->component_);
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
    // A combined controller is the component's own object, which terminates once, below; here it
    // gives back just its reference.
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
  vst3::ProcessSetup setup{.processMode = 0,
                          .symbolicSampleSize = vst3::kSample32,
                          .maxSamplesPerBlock = max_block,
                          .sampleRate = sample_rate};
  if (processor_->setupProcessing(setup) != vst3::kResultOk) return false;
  if (component_->setActive(1) != vst3::kResultOk) return false;
  // Set before setProcessing, so that after a refusal there the destructor still deactivates the
  // component.
  active_ = true;
  sample_rate_ = sample_rate;
  return processor_->setProcessing(1) == vst3::kResultOk;
}

void Vst3Instance::deactivate() {
  processor_->setProcessing(0);
  component_->setActive(0);
  active_ = false;
}

bool Vst3Instance::process(uint32_t frames, EventList* events, ParameterChanges* changes,
                           std::optional<double> tempo_bpm, std::span<float* const> outputs) {
  // The zeroed state flags mark no field as valid, so without a tempo the plug-in is told of none.
  vst3::ProcessContext context{};
  context.sampleRate = sample_rate_;
  if (tempo_bpm) {
    context.state = vst3::ProcessContext::kTempoValid;
    context.tempo = *tempo_bpm;
  }
  return process_output_bus(*processor_, static_cast<int32_t>(frames), outputs, events, changes, &context) ==
         vst3::kResultOk;
}

std::optional<std::vector<uint8_t>> Vst3Instance::save_state() {
  MemoryStream stream;
  if (component_->getState(&stream) != vst3::kResultOk) return std::nullopt;
  return stream.bytes();
}

bool Vst3Instance::load_state(const std::vector<uint8_t>& bytes) {
  MemoryStream component_stream(bytes);
  if (component_->setState(&component_stream) != vst3::kResultOk) return false;
  // Reading moves a stream's position, so the controller gets a fresh one that starts at byte 0.
  MemoryStream controller_stream(bytes);
  return controller_->setComponentState(&controller_stream) == vst3::kResultOk;
}

}  // namespace plugin_host
