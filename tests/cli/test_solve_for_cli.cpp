// `quorvance solve --for`: the known answers of the backwards solve, from the command line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_runner.h"
#include "support/solve_cases.h"

namespace {

using qrv::test::Outcome;

class SolveFor : public qrv::test::CommandTest {
 protected:
  // Teaches the program the formulas that the shared cases solve by name. The ASSERT leaves only
  // this helper: after a failed learn the calling test still goes on.
  void LearnShared() {
    for (const qrv::test::LearnedTokens& l : qrv::test::kSolveLearned) {
      Outcome learn =
          Quorvance(std::string("learn '") + l.Name + "' " + (l.Rpn ? "--rpn " : "") + l.Tokens);
      ASSERT_EQ(learn.Status, 0) << Err();
    }
  }
};

// Seventeen significant digits are enough for any double to read back as the same value, so the
// program solves for exactly the target and range of the case. The longest such text, about 24
// characters, fits the buffer.
std::string Number(double x) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", x);
  return buf;
}

TEST_F(SolveFor, KnownAnswers) {
  // Has to come before the loop, as a case may name a learned formula.
  LearnShared();
  for (const qrv::test::SolveCase& c : qrv::test::SolveCases()) {
    SCOPED_TRACE(c.What);
    std::string args = std::string("solve '") + c.Formula + "'";
    for (const auto& [n, value] : c.Params) args += " --param " + std::to_string(n) + "=" + value;
    args += " --for " + std::to_string(c.For) + " --target " + Number(c.Target) + " --range " +
            Number(c.From) + " " + Number(c.To);
    Outcome run = Quorvance(args);
    std::vector<double> roots;
    std::istringstream lines(run.Out);
    // One root per line. strtod gives 0 for a line that is no number, so stray text shows up as a
    // wrong count or a wrong root.
    for (std::string line; std::getline(lines, line);)
      roots.push_back(std::strtod(line.c_str(), nullptr));
    // The count must match before the loop below indexes both lists by i.
    ASSERT_EQ(roots.size(), c.Roots.size()) << run.Out;
    for (std::size_t i = 0; i < roots.size(); ++i)
      EXPECT_NEAR(roots[i], c.Roots[i], c.Tolerance) << i;
    // A solve that finds nothing exits with 1, apart from the 2 of a usage error.
    if (c.Roots.empty()) {
      EXPECT_EQ(run.Status, 1);
      EXPECT_NE(Err().find("no value of "), std::string::npos) << Err();
    } else {
      EXPECT_EQ(run.Status, 0) << Err();
      EXPECT_EQ(Err(), "");
    }
  }
}

TEST_F(SolveFor, PrintsShortRootsJsonAndSaysWhenThereIsNone) {
  // The range runs downwards, yet the roots come out ascending: sin 30 = sin 150 = .5, and a full
  // turn more gives 390 and 510.
  Outcome sine = Quorvance("solve 8 --param 1=1 --for 2 --target .5 --range 720 0");
  EXPECT_EQ(sine.Status, 0);
  EXPECT_EQ(sine.Out, "30\n150\n390\n510\n");

  Outcome json =
      Quorvance("solve 9 --param 1=1 --param 3=2 --for 2 --target 0 --range -1.3 2 --json");
  EXPECT_EQ(json.Status, 0);
  EXPECT_EQ(json.Out,
            "{\"parameter\": 2, \"name\": \"Variable\", \"target\": 0, \"roots\": "
            "[{\"x\": 0, \"value\": 0, \"touch\": true}]}\n");

  // With parameter 1 at 1 the sine never exceeds 1, so 2 is out of reach.
  Outcome none = Quorvance("solve 8 --param 1=1 --for 2 --target 2 --range 0 720");
  EXPECT_EQ(none.Status, 1);
  EXPECT_EQ(none.Out, "");
  EXPECT_EQ(Err(), "quorvance solve: no value of Angle (parameter 2) from 0 to 720 gives 2\n");
}

TEST_F(SolveFor, UsageErrors) {
  const char* cases[] = {
      "solve 8 --for 2 --range 0 1",               // no target
      "solve 8 --for 2 --target 1",                // no range
      "solve 8 --for 2 --target 1 --range 0",      // half a range
      "solve 8 --for 8 --target 1 --range 0 1",    // no such parameter
      "solve 8 --for 2 --target one --range 0 1",  // not a number
      "solve 8 --for 2 --target 1 --range 0 1 --bogus",
      "solve --for 2 --target 1 --range 0 1",  // no formula
  };
  for (const char* args : cases) {
    Outcome run = Quorvance(args);
    EXPECT_EQ(run.Status, 2) << args;
    EXPECT_EQ(run.Out, "") << args;
    EXPECT_NE(Err().find("quorvance solve: "), std::string::npos) << args << ": " << Err();
  }
  // An unknown formula name also exits with 2, not with the 1 of a solve without roots.
  Outcome missing = Quorvance("solve 'No such formula' --for 2 --target 1 --range 0 1");
  EXPECT_EQ(missing.Status, 2);
}

}  // namespace
