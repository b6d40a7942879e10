#pragma once

// Widget: the twelve operations every element of a view implements, in their slot order. The defaults
// are the toolkit defaults: no state, no children, no operation, events ignored, the default cursor, no
// popup. Window thread only.
//
// Lifetime: a widget object lives for one view build (the view is rebuilt after every update); what must
// survive a rebuild lives in the widget's StateTree node.
//
// Coordinates: `layout` returns a box relative to the widget's own origin (see LayoutBox); every other
// operation receives the box in window coordinates.
//
// A container must pair its children with node.children and box.children by position and stop at the
// shorter of the two lists.

#include <vector>

#include "toolkit/input/cursor_kind.h"
#include "toolkit/input/events.h"
#include "toolkit/layout_types.h"
#include "toolkit/paint/draw_context.h"
#include "toolkit/paint/painter.h"
#include "toolkit/runtime/event_shell.h"
#include "toolkit/runtime/operation.h"
#include "toolkit/runtime/popup.h"
#include "toolkit/runtime/state_tree.h"

namespace toolkit {

template <class Msg>
class Widget {
 public:
  virtual ~Widget() = default;

  // 1. How the widget wants to be sized on each axis.
  virtual SizeRules size_rule() const = 0;
  // 2. The rules a parent uses to size itself before laying this widget out; a container reports what its
  // children need (a shrink row with a filling child counts as filling). Defaults to size_rule.
  virtual SizeRules size_estimate() const { return size_rule(); }
  // 3. The widget's box within the limits, its own origin at (0, 0).
  virtual LayoutBox layout(StateTree& node, const LayoutContext& context, const SizeLimits& limits) = 0;
  // 4. Paints the widget. The node may be written (caches).
  virtual void draw(StateTree& node, Painter& painter, const DrawContext& context, const LayoutBox& box,
                    const Cursor& cursor) const = 0;
  // 5. The type identity of the widget's state.
  virtual StateTag state_tag() const { return stateless_tag(); }
  // 6. A fresh state for a new node.
  virtual StateBox init_state() const { return {}; }
  // 7. Fresh nodes for the children, in order.
  virtual std::vector<StateTree> child_states() const { return {}; }
  // 8. Brings an existing node of the same tag up to date with this widget's children (see
  // reconcile_children); a widget without children clears them.
  virtual void reconcile(StateTree& node) const { node.children.clear(); }
  // 9. Lets the operation visit the widget (and its children).
  virtual void run_operation(StateTree& node, const LayoutBox& box, Operation& operation) {
    (void)node;
    (void)box;
    (void)operation;
  }
  // 10. Reacts to one event; every widget receives every input event with the global cursor, and a tick
  // whenever the tree changed since the last event or a widget answered it (see Runtime). A widget
  // whose reaction changes what it shows (its look, a popup, the focus) answers: it asks for a redraw
  // (now or at a deadline), captures the event or publishes; the runtime looks at popups and focus
  // again only then.
  virtual void handle_event(StateTree& node, const Event& event, const LayoutBox& box, const Cursor& cursor,
                            EventShell<Msg>& shell) {
    (void)node;
    (void)event;
    (void)box;
    (void)cursor;
    (void)shell;
  }
  // 11. The pointer shape wanted while the cursor is where it is.
  virtual CursorKind cursor_kind(const StateTree& node, const LayoutBox& box, const Cursor& cursor) const {
    (void)node;
    (void)box;
    (void)cursor;
    return CursorKind::Default;
  }
  // 12. Popup layers to show above the tree.
  virtual PopupList<Msg> popup(StateTree& node, const LayoutBox& box) {
    (void)node;
    (void)box;
    return {};
  }
};

}  // namespace toolkit
