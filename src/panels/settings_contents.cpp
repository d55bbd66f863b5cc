/*
 * Fills the settings panel for one component through the PanelControls interface, with no widget
 * code. Two builders turn a component record into a ValueBoxes set: shown_boxes writes real
 * values, and hidden_boxes writes UNKNOWN_VALUE with a question mark. value_boxes picks between
 * them, and component_description picks the help text. show_component_settings first records the
 * selection, then writes captions, the description, the boxes, the colour and the mark in that
 * order. reset_unwired_dual_range_meters and clear_component_settings write to the same panel
 * afterwards, to bring dual-range meters and the source back to a fixed state or to empty the
 * panel.
 */
#include "panels/settings_contents.h"

#include <cmath>

#include "core/numbers.h"
#include "core/real.h"
#include "model/component_states.h"
#include "model/component_types.h"
#include "model/terminals.h"

namespace brelvane::panels {

namespace {

using model::ComponentRecord;

// Used for a source whose state is 0. DESCRIPTION_BATTERY is used for any other state, the same
// split that changes the voltage caption to the cell count.
constexpr std::string_view DESCRIPTION_SUPPLY =
    "  电源电压和内阻可在设置面板中随意设置。\r\n  未连接导线时，在设置面板中可更改电池方向。\r\n"
    "  未连接导线时，用选择工具双击可切换成干电池组。\r\n (鼠标右击实验区可快速切换到选择工具)";
constexpr std::string_view DESCRIPTION_BATTERY =
    "  每节干电池电压为1.5伏，内阻可随意设置。\r\n  未连接导线时，在设置面板中可设置干电池节数和电池方向。\r\n"
    "  未连接导线时，用选择工具双击可切换成通用直流电源。\r\n (鼠标右击实验区可快速切换到选择工具)";
constexpr std::string_view DESCRIPTION_SWITCH =
    "  用选择工具双击可改变开关的开合状态。\r\n (鼠标右击实验区可快速切换到选择工具)";
constexpr std::string_view DESCRIPTION_DOUBLE_THROW =
    "  用选择工具双击双掷开关左半侧或右半侧可改变其原有的开合状态。\r\n (鼠标右击实验区可快速切换到选择工具)";
// The lamp's text; it loses its last line while over-driven lamps keep conducting.
constexpr std::string_view DESCRIPTION_LAMP_BURNS_OUT =
    "  软件默认电灯随温度变化电阻基本不变。\r\n"
    "  电灯两端电压≤1/4额定电压不亮，＞1/4且≤1/2额定电压灯丝发红，＞1/2且≤3/4额定电压低亮， "
    "＞3/4且≤1.1额定电压明亮，＞1.1且≤1.2额定电压耀眼，＞1.2额定电压损坏。\r\n"
    "  用选择工具双击可修复已损坏的电灯。";
// Chosen when the experiment's lamp damage mode equals LAMP_DAMAGE_KEEPS_CONDUCTING, and otherwise
// DESCRIPTION_LAMP_BURNS_OUT.
constexpr std::string_view DESCRIPTION_LAMP_CONDUCTS =
    "  软件默认电灯随温度变化电阻基本不变。\r\n"
    "  电灯两端电压≤1/4额定电压不亮，＞1/4且≤1/2额定电压灯丝发红，＞1/2且≤3/4额定电压低亮， "
    "＞3/4且≤1.1额定电压明亮，＞1.1且≤1.2额定电压耀眼，＞1.2额定电压损坏。";
constexpr std::string_view DESCRIPTION_RESISTOR = "  通用电阻，可在设置面板中设置自定义电阻值。";
constexpr std::string_view DESCRIPTION_RESISTANCE_BOX =
    "  电阻箱可调阻值范围0—9999.9Ω，用选择工具右击电阻箱可显示电阻箱设置窗口，并可操作旋钮。\r\n"
    " (鼠标右击实验区可快速切换到选择工具)";
constexpr std::string_view DESCRIPTION_RHEOSTAT =
    "  用选择工具拖动变阻器的动触头可改变动触头位置。\r\n (鼠标右击实验区可快速切换到选择工具)";
constexpr std::string_view DESCRIPTION_MOTOR =
    "  电动机内电流方向决定转动方向，从红接线柱流向蓝接线柱顺时针转，从蓝接线柱流向红接线柱反时针转。\r\n\r\n"
    "  电压等于零不转，＞0且≤1/3额定电压慢转，＞1/3且≤2/3额定电压中速转，＞2/3额定电压高速转。";
constexpr std::string_view DESCRIPTION_GALVANOMETER =
    "  量程值为电流计的额定电流值，量程和内阻可随意设置。\r\n  鼠标右击电流计可显示放大的表盘。";
constexpr std::string_view DESCRIPTION_AMMETER =
    "  量程值为电流表的额定电流值，通用电流表的量程和内阻可随意设置。\r\n"
    "  电流表未连接导线时，用选择工具双击可切换成双量程电流表。\r\n (鼠标右击实验区可快速切换到选择工具)";
// Indexed by the meter's state. component_description only indexes it for states 0, 1 and 2, so
// each state has its own text.
constexpr std::string_view DESCRIPTION_DUAL_AMMETER[3] = {
    "  量程值为电流表的额定电流值，最大额定电流为3A，内阻可随意设置。\r\n"
    "  双量程电流表一正接线柱连有导线，另一正接线柱不可再接导线。\r\n"
    "  鼠标右击双量程电流表可显示放大的表盘。\r\n  电流表未连接导线时，用选择工具双击可切换成通用电流表。",
    "  量程值为电流表的额定电流值，当前额定电流为0.6A，内阻可随意设置。\r\n"
    "  双量程电流表一正接线柱连有导线，另一正接线柱不可再接导线。\r\n"
    "  鼠标右击双量程电流表可显示放大的表盘。\r\n  电流表未连接导线时，用选择工具双击可切换成通用电流表。",
    "  量程值为电流表的额定电流值，当前额定电流为3A，内阻可随意设置。\r\n"
    "  双量程电流表一正接线柱连有导线，另一正接线柱不可再接导线。\r\n"
    "  鼠标右击双量程电流表可显示放大的表盘。\r\n  电流表未连接导线时，用选择工具双击可切换成通用电流表。",
};
constexpr std::string_view DESCRIPTION_VOLTMETER =
    "  量程值为电压表的额定电压值，通用电压表的量程和内阻可随意设置。\r\n"
    "  电压表未连接导线时，用选择工具双击可切换成双量程电压表。\r\n (鼠标右击实验区可快速切换到选择工具)";
constexpr std::string_view DESCRIPTION_DUAL_VOLTMETER[3] = {
    "  量程值为电压表的额定电压值，最大额定电压为15V，内阻可随意设置。\r\n"
    "  双量程电压表一正接线柱连有导线，另一正接线柱不可再接导线。\r\n"
    "  鼠标右击双量程电压表可显示放大的表盘。\r\n  电压表未连接导线时，用选择工具双击可切换成通用电压表。",
    "  量程值为电压表的额定电压值，当前额定电压为3V，内阻可随意设置。\r\n"
    "  双量程电压表一正接线柱连有导线，另一正接线柱不可再接导线。\r\n"
    "  鼠标右击双量程电压表可显示放大的表盘。\r\n  电压表未连接导线时，用选择工具双击可切换成通用电压表。",
    "  量程值为电压表的额定电压值，当前额定电压为15V，内阻可随意设置。\r\n"
    "  双量程电压表一正接线柱连有导线，另一正接线柱不可再接导线。\r\n"
    "  鼠标右击双量程电压表可显示放大的表盘。\r\n  电压表未连接导线时，用选择工具双击可切换成通用电压表。",
};
constexpr std::string_view DESCRIPTION_MULTIMETER =
    "  电流档内阻约等于0，电压档内阻无穷大，10KΩ档表内电池为9V，1Ω—1KΩ档表内电池为1.5V。\r\n"
    "  右击多用表可显示放大的多用表窗口以操作各旋钮。\r\n"
    "  只允许用表笔去接触元件接线柱或导线端头，不支持用导线去连接表笔。"
    "表笔操作：先点击表笔杆再点击目标点。两表笔针尖接触针尖时为表笔短接，否则两表笔为不接触。";

// What reset_unwired_dual_range_meters writes for a selected meter that lost its
// range: the state-0 text with a different last sentence.
constexpr std::string_view DESCRIPTION_DUAL_AMMETER_RESET =
    "  量程值为电流表的额定电流值，最大额定电流为3A，内阻可随意设置。\r\n"
    "  双量程电流表一正接线柱连有导线，另一正接线柱不可再接导线。\r\n"
    "  鼠标右击双量程电流表可显示放大的表盘。\r\n  电流表未连接导线时，用选择工具双击可随意切换电流表类型。";
constexpr std::string_view DESCRIPTION_DUAL_VOLTMETER_RESET =
    "  量程值为电压表的额定电压值，最大额定电压为15V，内阻可随意设置。\r\n"
    "  双量程电压表一正接线柱连有导线，另一正接线柱不可再接导线。\r\n"
    "  鼠标右击双量程电压表可显示放大的表盘。\r\n  电压表未连接导线时，用选择工具双击可随意切换电压表类型。";

std::string real_text(double value) { return core::format_real(value); }

// A box with its text and whether the user may click it. A disabled box keeps its text but raises
// no pointer events in the panel's filter.
BoxValue box(std::string text, bool enabled) { return {std::move(text), enabled}; }

// The internal resistance of a meter: a symbol for the ideal meter, else the value.
void meter_resistance(ValueBoxes& boxes, double resistance, std::string_view ideal_text) {
  // Any resistance within EPSILON of zero counts as the ideal meter. For example 0.0 on an ammeter
  // shows "≈0" in black, while 0.5 shows the formatted value in red.
  if (std::abs(resistance) <= core::EPSILON) {
    boxes.resistance = box(std::string(ideal_text), true);
    boxes.resistance_colour = RESISTANCE_BLACK;
  } else {
    boxes.resistance = box(real_text(resistance), true);
    boxes.resistance_colour = RESISTANCE_RED;
  }
}

// Builds the boxes with the component's real values. A type not listed here, such as the
// multimeter, keeps every box empty and disabled, and the default Tick mark.
ValueBoxes shown_boxes(const model::Experiment& e, const ComponentRecord& c) {
  ValueBoxes b;
  const std::string_view type = c.type_key;
  if (type == model::TYPE_SOURCE) {
    const bool wired = model::component_has_wire(e, c.name);
    // State 0 is a supply whose voltage is always editable. Any other state is written as an
    // integer under the cell-count caption and can be changed only while no wire is attached. For
    // example, state 3 unwired gives "3", enabled.
    b.voltage = c.state == 0 ? box(real_text(c.voltage), true) : box(core::format_int(c.state), !wired);
    b.resistance = box(real_text(c.resistance), true);
    // Zero resistance is black and any other value red, the same rule meter_resistance uses.
    b.resistance_colour = std::abs(c.resistance) > core::EPSILON ? RESISTANCE_RED : RESISTANCE_BLACK;
    // The pole can be flipped only while the source has no wire.
    b.contact = box(std::string(c.aux_state == 0 ? POLE_NORMAL : POLE_SWAPPED), !wired);
  } else if (type == model::TYPE_SWITCH || type == model::TYPE_DOUBLE_THROW) {
    // Switches have no resistance of their own: a fixed "0" that cannot be clicked.
    b.resistance = box("0", false);
  } else if (type == model::TYPE_LAMP) {
    b.resistance = box(real_text(c.resistance), true);
    b.rated_voltage = box(real_text(c.rated_voltage), true);
  } else if (type == model::TYPE_RESISTOR || type == model::TYPE_RESISTANCE_BOX) {
    b.resistance = box(real_text(c.resistance), true);
  } else if (type == model::TYPE_RHEOSTAT) {
    b.resistance = box(real_text(c.resistance), true);
    // The contact position is the integer state shown as a real number and is read-only here.
    b.contact = box(real_text(static_cast<double>(c.state)), false);
  } else if (type == model::TYPE_MOTOR) {
    b.rated_voltage = box(real_text(c.rated_voltage), true);
    // The motor's rated-current box holds its rated power. show_component_settings relabels this
    // box for the motor to match.
    b.rated_current = box(real_text(c.rated_power), true);
  } else if (type == model::TYPE_GALVANOMETER || type == model::TYPE_AMMETER ||
             type == model::TYPE_DUAL_AMMETER) {
    meter_resistance(b, c.resistance, "≈0");
    // The rating of a dual-range meter follows its range and cannot be typed, so its box is
    // disabled. The plain meters' rating boxes stay open.
    b.rated_current = box(real_text(c.rated_current), type != model::TYPE_DUAL_AMMETER);
  } else if (type == model::TYPE_VOLTMETER || type == model::TYPE_DUAL_VOLTMETER) {
    meter_resistance(b, c.resistance, "∞");
    b.rated_voltage = box(real_text(c.rated_voltage), type != model::TYPE_DUAL_VOLTMETER);
  }
  return b;
}

// Builds the boxes for a component whose values are hidden. Every value is written as
// UNKNOWN_VALUE and disabled, and the mark becomes Question. Values the pupil chooses stay
// visible: the battery cell count, the pole, the rheostat contact and the dual-range ratings.
ValueBoxes hidden_boxes(const model::Experiment& e, const ComponentRecord& c) {
  ValueBoxes b;
  b.mark = ValueMark::Question;
  const std::string unknown(UNKNOWN_VALUE);
  const std::string_view type = c.type_key;
  if (type == model::TYPE_SOURCE) {
    const bool wired = model::component_has_wire(e, c.name);
    // A hidden supply (state 0) gives no voltage. A battery still shows its cell count, which is
    // editable while unwired.
    b.voltage = c.state == 0 ? box(unknown, false) : box(core::format_int(c.state), !wired);
    b.contact = box(std::string(c.aux_state == 0 ? POLE_NORMAL : POLE_SWAPPED), !wired);
  } else if (type == model::TYPE_LAMP || type == model::TYPE_VOLTMETER) {
    b.rated_voltage = box(unknown, false);
  } else if (type == model::TYPE_RHEOSTAT) {
    b.contact = box(real_text(static_cast<double>(c.state)), false);
  } else if (type == model::TYPE_MOTOR) {
    b.rated_voltage = box(unknown, false);
    b.rated_current = box(unknown, false);
  } else if (type == model::TYPE_GALVANOMETER || type == model::TYPE_AMMETER) {
    b.rated_current = box(unknown, false);
  } else if (type == model::TYPE_DUAL_AMMETER) {
    b.rated_current = box(real_text(c.rated_current), false);
  } else if (type == model::TYPE_DUAL_VOLTMETER) {
    b.rated_voltage = box(real_text(c.rated_voltage), false);
  }
  // Every type that hides shows its resistance as unknown, except the motor,
  // whose resistance box is always empty.
  if (type != model::TYPE_MOTOR) b.resistance = box(unknown, false);
  return b;
}

}  // namespace

// Sets text and enabled state together, so no box is left with the text of one component and the
// clickability of another.
void write_box(PanelControls& panel, PanelBox which, const BoxValue& value) {
  panel.set_text(which, value.text);
  panel.set_enabled(which, value.enabled);
}

// Switches, double-throw switches and the resistance box are missing from this list, so
// value_boxes shows their values even when the hidden flag is set.
bool can_hide_values(std::string_view type) {
  return type == model::TYPE_SOURCE || type == model::TYPE_LAMP || type == model::TYPE_RESISTOR ||
         type == model::TYPE_RHEOSTAT || type == model::TYPE_MOTOR || model::is_meter_type(type);
}

std::optional<ValueBoxes> value_boxes(const model::Experiment& experiment, const ComponentRecord& component,
                                      bool hidden) {
  // The type is checked before the hidden flag, so an unknown type gives nullopt whether or not
  // its values are hidden.
  if (!model::find_component_type(component.type_key)) return std::nullopt;
  if (hidden && can_hide_values(component.type_key)) return hidden_boxes(experiment, component);
  return shown_boxes(experiment, component);
}

// The branches are tried in order, and only the dual-range meters depend on the state. A
// dual-range meter with a state outside 0..2, or a type not listed, returns nullopt, and the
// caller then keeps the previous description.
std::optional<std::string_view> component_description(const ComponentRecord& c, int lamp_damage_mode) {
  const std::string_view type = c.type_key;
  if (type == model::TYPE_SOURCE) return c.state == 0 ? DESCRIPTION_SUPPLY : DESCRIPTION_BATTERY;
  if (type == model::TYPE_SWITCH) return DESCRIPTION_SWITCH;
  if (type == model::TYPE_DOUBLE_THROW) return DESCRIPTION_DOUBLE_THROW;
  if (type == model::TYPE_LAMP) return lamp_damage_mode == model::LAMP_DAMAGE_KEEPS_CONDUCTING ? DESCRIPTION_LAMP_CONDUCTS : DESCRIPTION_LAMP_BURNS_OUT;
  if (type == model::TYPE_RESISTOR) return DESCRIPTION_RESISTOR;
  if (type == model::TYPE_RESISTANCE_BOX) return DESCRIPTION_RESISTANCE_BOX;
  if (type == model::TYPE_RHEOSTAT) return DESCRIPTION_RHEOSTAT;
  if (type == model::TYPE_MOTOR) return DESCRIPTION_MOTOR;
  if (type == model::TYPE_GALVANOMETER) return DESCRIPTION_GALVANOMETER;
  if (type == model::TYPE_AMMETER) return DESCRIPTION_AMMETER;
  if (type == model::TYPE_VOLTMETER) return DESCRIPTION_VOLTMETER;
  if (type == model::TYPE_MULTIMETER) return DESCRIPTION_MULTIMETER;
  const bool dual_ammeter = type == model::TYPE_DUAL_AMMETER;
  // This bounds check keeps the state a valid index into the three-entry arrays.
  if ((dual_ammeter || type == model::TYPE_DUAL_VOLTMETER) && c.state >= 0 && c.state <= 2) {
    const auto state = static_cast<std::size_t>(c.state);
    return dual_ammeter ? DESCRIPTION_DUAL_AMMETER[state] : DESCRIPTION_DUAL_VOLTMETER[state];
  }
  return std::nullopt;
}

void show_component_settings(model::Experiment& e, PanelControls& panel, std::int32_t index) {
  // A null record here means the index is outside the list, and then neither the selection nor the
  // panel changes.
  const ComponentRecord* c = e.component(index);
  if (!c) return;
  // The selection is recorded before the type is checked, which is why an unknown type still
  // becomes the selected one.
  e.selected_component_index = index;
  const auto boxes = value_boxes(e, *c, c->values_hidden);
  if (!boxes) return;  // an unknown type only becomes the selected one

  // Meters show the name converted by display_name, and other components their raw name.
  panel.set_text(PanelBox::Name, model::is_meter_type(c->type_key) ? model::display_name(c->name) : c->name);
  panel.set_text(PanelBox::Category, model::category_text(*c));

  const bool source = c->type_key == model::TYPE_SOURCE;
  // A battery (state ≠ 0) relabels the voltage box as a cell count, and a source relabels the
  // contact box as its pole. These captions must be set on every call because the previous
  // component may have changed them.
  panel.set_caption(PanelCaption::Voltage, source && c->state != 0 ? CAPTION_CELL_COUNT : CAPTION_VOLTAGE);
  panel.set_caption(PanelCaption::Contact, source ? CAPTION_POLE : CAPTION_CONTACT);
  panel.set_caption(PanelCaption::RatedCurrent,
                    c->type_key == model::TYPE_MOTOR ? CAPTION_RATED_POWER : CAPTION_RATED_CURRENT);
  if (const auto description = component_description(*c, e.lamp_damage_mode))
    panel.set_caption(PanelCaption::Description, *description);

  // The five boxes are written after the captions. The resistance colour is set separately because
  // write_box handles only text and enabled state.
  write_box(panel, PanelBox::Voltage, boxes->voltage);
  write_box(panel, PanelBox::Resistance, boxes->resistance);
  panel.set_resistance_colour(boxes->resistance_colour);
  write_box(panel, PanelBox::Contact, boxes->contact);
  write_box(panel, PanelBox::RatedVoltage, boxes->rated_voltage);
  write_box(panel, PanelBox::RatedCurrent, boxes->rated_current);
  // Tick for shown values and Question for hidden ones.
  panel.set_mark(boxes->mark);
}

// Component indices are one-based, so the loop runs from 1 to the list size. Each index is
// dereferenced without a null check.
void reset_unwired_dual_range_meters(model::Experiment& e, PanelControls& panel) {
  const auto count = static_cast<std::int32_t>(e.component_list.size());
  for (std::int32_t i = 1; i <= count; ++i) {
    ComponentRecord& c = *e.component(i);
    const bool ammeter = c.type_key == model::TYPE_DUAL_AMMETER;
    if (!ammeter && c.type_key != model::TYPE_DUAL_VOLTMETER) continue;
    // Both positive terminals of a dual-range meter carry the one id name∧.
    if (model::terminal_has_wire(e, c.name + std::string(model::MARK_POSITIVE))) continue;
    // The model is always updated, but the panel is touched only for the selected meter. A meter
    // that is not selected gets its new values when it is next shown.
    model::set_meter_range(c, model::METER_RANGE_NONE);
    const bool selected = i == e.selected_component_index;
    if (ammeter) {
      if (selected) {
        // The fixed text "3" is written to match the reset range, without going through
        // value_boxes.
        panel.set_text(PanelBox::RatedCurrent, "3");
        panel.set_caption(PanelCaption::Description, DESCRIPTION_DUAL_AMMETER_RESET);
      }
    } else {
      if (selected) {
        // For a voltmeter the fixed text is "15".
        panel.set_text(PanelBox::RatedVoltage, "15");
        panel.set_caption(PanelCaption::Description, DESCRIPTION_DUAL_VOLTMETER_RESET);
      }
    }
  }

  // This runs even when no meter was reset. It updates the source's boxes, which depend on wires
  // that may have changed since the panel was filled.
  const ComponentRecord* selected = e.selected_component();
  // Nothing happens unless the selected component is the one named SOURCE_NAME.
  if (!selected || selected->name != model::SOURCE_NAME) return;
  const bool wired = model::component_has_wire(e, model::SOURCE_NAME);
  // The pole box opens only while the source has no wire, the same rule shown_boxes applies.
  panel.set_enabled(PanelBox::Contact, !wired);
  // A regulated supply's voltage box does not depend on its wires.
  if (panel.text(PanelBox::Category) == "干电池") panel.set_enabled(PanelBox::Voltage, !wired);
}

// Restores texts, captions, colour and mark. The enabled state of each box is left as it was.
void clear_component_settings(PanelControls& panel) {
  for (PanelBox box : {PanelBox::Name, PanelBox::Category, PanelBox::Voltage, PanelBox::Resistance,
                       PanelBox::Contact, PanelBox::RatedVoltage, PanelBox::RatedCurrent})
    panel.set_text(box, "");
  panel.set_caption(PanelCaption::Voltage, CAPTION_VOLTAGE);
  panel.set_caption(PanelCaption::Contact, CAPTION_CONTACT);
  panel.set_caption(PanelCaption::RatedCurrent, CAPTION_RATED_CURRENT);
  panel.set_caption(PanelCaption::Description, "");
  panel.set_resistance_colour(RESISTANCE_BLACK);
  panel.set_mark(ValueMark::None);
}

}  // namespace brelvane::panels
