// The kept settings on the running program: applied at start, written after the user's change,
// and the windows' places.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>

#include "calc/calculator.h"
#include "formulas/panel.h"
#include "shell/chart_window.h"
#include "shell/kept_state.h"
#include "support/scripted_host.h"

namespace qrv::shell {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(KeptStateTest, AppliesWhatWasKeptAndWritesWhatTheUserChanges) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("settings").toStdString();
  std::ofstream(path) << "[calculator]\nbase=8\nnotation=RPN\n[windows]\nchart=40,50\nzoom=1.5\n";
  test::ScriptedHost host;
  Panel panel(&host);
  panel.Calc.Start();
  KeptState kept(path, false);
  EXPECT_EQ(kept.Message(), "");
  EXPECT_EQ(kept.Zoom(), 1.5);
  kept.WatchWindows();
  bool mirrored = false;
  kept.Attach(panel.Calc, [&] { mirrored = true; });
  EXPECT_TRUE(mirrored);
  EXPECT_EQ(panel.Calc.NumberBase, 8);
  EXPECT_EQ(panel.Calc.AlgMode, Notation::Rpn);
  const std::string before = ReadFile(path);

  // A change the user makes with a click is written once the click is handled; nothing is
  // written for a click that changes nothing kept.
  ChartWindow chart(panel, host);
  chart.show();
  QTest::mouseClick(&chart, Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(ReadFile(path), before);
  panel.Calc.AngleUnitClick(2);
  QTest::mouseClick(&chart, Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_NE(ReadFile(path).find("angle=rad"), std::string::npos) << ReadFile(path);
  EXPECT_NE(ReadFile(path).find("base=8"), std::string::npos);

  // A window shows at its kept place and keeps the place it had when it hides.
  EXPECT_EQ(PlaceKey(&chart), "windows/chart");
  chart.hide();
  chart.show();
  EXPECT_EQ(chart.pos(), QPoint(40, 50));
  chart.move(70, 80);
  chart.hide();
  EXPECT_NE(ReadFile(path).find("chart=70,80"), std::string::npos) << ReadFile(path);

  // --defaults: the kept settings are not read this once, and the file stays.
  KeptState defaults(path, true);
  EXPECT_EQ(defaults.Zoom(), std::nullopt);
  Calculator fresh;
  fresh.Start();
  defaults.Attach(fresh, {});
  EXPECT_EQ(fresh.NumberBase, 10);
  EXPECT_NE(ReadFile(path).find("base=8"), std::string::npos);
}

TEST(KeptStateTest, ADamagedFileIsSaidAndSetAside) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("settings").toStdString();
  std::ofstream(path) << "[windows]\nzoom=100\n";  // beyond what --zoom takes
  KeptState kept(path, false);
  EXPECT_NE(kept.Message().find("could not be read"), std::string::npos);
  EXPECT_EQ(kept.Zoom(), std::nullopt);
  EXPECT_EQ(ReadFile(path + ".bad"), "[windows]\nzoom=100\n");
}

}  // namespace
}  // namespace qrv::shell
