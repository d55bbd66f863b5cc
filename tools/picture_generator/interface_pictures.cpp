// Pictures of the window around the canvas: the tool-bar buttons (32 x 32), the
// brush and eraser pointers (32 x 32), the colour bar and the panel's two marks.
// Buttons and pointers are transparent round their subject.
#include <QPainterPath>
#include <cmath>

#include "paint_kit.h"
#include "palette.h"
#include "pictures.h"

namespace picture_generator {

namespace {

namespace pal = palette;

// Every tool-bar button and pointer starts from this 32 x 32 picture. The half-pixel coordinates
// used below put one-pixel outlines on pixel centres, so they come out sharp.
QImage icon() { return blank_picture(32, 32, true); }

// A sheet of paper with a folded corner.
void paper(QPainter& p, QRectF sheet) {
  // The outline cuts a 7-pixel corner off the top right. For the sheet (6.5, 3.5, 19, 25) the
  // right edge is 25.5, so the cut runs from (18.5, 3.5) to (25.5, 10.5).
  QPainterPath page;
  page.moveTo(sheet.topLeft());
  page.lineTo(sheet.right() - 7, sheet.top());
  page.lineTo(sheet.right(), sheet.top() + 7);
  page.lineTo(sheet.bottomRight());
  page.lineTo(sheet.bottomLeft());
  page.closeSubpath();
  p.setPen(QPen(QColor(110, 120, 130), 1));
  p.setBrush(diagonal_light(sheet, QColor(252, 252, 252), QColor(214, 220, 228)));
  p.drawPath(page);
  // The fold path is left open, so the pen strokes only its two inner edges and the diagonal stays
  // the page's own edge. Qt still fills the path as a closed triangle over the page drawn before
  // it.
  QPainterPath fold;
  fold.moveTo(sheet.right() - 7, sheet.top());
  fold.lineTo(sheet.right() - 7, sheet.top() + 7);
  fold.lineTo(sheet.right(), sheet.top() + 7);
  p.setBrush(QColor(200, 206, 214));
  p.drawPath(fold);
}

QImage new_experiment() {
  QImage image = icon();
  QPainter p(&image);
  prepare(p);
  paper(p, QRectF(6.5, 3.5, 19, 25));
  // A bright star: something fresh.
  QPainterPath star;
  // Even i gives a tip at radius 7.5 and odd i an inner corner at radius 3, 36 degrees apart. The
  // result is a five-pointed star round (22, 9) that sits over the sheet's folded corner.
  for (int i = 0; i < 10; ++i) {
    const QPointF q = polar(QPointF(22, 9), i % 2 ? 3 : 7.5, -90 + i * 36);
    if (i == 0) star.moveTo(q);
    else star.lineTo(q);
  }
  star.closeSubpath();
  p.setPen(QPen(QColor(190, 130, 0), 0.8));
  p.setBrush(QColor(255, 204, 40));
  p.drawPath(star);
  return image;
}

QImage open_experiment() {
  QImage image = icon();
  QPainter p(&image);
  prepare(p);
  p.setPen(QPen(QColor(150, 100, 10), 1));
  p.setBrush(QColor(220, 160, 40));
  QPainterPath back;
  back.moveTo(3.5, 8.5);
  back.lineTo(11.5, 8.5);
  back.lineTo(13.5, 11.5);
  back.lineTo(25.5, 11.5);
  back.lineTo(25.5, 26.5);
  back.lineTo(3.5, 26.5);
  back.closeSubpath();
  p.drawPath(back);
  // The paper is drawn after the back panel so it sticks up out of the folder. Its bottom edge at
  // 19.5 lies under the front flap, which starts at 15.5.
  paper(p, QRectF(8.5, 5.5, 15, 14));
  // The front flap comes last so it hides the paper's lower four pixels. It keeps the brown pen
  // set above.
  QPainterPath front;
  front.moveTo(3.5, 26.5);
  front.lineTo(8.5, 15.5);
  front.lineTo(30.5, 15.5);
  front.lineTo(25.5, 26.5);
  front.closeSubpath();
  // The gradient's rectangle spans the flap's slanted outline, from x 3.5 to 30.5 and y 15.5 to
  // 26.5, with a little to spare.
  p.setBrush(diagonal_light(QRectF(3, 15, 28, 12), QColor(255, 220, 110), QColor(230, 170, 40)));
  p.drawPath(front);
  return image;
}

QImage save_experiment() {
  QImage image = icon();
  QPainter p(&image);
  prepare(p);
  shaded_box(p, QRectF(4.5, 4.5, 23, 23), 2.5, QColor(80, 120, 200), QColor(30, 60, 130), QColor(20, 40, 90));
  p.setPen(QPen(QColor(120, 130, 140), 0.8));
  p.setBrush(diagonal_light(QRectF(9, 4.5, 14, 9), QColor(236, 240, 244), QColor(180, 188, 196)));
  // The shutter is drawn over the top of the box already painted, with the dark slot cut into its
  // right part.
  p.drawRect(QRectF(9.5, 4.5, 13, 9));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 60, 100));
  p.drawRect(QRectF(18, 6, 3, 6));
  p.setBrush(QColor(246, 246, 240));
  // The pen is still NoPen here, so the label has no outline; the pen is set only afterwards for
  // the two ruled lines.
  p.drawRoundedRect(QRectF(8, 17, 16, 9), 1, 1);
  p.setPen(QPen(QColor(150, 160, 170), 0.8));
  p.drawLine(QPointF(10, 20), QPointF(22, 20));
  p.drawLine(QPointF(10, 23), QPointF(22, 23));
  return image;
}

// A framed picture of a glowing lamp: saving the simulation's picture.
QImage save_picture() {
  QImage image = icon();
  QPainter p(&image);
  prepare(p);
  shaded_box(p, QRectF(2.5, 4.5, 27, 23), 2, pal::WOOD_LIGHT, pal::WOOD_DARK, pal::WOOD_DARK);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(236, 244, 252));
  // The light picture area leaves the wood showing as a frame of about 3.5 pixels on each side.
  p.drawRect(QRectF(6, 8, 20, 16));
  // The gradient fades from opaque yellow to the same yellow with zero alpha at radius 8. Drawn
  // with no pen, the halo has no visible edge; the bulb and its brass base go on top.
  QRadialGradient glow(QPointF(16, 13), 8);
  glow.setColorAt(0, QColor(255, 236, 120));
  glow.setColorAt(1, QColor(255, 236, 120, 0));
  p.setBrush(glow);
  p.drawEllipse(QPointF(16, 13), 8, 8);
  p.setPen(QPen(QColor(150, 130, 60), 0.8));
  p.setBrush(QColor(255, 230, 110));
  p.drawEllipse(QPointF(16, 13), 4, 4);
  p.setBrush(pal::BRASS);
  p.drawRect(QRectF(14, 17, 4, 3));
  p.setPen(QPen(QColor(40, 40, 40), 1.2));
  p.drawLine(QPointF(7, 21.5), QPointF(14, 21.5));
  // The two ground strokes stop at x 14 and x 18, on either side of the brass base.
  p.drawLine(QPointF(18, 21.5), QPointF(25, 21.5));
  return image;
}

// A circuit diagram: a loop with a cell and a resistor on squared paper.
QImage circuit_diagram() {
  QImage image = icon();
  QPainter p(&image);
  prepare(p);
  p.setPen(QPen(QColor(120, 140, 170), 1));
  p.setBrush(QColor(246, 250, 255));
  p.drawRect(QRectF(2.5, 3.5, 27, 25));
  p.setPen(QPen(QColor(200, 214, 236), 0.6));
  // For k from 1 to 4 the lines fall at x 7.9, 13.3, 18.7, 24.1 and y 8.5, 13.5, 18.5, 23.5. Each
  // line is inset by half a pixel, so it never crosses the border.
  for (int k = 1; k < 5; ++k) {
    p.drawLine(QPointF(2.5 + k * 5.4, 4), QPointF(2.5 + k * 5.4, 28));
    p.drawLine(QPointF(3, 3.5 + k * 5), QPointF(29, 3.5 + k * 5));
  }
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(pal::INK, 1.4));
  // The top wire is broken between x 13.5 and 17.5 for the cell, and the bottom wire between x 11
  // and 21 for the resistor.
  p.drawLine(QPointF(7, 9), QPointF(13.5, 9));
  p.drawLine(QPointF(17.5, 9), QPointF(25, 9));
  p.drawLine(QPointF(25, 9), QPointF(25, 23));
  p.drawLine(QPointF(7, 9), QPointF(7, 23));
  p.drawLine(QPointF(7, 23), QPointF(11, 23));
  p.drawLine(QPointF(21, 23), QPointF(25, 23));
  p.setPen(QPen(pal::INK, 1.4));
  // The cell's long thin plate is 8 pixels high and its short thick plate 4 pixels high.
  p.drawLine(QPointF(13.5, 5), QPointF(13.5, 13));
  p.setPen(QPen(pal::INK, 2.6));
  p.drawLine(QPointF(17.5, 7), QPointF(17.5, 11));
  p.setPen(QPen(pal::SCALE_RED, 1.4));
  // With no brush, the resistor is an open red box 10 by 5, centred on the bottom wire at y 23.
  p.drawRect(QRectF(11, 20.5, 10, 5));
  return image;
}

// Start a new design at once: a green start button.
QImage start_design() {
  QImage image = icon();
  QPainter p(&image);
  prepare(p);
  p.setPen(QPen(QColor(20, 100, 30), 1));
  p.setBrush(sphere_light(QPointF(16, 16), 13, QColor(150, 230, 140), QColor(50, 170, 60), QColor(20, 100, 30)));
  p.drawEllipse(QPointF(16, 16), 13, 13);
  // The triangle is symmetric about y 16, the circle's centre. Its centroid's x is (12.5 + 12.5 +
  // 23.5) / 3, about 16.2, so it sits almost exactly in the middle.
  QPainterPath play;
  play.moveTo(12.5, 9.5);
  play.lineTo(23.5, 16);
  play.lineTo(12.5, 22.5);
  play.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(252, 252, 246));
  p.drawPath(play);
  return image;
}

QImage help() {
  QImage image = icon();
  QPainter p(&image);
  prepare(p);
  p.setPen(QPen(QColor(20, 50, 120), 1));
  p.setBrush(sphere_light(QPointF(16, 16), 13, QColor(140, 180, 250), QColor(40, 100, 210), QColor(20, 50, 120)));
  p.drawEllipse(QPointF(16, 16), 13, 13);
  text_centred(p, QPointF(16, 16.5), "?", label_font(20, true), QColor(252, 252, 246));
  return image;
}

// Leave the laboratory: an open door and an arrow going out.
QImage exit_program() {
  QImage image = icon();
  QPainter p(&image);
  prepare(p);
  p.setPen(QPen(pal::WOOD_DARK, 1));
  p.setBrush(QColor(60, 50, 44));
  // A dark doorway runs from x 4.5 to 19.5. The leaf drawn next keeps its hinge edge at x 4.5, and
  // its free edge at x 13.5 reaches down to 30.5, below the doorway, so the door appears swung
  // open.
  p.drawRect(QRectF(4.5, 3.5, 15, 25));
  QPainterPath door;
  door.moveTo(4.5, 3.5);
  door.lineTo(13.5, 6.5);
  door.lineTo(13.5, 30.5);
  door.lineTo(4.5, 28.5);
  door.closeSubpath();
  p.setBrush(diagonal_light(QRectF(4, 3, 10, 28), pal::WOOD_LIGHT, pal::WOOD));
  p.drawPath(door);
  p.setPen(Qt::NoPen);
  p.setBrush(pal::BRASS);
  p.drawEllipse(QPointF(11.5, 17), 1.3, 1.3);
  // The shaft runs along y 14 to 20 and the head spans y 9.5 to 24.5 with its tip at (30.5, 17),
  // the same height as the door knob.
  QPainterPath arrow;
  arrow.moveTo(15, 14);
  arrow.lineTo(23, 14);
  arrow.lineTo(23, 9.5);
  arrow.lineTo(30.5, 17);
  arrow.lineTo(23, 24.5);
  arrow.lineTo(23, 20);
  arrow.lineTo(15, 20);
  arrow.closeSubpath();
  p.setPen(QPen(QColor(140, 20, 20), 1));
  p.setBrush(QColor(220, 50, 40));
  p.drawPath(arrow);
  return image;
}

// A paint brush whose tip is at the hot spot (11, 26).
QImage brush_pointer() {
  QImage image = icon();
  QPainter p(&image);
  prepare(p);
  // After this shift, the origin is the hot spot. Every part below is drawn along the positive x
  // axis from 0, so the tip stays on the hot spot whatever the angle.
  p.translate(11, 26);
  // The handle's far end lies 33 along the axis. Turned by this angle, it lands near (11 + 33 cos
  // 52, 26 − 33 sin 52), about (31.3, 0), the picture's top right corner.
  p.rotate(-52);  // the brush leans up to the right
  // Bristles with paint at the tip.
  QPainterPath bristles;
  // The bristles taper from the tip at the origin to a width of 7 at x 10, where the ferrule
  // begins.
  bristles.moveTo(0, 0);
  bristles.cubicTo(3, -3.5, 7, -4, 10, -3.5);
  bristles.lineTo(10, 3.5);
  bristles.cubicTo(7, 4, 3, 3.5, 0, 0);
  p.setPen(QPen(QColor(60, 40, 20), 0.9));
  p.setBrush(QColor(150, 110, 60));
  p.drawPath(bristles);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(220, 30, 40));
  p.drawEllipse(QPointF(2.2, 0), 2.4, 1.6);
  // Ferrule and handle.
  p.setPen(QPen(QColor(70, 70, 80), 0.9));
  // The first two arguments match the rectangle's y extent below, from −3.5 to 3.5. The handle's
  // pair, −2.8 to 2.8, likewise matches its own rectangle.
  p.setBrush(cylinder_across(-3.5, 3.5, pal::STEEL_LIGHT, pal::STEEL, pal::STEEL_DARK));
  p.drawRect(QRectF(10, -3.5, 6, 7));
  p.setPen(QPen(pal::WOOD_DARK, 0.9));
  p.setBrush(cylinder_across(-2.8, 2.8, pal::WOOD_LIGHT, pal::WOOD, pal::WOOD_DARK));
  p.drawRoundedRect(QRectF(16, -2.8, 17, 5.6), 2.8, 2.8);
  return image;
}

// An eraser whose working corner is at the hot spot (6, 13).
QImage eraser_pointer() {
  QImage image = icon();
  QPainter p(&image);
  prepare(p);
  // The origin, and so the hot spot, is the middle of the rubber's free left end. The turn tilts
  // the eraser up to the right.
  p.translate(6, 13);
  p.rotate(-18);
  // The sleeve overlaps the rubber by one pixel and is one pixel taller. Because it is drawn
  // second, it covers the seam.
  const QRectF rubber(0, -6, 10, 12), sleeve(9, -6.5, 16, 13);
  p.setPen(QPen(QColor(150, 70, 80), 0.9));
  p.setBrush(diagonal_light(rubber, QColor(255, 196, 204), QColor(226, 120, 136)));
  p.drawRoundedRect(rubber, 2, 2);
  p.setPen(QPen(QColor(20, 50, 120), 0.9));
  p.setBrush(diagonal_light(sleeve, QColor(120, 160, 236), QColor(30, 70, 170)));
  p.drawRoundedRect(sleeve, 1.5, 1.5);
  p.setPen(QPen(QColor(220, 230, 250), 0.8));
  p.drawLine(QPointF(12, -3), QPointF(22, -3));
  return image;
}

// 130 x 24: ten grey columns, then the hues from red through magenta, blue,
// cyan, green, yellow and orange back to red; each column runs from nearly
// white at the top through the full colour at row 12 to nearly black.
QImage colour_bar() {
  // No fill is needed, because the loops below set every one of the 130 × 24 pixels.
  QImage image(130, 24, QImage::Format_RGB32);
  const QColor stops[8] = {QColor(255, 0, 0),   QColor(255, 0, 255), QColor(0, 0, 255),   QColor(0, 255, 255),
                           QColor(0, 255, 0),   QColor(255, 255, 0), QColor(255, 128, 0), QColor(255, 0, 0)};
  for (int x = 0; x < 130; ++x) {
    QColor full;
    if (x >= 10) {
      // Columns 10 to 129 map onto t from 0 to 7, over the seven gaps between the eight stops. For
      // x = 129, t = 7; i is clamped to 6 with f = 1, giving the last red. For x = 70, t ≈ 3.53,
      // which lies between cyan and green with blue ≈ 0.47.
      const double t = (x - 10) / 119.0 * 7.0;
      const int i = std::min(6, static_cast<int>(t));
      const double f = t - i;
      full = QColor::fromRgbF(stops[i].redF() + (stops[i + 1].redF() - stops[i].redF()) * f,
                              stops[i].greenF() + (stops[i + 1].greenF() - stops[i].greenF()) * f,
                              stops[i].blueF() + (stops[i + 1].blueF() - stops[i].blueF()) * f);
    }
    for (int y = 0; y < 24; ++y) {
      QColor c;
      if (x < 10) {
        // All ten grey columns are the same, running from 255 at the top to 0 at row 23. Row 12,
        // for example, gives lround(255 × 11 / 23) = 122.
        const int v = static_cast<int>(std::lround(255.0 * (23 - y) / 23.0));
        c = QColor(v, v, v);
      } else if (y <= 12) {
        // The weight w runs from 0.92 at row 0 down to 0 at row 12. At the top, red's green and
        // blue channels therefore reach 0.92, about 235.
        const double w = 0.92 * (12 - y) / 12.0;  // towards white
        c = QColor::fromRgbF(full.redF() + (1 - full.redF()) * w, full.greenF() + (1 - full.greenF()) * w,
                             full.blueF() + (1 - full.blueF()) * w);
      } else {
        // The factor k runs from about 0.916 at row 13 down to 0.08 at row 23. The bottom row of
        // red is therefore about 20.
        const double k = 1 - 0.92 * (y - 12) / 11.0;  // towards black
        c = QColor::fromRgbF(full.redF() * k, full.greenF() * k, full.blueF() * k);
      }
      image.setPixelColor(x, y, c);
    }
  }
  return image;
}

QImage tick_mark() {
  QImage image = blank_picture(12, 12);
  QPainter p(&image);
  prepare(p);
  QPainterPath tick;
  tick.moveTo(1.8, 6.5);
  tick.lineTo(4.8, 9.6);
  tick.lineTo(10.4, 2.2);
  // With a pen half-width of 1.1, the points from 1.8 to 10.4 keep the rounded ends inside the 12
  // × 12 picture.
  p.setPen(QPen(QColor(0, 150, 40), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(tick);
  return image;
}

// A yellow question mark outlined in olive.
QImage question_mark() {
  QImage image = blank_picture(12, 12);
  QPainter p(&image);
  prepare(p);
  QPainterPath glyph;
  // addText puts the glyph above its baseline at the origin. Measuring the path's own bounds and
  // moving their centre to (6, 6) centres the visible glyph rather than the font's line box.
  glyph.addText(0, 0, label_font(13, true), "?");
  const QRectF bounds = glyph.boundingRect();
  glyph.translate(6 - bounds.center().x(), 6 - bounds.center().y());
  p.setPen(QPen(QColor(128, 128, 0), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(QColor(255, 224, 0));
  p.drawPath(glyph);
  return image;
}

}  // namespace

// The tool-bar files are numbered in the order listed here. The other names are fixed.
std::vector<NamedPicture> interface_pictures() {
  return {
      {"toolbar_01.png", new_experiment()}, {"toolbar_02.png", open_experiment()},
      {"toolbar_03.png", save_experiment()}, {"toolbar_04.png", save_picture()},
      {"toolbar_05.png", circuit_diagram()}, {"toolbar_06.png", start_design()},
      {"toolbar_07.png", help()},           {"toolbar_08.png", exit_program()},
      {"cursor_brush.png", brush_pointer()}, {"cursor_eraser.png", eraser_pointer()},
      {"colour_bar.png", colour_bar()},     {"mark_tick.png", tick_mark()},
      {"mark_question.png", question_mark()},
  };
}

}  // namespace picture_generator
