// "Solve for x" on the Solve button's menu: the x row's range, the display's value as the
// target, the first root into the row and onto the display, and the message.
#include <gtest/gtest.h>

#include "calc/keys.h"
#include "datawin/solve_for_x.h"
#include "panel_fixture.h"

namespace qrv {
namespace {

using test::PanelFixture;

struct SineFixture : PanelFixture {
  // "Simple Sine Wave" with coefficient 1, the angle marked x from `from` to `to`, and
  // `target` on the display.
  void Prepare(const std::string& from, const std::string& to, const std::string& target) {
    Select(7);
    panel.Calc.Bay.SetParam(0, "1");
    Range(1, from, to, kLeftButton);
    panel.Calc.PasteText(target);
    host.Conversations.clear();
  }
  SolveForXState Available() { return SolveForXAvailable(panel.Chosen()); }
  // The library, the chosen formula, the bay's values and the calculator, as the window hands
  // them over.
  std::string Solve() { return SolveForX(panel.Chosen(), panel.ParamValues); }
};

TEST(SolveForX, FirstRootIntoTheRowAndEveryRootInTheMessage) {
  struct Case {
    const char *from, *to, *target;
    const char* param;    // the x row's value afterwards
    const char* display;  // Solve's result
    const char* message;
  } cases[] = {
      {"0", "720", ".5", " 30", ".5",
       "Angle from 0 to 720 gives .5 at 4 values:\r\n30\r\n150\r\n390\r\n510"},
      // Downwards the first root is the one nearest RANGE FROM, and the list runs that way.
      // (Solve shows the single-precision sine of 510 degrees.)
      {"720", "0", ".5", " 510", ".4999999",
       "Angle from 720 to 0 gives .5 at 4 values:\r\n510\r\n390\r\n150\r\n30"},
      {"0", "180", "1", " 90", "1", "Angle from 0 to 180 gives 1 at one value:\r\n90 (touches)"},
      // None: the row and the display keep their values.
      {"0", "720", "2", "0", "2", "No value of Angle from 0 to 720 gives 2."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + ".." + c.to + " for " + c.target);
    SineFixture f;
    f.Prepare(c.from, c.to, c.target);
    const std::string message = f.Solve();
    EXPECT_EQ(f.panel.Calc.Bay.Param(1), c.param);
    EXPECT_EQ(f.panel.Calc.EntryText, c.display);
    EXPECT_EQ(message, c.message);
    EXPECT_TRUE(f.host.Conversations.empty());  // the window says it
  }
}

TEST(SolveForX, ListsTwentyRootsAndCountsTheRest) {
  SineFixture f;
  f.Prepare("0", "9000", ".5");
  const std::string m = f.Solve();
  EXPECT_EQ(m.substr(0, m.find("\r\n")), "Angle from 0 to 9000 gives .5 at 50 values:");
  EXPECT_NE(m.find("\r\n3390\r\n"), std::string::npos);  // the 20th
  EXPECT_EQ(m.find("3630"), std::string::npos);          // the 21st is counted, not listed
  EXPECT_EQ(m.substr(m.rfind("\r\n") + 2), "and 30 more.");
}

TEST(SolveForX, NeedsAFormulaAndAnXMark) {
  SineFixture f;
  EXPECT_FALSE(f.Available().Enabled);
  EXPECT_EQ(f.Available().Reason, "Choose a formula first");
  EXPECT_EQ(f.Solve(), "");
  f.Select(7);
  const SolveForXState none = f.Available();
  EXPECT_FALSE(none.Enabled);
  EXPECT_NE(none.Reason.find("Mark the parameter to solve for as x"), std::string::npos);
  EXPECT_EQ(f.Solve(), "");
  f.Range(1, "0", "360", kLeftButton);
  EXPECT_TRUE(f.Available().Enabled);
  // Error on the display is no value to solve for.
  f.panel.Calc.ShowError();
  EXPECT_EQ(f.Available().Reason, "The display shows Error: clear it (C or CE) first");
  f.panel.Calc.ClearEntryClick();
  EXPECT_TRUE(f.Available().Enabled);
  // A y mark alone is no x mark.
  f.Range(1, "0", "360", kRightButton);
  EXPECT_FALSE(f.Available().Enabled);
}

}  // namespace
}  // namespace qrv
