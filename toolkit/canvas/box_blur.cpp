/*
 * Blurs by averaging along the rows and then the columns, twice over, with one scratch buffer
 * shared by all the lines. The running sum keeps the cost per sample independent of the radius.
 */
#include "toolkit/canvas/box_blur.h"

#include <vector>

namespace toolkit {
namespace {

// One running-sum box pass over `count` samples `step` bytes apart; samples outside count as 0.
void blur_line(std::uint8_t* line, int count, int step, int radius, std::vector<int>& scratch) {
  // The window still needs samples that have already been overwritten, so sums are taken from this
  // copy.
  scratch.assign(std::size_t(count), 0);
  for (int i = 0; i < count; ++i) scratch[std::size_t(i)] = line[i * step];
  const int window = 2 * radius + 1;
  int sum = 0;
  // Holds samples 0 to radius - 1; the loop below adds sample i + radius before it writes sample
  // i.
  for (int i = 0; i < radius && i < count; ++i) sum += scratch[std::size_t(i)];
  for (int i = 0; i < count; ++i) {
    if (i + radius < count) sum += scratch[std::size_t(i + radius)];
    if (i - radius - 1 >= 0) sum -= scratch[std::size_t(i - radius - 1)];
    // Half the window is added to round to nearest: at radius 1, a lone 200 gives (200 + 1) / 3 =
    // 67.
    line[i * step] = std::uint8_t((sum + window / 2) / window);
  }
}

}  // namespace

void box_blur_alpha(std::uint8_t* pixels, int width, int height, int stride, int radius) {
  if (radius <= 0) return;
  std::vector<int> scratch;
  for (int pass = 0; pass < 2; ++pass) {
    for (int y = 0; y < height; ++y) blur_line(pixels + y * stride, width, 1, radius, scratch);
    for (int x = 0; x < width; ++x) blur_line(pixels + x, height, stride, radius, scratch);
  }
}

}  // namespace toolkit
