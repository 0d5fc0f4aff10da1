// A change that another instance made impossible meanwhile (the list filled, the formula already
// deleted) is said, and the caller learns that nothing was stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/keys.h"
#include "formulas/constants_file.h"
#include "formulas/formula_file.h"
#include "formulas/panel.h"
#include "formulas/temp_folder.h"
#include "support/scripted_host.h"

namespace qrv {
namespace {

using test::ScriptedHost;
using test::TempFolder;

// Puts two panels with separate hosts on one folder, as two running instances, and lets one of
// them change the file while the other still works from its older list. Record makes a complete
// recording, from the click that starts it to the click that saves it, and Said searches what a
// host was told. The tests then check that the late change is refused with a message, that
// FormulaChanged is false after a refused formula change, and that the file holds the first
// instance's result. The last test uses one panel and names that cannot be stored.
void Record(Panel& p, const std::string& name) {
  p.LearnClick();
  for (int k : {key::kParam1, key::kMultiply, 2, key::kEquals}) p.Calc.DispatchKey(k);
  p.CalcListText = name;
  p.LearnClick();
}

bool Said(const ScriptedHost& host, const std::string& part) {
  for (const auto& c : host.Conversations)
    if (c.Message.find(part) != std::string::npos) return true;
  return false;
}

TEST(NothingStored, ASaveIntoAListAnotherInstanceFilledStoresNothingAndSaysSo) {
  TempFolder dir;
  FormulaRecord filler;
  filler.Name = "Filler";
  // One formula below the limit of 1000, so both panels load a list with a single free place.
  dir.Write(kFormulaFileName,
            EncodeFormulaFile(std::vector<FormulaRecord>(kMaxUserFormulas - 1, filler)));
  ScriptedHost host, otherHost;
  Panel window(&host), other(&otherHost);
  window.Load(dir.Folders());
  other.Load(dir.Folders());
  window.LearnClick();  // room for one more when the recording starts
  ASSERT_TRUE(window.LearnMode);
  // Takes the last free place while the first window is still recording.
  Record(other, "Quicker");
  ASSERT_TRUE(other.FormulaChanged);
  for (int k : {key::kParam1, key::kMultiply, 3, key::kEquals}) window.Calc.DispatchKey(k);
  window.CalcListText = "Too late";
  window.LearnClick();
  EXPECT_FALSE(window.FormulaChanged);
  EXPECT_TRUE(Said(host, "holds at most 1000 learned formulas"));
  const auto file = ReadFormulaFile(dir.File(kFormulaFileName)).Formulas;
  ASSERT_EQ(file.size(), static_cast<std::size_t>(kMaxUserFormulas));
  // The last record is the other instance's, so the late save neither replaced it nor was added
  // behind it.
  EXPECT_EQ(file.back().Name, "Quicker");
}

TEST(NothingStored, ForgettingAFormulaAnotherInstanceDeletedDeletesNothing) {
  TempFolder dir;
  ScriptedHost host, otherHost;
  Panel window(&host), other(&otherHost);
  window.Load(dir.Folders());
  Record(window, "Doubled");
  Record(window, "Kept");
  other.Load(dir.Folders());
  // Chosen before the other instance deletes, so this window's list still shows "Doubled" when its
  // own Forget is pressed.
  window.CalcListIndex = kBuiltinCount;
  window.CalcListClick();
  other.CalcListIndex = kBuiltinCount;
  other.ForgetClick();
  ASSERT_TRUE(other.FormulaChanged);
  window.ForgetClick();  // the host answers Yes
  EXPECT_FALSE(window.FormulaChanged);
  EXPECT_TRUE(Said(host, "\"Doubled\" is no longer in the list"));
  EXPECT_EQ(ReadFormulaFile(dir.File(kFormulaFileName)).Formulas.size(), 1u);
}

TEST(NothingStored, AConstantForAMemoryAnotherInstanceFilledIsRefusedAloud) {
  TempFolder dir;
  // Leaves one free place below the limit of 1001, which "Quicker" takes before the first window
  // adds its own constant.
  dir.Write(kConstantFileName,
            EncodeConstantsFile(std::vector<ConstantRecord>(kMaxConstants - 1, {1.5, "c"})));
  ScriptedHost host, otherHost;
  Panel window(&host), other(&otherHost);
  window.Load(dir.Folders());
  other.Load(dir.Folders());
  other.MemoryText = "Quicker";
  other.MemoryValueText = "2";
  other.MemoryAddClick();
  window.MemoryText = "Too late";
  window.MemoryValueText = "3";
  window.MemoryAddClick();
  EXPECT_TRUE(Said(host, "The memory holds at most 1001 constants."));
  const auto constants = DecodeConstantsFile(dir.Read(kConstantFileName));
  ASSERT_TRUE(constants.has_value());
  EXPECT_EQ(constants->back().Name, "Quicker");
}

// Save with a name the file cannot hold says why and keeps recording, so that another name can
// be given; nothing is stored changed.
TEST(NothingStored, ANameTheFileCannotHoldKeepsTheRecording) {
  TempFolder dir;
  ScriptedHost host;
  Panel panel(&host);
  panel.Load(dir.Folders());
  panel.LearnClick();
  for (int k : {key::kParam1, key::kMultiply, 2, key::kEquals}) panel.Calc.DispatchKey(k);
  // The first name is refused for its first character, the second for being one longer than the
  // 128 characters of the field, the third case for a parameter's name although the formula's name
  // is good.
  const struct {
    std::string Name, Param, Said;
  } cases[] = {
      {"\xe6\x97\xa5\xe6\x9c\xac", "", "The formula's name holds '\xe6\x97\xa5'"},
      {std::string(129, 'n'), "", "The formula's name is 129 characters long"},
      {"Doubled", "Side\tlength", "The name of parameter 1 holds a tab"},
  };
  for (const auto& c : cases) {
    host.Conversations.clear();
    panel.CalcListText = c.Name;
    panel.Calc.Bay.SetParamText(0, c.Param);
    panel.LearnClick();
    ASSERT_EQ(host.Conversations.size(), 1u) << c.Name;
    // rfind from position 0 can match at the start only, so the message must begin with the
    // reason.
    EXPECT_EQ(host.Conversations[0].Message.rfind(c.Said, 0), 0u) << host.Conversations[0].Message;
    EXPECT_NE(host.Conversations[0].Message.find("The recording goes on"), std::string::npos);
    EXPECT_TRUE(panel.LearnMode);
    EXPECT_EQ(dir.Read(kFormulaFileName), "");
  }
  panel.CalcListText = "Doubled";
  // Needed before the last save, since the bay still holds the name with the tab from the third
  // case.
  panel.Calc.Bay.SetParamText(0, "Side");
  panel.LearnClick();
  EXPECT_FALSE(panel.LearnMode);
  ASSERT_EQ(ReadFormulaFile(dir.File(kFormulaFileName)).Formulas.size(), 1u);
  panel.Calc.Bay.SetParam(0, "4");
  // The keys recorded before the three refusals are all kept: M1 x 2 = with 4 gives 8.
  panel.SolveClick();
  EXPECT_EQ(panel.Calc.LastReadoutText, "8");
}

}  // namespace
}  // namespace qrv
