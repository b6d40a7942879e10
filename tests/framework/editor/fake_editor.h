#pragma once
// An editor without a display for driving the adapters: its windows run a thread of their own
// that plays scripted gestures through the HostContext, and record what the adapters ask.
#include <condition_variable>
#include <deque>
#include <future>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/editor/editor_object.h"
#include "tests/framework/params/parameter_fixture.h"

namespace framework::testing {

class FakeEditorObject;

class FakeWindow final : public EditorWindow {
 public:
  FakeWindow(FakeEditorObject& owner, HostContext& host);
  // The program's state is dropped on the window thread (held gestures end), then the thread joins.
  ~FakeWindow() override;
  void resize(const EditorWindowSize& size) override;
  void set_visible(bool visible) override;
  bool hand_key(const EditorKeyEvent& key) override;
  bool is_open() const override { return true; }

  // Runs `step` on the window thread and waits for it.
  void run(const std::function<void(HostContext&)>& step);
  // On the window thread: one complete toggle, one complete drag through `values`, and a press
  // that sets `value` and stays held until the window closes.
  void click(BoolParameter& parameter);
  void drag(FloatParameter& parameter, const std::vector<float>& values);
  void hold(FloatParameter& parameter, float value);
  std::thread::id thread_id() const { return thread_.get_id(); }
  // What the program last read of its window, on the window thread.
  EditorWindowSize seen_size();

 private:
  void loop();

  FakeEditorObject& owner_;
  HostContext& host_;
  std::vector<ParameterRef> held_;  // window thread
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::thread thread_;
};

// The editor of one instance of TestParams.
class FakeEditorObject final : public EditorObject {
 public:
  explicit FakeEditorObject(TestParams& params) : params(params) {}

  EditorSizeState& size_state() override { return state; }
  bool can_open(std::string& reason) override;
  std::unique_ptr<EditorWindow> open(const EditorPlacement& placement, const EditorWindowSize& size, HostContext& host,
                                     std::string& reason) override;

  TestParams& params;
  EditorSizeState state;
  bool display = true;
  std::vector<uint64_t> parents;            // one per window opened
  std::vector<EditorWindowSize> sizes;      // at opening and at each resize
  std::vector<EditorKeyEvent> keys;
  bool visible = false;
  int closed = 0;
  FakeWindow* window = nullptr;  // the open one
};

}  // namespace framework::testing
