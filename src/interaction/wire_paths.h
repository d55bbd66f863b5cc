#pragma once
// The wire path shapes that the canvas interaction asks of the view's geometry:
// the resampling of a drawn trace, the smoothing of a stretched wire and the drag
// falloff. One place, so that the interaction depends on the geometry here only.
#include "interaction/pointer_state.h"

namespace brelvane::interaction {

enum class Falloff {
  Start,    // the first point follows the pointer fully, the last stays
  End,      // the last point follows fully, the first stays
  Reshape,  // the grabbed point and the one after it follow fully, both ends stay
};

Path resample_drawn_path(const Path& path);
Path smooth_path(const Path& path);
// The copy taken at the press moved by the drag (dx, dy) with the falloff;
// `grabbed_index` is one-based and read for Reshape only.
Path move_with_falloff(const Path& path, int dx, int dy, Falloff falloff, int grabbed_index = 0);
Path move_rigidly(const Path& path, int dx, int dy);

}  // namespace brelvane::interaction
