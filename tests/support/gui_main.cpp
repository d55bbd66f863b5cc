// Entry of the GUI test programs: a QApplication on the offscreen platform, with
// Qt's test mode so that nothing touches the user's files.
#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <string_view>

int main(int argc, char** argv) {
  // Listing the cases (CTest's test discovery at build time) needs no
  // application, and without one no platform plugin's leaks end the listing.
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--gtest_list_tests") {
      ::testing::InitGoogleTest(&argc, argv);
      return RUN_ALL_TESTS();
    }
  }
  // Offscreen always; a program may ask for the plugin's options (a screen of
  // its own size) through its environment.
  if (!qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QStringLiteral("offscreen:")))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QStandardPaths::setTestModeEnabled(true);
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
