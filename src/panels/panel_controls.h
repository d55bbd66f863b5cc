#pragma once
// The controls of the settings panel as the panel logic sees them. The logic
// reads and writes the group box 分组框1 only through this interface; the
// window binds it to its widgets, tests to a plain fake.
#include <string>
#include <string_view>

#include "core/canvas.h"

namespace brelvane::panels {

// The edit boxes of the panel.
enum class PanelBox {
  Name,          // 名称编辑框
  Category,      // 类别编辑框
  Voltage,       // 电压编辑框: source voltage or cell count
  Resistance,    // 电阻值编辑框: resistance or internal resistance
  Contact,       // 触点位编辑框: rheostat contact or the source's left pole
  RatedVoltage,  // 额压编辑框: rated voltage or voltmeter range
  RatedCurrent,  // 额流编辑框: rated current, ammeter range or motor power
};

// The labels whose captions change.
enum class PanelCaption {
  Voltage,       // 电压标签
  Contact,       // 触点位标签
  RatedCurrent,  // 额流标签
  Description,   // 元件说明标签
};

// The 12x12 mark 问对框: empty, a tick (values shown) or a question mark (hidden).
enum class ValueMark { None, Tick, Question };

inline constexpr core::Colour RESISTANCE_BLACK = 0;  // ideal or zero internal resistance
inline constexpr core::Colour RESISTANCE_RED = 255;  // real internal resistance

class PanelControls {
 public:
  virtual ~PanelControls() = default;
  virtual std::string text(PanelBox box) const = 0;
  virtual void set_text(PanelBox box, std::string_view text) = 0;
  virtual void set_enabled(PanelBox box, bool enabled) = 0;
  virtual std::string caption(PanelCaption label) const = 0;
  virtual void set_caption(PanelCaption label, std::string_view text) = 0;
  virtual void set_resistance_colour(core::Colour colour) = 0;
  virtual ValueMark mark() const = 0;
  virtual void set_mark(ValueMark mark) = 0;
  // Takes the keyboard focus away from the panel (to 焦点编辑框).
  virtual void give_focus_away() {}
};

}  // namespace brelvane::panels
