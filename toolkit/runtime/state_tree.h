#pragma once

// StateTree: the widgets' private state, kept across view rebuilds. One node per element of the view,
// keyed by the type identity of its state (its tag) and its position among its siblings. After a
// rebuild a node whose widget reports the same tag keeps its state and reconciles its children; a node
// with another tag is replaced by the widget's fresh init_state. Children are matched by position:
// surplus nodes are dropped, missing ones created.

#include <cassert>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace toolkit {

using StateTag = std::type_index;

// The tag of a widget with no state of its own.
struct NoState {};
inline StateTag stateless_tag() { return typeid(NoState); }
template <class T>
StateTag state_tag_of() {
  return typeid(T);
}

// An owned state of any type (copyable or not); empty for stateless widgets.
class StateBox {
 public:
  StateBox() = default;
  template <class T, class... Args>
  static StateBox make(Args&&... args) {
    StateBox box;
    box.holder_ = std::make_unique<Holder<T>>(std::forward<Args>(args)...);
    return box;
  }

  bool empty() const { return holder_ == nullptr; }
  // The state as T, or null when it holds nothing or another type.
  template <class T>
  T* get() {
    auto* holder = dynamic_cast<Holder<T>*>(holder_.get());
    return holder ? &holder->value : nullptr;
  }
  template <class T>
  const T* get() const {
    const auto* holder = dynamic_cast<const Holder<T>*>(holder_.get());
    return holder ? &holder->value : nullptr;
  }

 private:
  struct HolderBase {
    virtual ~HolderBase() = default;
  };
  template <class T>
  struct Holder final : HolderBase {
    template <class... Args>
    explicit Holder(Args&&... args) : value(std::forward<Args>(args)...) {}
    T value;
  };
  std::unique_ptr<HolderBase> holder_;
};

struct StateTree {
  StateTag tag = stateless_tag();
  StateBox state;
  std::vector<StateTree> children;

  // The node's state as T; the widget that made the node knows its type (asserted).
  template <class T>
  T& state_as() {
    T* value = state.get<T>();
    assert(value != nullptr);
    return *value;
  }
  template <class T>
  const T& state_as() const {
    const T* value = state.get<T>();
    assert(value != nullptr);
    return *value;
  }
};

}  // namespace toolkit
