#pragma once
#include <array>
#include <cstdint>

#include "drevolt/modulation/mod_route.h"
#include "drevolt/params/matrix/mod_matrix_params.h"

namespace drevolt {

// Each sample's two routes, with both amounts' smoothers advanced exactly one sample. Audio
// thread, once per sample.
//
// The slots are read in full only when the matrix's change count has moved since the last
// sample; otherwise only an amount still gliding is stepped, and with none gliding the slots are
// not looked at. All give the same routes, as a smoother at rest with no request returns its
// value, and only a change starts a glide.
class RouteReader {
 public:
  const std::array<ModRoute, 2>& next(ModMatrixParams& matrix);
  // Whether the last next() may have given other routes than the call before: false only when
  // they are the very same, bit for bit. True after the first call.
  bool changed() const { return changed_; }

 private:
  std::array<ModRoute, 2> routes_{};
  const ModMatrixParams* read_from_ = nullptr;
  uint32_t seen_changes_ = 0;
  bool changed_ = true;
  // Whether an amount was still gliding after the last next().
  bool gliding_ = false;
};

}  // namespace drevolt
