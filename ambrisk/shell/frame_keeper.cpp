#include "ambrisk/shell/frame_keeper.h"

#include <cstring>

namespace ambrisk {

toolkit::TileSet FrameKeeper::draw(toolkit::WindowProgram& program, uint8_t* pixels, bool pixels_kept, float scale,
                                   uint32_t width, uint32_t height) {
  toolkit::RecordingPainter recording(canvas_.text_measure());
  program.draw(recording);
  auto next = std::make_unique<toolkit::PlacedFrame>(canvas_.place(recording.take_calls(), scale, width, height));
  const toolkit::Damage damage = toolkit::frame_damage(pixels_kept ? on_screen_.get() : nullptr, *next);
  toolkit::TileSet drawn = canvas_.rasterize(*next, damage, pixels);
  on_screen_ = std::move(next);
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
