// Solving a formula backwards: every root of a formula in a range, through the panel's bay as
// the window and the command line use it, and the search itself on plain functions.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "base/numeric.h"
#include "calc/key_tokens.h"
#include "datawin/solve_backwards.h"
#include "panel_fixture.h"
#include "support/solve_cases.h"

namespace qrv {
namespace {

using test::PanelFixture;

// Records the shared learned formulas as the user does: Learn, the keys, a name, Save.
void LearnShared(Panel& panel) {
  for (const test::LearnedTokens& l : test::kSolveLearned) {
    panel.Calc.NotationClick(l.Rpn ? 0 : 1);
    panel.LearnClick();
    std::istringstream tokens(l.Tokens);
    for (std::string t; tokens >> t;) ASSERT_TRUE(PressToken(panel.Calc, t)) << t;
    panel.CalcListText = l.Name;
    panel.LearnClick();
  }
  panel.Calc.NotationClick(1);
}

TEST(SolveForParam, KnownAnswers) {
  PanelFixture f;
  LearnShared(f.panel);
  for (const test::SolveCase& c : test::SolveCases()) {
    SCOPED_TRACE(c.What);
    const int index = FindFormula(f.panel, c.Formula);
    ASSERT_GE(index, 0);
    f.Select(index);
    for (const auto& [n, value] : c.Params) f.panel.Calc.Bay.SetParam(n - 1, value);
    FormulaPrecision precision{};
    const auto roots =
        SolveForParam(f.panel.Chosen(), c.For - 1, c.From, c.To, c.Target, &precision);
    ASSERT_EQ(roots.size(), c.Roots.size());
    for (std::size_t i = 0; i < roots.size(); ++i) {
      const SolveRoot& r = roots[i];
      EXPECT_NEAR(r.X, c.Roots[i], c.Tolerance) << i;
      EXPECT_EQ(r.Touch, c.Touches[i]) << i;
      EXPECT_LE(r.Lo, r.X);
      EXPECT_GE(r.Hi, r.X);
      const double eps = precision == FormulaPrecision::Single ? 1e-6 : 1e-12;
      EXPECT_NEAR(r.Value, c.Target, eps * std::max(1.0, std::fabs(c.Target))) << i;
    }
  }
}

TEST(SolveForParam, ShowsTheShortestNumberThatGivesTheTarget) {
  PanelFixture f;
  f.Select(7);  // Simple Sine Wave
  f.panel.Calc.Bay.SetParam(0, "1");
  std::string shown;
  for (const SolveRoot& r : SolveForParam(f.panel.Chosen(), 1, 0, 720, 0.5))
    shown += GeneralFormat(r.X) + " ";
  EXPECT_EQ(shown, "30 150 390 510 ");
}

TEST(SolveForParam, LeavesTheBayAndTheTapeAsTheyWere) {
  PanelFixture f;
  LearnShared(f.panel);
  f.Select(13);  // the RPN formula
  f.panel.Calc.Bay.SetParam(0, "7");
  f.panel.Calc.Bay.SetParam(1, "2");
  const std::string tape = f.panel.Calc.FormulaHistory;
  const auto roots = SolveForParam(f.panel.Chosen(), 0, 0, 3, 0);
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(f.panel.Calc.Bay.Param(0), "7");
  EXPECT_EQ(f.panel.Calc.FormulaHistory, tape);
  EXPECT_FALSE(f.panel.Calc.QuietMode);
  EXPECT_FALSE(f.panel.Calc.ReplayPrepared);
  EXPECT_EQ(f.panel.Calc.EntryText, "0");
}

TEST(SolveForParam, ALearnedFormulaKeepsItsDigitsUnderTheCurrencyFormat) {
  // In the currency format each step of the replay would be rounded to cents, and x^2 - 2
  // would jump past 0 at 1.415.
  PanelFixture f;
  LearnShared(f.panel);
  f.Select(13);
  f.panel.Calc.Bay.SetParam(1, "2");
  f.panel.Calc.CurRoundClick(true);
  const auto roots = SolveForParam(f.panel.Chosen(), 0, 0, 3, 0);
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_NEAR(roots[0].X, std::sqrt(2.0), 1e-13);
  EXPECT_TRUE(f.panel.Calc.CurRound);
}

TEST(SolveForParam, NothingWithoutAFormulaOrASlot) {
  PanelFixture f;
  EXPECT_TRUE(SolveForParam(f.panel.Chosen(), 0, 0, 1, 0).empty());
  f.Select(7);
  EXPECT_TRUE(SolveForParam(f.panel.Chosen(), 7, 0, 1, 0).empty());
  EXPECT_TRUE(SolveForParam(f.panel.Chosen(), -1, 0, 1, 0).empty());
}

// The search on functions of its own, in double precision as a learned formula has it.
std::vector<double> Roots(const PointValue& f, double from, double to, double target = 0) {
  std::vector<double> out;
  for (const SolveRoot& r : SolveBackwards(f, FormulaPrecision::Display, from, to, target))
    out.push_back(r.X);
  return out;
}

TEST(SolveBackwards, ShapesBetweenTheSamples) {
  // Two roots closer together than one step of the samples.
  auto two = Roots([](double x) { return x * x - 1e-8; }, -1, 1);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_NEAR(two[0], -1e-4, 1e-17);
  EXPECT_NEAR(two[1], 1e-4, 1e-17);
  // A touch between the samples is found and said to be one; a near miss is none.
  const auto touch = SolveBackwards([](double x) { return (x - 0.3) * (x - 0.3); },
                                    FormulaPrecision::Display, -1, 1, 0);
  ASSERT_EQ(touch.size(), 1u);
  EXPECT_NEAR(touch[0].X, 0.3, 1e-7);
  EXPECT_TRUE(touch[0].Touch);
  EXPECT_TRUE(Roots([](double x) { return (x - 0.3) * (x - 0.3) + 1e-9; }, -1, 1).empty());
  // A step through the target is no root; nor is 1/x crossing it at its pole.
  EXPECT_EQ(Roots([](double x) { return std::floor(x) + 0.5; }, -3.3, 3.3, 0.25),
            std::vector<double>{});
  EXPECT_EQ(Roots([](double x) { return 1 / (x - std::sqrt(0.3)); }, 0, 1), std::vector<double>{});
  // Where the formula cannot be computed there is nothing to find, and next to it a root is.
  EXPECT_EQ(Roots([](double x) { return std::sqrt(x) - 0.5; }, -1, 1), std::vector<double>{0.25});
  EXPECT_EQ(Roots([](double) { return std::nan(""); }, -1, 1), std::vector<double>{});
  // A formula that gives the target all along gives one root, not a thousand.
  EXPECT_EQ(Roots([](double) { return 3.0; }, -1, 1, 3).size(), 1u);
  // An empty range is its one point.
  EXPECT_EQ(Roots([](double x) { return x; }, 2, 2, 2), std::vector<double>{2});
  EXPECT_TRUE(Roots([](double x) { return x; }, 2, 2, 3).empty());
}

TEST(SolveBackwards, StopsWhereTheFormulaTellsNoCloserValue) {
  // Single precision: the bracket ends one single-precision step wide.
  const auto single =
      SolveBackwards([](double x) { return ToSingle(x * 3); }, FormulaPrecision::Single, 0, 10, 7);
  ASSERT_EQ(single.size(), 1u);
  EXPECT_LE(single[0].Hi - single[0].Lo, 2 * 0x1p-23 * 2.4);
  EXPECT_NEAR(single[0].X, 7.0 / 3, 3e-7);
  // 15 digits: the root is the formula's to its last digit.
  const auto display =
      SolveBackwards([](double x) { return x * 3; }, FormulaPrecision::Display, 0, 10, 7);
  ASSERT_EQ(display.size(), 1u);
  EXPECT_EQ(GeneralFormat(display[0].X), "2.33333333333333");
}

TEST(ShortestDecimalWithin, FewestDigits) {
  struct Case {
    double lo, hi, want;
  } cases[] = {{29.999998, 30.000002, 30}, {-1, 1, 0},     {0.12345, 0.12355, 0.1235},
               {-2.5, -2.4, -2.5},         {7, 7, 7},      {1e-300, 3e-300, 2e-300},
               {149.9, 150.2, 150},        {0.1, 0.1, 0.1}};
  for (const Case& c : cases) EXPECT_EQ(ShortestDecimalWithin(c.lo, c.hi), c.want) << c.lo;
}

}  // namespace
}  // namespace qrv
