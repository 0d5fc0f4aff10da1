// The main window's logic beyond the keypad: start-up, the constants memory, the bay's
// buttons, the built-in formulas, solving, and learn mode with its files.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <iterator>

#include "base/atomic_file.h"
#include "base/numeric.h"
#include "calc/keys.h"
#include "formulas/builtins.h"
#include "formulas/formula_file.h"
#include "formulas/panel.h"
#include "support/decimal_comma_locale.h"
#include "support/scripted_host.h"
#include "failing_writes.h"
#include "temp_folder.h"

namespace qrv {
namespace {

using test::ScriptedHost;
using test::TempFolder;

// Checks the panel's logic without a window: the fixture loads it from a temporary folder, plays
// keys and clicks, and looks at the display, the bay, the list and the bytes of the data files. A
// formula passes from recorded keys into a record in the file, and from there back to the bay and
// the replay, so several tests start a second panel on the same folder to see what was really
// stored. The tests without the fixture cover built-in values and the choice of data folders. The
// write limit, environment variables and current folder belong to the whole process, so changes to
// them can reach later tests.
const char* const kDefaultConstantsFile =
    "3\r\n3.1415927\r\n\"Pi\"\r\n6.6732E-11\r\n\"Gravitational constant\"\r\n9.80665\r\n"
    "\"Acceleration of free fall\"\r\n";

class PanelTest : public ::testing::Test {
 protected:
  PanelTest() : panel(&host) {}
  // Lifts the limit on writes even when a failed ASSERT has ended the test early; the setting is
  // global and would otherwise make the next test's saves fail.
  void TearDown() override { test::WriteStopAfter = -1; }

  void Start() { panel.Load(dir.Folders()); }
  void Press(std::initializer_list<int> keys) {
    for (int k : keys) panel.Calc.DispatchKey(k);
  }
  void Select(int index) {
    panel.CalcListIndex = index;
    panel.CalcListClick();
  }
  // Records a formula from the keys and saves it under `name`.
  void Learn(const std::string& name, std::initializer_list<int> keys) {
    panel.LearnClick();
    Press(keys);
    // Set between the two clicks: the first LearnClick starts the recording, the second one stores
    // it under the text the list field holds then.
    panel.CalcListText = name;
    panel.LearnClick();
  }
  std::string Shown() const {
    const std::string& t = panel.Calc.EntryText;
    // An entry of blanks alone gives an empty string: substr accepts t.size() as a start, while
    // npos would make it throw.
    return t.substr(t.find_first_not_of(' ') == std::string::npos ? t.size()
                                                                  : t.find_first_not_of(' '));
  }

  TempFolder dir;
  ScriptedHost host;
  Panel panel;
};

// Short names for the key lists below. Their numbers go into the formula file, and the recording
// test spells them out: 35 for M1, 20 for X, 36 for M2 and 17 for =.
constexpr int kM1 = key::kParam1, kM2 = key::kParam1 + 1, kX = key::kMultiply, kEq = key::kEquals,
              kPlus = key::kAdd;

TEST_F(PanelTest, FirstStartCreatesTheDataFiles) {
  Start();
  EXPECT_EQ(dir.Read("qrvncnst.dat"), kDefaultConstantsFile);
  EXPECT_TRUE(dir.Exists("qrvnfmla.dat"));
  // A formula file without formulas is empty, with no header and no count of zero.
  EXPECT_EQ(dir.Read("qrvnfmla.dat"), "");
  ASSERT_EQ(panel.Constants.size(), 3u);
  EXPECT_EQ(panel.Constants[1].Name, "Gravitational constant");
  // The built-in formulas take indices 0 to 11, so the first learned formula stands at index 12 in
  // the tests below.
  ASSERT_EQ(panel.CalcListItems.size(), 12u);
  EXPECT_EQ(panel.CalcListItems[0], "Surface Area of RC Cylinder");
  EXPECT_EQ(panel.CalcListItems[11], "Period of Circular Earth Orbit");
  EXPECT_EQ(panel.FormulaCount, 12);
  EXPECT_TRUE(host.Conversations.empty());
  EXPECT_EQ(panel.LearnLook, (ButtonLook{"Learn", Rgb(0, 0, 0), Rgb(0, 128, 0)}));
  EXPECT_EQ(panel.ForgetLook, (ButtonLook{"Forget", Rgb(0, 0, 255), Rgb(0, 0, 128)}));
}

TEST(Builtins, ValuesOfTheEdgeCases) {
  // Formulas are numbered from 1 here, one more than their list index. Parameters left out of the
  // braces are 0.
  auto v = [](int n, std::array<double, 7> p) { return BuiltinValue(n, p); };
  for (int n : {1, 2, 3, 8, 9}) EXPECT_EQ(v(n, {}), 0) << n;
  // The exact comparison holds only if the result is rounded to single precision and then widened
  // again; the double product itself would differ.
  EXPECT_EQ(v(1, {1, 1}), static_cast<double>(static_cast<float>(2 * 3.1415927)));
  EXPECT_FLOAT_EQ(v(1, {1, 1}), 6.283185f);
  EXPECT_EQ(v(8, {2, 30}), 1);
  // The value under the root is 2 * 4 * 4 + 2 * 5 * 5 - 3 * 3 = 73.
  EXPECT_EQ(v(10, {3, 4, 5}), static_cast<double>(static_cast<float>(std::sqrt(73.0) / 2)));
  EXPECT_FLOAT_EQ(v(10, {3, 4, 5}), 4.272002f);
  EXPECT_EQ(v(12, {1, 1}),
            static_cast<double>(static_cast<float>(4 * 3.1415927 * 3.1415927 / 6.6732E-11)));
  // The sum 1 + 4 over the difference 4 - 2, times 3, is 7.5. The error case below makes the
  // second and fourth parameters equal, which turns that difference into 0.
  EXPECT_EQ(v(5, {1, 2, 3, 4}), static_cast<double>(static_cast<float>(5.0 / 2 * 3)));
  EXPECT_EQ(v(9, {2, 3, 2}), 18);
  // Slots behind a formula's parameters play no part.
  EXPECT_EQ(v(1, {1, 1, 9, 9, 9, 9, 9}), v(1, {1, 1}));
  EXPECT_EQ(BuiltinParamNames(0)[2], "");
  EXPECT_EQ(BuiltinParamNames(3)[3], "Distance of body above Earth's surface");
  // Arithmetic errors are not numbers.
  EXPECT_TRUE(std::isnan(v(5, {1, 2, 3, 2})));  // zero denominator
  // The last two parameters are added and squared in the denominator, so two zeros divide by zero.
  EXPECT_TRUE(std::isnan(v(4, {1, 1, 0, 0})));
  EXPECT_TRUE(std::isnan(v(6, {-1, 1})));         // root of a negative number
  EXPECT_TRUE(std::isnan(v(9, {1, -8, 0.5})));    // negative base, fractional exponent
  EXPECT_TRUE(std::isnan(v(12, {1e30, 1e-30})));  // beyond single precision
}

// Every row of the table with unequal parameters, so that a swapped parameter or a wrong
// grouping shows; the expected values were worked out apart from the program, in double
// precision and then rounded to single.
TEST(Builtins, EveryFormulaOfTheTable) {
  const std::array<double, 7> p{3, 2, 5, 7};
  // Some rows worked by hand with 3, 2, 5, 7: formula 5 is (3 + 7) / (7 - 2) * 5 = 10, formula 9
  // is 3 * 2^5 = 96, and formula 10 is the root of 2 * 4 + 2 * 25 - 9 = 49, halved to 3.5.
  const float expected[] = {37.6991119f,     56.5486679f,     37.6991119f,  2.78050001e-12f, 10.0f,
                            1.41490636e-05f, 1.60156801e-11f, 0.104698494f, 96.0f,           3.5f,
                            8.51247406f,     7.98655303e+12f};
  for (int n = 1; n <= 12; ++n) {
    EXPECT_FLOAT_EQ(static_cast<float>(BuiltinValue(n, p)), expected[n - 1]) << "formula " << n;
  }
}

TEST_F(PanelTest, SelectingABuiltinFillsTheNames) {
  Start();
  // Values put in beforehand, one in each column, show that the selection clears both ends of the
  // range.
  panel.Calc.Bay.SetParam(0, "5");
  panel.Calc.Bay.SetParamTo(3, "9");
  Select(7);  // Simple Sine Wave
  // A built-in name comes with three blanks behind it, and an unused slot shows those three blanks
  // alone.
  EXPECT_EQ(panel.Calc.Bay.ParamText(0), "Coefficient   ");
  EXPECT_EQ(panel.Calc.Bay.ParamText(1), "Angle   ");
  for (int i = 2; i < 7; ++i) EXPECT_EQ(panel.Calc.Bay.ParamText(i), "   ");
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(panel.Calc.Bay.Param(i), "0");
    EXPECT_EQ(panel.Calc.Bay.ParamTo(i), "0");
  }
  EXPECT_EQ(panel.CalcListText, "Simple Sine Wave");
}

TEST_F(PanelTest, SolveBuiltins) {
  Start();
  Select(7);
  panel.Calc.Bay.SetParam(0, "2");
  panel.Calc.Bay.SetParam(1, "30");
  panel.Calc.AngleUnitClick(2);  // radians do not change the formula's degrees
  panel.SolveClick();
  EXPECT_EQ(Shown(), "1");
  // 2 * sin(30 degrees) is 1; taken as radians, 30 would give about -1.98.
  EXPECT_EQ(panel.Calc.XValue, 1);
  EXPECT_FALSE(panel.Calc.SolveActive);

  Select(0);
  panel.Calc.Bay.SetParam(0, "1");
  panel.Calc.Bay.SetParam(1, "1");
  panel.SolveClick();
  EXPECT_EQ(Shown(), "6.283185");  // seven digits on the display

  Select(4);  // Doppler with p4 = p2: a zero denominator
  // The other parameters are 0 after the selection, so equal second and fourth values leave a
  // denominator of 3 - 3. The result is not a number, and the panel shows it as an error.
  panel.Calc.Bay.SetParam(1, "3");
  panel.Calc.Bay.SetParam(3, "3");
  panel.SolveClick();
  EXPECT_TRUE(panel.Calc.ErrorShown);
}

TEST_F(PanelTest, SolveWithoutASelectionOnlyGivesTheFocus) {
  Start();
  Press({4, 2});
  // Cleared by hand, so that the true value expected below can come only from SolveClick.
  panel.Calc.BackToEquals = false;
  panel.SolveClick();
  EXPECT_EQ(Shown(), "42");
  EXPECT_TRUE(panel.Calc.BackToEquals);
}

TEST_F(PanelTest, AxisButtons) {
  Start();
  Press({7});
  panel.AxisSelectMouseDown(2, kLeftButton);
  EXPECT_EQ(panel.Calc.Bay.AxisCaption(2), "x >>");
  EXPECT_EQ(panel.Calc.Bay.XAxisParam(), 2);
  EXPECT_EQ(panel.Calc.Bay.ParamTo(2), "7");  // an empty range end takes the display
  // A value other than the displayed 7 makes a second copy of the display visible.
  panel.Calc.Bay.SetParamTo(2, "9");
  panel.AxisSelectMouseDown(2, kLeftButton);  // a second left press changes nothing
  EXPECT_EQ(panel.Calc.Bay.ParamTo(2), "9");
  EXPECT_EQ(panel.Calc.Bay.XAxisParam(), 2);

  panel.AxisSelectMouseDown(4, kRightButton);
  EXPECT_EQ(panel.Calc.Bay.AxisCaption(4), "y >>");
  EXPECT_EQ(panel.Calc.Bay.YAxisParam(), 4);

  // Row 2 holds the x mark at this point. Taking y there removes the y mark from row 4 and leaves
  // no x axis, because a row carries one mark.
  panel.AxisSelectMouseDown(2, kRightButton);  // y onto the x slot moves the mark
  EXPECT_EQ(panel.Calc.Bay.AxisCaption(2), "y >>");
  EXPECT_EQ(panel.Calc.Bay.AxisCaption(4), "---");
  EXPECT_EQ(panel.Calc.Bay.YAxisParam(), 2);
  EXPECT_EQ(panel.Calc.Bay.XAxisParam(), -1);

  panel.AxisSelectMouseDown(5, 4);  // the middle button only copies the display
  EXPECT_EQ(panel.Calc.Bay.AxisCaption(5), "---");
  EXPECT_EQ(panel.Calc.Bay.ParamTo(5), "7");
}

TEST_F(PanelTest, StoreBankAndClearAllInTwoStages) {
  Start();
  Select(7);
  Press({2, 5});
  panel.StoreBankClick(0);
  EXPECT_EQ(panel.Calc.Bay.Param(0), "25");
  Press({7});
  panel.StoreBankClick(0);  // an occupied register is not overwritten
  EXPECT_EQ(panel.Calc.Bay.Param(0), "25");
  // Gives the second stage of Clear All an axis caption to reset; the first stage is expected to
  // leave names and selection alone.
  panel.AxisSelectMouseDown(1, kLeftButton);

  panel.Calc.ClearAllClick();  // first stage: the values only
  EXPECT_EQ(panel.Calc.Bay.Param(0), "0");
  EXPECT_EQ(panel.Calc.Bay.ParamText(0), "Coefficient   ");
  EXPECT_EQ(panel.CalcListIndex, 7);
  // The first stage has set the register back to "0", which counts as empty, so storing works
  // again.
  Press({3});
  panel.StoreBankClick(0);
  EXPECT_EQ(panel.Calc.Bay.Param(0), "3");

  // With the register back at 0 there is no value for a first stage to clear, and this press goes
  // on to the names, the axis marks and the selection.
  panel.Calc.Bay.SetParam(0, "0");
  panel.Calc.ClearAllClick();  // second stage: everything, and the list loses its selection
  EXPECT_EQ(panel.Calc.Bay.ParamText(0), "");
  EXPECT_EQ(panel.Calc.Bay.AxisCaption(1), "---");
  EXPECT_EQ(panel.CalcListIndex, -1);
  EXPECT_EQ(panel.CalcListText, "");
  // The reset captions took the choice with them: the same row can be marked again.
  panel.AxisSelectMouseDown(1, kLeftButton);
  EXPECT_EQ(panel.Calc.Bay.AxisCaption(1), "x >>");
  EXPECT_EQ(panel.Calc.Bay.XAxisParam(), 1);
}

TEST_F(PanelTest, ParamKeyRecallsTheRegister) {
  Start();
  panel.Calc.Bay.SetParam(1, "12.5");
  Press({kM2});
  EXPECT_EQ(Shown(), "12.5");
  Press({kX, 2, kEq});
  EXPECT_EQ(panel.Calc.XValue, 25);
}

TEST_F(PanelTest, SlotSpinStopsAtTheEnds) {
  Start();
  panel.Spin1Down();
  EXPECT_EQ(panel.Calc.SlotNumber, 1);
  // Eight steps up from slot 1 would reach 9; the number stops at 7, and a single step down then
  // gives 6, so the extra steps are not remembered.
  for (int i = 0; i < 8; ++i) panel.Spin1Up();
  EXPECT_EQ(panel.Calc.SlotNumber, 7);
  EXPECT_EQ(panel.MemSlotCaption, "M7");
  panel.Spin1Down();
  EXPECT_EQ(panel.MemSlotCaption, "M6");
}

TEST_F(PanelTest, MemoryAddRecallSlotAndDelete) {
  Start();
  panel.MemoryIndex = 0;
  panel.MemoryClick();
  // The value field keeps a blank in the sign's place of a positive number, while the recalled
  // entry has none.
  EXPECT_EQ(panel.MemoryValueText, " 3.1415927");
  panel.MemoryRecallClick();
  EXPECT_EQ(panel.Calc.EntryText, "3.1415927");
  EXPECT_EQ(panel.Calc.FormulaHistory, "3.1415927");
  Press({kX, 2, kEq});
  EXPECT_EQ(panel.Calc.XValue, 2 * 3.1415927);
  panel.Calc.ClearAllClick();
  Press({7});
  panel.MemoryRecallClick();
  EXPECT_EQ(panel.Calc.FormulaHistory, "7 3.1415927");  // apart from the typed number

  panel.MemoryText = "E";
  panel.MemoryValueText = "2.718";
  panel.MemoryAddClick();
  ASSERT_EQ(panel.Constants.size(), 4u);
  EXPECT_EQ(panel.Constants[3], (ConstantRecord{2.718, "E"}));
  // Adding 1 to the pointer skips the leading count "3", so the expected file is the default one
  // with the count 4 and the new pair of lines at its end.
  EXPECT_EQ(dir.Read("qrvncnst.dat"),
            std::string("4") + (kDefaultConstantsFile + 1) + "2.718\r\n\"E\"\r\n");

  panel.MemoryIndex = 3;
  // Moves the slot from M1 to M2, which is index 1 in the bay.
  panel.Spin1Up();
  panel.MemSlotClick();
  EXPECT_EQ(panel.Calc.Bay.Param(1), "2.718");
  EXPECT_EQ(panel.Calc.Bay.ParamText(1), "E");

  panel.MemoryDeleteClick();
  EXPECT_EQ(panel.Constants.size(), 3u);
  // Deleting the added constant restores the file byte for byte, the count included.
  EXPECT_EQ(dir.Read("qrvncnst.dat"), kDefaultConstantsFile);
  EXPECT_EQ(panel.MemoryText, "");  // the field no longer names the deleted constant

  // Nothing selected: delete, recall and the slot button do nothing.
  panel.MemoryIndex = -1;
  std::string before = panel.Calc.EntryText;
  panel.MemoryDeleteClick();
  panel.MemoryRecallClick();
  panel.MemSlotClick();
  EXPECT_EQ(panel.Constants.size(), 3u);
  EXPECT_EQ(panel.Calc.EntryText, before);
}

// A value beyond the range of numbers cannot be written into either file: the constant is
// refused with a word, and a formula keeps 0 in its place, so both files still read at the
// next start.
TEST_F(PanelTest, ValuesBeyondTheRangeOfNumbersAreNotStored) {
  Start();
  panel.MemoryText = "Huge";
  panel.MemoryValueText = "1e400";
  panel.MemoryAddClick();
  EXPECT_EQ(panel.Constants.size(), 3u);
  EXPECT_EQ(dir.Read("qrvncnst.dat"), kDefaultConstantsFile);
  ASSERT_FALSE(host.Conversations.empty());
  EXPECT_NE(host.Conversations.back().Message.find("beyond the range"), std::string::npos);

  panel.LearnClick();
  Press({key::kParam1, kEq});
  panel.CalcListText = "Huge";
  // The bay keeps its values as text and can hold this one; it is turned into 0 when the record
  // with its numbers is made.
  panel.Calc.Bay.SetParam(0, "1e400");
  panel.Calc.Bay.SetParamTo(0, "-1e999");
  panel.LearnClick();
  ASSERT_EQ(panel.Learned.size(), 1u);
  EXPECT_EQ(panel.Learned[0].FromValues[0], 0);
  EXPECT_EQ(panel.Learned[0].ToValues[0], 0);

  // A second panel on the same folder that loads everything without a message shows that both
  // files are still readable.
  ScriptedHost again;
  Panel next(&again);
  next.Load(dir.Folders());
  EXPECT_EQ(next.Learned.size(), 1u);
  EXPECT_EQ(next.Constants.size(), 3u);
  EXPECT_TRUE(again.Conversations.empty());
}

TEST_F(PanelTest, CutAndPasteGoThroughTheClipboard) {
  Start();
  Press({4, 2});
  panel.EditCutClick();
  EXPECT_EQ(host.Clipboard, "42");
  // Cut copies the entry to the clipboard and leaves it on the display.
  EXPECT_EQ(Shown(), "42");
  host.Clipboard = "12abc";
  // The number at the start of the text is taken and the letters behind it are dropped: 12 + 1 =
  // 13.
  panel.EditPasteClick();
  Press({kPlus, 1, kEq});
  EXPECT_EQ(panel.Calc.XValue, 13);

  // On a desktop that groups with a point, other programs' texts are read its way, and the
  // display's own copy still as the display showed it.
  panel.Calc.PasteConventions = {",", "."};
  host.Clipboard = "1.234,5";
  panel.EditPasteClick();
  EXPECT_EQ(panel.Calc.XValue, 1234.5);
  // Under these conventions the copied text 1.234 would read as 1234 if it came from another
  // program. It is the display's own copy, so it comes back as 1.234.
  Press({1, key::kPoint, 2, 3, 4});
  panel.EditCutClick();
  // Clears the display, so that the value checked below must come from the clipboard.
  panel.Calc.ClearAllClick();
  panel.EditPasteClick();
  EXPECT_EQ(panel.Calc.XValue, 1.234);
}

TEST_F(PanelTest, LearnedFormulaIsRecordedSavedAndReplayed) {
  Start();
  panel.LearnClick();
  EXPECT_EQ(panel.LearnLook, (ButtonLook{"Save", Rgb(128, 0, 0), Rgb(255, 0, 0)}));
  EXPECT_EQ(panel.ForgetLook, (ButtonLook{"Abort", Rgb(0, 0, 0), Rgb(128, 128, 128)}));
  // The formula being recorded already counts: 12 built-in ones and this one.
  EXPECT_EQ(panel.FormulaCount, 13);
  Press({kM1, kX, kM2, kEq});
  panel.CalcListText = "Area";
  panel.Calc.Bay.SetParamText(0, "Width");
  panel.Calc.Bay.SetParam(0, "3");
  panel.Calc.Bay.SetParamTo(0, "10");
  panel.AxisSelectMouseDown(0, kLeftButton);
  panel.LearnClick();

  EXPECT_FALSE(panel.LearnMode);
  EXPECT_EQ(panel.LearnLook.Caption, "Learn");
  EXPECT_EQ(panel.ForgetLook.Caption, "Forget");
  ASSERT_EQ(panel.Learned.size(), 1u);
  const FormulaRecord& f = panel.Learned[0];
  // StepCount is one more than the number of keys, because Keys[0] stays 0 and the first key goes
  // to Keys[1]. Four keys give 5.
  EXPECT_EQ(f.StepCount, 5);
  EXPECT_EQ(f.NotationIndex, Notation::Alg);
  EXPECT_EQ((std::vector<int>{f.Keys[0], f.Keys[1], f.Keys[2], f.Keys[3], f.Keys[4], f.Keys[5]}),
            (std::vector<int>{0, 35, 20, 36, 17, 0}));
  EXPECT_EQ(f.AxisMarks[0], AxisMark::X);
  EXPECT_EQ(f.ToValues[0], 10);

  // The file: the count, then the record as laid out, name blank-padded.
  std::string file = dir.Read("qrvnfmla.dat");
  // The count takes up a whole block of 1656 bytes, the size of a record, so record n starts at n
  // * 1656.
  ASSERT_EQ(file.size(), 2u * 1656);
  // The count is two bytes, low byte first. The length is passed because the text holds a zero
  // byte, where a plain C string would end.
  EXPECT_EQ(file.substr(0, 2), std::string("\x01\x00", 2));
  EXPECT_EQ(file.substr(1656, 128), "Area" + std::string(124, ' '));
  // Keys follow at offset 132 as two-byte numbers, low byte first, starting with the unused
  // Keys[0]: hexadecimal 23, 14, 24 and 11 are 35, 20, 36 and 17.
  EXPECT_EQ(file.substr(1656 + 132, 10), std::string("\0\0\x23\0\x14\0\x24\0\x11\0", 10));
  EXPECT_EQ(file.substr(1656 + 690, 128), "Width" + std::string(123, ' '));

  // The new formula is selected and read back.
  EXPECT_EQ(panel.CalcListIndex, 12);
  EXPECT_EQ(panel.CalcListItems.back(), "Area");
  EXPECT_EQ(panel.Calc.FormulaHistory, " [M1] [X] [M2] [= | Enter]");
  // Values read back from a record carry a blank in the sign's place, and names keep their padding
  // to 128 characters. The list entry above is shown without its padding.
  EXPECT_EQ(panel.Calc.Bay.Param(0), " 3");
  EXPECT_EQ(panel.Calc.Bay.ParamText(0), "Width" + std::string(123, ' '));

  panel.Calc.Bay.SetParam(0, "3");
  panel.Calc.Bay.SetParam(1, "4");
  panel.SolveClick();
  EXPECT_EQ(Shown(), "12");

  // A restart lists it again, named without its padding.
  Panel again(&host);
  again.Load(dir.Folders());
  ASSERT_EQ(again.CalcListItems.size(), 13u);
  EXPECT_EQ(again.CalcListItems[12], "Area");
  EXPECT_EQ(again.Learned[0], f);
}

// A stored formula chosen from the list: its notation, its keys on the tape, and the bay as it
// was saved, with the axis marks on the buttons only.
TEST_F(PanelTest, SelectingAStoredFormulaShowsItsBay) {
  FormulaRecord f;
  f.Name = FitField("Stored");
  // Three keys and the unused Keys[0] make 4; a smaller count would lose the last key.
  f.StepCount = 4;
  f.NotationIndex = Notation::Rpn;
  f.Keys[1] = kM2;
  f.Keys[2] = kEq;
  f.Keys[3] = kM1;
  f.FromValues = {2.5, -4, 0, 0, 0, 0, 1e-20};
  f.ToValues = {10, 0, -0.5, 0, 0, 0, 0};
  f.ParamNames.fill(FitField(""));
  f.ParamNames[1] = FitField("Height");
  f.AxisMarks = {AxisMark::None, AxisMark::X, AxisMark::Y};
  dir.Write("qrvnfmla.dat", EncodeFormulaFile({f}));
  Start();
  ASSERT_EQ(panel.CalcListItems.size(), 13u);
  EXPECT_EQ(panel.CalcListItems[12], "Stored");
  // The bay's own x axis is set to a row the record does not mark, so the checks at the end can
  // tell a shown mark from a taken one.
  panel.Calc.Bay.MarkXAxis(5);  // y stays unmarked
  int reads = panel.FormulaFileReads;

  Select(12);
  // Choosing a learned formula reads the file once more and does not rely on the list loaded at
  // the start.
  EXPECT_EQ(panel.FormulaFileReads, reads + 1);
  EXPECT_EQ(panel.Calc.AlgMode, Notation::Rpn);
  EXPECT_EQ(panel.Calc.FormulaHistory, " [M2] [= | Enter] [M1]");
  const std::array<std::string, 7> from{" 2.5", "-4", " 0", " 0", " 0", " 0", " 1E-20"};
  // A fraction is written without a zero before its point, so -0.5 becomes "-.5", and the minus
  // takes the place of the blank.
  const std::array<std::string, 7> to{" 10", " 0", "-.5", " 0", " 0", " 0", " 0"};
  const std::array<std::string, 7> axis{"---", "x >>", "y >>", "---", "---", "---", "---"};
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(panel.Calc.Bay.Param(i), from[i]) << i;
    EXPECT_EQ(panel.Calc.Bay.ParamTo(i), to[i]) << i;
    EXPECT_EQ(panel.Calc.Bay.AxisCaption(i), axis[i]) << i;
    EXPECT_EQ(panel.Calc.Bay.ParamText(i).size(), 128u) << i;
  }
  EXPECT_EQ(panel.Calc.Bay.ParamText(1), "Height" + std::string(122, ' '));
  EXPECT_EQ(panel.Calc.Bay.XAxisParam(), 5);  // the marks are shown, not taken
  EXPECT_EQ(panel.Calc.Bay.YAxisParam(), -1);
}

// The listing that keeps no formula shows what a started panel's list holds, and says the same
// about the file: names outside ASCII and blanks inside them, a record that cannot be read.
TEST_F(PanelTest, ListingWithoutKeepingShowsTheLoadedList) {
  FormulaRecord f;
  f.StepCount = 2;
  f.Keys[1] = kM1;
  std::vector<FormulaRecord> formulas;
  // The text is split before the "e" because a hexadecimal escape takes in all hexadecimal digits
  // that follow, and "\x9Fe" would be read as one number.
  f.Name = FieldText(
      "Gr\xC3\xB6\xC3\x9F"
      "e  der \xE2\x82\xAC  ");
  f.ParamNames[0] = FieldText("K\xC3\xA4nte  a");
  f.ParamNames[3] = FieldText("  lead");
  formulas.push_back(f);
  f.Name = "Unreadable";
  // A mark other than none, x or y makes the record unreadable. It is left out of both lists, so
  // three records and 12 built-in formulas give 14 entries.
  f.AxisMarks[2] = static_cast<AxisMark>(3);
  formulas.push_back(f);
  f.AxisMarks[2] = AxisMark::None;
  f.Name = std::string(140, 'x');  // cut to the field
  formulas.push_back(f);
  dir.Write("qrvnfmla.dat", EncodeFormulaFile(formulas));

  std::vector<std::string> listed;
  ScriptedHost listHost;
  Panel::ListFormulas(&listHost, dir.Folders(),
                      [&](const std::string& text, const std::array<std::string, 7>& names) {
                        // The separator shows where one name ends and the next begins, so empty
                        // names and blanks at the edges can be told apart.
                        std::string entry = text;
                        for (const std::string& n : names) entry += "|" + n;
                        listed.push_back(entry);
                      });
  Start();
  std::vector<std::string> loaded;
  for (std::size_t i = 0; i < panel.CalcListItems.size(); ++i) {
    std::string entry = panel.CalcListItems[i];
    for (const std::string& n : panel.ParamNamesOf(static_cast<int>(i))) entry += "|" + n;
    loaded.push_back(entry);
  }
  EXPECT_EQ(listed, loaded);
  ASSERT_EQ(listed.size(), 14u);
  // Blanks at the end of a name are gone, while those inside it and in front of "lead" are kept.
  EXPECT_EQ(listed[12],
            "Gr\xC3\xB6\xC3\x9F"
            "e  der \xE2\x82\xAC|K\xC3\xA4nte  a|||  lead|||");
  EXPECT_EQ(listed[13].substr(0, 129), std::string(128, 'x') + "|");
  ASSERT_EQ(listHost.Conversations.size(), host.Conversations.size());
  ASSERT_EQ(host.Conversations.size(), 1u);  // some formulas could not be read
  EXPECT_EQ(listHost.Conversations[0].Message, host.Conversations[0].Message);
}

TEST_F(PanelTest, SavingWithoutANewNameTakesTheSelectedText) {
  Start();
  Select(8);
  // The argument is a reference to the list field itself, so Learn assigns the field to itself and
  // saves whatever text is there after the recording has started.
  Learn(panel.CalcListText, {kM1, kPlus, kM2, kEq});
  EXPECT_EQ(panel.CalcListItems.back(), "Parabolic Function");
  EXPECT_EQ(panel.CalcListIndex, 12);
}

// A closing parenthesis with none open is recorded, and its replay does nothing either: the
// number typed before it stays the second operand.
TEST_F(PanelTest, StrayClosingParenthesisIsRecordedAndReplaysAsNothing) {
  Start();
  Learn("Stray", {kM1, kPlus, 5, key::kCloseParen, kEq});
  ASSERT_EQ(panel.Learned.size(), 1u);
  // Five keys, the closing parenthesis among them, give a count of 6.
  EXPECT_EQ(panel.Learned[0].StepCount, 6);
  EXPECT_EQ(panel.Learned[0].Keys[4], key::kCloseParen);
  panel.Calc.Bay.SetParam(0, "2");
  panel.SolveClick();
  EXPECT_EQ(Shown(), "7");
}

TEST_F(PanelTest, RpnRecordingReplaysInRpn) {
  Start();
  panel.Calc.NotationClick(0);
  // The recording holds no plus key: in this notation two numbers taken in with kEq come out
  // added, so 5 and 3 give 8 below.
  Learn("Sum", {kM1, kEq, kM2, kEq});
  EXPECT_EQ(panel.Learned[0].NotationIndex, Notation::Rpn);
  // Leaves RPN, so that the notation found after the selection must come from the stored record.
  panel.Calc.NotationClick(1);
  Select(12);
  EXPECT_EQ(panel.Calc.AlgMode, Notation::Rpn);
  panel.Calc.Bay.SetParam(0, "5");
  panel.Calc.Bay.SetParam(1, "3");
  panel.SolveClick();
  EXPECT_EQ(Shown(), "8");
}

TEST_F(PanelTest, AbortLeavesListAndFileUntouched) {
  Start();
  Learn("One", {kM1, kEq});
  std::string file = dir.Read("qrvnfmla.dat");
  panel.LearnClick();
  Press({kM1, kX, 2, kEq});
  panel.CalcListText = "Two";
  // The same button means Abort while a recording runs, and then it asks no question; the empty
  // conversation list below shows that.
  panel.ForgetClick();  // Abort
  EXPECT_FALSE(panel.LearnMode);
  EXPECT_EQ(panel.LearnLook.Caption, "Learn");
  EXPECT_EQ(panel.FormulaCount, 13);
  EXPECT_EQ(panel.CalcListItems.size(), 13u);
  EXPECT_EQ(dir.Read("qrvnfmla.dat"), file);
  // The keys already pressed stay on the tape after the abort; list, count and file are as before
  // the recording.
  EXPECT_NE(panel.Calc.FormulaHistory.find("[X] 2"), std::string::npos);
  EXPECT_TRUE(host.Conversations.empty());
}

TEST_F(PanelTest, DeletingTheSecondOfThree) {
  Start();
  Learn("One", {kM1, kEq});
  Learn("Two", {kM1, kX, 2, kEq});
  Learn("Three", {kM1, kX, 3, kEq});
  // Copies are needed here: the deletion changes the vector, and references into it would no
  // longer show the formulas as they were.
  FormulaRecord one = panel.Learned[0], three = panel.Learned[2];

  Select(13);
  host.Answers = {{1, ""}};  // No
  panel.ForgetClick();
  EXPECT_EQ(panel.Learned.size(), 3u);
  ASSERT_EQ(host.Conversations.size(), 1u);
  EXPECT_EQ(host.Conversations[0].Message, "Are you sure you wish to delete this formula?");
  EXPECT_EQ(host.Conversations[0].Caption, "Quorvance 4 Message");
  EXPECT_EQ(host.Conversations[0].Buttons, (std::vector<std::string>{"Yes", "No"}));

  host.Answers = {{0, ""}};  // Yes
  // No new selection is made first, since answering No leaves the formula chosen.
  panel.ForgetClick();
  EXPECT_EQ(panel.CalcListItems.size(), 14u);
  EXPECT_EQ(panel.CalcListItems[12], "One");
  EXPECT_EQ(panel.CalcListItems[13], "Three");
  ASSERT_EQ(panel.Learned.size(), 2u);
  EXPECT_EQ(panel.Learned[1], three);
  EXPECT_EQ(panel.UserFormulaCount, 2);
  EXPECT_EQ(panel.FormulaCount, 14);
  EXPECT_EQ(panel.CalcListIndex, -1);
  EXPECT_EQ(panel.CalcListText, "");  // nothing names the deleted formula
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(panel.Calc.Bay.Param(i), "0");
    EXPECT_EQ(panel.Calc.Bay.ParamText(i), "");
  }

  std::string file = dir.Read("qrvnfmla.dat");
  EXPECT_EQ(file.substr(0, 2), std::string("\x02\x00", 2));
  EXPECT_EQ(file.substr(1656, 1656), EncodeFormulaRecord(one));
  // The third record has moved up into the second place, so the file has no gap and its count of 2
  // matches the records.
  EXPECT_EQ(file.substr(2 * 1656, 1656), EncodeFormulaRecord(three));

  // The third now replays as the second learned formula.
  Select(13);
  panel.Calc.Bay.SetParam(0, "5");
  panel.SolveClick();
  EXPECT_EQ(Shown(), "15");
}

TEST_F(PanelTest, BuiltinsAndNoSelectionCannotBeDeleted) {
  Start();
  // The last built-in formula and no selection at all get the same message, and neither is asked
  // about.
  for (int index : {11, -1}) {
    host.Conversations.clear();
    panel.CalcListIndex = index;
    panel.ForgetClick();
    ASSERT_EQ(host.Conversations.size(), 1u);
    EXPECT_EQ(host.Conversations[0].Message,
              "This particular formula is internal to the program\r\nand cannot be deleted.");
    EXPECT_EQ(host.Conversations[0].Buttons, (std::vector<std::string>{"OK"}));
    EXPECT_EQ(panel.CalcListItems.size(), 12u);
  }
}

TEST_F(PanelTest, RangeReadsTheFileOnceAndSolveEveryTime) {
  Start();
  Learn("Twice", {kM1, kX, 2, kEq});
  // The x argument of FormulaValue goes into the marked row, here M1, so 1.5 gives 3 and 4 gives
  // 8.
  panel.Calc.Bay.MarkXAxis(0);
  int reads = panel.FormulaFileReads;
  panel.Calc.BeginRange(false);
  // FormulaValue counts formulas from 1, so 13 is the first learned one, at list index 12.
  EXPECT_EQ(FormulaValue(panel.Library, panel.ParamValues, panel.Calc, 13, 1.5, 0), 3);
  EXPECT_EQ(FormulaValue(panel.Library, panel.ParamValues, panel.Calc, 13, 4, 0), 8);
  // Within a range the first point reads the record and the second reuses the prepared replay.
  // Outside a range each Solve reads again, which makes two reads for the two clicks below.
  EXPECT_EQ(panel.FormulaFileReads, reads + 1);
  EXPECT_TRUE(panel.Calc.ReplayPrepared);
  panel.Calc.EndRange();
  // The prepared replay is still there after the points of a range, so it is ended explicitly
  // before single solving starts.
  panel.Calc.EndReplay();

  reads = panel.FormulaFileReads;
  panel.Calc.Bay.SetParam(0, "7");
  panel.SolveClick();
  panel.SolveClick();
  EXPECT_EQ(panel.FormulaFileReads, reads + 2);
  EXPECT_EQ(Shown(), "14");
  EXPECT_FALSE(panel.Calc.ReplayPrepared);
}

TEST_F(PanelTest, FailedReplayIsNotANumber) {
  Start();
  // No = is recorded, since the reciprocal key gives its result at once: 0 is an error and 4 gives
  // .25.
  Learn("Inverse", {kM1, key::kReciprocal});
  panel.Calc.Bay.MarkXAxis(0);
  panel.Calc.BeginRange(false);
  EXPECT_TRUE(std::isnan(FormulaValue(panel.Library, panel.ParamValues, panel.Calc, 13, 0, 0)));
  EXPECT_EQ(FormulaValue(panel.Library, panel.ParamValues, panel.Calc, 13, 4, 0), .25);  // the next point starts afresh
}

TEST_F(PanelTest, RecordingStopsAt249Keys) {
  Start();
  panel.LearnClick();
  for (int i = 0; i < 260; ++i) panel.Calc.DispatchKey(1);
  // The count includes the unused Keys[0], so 250 stands for 249 keys. The other 11 of the 260
  // presses are not recorded.
  EXPECT_EQ(panel.LearnCount, 250);
  ASSERT_EQ(host.Conversations.size(), 1u);  // said once
  panel.CalcListText = "Ones";
  panel.LearnClick();
  EXPECT_EQ(panel.Learned[0].StepCount, 250);
  EXPECT_EQ(panel.Learned[0].Keys[249], 1);
  EXPECT_EQ(panel.Learned[0].Keys[250], 0);
  // The reader accepts a record with the greatest count a recording can reach.
  EXPECT_TRUE(ReadFormulaRecord(dir.File("qrvnfmla.dat"), 1));
}

TEST_F(PanelTest, RecalledConstantIsRecordedAsKeys) {
  Start();
  panel.LearnClick();
  panel.MemoryIndex = 2;  // 9.80665
  panel.MemoryRecallClick();
  Press({kX, 2, kEq});
  panel.CalcListText = "Twice g";
  panel.LearnClick();
  const FormulaRecord& f = panel.Learned[0];
  // The recalled value is recorded as the seven keys 9 . 8 0 6 6 5, with 16 for the point. With X,
  // 2 and = that makes ten keys and a count of 11.
  EXPECT_EQ(f.StepCount, 11);
  EXPECT_EQ((std::vector<int>(f.Keys.begin() + 1, f.Keys.begin() + 8)),
            (std::vector<int>{9, 16, 8, 0, 6, 6, 5}));
  panel.SolveClick();
  EXPECT_EQ(Shown(), "19.6133");
}

TEST_F(PanelTest, RecalledSignsAndExponentsReplayAsTheyWere) {
  Start();
  panel.MemoryText = "Neg";
  panel.MemoryValueText = "-2.5";
  panel.MemoryAddClick();
  struct Case {
    int Constant;
    std::string Shown;
  };
  // Constant 1 has a negative exponent, and constant 3 is the negative value just added, so both
  // kinds of minus pass through a recording.
  for (const Case& c : {Case{1, "6.6732E-11"}, Case{3, "-2.5"}}) {
    panel.LearnClick();
    panel.MemoryIndex = c.Constant;
    panel.MemoryRecallClick();
    Press({kEq});
    panel.CalcListText = c.Shown;
    panel.LearnClick();
    // Empties the display, so that the value checked below comes from the replay and not from the
    // recall.
    panel.Calc.ClearAllClick();
    panel.CalcListIndex = static_cast<int>(panel.CalcListItems.size()) - 1;
    panel.SolveClick();
    EXPECT_EQ(Shown(), c.Shown);
  }
}

TEST_F(PanelTest, DamagedFormulaFileKeepsWhatCouldBeRead) {
  Panel writer(nullptr);
  writer.Load(dir.Folders());
  writer.LearnClick();
  writer.Calc.DispatchKey(kM1);
  writer.CalcListText = "Good";
  writer.LearnClick();
  std::string good = EncodeFormulaRecord(writer.Learned[0]);
  std::string bad = good;
  // Byte 128 is the low byte of StepCount, right behind the 128 bytes of the name. A count of 0
  // makes the record unreadable.
  bad[128] = 0;  // StepCount 0
  // The two bytes of the count and 1654 zeros fill the first block of 1656 bytes; the unreadable
  // record stands between two good ones.
  std::string damaged = std::string("\x03\x00", 2) + std::string(1654, '\0') + good + bad + good;
  dir.Write("qrvnfmla.dat", damaged);

  Start();
  ASSERT_EQ(host.Conversations.size(), 1u);  // said once
  EXPECT_NE(host.Conversations[0].Message.find("could not be read"), std::string::npos);
  EXPECT_EQ(panel.Learned.size(), 2u);
  EXPECT_EQ(panel.CalcListItems.size(), 14u);
  EXPECT_EQ(dir.Read("qrvnfmla.dat"), damaged);  // not given up, not rewritten

  // List place 13 is the second formula that was kept but the third record in the file, so reading
  // the file by list position would fetch the unreadable one.
  Select(13);  // replayed from memory while the file does not match it
  EXPECT_EQ(panel.Calc.FormulaHistory, " [M1]");

  Learn("New", {kM1, kEq});
  // The first save after the damage puts the old bytes aside before it writes the new file, which
  // then holds the two formulas that were kept and the new one.
  EXPECT_EQ(dir.Read("qrvnfmla.dat.bad"), damaged);
  auto read = ReadFormulaFile(dir.File("qrvnfmla.dat"));
  EXPECT_FALSE(read.Damaged);
  EXPECT_EQ(read.Formulas.size(), 3u);
  EXPECT_EQ(host.Conversations.size(), 1u);
}

TEST_F(PanelTest, UnreadableConstantsAreCopiedAsideBeforeTheDefaults) {
  // The count promises two constants and the file holds one, so the whole file is refused. Unlike
  // the formula file, it is replaced at the start and not at the next save.
  dir.Write("qrvncnst.dat", "2\r\n1\r\n\"a\"\r\n");
  Start();
  EXPECT_EQ(dir.Read("qrvncnst.dat.bad"), "2\r\n1\r\n\"a\"\r\n");
  EXPECT_EQ(dir.Read("qrvncnst.dat"), kDefaultConstantsFile);
  EXPECT_EQ(panel.Constants.size(), 3u);
  EXPECT_EQ(host.Conversations.size(), 1u);
}

// A constant keeps the very value typed for it through a save and the next start, whatever
// its magnitude or number of digits.
TEST_F(PanelTest, ConstantsKeepTheirValuesThroughARestart) {
  // Values at the edges of double: the largest one, the smallest above zero, one more below the
  // normal range, and others that need 16 or 17 digits to read back unchanged.
  const char* const typed[] = {"-1E-311",           "1.7976931348623157E+308",
                               "99999999999999984", "1234567890.1234567",
                               ".1000000000000001", "4.9406564584124654E-324"};
  Start();
  for (const char* text : typed) {
    panel.MemoryText = text;
    panel.MemoryValueText = text;
    panel.MemoryAddClick();
  }
  ASSERT_EQ(panel.Constants.size(), 3u + std::size(typed));
  ScriptedHost again;
  Panel next(&again);
  next.Load(dir.Folders());
  EXPECT_FALSE(dir.Exists("qrvncnst.dat.bad"));
  EXPECT_TRUE(again.Conversations.empty());
  ASSERT_EQ(next.Constants.size(), 3u + std::size(typed));
  for (std::size_t i = 0; i < std::size(typed); ++i) {
    EXPECT_EQ(next.Constants[3 + i].Name, typed[i]);
    // Compared for exact equality with what the typed text reads as; a digit dropped in the file
    // would show here.
    EXPECT_EQ(next.Constants[3 + i].Value, ReadNumber(typed[i])) << typed[i];
  }
}

// Under a desktop locale with a decimal comma: the start-up takes the files as they are, and
// what is saved reads back the same.
TEST_F(PanelTest, DataFilesSurviveADecimalCommaDesktop) {
  // In force before the first load, so that reading and writing both happen under the decimal
  // comma.
  QRV_UNDER_DECIMAL_COMMA(locale);
  dir.Write("qrvncnst.dat", kDefaultConstantsFile);
  Start();
  EXPECT_FALSE(dir.Exists("qrvncnst.dat.bad"));
  EXPECT_TRUE(host.Conversations.empty());
  EXPECT_EQ(panel.Constants, DefaultConstants());

  panel.MemoryText = "E";
  panel.MemoryValueText = "2.718";
  panel.MemoryAddClick();
  EXPECT_EQ(dir.Read("qrvncnst.dat"),
            std::string("4") + (kDefaultConstantsFile + 1) + "2.718\r\n\"E\"\r\n");

  panel.LearnClick();
  Press({kM1, kX, kM2, kEq});
  panel.CalcListText = "Area";
  panel.Calc.Bay.SetParam(0, "1.5");
  panel.Calc.Bay.SetParamTo(0, "2.25");
  panel.LearnClick();

  ScriptedHost again;
  Panel next(&again);
  next.Load(dir.Folders());
  EXPECT_TRUE(again.Conversations.empty());
  ASSERT_EQ(next.Constants.size(), 4u);
  EXPECT_EQ(next.Constants[3], (ConstantRecord{2.718, "E"}));
  ASSERT_EQ(next.Learned.size(), 1u);
  next.CalcListIndex = 12;
  next.CalcListClick();
  EXPECT_EQ(next.Calc.Bay.Param(0), " 1.5");
  EXPECT_EQ(next.Calc.Bay.ParamTo(0), " 2.25");
  next.Calc.Bay.SetParam(1, "4");
  next.SolveClick();
  EXPECT_EQ(next.Calc.LastReadoutText, "6");

  // The clipboard's texts as well: a pasted 2.5 is two and a half, and Cut writes a point.
  again.Clipboard = "2.5";
  next.EditPasteClick();
  for (int k : {kX, 3, kEq}) next.Calc.DispatchKey(k);
  next.EditCutClick();
  EXPECT_EQ(again.Clipboard, "7.5");
}

TEST_F(PanelTest, ReadableFilesAreTakenAsTheyAre) {
  // A single constant differs from the three defaults, so a start that restored them would show.
  dir.Write("qrvncnst.dat", "1\r\n2.5\r\n\"Half of five\"\r\n");
  Start();
  ASSERT_EQ(panel.Constants.size(), 1u);
  EXPECT_EQ(panel.Constants[0].Name, "Half of five");
  EXPECT_FALSE(dir.Exists("qrvncnst.dat.bad"));
  EXPECT_TRUE(host.Conversations.empty());
}

TEST_F(PanelTest, FailedWritesKeepTheOldFileAndTheData) {
  Start();
  Learn("Kept", {kM1, kEq});
  std::string formulas = dir.Read("qrvnfmla.dat");
  // Lets a save begin but not finish. The old file must then still be complete, while the list in
  // memory keeps the new entry.
  test::WriteStopAfter = 10;
  panel.MemoryText = "E";
  panel.MemoryValueText = "2.718";
  panel.MemoryAddClick();
  EXPECT_EQ(dir.Read("qrvncnst.dat"), kDefaultConstantsFile);
  EXPECT_EQ(panel.Constants.size(), 4u);
  ASSERT_EQ(host.Conversations.size(), 1u);

  Learn("Unsaved", {kM1, kX, kM1, kEq});
  EXPECT_EQ(dir.Read("qrvnfmla.dat"), formulas);
  EXPECT_EQ(host.Conversations.size(), 2u);
  ASSERT_EQ(panel.CalcListItems.size(), 14u);
  // Still usable from memory.
  panel.Calc.Bay.SetParam(0, "6");
  panel.SolveClick();
  EXPECT_EQ(Shown(), "36");

  test::WriteStopAfter = -1;
  Learn("Third", {kM1, kEq});
  // The save that succeeds writes the whole list, so the formula whose own save failed is now
  // stored too: "Kept", "Unsaved" and "Third".
  EXPECT_EQ(ReadFormulaFile(dir.File("qrvnfmla.dat")).Formulas.size(), 3u);
}

TEST(DataFolders, DataDirAndProgramFolder) {
  TempFolder program, data;
  // A data folder that is named but does not exist yet is created, and nothing needs to be said
  // about it.
  auto f = FindDataFolders(program.Path, data.Path + "/sub");
  EXPECT_EQ(f.WriteFolder, data.Path + "/sub");
  EXPECT_TRUE(std::filesystem::is_directory(data.Path + "/sub"));
  EXPECT_EQ(f.Notice, "");
  auto g = FindDataFolders(program.Path);
  EXPECT_EQ(g.WriteFolder, program.Path);
  EXPECT_EQ(g.ConstantFilePath(), program.Path + "/qrvncnst.dat");
}

TEST(DataFolders, UnwritableProgramFolderUsesThePerUserFolderAndSaysSoOnce) {
  TempFolder home, root;
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied into a string because setenv may overwrite or release the text that getenv pointed to.
  std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", home.Path.c_str(), 1);
  // A program folder that is not there cannot be written, whoever runs the test.
  std::string programFolder = root.Path + "/missing/bin";
  auto f = FindDataFolders(programFolder);
  EXPECT_EQ(f.WriteFolder, home.Path + "/quorvance4");
  EXPECT_NE(f.Notice, "");
  {
    ScriptedHost host;
    Panel panel(&host);
    // Loading shows the notice and also creates the data files in the per-user folder; they are
    // why the next search has no notice.
    panel.Load(f);
    ASSERT_EQ(host.Conversations.size(), 1u);
    EXPECT_EQ(host.Conversations[0].Message, f.Notice);
  }
  EXPECT_EQ(FindDataFolders(programFolder).Notice, "");  // the files are there now
  if (old) {
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
}

TEST(DataFolders, ShippedFilesBesideTheProgramOrInShare) {
  TempFolder root;
  std::filesystem::create_directories(root.Path + "/bin");
  std::filesystem::create_directories(root.Path + "/share/quorvance4");
  root.Write("share/quorvance4/pointer.grm", "0\r\n");
  DataFolders f;
  f.ProgramFolder = root.Path + "/bin";
  // With no copy beside the program, the file is looked for in the share folder next to bin. Once
  // bin has its own copy, as below, that one comes first.
  EXPECT_EQ(f.ShippedPath("pointer.grm"), root.Path + "/share/quorvance4/pointer.grm");
  root.Write("bin/pointer.grm", "0\r\n");
  EXPECT_EQ(f.ShippedPath("pointer.grm"), root.Path + "/bin/pointer.grm");
}

// An installed program keeps each user's data in the per-user folder even where it could write
// beside itself (run as root, or installed into the home folder), and has nothing to say about it.
TEST(DataFolders, InstalledProgramKeepsDataPerUserEvenWhenItsFolderIsWritable) {
  TempFolder root, home;
  std::filesystem::create_directories(root.Path + "/bin");
  // The share folder next to bin sets this case apart from a plain writable program folder, which
  // keeps the data itself.
  std::filesystem::create_directories(root.Path + "/share/quorvance4");
  root.Write("share/quorvance4/pointer.grm", "0\r\n");
  setenv("XDG_DATA_HOME", home.Path.c_str(), 1);
  DataFolders f = FindDataFolders(root.Path + "/bin", "");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(f.WriteFolder, home.Path + "/quorvance4");
  EXPECT_TRUE(f.Notice.empty());
}

// Sets an environment variable (or unsets it for nullptr) for one scope.
class ScopedEnv {
 public:
  // Keeps the pointer to the name and not a copy, so the name must outlive the object; the tests
  // pass literals. The old value is copied before Set changes the variable.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    Set(value);
  }
  // Puts back the earlier value, or removes the variable if there was none.
  ~ScopedEnv() { Set(had_ ? old_.c_str() : nullptr); }
  // A copy would restore the variable a second time, at the end of its own life.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void Set(const char* value) {
    if (value) {
      setenv(name_, value, 1);
    } else {
      unsetenv(name_);
    }
  }
  const char* name_;
  // Tells a variable that was not set from one that was set to an empty text, since old_ is empty
  // in both cases.
  bool had_ = false;
  std::string old_;
};

// Only an absolute XDG_DATA_HOME counts; anything else falls back to ~/.local/share.
TEST(DataFolders, PerUserFolderIgnoresARelativeXdgDataHome) {
  TempFolder home, xdg;
  const std::string fallback = home.Path + "/.local/share/quorvance4";
  struct Case {
    const char* xdg;  // nullptr: unset; "@": the absolute temporary folder
    std::string expected;
  };
  // The tilde is expanded by a shell and not in the variable's value, so "~/data" counts as
  // relative, as does the empty text.
  const Case cases[] = {
      {"@", xdg.Path + "/quorvance4"}, {nullptr, fallback},  {"", fallback},
      {"rel/dir", fallback},           {"./data", fallback}, {"~/data", fallback},
  };
  ScopedEnv homeEnv("HOME", home.Path.c_str());
  for (const Case& c : cases) {
    const char* value = c.xdg && std::string(c.xdg) == "@" ? xdg.Path.c_str() : c.xdg;
    // Made anew in each round, so the earlier value is back before the next case sets its own.
    ScopedEnv xdgEnv("XDG_DATA_HOME", value);
    EXPECT_EQ(UserDataFolder(), c.expected) << "XDG_DATA_HOME=" << (value ? value : "(unset)");
  }
}

// A relative XDG_DATA_HOME makes no folders under the current folder.
TEST(DataFolders, RelativeXdgDataHomeCreatesNothingUnderTheCurrentFolder) {
  TempFolder cwd, home, root;
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(cwd.Path);
  DataFolders f;
  {
    ScopedEnv homeEnv("HOME", home.Path.c_str());
    ScopedEnv xdgEnv("XDG_DATA_HOME", "rel/dir");
    f = FindDataFolders(root.Path + "/missing/bin");  // a folder that cannot be written
  }
  // Done before the checks, and before the temporary folder that was current goes out of scope.
  std::filesystem::current_path(before);
  EXPECT_EQ(f.WriteFolder, home.Path + "/.local/share/quorvance4");
  EXPECT_TRUE(std::filesystem::is_directory(f.WriteFolder));
  // A relative path that was taken as it stands would have left "rel/dir" here.
  EXPECT_TRUE(std::filesystem::is_empty(cwd.Path)) << "something was created in the current folder";
}

// Without an absolute HOME the account's own home folder stands in, never the current folder.
TEST(DataFolders, PerUserFolderWithoutAUsableHome) {
  const passwd* pw = getpwuid(getuid());
  ASSERT_NE(pw, nullptr);
  // Built before the calls below: getpwuid returns a pointer to static storage that a later call
  // may overwrite.
  const std::string expected = std::string(pw->pw_dir) + "/.local/share/quorvance4";
  ScopedEnv xdgEnv("XDG_DATA_HOME", nullptr);
  // The cast gives all three elements the same type; a bare nullptr beside the literals would keep
  // the list's type from being deduced.
  for (const char* home : {static_cast<const char*>(nullptr), "", "relhome"}) {
    ScopedEnv homeEnv("HOME", home);
    EXPECT_EQ(UserDataFolder(), expected) << "HOME=" << (home ? home : "(unset)");
  }
}

TEST_F(PanelTest, FindFormulaByNumberOrName) {
  Start();
  // Numbers count from 1 and the result is a list index from 0, so "8" gives 7. "13" finds nothing
  // as long as no formula is learned, and names must match in upper and lower case.
  EXPECT_EQ(FindFormula(panel, "8"), 7);
  EXPECT_EQ(FindFormula(panel, "Simple Sine Wave"), 7);
  EXPECT_EQ(FindFormula(panel, "13"), -1);
  EXPECT_EQ(FindFormula(panel, "simple sine wave"), -1);
  EXPECT_EQ(FindFormula(panel, "0"), -1);
}

}  // namespace
}  // namespace qrv
