/*
 * Rebuilds the box tree top down, passing each translated position to the children: a parent at 10
 * puts a child at 5 on 15.
 */
#include "toolkit/layout_types.h"

namespace toolkit {

LayoutBox to_window_coordinates(const LayoutBox& relative, Point parent_origin) {
  LayoutBox box;
  box.bounds = relative.bounds.translated(parent_origin.x, parent_origin.y);
  box.children.reserve(relative.children.size());
  for (const LayoutBox& child : relative.children) box.children.push_back(to_window_coordinates(child, box.bounds.position()));
  return box;
}

}  // namespace toolkit
