#pragma once
// Component pictures on the component layer 元件画板: the picture for each type
// and state, the rheostat with its slider, the panel meters with their needles,
// and the labels.
#include <string_view>
#include <vector>

#include "core/canvas.h"
#include "model/records.h"
#include "view/picture_set.h"

namespace brelvane::view {

// The rheostat body at (x, y) and its slider `slider_position` pixels (0..100)
// from the left end of its track, the slider's white left transparent.
void draw_rheostat(core::Canvas& canvas, const PictureSet& pictures, int x, int y, int slider_position);

// A panel meter's picture at (x, y) and its red needle at the deflection (-1..61;
// the galvanometer -31..31 about its centre zero). A deflection without a needle
// row draws no needle. A single-range meter prints the numbers of its `range`
// (the meter_range of its record) on the scale; the others' are in the picture.
void draw_panel_meter(core::Canvas& canvas, const PictureSet& pictures, std::string_view type_key,
                      int deflection, int x, int y, double range);

// The picture index that a lamp shows, writing the state of a lamp that took no
// part in the analysis back: dark, or burnt out while lamps burn out
// (lamp_damage_mode 0). 0 for no picture.
int lamp_picture(model::ComponentRecord& lamp, int lamp_damage_mode);

// The picture of every type but the panel meters, the multimeter and the lamp,
// which need more than the record: 0 for no picture (an unknown state or type).
int component_picture(const model::ComponentRecord& component, const std::vector<model::MotorRecord>& motor_list);

// Where a component's label starts (top-left of its text).
struct LabelPlace {
  int x = 0;
  int y = 0;
};
LabelPlace label_place(const model::ComponentRecord& component);

// The name as stored, in black on a transparent background.
void draw_label(core::Canvas& canvas, const model::ComponentRecord& component);

}  // namespace brelvane::view
