// Key sequences against what the readout shows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "calc_test_util.h"

namespace qrv {
namespace {

using test::Display;
using test::Press;

// Checks the calculator by pressing keys and reading back what it holds. Pairs of a key sequence
// and its expected readout go through one parameterised test body, grouped by topic: chains, error
// cases, entry, token forms, functions, angles and views. The tests after them build their own
// calculator, call Start, press keys and then look at state the readout alone can't show, such as
// the tape, the pending operation, the key states and the parameter bay. Where the calculator has
// to report back, a hook object is installed before Start.
struct Case {
  // Tokens separated by spaces. A token can be a key name (sqrt), a number (12), several keys run
  // together (2+3=), or one of the forms key:10 and paste:12abc. The empty sequence is a case too:
  // it shows the start-up readout.
  const char* Keys;
  // The exact text, so the form of a number matters as much as its value. A typed half reads "0.5"
  // but a computed one ".5"; the untouched display reads "0." but a cleared entry "0".
  const char* Shown;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of Case. Without it a failure would print the raw bytes of two pointers instead of the keys.
void PrintTo(const Case& c, std::ostream* os) {
  *os << "\"" << c.Keys << "\"";
}

// Has no members of its own: each instantiation adds a prefix and a list, which gives names such
// as Chains/Shows.Readout/0. The number is the position in the list, so a case inserted in the
// middle renumbers those after it.
class Shows : public ::testing::TestWithParam<Case> {};

// Chains run from left to right: "2 + 3 x 4 =" is (2 + 3) x 4 = 20. A further equals applies the
// last operator and operand again, so "2 + 3 = =" goes 5, 8, and "3 x 4 = =" goes 12, 48. The
// repeated operand is the finished one: in "2 + 9 sqrt = =" it is 3, not 9, which gives 5 and then
// 8.
TEST_P(Shows, Readout) {
  EXPECT_EQ(Display(GetParam().Keys), GetParam().Shown);
}

// ALG chains: no precedence, the repeat constant, parentheses.
INSTANTIATE_TEST_SUITE_P(
    Chains, Shows,
    ::testing::Values(Case{"", "0."},  //
                      Case{"2 + 3 =", "5"}, Case{"2 + 3 = =", "8"}, Case{"2 + 3 = = =", "11"},
                      Case{"2 + 3 +", "5"}, Case{"2 + 3 + 4 =", "9"}, Case{"5 - 3 =", "2"},
                      Case{"5 - 3 = =", "-1"}, Case{"2 + 3 x 4 =", "20"}, Case{"3 x 4 = =", "48"},
                      Case{"2 + 9 sqrt =", "5"}, Case{"2 + ( 3 x 4 ) =", "14"},
                      Case{"2 x ( 3 + ( 4 x 5 ) ) =", "46"}, Case{"5 + 0 =", "5"},
                      Case{"0 . 5", "0.5"}, Case{"1 / 3 =", ".333333333333333"},
                      Case{"2 + 3 = 7 x 2 =", "14"}, Case{"12 + 3 = + 1 =", "16"},
                      Case{"2 + 9 sqrt = =", "8"}, Case{"2 + ( 3 ) =", "5"},
                      Case{"( 2 + 3 = ) =", "5"}, Case{"2 x ( 3 + 4 = ) =", "14"},
                      // A prefix function waiting when a parenthesis opens takes its value.
                      Case{"sin ( 30 ) =", ".500000006698736"}, Case{"2 ^ ( 1 + 2 ) =", "8"},
                      Case{"sin ( 30 )", ".500000006698736"}, Case{"2 log ( 4 x 2 ) =", "3"},
                      Case{"5 ncr ( 1 + 1 ) =", "10"}, Case{"5 npr ( 4 - 2 ) =", "20"},
                      Case{"2 + sin ( 30 ) =", "2.50000000669874"},
                      Case{"2 ^ ( 3 ^ ( 1 + 1 ) ) =", "512"},
                      Case{"rad inv sin ( .5 ) =", ".523598775598299"},
                      Case{"inv sin ( cos 60 ) =", "29.9999986704455"},
                      Case{"rpn sin ( 30 )", ".500000006698736"}, Case{"2 ^ ( 1 + 2 ) + 1 =", "9"},
                      Case{"2 ^ ( 1 / 0 ) =", "Error"},
                      // A closing parenthesis with none open does nothing.
                      Case{"5 ) + 1 =", "6"}, Case{"2 + 5 ) =", "7"}, Case{"( 5 ) ) + 1 =", "6"},
                      Case{"1 . 5 )", "1.5"}, Case{"1 . 5 ) 2", "1.52"}, Case{"2 + 3 = ) =", "8"},
                      Case{"sin 30 ) =", ".500000006698736"}, Case{"rpn 2 enter 5 ) -", "3"}));

// The faults the engine mends.
INSTANTIATE_TEST_SUITE_P(
    Mends, Shows,
    ::testing::Values(Case{"0 / 5 =", "0"}, Case{"0 / 5 = =", "0"}, Case{"5 / 0 =", "Error"},
                      Case{"rpn 5 enter 0 /", "0"}, Case{"rpn 0 enter 5 /", "Error"},
                      Case{"5 =", "5"}, Case{"1 exp 5", "1E+05"}, Case{"1 exp 5 =", "100000"},
                      Case{"1 exp 5 x 2 =", "200000"}, Case{"1 exp 5 + 1 =", "100001"},
                      Case{"5 + 3", "3"}, Case{"5 + 3 =", "8"}, Case{"1 e^x", "2.71828182845905"},
                      Case{"0 e^x", "1"}, Case{"1 ln", "0"}, Case{"0 ln", "Error"},
                      Case{"1000 e^x", "Error"}, Case{"1 0 0 n! x 1 0 0 n! x 1 0 0 n! =", "Error"},
                      Case{"3 +/- n!", "Error"}, Case{"171 n!", "Error"},
                      Case{"170 n!", "7.25741561530799E+306"}, Case{"3000000000 and 1 =", "Error"},
                      Case{"3000000000 not", "Error"}, Case{"5000000000 base16", "Error"},
                      Case{"5 +/- base2", "-101.000000000000000"}, Case{"1 exp 5 exp", "1"},
                      Case{"1 exp 5 clearentry", "0"}));

// Entry rules: the 20-character limit, the point, exponent digits, the sign.
INSTANTIATE_TEST_SUITE_P(
    Entry, Shows,
    ::testing::Values(
        Case{"12345678901234567890", "12345678901234567890"},
        Case{"123456789012345678901", "12345678901234567890"}, Case{"1 . 2 . 3", "1.23"},
        Case{".", "0."}, Case{". 5", "0.5"}, Case{"1 exp 1 2", "1E+12"},
        Case{"1 exp 1 2 3", "1E+23"}, Case{"1 exp 2 +/-", "1E-02"}, Case{"1 exp 2 +/- =", ".01"},
        Case{"5 +/-", "-5"}, Case{"5 +/- 3", "-53"}, Case{"5 +/- +/-", "5"},
        Case{"5 . +/- 5", "-5.5"}, Case{"1 . 0 +/- 5 =", "-1.05"}, Case{". +/- 5", "-0.5"},
        Case{"base2 1 0 +/- 1", "-101"}, Case{"base2 1 0 +/- 1 =", "-101.000000000000000"},
        Case{"currency 5 +/- 3 =", "($53.00)"}, Case{"2 + 3 = +/-", "-5"},
        Case{"1 2 3 backspace", "12"}, Case{"1 2 backspace backspace", "0."},
        Case{"1 . backspace 5", "15"}, Case{"1 . backspace . 5", "1.5"},
        Case{"1 exp 2 3 backspace", "1E+02"}, Case{"2 + 3 = backspace", "5"}, Case{"key:10", "0."},
        Case{"paste:12abc + 1 =", "13"}, Case{"5 + paste:3 =", "8"},
        // A paste shows its value at once, also over a number being typed.
        Case{"7 paste:12abc", "12"}, Case{"7 paste:12 3", "3"},
        Case{"base16 paste:ff", "FF.00000000000000000"}, Case{"paste:1e999", "Error"}));

// Numbers with their sign and exponent, and keys run together in one token.
INSTANTIATE_TEST_SUITE_P(
    TokenForms, Shows,
    ::testing::Values(Case{"-1", "-1"}, Case{"-2.5E-3", "-2.5E-03"}, Case{"-2.5E-3 =", "-.0025"},
                      Case{"1e5", "1E+05"}, Case{"1E+12 =", "1000000000000"}, Case{"-.5", "-0.5"},
                      Case{"-1 + 3 =", "2"}, Case{"1+2=", "3"}, Case{"(2+3)*4=", "20"},
                      Case{"2x3=", "6"}, Case{"2*-3=", "-6"}, Case{"5--3=", "8"}, Case{"5-3=", "2"},
                      Case{"-1+2=", "1"}, Case{"2^10=", "1024"}, Case{"50%", ".5"},
                      Case{"1e2+1=", "101"}, Case{"base16 -ff", "-FF"},
                      Case{"base16 1e+1=", "1F.00000000000000000"}, Case{"base16 Ab", "AB"},
                      Case{"base2 -101", "-101"}));

// Functions and operators.
INSTANTIATE_TEST_SUITE_P(
    Functions, Shows,
    ::testing::Values(
        Case{"7 mod 3 =", "1"}, Case{"7.5 mod 2 =", "0"}, Case{"7 +/- mod 3 =", "-1"},
        Case{"7 mod 0 =", "Error"}, Case{"12 and 10 =", "8"}, Case{"12 or 10 =", "14"},
        Case{"12 xor 10 =", "6"}, Case{"12 eqv 10 =", "-7"}, Case{"12 imp 10 =", "-5"},
        Case{"12 not", "-13"}, Case{"0 n!", "1"}, Case{"5 n!", "120"}, Case{"2.5 n!", "Error"},
        Case{"5 ncr 2 =", "10"}, Case{"5 npr 2 =", "20"}, Case{"5 ncr 0 =", "1"},
        Case{"5 ncr 1 =", "5"}, Case{"5 ncr 7 =", "0"}, Case{"5 npr 0 =", "1"},
        Case{"5 ncr 2 +/- =", "Error"}, Case{"5 ncr 1.5 =", "Error"}, Case{"2.5 ncr", "Error"},
        Case{"5 +/- ncr 2 =", "Error"}, Case{"5 +/- ncr 0 =", "Error"},
        Case{"5 +/- npr 2 =", "Error"}, Case{"1 +/- npr 0 =", "Error"},
        Case{"52 ncr 5 =", "2598960"}, Case{"50 ncr 25 =", "126410606437752"},
        Case{"2 log 8 =", "3"}, Case{"1 log 8 =", "Error"}, Case{"2 log 0 =", "Error"},
        Case{"2 ^ 10 =", "1024"}, Case{"2 +/- ^ .5 =", "Error"}, Case{"4 1/x", ".25"},
        Case{"0 1/x", "Error"}, Case{"9 sqrt", "3"}, Case{"9 +/- sqrt", "Error"},
        Case{"50 %", ".5"}, Case{"1 exp 99 x 1 exp 99 x 1 exp 99 x 1 exp 99 =", "Error"}));

// Angles: Pi is 3.1415927, so degree results carry its error; poles show Error.
INSTANTIATE_TEST_SUITE_P(
    Angles, Shows,
    ::testing::Values(
        Case{"tan 90 =", "Error"}, Case{"tan 270 +/- =", "Error"}, Case{"sec 90 =", "Error"},
        Case{"cotan 180 =", "Error"}, Case{"cotan 0 =", "Error"}, Case{"cosec 360 =", "Error"},
        Case{"grad tan 100 =", "Error"}, Case{"rad tan 1.57079635 =", "Error"},
        Case{"rad cotan 3.1415927 =", "Error"}, Case{"tan 180 =", "4.64102066662849E-08"},
        Case{"grad cosec 200 =", "Error"}, Case{"tan 45 =", "1.0000000232051"},
        Case{"inv sin 2 =", "Error"}, Case{"inv cos 1.5 =", "Error"}, Case{"inv sec .5 =", "Error"},
        Case{"inv cosec .5 =", "Error"}, Case{"rad inv hyp tan .5 =", ".549306144334055"},
        Case{"rad inv hyp tan 1 =", "Error"}, Case{"rad inv hyp cos .5 =", "Error"},
        Case{"rad hyp cosec 0 =", "Error"}, Case{"rad hyp cos 0 =", "1"}, Case{"rad sin 0 =", "0"},
        Case{"rad cos 0 =", "1"}, Case{"rad inv tan 1 =", ".785398163397448"},
        // The inverses are exact in radians: no eight-digit pi in them.
        Case{"rad inv cotan 0 =", "1.5707963267949"}, Case{"rad inv sin 1 =", "1.5707963267949"},
        Case{"rad inv cotan 1 =", ".785398163397448"}));

// Bases, the currency format, DMS, dimming.
INSTANTIATE_TEST_SUITE_P(
    Views, Shows,
    ::testing::Values(
        Case{"10 base16", "A.000000000000000000"}, Case{"8 base2", "1000.000000000000000"},
        Case{".625 base2", ".1010000000000000000"}, Case{".625 base2 base10", ".625"},
        Case{"255 base16 base8", "377.0000000000000000"},
        Case{"base16 F F + 1 =", "100.0000000000000000"}, Case{"base16 F F base10", "255"},
        Case{"base2 1 0 1 + 1 =", "110.0000000000000000"}, Case{"base2", ".0000000000000000000"},
        Case{"base2 5", ".0000000000000000000"}, Case{"base16 1 exp 5", "15"},
        Case{"3 exp 5 base16 base10", "300000"}, Case{"currency 5 =", "$5.00"},
        Case{"currency 5 +/- =", "($5.00)"}, Case{"currency 0 =", "0.00"},
        Case{"currency 9 = sqrt", "$3.00"}, Case{"currency 1 / 3 =", "$0.33"},
        Case{"5 currency", "$5.00"}, Case{"currency 5 = currency", "5"},
        Case{"base16 currency 5 +", "5.000000000000000000"},
        Case{"12.5 dms",
             "12\xC2\xB0"
             "30'00.00\""},
        Case{"12.5 dms 3 + 4 =",
             "12\xC2\xB0"
             "30'00.00\""},
        Case{"1.5 +/- dms",
             "-1\xC2\xB0"
             "30'00.00\""},
        Case{".5 +/- dms",
             "-0\xC2\xB0"
             "30'00.00\""},
        Case{"12.5 dms clearall", "0"}, Case{"2 dim", "2"}, Case{"5 / 0 = dim", "Error"}));

// Pins the state that the other tests take as their starting point: algebraic notation, base 10,
// degrees, nothing pending. The entry text is empty while the readout already shows "0.", so the
// two must be kept apart.
TEST(Calculator, StartsInItsStartUpState) {
  Calculator calc;
  calc.Start();
  EXPECT_EQ(calc.EntryText, "");
  EXPECT_EQ(calc.LastReadoutText, "0.");
  EXPECT_EQ(calc.PendingOp, kNoOperation);
  EXPECT_EQ(calc.AlgMode, Notation::Alg);
  EXPECT_EQ(calc.NumberBase, 10);
  EXPECT_EQ(calc.FullTurn, 360);
  // The factor is built from 3.1415927, not from a full-precision pi. The comparison allows only a
  // few units in the last place, so a more exact constant would fail here and would also change
  // the last digits in the angle cases above.
  EXPECT_DOUBLE_EQ(calc.ToRad, 3.1415927 / 180);
  EXPECT_EQ(calc.SegmentColor, Rgb(64, 255, 64));
  EXPECT_EQ(calc.Key17Caption, "=");
  EXPECT_EQ(calc.Key17Top, 1800);
  EXPECT_EQ(calc.Key17Height, 252);
  EXPECT_EQ(calc.ActiveBaseCaption, "Base 10");
  // Keys 10 to 15 are the digits A to F, which base 10 has no use for. Key 16, the point, and the
  // keys after it stay enabled.
  for (int k = 0; k < kKeyCount; ++k) {
    EXPECT_EQ(calc.KeyEnabled[static_cast<std::size_t>(k)], k < 10 || k > 15) << k;
  }
}

// The multiplication first completes 2 + 3, then sqrt works on that result as the second operand.
// The tape writes digits and the plus as they are and puts the other keys here in brackets; equals
// and Enter are one key, hence their shared tag.
TEST(Calculator, EqualsShowsTotalAndTheTapeRecordsTags) {
  Calculator calc;
  calc.Start();
  Press(calc, "2 + 3 x sqrt =");
  EXPECT_EQ(calc.IndicatorText, " Total");
  EXPECT_EQ(calc.FormulaHistory, "2 + 3 [X] [sqrt] [= | Enter]");
  Press(calc, "clearall");
  EXPECT_EQ(calc.FormulaHistory, "");
  EXPECT_EQ(calc.IndicatorText, "");
}

// A prefix function waits for its operand, and until then the indicator spells out the prefixes
// and the name, each after a blank. The flags behind the prefixes must go down together with the
// waiting function, or they would change the next one.
TEST(Calculator, PrefixFunctionsNameThemselvesUntilTheyComplete) {
  Calculator calc;
  calc.Start();
  Press(calc, "inv hyp sin");
  EXPECT_EQ(calc.IndicatorText, " arc hyp sin");
  EXPECT_TRUE(calc.ArcOn);
  EXPECT_TRUE(calc.HypOn);
  EXPECT_EQ(calc.PendingFunction, 25);
  // The 1 is the operand and the plus ends it, so the waiting function is worked out before the
  // addition is taken up.
  Press(calc, "1 +");
  EXPECT_EQ(calc.IndicatorText, "");
  EXPECT_FALSE(calc.ArcOn);
  EXPECT_FALSE(calc.HypOn);
  EXPECT_EQ(calc.PendingFunction, kNoFunction);
  Press(calc, "hyp 2 log");  // log clears the prefixes first
  // log stands between two operands ("2 log 8 =" is 3), so after the 2 it still waits for the
  // second one and stays named.
  EXPECT_EQ(calc.IndicatorText, " log");
  EXPECT_FALSE(calc.HypOn);
}

// The 4 turns into -4 and its root fails, while 5 + is still pending. Clearing the entry lifts the
// lock and drops only the failed operand, so "4 =" finishes the old sum: 5 + 4 = 9.
TEST(Calculator, ErrorLocksTheKeypadUntilClearEntryWhichKeepsThePendingOperation) {
  Calculator calc;
  calc.Start();
  Press(calc, "5 + 4 +/- sqrt");
  EXPECT_TRUE(calc.ErrorShown);
  EXPECT_EQ(calc.LastReadoutText, "Error");
  // Taken after the failing key, so the comparison below covers just the keys pressed during the
  // lock.
  std::string tape = calc.FormulaHistory;
  Press(calc, "7 x =");
  EXPECT_EQ(calc.LastReadoutText, "Error");
  EXPECT_EQ(calc.FormulaHistory, tape);  // ignored keys are not on the tape either
  Press(calc, "clearentry");
  EXPECT_FALSE(calc.ErrorShown);
  EXPECT_EQ(calc.LastReadoutText, "0");
  Press(calc, "4 =");
  EXPECT_EQ(calc.LastReadoutText, "9");
}

// In RPN the Enter key adds the entry to a running total: 5, then 5 + 3 = 8. The other operators
// put the entry first, so "10 -" is 10 - 8 = 2. Division follows the same order in the cases
// above: with 5 as the total, "0 /" is 0 / 5 = 0, and with 0 as the total, "5 /" is an error.
TEST(Calculator, RpnEnterAddsAndDisablesThePlusKey) {
  Calculator calc;
  calc.Start();
  Press(calc, "rpn");
  EXPECT_EQ(calc.Key17Caption, "Enter");
  // The key grows upwards and keeps its bottom edge: 1800 + 252 and 1560 + 492 both come to 2052.
  // Top and height therefore have to change together.
  EXPECT_EQ(calc.Key17Top, 1560);
  EXPECT_EQ(calc.Key17Height, 492);
  // Key 18 is the plus, which has no work left once Enter adds.
  EXPECT_FALSE(calc.KeyEnabled[18]);
  Press(calc, "5 enter");
  EXPECT_EQ(calc.LastReadoutText, "5");
  Press(calc, "3 enter");
  EXPECT_EQ(calc.LastReadoutText, "8");
  Press(calc, "+");  // disabled: nothing happens
  EXPECT_EQ(calc.FormulaHistory, "5 [= | Enter] 3 [= | Enter]");
  Press(calc, "10 -");  // the new number minus the running total
  EXPECT_EQ(calc.LastReadoutText, "2");
  Press(calc, "alg");
  EXPECT_TRUE(calc.KeyEnabled[18]);
  EXPECT_EQ(calc.Key17Caption, "=");
}

// A token is accepted or refused as a whole, before its first key is pressed. "2+3sqrt" starts
// with good keys, yet nothing of it may reach the calculator. "1e" lacks its exponent digits,
// "1e123" has one too many, and "A" is no digit in base 10.
TEST(Calculator, AnUnknownTokenPressesNothing) {
  for (const char* token : {"bad", "A", "1e", "1e123", "2+3sqrt", "1+2=!", "-", "2+q", "e"}) {
    Calculator calc;
    calc.Start();
    // Leaves a number, a pending operator and a tape that isn't empty, so even a single stray key
    // would show up in the comparisons.
    Press(calc, "7 +");
    const std::string tape = calc.FormulaHistory;
    const bool known = PressToken(calc, token);
    // The string_view makes this compare the characters; == between two const char pointers would
    // compare addresses.
    if (std::string_view(token) == "-") {
      EXPECT_TRUE(known);  // the minus key itself
      continue;
    }
    EXPECT_FALSE(known) << token;
    EXPECT_EQ(calc.FormulaHistory, tape) << token;
    EXPECT_EQ(calc.LastReadoutText, "7") << token;
  }
  // Whether a token is known depends on the base: b, a and d are all digits in base 16, so the
  // word refused above is now a number, shown in capitals.
  Calculator calc;
  calc.Start();
  Press(calc, "base16");
  EXPECT_TRUE(PressToken(calc, "bad"));  // digits there
  EXPECT_EQ(calc.LastReadoutText, "BAD");
}

// Each base enables the digit keys below it and disables the rest. For base 2 that leaves keys 0
// and 1 out of 0 to 15.
TEST(Calculator, BasesEnableTheirDigitKeys) {
  struct {
    const char* Token;
    int Base;
    int HighestDigit;
  } cases[] = {{"base16", 16, 15}, {"base10", 10, 9}, {"base8", 8, 7}, {"base2", 2, 1}};
  for (auto& c : cases) {
    Calculator calc;
    calc.Start();
    Press(calc, c.Token);
    EXPECT_EQ(calc.NumberBase, c.Base);
    EXPECT_EQ(calc.ActiveBaseCaption, "Base " + std::to_string(c.Base));
    // The loop runs one past the digit F to take in key 16, the point, which stays enabled in all
    // four bases.
    for (int k = 0; k <= 16; ++k) {
      EXPECT_EQ(calc.KeyEnabled[static_cast<std::size_t>(k)], k <= c.HighestDigit || k == 16)
          << c.Token << " key " << k;
    }
  }
}

// The currency format goes with base 10 only. A change to base 16 switches it off, and pressing
// its key there leaves it off, so the flag and another base are never on together in this
// sequence.
TEST(Calculator, BaseChangeClearsTheCurrencyBoxWhichRefusesOtherBases) {
  Calculator calc;
  calc.Start();
  Press(calc, "currency 5 = base16");
  EXPECT_FALSE(calc.CurRound);
  Press(calc, "currency");
  EXPECT_FALSE(calc.CurRound);
}

// The second press must bring back the start-up colour exactly, so the key works as a toggle
// between two fixed sets of colours.
TEST(Calculator, DimmingTogglesTheSegmentColour) {
  Calculator calc;
  calc.Start();
  Press(calc, "dim");
  EXPECT_EQ(calc.SegmentColor, Rgb(64, 64, 64));
  EXPECT_EQ(calc.DisplayBackColor, Rgb(128, 128, 128));
  EXPECT_TRUE(calc.Dimmed);
  Press(calc, "dim");
  EXPECT_EQ(calc.SegmentColor, Rgb(64, 255, 64));
  EXPECT_EQ(calc.DisplayBackColor, Rgb(32, 32, 32));
}

TEST(Calculator, DmsViewKeepsTheDecimalValueAndFreezesTheDisplay) {
  Calculator calc;
  calc.Start();
  Press(calc, "12.5 dms");
  EXPECT_TRUE(calc.QuietMode);
  std::string tape = calc.FormulaHistory;
  Press(calc, "x 2 =");
  EXPECT_EQ(calc.XValue, 25);
  EXPECT_EQ(calc.FormulaHistory, tape);  // the tape rests too
  // The literal is split after the degree sign because a hex escape takes in every hex digit that
  // follows; the 3 and 0 of the minutes would otherwise become part of it. The same split appears
  // in the cases above.
  EXPECT_EQ(calc.LastReadoutText,
            "12\xC2\xB0"
            "30'00.00\"");
  Press(calc, "clearall");
  EXPECT_FALSE(calc.QuietMode);
  EXPECT_FALSE(calc.DmsShown);
}

// A unit key replaces the conversion factors and leaves the number alone. Half a turn over
// 3.1415927 gives the factor from radians: 200 / 3.1415927 for grad. In radians the factor is 1
// and a full turn is 2 x 3.1415927.
TEST(Calculator, AngleUnitsSetTheirFactors) {
  Calculator calc;
  calc.Start();
  Press(calc, "30 grad");
  EXPECT_EQ(calc.LastReadoutText, "30");  // the number is not converted
  EXPECT_EQ(calc.FullTurn, 400);
  EXPECT_DOUBLE_EQ(calc.FromRad, 200 / 3.1415927);
  Press(calc, "rad");
  EXPECT_EQ(calc.ToRad, 1);
  EXPECT_DOUBLE_EQ(calc.FullTurn, 2 * 3.1415927);
  // Coming back from radians has to restore 360 itself; the factors are set afresh for each unit,
  // not scaled from the last one.
  Press(calc, "deg");
  EXPECT_EQ(calc.FullTurn, 360);
}

// The expected values are the mathematical ones, and the tolerance takes up the short pi. The unit
// also applies to hyperbolic arguments: in degrees "hyp sin 1" is the sinh of 3.1415927 / 180, not
// of 1.
TEST(Calculator, TrigonometryCarriesTheErrorOfPi) {
  struct {
    const char* Keys;
    double Value;
  } cases[] = {
      {"sin 30 =", 0.5},
      {"inv sin .5 =", 30},
      {"inv sin 1 =", 90},
      {"inv cos 0 =", 90},
      {"inv sec 2 =", 60},
      {"inv cosec 2 =", 30},
      {"inv cotan 1 =", 45},
      {"inv tan 1 =", 45},
      {"sin 180 =", 0},
      {"cos 60 =", 0.5},
      {"sec 60 =", 2},
      {"cosec 30 =", 2},
      {"cotan 45 =", 1},
      {"grad sin 100 =", 1},
      {"rad sin 1.5 =", std::sin(1.5)},
      {"hyp sin 1 =", std::sinh(3.1415927 / 180)},
      {"rad hyp tan 1 =", std::tanh(1)},
      {"rad inv hyp sin 1 =", std::asinh(1)},
      {"rad inv hyp cos 2 =", std::acosh(2)},
      {"rad hyp sec 1 =", 1 / std::cosh(1)},
      {"rad hyp cotan 1 =", 1 / std::tanh(1)},
  };
  for (auto& c : cases) {
    Calculator calc;
    calc.Start();
    Press(calc, c.Keys);
    // Checked as well as the value, so that a case which ends in an error is reported as one.
    EXPECT_FALSE(calc.ErrorShown) << c.Keys;
    // The tolerance is absolute up to 1 and relative above it. "sin 180" misses 0 by about 4.6e-8,
    // well within 1e-6, and a result of 90 may be off by 9e-5. A purely relative tolerance would
    // allow nothing at all around 0.
    EXPECT_NEAR(calc.XValue, c.Value, 1e-6 * std::max(1.0, std::fabs(c.Value))) << c.Keys;
  }
}

// The result, about 2.7e299, fits a double, but 1000! does not; even 171! is an error in the cases
// above. The combination therefore can't be worked out as a quotient of factorials, and its
// running product has to stay in range too.
TEST(Calculator, CombinationsOfLargeNumbersStayInRange) {
  Calculator calc;
  calc.Start();
  Press(calc, "1000 ncr 500 =");
  EXPECT_FALSE(calc.ErrorShown);
  // Compares the ratio with 1, which makes the tolerance relative: about 13 digits must agree. An
  // absolute tolerance would have to be near 1e286 to say the same.
  EXPECT_NEAR(calc.XValue / 2.7028824094543655e299, 1, 1e-13);
}

// Opens as many parentheses as are allowed, which must work, and then one more, which must not.
// The innermost 3 has to come out through every level unchanged for the sum 2 + 3 to be 5.
TEST(Calculator, ParenthesesNestToTheirLimit) {
  std::string open;
  for (int i = 0; i < kMaxParenDepth; ++i) open += "( ";
  Calculator calc;
  calc.Start();
  Press(calc, "2 + " + open + "3");
  EXPECT_FALSE(calc.ErrorShown);
  EXPECT_EQ(calc.ParenDepth, kMaxParenDepth);
  std::string close;
  for (int i = 0; i < kMaxParenDepth; ++i) close += ") ";
  Press(calc, close + "=");
  EXPECT_EQ(calc.LastReadoutText, "5");
  // The sequence clears first, so the depth counts from zero again and only the last parenthesis
  // goes beyond the limit. The blank that ends the opened string keeps that one a separate token.
  Press(calc, "clearall " + open + "(");
  EXPECT_TRUE(calc.ErrorShown);
  // A floor for the constant itself: the limit may be raised, but lowering it under 25 fails here.
  EXPECT_GE(kMaxParenDepth, 25);
}

// The keys count from 1 and the registers from 0, so m2 recalls register 1. Outside a replay the
// key gives the register's own value; in a replay the registers marked as axes can give the point
// of the range instead.
TEST(Calculator, ParameterKeysRecallTheBay) {
  Calculator calc;
  calc.Start();
  calc.Bay.SetParam(1, "2.50");
  Press(calc, "m2");
  EXPECT_EQ(calc.XValue, 2.5);
  EXPECT_EQ(calc.LastReadoutText, "2.5");  // redisplayed in the current format
  Press(calc, "x 4 =");
  EXPECT_EQ(calc.LastReadoutText, "10");
  // During a replay the axis parameters give the range values, as single-precision texts.
  Press(calc, "clearall");
  calc.MarkReplayPrepared();
  // Register 0 becomes the x axis and register 2 the y axis, so m1 and m3 are the keys that the
  // range can take over.
  calc.Bay.MarkXAxis(0);
  calc.Bay.MarkYAxis(2);
  // The 7 differs from the 3 stored in register 2 just below, so each later result tells which of
  // the two was recalled.
  calc.SetRangePoint(0.1, 7);
  calc.Bay.SetParam(2, "3");
  Press(calc, "m1");
  // In single precision 0.1 is slightly off; seven digits hide that, where fifteen would show it.
  EXPECT_EQ(calc.EntryText, ".1");
  Press(calc, "m3 +");
  EXPECT_EQ(calc.XValue, 3);  // one axis only: the register's own value
  calc.BeginRange(true);      // a table: both axes run, quietly
  // The 3 from before is still waiting with its plus, and m3 now gives the range value: 3 + 7 =
  // 10. The register's own value would have made 6.
  Press(calc, "m3 =");
  EXPECT_EQ(calc.XValue, 10);
}

// Whatever text a bay box holds, M1 shows the value the calculator takes from it, in every
// base and also with the degrees view still on after a chart or table has redrawn the display
// (the display never reads "Error" without the error).
TEST(Calculator, RecalledTextShowsTheValueItReads) {
  struct {
    bool DegreesView;
    const char* Before;
    // Text as it stands in the box, not always a number. In base 16 the word "Error" starts with
    // the digit E, so its value is 14; in the other bases it starts with no digit and gives 0.
    const char* BayText;
    const char* Shown;
  } cases[] = {
      {false, "base16", "Error", "E.000000000000000000"},
      {false, "base16", "  7  ", "7.000000000000000000"},
      {false, "base16", "FF", "FF.00000000000000000"},
      {false, "base8", "Error", ".0000000000000000000"},
      {false, "base2", "Error", ".0000000000000000000"},
      {false, "base10", "Error", "0"},
      {true, "base2", "Error", ".0000000000000000000"},
      {true, "base16", "1A", "1A.00000000000000000"},
      {true, "base16 1 +", "Error", "E.000000000000000000"},
  };
  for (const auto& c : cases) {
    Calculator calc;
    calc.Start();
    calc.Bay.SetParam(0, c.BayText);
    if (c.DegreesView) {
      // Switches the degrees view on before the recall, with a number that none of the expected
      // texts contains.
      Press(calc, "3 0 dms");
      calc.EndRange();  // as a range evaluation leaves it
    }
    Press(calc, std::string(c.Before) + " m1");
    EXPECT_FALSE(calc.ErrorShown) << c.Before << " / " << c.BayText;
    EXPECT_EQ(calc.LastReadoutText, c.Shown) << c.Before << " / " << c.BayText;
    // The readout and the entry text must agree, so that what is shown is also what the next key
    // works on.
    EXPECT_EQ(calc.EntryText, c.Shown) << c.Before << " / " << c.BayText;
  }
}

// The first press sets the values and the end values to "0" but keeps names, captions and axis
// choice; the second press takes those as well. The hook is told which of the two it was.
TEST(Calculator, ClearAllClearsTheBayInTwoStages) {
  struct Hooks : CalcHooks {
    int Cleared = 0;
    bool Everything = false;
    void BayCleared(bool everything) override {
      ++Cleared;
      Everything = everything;
    }
  } hooks;
  // Declared after the hooks object and therefore destroyed before it, so the pointer handed over
  // stays valid for the calculator's whole life.
  Calculator calc;
  calc.SetHooks(&hooks);
  calc.Start();
  // Fills all seven registers with values, names and marks that differ from the cleared state, so
  // that whatever each stage removes or keeps can be seen.
  for (std::size_t i = 0; i < 7; ++i) {
    calc.Bay.SetParam(i, "5");
    calc.Bay.SetParamTo(i, "9");
    calc.Bay.SetParamText(i, "Name");
    calc.Bay.ShowAxisMark(i, kXAxisMark);
  }
  calc.Bay.MarkXAxis(6);
  calc.Bay.MarkYAxis(2);
  // Set to the opposite of what is expected, so the check after the click can't pass on a value
  // left from before.
  calc.BackToEquals = false;
  calc.ClearAllClick();
  EXPECT_TRUE(calc.BackToEquals);
  EXPECT_EQ(hooks.Cleared, 1);
  EXPECT_FALSE(hooks.Everything);
  EXPECT_EQ(calc.Bay.Param(6), "0");
  EXPECT_EQ(calc.Bay.ParamTo(6), "0");
  EXPECT_EQ(calc.Bay.ParamText(6), "Name");
  EXPECT_EQ(calc.Bay.AxisCaption(6), "x >>");
  EXPECT_EQ(calc.Bay.XAxisParam(), 6);  // the first stage keeps the captions and their choice
  calc.ClearAllClick();
  EXPECT_TRUE(hooks.Everything);
  EXPECT_EQ(calc.Bay.ParamText(6), "");
  EXPECT_EQ(calc.Bay.AxisCaption(6), "---");
  // -1 stands for no axis chosen, since 0 is a valid register.
  EXPECT_EQ(calc.Bay.XAxisParam(), -1);  // the choice goes with the captions
  EXPECT_EQ(calc.Bay.YAxisParam(), -1);
}

// Keys reach the hook as numbers in the order they were pressed: 18 is plus, 20 times, 32 and 33
// the parentheses, 17 equals. Each press must appear once, even where it makes the calculator work
// off a pending operator, or a replay would run that operator twice.
TEST(Calculator, LearnModeReceivesEveryTapedKey) {
  struct Hooks : CalcHooks {
    std::vector<int> Keys;
    bool Recording() const override { return true; }
    void RecordKey(int key) override { Keys.push_back(key); }
  } hooks;
  Calculator calc;
  calc.SetHooks(&hooks);
  calc.Start();
  Press(calc, "2 + ( 3 x 4 ) =");
  // The closing parenthesis re-dispatches the pending operator without recording it.
  EXPECT_EQ(hooks.Keys, (std::vector<int>{2, 18, 32, 3, 20, 4, 33, 17}));
  // Empties only the list. The calculator goes on from its last result, and the 5 starts a new
  // number.
  hooks.Keys.clear();
  Press(calc, "5 ) + 1 =");  // a closing parenthesis with none open is still a key pressed
  EXPECT_EQ(hooks.Keys, (std::vector<int>{5, 33, 18, 1, 17}));
  EXPECT_EQ(calc.LastReadoutText, "6");
}

// The reset drops the value and the pending operation and leaves the rest: notation, base, the
// inverse prefix and the entry text. It does less than the clear-all key, which also empties the
// tape.
TEST(Calculator, ResetKeepsModesAndEntryText) {
  Calculator calc;
  calc.Start();
  Press(calc, "rpn base16 inv F F enter");
  calc.ResetCalculator();
  EXPECT_EQ(calc.AlgMode, Notation::Rpn);
  EXPECT_EQ(calc.NumberBase, 16);
  EXPECT_TRUE(calc.ArcOn);
  EXPECT_EQ(calc.XValue, 0);
  EXPECT_EQ(calc.PendingOp, kNoOperation);
  // Enter has already rewritten the typed FF in the fixed-width form of base 16, and that text is
  // what the reset leaves.
  EXPECT_EQ(calc.EntryText, "FF.00000000000000000");
}

}  // namespace
}  // namespace qrv
