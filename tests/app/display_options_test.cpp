/*
 * Tests box_colours and lamp_description, which depend only on the lamp mode. Also tests the
 * setters, which write each option to an Experiment and to a settings store; read_display_options
 * then reads those values back into a fresh Experiment.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/display_options.h"
#include "platform/settings_store.h"

namespace brelvane::app {
namespace {

TEST(DisplayOptions, BoxColoursFollowTheLampMode) {
  EXPECT_EQ(box_colours(0).tool_box, 0xFF8800u);
  EXPECT_EQ(box_colours(0).component_box, 0x80A080u);
  EXPECT_EQ(box_colours(1).tool_box, 0xC06000u);
  EXPECT_EQ(box_colours(1).component_box, 0x808000u);
}

TEST(DisplayOptions, LampDescriptionTellsHowToRepairOnlyWhenLampsBurnOut) {
  const std::string burning = lamp_description(0);
  const std::string lasting = lamp_description(1);
  // The burning mode's description is the lasting mode's text plus a paragraph after a blank CRLF
  // line, so only mode 0 carries the extra hint.
  EXPECT_EQ(burning, lasting + "\r\n\r\n  用选择工具双击可修复已损坏的电灯。");
  EXPECT_EQ(lasting.rfind("  电压≤1/4额定电压不亮，", 0), 0u);
  EXPECT_TRUE(lasting.ends_with("＞1.2额定电压损坏。"));
}

TEST(DisplayOptions, WrittenOptionsReadBack) {
  QTemporaryDir root;
  platform::SettingsStore settings(root.filePath(QStringLiteral("settings.ini")).toStdString());
  model::Experiment e;
  set_wire_width(settings, e, THIN_WIRE_WIDTH);
  set_labels_shown(settings, e, true);
  set_lamp_damage_mode(settings, e, 1);
  // One of the keys written by the three setters above is stored as the string "Z" after these
  // choices.
  EXPECT_EQ(settings.value("V4.0DXCX"), "Z");
  // A separate Experiment shows the values come back from the settings store, not from e.
  model::Experiment read;
  read_display_options(settings, read);
  EXPECT_EQ(read.wire_width, THIN_WIRE_WIDTH);
  EXPECT_TRUE(read.labels_shown);
  EXPECT_EQ(read.lamp_damage_mode, 1);

  set_wire_width(settings, e, THICK_WIRE_WIDTH);
  set_labels_shown(settings, e, false);
  set_lamp_damage_mode(settings, e, 0);
  // After the opposite choices, this key is stored as an empty string.
  EXPECT_EQ(settings.value("V4.0BMNHH"), "");
  read_display_options(settings, read);
  EXPECT_EQ(read.wire_width, THICK_WIRE_WIDTH);
  EXPECT_FALSE(read.labels_shown);
  EXPECT_EQ(read.lamp_damage_mode, 0);
}

}  // namespace
}  // namespace brelvane::app
