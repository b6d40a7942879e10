/*
 * Builds a tree of widget facts from the visits of an operation, then searches it or prints it as
 * indented text. While visiting, a stack of open nodes tells where the next widget belongs: its
 * top is the parent. Searches return pointers into the tree, so they hold only as long as the tree
 * lives unchanged.
 */
#include "toolkit/headless/description.h"

#include <cstdio>

namespace toolkit {

namespace {

void collect_kind(const Description& node, std::string_view kind, std::vector<const Description*>& found) {
  if (node.facts.kind == kind) found.push_back(&node);
  for (const Description& child : node.children) collect_kind(child, kind, found);
}

const char* rule_name(LengthRule::Kind kind) {
  switch (kind) {
    case LengthRule::Kind::Fill:
      return "Fill";
    case LengthRule::Kind::FillPortion:
      return "FillPortion";
    case LengthRule::Kind::Shrink:
      return "Shrink";
    case LengthRule::Kind::Fixed:
      return "Fixed";
  }
  return "?";
}

// Each pattern uses as many of the four values as it needs, since printf ignores surplus
// arguments. Output beyond 95 characters is cut off by snprintf.
std::string format(const char* pattern, double a, double b = 0.0, double c = 0.0, double d = 0.0) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, pattern, a, b, c, d);
  return buffer;
}

std::string rule_text(const LengthRule& rule) {
  std::string text = rule_name(rule.kind);
  // Only these two kinds print their value, so a Fixed rule of 120 reads "Fixed(120)" while Fill
  // stays bare.
  if (rule.kind == LengthRule::Kind::FillPortion || rule.kind == LengthRule::Kind::Fixed) {
    text += format("(%g)", rule.value);
  }
  return text;
}

std::string node_line(const WidgetFacts& facts) {
  std::string line = facts.kind;
  if (facts.id) line += " #" + facts.id->name;
  line += format(" [%g,%g %gx%g]", facts.bounds.x, facts.bounds.y, facts.bounds.width, facts.bounds.height);
  if (facts.rules) line += " " + rule_text(facts.rules->width) + "x" + rule_text(facts.rules->height);
  for (const std::string& text : facts.texts) line += " \"" + text + "\"";
  for (const Color& c : facts.colors) line += format(" rgba(%g,%g,%g,%g)", c.r, c.g, c.b, c.a);
  if (!facts.messages.empty()) line += format(" messages:%g", static_cast<double>(facts.messages.size()));
  return line;
}

void append_text(const Description& node, int depth, std::string& out) {
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
  out += node_line(node.facts);
  out += '\n';
  for (const Description& child : node.children) append_text(child, depth + 1, out);
}

}  // namespace

// A node's own texts are tried before its children's, so a parent wins over a descendant with the
// same text.
const Description* Description::find_text(std::string_view text) const {
  for (const std::string& own : facts.texts) {
    if (own == text) return this;
  }
  for (const Description& child : children) {
    if (const Description* found = child.find_text(text)) return found;
  }
  return nullptr;
}

std::vector<const Description*> Description::find_kind(std::string_view kind) const {
  std::vector<const Description*> found;
  collect_kind(*this, kind, found);
  return found;
}

std::string Description::to_text() const {
  std::string out;
  append_text(*this, 0, out);
  return out;
}

DescribeOperation::DescribeOperation() {
  root_.facts.kind = "Window";
  // The stack starts with the address of this object's own root_, so it is never empty when a
  // widget is reported.
  open_.push_back(&root_);
}

void DescribeOperation::container(const WidgetFacts& facts, const std::function<void(Operation&)>& visit_children) {
  // Growing this vector may move earlier siblings, but those are already closed; the open nodes
  // are ancestors, whose own vectors do not grow until they are on top again.
  Description& node = open_.back()->children.emplace_back();
  node.facts = facts;
  open_.push_back(&node);
  visit_children(*this);
  open_.pop_back();
}

// A leaf is never put on the stack, so the next widget reported becomes its sibling.
void DescribeOperation::leaf(const WidgetFacts& facts) { open_.back()->children.push_back({facts, {}}); }

}  // namespace toolkit
