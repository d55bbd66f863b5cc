#pragma once
// The one palette of every picture, so that the same part looks the same everywhere.
#include <QColor>

namespace picture_generator::palette {

// Nothing inside an object is pure white: white is the outside of every picture
// (the view combines layers with AND, and the rheostat's slider is drawn with white
// as its transparent colour).
inline const QColor OUTSIDE(255, 255, 255);
inline const QColor HIGHLIGHT(250, 250, 246);

inline const QColor OUTLINE(38, 38, 42);
inline const QColor INK(20, 20, 24);

// Binding posts and metal parts.
inline const QColor BRASS_LIGHT(246, 222, 150);
inline const QColor BRASS(212, 168, 72);
inline const QColor BRASS_DARK(138, 98, 32);
inline const QColor HOLE(40, 30, 20);
inline const QColor POST_RED(206, 36, 32);
inline const QColor POST_RED_DARK(120, 16, 14);
inline const QColor POST_BLACK(52, 52, 58);
inline const QColor POST_BLACK_DARK(14, 14, 16);
inline const QColor COPPER_LIGHT(240, 170, 120);
inline const QColor COPPER(198, 108, 58);
inline const QColor COPPER_DARK(120, 58, 26);
inline const QColor STEEL_LIGHT(226, 230, 236);
inline const QColor STEEL(162, 168, 178);
inline const QColor STEEL_DARK(92, 98, 108);

// Bases and cases.
inline const QColor CERAMIC_LIGHT(247, 245, 238);
inline const QColor CERAMIC(226, 222, 210);
inline const QColor CERAMIC_DARK(176, 170, 156);
inline const QColor BASE_GREEN_LIGHT(96, 168, 112);
inline const QColor BASE_GREEN(50, 122, 72);
inline const QColor BASE_GREEN_DARK(26, 76, 42);
inline const QColor CASE_GREY_LIGHT(216, 220, 224);
inline const QColor CASE_GREY(178, 184, 190);
inline const QColor CASE_GREY_DARK(116, 122, 130);
inline const QColor METER_CASE_LIGHT(70, 88, 132);
inline const QColor METER_CASE(34, 46, 82);
inline const QColor METER_CASE_DARK(16, 22, 44);
inline const QColor PANEL_BLACK_LIGHT(72, 72, 78);
inline const QColor PANEL_BLACK(30, 30, 34);
inline const QColor PANEL_BLACK_DARK(10, 10, 12);
inline const QColor DIAL(250, 249, 242);
inline const QColor DIAL_SHADE(226, 224, 214);
inline const QColor KNOB_LIGHT(110, 110, 118);
inline const QColor KNOB(40, 40, 44);
inline const QColor KNOB_DARK(8, 8, 10);
inline const QColor WOOD_LIGHT(196, 140, 84);
inline const QColor WOOD(152, 98, 52);
inline const QColor WOOD_DARK(96, 58, 28);

// The motor and the cells.
inline const QColor MOTOR_RED_LIGHT(240, 96, 84);
inline const QColor MOTOR_RED(196, 38, 32);
inline const QColor MOTOR_RED_DARK(110, 16, 14);
inline const QColor FAN_LIGHT(150, 200, 246);
inline const QColor FAN(62, 128, 206);
inline const QColor FAN_DARK(24, 64, 124);
inline const QColor CELL_JACKET_LIGHT(98, 146, 226);
inline const QColor CELL_JACKET(34, 84, 176);
inline const QColor CELL_JACKET_DARK(14, 38, 96);

// Glass and light.
inline const QColor GLASS(232, 240, 246);
inline const QColor GLASS_EDGE(150, 168, 184);
inline const QColor FILAMENT_COLD(92, 92, 96);
inline const QColor GLOW_RED(200, 48, 24);
inline const QColor GLOW_ORANGE(250, 150, 40);
inline const QColor GLOW_YELLOW(255, 226, 96);
inline const QColor GLOW_WHITE(254, 252, 226);

// Scales and texts.
inline const QColor SCALE_RED(200, 30, 30);
inline const QColor SCALE_GREEN(20, 120, 60);
inline const QColor SCALE_BLUE(30, 70, 170);
inline const QColor MIRROR_LIGHT(236, 240, 244);
inline const QColor MIRROR_DARK(156, 166, 178);

}  // namespace picture_generator::palette
