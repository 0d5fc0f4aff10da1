// Numbers on the command line: every numeric option takes only a whole decimal number of its
// form, and nothing the commands print or write changes with the desktop's locale.
#include <gtest/gtest.h>

#include <string>

#include "command_runner.h"
#include "support/decimal_comma_locale.h"

namespace qrv::test {
namespace {

class NumericOptions : public CommandTest {};

// A value that is not wholly a number of the option's form is a usage error: a message on
// standard error naming the option and the text, nothing on standard output, exit status 2.
TEST_F(NumericOptions, AnythingButANumberOfTheOptionsFormIsAUsageError) {
  struct Case {
    const char* Args;
    const char* Option;  // named in the message
    const char* Text;    // quoted in the message
  };
  const Case cases[] = {
      // A parameter's value: a decimal number with a point, optionally an exponent.
      {"solve 2 --param 1=abc", "--param", "1=abc"},
      {"solve 2 --param 1=1,5", "--param", "1=1,5"},
      {"solve 2 --param 1=", "--param", "1="},
      {"solve 2 --param '1= 5'", "--param", "1= 5"},
      {"solve 2 --param 1=2.5cm", "--param", "1=2.5cm"},
      {"solve 2 --param 1=1e999", "--param", "1=1e999"},
      {"solve 2 --param 1=inf", "--param", "1=inf"},
      {"solve 2 --param 1=nan", "--param", "1=nan"},
      {"solve 2 --param 1=0x10", "--param", "1=0x10"},
      {"solve 2 --param=2=1..5", "--param", "2=1..5"},
      // The parameter number: a whole number from 1 to 7.
      {"solve 2 --param 0=1", "--param", "0"},
      {"solve 2 --param 8=1", "--param", "8"},
      {"solve 2 --param 1.0=1", "--param", "1.0"},
      {"solve 2 --param ' 1=1'", "--param", " 1"},
      {"learn Name --param 1=x m1 =", "--param", "1=x"},
      {"learn Name --to 1=1,5 m1 =", "--to", "1=1,5"},
      {"keys --param 1=abc m1", "--param", "1=abc"},
      {"keys --param 1=-nan m1", "--param", "1=-nan"},
      // Ranges: both ends numbers, the parameter a whole number.
      {"table 2 --x 1 0 abc --y 2 0 1", "--x TO", "abc"},
      {"table 2 --x 1 0 1 --y 2 1,5 3", "--y FROM", "1,5"},
      {"table 2 --x 1.5 0 1 --y 2 0 1", "--x", "1.5"},
      {"table 2 --x 1 0 1 --y 2 0 1 --param 3=z", "--param", "3=z"},
      {"chart 8 --x 2 0 1e400 -o x.png", "--x TO", "1e400"},
      {"chart 8 --x 2 -inf 1 -o x.png", "--x FROM", "-inf"},
      // The plotter's point; a radius is never negative.
      {"plot --angle abc --radius 1", "--angle", "abc"},
      {"plot --angle 30 --radius 1,5", "--radius", "1,5"},
      {"plot --angle 30 --radius -1", "--radius", "-1"},
      {"plot --angle 30 --radius inf", "--radius", "inf"},
      {"plot --angle nan --radius 1", "--angle", "nan"},
      // The zoom: a factor from 0.25 to 8, before a command or within it.
      {"--zoom 1,5 keys 1", "--zoom", "1,5"},
      {"--zoom 0 keys 1", "--zoom", "0"},
      {"--zoom -2 keys 1", "--zoom", "-2"},
      {"--zoom nan keys 1", "--zoom", "nan"},
      {"--zoom inf keys 1", "--zoom", "inf"},
      {"plot --angle 30 --radius 1 --zoom 2x", "--zoom", "2x"},
      {"chart 8 --x 2 0 1 -o x.png --zoom 9", "--zoom", "9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Args);
    Outcome run = Quorvance(c.Args);
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_NE(run.Err.find(c.Option), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find(std::string("'") + c.Text + "'"), std::string::npos) << run.Err;
  }
  // Nothing was learned either.
  EXPECT_FALSE(std::filesystem::exists(dir + "/qrvnfmla.dat"));
}

TEST_F(NumericOptions, EveryFormOfADecimalNumberIsTaken) {
  struct Case {
    const char* Value;
    const char* Shown;
  } cases[] = {
      {"5", "5"},
      {"-5", "-5"},
      {"+2.5", "2.5"},
      {".5", ".5"},
      {"5.", "5"},
      {"1.5E+2", "150"},
      {"1e-3", ".001"},
      {"-1E-311", "-1E-311"},
      {"007", "7"},
      {"1E-400", "0"},
      {"99999999999999984", "1E+17"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Value);
    Outcome run = Quorvance(std::string("keys --param 1=") + c.Value + " m1");
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, std::string(c.Shown) + "\n");
  }
  EXPECT_EQ(Quorvance("plot --angle -30 --radius 0").Status, 0);
  EXPECT_EQ(Quorvance("--zoom .25 plot --angle 1e1 --radius 1E+1").Status, 0);
}

// The commands draw their pictures through Qt, which takes the desktop's locale for the whole
// process: under a decimal comma they print and write exactly what they do under C.
TEST_F(NumericOptions, OutputDoesNotChangeUnderADecimalComma) {
  const std::string solve = "solve 10 --param 1=3.5 --param 2=4.25 --param 3=5";
  const std::string table = "table 2 --x 1 .5 1.5 --y 2 1 2.5";
  const std::string chart = "chart 8 --param 1=1.5 --x 2 0 2.5 --param 3=2 -o ";
  const std::string plot = "plot --angle 30.5 --radius 2.5 -o ";
  Outcome solveC = Quorvance(solve), tableC = Quorvance(table);
  Outcome chartC = Quorvance(chart + Path("c.png")), plotC = Quorvance(plot + Path("p.png"));
  ASSERT_EQ(solveC.Status, 0);
  ASSERT_EQ(tableC.Status, 0);
  ASSERT_EQ(chartC.Status, 0);
  ASSERT_EQ(plotC.Status, 0);
  const std::string chartPng = Read("c.png"), plotPng = Read("p.png");

  QRV_UNDER_DECIMAL_COMMA(locale);
  EXPECT_EQ(Quorvance(solve).Out, solveC.Out);
  EXPECT_EQ(Quorvance(table).Out, tableC.Out);
  Outcome chartDe = Quorvance(chart + Path("c-de.png"));
  EXPECT_EQ(chartDe.Status, 0) << chartDe.Err;
  EXPECT_TRUE(Read("c-de.png") == chartPng) << "the chart's axis labels changed";
  Outcome plotDe = Quorvance(plot + Path("p-de.png"));
  EXPECT_EQ(plotDe.Out, plotC.Out);
  EXPECT_TRUE(Read("p-de.png") == plotPng);
  // A constants file in the folder is read, not set aside.
  { std::ofstream(dir + "/qrvncnst.dat", std::ios::binary) << "1\r\n2.5\r\n\"Half\"\r\n"; }
  Outcome listed = Quorvance("formulas");
  EXPECT_EQ(listed.Status, 0);
  EXPECT_EQ(listed.Err, "");
  EXPECT_FALSE(std::filesystem::exists(dir + "/qrvncnst.dat.bad"));
}

}  // namespace
}  // namespace qrv::test
