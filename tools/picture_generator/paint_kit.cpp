/*
 * Shared painting helpers for the picture generator: blank canvases, painter setup, fonts, centred
 * text, gradients that fake lit surfaces, and compound parts (rounded boxes, slabs, binding posts,
 * screw heads, knobs) built from those gradients. A caller makes a picture with blank_picture,
 * opens a QPainter on it and calls prepare before drawing. Every compound helper and text_centred
 * saves and restores the painter, so the caller's pen, brush and font survive them. All angles go
 * through polar, where degrees grow clockwise on screen.
 */
#include "paint_kit.h"

#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "palette.h"

namespace picture_generator {

// Opaque pictures are RGB32 filled with the palette's outside colour; transparent ones are ARGB32
// filled with white at zero alpha.
QImage blank_picture(int width, int height, bool transparent) {
  QImage image(width, height, transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  image.fill(transparent ? QColor(255, 255, 255, 0) : palette::OUTSIDE);
  return image;
}

void prepare(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

QFont label_font(double pixel_size, bool bold) {
  QFont font("DejaVu Sans");
  // Pixel sizes are rounded to whole pixels, halves away from zero, so 6.5 gives 7 and 10.5 gives
  // 11.
  font.setPixelSize(static_cast<int>(std::lround(pixel_size)));
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

QFont cjk_font(double pixel_size, bool bold) {
  QFont font("WenQuanYi Micro Hei");
  font.setPixelSize(static_cast<int>(std::lround(pixel_size)));
  font.setBold(bold);
  return font;
}

void text_centred(QPainter& painter, QPointF centre, const QString& text, const QFont& font,
                  const QColor& colour) {
  painter.save();
  painter.setFont(font);
  painter.setPen(colour);
  // The centre point is the middle of a 200 x 100 box, and AlignCenter centres the text in that
  // box, so the text's middle lands on the point.
  const QRectF box(centre.x() - 100, centre.y() - 50, 200, 100);
  painter.drawText(box, Qt::AlignCenter, text);
  painter.restore();
}

QLinearGradient diagonal_light(const QRectF& box, const QColor& light, const QColor& dark) {
  QLinearGradient g(box.topLeft(), box.bottomRight());
  g.setColorAt(0, light);
  g.setColorAt(1, dark);
  return g;
}

QLinearGradient cylinder_across(double top, double bottom, const QColor& light, const QColor& mid,
                                const QColor& dark) {
  // The gradient runs down the y axis only, so it shades a cylinder lying along x. The highlight
  // sits at 0.28 of the height, between mid tones at 0 and 0.6: for top 0 and bottom 100, the
  // brightest row is y = 28 and the darkest is at the bottom.
  QLinearGradient g(0, top, 0, bottom);
  g.setColorAt(0, mid);
  g.setColorAt(0.28, light);
  g.setColorAt(0.6, mid);
  g.setColorAt(1, dark);
  return g;
}

QLinearGradient cylinder_upright(double left, double right, const QColor& light, const QColor& mid,
                                 const QColor& dark) {
  // The same banding as cylinder_across, turned to run along x, with the highlight at 0.3 of the
  // width.
  QLinearGradient g(left, 0, right, 0);
  g.setColorAt(0, mid);
  g.setColorAt(0.3, light);
  g.setColorAt(0.62, mid);
  g.setColorAt(1, dark);
  return g;
}

QRadialGradient sphere_light(QPointF centre, double radius, const QColor& light, const QColor& mid,
                             const QColor& dark) {
  // The focal point sits 0.38 r up and to the left of the centre, so the bright spot falls towards
  // the top left. For r = 10, it is at (-3.8, -3.8) from the centre.
  QRadialGradient g(centre, radius, centre + QPointF(-radius * 0.38, -radius * 0.38));
  g.setColorAt(0, light);
  g.setColorAt(0.55, mid);
  g.setColorAt(1, dark);
  return g;
}

void shaded_box(QPainter& painter, const QRectF& box, double radius, const QColor& light,
                const QColor& dark, const QColor& outline) {
  painter.save();
  painter.setPen(QPen(outline, 1));
  painter.setBrush(diagonal_light(box, light, dark));
  painter.drawRoundedRect(box, radius, radius);
  painter.restore();
}

void slab(QPainter& painter, const QRectF& top_face, double front_depth, double radius,
          const QColor& light, const QColor& mid, const QColor& dark) {
  painter.save();
  // The whole outline is the top face stretched down by front_depth. It is filled dark first, then
  // the top face is painted over it, so a dark front strip front_depth high stays visible. For a
  // 40-high face with depth 12, the part is 52 high and its bottom 12 rows are dark.
  const QRectF whole(top_face.left(), top_face.top(), top_face.width(),
                     top_face.height() + front_depth);
  painter.setPen(QPen(dark.darker(140), 1));
  painter.setBrush(dark);
  painter.drawRoundedRect(whole, radius, radius);
  QLinearGradient top(top_face.topLeft(), top_face.bottomRight());
  top.setColorAt(0, light);
  top.setColorAt(1, mid);
  painter.setPen(Qt::NoPen);
  painter.setBrush(top);
  // The inset is half a pixel on the left, top and right only, so the face meets the front strip
  // without a gap.
  painter.drawRoundedRect(top_face.adjusted(0.5, 0.5, -0.5, 0), radius, radius);
  painter.restore();
}

void binding_post(QPainter& painter, QPointF c, double r, Polarity polarity) {
  painter.save();
  // The stem and the nut under the cap, seen a little from the front.
  const QRectF stem(c.x() - r * 0.62, c.y(), r * 1.24, r * 0.75);
  painter.setPen(Qt::NoPen);
  painter.setBrush(cylinder_upright(stem.left(), stem.right(), palette::BRASS_LIGHT,
                                    palette::BRASS, palette::BRASS_DARK));
  painter.drawRoundedRect(stem, r * 0.2, r * 0.2);

  // Any polarity other than Positive or Negative keeps the brass colours.
  QColor ring_light = palette::BRASS_LIGHT, ring = palette::BRASS, ring_dark = palette::BRASS_DARK;
  if (polarity == Polarity::Positive) {
    ring_light = palette::POST_RED.lighter(150);
    ring = palette::POST_RED;
    ring_dark = palette::POST_RED_DARK;
  } else if (polarity == Polarity::Negative) {
    ring_light = palette::POST_BLACK.lighter(190);
    ring = palette::POST_BLACK;
    ring_dark = palette::POST_BLACK_DARK;
  }
  painter.setPen(QPen(ring_dark.darker(130), 0.8));
  painter.setBrush(sphere_light(c, r, ring_light, ring, ring_dark));
  painter.drawEllipse(c, r, r);
  // Knurling on the cap's rim.
  painter.setPen(QPen(QColor(ring_dark.red(), ring_dark.green(), ring_dark.blue(), 110), 0.6));
  // Sixteen strokes 22.5 degrees apart fill the whole rim, between 0.78 r and 0.96 r.
  for (int i = 0; i < 16; ++i) {
    const double a = i * 22.5;
    painter.drawLine(polar(c, r * 0.78, a), polar(c, r * 0.96, a));
  }
  // The brass screw top and its hole.
  const double inner = r * 0.56;
  painter.setPen(QPen(palette::BRASS_DARK, 0.6));
  painter.setBrush(sphere_light(c, inner, palette::BRASS_LIGHT, palette::BRASS, palette::BRASS_DARK));
  painter.drawEllipse(c, inner, inner);
  painter.setPen(Qt::NoPen);
  QRadialGradient hole(c, r * 0.24, c + QPointF(r * 0.05, r * 0.05));
  hole.setColorAt(0, QColor(8, 6, 4));
  hole.setColorAt(1, palette::HOLE);
  painter.setBrush(hole);
  painter.drawEllipse(c, r * 0.24, r * 0.24);
  painter.restore();
}

void screw_head(QPainter& painter, QPointF c, double r, double slot_degrees, const QColor& light,
                const QColor& mid, const QColor& dark) {
  painter.save();
  painter.setPen(QPen(dark.darker(150), 0.8));
  painter.setBrush(sphere_light(c, r, light, mid, dark));
  painter.drawEllipse(c, r, r);
  // The slot is at least 1.2 px wide, otherwise 0.26 r wide: r = 6.5 gives 1.69. It spans 0.8 r
  // each side of the centre.
  painter.setPen(QPen(dark.darker(220), std::max(1.2, r * 0.26), Qt::SolidLine, Qt::FlatCap));
  painter.drawLine(polar(c, r * 0.8, slot_degrees), polar(c, r * 0.8, slot_degrees + 180));
  painter.setPen(QPen(light, 0.6));
  // The thin light line is shifted (0.7, 0.7) down and right, which gives the slot a lit lower
  // edge.
  painter.drawLine(polar(c, r * 0.8, slot_degrees) + QPointF(0.7, 0.7),
                   polar(c, r * 0.8, slot_degrees + 180) + QPointF(0.7, 0.7));
  painter.restore();
}

void knob(QPainter& painter, QPointF c, double r, double pointer_degrees) {
  painter.save();
  // A soft shadow falls to the bottom right.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 60));
  painter.drawEllipse(c + QPointF(r * 0.12, r * 0.14), r, r);
  painter.setPen(QPen(palette::KNOB_DARK, 0.8));
  painter.setBrush(sphere_light(c, r, palette::KNOB_LIGHT, palette::KNOB, palette::KNOB_DARK));
  painter.drawEllipse(c, r, r);
  // Grip flutes round the rim.
  painter.setPen(QPen(QColor(0, 0, 0, 120), 0.8));
  // Twenty-four flutes 15 degrees apart go round the whole rim.
  for (int i = 0; i < 24; ++i) {
    const double a = i * 15.0;
    painter.drawLine(polar(c, r * 0.84, a), polar(c, r * 0.98, a));
  }
  painter.setPen(QPen(palette::HIGHLIGHT, std::max(1.2, r * 0.14), Qt::SolidLine, Qt::RoundCap));
  // The pointer runs from 0.25 r to 0.8 r and is at least 1.2 px wide: r = 33 gives 4.62.
  painter.drawLine(polar(c, r * 0.25, pointer_degrees), polar(c, r * 0.8, pointer_degrees));
  painter.restore();
}

QPointF polar(QPointF c, double radius, double degrees) {
  // Screen y grows downward, so increasing degrees turn clockwise. Thus 90 points straight down:
  // polar((0, 0), 10, 90) is about (0, 10).
  const double a = degrees * std::numbers::pi / 180.0;
  return {c.x() + radius * std::cos(a), c.y() + radius * std::sin(a)};
}

}  // namespace picture_generator
