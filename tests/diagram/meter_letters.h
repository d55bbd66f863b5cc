#pragma once
// What letter a meter's symbol shows, read off a recording, and the page
// check's demand that every meter shows the letter of its record's type.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "model/component_types.h"
#include "model/experiment.h"
#include "support/recording_canvas.h"

namespace brelvane::testing {

// What one symbol drew, from the recording's log: its strokes, circles and texts.
struct SymbolStrokes {
  std::string name;
  std::vector<std::array<int, 4>> lines, ellipses;
  std::vector<std::string> texts;
};
inline std::vector<SymbolStrokes> symbol_strokes(const test::Recording& recording) {
  std::vector<SymbolStrokes> out;
  bool inside = false;
  for (const std::string& entry : recording.log) {
    std::istringstream words(entry);
    std::string head;
    words >> head;
    if (head == "symbol") {
      out.push_back({entry.substr(head.size() + 1), {}, {}, {}});
      inside = true;
    } else if (head == "end") {
      inside = false;
    } else if (inside && (head == "line" || head == "ellipse")) {
      std::array<int, 4> v{};
      words >> v[0] >> v[1] >> v[2] >> v[3];
      (head == "line" ? out.back().lines : out.back().ellipses).push_back(v);
    } else if (inside && head == "text") {
      int x = 0, y = 0;
      words >> x >> y;
      std::string text;
      std::getline(words >> std::ws, text);
      out.back().texts.push_back(text);
    }
  }
  return out;
}

// The letter a meter's symbol shows, read off what it drew: "G" where it
// writes one; "A" or "V" where two slanted strokes inside its circle meet at
// their top or at their bottom; empty otherwise.
inline std::string meter_letter(const SymbolStrokes& symbol) {
  if (std::find(symbol.texts.begin(), symbol.texts.end(), "G") != symbol.texts.end()) return "G";
  if (symbol.ellipses.empty()) return "";
  const std::array<int, 4>& c = symbol.ellipses.front();
  const auto inside = [&](int x, int y) {
    return x > std::min(c[0], c[2]) && x < std::max(c[0], c[2]) && y > std::min(c[1], c[3]) && y < std::max(c[1], c[3]);
  };
  std::vector<std::pair<int, int>> tops, bottoms;
  for (const auto& [x1, y1, x2, y2] : symbol.lines) {
    if (x1 == x2 || y1 == y2 || !inside(x1, y1) || !inside(x2, y2)) continue;
    tops.push_back(y1 < y2 ? std::pair{x1, y1} : std::pair{x2, y2});
    bottoms.push_back(y1 < y2 ? std::pair{x2, y2} : std::pair{x1, y1});
  }
  if (tops.size() != 2) return "";
  const auto meet = [](std::pair<int, int> a, std::pair<int, int> b) {
    return std::abs(a.first - b.first) <= 1 && std::abs(a.second - b.second) <= 1;
  };
  return meet(tops[0], tops[1]) ? "A" : meet(bottoms[0], bottoms[1]) ? "V" : "";
}

// A meter is what its record's type says, whatever its name: each drawn symbol
// of a meter that shows another letter (or none), one sentence each.
inline std::vector<std::string> meters_unlike_their_types(const model::Experiment& experiment,
                                                          const test::Recording& recording) {
  std::vector<std::string> found;
  for (const SymbolStrokes& symbol : symbol_strokes(recording)) {
    const model::ComponentRecord* c = experiment.component(experiment.find_component(symbol.name));
    if (c == nullptr || !model::is_meter_type(c->type_key)) continue;
    const std::string want = c->type_key == model::TYPE_GALVANOMETER      ? "G"
                             : model::is_current_meter_type(c->type_key) ? "A"
                                                                         : "V";
    const std::string shown = meter_letter(symbol);
    if (shown != want)
      found.push_back("meter " + symbol.name + " of type " + c->type_key + " shows " +
                      (shown.empty() ? "no letter" : "\"" + shown + "\"") + ", not \"" + want + "\"");
  }
  return found;
}

}  // namespace brelvane::testing
