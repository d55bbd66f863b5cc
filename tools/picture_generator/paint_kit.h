#pragma once
// Drawing helpers shared by every picture: blank pictures, shaded solids, binding
// posts, knobs, screws and text. Light always falls from the top left.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace picture_generator {

// A picture of the given size, pure white, or fully transparent for pointers and
// tool-bar buttons.
QImage blank_picture(int width, int height, bool transparent = false);
// A painter with antialiasing on, as every picture uses.
void prepare(QPainter& painter);

// Fonts by pixel size: Latin labels, and CJK captions.
QFont label_font(double pixel_size, bool bold = false);
QFont cjk_font(double pixel_size, bool bold = false);
void text_centred(QPainter& painter, QPointF centre, const QString& text, const QFont& font,
                  const QColor& colour);

// Gradients lit from the top left.
QLinearGradient diagonal_light(const QRectF& box, const QColor& light, const QColor& dark);
// A cylinder lying along x: bright band near its top, dark underside.
QLinearGradient cylinder_across(double top, double bottom, const QColor& light,
                                const QColor& mid, const QColor& dark);
// A cylinder standing along y: bright band left of its middle.
QLinearGradient cylinder_upright(double left, double right, const QColor& light,
                                 const QColor& mid, const QColor& dark);
QRadialGradient sphere_light(QPointF centre, double radius, const QColor& light,
                             const QColor& mid, const QColor& dark);

// A rounded box with a soft diagonal shade and a thin darker outline.
void shaded_box(QPainter& painter, const QRectF& box, double radius, const QColor& light,
                const QColor& dark, const QColor& outline);
// A slab seen a little from above: a lit top face and a darker front edge.
void slab(QPainter& painter, const QRectF& top_face, double front_depth, double radius,
          const QColor& light, const QColor& mid, const QColor& dark);

enum class Polarity { Neutral, Positive, Negative };
// A screw binding post seen from above and in front, its cap centred on `centre`:
// a brass cap with a dark hole, ringed red for "+" and black for "−".
void binding_post(QPainter& painter, QPointF centre, double radius, Polarity polarity);
// A slotted screw head with the slot at `slot_degrees`.
void screw_head(QPainter& painter, QPointF centre, double radius, double slot_degrees,
                const QColor& light, const QColor& mid, const QColor& dark);
// A round black knob with a white pointer line towards `pointer_degrees`
// (screen angles: 0 to the right, 90 down).
void knob(QPainter& painter, QPointF centre, double radius, double pointer_degrees);

// The point at `degrees` (screen angles) and `radius` from `centre`.
QPointF polar(QPointF centre, double radius, double degrees);

}  // namespace picture_generator
