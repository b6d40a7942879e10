#include "ambrisk/shell/frame_presenter.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace ambrisk {
namespace {

constexpr uint32_t bytes_per_pixel = 4;
// A put-image request's own fields before its pixels.
constexpr uint32_t put_image_header_bytes = 24;

bool server_offers_shared_memory(const XConnection& x, const framework::XcbShmLibrary& shm) {
  xcb_shm_query_version_reply_t* reply = shm.query_version_reply(x.connection(), shm.query_version(x.connection()), nullptr);
  if (reply == nullptr) return false;
  std::free(reply);
  return true;
}

}  // namespace

FramePresenter::FramePresenter(const XConnection& x, const framework::XcbShmLibrary* shm, xcb_window_t window)
    : x_(x), shm_(shm), window_(window) {
  if (shm_ != nullptr && !server_offers_shared_memory(x_, *shm_)) shm_ = nullptr;
  gc_ = x_.xcb().generate_id(x_.connection());
  x_.xcb().create_gc(x_.connection(), gc_, window_, 0, nullptr);
}

FramePresenter::~FramePresenter() {
  detach_segment();
  x_.xcb().free_gc(x_.connection(), gc_);
}

FrameMemory FramePresenter::frame_memory(uint32_t width, uint32_t height) {
  // Pixels are kept while the size and the memory stay the same: a new segment, or the switch to
  // plain memory, holds none.
  const bool same_size = width == width_ && height == height_;
  width_ = width;
  height_ = height;
  const std::size_t bytes = std::size_t{width} * height * bytes_per_pixel;
  if (shm_ != nullptr && bytes <= segment_bytes_) return {segment_memory_, same_size};
  bool kept = same_size;
  if (shm_ != nullptr) {
    if (attach_segment(bytes)) return {segment_memory_, false};
    // The server refused the segment (a remote display): plain requests from now on.
    shm_ = nullptr;
    kept = false;
  }
  plain_memory_.resize(bytes);
  return {plain_memory_.data(), kept};
}

void FramePresenter::ask_when_read() {
  if (!unread_puts_ || read_answer_) return;
  // Requests are served in order: the answer to this one comes after the puts were read.
  read_answer_ = x_.xcb().get_input_focus(x_.connection());
  x_.xcb().flush(x_.connection());
}

void FramePresenter::wait_until_read() {
  if (!unread_puts_) return;
  ask_when_read();
  std::free(x_.xcb().get_input_focus_reply(x_.connection(), *read_answer_, nullptr));
  read_answer_.reset();
  unread_puts_ = false;
}

bool FramePresenter::attach_segment(std::size_t bytes) {
  detach_segment();
  segment_id_ = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (segment_id_ < 0) return false;
  void* memory = shmat(segment_id_, nullptr, 0);
  if (memory == reinterpret_cast<void*>(-1)) {
    shmctl(segment_id_, IPC_RMID, nullptr);
    segment_id_ = -1;
    return false;
  }
  segment_memory_ = static_cast<uint8_t*>(memory);
  segment_ = x_.xcb().generate_id(x_.connection());
  xcb_generic_error_t* error =
      x_.xcb().request_check(x_.connection(), shm_->attach_checked(x_.connection(), segment_, segment_id_, 0));
  // Marked for removal at once: it goes away when both sides have detached, even after a crash.
  shmctl(segment_id_, IPC_RMID, nullptr);
  if (error != nullptr) {
    std::free(error);
    shmdt(segment_memory_);
    segment_memory_ = nullptr;
    segment_id_ = -1;
    segment_ = 0;
    return false;
  }
  segment_bytes_ = bytes;
  return true;
}

void FramePresenter::detach_segment() {
  if (segment_memory_ == nullptr) return;
  wait_until_read();
  shm_->detach(x_.connection(), segment_);
  x_.xcb().flush(x_.connection());
  shmdt(segment_memory_);
  segment_memory_ = nullptr;
  segment_bytes_ = 0;
  segment_id_ = -1;
}

void FramePresenter::set_window_size(uint32_t width, uint32_t height) {
  window_width_ = width;
  window_height_ = height;
}

void FramePresenter::present_all() {
  const toolkit::DeviceRect whole{0, 0, static_cast<int>(width_), static_cast<int>(height_)};
  present(std::span(&whole, 1));
}

void FramePresenter::present(std::span<const toolkit::DeviceRect> rects) {
  const toolkit::DeviceRect frame{0, 0, static_cast<int>(std::min(width_, window_width_)),
                                   static_cast<int>(std::min(height_, window_height_))};
  std::vector<toolkit::DeviceRect> cut;
  for (const toolkit::DeviceRect& rect : rects) {
    if (const toolkit::DeviceRect inside = rect.intersected(frame); !inside.empty()) cut.push_back(inside);
  }
  if (cut.empty()) return;
  if (shm_ != nullptr) {
    present_shared(cut);
  } else {
    present_plain(cut);
  }
}

// The server reads each rectangle straight from the segment at its place in the frame, when it
// serves the put; until then the memory must not be drawn again (wait_until_read).
void FramePresenter::present_shared(std::span<const toolkit::DeviceRect> rects) {
  const auto width = static_cast<uint16_t>(width_);
  const auto height = static_cast<uint16_t>(height_);
  const uint8_t depth = x_.screen()->root_depth;
  for (const toolkit::DeviceRect& r : rects) {
    const auto x = static_cast<uint16_t>(r.x0);
    const auto y = static_cast<uint16_t>(r.y0);
    shm_->put_image(x_.connection(), window_, gc_, width, height, x, y, static_cast<uint16_t>(r.width()),
                    static_cast<uint16_t>(r.height()), static_cast<int16_t>(x), static_cast<int16_t>(y), depth,
                    XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment_, 0);
  }
  x_.xcb().flush(x_.connection());
  unread_puts_ = true;
}

void FramePresenter::present_plain(std::span<const toolkit::DeviceRect> rects) {
  for (const toolkit::DeviceRect& rect : rects) put_plain(rect);
  x_.xcb().flush(x_.connection());
}

// A plain put has no row stride: a full-width rectangle is sent from the frame as it lies, a
// narrower one from its rows packed one after another.
void FramePresenter::put_plain(const toolkit::DeviceRect& rect) {
  const uint32_t frame_row_bytes = width_ * bytes_per_pixel;
  const auto row_bytes = static_cast<uint32_t>(rect.width()) * bytes_per_pixel;
  const uint8_t* first_pixel = plain_memory_.data() + std::size_t(rect.y0) * frame_row_bytes + std::size_t(rect.x0) * bytes_per_pixel;
  const uint8_t* rows = first_pixel;
  if (row_bytes != frame_row_bytes) {
    packed_rows_.resize(std::size_t{row_bytes} * rect.height());
    for (int row = 0; row < rect.height(); ++row) {
      std::memcpy(packed_rows_.data() + std::size_t(row) * row_bytes, first_pixel + std::size_t(row) * frame_row_bytes,
                  row_bytes);
    }
    rows = packed_rows_.data();
  }
  const uint32_t request_bytes = x_.xcb().get_maximum_request_length(x_.connection()) * 4;
  const uint32_t rows_per_strip = std::max<uint32_t>(1, (request_bytes - put_image_header_bytes) / row_bytes);
  const auto height = static_cast<uint32_t>(rect.height());
  for (uint32_t top = 0; top < height; top += rows_per_strip) {
    const uint32_t strip = std::min(rows_per_strip, height - top);
    x_.xcb().put_image(x_.connection(), XCB_IMAGE_FORMAT_Z_PIXMAP, window_, gc_, static_cast<uint16_t>(rect.width()),
                       static_cast<uint16_t>(strip), static_cast<int16_t>(rect.x0), static_cast<int16_t>(rect.y0 + top),
                       0, x_.screen()->root_depth, strip * row_bytes, rows + std::size_t{top} * row_bytes);
  }
}

}  // namespace ambrisk
