#pragma once

// Reads the strokes a RecordingPainter received back, for the path helper tests.

#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "toolkit/paint/recording_painter.h"

namespace ambrisk::testing {

struct RecordedStroke {
  toolkit::Rect frame;  // the frame in window coordinates
  toolkit::ShapePath path;  // in frame coordinates
  toolkit::Stroke stroke;
};

inline std::vector<RecordedStroke> recorded_strokes(const toolkit::RecordingPainter& painter) {
  std::vector<RecordedStroke> strokes;
  for (const auto& call : painter.geometries()) {
    const toolkit::Rect frame{call.origin.x, call.origin.y, call.geometry.size.width, call.geometry.size.height};
    for (const toolkit::FrameCommand& command : call.geometry.commands()) {
      const auto* stroke = std::get_if<toolkit::StrokeCommand>(&command);
      EXPECT_NE(stroke, nullptr) << "a path helper only strokes";
      if (stroke) strokes.push_back({frame, stroke->path, stroke->stroke});
    }
  }
  return strokes;
}

}  // namespace ambrisk::testing
