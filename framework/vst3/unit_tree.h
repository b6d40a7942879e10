#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/vst3/abi/base_types.h"

namespace framework::vst3 {

// The VST3 units that mirror the parameters' group paths: the root unit, then one unit per path
// and per path prefix ("Mod matrix/Mod slot 2" gives "Mod matrix" and, inside it, "Mod slot 2"),
// numbered from 1 in the order the paths first appear. Built once on the main thread.
class UnitTree {
 public:
  struct Unit {
    abi::UnitID id;
    abi::UnitID parent;
    std::string name;  // the path's last component; "Root" for the root
  };

  explicit UnitTree(const std::vector<std::string_view>& group_paths);

  const std::vector<Unit>& units() const { return units_; }
  // The unit of a group path; the root for "" and for a path that is not in the tree.
  abi::UnitID unit_of(std::string_view group_path) const;

 private:
  abi::UnitID add_path(std::string_view path);

  std::vector<Unit> units_;
  std::map<std::string, abi::UnitID, std::less<>> by_path_;
};

}  // namespace framework::vst3
