#pragma once

// The parameters of the effects page, as the plug-in builds them, and a headless program that shows
// one view of them: its update applies each edit to a FakeHost at once, as the editor does, and the
// view is rebuilt from the parameters after every update.

#include <array>
#include <functional>
#include <utility>

#include "ambrisk/widgets/param_edits/param_edit.h"
#include "drevolt/params/fx/fx_params.h"
#include "drevolt/params/matrix/mod_matrix_params.h"
#include "drevolt/presets/factory_preset.h"
#include "framework/params/bool_parameter.h"
#include "tests/support/editor/fake_host.h"
#include "toolkit/headless/headless_runtime.h"
#include "toolkit/runtime/application.h"

namespace ambrisk_test {

struct EffectsParams {
  drevolt::FxParams fx{drevolt::init_effect_settings(), {0, 1, 6, 2, 3, 4, 7, 5}};
  drevolt::ModMatrixParams matrix;
  framework::BoolParameter pedal_hold{"Pedal Holds Notes", false};
  // The live offsets the audio side publishes, by ModTarget value.
  std::array<float, 64> target_values{};

  float target_value(std::size_t target) const { return target < target_values.size() ? target_values[target] : 0.0f; }
};

struct ViewProgram {};

// A program showing `view` whose messages become edits through `edit_of`.
template <class Msg>
toolkit::Application<ViewProgram, Msg> view_program(test_support::FakeHost& host,
                                                    std::function<toolkit::Element<Msg>()> view,
                                                    std::function<ambrisk::ParamEdit(const Msg&)> edit_of) {
  return {
      [] { return std::pair{ViewProgram{}, toolkit::Task<Msg>::none()}; },
      [&host, edit_of](ViewProgram&, Msg message) {
        ambrisk::apply_param_edit(host, edit_of(message));
        return toolkit::Task<Msg>::none();
      },
      [view](const ViewProgram&) { return view(); },
      [](const ViewProgram&) { return toolkit::Subscription<Msg>::none(); },
  };
}

}  // namespace ambrisk_test
