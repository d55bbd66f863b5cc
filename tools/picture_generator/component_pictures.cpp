// The component pictures of the experiment canvas, each binding post centred on its
// terminal's connection point (given in picture pixels next to each drawing).
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

#include "paint_kit.h"
#include "palette.h"
#include "pictures.h"

namespace picture_generator {

namespace {

namespace pal = palette;

QString component_file(int index) { return QString("component_%1.png").arg(index, 2, 10, QChar('0')); }

// Adjustable supply, 75 x 110; terminals at (21, 5) and (54, 5); `swapped` puts
// the positive terminal on the right.
QImage power_supply(bool swapped) {
  QImage image = blank_picture(75, 110);
  QPainter p(&image);
  prepare(p);
  // Case with a lighter top face.
  slab(p, QRectF(2, 13, 71, 10), 0, 4, pal::CASE_GREY_LIGHT, pal::CASE_GREY, pal::CASE_GREY_DARK);
  shaded_box(p, QRectF(2, 19, 71, 86), 4, pal::CASE_GREY_LIGHT, pal::CASE_GREY_DARK, pal::CASE_GREY_DARK.darker(130));
  p.setPen(QPen(pal::HIGHLIGHT, 1));
  p.drawLine(QPointF(5, 20.5), QPointF(70, 20.5));
  // Feet.
  p.setPen(Qt::NoPen);
  p.setBrush(pal::PANEL_BLACK);
  p.drawRoundedRect(QRectF(7, 104, 12, 5), 2, 2);
  p.drawRoundedRect(QRectF(56, 104, 12, 5), 2, 2);
  // Front panel: name plate, pilot lamp, voltage knob with its scale, vents.
  p.setBrush(QColor(60, 66, 76));
  p.drawRoundedRect(QRectF(8, 27, 59, 14), 2, 2);
  text_centred(p, QPointF(37.5, 34), "学生电源", cjk_font(10, true), pal::HIGHLIGHT);
  const QPointF dial(37.5, 67);
  p.setPen(QPen(pal::INK, 0.8));
  for (int i = 0; i <= 12; ++i) {
    const double a = 135 + i * 22.5;
    p.drawLine(polar(dial, 13.5, a), polar(dial, i % 6 == 0 ? 17.5 : 16, a));
  }
  text_centred(p, dial + QPointF(-13, 17), "0", label_font(6), pal::INK);
  text_centred(p, dial + QPointF(13, 17), "12V", label_font(6), pal::INK);
  knob(p, dial, 11, 250);
  QRadialGradient lamp(QPointF(61, 50), 3.2, QPointF(60, 49));
  lamp.setColorAt(0, QColor(190, 255, 170));
  lamp.setColorAt(1, QColor(30, 150, 40));
  p.setPen(QPen(pal::OUTLINE, 0.6));
  p.setBrush(lamp);
  p.drawEllipse(QPointF(61, 50), 3, 3);
  p.setPen(QPen(pal::CASE_GREY_DARK.darker(120), 1.4, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 4; ++i) p.drawLine(QPointF(14 + i * 14, 90), QPointF(20 + i * 14, 90));
  for (int i = 0; i < 4; ++i) p.drawLine(QPointF(14 + i * 14, 95), QPointF(20 + i * 14, 95));
  // Terminal marks and posts.
  const Polarity left = swapped ? Polarity::Negative : Polarity::Positive;
  const Polarity right = swapped ? Polarity::Positive : Polarity::Negative;
  text_centred(p, QPointF(10.5, 14.5), left == Polarity::Positive ? "+" : "−", label_font(9, true),
               left == Polarity::Positive ? pal::POST_RED : pal::INK);
  text_centred(p, QPointF(64.5, 14.5), right == Polarity::Positive ? "+" : "−", label_font(9, true),
               right == Polarity::Positive ? pal::POST_RED : pal::INK);
  // The posts stand on threaded brass stems above the case.
  for (double x : {21.0, 54.0}) {
    p.setPen(QPen(pal::BRASS_DARK, 0.6));
    p.setBrush(cylinder_upright(x - 3, x + 3, pal::BRASS_LIGHT, pal::BRASS, pal::BRASS_DARK));
    p.drawRect(QRectF(x - 3, 6, 6, 9));
    p.setBrush(cylinder_upright(x - 5, x + 5, pal::STEEL_LIGHT, pal::STEEL, pal::STEEL_DARK));
    p.drawRoundedRect(QRectF(x - 5, 13, 10, 3), 1, 1);
  }
  binding_post(p, QPointF(21, 5), 5, left);
  binding_post(p, QPointF(54, 5), 5, right);
  return image;
}

// A copper knife blade pivoting at `hinge`, `length` long towards the left when
// `degrees` is 0, lifted by turning it clockwise; its black handle stands at the end.
void knife_blade(QPainter& p, QPointF hinge, double length, double degrees, bool towards_right) {
  p.save();
  p.translate(hinge);
  if (towards_right) p.scale(-1, 1);
  p.rotate(degrees);
  // Blade.
  p.setPen(QPen(pal::COPPER_DARK, 0.8));
  p.setBrush(cylinder_across(-2.5, 2.5, pal::COPPER_LIGHT, pal::COPPER, pal::COPPER_DARK));
  p.drawRoundedRect(QRectF(-length, -2.5, length + 3, 5), 2, 2);
  // Handle: an insulated grip standing up at the free end.
  const QRectF grip(-length - 1, -17, 8, 16);
  p.setPen(QPen(pal::PANEL_BLACK_DARK, 0.8));
  p.setBrush(cylinder_upright(grip.left(), grip.right(), pal::PANEL_BLACK_LIGHT, pal::PANEL_BLACK,
                              pal::PANEL_BLACK_DARK));
  p.drawRoundedRect(grip, 3.5, 3.5);
  // Hinge rivet.
  screw_head(p, QPointF(0, 0), 3, 45, pal::STEEL_LIGHT, pal::STEEL, pal::STEEL_DARK);
  p.restore();
}

// The copper contact clip standing on the base: its jaws, seen from the front,
// with the slot between them at the top. The blade slides in behind the front jaw.
void contact_clip(QPainter& p, double x, double base_y, double top_y) {
  p.setPen(QPen(pal::COPPER_DARK, 0.8));
  p.setBrush(cylinder_upright(x - 6, x + 6, pal::COPPER_LIGHT, pal::COPPER, pal::COPPER_DARK));
  QPainterPath jaws;
  jaws.moveTo(x - 6, base_y);
  jaws.lineTo(x - 6, top_y + 2);
  jaws.quadTo(x - 6, top_y, x - 3, top_y);
  jaws.lineTo(x - 1, top_y + 5);
  jaws.lineTo(x + 1, top_y + 5);
  jaws.lineTo(x + 3, top_y);
  jaws.quadTo(x + 6, top_y, x + 6, top_y + 2);
  jaws.lineTo(x + 6, base_y);
  jaws.closeSubpath();
  p.drawPath(jaws);
  p.setPen(QPen(pal::COPPER_DARK, 1));
  p.drawLine(QPointF(x, top_y + 5), QPointF(x, base_y - 3));
}

// A closed blade shows through the slot; the front jaw's lip covers its edge.
void clip_lip(QPainter& p, double x, double blade_y) {
  p.setPen(QPen(pal::COPPER_DARK, 0.8));
  p.setBrush(cylinder_upright(x - 6, x + 6, pal::COPPER_LIGHT, pal::COPPER, pal::COPPER_DARK));
  p.drawRoundedRect(QRectF(x - 6, blade_y + 1, 12, 5), 1.5, 1.5);
}

// The two screws that hold a base to the bench.
void base_screws(QPainter& p, QPointF a, QPointF b) {
  screw_head(p, a, 3, 35, pal::STEEL_LIGHT, pal::STEEL, pal::STEEL_DARK);
  screw_head(p, b, 3, -20, pal::STEEL_LIGHT, pal::STEEL, pal::STEEL_DARK);
}

// The hinge bracket of a knife switch.
void hinge_bracket(QPainter& p, double x, double base_y, double hinge_y) {
  p.setPen(QPen(pal::COPPER_DARK, 0.8));
  p.setBrush(cylinder_upright(x - 5, x + 5, pal::COPPER_LIGHT, pal::COPPER, pal::COPPER_DARK));
  QPainterPath path;
  path.moveTo(x - 5, base_y);
  path.lineTo(x - 5, hinge_y);
  path.arcTo(QRectF(x - 5, hinge_y - 5, 10, 10), 180, -180);
  path.lineTo(x + 5, base_y);
  path.closeSubpath();
  p.drawPath(path);
}

// A flat copper strip on a base from a post to a clip or bracket.
void copper_strip(QPainter& p, QPointF from, QPointF to) {
  p.setPen(QPen(pal::COPPER_DARK, 5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(from, to);
  p.setPen(QPen(pal::COPPER, 3.4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(from, to);
  p.setPen(QPen(pal::COPPER_LIGHT, 1, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(from + QPointF(0, -1), to + QPointF(0, -1));
}

void ceramic_base(QPainter& p, const QRectF& top_face) {
  slab(p, top_face, 7, 5, pal::CERAMIC_LIGHT, pal::CERAMIC, pal::CERAMIC_DARK);
}

// Knife switch, 153 x 80; terminals at (23, 62) and (129, 62).
QImage knife_switch(bool closed) {
  QImage image = blank_picture(153, 80);
  QPainter p(&image);
  prepare(p);
  ceramic_base(p, QRectF(2, 40, 149, 31));
  base_screws(p, QPointF(76, 46), QPointF(76, 65));
  copper_strip(p, QPointF(23, 62), QPointF(46, 61));
  copper_strip(p, QPointF(129, 62), QPointF(112, 61));
  contact_clip(p, 46, 62, 45);
  hinge_bracket(p, 112, 62, 52);
  binding_post(p, QPointF(23, 62), 8, Polarity::Neutral);
  binding_post(p, QPointF(129, 62), 8, Polarity::Neutral);
  knife_blade(p, QPointF(112, 52), 70, closed ? 0 : 30, false);
  if (closed) clip_lip(p, 46, 52);
  return image;
}

// Double-throw switch, 206 x 80; terminals 左∧ (23, 62), 左∨ (94, 67) and 右∨ (182, 62).
// State 0 open on the left side, 1 closed on the left, 2 open on the right, 3 closed on the right.
QImage double_throw_switch(int state) {
  QImage image = blank_picture(206, 80);
  QPainter p(&image);
  prepare(p);
  ceramic_base(p, QRectF(2, 40, 202, 31));
  copper_strip(p, QPointF(23, 62), QPointF(46, 59));
  copper_strip(p, QPointF(182, 62), QPointF(142, 59));
  contact_clip(p, 46, 60, 41);
  contact_clip(p, 142, 60, 41);
  hinge_bracket(p, 94, 62, 48);
  binding_post(p, QPointF(23, 62), 8, Polarity::Neutral);
  binding_post(p, QPointF(182, 62), 8, Polarity::Neutral);
  binding_post(p, QPointF(94, 67), 8, Polarity::Neutral);
  const bool right = state >= 2;
  const bool closed = state == 1 || state == 3;
  knife_blade(p, QPointF(94, 48), 56, closed ? 0 : 32, right);
  if (closed) clip_lip(p, right ? 142 : 46, 48);
  return image;
}

// Lamp on a holder, 153 x 113; terminals at (22, 96) and (128, 96).
// Level 0 dark, 1 glowing red, 2 dim, 3 bright, 4 dazzling, 5 burnt out.
QImage lamp(int level) {
  QImage image = blank_picture(153, 113);
  QPainter p(&image);
  prepare(p);
  const QPointF bulb(76, 30);
  const double glass_r = 25;
  // Light falling around the bulb first, so that everything else stands in front.
  if (level >= 2 && level <= 4) {
    const double reach = level == 2 ? 36 : level == 3 ? 52 : 74;
    const int strength = level == 2 ? 90 : level == 3 ? 170 : 245;
    QRadialGradient halo(bulb, reach);
    halo.setColorAt(0, QColor(255, level == 4 ? 252 : 236, level == 4 ? 200 : 130, strength));
    halo.setColorAt(0.45, QColor(255, 240, 150, strength / 2));
    halo.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(bulb, reach, reach);
    if (level == 4) {
      p.setPen(QPen(QColor(255, 214, 80, 150), 2, Qt::SolidLine, Qt::RoundCap));
      for (int i = 0; i < 12; ++i) {
        const double a = -180 + i * 16.4 + 8;
        p.drawLine(polar(bulb, glass_r + 6, a), polar(bulb, glass_r + (i % 2 ? 14 : 20), a));
      }
    }
  }
  // Holder base: a black board with the posts, a round bakelite socket.
  slab(p, QRectF(3, 80, 147, 24), 7, 6, pal::PANEL_BLACK_LIGHT, pal::PANEL_BLACK, pal::PANEL_BLACK_DARK);
  copper_strip(p, QPointF(22, 96), QPointF(58, 88));
  copper_strip(p, QPointF(128, 96), QPointF(94, 88));
  p.setPen(QPen(pal::PANEL_BLACK_DARK, 0.8));
  p.setBrush(cylinder_upright(54, 98, pal::PANEL_BLACK_LIGHT, pal::PANEL_BLACK, pal::PANEL_BLACK_DARK));
  p.drawRoundedRect(QRectF(54, 68, 44, 22), 6, 6);
  p.setBrush(QColor(56, 56, 62));
  p.drawEllipse(QRectF(54, 64, 44, 9));
  // Brass screw socket with threads.
  p.setBrush(cylinder_upright(65, 87, pal::BRASS_LIGHT, pal::BRASS, pal::BRASS_DARK));
  p.setPen(QPen(pal::BRASS_DARK, 0.8));
  p.drawRoundedRect(QRectF(65, 52, 22, 16), 2, 2);
  p.setPen(QPen(pal::BRASS_DARK, 0.9));
  for (int i = 0; i < 4; ++i) p.drawLine(QPointF(66, 55.5 + i * 3.6), QPointF(86, 54 + i * 3.6));
  binding_post(p, QPointF(22, 96), 8, Polarity::Neutral);
  binding_post(p, QPointF(128, 96), 8, Polarity::Neutral);

  // The glass: a globe with a neck into the socket.
  QColor glass = pal::GLASS, edge = pal::GLASS_EDGE;
  if (level == 2) glass = QColor(252, 236, 196);
  if (level == 3) glass = QColor(255, 238, 140);
  if (level == 4) glass = QColor(255, 250, 214);
  if (level == 5) glass = QColor(150, 146, 140), edge = QColor(88, 84, 80);
  QPainterPath globe;
  globe.addEllipse(bulb, glass_r, glass_r);
  QPainterPath neck;
  neck.moveTo(bulb.x() - 15, bulb.y() + 20);
  neck.cubicTo(bulb.x() - 12, 44, bulb.x() - 10, 48, bulb.x() - 10, 53);
  neck.lineTo(bulb.x() + 10, 53);
  neck.cubicTo(bulb.x() + 10, 48, bulb.x() + 12, 44, bulb.x() + 15, bulb.y() + 20);
  neck.closeSubpath();
  const QPainterPath glass_shape = globe.united(neck);
  QRadialGradient fill(bulb, glass_r * 1.2, bulb + QPointF(-8, -9));
  fill.setColorAt(0, glass.lighter(104));
  fill.setColorAt(0.7, glass);
  fill.setColorAt(1, glass.darker(level >= 3 && level <= 4 ? 104 : 112));
  p.setPen(QPen(edge, 1.1));
  p.setBrush(fill);
  p.drawPath(glass_shape);
  if (level == 5) {
    // Soot clouding the top of the glass.
    QRadialGradient soot(bulb + QPointF(0, -10), 22);
    soot.setColorAt(0, QColor(60, 50, 40, 170));
    soot.setColorAt(1, QColor(60, 50, 40, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(soot);
    p.drawPath(glass_shape);
  }

  // Lead-in wires, the glass stem and the filament.
  const QPointF left_top(bulb.x() - 9, bulb.y() - 2), right_top(bulb.x() + 9, bulb.y() - 2);
  p.setPen(QPen(QColor(120, 120, 124), 1));
  p.drawLine(QPointF(bulb.x() - 4, 52), left_top);
  p.drawLine(QPointF(bulb.x() + 4, 52), right_top);
  p.setPen(QPen(QColor(200, 206, 214, 200), 3));
  p.drawLine(QPointF(bulb.x(), 53), QPointF(bulb.x(), 38));
  QColor filament = pal::FILAMENT_COLD;
  double filament_width = 1.2;
  if (level == 1) filament = pal::GLOW_RED, filament_width = 1.5;
  if (level == 2) filament = pal::GLOW_ORANGE, filament_width = 1.7;
  if (level == 3) filament = QColor(255, 246, 170), filament_width = 2;
  if (level == 4) filament = QColor(255, 255, 244), filament_width = 2.4;
  if (level >= 1 && level <= 4) {
    // A glow hugging the filament.
    const double glow_r = 5 + level * 3.5;
    QRadialGradient glow(bulb + QPointF(0, -2), glow_r);
    QColor inner = level == 1 ? QColor(255, 90, 40, 150) : QColor(255, 246, 190, 220);
    glow.setColorAt(0, inner);
    glow.setColorAt(1, QColor(inner.red(), inner.green(), inner.blue(), 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(bulb + QPointF(0, -2), glow_r * 1.3, glow_r);
  }
  QPainterPath coil;
  const int turns = 7;
  coil.moveTo(left_top);
  for (int i = 0; i < turns; ++i) {
    const double x0 = left_top.x() + i * 18.0 / turns;
    const double x1 = x0 + 18.0 / turns;
    if (level == 5 && i == 3) {
      // The break: one end droops, the other curls up.
      coil.quadTo(QPointF(x0 + 1, left_top.y() + 6), QPointF(x0 + 0.5, left_top.y() + 8));
      coil.moveTo(QPointF(x1 + 1, left_top.y() - 7));
      coil.quadTo(QPointF(x1 + 1.5, left_top.y() - 3), QPointF(x1, left_top.y()));
      continue;
    }
    coil.quadTo(QPointF((x0 + x1) / 2, left_top.y() + (i % 2 ? 4 : -4)), QPointF(x1, left_top.y()));
  }
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(filament, filament_width, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(coil);
  // The glass's highlight.
  p.setPen(QPen(QColor(255, 255, 255, level == 5 ? 90 : 200), 2.4, Qt::SolidLine, Qt::RoundCap));
  p.drawArc(QRectF(bulb.x() - 19, bulb.y() - 19, 38, 38), 105 * 16, 55 * 16);
  return image;
}

// Resistor, 119 x 24; terminals at (1, 12) and (118, 10). The terminals lie on the
// picture's edges, so the posts are brass end clamps reaching the edge.
QImage resistor() {
  QImage image = blank_picture(119, 24);
  QPainter p(&image);
  prepare(p);
  // Leads.
  p.setPen(QPen(pal::STEEL_DARK, 2.4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(8, 12), QPointF(30, 12));
  p.drawLine(QPointF(89, 12), QPointF(111, 10.5));
  p.setPen(QPen(pal::STEEL_LIGHT, 0.8));
  p.drawLine(QPointF(8, 11.3), QPointF(30, 11.3));
  p.drawLine(QPointF(89, 11.3), QPointF(111, 9.8));
  // Body with colour bands (10 ohm: brown, black, black, gold).
  const QRectF body(26, 4, 67, 16);
  QPainterPath shape;
  shape.addRoundedRect(body, 7, 7);
  p.setPen(QPen(QColor(150, 120, 80), 0.8));
  p.setBrush(cylinder_across(body.top(), body.bottom(), QColor(246, 226, 186), QColor(222, 192, 140),
                             QColor(160, 126, 84)));
  p.drawPath(shape);
  const QColor bands[4] = {QColor(120, 70, 30), QColor(30, 30, 30), QColor(30, 30, 30), QColor(200, 160, 50)};
  const double band_x[4] = {36, 46, 56, 76};
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 4; ++i) {
    p.setBrush(cylinder_across(body.top(), body.bottom(), bands[i].lighter(170), bands[i], bands[i].darker(160)));
    p.drawRect(QRectF(band_x[i], body.top() + 0.5, 4.5, body.height() - 1));
  }
  // End clamps: brass blocks with a screw, reaching the terminal points.
  const auto clamp = [&p](QRectF block, QPointF screw) {
    p.setPen(QPen(pal::BRASS_DARK, 0.8));
    p.setBrush(cylinder_across(block.top(), block.bottom(), pal::BRASS_LIGHT, pal::BRASS, pal::BRASS_DARK));
    p.drawRoundedRect(block, 2, 2);
    screw_head(p, screw, 4, 30, pal::BRASS_LIGHT, pal::BRASS, pal::BRASS_DARK);
  };
  clamp(QRectF(0, 3, 13, 18), QPointF(6, 12));
  clamp(QRectF(106, 1, 13, 18), QPointF(112.5, 10));
  return image;
}

// Rheostat body, 208 x 74; terminals 左∨ (9, 12) and 右∧ (200, 12) on the rod,
// 左∧ (59, 40) and 右∨ (164, 40) at the ends of the winding.
QImage rheostat_body() {
  QImage image = blank_picture(208, 74);
  QPainter p(&image);
  prepare(p);
  slab(p, QRectF(1, 55, 206, 10), 8, 3, pal::BASE_GREEN_LIGHT, pal::BASE_GREEN, pal::BASE_GREEN_DARK);
  // End brackets.
  for (double x : {3.0, 191.0}) {
    p.setPen(QPen(pal::STEEL_DARK, 0.8));
    p.setBrush(cylinder_upright(x, x + 14, pal::STEEL_LIGHT, pal::STEEL, pal::STEEL_DARK));
    p.drawRoundedRect(QRectF(x, 8, 14, 52), 2, 2);
  }
  // Ceramic tube with its winding.
  const double top = 29, bottom = 51;
  p.setPen(QPen(pal::CERAMIC_DARK, 0.8));
  p.setBrush(cylinder_across(top, bottom, pal::CERAMIC_LIGHT, pal::CERAMIC, pal::CERAMIC_DARK));
  p.drawRoundedRect(QRectF(16, top, 176, bottom - top), 3, 3);
  p.setPen(Qt::NoPen);
  p.setBrush(cylinder_across(top, bottom, QColor(230, 200, 170), QColor(176, 120, 80), QColor(96, 56, 30)));
  p.drawRect(QRectF(48, top, 124, bottom - top));
  p.setPen(QPen(QColor(110, 66, 34, 170), 0.7));
  for (double x = 48.5; x < 172; x += 1.6) p.drawLine(QPointF(x, top + 0.5), QPointF(x + 1.2, bottom - 0.5));
  // The bare track along the top where the slider's contact runs.
  p.setPen(QPen(QColor(246, 226, 200), 1));
  p.drawLine(QPointF(48, top + 1.5), QPointF(172, top + 1.5));
  // Rod.
  p.setPen(QPen(pal::STEEL_DARK, 0.6));
  p.setBrush(cylinder_across(9, 15, pal::STEEL_LIGHT, pal::STEEL, pal::STEEL_DARK));
  p.drawRect(QRectF(9, 9, 191, 6));
  // Clamp bands round the tube under the winding's end posts.
  for (double x : {59.0, 164.0}) {
    p.setPen(QPen(pal::BRASS_DARK, 0.8));
    p.setBrush(cylinder_upright(x - 6, x + 6, pal::BRASS_LIGHT, pal::BRASS, pal::BRASS_DARK));
    p.drawRoundedRect(QRectF(x - 6, top - 1, 12, bottom - top + 2), 2, 2);
  }
  binding_post(p, QPointF(59, 40), 8, Polarity::Neutral);
  binding_post(p, QPointF(164, 40), 8, Polarity::Neutral);
  binding_post(p, QPointF(9, 12), 7, Polarity::Neutral);
  binding_post(p, QPointF(200, 12), 7, Polarity::Neutral);
  return image;
}

// Rheostat slider, 33 x 32, drawn over the body with white transparent: a block
// riding the rod (at y 12) with a spring contact pressing on the winding (y 29).
QImage rheostat_slider() {
  QImage image = blank_picture(33, 32);
  QPainter p(&image);
  prepare(p);
  // Leaf spring bowing down to the contact shoe on the winding.
  QPainterPath spring;
  spring.moveTo(11, 18);
  spring.cubicTo(8, 23, 12, 27, 16.5, 28);
  spring.cubicTo(21, 27, 25, 23, 22, 18);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(pal::COPPER_DARK, 2.6, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(spring);
  p.setPen(QPen(pal::COPPER_LIGHT, 1, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(spring);
  p.setPen(QPen(pal::COPPER_DARK, 0.8));
  p.setBrush(cylinder_across(27, 31, pal::COPPER_LIGHT, pal::COPPER, pal::COPPER_DARK));
  p.drawRoundedRect(QRectF(11, 27, 11, 4), 2, 2);
  // Steel block round the rod (the rod runs through at y 12).
  shaded_box(p, QRectF(5, 6, 23, 13), 2, pal::STEEL_LIGHT, pal::STEEL_DARK, pal::STEEL_DARK.darker(130));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 44, 50));
  p.drawEllipse(QPointF(16.5, 12.5), 3.2, 3.2);
  p.setBrush(cylinder_across(10, 15, pal::STEEL_LIGHT, pal::STEEL, pal::STEEL_DARK));
  p.drawEllipse(QPointF(16.5, 12.5), 2.2, 2.2);
  // Black grip on top.
  p.setPen(QPen(pal::PANEL_BLACK_DARK, 0.8));
  p.setBrush(cylinder_upright(9, 24, pal::PANEL_BLACK_LIGHT, pal::PANEL_BLACK, pal::PANEL_BLACK_DARK));
  p.drawRoundedRect(QRectF(9, 0.5, 15, 6.5), 3, 3);
  return image;
}

// Small red motor with a fan, 165 x 118; terminals ∨ (28, 89) and ∧ (104, 103).
// `frame` 1 to 4 turns the fan by a quarter of a blade's pitch each.
QImage motor(int frame) {
  QImage image = blank_picture(165, 118);
  QPainter p(&image);
  prepare(p);
  // Base board in a slight oblique view.
  QPolygonF top_face({QPointF(3, 76), QPointF(128, 76), QPointF(140, 110), QPointF(15, 110)});
  QPolygonF front_face({QPointF(15, 110), QPointF(140, 110), QPointF(140, 117), QPointF(15, 117)});
  QPolygonF side_face({QPointF(3, 76), QPointF(15, 110), QPointF(15, 117), QPointF(3, 83)});
  p.setPen(QPen(pal::BASE_GREEN_DARK, 0.8));
  p.setBrush(pal::BASE_GREEN_DARK);
  p.drawPolygon(front_face);
  p.setBrush(pal::BASE_GREEN_DARK.darker(120));
  p.drawPolygon(side_face);
  QLinearGradient board(QPointF(3, 76), QPointF(140, 110));
  board.setColorAt(0, pal::BASE_GREEN_LIGHT);
  board.setColorAt(1, pal::BASE_GREEN);
  p.setBrush(board);
  p.drawPolygon(top_face);
  // Mounting saddle.
  p.setPen(QPen(pal::STEEL_DARK, 0.8));
  p.setBrush(cylinder_upright(50, 104, pal::STEEL_LIGHT, pal::STEEL, pal::STEEL_DARK));
  p.drawRoundedRect(QRectF(52, 62, 50, 22), 3, 3);
  // Leads from the motor's end to the posts.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(pal::POST_BLACK_DARK, 2, Qt::SolidLine, Qt::RoundCap));
  p.drawPath([] { QPainterPath w; w.moveTo(36, 56); w.cubicTo(24, 62, 24, 76, 28, 86); return w; }());
  p.setPen(QPen(pal::POST_RED, 2, Qt::SolidLine, Qt::RoundCap));
  p.drawPath([] { QPainterPath w; w.moveTo(38, 62); w.cubicTo(52, 96, 80, 100, 102, 101); return w; }());
  // Body: a red can with a grey end bell and a shaft.
  const double top = 22, bottom = 70, cy = (top + bottom) / 2;
  p.setPen(QPen(pal::MOTOR_RED_DARK, 0.9));
  p.setBrush(cylinder_across(top, bottom, pal::MOTOR_RED_LIGHT, pal::MOTOR_RED, pal::MOTOR_RED_DARK));
  p.drawRoundedRect(QRectF(38, top, 70, bottom - top), 6, 6);
  p.setPen(QPen(pal::MOTOR_RED_DARK, 0.8));
  p.drawLine(QPointF(52, top + 1), QPointF(52, bottom - 1));
  p.drawLine(QPointF(96, top + 1), QPointF(96, bottom - 1));
  p.setPen(QPen(pal::STEEL_DARK, 0.8));
  p.setBrush(cylinder_across(top + 4, bottom - 4, pal::STEEL_LIGHT, pal::STEEL, pal::STEEL_DARK));
  p.drawRoundedRect(QRectF(30, top + 4, 12, bottom - top - 8), 4, 4);
  p.drawRoundedRect(QRectF(106, top + 8, 9, bottom - top - 16), 3, 3);
  p.setBrush(cylinder_across(cy - 2.5, cy + 2.5, pal::STEEL_LIGHT, pal::STEEL, pal::STEEL_DARK));
  p.drawRect(QRectF(114, cy - 2.5, 22, 5));
  // Fan, seen obliquely: the blades lie on a circle squeezed across the shaft.
  const QPointF hub(138, cy);
  const double ry = 38, rx = 15;
  p.save();
  p.translate(hub);
  p.scale(rx / ry, 1);
  const double turn = (frame - 1) * 22.5;
  for (int blade = 0; blade < 4; ++blade) {
    p.save();
    p.rotate(turn + blade * 90);
    QPainterPath leaf;
    leaf.moveTo(0, -4);
    leaf.cubicTo(ry * 0.35, -ry * 0.38, ry * 0.95, -ry * 0.28, ry, 0);
    leaf.cubicTo(ry * 0.9, ry * 0.2, ry * 0.4, ry * 0.12, 0, 4);
    leaf.closeSubpath();
    QLinearGradient shade(0, -ry * 0.3, 0, ry * 0.2);
    shade.setColorAt(0, blade == 0 ? QColor(250, 180, 70) : pal::FAN_LIGHT);
    shade.setColorAt(1, blade == 0 ? QColor(200, 110, 20) : pal::FAN);
    p.setPen(QPen(blade == 0 ? QColor(140, 70, 10) : pal::FAN_DARK, 1.6));
    p.setBrush(shade);
    p.drawPath(leaf);
    p.restore();
  }
  p.restore();
  p.setPen(QPen(pal::MOTOR_RED_DARK, 0.8));
  p.setBrush(sphere_light(hub, 5, pal::MOTOR_RED_LIGHT, pal::MOTOR_RED, pal::MOTOR_RED_DARK));
  p.drawEllipse(hub, 4, 6);
  binding_post(p, QPointF(28, 89), 8, Polarity::Negative);
  binding_post(p, QPointF(104, 103), 8, Polarity::Positive);
  return image;
}

// A holder of `cells` 1.5 V dry cells, 72 x cells wide and 34 high; terminals at
// (0, 17) and (72 x cells, 17), on the picture's edges, so the terminals are brass
// tabs reaching the edge. `swapped` puts the positive terminal on the right.
QImage battery(int cells, bool swapped) {
  const int width = 72 * cells;
  QImage image = blank_picture(width, 34);
  QPainter p(&image);
  prepare(p);
  shaded_box(p, QRectF(4, 2, width - 8, 30), 5, pal::PANEL_BLACK_LIGHT, pal::PANEL_BLACK_DARK, pal::PANEL_BLACK_DARK);
  for (int i = 0; i < cells; ++i) {
    p.save();
    // Each cell is drawn with its positive end to the left, then mirrored when swapped.
    if (swapped) {
      p.translate(width, 0);
      p.scale(-1, 1);
    }
    const double x0 = 72.0 * i;
    const QRectF body(x0 + 13, 6, 52, 22);
    // Positive nub and negative end plate.
    p.setPen(QPen(pal::STEEL_DARK, 0.7));
    p.setBrush(cylinder_across(12, 22, pal::STEEL_LIGHT, pal::STEEL, pal::STEEL_DARK));
    p.drawRoundedRect(QRectF(x0 + 9, 12, 6, 10), 1.5, 1.5);
    p.setBrush(cylinder_across(body.top(), body.bottom(), pal::STEEL_LIGHT, pal::STEEL, pal::STEEL_DARK));
    p.drawRoundedRect(QRectF(body.right() - 3, body.top(), 5, body.height()), 1.5, 1.5);
    // Jacket: blue, with a white band at the positive end.
    p.setPen(QPen(pal::CELL_JACKET_DARK, 0.8));
    p.setBrush(cylinder_across(body.top(), body.bottom(), pal::CELL_JACKET_LIGHT, pal::CELL_JACKET, pal::CELL_JACKET_DARK));
    p.drawRoundedRect(body, 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(cylinder_across(body.top(), body.bottom(), pal::HIGHLIGHT, pal::CERAMIC, pal::CERAMIC_DARK));
    p.drawRect(QRectF(body.left() + 0.5, body.top() + 0.5, 9, body.height() - 1));
    p.restore();
    // Labels stay readable: drawn without the mirror.
    const double mid = swapped ? width - (72.0 * i + 13 + 30) : 72.0 * i + 13 + 30;
    const double plus_x = swapped ? width - (72.0 * i + 17.5) : 72.0 * i + 17.5;
    text_centred(p, QPointF(mid + (swapped ? -2 : 2), 17), "1.5V", label_font(9, true), pal::HIGHLIGHT);
    text_centred(p, QPointF(plus_x, 16.5), "+", label_font(9, true), pal::POST_RED);
    // The spring link to the next cell.
    if (i + 1 < cells) {
      p.setPen(QPen(pal::STEEL, 1.2));
      const double link = 72.0 * (i + 1) + (swapped ? -1 : 1) * 0;
      for (int k = 0; k < 3; ++k) p.drawLine(QPointF(link - 6 + 4 * k, 11), QPointF(link - 4 + 4 * k, 23));
    }
  }
  // Brass terminal tabs at both ends, each with its red or black terminal screw.
  const auto tab = [&p](QRectF block, QPointF screw, Polarity polarity) {
    p.setPen(QPen(pal::BRASS_DARK, 0.8));
    p.setBrush(cylinder_across(block.top(), block.bottom(), pal::BRASS_LIGHT, pal::BRASS, pal::BRASS_DARK));
    p.drawRoundedRect(block, 2, 2);
    binding_post(p, screw, 5.5, polarity);
  };
  const Polarity left = swapped ? Polarity::Negative : Polarity::Positive;
  const Polarity right = swapped ? Polarity::Positive : Polarity::Negative;
  tab(QRectF(0, 8, 13, 18), QPointF(6.5, 17), left);
  tab(QRectF(width - 13, 8, 13, 18), QPointF(width - 6.5, 17), right);
  return image;
}

// Resistance box, 175 x 112; terminals ∧ (20, 48) and ∨ (154, 48). Five decade
// knobs as in its setting window: ×10, ×100, ×1000 above, ×0.1 and ×1 below.
QImage resistance_box() {
  QImage image = blank_picture(175, 112);
  QPainter p(&image);
  prepare(p);
  // Wooden box with a black top panel.
  slab(p, QRectF(1, 3, 173, 94), 13, 5, pal::WOOD_LIGHT, pal::WOOD, pal::WOOD_DARK);
  shaded_box(p, QRectF(5, 6, 165, 88), 3, pal::PANEL_BLACK_LIGHT, pal::PANEL_BLACK_DARK, pal::PANEL_BLACK_DARK);
  struct Dial { QPointF centre; const char* weight; };
  const Dial dials[5] = {{{56, 30}, "×10"}, {{87, 30}, "×100"}, {{118, 30}, "×1000"},
                         {{71, 70}, "×0.1"}, {{102, 70}, "×1"}};
  for (const Dial& d : dials) {
    // Digit window above the knob, the knob, and its weight below. The window
    // stays empty: the picture is the same at every setting, so a printed digit
    // would contradict the value the box is set to.
    p.setPen(QPen(pal::PANEL_BLACK_DARK, 0.8));
    p.setBrush(pal::DIAL);
    p.drawRect(QRectF(d.centre.x() - 4.5, d.centre.y() - 21, 9, 9));
    knob(p, d.centre, 8.5, 90);
    text_centred(p, d.centre + QPointF(0, 14.5), d.weight, label_font(6.5), pal::DIAL_SHADE);
  }
  text_centred(p, QPointF(87, 88), "Ω", label_font(8, true), pal::DIAL_SHADE);
  binding_post(p, QPointF(20, 48), 9, Polarity::Neutral);
  binding_post(p, QPointF(154, 48), 9, Polarity::Neutral);
  return image;
}

}  // namespace

std::vector<NamedPicture> component_pictures() {
  std::vector<NamedPicture> list;
  list.push_back({component_file(1), power_supply(false)});
  list.push_back({component_file(2), power_supply(true)});
  list.push_back({component_file(3), knife_switch(false)});
  list.push_back({component_file(4), knife_switch(true)});
  for (int level = 0; level <= 5; ++level) list.push_back({component_file(5 + level), lamp(level)});
  list.push_back({component_file(11), resistor()});
  list.push_back({component_file(12), rheostat_body()});
  list.push_back({component_file(13), rheostat_slider()});
  for (int frame = 1; frame <= 4; ++frame) list.push_back({component_file(13 + frame), motor(frame)});
  for (int cells = 1; cells <= 4; ++cells) list.push_back({component_file(22 + cells), battery(cells, false)});
  for (int cells = 1; cells <= 4; ++cells) list.push_back({component_file(26 + cells), battery(cells, true)});
  list.push_back({component_file(31), resistance_box()});
  for (int state = 0; state <= 3; ++state) list.push_back({component_file(33 + state), double_throw_switch(state)});
  return list;
}

}  // namespace picture_generator
