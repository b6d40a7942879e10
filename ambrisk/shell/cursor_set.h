#pragma once
#include <xcb/xcb.h>

#include <array>
#include <cstdint>

#include "ambrisk/shell/x_connection.h"

namespace ambrisk {

// Names of a cursor in the freedesktop cursor themes, newest first, then the X core name.
struct CursorNames {
  const char* themed;
  const char* core;
};

// The themed names for a toolkit cursor kind (its number); null for the default cursor and for
// kinds without a cursor of their own.
const CursorNames* cursor_names(uint32_t kind);

// Cursors loaded through xcb-cursor on first use and kept until the window closes. Without
// xcb-cursor, or for a name the theme lacks, the window shows the default cursor (none set).
class CursorSet {
 public:
  explicit CursorSet(const XConnection& x);
  ~CursorSet();
  CursorSet(const CursorSet&) = delete;
  CursorSet& operator=(const CursorSet&) = delete;

  xcb_cursor_t cursor(uint32_t kind);

 private:
  static constexpr std::size_t kinds = 32;

  const XConnection& x_;
  xcb_cursor_context_t* context_ = nullptr;
  std::array<xcb_cursor_t, kinds> loaded_{};
  std::array<bool, kinds> tried_{};
};

}  // namespace ambrisk
