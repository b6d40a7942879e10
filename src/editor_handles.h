#pragma once
// What the editor is built from each time its window opens: shared handles to the instrument's
// parameter set and to what the audio side publishes. The plug-in keeps its own copies.
#include <memory>

#include "drevolt/osc_buffer/osc_buffer.h"
#include "src/meter_array.h"
#include "src/note_link.h"
#include "src/params/vornikel_params.h"

namespace vornikel {

struct EditorHandles {
  std::shared_ptr<VornikelParams> params;
  std::shared_ptr<NoteLink> note_link;
  std::shared_ptr<drevolt::OscBuffer> scope;
  std::shared_ptr<MeterArray> mod_source_values;  // 13 cells
  std::shared_ptr<MeterArray> mod_target_values;  // 64 cells
};

}  // namespace vornikel
