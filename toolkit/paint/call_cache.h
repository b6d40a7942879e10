#pragma once

// CallCache: the calls a widget drew last, handed back while everything its drawing reads is
// unchanged, so an unchanged widget costs a copy of its calls instead of its layout of text, curves
// and geometry. The key is that reading: the widget's bounds and whatever it reads besides its own
// inputs (its state, the hovered part). A widget keeps the cache beside its inputs, so a widget
// built anew from other inputs starts with none. Window thread only.

#include <optional>
#include <utility>
#include <vector>

#include "toolkit/paint/recording_painter.h"

namespace toolkit {

template <class Key>
class CallCache {
 public:
  // Runs `draw` on a recording when the key (or the painter's text measure) differs from the last
  // time, then issues the calls on `painter`.
  template <class Draw>
  void draw(Painter& painter, const Key& key, Draw&& draw) {
    const TextMeasure& measure = painter.text_measure();
    if (!key_ || !(*key_ == key) || measure_ != &measure) {
      RecordingPainter recording(measure, std::move(calls_));
      std::forward<Draw>(draw)(static_cast<Painter&>(recording));
      calls_ = recording.take_calls();
      key_ = key;
      measure_ = &measure;
    }
    RecordingPainter::replay(calls_, painter);
  }

 private:
  std::optional<Key> key_;
  const TextMeasure* measure_ = nullptr;
  std::vector<RecordingPainter::Call> calls_;
};

}  // namespace toolkit
