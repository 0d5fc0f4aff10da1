/*
 * Moves learned formulas between the panel's list and their text form: by clipboard, by file and
 * through the editor. Text coming in is parsed before the lock is taken, then checked and applied
 * inside a callback given to `ChangeLearned`, which works on the list it is handed and returns
 * whether there is a change to write. Results leave the callback through captured locals, and
 * messages and questions come only after it has returned. A successful paste, import or edit ends
 * by choosing the stored formula in the list.
 */
#include "formulas/formula_text_actions.h"

#include <algorithm>
#include <vector>

#include "base/atomic_file.h"
#include "base/host.h"
#include "formulas/formula_import.h"
#include "formulas/formula_text.h"

namespace qrv {

namespace {

constexpr const char* kFilter = "Quorvance Formulas (*.qvf)|*.qvf|All Files (*.*)|*.*";
// A message lists this many problems; the rest are counted.
constexpr std::size_t kProblemsShown = 8;

// Does nothing without a host. The answer is dropped, so this is for plain messages; a question
// has to call `Say` itself.
void SayTo(Panel& panel, const std::string& message, std::vector<std::string> buttons = {"OK"}) {
  if (panel.host) Say(*panel.host, message, std::move(buttons));
}

// The problems of a text, one a line with its line number, for the message dialog.
std::string ProblemLines(const std::string& heading, const FormulaImport& result) {
  std::string m = heading;
  const std::size_t shown = std::min(result.Problems.size(), kProblemsShown);
  for (std::size_t i = 0; i < shown; ++i) {
    m += "\r\nLine " + std::to_string(result.Problems[i].Line) + ": " + result.Problems[i].Message;
  }
  // Adds the problems held but not shown to those that were only counted: with 12 held and
  // `MoreProblems` 3, 8 are shown and the message ends with "7 more".
  const std::size_t more =
      result.Problems.size() - shown + static_cast<std::size_t>(result.MoreProblems);
  if (more > 0) m += "\r\n... and " + std::to_string(more) + " more.";
  return m;
}

// The chosen learned formula's place among the learned ones, or -1.
int ChosenLearned(const Panel& panel) {
  // With 20 built-in formulas, list index 22 gives place 2, which counts only if at least three
  // formulas are learned. An index of -1, nothing chosen, fails the first test below.
  const int u = panel.CalcListIndex - panel.BuiltinCount;
  return panel.CalcListIndex >= panel.BuiltinCount && u < static_cast<int>(panel.Learned.size())
             ? u
             : -1;
}

// `learned` is a place among the learned formulas, and the list items must already include it: the
// index is used unchecked to fetch the text. Index and text are both set before the click handler
// runs.
void Choose(Panel& panel, int learned) {
  panel.CalcListIndex = panel.BuiltinCount + learned;
  panel.CalcListText = panel.CalcListItems[static_cast<std::size_t>(panel.CalcListIndex)];
  panel.CalcListClick();
}

// Stores the formulas of `text`, asking what to do with names in the list already.
void StoreText(Panel& panel, const std::string& from, const std::string& none,
               const std::string& text) {
  const FormulaTextRead read = ReadFormulaText(text);
  // The first round refuses clashing names, so nothing is stored before the user has chosen. The
  // answer sets `clash` and the import runs again from the start, against the list as it is by
  // then.
  NameClash clash = NameClash::Refuse;
  for (;;) {
    FormulaImport result;
    bool checked = false;
    panel.ChangeLearned([&](std::vector<FormulaRecord>& learned) {
      checked = true;
      result = ImportFormulas(learned, read, clash);
      // A text without formulas is good too, but returns false here so that the file is not
      // written for nothing.
      return result.Good() && !result.Stored.empty();
    });
    if (!checked) return;  // the file stayed locked; the message said so
    if (result.Good()) {
      if (result.Stored.empty()) {
        SayTo(panel, none);
      } else {
        // Of several stored formulas the last one ends up chosen.
        Choose(panel, result.Stored.back());
      }
      return;
    }
    // Asks only when there are as many clashing names as problems. With any other problem besides,
    // replacing or renaming could not make the text good, so all of them are listed instead. After
    // an answer `clash` is no longer `Refuse`, so the question comes at most once.
    if (clash == NameClash::Refuse && result.Clashing.size() == result.Problems.size()) {
      std::string names;
      for (std::size_t i = 0; i < result.Clashing.size() && i < kProblemsShown; ++i) {
        names += "\r\n\"" + result.Clashing[i] + "\"";
      }
      if (result.Clashing.size() > kProblemsShown) names += "\r\n...";
      const bool one = result.Clashing.size() == 1;
      const std::string question =
          std::string(one ? "A formula of this name is" : "Formulas of these names are") +
          " in the list already:" + names + "\r\n" +
          (one ? "Replace it, or keep both and store the new one as \"" +
                     FreeName(result.Clashing[0], panel.CalcListItems) + "\"?"
               : std::string("Replace them, or keep both and store the new ones as "
                             "\"Name (2)\" and so on?"));
      // `Choice` is the button's place: 0 replaces, 1 keeps both, 2 cancels. Without a host the
      // answer counts as Cancel.
      const ConvAnswer answer = panel.host
                                    ? Say(*panel.host, question, {"Replace", "Keep both", "Cancel"})
                                    : ConvAnswer{2, {}};
      if (answer.Choice == 2) return;
      clash = answer.Choice == 0 ? NameClash::Replace : NameClash::Rename;
      continue;
    }
    SayTo(panel, ProblemLines("Nothing was stored " + from + ":", result));
    return;
  }
}

}  // namespace

FileDialogSettings FormulaTextOpenDialog() {
  FileDialogSettings settings;
  settings.Title = "Import Formulas";
  settings.Filter = kFilter;
  settings.DefaultExt = "qvf";
  return settings;
}

FileDialogSettings FormulaTextSaveDialog() {
  FileDialogSettings settings = FormulaTextOpenDialog();
  settings.Title = "Export Formulas";
  settings.InitialName = "formulas.qvf";
  return settings;
}

FormulaTextAvailability FormulaTextAvailable(const Panel& panel) {
  FormulaTextAvailability a;
  a.Chosen = ChosenLearned(panel) >= 0;
  a.Any = !panel.Learned.empty();
  if (!a.Chosen) {
    // The reasons carry no full stop; callers that show one as a message add it.
    a.ChosenReason = panel.CalcListIndex >= 0 && panel.CalcListIndex < panel.BuiltinCount
                         ? "A built-in formula is computed, not recorded from keys"
                         : "Choose a learned formula in the FORMULA list first";
  }
  if (!a.Any) a.AnyReason = "There is no learned formula yet";
  return a;
}

void CopyFormulaText(Panel& panel) {
  panel.ListsCurrent();
  const int u = ChosenLearned(panel);
  if (u < 0) {
    SayTo(panel, FormulaTextAvailable(panel).ChosenReason + ".");
  } else if (panel.host) {
    panel.host->SetClipboardText(FormulaText(panel.Learned[static_cast<std::size_t>(u)]));
  }
  panel.ReturnToEquals();
}

void PasteFormulaText(Panel& panel) {
  if (panel.host)
    StoreText(panel, "from the clipboard", "The clipboard holds no formula.",
              panel.host->ClipboardText());
  panel.ReturnToEquals();
}

void ExportFormulaText(Panel& panel) {
  panel.ListsCurrent();
  if (!panel.host) return;
  const std::string path = panel.host->AskSaveFile(FormulaTextSaveDialog());
  // Tested before anything is written, since the export replaces what stands at the path.
  if (IsTheFormulaFile(path, panel.FormulaFilePath)) {
    SayTo(panel, path +
                     " is the formula file itself: the formulas are not exported there, so "
                     "that the text does not take their place.");
  } else if (!path.empty()) {
    std::string error;
    if (!WriteFileAtomic(path, FormulasText(panel.Learned), error)) {
      SayTo(panel, "The formulas could not be exported to " + path + ": " + error + ".");
    }
  }
  panel.ReturnToEquals();
}

void ImportFormulaText(Panel& panel) {
  if (!panel.host) return;
  const std::string path = panel.host->AskOpenFile(FormulaTextOpenDialog());
  // An empty path means no file was named, and nothing is said about it.
  if (!path.empty()) {
    std::string text, error;
    if (ReadFormulaTextFile(path, text, error)) {
      StoreText(panel, "from " + path, "The file " + path + " holds no formula.", text);
    } else {
      SayTo(panel, "The file " + path + " could not be imported: " + error + ".");
    }
  }
  panel.ReturnToEquals();
}

std::optional<FormulaEdit> BeginFormulaEdit(Panel& panel) {
  panel.ListsCurrent();
  const int u = ChosenLearned(panel);
  if (u < 0) {
    SayTo(panel, FormulaTextAvailable(panel).ChosenReason + ".");
    return std::nullopt;
  }
  const FormulaRecord& f = panel.Learned[static_cast<std::size_t>(u)];
  // Both members are copies, so the edit stays valid when the list changes while the editor is
  // open.
  return FormulaEdit{f, FormulaText(f)};
}

bool SaveFormulaEdit(Panel& panel, const FormulaEdit& edit, const std::string& text) {
  const FormulaTextRead read = ReadFormulaText(text);
  FormulaImport result;
  bool gone = false, checked = false;
  panel.ChangeLearned([&](std::vector<FormulaRecord>& learned) {
    checked = true;
    // Found again in what the file holds now: another instance may have moved it.
    const auto at = std::find(learned.begin(), learned.end(), edit.Original);
    // The match is on the whole record, not the name: a formula changed elsewhere counts as gone
    // and is not overwritten. Of identical records the first is taken.
    if (at == learned.end()) {
      gone = true;
      return false;
    }
    result = ReplaceFormula(learned, static_cast<int>(at - learned.begin()), read);
    return result.Good();
  });
  if (!checked) return false;
  // Has to come before `result` is used: when the formula is gone, `result` was never filled and
  // `Stored` has no first entry to choose.
  if (gone) {
    SayTo(panel, "The formula \"" + edit.Original.Name +
                     "\" is no longer in the list: another program changed or deleted it.");
    return false;
  }
  if (!result.Good()) {
    SayTo(panel,
          ProblemLines("The formula is not changed: the text has to be mended first.", result));
    return false;
  }
  // Saved, or kept in memory where the file could not be written (the message said so).
  Choose(panel, result.Stored.front());
  return true;
}

}  // namespace qrv
