/*
 * Thin adapters that forward wire path operations to the view's geometry, so interaction code
 * never names view types.
 */
#include "interaction/wire_paths.h"

#include "view/wire_geometry.h"

namespace brelvane::interaction {

Path resample_drawn_path(const Path& path) { return view::resample_path_5px(path); }
Path smooth_path(const Path& path) { return view::smooth_drawn_path(path); }

// Start and End map by name, and any other value becomes Reshape; grabbed_index is passed through
// unchanged.
Path move_with_falloff(const Path& path, int dx, int dy, Falloff falloff, int grabbed_index) {
  const view::Falloff shape = falloff == Falloff::Start ? view::Falloff::Start
                              : falloff == Falloff::End ? view::Falloff::End
                                                        : view::Falloff::Reshape;
  return view::apply_falloff(path, dx, dy, shape, grabbed_index);
}

Path move_rigidly(const Path& path, int dx, int dy) { return view::translate_path(path, dx, dy); }

}  // namespace brelvane::interaction
