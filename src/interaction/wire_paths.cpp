#include "interaction/wire_paths.h"

namespace brelvane::interaction {

// Until the view's wire geometry is available the shapes pass through unchanged;
// only the rigid move, which needs no geometry, is done here.
Path resample_drawn_path(const Path& path) { return path; }
Path smooth_path(const Path& path) { return path; }
Path move_with_falloff(const Path& path, int, int, Falloff, int) { return path; }

Path move_rigidly(const Path& path, int dx, int dy) {
  Path moved = path;
  for (model::PointRecord& p : moved) {
    p.x += dx;
    p.y += dy;
  }
  return moved;
}

}  // namespace brelvane::interaction
