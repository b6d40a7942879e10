#pragma once

// A small program for driving one built-in widget headless: messages are strings the state records in
// order; "input:<text>" also stores the text (so a text input gets its edit back as its value), and
// "focus:<id>" answers with a focus task. An optional raw filter records the key presses the widgets
// left uncaptured as "uncaptured <key>".

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/headless/headless_runtime.h"
#include "toolkit/runtime/application.h"

namespace toolkit::testing {

using Msg = std::string;

struct Seen {
  std::vector<std::string> messages;
  std::string text;
};

inline bool has_prefix(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

inline Application<Seen, Msg> widget_app(std::function<Element<Msg>(const Seen&)> view, bool watch_keys = false) {
  return {
      [] {
        return std::pair{Seen{}, Task<Msg>::none()};
      },
      [](Seen& seen, Msg message) {
        seen.messages.push_back(message);
        if (has_prefix(message, "input:")) seen.text = message.substr(6);
        if (has_prefix(message, "focus:")) return Task<Msg>::focus(WidgetId{message.substr(6)});
        return Task<Msg>::none();
      },
      std::move(view),
      [watch_keys](const Seen&) {
        if (!watch_keys) return Subscription<Msg>::none();
        return Subscription<Msg>::events(
            RawEventFilter<Msg>([](const Event& event, EventStatus status) -> std::optional<Msg> {
              const auto* key = std::get_if<KeyPressed>(&event);
              if (key == nullptr || status == EventStatus::Captured) return std::nullopt;
              return "uncaptured " + (key->text.empty() ? std::string("named") : key->text);
            }),
            [](Msg message) { return message; });
      },
  };
}

using WidgetRuntime = HeadlessRuntime<Seen, Msg>;

// The node with this text; fails the test (and returns the root) when there is none.
inline const Description& node_with_text(const Description& root, std::string_view text) {
  const Description* node = root.find_text(text);
  EXPECT_NE(node, nullptr) << "no node shows \"" << text << "\"";
  return node ? *node : root;
}

inline bool holds(const Rect& outer, const Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() && inner.bottom() <= outer.bottom();
}

}  // namespace toolkit::testing
