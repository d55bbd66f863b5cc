#pragma once
// The multimeter on the component layer: body, range switch, zero screw, needle,
// and the two coiled test leads with their probes.
#include <span>
#include <vector>

#include "core/canvas.h"
#include "model/records.h"
#include "view/lead_templates.h"
#include "view/multimeter_ranges.h"
#include "view/picture_set.h"

namespace brelvane::view {

struct Segment {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The visible needle of a meter at (x, y): from where it crosses the row
// y + 73, twelve pixels above the pivot (x + 69, y + 85), to its tip 65 pixels out.
Segment multimeter_needle(int x, int y, double angle_degrees);

using CordPoint = core::CanvasPoint;

// The cord's points: the template laid at the socket and stretched toward the
// probe. Point i moves by floor((i - 1) * d / (n - 1)) of the tip's displacement d
// from its rest place, so the socket end stays and the probe end follows fully.
std::vector<CordPoint> cord_points(std::span<const LeadPoint> shape, int socket_x, int socket_y,
                                   int rest_tip_x, int rest_tip_y, int tip_x, int tip_y);

// The black cord from its socket (x + 41, y + 211); at rest the tip is (x + 77, y + 370).
std::vector<CordPoint> black_cord(const model::ComponentRecord& multimeter);
// The red cord from its socket (x + 98, y + 211); at rest the tip is (x - 1, y + 373).
std::vector<CordPoint> red_cord(const model::ComponentRecord& multimeter);

// Everything of the multimeter, black lead before red so the red covers it.
void draw_multimeter(core::Canvas& canvas, const PictureSet& pictures, const model::ComponentRecord& multimeter);

}  // namespace brelvane::view
