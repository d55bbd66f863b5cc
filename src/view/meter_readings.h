#pragma once
// What the panel meters and the multimeter show: needle steps, the needle table
// of the small meter pictures and the reading texts of the hint box. Plain C++.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/records.h"

namespace brelvane::view {

// One needle of a small meter picture, in pixels from its top-left.
struct NeedleRow {
  int x1, y1, x2, y2;
};

// Rows 1..63; row r is the needle for deflection r - 2 (the left stop -1 to the
// right stop 61). Stored zero-based: row r at index r - 1.
extern const std::array<NeedleRow, 63> needle_table;

// The row for a deflection, nullopt outside -1..61.
std::optional<NeedleRow> needle_for_deflection(int deflection);

// Whether the meter has an enlarged face window (单流计, 双流表, 双压表).
bool has_meter_face(std::string_view type_key);
// A panel meter's measuring range: rated_current for current meters, rated_voltage
// for voltmeters.
double meter_range(const model::ComponentRecord& meter);
// The reading word the meter shows: current_reading or voltage_reading.
double& meter_reading(model::ComponentRecord& meter);

struct PanelMeterResult {
  int deflection = 0;   // -1..61; the galvanometer -31..31 about its centre zero
  std::string message;  // follows the meter's name in its reading text; empty for none
};

// The needle step and message of a meter that took part in the analysis, from
// its reading and range.
PanelMeterResult panel_meter_result(std::string_view type_key, double reading, double range);

// The message of a meter that did not: none without wires, else a notice that an
// end is left open.
std::string idle_meter_message(bool has_wire);

// One item of a reading text: three blanks, the name without "理想", the message.
std::string reading_item(std::string_view name, std::string_view message);

// The multimeter's reading text (empty for none) from its switch position and
// readings; `has_wire` tells whether a test lead touches something.
std::string multimeter_text(const model::ComponentRecord& multimeter, bool has_wire);

// The reading texts of one redraw, each the items of its group in list order.
struct ReadingTexts {
  std::string voltmeters;      // 单压表, 双压表
  std::string galvanometers;   // 单流计
  std::string ammeters;        // 单流表, 双流表
  std::string multimeter;      // at most one item
};

// Appends the item to the meter's group.
void add_reading_item(ReadingTexts& texts, std::string_view type_key, const std::string& item);

// The hint text: the status line and the groups in a fixed order, with "提示："
// put in front of a non-empty text that carries neither "提示：" nor "错误：".
std::string compose_message_text(const std::string& status, const ReadingTexts& texts);

}  // namespace brelvane::view
