/*
 * Maps toolkit cursor numbers to theme names and loads each cursor the first time it is asked for.
 * The connection is held by reference and must outlive the set, since the destructor still frees
 * the cursors through it.
 */
#include "ambrisk/shell/cursor_set.h"

namespace ambrisk {

const CursorNames* cursor_names(uint32_t kind) {
  static constexpr CursorNames pointing_hand{"pointer", "hand2"};
  static constexpr CursorNames crosshair{"crosshair", "crosshair"};
  static constexpr CursorNames grab{"grab", "hand1"};
  static constexpr CursorNames grabbing{"grabbing", "fleur"};
  static constexpr CursorNames vertical_resize{"ns-resize", "sb_v_double_arrow"};
  switch (kind) {
    case 5: return &pointing_hand;
    case 9: return &crosshair;
    case 16: return &grab;
    case 17: return &grabbing;
    case 19: return &vertical_resize;
    default: return nullptr;
  }
}

CursorSet::CursorSet(const XConnection& x) : x_(x) {
  // A failed context stays null, which makes every lookup return no cursor and leaves no context
  // to free.
  if (x_.cursor() != nullptr && x_.cursor()->context_new(x_.connection(), x_.screen(), &context_) < 0) context_ = nullptr;
}

CursorSet::~CursorSet() {
  for (xcb_cursor_t cursor : loaded_) {
    if (cursor != XCB_CURSOR_NONE) x_.xcb().free_cursor(x_.connection(), cursor);
  }
  if (context_ != nullptr) x_.cursor()->context_free(context_);
}

xcb_cursor_t CursorSet::cursor(uint32_t kind) {
  const CursorNames* names = cursor_names(kind);
  // The bound on kind protects the two arrays, should a name ever be added for a number of 32 or
  // more.
  if (context_ == nullptr || names == nullptr || kind >= kinds) return XCB_CURSOR_NONE;
  // A failed load also leaves no cursor, so a separate flag marks the attempt; a missing cursor is
  // searched for only once.
  if (!tried_[kind]) {
    tried_[kind] = true;
    loaded_[kind] = x_.cursor()->load_cursor(context_, names->themed);
    if (loaded_[kind] == XCB_CURSOR_NONE) loaded_[kind] = x_.cursor()->load_cursor(context_, names->core);
  }
  return loaded_[kind];
}

}  // namespace ambrisk
