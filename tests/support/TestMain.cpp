// The main of every test executable: one Qt application on the offscreen platform, with
// DejaVu Sans as the "System" family so that text metrics are the same on every machine.

#include <QGuiApplication>
#include <gtest/gtest.h>

#include "SystemFont.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  SetSystemFontFamily("DejaVu Sans");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
