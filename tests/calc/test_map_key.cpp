// The keyboard map: typed characters to keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc_test_util.h"

namespace qrv {
namespace {

// Checks which key a typed character presses, by collecting key numbers through the calculator's
// hooks. The recorder reports that recording is on, so a press lands in its list and an ignored
// character leaves it empty. Two further tests type whole strings and read the display and state
// instead.
struct Recorder : CalcHooks {
  std::vector<int> Keys;
  bool Recording() const override { return true; }
  void RecordKey(int key) override { Keys.push_back(key); }
};

TEST(MapKey, TypedCharactersPressKeys) {
  struct {
    int Ch;
    const char* Setup;
    int Key;  // -1: no key
  } cases[] = {
      {'0', "", 0},        {'7', "", 7},        {'.', "", 16},       {'-', "", 19},
      {'*', "", 20},       {'/', "", 21},       {'+', "", 18},       {'+', "rpn", -1},
      {13, "", 18},        {13, "rpn", 17},     {'A', "", -1},       {'A', "base16", 10},
      {'B', "base16", 11}, {'C', "base16", 12}, {'F', "base16", 15}, {'a', "base16", -1},
      {' ', "", -1},       {'x', "", -1},       {'=', "", -1},       {'G', "base16", -1},
      {'5', "base2", -1},  {'1', "base2", 1},   {'8', "base8", -1},  {'9', "base16", 9},
  };
  for (auto& c : cases) {
    Recorder rec;
    Calculator calc;
    calc.SetHooks(&rec);
    calc.Start();
    // The expected list holds the mapped key alone, so the mode tokens pressed here must not be
    // recorded.
    test::Press(calc, c.Setup);
    calc.MapKey(c.Ch);
    std::vector<int> expected;
    if (c.Key >= 0) expected.push_back(c.Key);
    EXPECT_EQ(rec.Keys, expected) << "character " << c.Ch << " after '" << c.Setup << "'";
  }
}

// The lower-case c drops the 3 but keeps 5 and the plus, so 4 and Enter make 9.
TEST(MapKey, UpperCaseCClearsAllLowerCaseCClearsTheEntry) {
  Calculator calc;
  calc.Start();
  for (char ch : std::string("5+3")) calc.MapKey(ch);
  calc.MapKey('c');
  EXPECT_EQ(calc.PendingOp, 18);
  EXPECT_EQ(calc.LastReadoutText, "0");
  for (char ch : std::string("4\r")) calc.MapKey(ch);  // Enter adds in ALG
  EXPECT_EQ(calc.LastReadoutText, "9");
  calc.MapKey('C');
  EXPECT_EQ(calc.PendingOp, kNoOperation);
  EXPECT_EQ(calc.FormulaHistory, "");
  EXPECT_EQ(calc.YValue, 0);
}

// The second backspace takes the point, so the 7 extends 12 to 127 instead of starting a fraction.
TEST(MapKey, BackspaceRemovesTheLastTypedCharacter) {
  Calculator calc;
  calc.Start();
  for (char ch : std::string("12.5")) calc.MapKey(ch);
  calc.MapKey(8);
  calc.MapKey(8);
  EXPECT_EQ(calc.LastReadoutText, "12");
  calc.MapKey('7');
  EXPECT_EQ(calc.LastReadoutText, "127");
}

}  // namespace
}  // namespace qrv
