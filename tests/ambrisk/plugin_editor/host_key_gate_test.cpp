/*
 * Checks which host keys the editor keeps and which go back to the host. A press is judged by the
 * interest passed with it, while a release follows the press it belongs to, so the gate has to
 * remember what it took between calls. The table judges single events, and the last test takes one
 * gate through presses and releases in order.
 */
#include "ambrisk/plugin_editor/host_key_gate.h"

#include <gtest/gtest.h>

#include <vector>

namespace ambrisk {
namespace {

using toolkit::KeyInterest;
using toolkit::NamedKey;

// VST3 virtual key codes.
constexpr int16_t kEscape = 6;
constexpr int16_t kSpace = 7;
constexpr int16_t kDown = 14;

// The character defaults to 0 for keys that type nothing, such as the arrows.
framework::EditorKeyEvent press(int16_t virtual_key, char16_t character = 0) {
  return {.pressed = true, .character = character, .virtual_key = virtual_key};
}
framework::EditorKeyEvent release(int16_t virtual_key, char16_t character = 0) {
  return {.pressed = false, .character = character, .virtual_key = virtual_key};
}

const KeyInterest kBrowserKeys = KeyInterest().with(NamedKey::ArrowDown).with(NamedKey::Escape);

TEST(HostKeyGate, TakesWhatTheEditorListensToAndLeavesTheRestToTheHost) {
  struct Case {
    const char* name;
    KeyInterest interest;
    framework::EditorKeyEvent key;
    bool taken;
  };
  const std::vector<Case> cases = {
      {"space, nothing of interest", KeyInterest(), press(kSpace, u' '), false},
      {"a letter, nothing of interest", KeyInterest(), press(0, u'a'), false},
      {"space beside the browser's keys", kBrowserKeys, press(kSpace, u' '), false},
      {"a letter beside the browser's keys", kBrowserKeys, press(0, u'a'), false},
      {"arrow down for the browser", kBrowserKeys, press(kDown), true},
      {"escape for the browser", kBrowserKeys, press(kEscape, u'\x1b'), true},
      {"a letter for a focused field", KeyInterest::every_key(), press(0, u'a'), true},
      {"space for a focused field", KeyInterest::every_key(), press(kSpace, u' '), true},
      {"a release never pressed here", kBrowserKeys, release(kDown), false},
      {"a release while a field has the focus", KeyInterest::every_key(), release(0, u'a'), true},
  };
  for (const Case& c : cases) {
    // Each case needs a gate without memory. With a shared one, the arrow down press taken earlier
    // would make the later "release never pressed here" count as taken.
    HostKeyGate gate;
    EXPECT_EQ(gate.take(c.key, c.interest), c.taken) << c.name;
  }
}

// The press closed the browser, so the interest is gone by the release: the release follows its press.
TEST(HostKeyGate, AReleaseGoesWhereItsPressWent) {
  HostKeyGate gate;
  ASSERT_TRUE(gate.take(press(kEscape, u'\x1b'), kBrowserKeys));
  EXPECT_TRUE(gate.take(release(kEscape, u'\x1b'), KeyInterest()));
  // The first release used up the remembered press, so a second one finds nothing and goes to the
  // host.
  EXPECT_FALSE(gate.take(release(kEscape, u'\x1b'), KeyInterest())) << "released once";
  // The reverse case: the host got this press, so it must get the release too, even though the
  // interest has changed by then.
  ASSERT_FALSE(gate.take(press(kSpace, u' '), KeyInterest()));
  EXPECT_FALSE(gate.take(release(kSpace, u' '), kBrowserKeys));
}

}  // namespace
}  // namespace ambrisk
