#include "ambrisk/widgets/param_edits/open_gestures.h"

#include <algorithm>

namespace ambrisk {

namespace {

using Entry = std::pair<framework::ParameterRef, std::uint32_t>;

auto find_entry(std::vector<Entry>& open, framework::ParameterRef parameter) {
  return std::find_if(open.begin(), open.end(), [&](const Entry& entry) { return entry.first == parameter; });
}

}  // namespace

std::uint32_t OpenGestures::count(framework::ParameterRef parameter) const {
  for (const Entry& entry : open_) {
    if (entry.first == parameter) return entry.second;
  }
  return 0;
}

void apply_param_edit(framework::HostContext& host, const ParamEdit& edit, OpenGestures& open) {
  apply_param_edit(host, edit);
  const auto entry = find_entry(open.open_, edit.parameter);
  if (edit.kind == ParamEdit::Begin) {
    if (entry == open.open_.end()) {
      open.open_.emplace_back(edit.parameter, 1);
    } else {
      ++entry->second;
    }
  } else if (edit.kind == ParamEdit::End && entry != open.open_.end()) {
    if (--entry->second == 0) open.open_.erase(entry);
  }
}

void end_open_gestures(framework::HostContext& host, OpenGestures& open) {
  std::vector<Entry> still_open = std::move(open.open_);
  open.open_.clear();
  for (const Entry& entry : still_open) {
    for (std::uint32_t i = 0; i < entry.second; ++i) host.end_gesture(entry.first);
  }
}

}  // namespace ambrisk
