/*
 * Presents one product Plugin to a VST3 host through a single object that answers for component,
 * processor, controller, units, note expression and MIDI mapping. Parameter calls look an id up in
 * parameters_ first and among the MIDI proxies second. Audio takes another path: process collects
 * the block's events into the splitter, which runs the Plugin and is given value_sink_ as its way
 * to the parameters. A host calls setupProcessing to store the rate, then setActive(1), and only
 * then does process accept blocks. Views made by createView hold references to this object, so it
 * can outlive the host's own last reference.
 */
#pragma once
#include <array>
#include <atomic>
#include <memory>

#include "framework/blocks/block_splitter.h"
#include "framework/params/parameter_services.h"
#include "framework/plugin/plugin.h"
#include "framework/plugin/plugin_descriptor.h"
#include "framework/vst3/abi/iaudio_processor.h"
#include "framework/vst3/abi/imidi_mapping.h"
#include "framework/vst3/abi/inote_expression_controller.h"
#include "framework/vst3/abi/iunit_info.h"
#include "framework/vst3/block_events.h"
#include "framework/vst3/midi_proxies.h"
#include "framework/vst3/normalized_value_sink.h"
#include "framework/vst3/ref_count.h"
#include "framework/vst3/state_calls.h"
#include "framework/vst3/unit_tree.h"

namespace framework::vst3 {

// One VST3 instance: component, audio processor and edit controller in one object around one
// product Plugin. The host sees the product's parameters, then the hidden MIDI proxies; component
// and controller share the product's values, so the controller's own state is empty.
// Reference-counted; the creator holds the first reference. Processing calls come
// on the host's audio thread, everything else on its main thread.
class Vst3Plugin final : public ComponentStateCalls,
                         public abi::IAudioProcessor,
                         public ControllerStateCalls,
                         public abi::IUnitInfo,
                         public abi::INoteExpressionController,
                         public abi::IMidiMapping {
 public:
  // Takes ownership of the plugin but keeps only a reference to the descriptor, which must
  // therefore outlive the instance.
  Vst3Plugin(const PluginDescriptor& descriptor, std::unique_ptr<Plugin> plugin);

  // For the editor's view. Main thread.
  ParameterServices& parameters() { return parameters_; }
  // Returns the pointer without adding a reference, and null while the host has set no handler.
  // The next setComponentHandler may release the object, so callers should ask again instead of
  // keeping the pointer, as the view does by passing on a lambda that calls this.
  abi::IComponentHandler* component_handler() const { return component_handler_; }

  // FUnknown
  abi::tresult queryInterface(const abi::TUID interface_id, void** obj) noexcept override;
  // Besides the host, each Vst3View takes a reference when it is built and gives it back in its
  // destructor.
  uint32_t addRef() noexcept override;
  uint32_t release() noexcept override;

  // IPluginBase, for the component and the controller alike
  abi::tresult initialize(abi::FUnknown* context) noexcept override;
  abi::tresult terminate() noexcept override;

  // IComponent
  abi::tresult getControllerClassId(abi::TUID class_id) noexcept override;
  abi::tresult setIoMode(abi::IoMode mode) noexcept override;
  int32_t getBusCount(abi::MediaType type, abi::BusDirection dir) noexcept override;
  abi::tresult getBusInfo(abi::MediaType type, abi::BusDirection dir, int32_t index,
                          abi::BusInfo& bus) noexcept override;
  abi::tresult getRoutingInfo(abi::RoutingInfo& in_info, abi::RoutingInfo& out_info) noexcept override;
  abi::tresult activateBus(abi::MediaType type, abi::BusDirection dir, int32_t index,
                           abi::TBool state) noexcept override;
  abi::tresult setActive(abi::TBool state) noexcept override;
  abi::tresult set_component_state(abi::IBStream* state) noexcept override;
  abi::tresult get_component_state(abi::IBStream* state) noexcept override;

  // IAudioProcessor
  abi::tresult setBusArrangements(abi::SpeakerArrangement* inputs, int32_t num_ins,
                                  abi::SpeakerArrangement* outputs, int32_t num_outs) noexcept override;
  abi::tresult getBusArrangement(abi::BusDirection dir, int32_t index,
                                 abi::SpeakerArrangement& arr) noexcept override;
  abi::tresult canProcessSampleSize(int32_t symbolic_sample_size) noexcept override;
  uint32_t getLatencySamples() noexcept override;
  // Accepts 32-bit samples and a finite, positive rate. It only stores the rate; a refused setup
  // leaves the earlier one in place.
  abi::tresult setupProcessing(abi::ProcessSetup& setup) noexcept override;
  // A start clears the splitter and resets the product; a stop does nothing, because the next
  // start does the cleaning.
  abi::tresult setProcessing(abi::TBool state) noexcept override;
  abi::tresult process(abi::ProcessData& data) noexcept override;
  uint32_t getTailSamples() noexcept override;

  // IEditController; its own state is empty
  abi::tresult set_controller_state(abi::IBStream* state) noexcept override;
  abi::tresult get_controller_state(abi::IBStream* state) noexcept override;
  abi::tresult setComponentState(abi::IBStream* state) noexcept override;
  int32_t getParameterCount() noexcept override;
  // Indices run through the product's parameters and continue with the proxies: with 10 product
  // parameters, index 9 is the last of them and index 10 is proxy 0.
  abi::tresult getParameterInfo(int32_t param_index, abi::ParameterInfo& info) noexcept override;
  abi::tresult getParamStringByValue(abi::ParamID id, abi::ParamValue value_normalized,
                                     abi::String128 string) noexcept override;
  abi::tresult getParamValueByString(abi::ParamID id, abi::char16* string,
                                     abi::ParamValue& value_normalized) noexcept override;
  abi::ParamValue normalizedParamToPlain(abi::ParamID id, abi::ParamValue value_normalized) noexcept override;
  abi::ParamValue plainParamToNormalized(abi::ParamID id, abi::ParamValue plain_value) noexcept override;
  // Has no way to report an error, so an unknown id is logged and reads as 0.0.
  abi::ParamValue getParamNormalized(abi::ParamID id) noexcept override;
  abi::tresult setParamNormalized(abi::ParamID id, abi::ParamValue value) noexcept override;
  abi::tresult setComponentHandler(abi::IComponentHandler* handler) noexcept override;
  abi::IPlugView* createView(abi::FIDString name) noexcept override;

  // IUnitInfo
  int32_t getUnitCount() noexcept override;
  abi::tresult getUnitInfo(int32_t unit_index, abi::UnitInfo& info) noexcept override;
  int32_t getProgramListCount() noexcept override;
  abi::tresult getProgramListInfo(int32_t list_index, abi::ProgramListInfo& info) noexcept override;
  abi::tresult getProgramName(abi::ProgramListID list_id, int32_t program_index,
                              abi::String128 name) noexcept override;
  abi::tresult getProgramInfo(abi::ProgramListID list_id, int32_t program_index, const abi::char8* attribute_id,
                              abi::String128 attribute_value) noexcept override;
  abi::tresult hasProgramPitchNames(abi::ProgramListID list_id, int32_t program_index) noexcept override;
  abi::tresult getProgramPitchName(abi::ProgramListID list_id, int32_t program_index, int16_t midi_pitch,
                                   abi::String128 name) noexcept override;
  abi::UnitID getSelectedUnit() noexcept override;
  // Accepts the root unit alone, in step with getSelectedUnit, which has no stored selection and
  // answers root.
  abi::tresult selectUnit(abi::UnitID unit_id) noexcept override;
  abi::tresult getUnitByBus(abi::MediaType type, abi::BusDirection dir, int32_t bus_index, int32_t channel,
                            abi::UnitID& unit_id) noexcept override;
  abi::tresult setUnitProgramData(int32_t list_or_unit_id, int32_t program_index,
                                  abi::IBStream* data) noexcept override;

  // INoteExpressionController
  int32_t getNoteExpressionCount(int32_t bus_index, int16_t channel) noexcept override;
  abi::tresult getNoteExpressionInfo(int32_t bus_index, int16_t channel, int32_t note_expression_index,
                                     abi::NoteExpressionTypeInfo& info) noexcept override;
  abi::tresult getNoteExpressionStringByValue(int32_t bus_index, int16_t channel, abi::NoteExpressionTypeID id,
                                              abi::NoteExpressionValue value_normalized,
                                              abi::String128 string) noexcept override;
  abi::tresult getNoteExpressionValueByString(int32_t bus_index, int16_t channel, abi::NoteExpressionTypeID id,
                                              const abi::char16* string,
                                              abi::NoteExpressionValue& value_normalized) noexcept override;

  // IMidiMapping
  abi::tresult getMidiControllerAssignment(int32_t bus_index, int16_t channel, abi::CtrlNumber midi_controller_number,
                                           abi::ParamID& id) noexcept override;

 private:
  // Private, so code outside the class can neither delete an instance nor put one on the stack;
  // its life is decided by the reference count.
  ~Vst3Plugin();
  bool is_bus(abi::MediaType type, abi::BusDirection dir, int32_t index) const;
  void deactivate();
  // The call argument is the name of the host method on whose behalf the state is loaded;
  // setComponentState passes its own.
  abi::tresult load_state(const char* call, abi::IBStream* state);
  // Neither of these two helpers checks its index; getParameterInfo does that before choosing one.
  // This one takes an index into parameters_.
  abi::tresult product_parameter_info(size_t index, abi::ParameterInfo& info) const;
  // The index counts from the first proxy, so the caller subtracts the number of product
  // parameters.
  abi::tresult proxy_parameter_info(size_t index, abi::ParameterInfo& info) const;

  const PluginDescriptor& descriptor_;
  std::unique_ptr<Plugin> plugin_;
  // Shared with the views: createView passes a copy of this pointer to each one.
  std::shared_ptr<EditorObject> editor_;  // null when the product has none
  ParameterServices parameters_;
  // Gives product_parameter_info its unit ids and getUnitInfo its list, so both must keep using
  // this one tree for the ids to match.
  UnitTree units_;
  // Initialised from parameters_, which must stay declared above it because members are built in
  // declaration order.
  NormalizedValueSink value_sink_{parameters_};
  RefCount refs_;
  abi::IComponentHandler* component_handler_ = nullptr;  // one reference held while set
  double sample_rate_ = 44100.0;  // from setupProcessing, used at the next activation
  // The acquire load in process pairs with a release store, making what was written before that
  // store visible to the audio thread.
  std::atomic<bool> active_{false};  // set on the main thread, read by process
  // The proxies' values as the host last set them on the controller (main thread).
  std::array<std::atomic<double>, kMidiProxyCount> proxy_values_;
  // Audio thread only.
  BlockEventCollector collector_;
  // Filled by collector_ and then run within the same process call; setProcessing clears it at a
  // start.
  BlockSplitter splitter_;
  // Blocks that process turned away for a bad format, a negative length or an inactive instance.
  // It is counted there instead of logged, to keep log writing off the audio thread.
  std::atomic<uint64_t> refused_blocks_{0};
  uint64_t reported_problems_ = 0;  // main thread
};

}  // namespace framework::vst3
