/*
 * Brings kept pixels up to date by redrawing only where two successive frames differ. The
 * program's calls are recorded into next_, placed there and compared with on_screen_; the damage
 * is then rasterised and the two frames swap roles. The stages must run in that order, since each
 * works on what the one before left in next_.
 */
#include "ambrisk/shell/frame_keeper.h"

#include <cstring>
#include <utility>

namespace ambrisk {

toolkit::TileSet FrameKeeper::draw(toolkit::WindowProgram& program, uint8_t* pixels, bool pixels_kept, float scale,
                                   uint32_t width, uint32_t height) {
  record(program);
  return rasterize(compare(pixels_kept, scale, width, height), pixels);
}

void FrameKeeper::record(toolkit::WindowProgram& program) {
  toolkit::RecordingPainter recording(canvas_.text_measure(), std::move(next_->calls));
  program.draw(recording);
  next_->calls = recording.take_calls();
}

toolkit::Damage FrameKeeper::compare(bool pixels_kept, float scale, uint32_t width, uint32_t height) {
  // The old frame is given even when its pixels are lost: only the damage below depends on them.
  const toolkit::AlikeEnds alike =
      canvas_.place(*next_, std::move(next_->calls), scale, width, height, on_screen_.get());
  return toolkit::frame_damage(pixels_kept ? on_screen_.get() : nullptr, *next_, alike);
}

toolkit::TileSet FrameKeeper::rasterize(const toolkit::Damage& damage, uint8_t* pixels) {
  toolkit::TileSet drawn = canvas_.rasterize(*next_, damage, pixels);
  std::swap(on_screen_, next_);
  // The first swap hands next_ the null on_screen_ began with, which record() would dereference.
  if (!next_) next_ = std::make_unique<toolkit::PlacedFrame>();
  return drawn;
}

uint64_t FrameKeeper::differing_pixels(const uint8_t* pixels) {
  if (!on_screen_) return 0;
  const toolkit::DeviceRect& window = on_screen_->window;
  full_frame_.resize(static_cast<std::size_t>(window.area()) * 4);
  canvas_.rasterize(*on_screen_, toolkit::Damage::whole(window), full_frame_.data());
  uint64_t differing = 0;
  for (std::size_t i = 0; i < full_frame_.size(); i += 4) differing += std::memcmp(pixels + i, full_frame_.data() + i, 4) != 0;
  return differing;
}

}  // namespace ambrisk
