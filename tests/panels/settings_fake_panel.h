/*
 * A PanelControls implementation that keeps box texts, enabled flags and captions in maps, and
 * also the resistance colour, the current mark and a count of focus hand-offs. Logic tests can
 * drive the panel through it and then read back what the panel set. A box or caption never set
 * reads as empty text and as disabled.
 */
#pragma once
// The settings panel's controls as plain data, for the logic tests.
#include <map>
#include <string>

#include "panels/panel_controls.h"

namespace brelvane::testing {

class FakePanel : public panels::PanelControls {
 public:
  // Keyed by box. A box never written is absent here, and text() then returns an empty string.
  std::map<panels::PanelBox, std::string> texts;
  std::map<panels::PanelBox, bool> enabled;
  std::map<panels::PanelCaption, std::string> captions;
  core::Colour resistance_colour = panels::RESISTANCE_BLACK;
  panels::ValueMark current_mark = panels::ValueMark::None;
  // Increased by each give_focus_away, so a test can count the hand-offs.
  int focus_moves = 0;

  std::string text(panels::PanelBox box) const override {
    const auto it = texts.find(box);
    return it == texts.end() ? std::string() : it->second;
  }
  void set_text(panels::PanelBox box, std::string_view text) override { texts[box] = std::string(text); }
  void set_enabled(panels::PanelBox box, bool on) override { enabled[box] = on; }
  std::string caption(panels::PanelCaption label) const override {
    const auto it = captions.find(label);
    return it == captions.end() ? std::string() : it->second;
  }
  void set_caption(panels::PanelCaption label, std::string_view text) override {
    captions[label] = std::string(text);
  }
  void set_resistance_colour(core::Colour colour) override { resistance_colour = colour; }
  panels::ValueMark mark() const override { return current_mark; }
  void set_mark(panels::ValueMark mark) override { current_mark = mark; }
  void give_focus_away() override { ++focus_moves; }

  // Test-only query that returns false both for a box never set and for one set off.
  bool is_enabled(panels::PanelBox box) const {
    const auto it = enabled.find(box);
    return it != enabled.end() && it->second;
  }
};

}  // namespace brelvane::testing
