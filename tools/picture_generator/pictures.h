#pragma once
// The pictures of each group, by file name, as drawn.
#include <QImage>
#include <QString>
#include <vector>

namespace picture_generator {

struct NamedPicture {
  QString file;  // file name in resources/pictures/
  QImage image;
};

// component_NN: sources, switches, lamps, resistors, rheostat, motor, cells, resistance box.
std::vector<NamedPicture> component_pictures();
// component_18 to component_22: the five panel meters.
std::vector<NamedPicture> meter_pictures();
// component_32 (the multimeter body), its range-switch and zero-screw pictures, and
// the same enlarged for the multimeter window.
std::vector<NamedPicture> multimeter_pictures();
// Tool-bar buttons, pointers, the colour bar and the panel's marks.
std::vector<NamedPicture> interface_pictures();
// The meter face windows and the resistance box window.
std::vector<NamedPicture> instrument_pictures();

}  // namespace picture_generator
