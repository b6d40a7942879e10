/*
 * Puts up a top-level X11 window for an editor to sit in, notes what is drawn there, and saves its
 * pixels as a PNG. Each window has its own connection, whose events are read when drain_events is
 * called; it hands them to take, which updates the drawing watch and the close flag. save_png
 * takes the pixels as they are without consulting the watch, so a caller that wants a finished
 * picture drains events and waits first.
 */
#include "tools/plugin-host/host_window.h"

#include <cairo.h>
#include <poll.h>
#include <xcb/damage.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tools/plugin-host/outputs/output_files.h"

namespace plugin_host {
namespace {

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
  // The 0 asks the server to create the atom if it doesn't exist yet; a failed request gives
  // XCB_ATOM_NONE.
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t value = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return value;
}

// A DamageNotify's level carries this bit while more rectangles of its report follow.
constexpr uint8_t kReportGoesOn = 0x80;

// The code of the DamageNotify events of a damage object made on `window`, which reports every
// drawing in its tree, the inferiors' included; 0 when the server has no DAMAGE extension.
uint8_t report_damage(xcb_connection_t* connection, uint32_t window) {
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_damage_id);
  if (extension == nullptr || extension->present == 0) return 0;
  // The extension takes requests only once the client has told its version.
  std::free(xcb_damage_query_version_reply(
      connection, xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr));
  // At the raw level each drawing is reported without the damage having to be subtracted first.
  // The object's id isn't kept, since it goes when the connection closes.
  xcb_damage_create(connection, xcb_generate_id(connection), window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
  // The server assigns extension event codes at run time, so the notify code is an offset from the
  // first one.
  return extension->first_event + XCB_DAMAGE_NOTIFY;
}

// cairo's PNG writer hands its bytes here, so that the file is written as the host's other outputs are.
cairo_status_t append_png_bytes(void* closure, const unsigned char* data, unsigned int length) {
  // cairo may call this several times for one picture, so each piece is appended to the vector
  // save_png passed as the closure.
  std::vector<uint8_t>& bytes = *static_cast<std::vector<uint8_t>*>(closure);
  bytes.insert(bytes.end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::unique_ptr<HostWindow> HostWindow::open(int16_t x, uint32_t width, uint32_t height, std::string& error) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection) != 0) {
    // xcb_connect returns an object even when it fails, and that object still has to be released.
    xcb_disconnect(connection);
    error = "cannot open the host window: no display";
    return nullptr;
  }
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const uint32_t window = xcb_generate_id(connection);
  // The children's maps and the window's exposures tell background paints from drawing.
  const uint32_t values[] = {screen->black_pixel, XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY |
                                                      XCB_EVENT_MASK_EXPOSURE};
  // The server reads the values in the order of their mask bits, so the background pixel must stay
  // ahead of the event mask.
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, x, 0, static_cast<uint16_t>(width),
                    static_cast<uint16_t>(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                    XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
  const char title[] = "plugin-host";
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                      sizeof title - 1, title);
  const xcb_atom_t protocols = atom(connection, "WM_PROTOCOLS");
  const xcb_atom_t delete_window = atom(connection, "WM_DELETE_WINDOW");
  // With this protocol listed, a window manager sends a message on close instead of cutting the
  // connection, and take can turn it into a close request.
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, protocols, XCB_ATOM_ATOM, 32, 1, &delete_window);
  // Set up before the window is mapped, so that the first drawing in it is reported too.
  const uint8_t damage_notify = report_damage(connection, window);
  xcb_map_window(connection, window);
  xcb_flush(connection);
  return std::unique_ptr<HostWindow>(new HostWindow(connection, window, protocols, delete_window, damage_notify));
}

HostWindow::~HostWindow() {
  // Destroying the window also destroys the windows inside it, an embedded editor's included.
  xcb_destroy_window(connection_, window_);
  xcb_flush(connection_);
  xcb_disconnect(connection_);
}

void HostWindow::resize(uint32_t width, uint32_t height) {
  const uint32_t values[] = {width, height};
  xcb_configure_window(connection_, window_, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
  xcb_flush(connection_);
}

void HostWindow::drain_events(std::chrono::milliseconds timeout) {
  xcb_generic_event_t* event = xcb_poll_for_event(connection_);
  // The queue is looked at before waiting, because events xcb has already read no longer make the
  // socket readable. With a zero timeout nothing waits.
  if (event == nullptr && timeout.count() > 0) {
    pollfd connection{xcb_get_file_descriptor(connection_), POLLIN, 0};
    poll(&connection, 1, static_cast<int>(timeout.count()));
    event = xcb_poll_for_event(connection_);
  }
  for (; event != nullptr; event = xcb_poll_for_event(connection_)) {
    take(*event);
    std::free(event);
  }
}

void HostWindow::take(const xcb_generic_event_t& event) {
  // The top bit marks events sent by another client, as a window manager's close message is;
  // without the mask those would match no type.
  const uint8_t type = event.response_type & 0x7f;
  // Errors arrive here as type 0, so without the check for 0 they would pass for damage when the
  // extension is absent.
  if (damage_notify_ != 0 && type == damage_notify_) {
    const auto& damage = reinterpret_cast<const xcb_damage_notify_event_t&>(event);
    drawing_.damaged(DrawingWatch::Clock::now(), (damage.level & kReportGoesOn) != 0);
  } else if (type == XCB_CREATE_NOTIFY) {
    // A new child's Expose events, which follow each of its background paints; any client may ask.
    const uint32_t exposures = XCB_EVENT_MASK_EXPOSURE;
    // Creation is reported for direct children of the host window, so windows nested deeper don't
    // get this mask.
    xcb_change_window_attributes(connection_, reinterpret_cast<const xcb_create_notify_event_t&>(event).window,
                                 XCB_CW_EVENT_MASK, &exposures);
    xcb_flush(connection_);
  } else if (type == XCB_MAP_NOTIFY) {
    // The window's own map and those of its children both arrive here.
    drawing_.window_mapped();
  } else if (type == XCB_EXPOSE) {
    drawing_.window_exposed();
  } else if (type == XCB_CLIENT_MESSAGE) {
    const auto& message = reinterpret_cast<const xcb_client_message_event_t&>(event);
    // Once set, the flag stays set, whatever messages follow.
    close_requested_ = close_requested_ ||
                       (message.type == protocols_ && message.format == 32 && message.data.data32[0] == delete_window_);
  }
}

bool HostWindow::save_png(const std::string& path, std::string& error) {
  xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window_), nullptr);
  if (geometry == nullptr) {
    error = "the host window is gone";
    return false;
  }
  // Only what is on screen can be read: the window sits where it was made, with no window manager
  // to move it.
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
  // Clipped at the screen's right edge: on a screen 1920 wide, a window 1000 wide at x 1010 gives
  // min(1000, 910) = 910 columns.
  const int width = std::min<int>(geometry->width, screen->width_in_pixels - geometry->x);
  const int height = std::min<int>(geometry->height, screen->height_in_pixels - geometry->y);
  std::free(geometry);
  if (width <= 0 || height <= 0) {
    error = "the host window is off the screen";
    return false;
  }
  // The server answers with an error, and so a null reply, when the area can't be read, for
  // instance while the window is unmapped.
  xcb_get_image_reply_t* image = xcb_get_image_reply(
      connection_,
      xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, 0, 0, static_cast<uint16_t>(width),
                    static_cast<uint16_t>(height), ~0u),
      nullptr);
  if (image == nullptr) {
    error = "cannot read the host window's pixels";
    return false;
  }
  // 24-bit visuals come as 32-bit pixels, blue first: cairo's RGB24 in memory.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  const int stride = cairo_image_surface_get_stride(surface);
  const uint8_t* source = xcb_get_image_data(image);
  const int source_length = xcb_get_image_data_length(image);
  cairo_surface_flush(surface);
  unsigned char* target = cairo_image_surface_get_data(surface);
  // Rows are copied one by one because cairo's stride may be longer than the row. The length test
  // stops at the last whole row received: at width 100, a row takes 400 bytes, so 1000 bytes fill
  // two rows and the rest stay black.
  for (int y = 0; y < height && (y + 1) * width * 4 <= source_length; ++y) {
    std::memcpy(target + y * stride, source + y * width * 4, static_cast<size_t>(width) * 4);
  }
  // cairo has to be told that its memory was written directly, just as the flush had to come
  // before the writing.
  cairo_surface_mark_dirty(surface);
  std::free(image);
  std::vector<uint8_t> png;
  const cairo_status_t status = cairo_surface_write_to_png_stream(surface, append_png_bytes, &png);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    error = std::string("cannot make the picture: ") + cairo_status_to_string(status);
    return false;
  }
  return write_output(path, held_bytes(png), error);
}

}  // namespace plugin_host
