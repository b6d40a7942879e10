#include "ambrisk/widgets/param_edits/param_edit.h"

namespace ambrisk {

void apply_param_edit(framework::HostContext& host, const ParamEdit& edit) {
  switch (edit.kind) {
    case ParamEdit::Begin:
      host.begin_gesture(edit.parameter);
      return;
    case ParamEdit::Set:
      host.set_normalized(edit.parameter, edit.value);
      return;
    case ParamEdit::End:
      host.end_gesture(edit.parameter);
      return;
    case ParamEdit::SetWithGesture:
      host.begin_gesture(edit.parameter);
      host.set_normalized(edit.parameter, edit.value);
      host.end_gesture(edit.parameter);
      return;
  }
}

}  // namespace ambrisk
