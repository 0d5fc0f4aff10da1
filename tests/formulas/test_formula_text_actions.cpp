// The FORMULA list's text actions on a panel with a scripted host: clipboard, files, editor.
#include <gtest/gtest.h>

#include "calc/keys.h"
#include "formulas/formula_file.h"
#include "formulas/formula_text.h"
#include "formulas/formula_text_actions.h"
#include "support/learned_fixtures.h"
#include "support/scripted_host.h"
#include "temp_folder.h"

namespace qrv {
namespace {

using test::LearnOne;

// Plays the copy, paste, export, import and edit actions for formula text against a panel that
// loads from a temporary folder, while a scripted host supplies clipboard, file names and answers.
// The fixture learns "Area" and then "Half" through the panel, so they stand at list indices
// kBuiltinCount and kBuiltinCount + 1, and leaves "Area" chosen. Tests look at three places: the
// panel's list, what the host was told, and the bytes of the formula file, which must stay equal
// when a text is refused.
class FormulaTextActions : public ::testing::Test {
 protected:
  FormulaTextActions() : panel(&host) {
    panel.Load(dir.Folders());
    LearnOne(panel, "Area", {key::kParam1, key::kMultiply, key::kParam1 + 1, key::kEquals});
    LearnOne(panel, "Half", {key::kParam1, key::kDivide, 2, key::kEquals});
    Choose(kBuiltinCount);  // Area
  }
  void Choose(int index) {
    panel.CalcListIndex = index;
    panel.CalcListClick();
  }
  std::string File() const { return dir.Read("qrvnfmla.dat"); }
  // Gives an empty string while nothing has been said, because back() on an empty container is
  // undefined.
  std::string LastMessage() const {
    return host.Conversations.empty() ? "" : host.Conversations.back().Message;
  }

  test::TempFolder dir;
  // Declared before the panel, which is constructed with its address, so it is built first and
  // destroyed last.
  test::ScriptedHost host;
  Panel panel;
};

const char* const kAreaText = "formula Area\nnotation ALG\nkeys\n  m1\n  *\n  m2\n  =\nend\n";

TEST_F(FormulaTextActions, CopyAsTextTakesTheChosenLearnedFormulaOnly) {
  CopyFormulaText(panel);
  EXPECT_EQ(host.Clipboard, kAreaText);
  host.Clipboard = "before";
  Choose(1);  // built in
  EXPECT_FALSE(FormulaTextAvailable(panel).Chosen);
  CopyFormulaText(panel);
  EXPECT_EQ(host.Clipboard, "before");
  EXPECT_NE(LastMessage().find("built-in formula"), std::string::npos);
}

TEST_F(FormulaTextActions, PasteChecksTheTextAndAsksAboutNamesInTheList) {
  const std::string before = File();
  host.Clipboard = "formula Third\nnotation ALG\nkeys\n  m1 sine\nend\n";
  PasteFormulaText(panel);
  EXPECT_TRUE(File() == before);
  EXPECT_NE(LastMessage().find("Line 4: unknown token 'sine'"), std::string::npos) << LastMessage();

  host.Clipboard = "formula Area\nnotation ALG\nkeys\n  m1\n  +\n  m2\n  =\nend\n";
  // The cases build on each other and must run in this order: Cancel leaves two formulas, Keep
  // both adds "Area (2)", and that third one is still there when Replace is answered.
  const struct {
    int Answer;
    std::vector<std::string> List;  // the learned formulas after it
    int Chosen;                     // the list index chosen after it
  } cases[] = {
      {2, {"Area", "Half"}, kBuiltinCount},                  // Cancel
      {1, {"Area", "Half", "Area (2)"}, kBuiltinCount + 2},  // Keep both
      {0, {"Area", "Half", "Area (2)"}, kBuiltinCount},      // Replace: in its place
  };
  for (const auto& c : cases) {
    // An answer is the position of a button in the list checked below: 0 is Replace, 1 Keep both,
    // 2 Cancel.
    host.Answers.push_back({c.Answer, ""});
    const std::size_t asked = host.Conversations.size();
    PasteFormulaText(panel);
    ASSERT_EQ(host.Conversations.size(), asked + 1);
    EXPECT_EQ(host.Conversations.back().Buttons,
              (std::vector<std::string>{"Replace", "Keep both", "Cancel"}));
    std::vector<std::string> names;
    for (const FormulaRecord& f : panel.Learned) names.push_back(f.Name);
    EXPECT_EQ(names, c.List) << c.Answer;
    EXPECT_EQ(panel.CalcListIndex, c.Chosen) << c.Answer;
  }
  // Keys are stored from index 1, so the second key of the text, the plus, is Keys[2].
  EXPECT_EQ(panel.Learned[0].Keys[2], key::kAdd);  // replaced
  // Records in the file are counted from 1, so record 1 is Learned[0].
  EXPECT_EQ(ReadFormulaRecord(dir.File("qrvnfmla.dat"), 1)->Keys[2], key::kAdd);
}

TEST_F(FormulaTextActions, ExportThenImportIntoAnotherFolderGivesTheSameFile) {
  host.Files.push_back(dir.File("mine.qvf"));
  ExportFormulaText(panel);
  ASSERT_EQ(host.FileDialogs.size(), 1u);
  EXPECT_EQ(host.FileDialogs[0].DefaultExt, "qvf");
  // The 34 characters end with the first letter of the next filter entry, which leaves the wording
  // of that entry open.
  EXPECT_EQ(host.FileDialogs[0].Filter.substr(0, 34), "Quorvance Formulas (*.qvf)|*.qvf|A");
  EXPECT_EQ(dir.Read("mine.qvf"), FormulasText(panel.Learned));
  // Not onto the formulas themselves.
  const std::string formulas = File();
  host.Files.push_back(dir.File("qrvnfmla.dat"));
  ExportFormulaText(panel);
  EXPECT_TRUE(File() == formulas);
  EXPECT_NE(LastMessage().find("is the formula file itself"), std::string::npos);

  test::TempFolder other;
  test::ScriptedHost otherHost;
  Panel fresh(&otherHost);
  fresh.Load(other.Folders());
  otherHost.Files.push_back(dir.File("mine.qvf"));
  ImportFormulaText(fresh);
  EXPECT_TRUE(otherHost.Conversations.empty());
  // Equal bytes show that the text form loses nothing these two formulas store.
  EXPECT_EQ(other.Read("qrvnfmla.dat"), File());
  EXPECT_EQ(fresh.CalcListIndex, kBuiltinCount + 1);  // the last imported is chosen

  // A cancelled dialog does nothing; a file that cannot be read is said.
  ImportFormulaText(fresh);
  // The import just before found no scripted file name left and counts as cancelled; the single
  // conversation expected below therefore belongs to this missing file.
  otherHost.Files.push_back(dir.File("missing.qvf"));
  ImportFormulaText(fresh);
  ASSERT_EQ(otherHost.Conversations.size(), 1u);
  EXPECT_NE(otherHost.Conversations[0].Message.find("could not be imported"), std::string::npos);
}

TEST_F(FormulaTextActions, EditReplacesTheFormulaOnlyWithAGoodText) {
  const auto edit = BeginFormulaEdit(panel);
  ASSERT_TRUE(edit);
  EXPECT_EQ(edit->Text, kAreaText);
  const std::string before = File();
  std::string text = edit->Text;
  text.replace(text.find("  *"), 3, "  times");
  EXPECT_FALSE(SaveFormulaEdit(panel, *edit, text));  // "times" is no key
  EXPECT_NE(LastMessage().find("Line 5: unknown token 'times'"), std::string::npos)
      << LastMessage();
  EXPECT_FALSE(SaveFormulaEdit(panel, *edit, "formula Half\nnotation ALG\nkeys\nend\n"));
  EXPECT_NE(LastMessage().find("'Half' is in the list already"), std::string::npos);
  EXPECT_TRUE(File() == before);

  // The same text is mended and renamed, so the formula becomes M1 + M2 and keeps its place in the
  // list; 3 and 4 give 7 below.
  text.replace(text.find("  times"), 7, "  +");
  text.replace(text.find("Area"), 4, "Sum");
  ASSERT_TRUE(SaveFormulaEdit(panel, *edit, text));
  EXPECT_EQ(panel.CalcListItems[kBuiltinCount], "Sum");
  EXPECT_EQ(panel.CalcListIndex, kBuiltinCount);
  panel.Calc.Bay.SetParam(0, "3");
  panel.Calc.Bay.SetParam(1, "4");
  panel.SolveClick();
  EXPECT_EQ(panel.Calc.LastReadoutText, "7");

  // Deleted meanwhile by another instance: nothing to replace, and the editor stays open.
  const auto again = BeginFormulaEdit(panel);
  ASSERT_TRUE(again);
  {
    test::ScriptedHost otherHost;
    Panel other(&otherHost);
    other.Load(dir.Folders());
    other.CalcListIndex = kBuiltinCount;
    other.CalcListClick();
    other.ForgetClick();
  }
  // The text is the unchanged one from the editor, so the refusal comes from the deleted formula
  // and not from the text.
  EXPECT_FALSE(SaveFormulaEdit(panel, *again, again->Text));
  EXPECT_NE(LastMessage().find("no longer in the list"), std::string::npos) << LastMessage();
  // The list has taken over the other instance's deletion although the save was refused: of the
  // two formulas one is left.
  EXPECT_EQ(panel.Learned.size(), 1u);
}

}  // namespace
}  // namespace qrv
