/*
 * Imitates editor windows without a display. A scripted gesture becomes a task that run() queues
 * and loop() executes on the window's own thread while the caller waits, so gestures reach the
 * HostContext from that thread. Adapter calls such as resize() are instead recorded in the owning
 * FakeEditorObject directly on the calling thread.
 */
#include "tests/framework/editor/fake_editor.h"

namespace framework::testing {

// thread_ is the last member, so the mutex, queue and flag that loop() reads exist before the
// thread starts.
FakeWindow::FakeWindow(FakeEditorObject& owner, HostContext& host)
    : owner_(owner), host_(host), thread_([this] { loop(); }) {
  owner_.window = this;
}

FakeWindow::~FakeWindow() {
  // Has to come before stopping_ is set, because run() needs a thread that still takes tasks.
  run([this](HostContext& host) {
    for (ParameterRef parameter : held_) host.end_gesture(parameter);
    held_.clear();
  });
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
  owner_.window = nullptr;
  ++owner_.closed;
}

void FakeWindow::loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
    // An empty queue after waking means stopping_ is set; tasks queued before the stop still run
    // first.
    if (tasks_.empty()) return;
    std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    // Unlocked while the task runs, so other threads can queue work meanwhile.
    lock.unlock();
    task();
    lock.lock();
  }
}

void FakeWindow::run(const std::function<void(HostContext&)>& step) {
  std::promise<void> done;
  {
    std::lock_guard lock(mutex_);
    // Capturing locals by reference works because run() waits for done before returning. Called
    // from the window thread itself, run() would wait forever.
    tasks_.push_back([&] {
      step(host_);
      done.set_value();
    });
  }
  wake_.notify_all();
  done.get_future().wait();
}

void FakeWindow::click(BoolParameter& parameter) {
  run([&parameter](HostContext& host) {
    host.begin_gesture(parameter);
    host.set_normalized(parameter, parameter.value() ? 0.0f : 1.0f);
    host.end_gesture(parameter);
  });
}

void FakeWindow::drag(FloatParameter& parameter, const std::vector<float>& values) {
  run([&](HostContext& host) {
    host.begin_gesture(parameter);
    for (float value : values) host.set_normalized(parameter, value);
    host.end_gesture(parameter);
  });
}

void FakeWindow::hold(FloatParameter& parameter, float value) {
  run([&, value](HostContext& host) {
    host.begin_gesture(parameter);
    host.set_normalized(parameter, value);
    held_.push_back(parameter);
  });
}

EditorWindowSize FakeWindow::seen_size() {
  EditorWindowSize seen;
  run([&seen](HostContext& host) { seen = host.window_size(); });
  return seen;
}

void FakeWindow::resize(const EditorWindowSize& size) { owner_.sizes.push_back(size); }
void FakeWindow::set_visible(bool visible) { owner_.visible = visible; }

bool FakeWindow::hand_key(const EditorKeyEvent& key) {
  owner_.keys.push_back(key);
  return true;
}

bool FakeEditorObject::can_open(std::string& reason) {
  if (!display) reason = "cannot open the editor window: no display";
  return display;
}

std::unique_ptr<EditorWindow> FakeEditorObject::open(const EditorPlacement& placement, const EditorWindowSize& size,
                                                     HostContext& host, std::string& reason) {
  if (!can_open(reason)) return nullptr;
  parents.push_back(placement.parent);
  sizes.push_back(size);
  return std::make_unique<FakeWindow>(*this, host);
}

}  // namespace framework::testing
