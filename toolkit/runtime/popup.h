#pragma once

// Popup layers: what a widget shows above the whole tree (an open menu, a tip). The runtime gathers them
// from the root's popup operation after every layout and before each event, draws them after the tree
// and hands them each event first. While the cursor is over an interactive popup the tree beneath sees
// the cursor as unavailable, and a mouse press the popup captured does not reach the tree at all, so a
// pick never presses the widget under the menu. Tips are not interactive: they take no events.
//
// A popup may point into its widget's StateTree node; it lives only until the runtime gathers again.

#include <memory>
#include <vector>

#include "toolkit/input/cursor_kind.h"
#include "toolkit/input/events.h"
#include "toolkit/layout_types.h"
#include "toolkit/paint/draw_context.h"
#include "toolkit/paint/painter.h"
#include "toolkit/runtime/event_shell.h"
#include "toolkit/runtime/operation.h"

namespace toolkit {

template <class Msg>
class Popup {
 public:
  virtual ~Popup() = default;

  virtual bool interactive() const = 0;
  // The popup's box in window coordinates, placed within the window's logical size.
  virtual LayoutBox layout(const LayoutContext& context, Size window) = 0;
  virtual void draw(Painter& painter, const DrawContext& context, const LayoutBox& box, const Cursor& cursor) = 0;
  virtual void handle_event(const Event& event, const LayoutBox& box, const Cursor& cursor, EventShell<Msg>& shell) {
    (void)event;
    (void)box;
    (void)cursor;
    (void)shell;
  }
  virtual CursorKind cursor_kind(const LayoutBox& box, const Cursor& cursor) const {
    (void)box;
    (void)cursor;
    return CursorKind::Default;
  }
  // Lets an operation visit the popup's content (descriptions list a menu's rows).
  virtual void run_operation(const LayoutBox& box, Operation& operation) {
    (void)box;
    (void)operation;
  }
};

// A widget's popups, outermost first; empty for none.
template <class Msg>
using PopupList = std::vector<std::unique_ptr<Popup<Msg>>>;

}  // namespace toolkit
