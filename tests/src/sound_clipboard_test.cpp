/*
 * Copies a sound's parameters to the X clipboard as text and reads them back, with the xclip
 * program playing the other application on either side. Each fixture test gets an X server of its
 * own; the clipboard service inside this process has to be shut down before that server goes. The
 * last test needs no server: it takes DISPLAY away and expects both directions to give the reason.
 * Failures travel as returned values, an optional error when writing and a result when reading, so
 * the tests compare the messages word for word.
 */
#include "src/sound_clipboard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "drevolt/presets/factory_preset.h"
#include "drevolt/sound_text/sound_text_writer.h"
#include "framework/clipboard/clipboard.h"
#include "src/current_sound.h"
#include "src/preset_param_changes.h"
#include "tests/drevolt/params/fx/fx_params_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/xvfb_fixture.h"

namespace vornikel {
namespace {

using drevolt::FactoryPreset;
using test_support::ChildProcess;

// Generous: only a broken clipboard comes near it.
constexpr std::chrono::seconds kXclipLimit{10};

// What another program reads from the clipboard; none when xclip fails.
std::optional<std::string> xclip_paste() {
  ChildProcess xclip({"xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"});
  if (!xclip.started()) return std::nullopt;
  xclip.finish_input({});
  std::string text;
  const bool ended = xclip.read_all(text, kXclipLimit);
  // The exit is waited for before `ended` is looked at, so the child is waited for even when the
  // read did not end properly.
  if (xclip.wait_for_exit() != 0 || !ended) return std::nullopt;
  return text;
}

// One instance's parameters, starting from preset 0 for the effects; the sound functions take the
// two halves separately.
struct Parameters {
  VornikelParams params;
  drevolt::FxParams fx{FactoryPreset::sound(0).fx, drevolt::testing::kPluginFxOrder};
};

// Far from the defaults in every kind of value.
void change_away_from_init(Parameters& p) {
  p.params.model.set_plain(1.0f);
  p.params.sliders[2].slider.set_plain(5.5f);
  p.params.tabs[0].tab.set_plain(1.0f);
  p.params.mtbs[4].mtb.set_plain(1.0f);
  p.params.bass_level.set_plain(1.0f);
  p.params.vib_heavy.set_plain(1.0f);
  // 0.123 has no exact binary form, unlike 5.5 or -3.25, so this one puts rounding on the way
  // through text to the test.
  p.params.click.set_plain(0.123f);
  p.params.gain.set_plain(0.0f);
  p.fx.delay.type.set_plain(3.0f);
  p.fx.chorus.voices.set_plain(4.0f);
  p.fx.eq.mgain.set_plain(-3.25f);
  p.fx.rotary.brake.set_plain(1.0f);
}

class SoundClipboardOnX : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so no test runs against a missing
  // display.
  void SetUp() override { ASSERT_TRUE(xvfb_.running()) << xvfb_.failure(); }
  // Before the X server goes, so no test leaves the service on a dead display.
  void TearDown() override { framework::shutdown_clipboard(); }

  test_support::XvfbServer xvfb_;
};

TEST_F(SoundClipboardOnX, CopyThenPasteRestoresTheSound) {
  Parameters copied;
  change_away_from_init(copied);
  // Taken before the copy, as the reference for both the text xclip sees and the sound read back.
  const drevolt::Sound sound = current_sound(copied.params, copied.fx);

  const std::optional<drevolt::TextError> written = write_sound_text(copied.params, copied.fx);
  ASSERT_FALSE(written.has_value()) << written->text;
  // A failed paste is an empty optional, which equals no text, so it fails here too.
  EXPECT_EQ(xclip_paste(), drevolt::sound_to_text(sound));

  const drevolt::TextResult<drevolt::Sound> pasted = read_sound_text();
  ASSERT_TRUE(pasted.ok()) << pasted.error();
  EXPECT_EQ(pasted.value(), sound);

  // Applied to another instance's parameters, the pasted sound leaves nothing to change.
  Parameters other;
  for (const auto& change : preset_param_changes(pasted.value(), other.params, other.fx, kNoPreset)) {
    change.ref->set_normalized(change.normalized);
  }
  // Computed after the first list was applied: whatever it still names must already be within
  // 0.0001 of its target, and an empty list passes.
  for (const auto& change : preset_param_changes(sound, other.params, other.fx, kNoPreset)) {
    EXPECT_NEAR(change.ref->normalized(), change.normalized, 0.0001f) << change.ref->name();
  }
}

TEST_F(SoundClipboardOnX, PastesASoundAnotherProgramHolds) {
  const std::string text = drevolt::sound_to_text(FactoryPreset::sound(30));
  // With -quiet xclip stays in the foreground instead of forking, so the child started here is the
  // one that serves the selection.
  ChildProcess xclip({"xclip", "-i", "-selection", "clipboard", "-t", "UTF8_STRING", "-quiet"});
  ASSERT_TRUE(xclip.started());
  xclip.finish_input(text);
  // xclip tells nothing about when it owns the clipboard: wait until another reader sees it.
  const auto deadline = std::chrono::steady_clock::now() + kXclipLimit;
  // Running out of time is no failure by itself; the checks on the pasted sound below then report
  // it.
  while (xclip_paste() != text && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const drevolt::TextResult<drevolt::Sound> pasted = read_sound_text();
  ASSERT_TRUE(pasted.ok()) << pasted.error();
  EXPECT_EQ(pasted.value(), FactoryPreset::sound(30));
}

TEST_F(SoundClipboardOnX, EmptyClipboardSaysSo) {
  // Nothing has been copied on this test's new server, so the selection has no owner.
  const drevolt::TextResult<drevolt::Sound> pasted = read_sound_text();
  ASSERT_FALSE(pasted.ok());
  EXPECT_EQ(pasted.error(), "the clipboard is empty");
}

TEST_F(SoundClipboardOnX, OtherTextIsNoSound) {
  ASSERT_FALSE(clipboard_write_text("shopping list\nmilk\n").has_value());
  const drevolt::TextResult<drevolt::Sound> pasted = read_sound_text();
  ASSERT_FALSE(pasted.ok());
  EXPECT_EQ(pasted.error(), "the clipboard doesn't hold a Vornikel sound");
}

// DISPLAY unset while it lives, restored afterwards.
class NoDisplay {
 public:
  NoDisplay() {
    // Copied into a string first, since the pointer from getenv may not outlive the unsetenv.
    if (const char* old = std::getenv("DISPLAY")) previous_ = old;
    unsetenv("DISPLAY");
  }
  ~NoDisplay() {
    if (previous_) setenv("DISPLAY", previous_->c_str(), 1);
  }

 private:
  std::optional<std::string> previous_;
};

TEST(SoundClipboardWithoutX, BothDirectionsFailToOpenWithTheReason) {
  // A connection left open by earlier work in this process would not have to look at DISPLAY
  // again.
  framework::shutdown_clipboard();
  NoDisplay no_display;
  Parameters p;
  const std::optional<drevolt::TextError> written = write_sound_text(p.params, p.fx);
  ASSERT_TRUE(written.has_value());
  EXPECT_EQ(written->text, "clipboard open failed: no X display (DISPLAY is not set)");
  const drevolt::TextResult<drevolt::Sound> pasted = read_sound_text();
  ASSERT_FALSE(pasted.ok());
  EXPECT_EQ(pasted.error(), "clipboard open failed: no X display (DISPLAY is not set)");
}

}  // namespace
}  // namespace vornikel
