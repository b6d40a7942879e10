#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "framework/vst3/abi/iaudio_processor.h"
#include "framework/vst3/abi/ibstream.h"
#include "framework/vst3/abi/icomponent_handler.h"

// The objects a VST3 host hands to a plug-in. The host owns them; their reference count starts at 1
// and release never deletes, so a test can check that the plug-in gave back every reference.
namespace plugin_host {

namespace vst3 = framework::vst3::abi;

template <typename Interface>
class HostObject : public Interface {
 public:
  vst3::tresult queryInterface(const vst3::TUID interface_id, void** obj) noexcept override {
    if (obj == nullptr || interface_id == nullptr) return vst3::kInvalidArgument;
    if (vst3::same_uid(interface_id, vst3::FUnknown::iid) || vst3::same_uid(interface_id, Interface::iid)) {
      *obj = static_cast<Interface*>(this);
      addRef();
      return vst3::kResultOk;
    }
    *obj = nullptr;
    return vst3::kNoInterface;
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
class MemoryStream final : public HostObject<vst3::IBStream> {
 public:
  MemoryStream() = default;
  explicit MemoryStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  vst3::tresult read(void* buffer, int32_t num_bytes, int32_t* num_bytes_read) noexcept override;
  vst3::tresult write(void* buffer, int32_t num_bytes, int32_t* num_bytes_written) noexcept override;
  vst3::tresult seek(int64_t pos, int32_t mode, int64_t* result) noexcept override;
  vst3::tresult tell(int64_t* pos) noexcept override;
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
  size_t position_ = 0;
};

// The note events of one block on event bus 0.
class EventList final : public HostObject<vst3::IEventList> {
 public:
  void add_note_on(int32_t sample_offset, int16_t pitch, float velocity, int16_t channel = 0);
  void add_note_off(int32_t sample_offset, int16_t pitch, float velocity = 0.0f, int16_t channel = 0);
  void clear() { events_.clear(); }
  int32_t getEventCount() noexcept override;
  vst3::tresult getEvent(int32_t index, vst3::Event& e) noexcept override;
  vst3::tresult addEvent(vst3::Event& e) noexcept override;

 private:
  std::vector<vst3::Event> events_;
};

class ParamValueQueue final : public HostObject<vst3::IParamValueQueue> {
 public:
  explicit ParamValueQueue(vst3::ParamID id) : id_(id) {}
  vst3::ParamID getParameterId() noexcept override { return id_; }
  int32_t getPointCount() noexcept override;
  vst3::tresult getPoint(int32_t index, int32_t& sample_offset, vst3::ParamValue& value) noexcept override;
  vst3::tresult addPoint(int32_t sample_offset, vst3::ParamValue value, int32_t& index) noexcept override;

 private:
  struct Point {
    int32_t offset;
    vst3::ParamValue value;
  };
  vst3::ParamID id_;
  std::vector<Point> points_;
};

// The parameter changes of one block.
class ParameterChanges final : public HostObject<vst3::IParameterChanges> {
 public:
  // Adds a point to the parameter's queue, making the queue if needed.
  void add(vst3::ParamID id, int32_t sample_offset, vst3::ParamValue value);
  void clear() { queues_.clear(); }
  int32_t getParameterCount() noexcept override;
  vst3::IParamValueQueue* getParameterData(int32_t index) noexcept override;
  vst3::IParamValueQueue* addParameterData(const vst3::ParamID& id, int32_t& index) noexcept override;

 private:
  std::vector<std::unique_ptr<ParamValueQueue>> queues_;
};

// Records the controller's parameter gestures, with the thread each arrived on, and its restart
// requests. It passes no edit on to the processor: the plug-in must not depend on that.
class ComponentHandler final : public HostObject<vst3::IComponentHandler> {
 public:
  struct Edit {
    enum class Kind { Begin, Perform, End };
    Kind kind;
    vst3::ParamID id;
    vst3::ParamValue value;  // Perform only
    std::thread::id thread;
  };

  vst3::tresult beginEdit(vst3::ParamID id) noexcept override { return record(Edit::Kind::Begin, id, 0.0); }
  vst3::tresult performEdit(vst3::ParamID id, vst3::ParamValue value) noexcept override {
    return record(Edit::Kind::Perform, id, value);
  }
  vst3::tresult endEdit(vst3::ParamID id) noexcept override { return record(Edit::Kind::End, id, 0.0); }
  vst3::tresult restartComponent(int32_t flags) noexcept override {
    restarts.push_back(flags);
    return vst3::kResultOk;
  }

  std::vector<int32_t> restarts;
  std::vector<Edit> edits;
  // Called after each edit is recorded, on the thread it came on.
  std::function<void(const Edit&)> on_edit;

 private:
  vst3::tresult record(Edit::Kind kind, vst3::ParamID id, vst3::ParamValue value) {
    edits.push_back({kind, id, value, std::this_thread::get_id()});
    if (on_edit) on_edit(edits.back());
    return vst3::kResultOk;
  }
};

}  // namespace plugin_host
