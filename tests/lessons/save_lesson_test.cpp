// A lesson saved half way, a new experiment started, and the file opened again.
#include <filesystem>

#include "core/text.h"
#include "lessons/lab_fixture.h"
#include "model/part_names.h"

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

// A file whose resistor and ammeter bear the highest numbers a name may have:
// the resistor and the ammeter placed next take the lowest free numbers, and
// what the program then saves opens again without a word about the file.
TEST_F(SaveLesson, PartsPlacedAfterNamesAtTheCountersEndSaveAndOpenAsPlaced) {
  open_lab();
  const auto supply = place("单选框_电源", {100, 150});
  const auto resistor = place("单选框_电阻", {400, 400});
  const auto ammeter = place("单选框_电流表", {350, 150});
  wire(supply_plus(supply), meter_large_plus(ammeter));
  wire(meter_minus(ammeter), resistor_plus(resistor));
  wire(resistor_minus(resistor), supply_minus(supply), 80);
  const std::string file = path("highest.aie");
  dialogs.file_answers.push_back(file);
  command(3);
  const std::string highest = std::to_string(model::COUNTER_LIMIT);
  const std::string text = file_text(file);
  ASSERT_FALSE(text.empty());
  write_file_text(file, core::replace_all(core::replace_all(text, "电阻1", "电阻" + highest), "电流表1",
                                          "电流表" + highest));

  command(1);
  const std::size_t messages = dialogs.messages.size();
  dialogs.file_answers.push_back(file);
  command(2);
  ASSERT_EQ(dialogs.messages.size(), messages) << dialogs.messages.back().text;
  ASSERT_EQ(part(resistor).name, "电阻" + highest);
  ASSERT_EQ(part(ammeter).name, "理想电流表" + highest);
  ASSERT_EQ(hint(), " 提示：电路畅通。   电流表" + highest + "实际电流为0.06安培");

  const auto second_resistor = place("单选框_电阻", {650, 420});
  const auto second_ammeter = place("单选框_电流表", {800, 200});
  EXPECT_EQ(part(second_resistor).name, "电阻1");
  EXPECT_EQ(part(second_ammeter).name, "理想电流表1");
  EXPECT_EQ(lab().type_counter(model::COUNTER_RESISTOR), model::COUNTER_LIMIT);
  // The fixture's tear-down saves, opens and compares without a notice.
}

// A value typed with 15 significant digits, two more than the file keeps, in a
// small circuit with an ammeter: the reading before saving is the reading after
// 新建 and opening the file, to every digit.
struct TypedDigits {
  const char* what;
  const char* box;      // the settings panel's box the value is typed into
  const char* value;
  const char* current;  // the ammeter's reading as printed
};

constexpr TypedDigits TYPED_DIGITS[] = {
    {"source voltage over 7 Ω", "电压编辑框", "6.00000000000052", "0.857142857143"},
    {"rated power of a 7 V motor", "额流编辑框", "3.00000000000004", "0.3673469387756"},
    {"rated voltage of a 2 W motor", "额压编辑框", "7.00000000000052", "0.2448979591836"},
};

TEST_F(SaveLesson, AValueTypedWithMoreDigitsReadsTheSameFromTheFile) {
  open_lab();
  int saved_files = 0;
  for (const TypedDigits& row : TYPED_DIGITS) {
    SCOPED_TRACE(row.what);
    const bool on_supply = std::string_view(row.box) == "电压编辑框";
    const auto type_the_value = [&] {
      enter_value(row.box, QString::fromUtf8(row.value));
      EXPECT_EQ(panel_box(row.box)->text(), QString::fromUtf8(row.value)) << "the box shows the value as typed";
    };
    command(1);
    ASSERT_TRUE(lab().component_list.empty());
    const auto supply = place("单选框_电源", {100, 150});
    if (on_supply) type_the_value();
    const auto ammeter = place("单选框_电流表", {350, 150});
    Spot load_plus, load_minus;
    if (on_supply) {
      const auto resistor = place("单选框_电阻", {400, 400});
      enter_value("电阻值编辑框", "7");
      load_plus = resistor_plus(resistor), load_minus = resistor_minus(resistor);
    } else {
      const auto motor = place("单选框_电动机", {400, 400});
      if (std::string_view(row.box) == "额流编辑框") enter_value("额压编辑框", "7");
      type_the_value();
      load_plus = motor_plus(motor), load_minus = motor_minus(motor);
    }
    wire(supply_plus(supply), meter_large_plus(ammeter));
    wire(meter_minus(ammeter), load_plus);
    wire(load_minus, supply_minus(supply), 80);
    const std::string before = hint();
    EXPECT_NE(before.find(std::string("电流表1实际电流为") + row.current + "安培"), std::string::npos) << before;

    const std::string file = path("digits" + std::to_string(++saved_files) + ".aie");
    dialogs.file_answers.push_back(file);
    command(3);
    command(1);
    ASSERT_TRUE(lab().component_list.empty());
    dialogs.file_answers.push_back(file);
    command(2);
    EXPECT_EQ(hint(), before);
  }
  EXPECT_TRUE(dialogs.questions.empty()) << "every 新建 came after a save or an open";
}

}  // namespace
}  // namespace brelvane::testing
