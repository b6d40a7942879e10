// The keys the editor takes when a host offers them: none with the browser closed, the browser's
// own with it open, every key while its search field has the focus.
#include <gtest/gtest.h>

#include "tests/src/editor/headless_editor.h"

namespace {

using toolkit::KeyPressed;
using toolkit::LogicalKey;
using toolkit::NamedKey;
using toolkit::PhysicalKey;

const KeyPressed kSpace{LogicalKey::of(NamedKey::Space), PhysicalKey::Space, {}, false, " "};
const KeyPressed kLetter{LogicalKey::of("d"), PhysicalKey::KeyD, {}, false, "d"};
const KeyPressed kDown{LogicalKey::of(NamedKey::ArrowDown), PhysicalKey::ArrowDown, {}, false, ""};
const KeyPressed kEscape{LogicalKey::of(NamedKey::Escape), PhysicalKey::Escape, {}, false, ""};

TEST(HostKeys, TheEditorTakesTheBrowsersKeysOnlyWhileItIsOpenAndEveryKeyWhileItsSearchHasTheFocus) {
  vornikel_test::HeadlessEditor editor({900.0f, 580.0f});
  auto& runtime = editor.runtime();
  for (const KeyPressed& key : {kSpace, kLetter, kDown, kEscape}) {
    EXPECT_FALSE(runtime.runtime().key_interest().takes(key));
  }

  editor.click(drevolt::PresetBrowserMessage{drevolt::browser_message::ToggleOpen{0}});
  ASSERT_TRUE(runtime.state().preset_browser().open);
  EXPECT_TRUE(runtime.runtime().key_interest().takes_every_key()) << "the search field has the focus";

  runtime.click_at({10.0f, 10.0f});  // the title, off the field
  ASSERT_FALSE(runtime.runtime().text_input_focused());
  EXPECT_TRUE(runtime.runtime().key_interest().takes(kDown));
  EXPECT_TRUE(runtime.runtime().key_interest().takes(kEscape));
  EXPECT_FALSE(runtime.runtime().key_interest().takes(kSpace));
  EXPECT_FALSE(runtime.runtime().key_interest().takes(kLetter));
}

}  // namespace
