#include "ambrisk/shell/x_window.h"

#include <unistd.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <string>

namespace ambrisk {
namespace {

constexpr uint32_t window_events = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY |
                                   XCB_EVENT_MASK_FOCUS_CHANGE | XCB_EVENT_MASK_KEY_PRESS |
                                   XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_BUTTON_PRESS |
                                   XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION |
                                   XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW;
// XEmbed protocol version 0, flag 1: mapped.
constexpr uint32_t xembed_info[] = {0, 1};

// WM_NORMAL_HINTS as ICCCM lays it out: eighteen words, of which the flags say which are given.
constexpr std::size_t size_hints_words = 18;
constexpr std::size_t size_hints_flags = 0;
constexpr std::size_t size_hints_min_width = 5;
constexpr std::size_t size_hints_min_height = 6;
constexpr uint32_t minimum_size_given = 1u << 4;  // PMinSize

}  // namespace

XWindow::XWindow(const XConnection& x, const WindowPlacement& placement) : x_(x) {
  create(placement);
  if (top_level_) {
    name_top_level(placement.names);
    identify_client();
    set_minimum_size(placement.minimum_size);
  } else {
    announce_embedding();
    // Multiple clients may select structure events on one window, so this takes nothing from the host.
    const uint32_t parent_events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    x_.xcb().change_window_attributes(x_.connection(), parent_, XCB_CW_EVENT_MASK, &parent_events);
  }
  x_.xcb().map_window(x_.connection(), id_);
  x_.xcb().flush(x_.connection());
}

XWindow::~XWindow() {
  if (!destroyed_) x_.xcb().destroy_window(x_.connection(), id_);
  x_.xcb().flush(x_.connection());
}

void XWindow::create(const WindowPlacement& placement) {
  const xcb_screen_t& screen = *x_.screen();
  top_level_ = placement.parent == 0;
  parent_ = top_level_ ? screen.root : placement.parent;
  id_ = x_.xcb().generate_id(x_.connection());
  // Values in the order of their mask bits. The root visual with its colormap, so frames in the
  // root depth fit whatever the parent's visual is.
  const uint32_t values[] = {screen.black_pixel, 0, window_events, screen.default_colormap};
  x_.xcb().create_window(x_.connection(), screen.root_depth, id_, parent_, 0, 0,
                         static_cast<uint16_t>(placement.width), static_cast<uint16_t>(placement.height), 0,
                         XCB_WINDOW_CLASS_INPUT_OUTPUT, screen.root_visual,
                         XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL | XCB_CW_EVENT_MASK | XCB_CW_COLORMAP, values);
}

void XWindow::announce_embedding() {
  const xcb_atom_t info = x_.atoms().xembed_info;
  replace_words(info, info, xembed_info);
}

void XWindow::name_top_level(const framework::TopLevelNames& names) {
  const ShellAtoms& atoms = x_.atoms();
  replace_text(XCB_ATOM_WM_NAME, XCB_ATOM_STRING, names.title);
  replace_text(atoms.net_wm_name, atoms.utf8_string, names.title);
  // WM_CLASS: the instance's name and the class's, each ended by a zero byte.
  replace_text(XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, names.program + '\0' + names.product + '\0');
  replace_words(atoms.wm_protocols, XCB_ATOM_ATOM, std::span(&atoms.wm_delete_window, 1));
}

// The process the window belongs to, so that a desktop can end one that no longer answers. The id
// means something only on its machine, so both go together or neither does.
void XWindow::identify_client() {
  char machine[HOST_NAME_MAX + 1] = {};
  if (gethostname(machine, sizeof(machine) - 1) != 0) return;
  replace_text(XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, machine);
  const auto process = static_cast<uint32_t>(getpid());
  replace_words(x_.atoms().net_wm_pid, XCB_ATOM_CARDINAL, std::span(&process, 1));
}

void XWindow::replace_text(xcb_atom_t property, xcb_atom_t type, std::string_view text) {
  x_.xcb().change_property(x_.connection(), XCB_PROP_MODE_REPLACE, id_, property, type, 8,
                           static_cast<uint32_t>(text.size()), text.data());
}

void XWindow::replace_words(xcb_atom_t property, xcb_atom_t type, std::span<const uint32_t> words) {
  x_.xcb().change_property(x_.connection(), XCB_PROP_MODE_REPLACE, id_, property, type, 32,
                           static_cast<uint32_t>(words.size()), words.data());
}

void XWindow::resize(uint32_t width, uint32_t height) {
  if (destroyed_) return;
  const uint32_t size[] = {width, height};
  x_.xcb().configure_window(x_.connection(), id_, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
}

void XWindow::set_minimum_size(DeviceExtent minimum) {
  if (!top_level_ || destroyed_) return;
  std::array<uint32_t, size_hints_words> hints{};
  hints[size_hints_flags] = minimum_size_given;
  hints[size_hints_min_width] = minimum.width;
  hints[size_hints_min_height] = minimum.height;
  replace_words(XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, hints);
}

void XWindow::set_cursor(xcb_cursor_t cursor) {
  if (destroyed_) return;
  x_.xcb().change_window_attributes(x_.connection(), id_, XCB_CW_CURSOR, &cursor);
}

void XWindow::take_keyboard_focus() {
  if (destroyed_) return;
  if (top_level_) remember_focus_holder();
  x_.xcb().set_input_focus(x_.connection(), XCB_INPUT_FOCUS_PARENT, id_, XCB_CURRENT_TIME);
}

void XWindow::hand_keyboard_focus_back() {
  if (destroyed_) return;
  // A child returns the focus to the host's window, a top-level window to whoever held it before.
  const xcb_window_t holder = top_level_ ? previous_focus_ : parent_;
  x_.xcb().set_input_focus(x_.connection(), XCB_INPUT_FOCUS_PARENT, holder, XCB_CURRENT_TIME);
}

void XWindow::remember_focus_holder() {
  xcb_get_input_focus_reply_t* reply =
      x_.xcb().get_input_focus_reply(x_.connection(), x_.xcb().get_input_focus(x_.connection()), nullptr);
  if (reply == nullptr) return;
  if (reply->focus != id_) previous_focus_ = reply->focus;
  std::free(reply);
}

}  // namespace ambrisk
