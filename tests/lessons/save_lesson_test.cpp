// A lesson saved half way, a new experiment started, and the file opened again.
#include <filesystem>

#include "lessons/lab_fixture.h"

namespace brelvane::testing {
namespace {

using SaveLesson = Lab;

TEST_F(SaveLesson, EverythingComesBackFromTheFile) {
  open_lab();
  const auto supply = place("单选框_电源", {100, 150});
  const auto knife = place("单选框_开关", {450, 120});
  const auto lamp = place("单选框_电灯", {300, 400});
  const auto resistor = place("单选框_电阻", {650, 420});
  enter_value("电阻值编辑框", "47");
  const auto voltmeter = place("单选框_电压表", {800, 200});
  place("单选框_多用表", {900, 500});

  wire(supply_plus(supply), switch_plus(knife));
  wire(switch_minus(knife), lamp_plus(lamp), 40);
  wire(lamp_minus(lamp), resistor_plus(resistor));
  wire(resistor_minus(resistor), supply_minus(supply), -120);
  wire(meter_small_plus(voltmeter), lamp_plus(lamp));
  wire(meter_minus(voltmeter), lamp_minus(lamp), 70);
  // A wire left hanging: a press on a terminal, then on bare canvas.
  click(lamp_minus(lamp));
  click({560, 650});
  ASSERT_EQ(lab().free_wire_list.size(), 1u);

  choose("单选框_选择");
  double_click({450, 120});
  ASSERT_EQ(part(knife).state, 1);
  // The multimeter on 10 V DC across the resistor.
  right_click({900, 500});
  QWidget* dial = w().instruments().multimeter_window()->findChild<QWidget*>(QStringLiteral("多用表面画板"));
  for (int i = 0; i < 6; ++i) QTest::mouseClick(dial, Qt::LeftButton, {}, QPoint(210, 520));  // 1 → 15
  ASSERT_EQ(lab().multimeter()->state, 15);
  click(red_shaft());
  click(resistor_plus(resistor));
  click(black_shaft());
  click(resistor_minus(resistor));
  const std::string readings = hint();
  ASSERT_NE(readings.find("电压表1两端实际电压为"), std::string::npos) << readings;
  ASSERT_NE(readings.find("多用表1两端实际电压为"), std::string::npos) << readings;

  const std::string file = path("lesson.aie");
  dialogs.file_answers.push_back(file);
  command(3);
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_FALSE(lab().experiment_modified);
  const model::Experiment saved = lab();

  command(1);
  EXPECT_TRUE(lab().component_list.empty());
  EXPECT_TRUE(lab().wire_list.empty());
  EXPECT_TRUE(dialogs.questions.empty()) << "nothing changed since the save";

  dialogs.file_answers.push_back(file);
  command(2);
  EXPECT_EQ(lab().component_list, saved.component_list);
  EXPECT_EQ(lab().wire_list, saved.wire_list);
  EXPECT_EQ(lab().free_wire_list, saved.free_wire_list);
  EXPECT_EQ(lab().motor_list, saved.motor_list);
  EXPECT_EQ(lab().type_counters, saved.type_counters);
  EXPECT_EQ(lab().multimeter_index, saved.multimeter_index);
  EXPECT_EQ(lab().source_emf, saved.source_emf);
  EXPECT_EQ(hint(), readings);
  EXPECT_FALSE(lab().experiment_modified);
}

}  // namespace
}  // namespace brelvane::testing
