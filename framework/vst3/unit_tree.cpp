/*
 * Turns slash-separated paths into a flat list of units that name their parents by id, with a map
 * from full path to id for lookups. The root goes in first and parents precede their children, so
 * a new unit's id is its position in the list.
 */
#include "framework/vst3/unit_tree.h"

#include "framework/vst3/abi/iedit_controller.h"
#include "framework/vst3/abi/iunit_info.h"

namespace framework::vst3 {
namespace {

constexpr const char* kRootUnitName = "Root";

}  // namespace

UnitTree::UnitTree(const std::vector<std::string_view>& group_paths) {
  units_.push_back({abi::kRootUnitId, abi::kNoParentUnitId, kRootUnitName});
  for (const std::string_view path : group_paths) {
    if (!path.empty()) add_path(path);
  }
}

// The unit of `path`, made (with its parents first) when it is new.
abi::UnitID UnitTree::add_path(std::string_view path) {
  if (const auto it = by_path_.find(path); it != by_path_.end()) return it->second;
  const size_t slash = path.rfind('/');
  const abi::UnitID parent = slash == std::string_view::npos ? abi::kRootUnitId : add_path(path.substr(0, slash));
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // Must be taken after the recursion above, which may append parents: for "A/B" in a tree with
  // only the root, A gets 1 and B gets 2.
  const auto id = static_cast<abi::UnitID>(units_.size());
  units_.push_back({id, parent, std::string(name)});
  by_path_.emplace(std::string(path), id);
  return id;
}

abi::UnitID UnitTree::unit_of(std::string_view group_path) const {
  const auto it = by_path_.find(group_path);
  return it != by_path_.end() ? it->second : abi::kRootUnitId;
}

}  // namespace framework::vst3
