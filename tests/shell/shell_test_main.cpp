// One QApplication for every window test of the shell, on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>

#include "toolkit/classic_style.h"
#include "toolkit/modules.h"

int main(int argc, char** argv) {
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The windows are tested in the style the program gives them.
  qrv::shell::UseClassicStyle();
  // The print module is where the build puts it, as it is beside the program.
  qrv::shell::SetModuleFolder(QRV_BINARY_DIR);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
