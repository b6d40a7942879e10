#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/vst3/abi/iaudio_processor.h"
#include "framework/vst3/abi/ibstream.h"
#include "framework/vst3/abi/icomponent_handler.h"

// The objects a VST3 host hands to a plug-in. The host owns them; their reference count starts at 1
// and release never deletes, so a test can check that the plug-in gave back every reference.
namespace plugin_host {

namespace abi = framework::vst3::abi;

template <typename Interface>
class HostObject : public Interface {
 public:
  abi::tresult queryInterface(const abi::TUID interface_id, void** obj) noexcept override {
    if (obj == nullptr || interface_id == nullptr) return abi::kInvalidArgument;
    if (abi::same_uid(interface_id, abi::FUnknown::iid) || abi::same_uid(interface_id, Interface::iid)) {
      *obj = static_cast<Interface*>(this);
      addRef();
      return abi::kResultOk;
    }
    *obj = nullptr;
    return abi::kNoInterface;
  }
  uint32_t addRef() noexcept override { return ++refs_; }
  uint32_t release() noexcept override { return --refs_; }
  uint32_t references() const { return refs_; }

 protected:
  ~HostObject() = default;

 private:
  std::atomic<uint32_t> refs_{1};
};

// A state stream in memory.
class MemoryStream final : public HostObject<abi::IBStream> {
 public:
  MemoryStream() = default;
  explicit MemoryStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  abi::tresult read(void* buffer, int32_t num_bytes, int32_t* num_bytes_read) noexcept override;
  abi::tresult write(void* buffer, int32_t num_bytes, int32_t* num_bytes_written) noexcept override;
  abi::tresult seek(int64_t pos, int32_t mode, int64_t* result) noexcept override;
  abi::tresult tell(int64_t* pos) noexcept override;
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
  size_t position_ = 0;
};

// The note events of one block on event bus 0.
class EventList final : public HostObject<abi::IEventList> {
 public:
  void add_note_on(int32_t sample_offset, int16_t pitch, float velocity, int16_t channel = 0);
  void add_note_off(int32_t sample_offset, int16_t pitch, float velocity = 0.0f, int16_t channel = 0);
  void clear() { events_.clear(); }
  int32_t getEventCount() noexcept override;
  abi::tresult getEvent(int32_t index, abi::Event& e) noexcept override;
  abi::tresult addEvent(abi::Event& e) noexcept override;

 private:
  std::vector<abi::Event> events_;
};

class ParamValueQueue final : public HostObject<abi::IParamValueQueue> {
 public:
  explicit ParamValueQueue(abi::ParamID id) : id_(id) {}
  abi::ParamID getParameterId() noexcept override { return id_; }
  int32_t getPointCount() noexcept override;
  abi::tresult getPoint(int32_t index, int32_t& sample_offset, abi::ParamValue& value) noexcept override;
  abi::tresult addPoint(int32_t sample_offset, abi::ParamValue value, int32_t& index) noexcept override;

 private:
  struct Point {
    int32_t offset;
    abi::ParamValue value;
  };
  abi::ParamID id_;
  std::vector<Point> points_;
};

// The parameter changes of one block.
class ParameterChanges final : public HostObject<abi::IParameterChanges> {
 public:
  // Adds a point to the parameter's queue, making the queue if needed.
  void add(abi::ParamID id, int32_t sample_offset, abi::ParamValue value);
  void clear() { queues_.clear(); }
  int32_t getParameterCount() noexcept override;
  abi::IParamValueQueue* getParameterData(int32_t index) noexcept override;
  abi::IParamValueQueue* addParameterData(const abi::ParamID& id, int32_t& index) noexcept override;

 private:
  std::vector<std::unique_ptr<ParamValueQueue>> queues_;
};

// Receives the controller's parameter gestures (none are sent yet).
class ComponentHandler final : public HostObject<abi::IComponentHandler> {
 public:
  abi::tresult beginEdit(abi::ParamID) noexcept override { return abi::kResultOk; }
  abi::tresult performEdit(abi::ParamID, abi::ParamValue) noexcept override { return abi::kResultOk; }
  abi::tresult endEdit(abi::ParamID) noexcept override { return abi::kResultOk; }
  abi::tresult restartComponent(int32_t) noexcept override { return abi::kResultOk; }
};

}  // namespace plugin_host
