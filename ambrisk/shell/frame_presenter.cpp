#include "ambrisk/shell/frame_presenter.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdlib>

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

uint8_t* FramePresenter::frame_memory(uint32_t width, uint32_t height) {
  width_ = width;
  height_ = height;
  const std::size_t bytes = std::size_t{width} * height * bytes_per_pixel;
  if (shm_ != nullptr && (bytes <= segment_bytes_ || attach_segment(bytes))) return segment_memory_;
  // The server refused the segment (a remote display): plain requests from now on.
  shm_ = nullptr;
  plain_memory_.resize(bytes);
  return plain_memory_.data();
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
  shm_->detach(x_.connection(), segment_);
  x_.xcb().flush(x_.connection());
  shmdt(segment_memory_);
  segment_memory_ = nullptr;
  segment_bytes_ = 0;
  segment_id_ = -1;
}

void FramePresenter::present() {
  if (width_ == 0 || height_ == 0) return;
  if (shm_ != nullptr) {
    present_shared();
  } else {
    present_plain();
  }
}

void FramePresenter::present_shared() {
  const auto width = static_cast<uint16_t>(width_);
  const auto height = static_cast<uint16_t>(height_);
  xcb_generic_error_t* error = x_.xcb().request_check(
      x_.connection(), shm_->put_image_checked(x_.connection(), window_, gc_, width, height, 0, 0, width, height, 0, 0,
                                               x_.screen()->root_depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment_, 0));
  std::free(error);
}

void FramePresenter::present_plain() {
  const uint32_t row_bytes = width_ * bytes_per_pixel;
  const uint32_t request_bytes = x_.xcb().get_maximum_request_length(x_.connection()) * 4;
  const uint32_t rows_per_strip = std::max<uint32_t>(1, (request_bytes - put_image_header_bytes) / row_bytes);
  for (uint32_t top = 0; top < height_; top += rows_per_strip) {
    const uint32_t rows = std::min(rows_per_strip, height_ - top);
    x_.xcb().put_image(x_.connection(), XCB_IMAGE_FORMAT_Z_PIXMAP, window_, gc_, static_cast<uint16_t>(width_),
                       static_cast<uint16_t>(rows), 0, static_cast<int16_t>(top), 0, x_.screen()->root_depth,
                       rows * row_bytes, plain_memory_.data() + std::size_t{top} * row_bytes);
  }
  x_.xcb().flush(x_.connection());
}

}  // namespace ambrisk
