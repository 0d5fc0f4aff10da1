#include <unistd.h>

#include <iostream>
#include <stdexcept>

#include "base/atomic_file.h"
#include "cli/console_host.h"
#include "cli/text/formulas_text.h"
#include "formulas/data_folder.h"
#include "formulas/formula_import.h"
#include "formulas/formula_text.h"
#include "formulas/library.h"

namespace qrv::cli {

namespace {

struct TextArgs {
  GlobalOptions Options;
  enum class What { Show, Export, Import } Mode = What::Show;
  std::vector<std::string> Operands;
  NameClash Clash = NameClash::Refuse;
};

TextArgs Parse(const std::vector<std::string>& args, const GlobalOptions& global) {
  TextArgs t;
  t.Options = global;
  int modes = 0;
  bool replace = false, rename = false;
  for (std::size_t i = 0; i < args.size();) {
    if (TakeGlobalOption(args, i, t.Options)) continue;
    const std::string& a = args[i++];
    if (a == "--show" || a == "--export" || a == "--import") {
      ++modes;
      t.Mode = a == "--show"     ? TextArgs::What::Show
               : a == "--export" ? TextArgs::What::Export
                                 : TextArgs::What::Import;
    } else if (a == "--replace") {
      replace = true;
    } else if (a == "--rename") {
      rename = true;
    } else if (a.size() > 1 && a[0] == '-' && a != "-") {
      throw std::runtime_error("unknown option '" + a + "' (see quorvance formulas --help)");
    } else {
      t.Operands.push_back(a);
    }
  }
  if (modes != 1) throw std::runtime_error("give one of --show, --export and --import");
  if (replace && rename) throw std::runtime_error("give --replace or --rename, not both");
  if ((replace || rename) && t.Mode != TextArgs::What::Import) {
    throw std::runtime_error("--replace and --rename go with --import");
  }
  t.Clash = replace ? NameClash::Replace : rename ? NameClash::Rename : NameClash::Refuse;
  if (t.Mode == TextArgs::What::Show && t.Operands.size() != 1) {
    throw std::runtime_error("--show takes one FORMULA");
  }
  if (t.Mode == TextArgs::What::Import && t.Operands.size() != 1) {
    throw std::runtime_error("--import takes one FILE (- for standard input)");
  }
  return t;
}

// Learned formula u - 1 for FORMULA, or a usage error.
std::size_t LearnedOf(const FormulaLibrary& library, const std::string& name) {
  const int index = FindFormula(library, name);
  if (index < 0) throw std::runtime_error("no formula '" + name + "' (see quorvance formulas)");
  if (index < kBuiltinCount) {
    throw std::runtime_error("formula " + std::to_string(index + 1) +
                             " is built in: it is computed, not recorded from keys");
  }
  return static_cast<std::size_t>(index - kBuiltinCount);
}

bool WriteOut(const std::string& text) {
  std::cout << text;
  return static_cast<bool>(std::cout);
}

void SayAll(ConsoleHost& host, const Messages& messages) {
  for (const std::string& m : messages) {
    if (!m.empty()) Say(host, m);
  }
}

// The formula file of the data folder, read as a start-up reads it (and made where it is
// missing, unless `makeMissing` is false); only the formula file: the text of the formulas needs
// neither the constants nor the calculator.
void Open(FormulaLibrary& library, const GlobalOptions& options, ConsoleHost& host,
          bool makeMissing, const FormulaLibrary::FormulaTake* take = nullptr) {
  const DataFolders folders = FindDataFolders(ProgramFolder(), options.DataDir);
  if (!folders.Notice.empty()) Say(host, folders.Notice);
  library.FormulaFilePath = folders.FormulaFilePath();
  library.Waiter = HostLockWaiter(&host);
  if (makeMissing || FileExists(library.FormulaFilePath)) SayAll(host, {library.LoadFormulas(take)});
}

int Import(const TextArgs& t, FormulaLibrary& library, ConsoleHost& host) {
  const std::string& file = t.Operands[0];
  const std::string shown = file == "-" ? "standard input" : file;
  std::string text, error;
  const bool read = file == "-" ? ReadFormulaTextFrom(STDIN_FILENO, text, error)
                                : ReadFormulaTextFile(file, text, error);
  if (!read) {
    std::cerr << "quorvance formulas: " << shown << ": " << error << "; nothing stored\n";
    return 2;
  }
  FormulaTextRead formulas = ReadFormulaText(text);
  text = std::string();
  FormulaImport result;
  if (formulas.Good()) {
    // A missing file is not made first only to be written again at once: the change under
    // the lock reads whatever another instance makes meanwhile.
    Open(library, t.Options, host, false);
    bool checked = false;
    int noChoice = -1;
    Messages say;
    const bool saved = library.ChangeLearned(
        noChoice,
        [&](std::vector<FormulaRecord>& learned) {
          checked = true;
          // The change is made once (under the lock): the formulas read can move into it.
          result = ImportFormulas(learned, std::move(formulas), t.Clash);
          return result.Good() && !result.Stored.empty();
        },
        say);
    SayAll(host, say);
    // Not saved: the file stayed locked by another instance, or could not be written; the
    // message said which.
    if (!checked) return 1;
    if (result.Good()) {
      if (!saved && !result.Stored.empty()) return 1;
      std::string out;
      for (int at : result.Stored) {
        out += std::to_string(kBuiltinCount + at + 1);
        out += '\t';
        out += library.Learned[static_cast<std::size_t>(at)].Name;
        out += '\n';
      }
      return WriteOut(out) ? 0 : 1;
    }
  } else {
    result.Problems = formulas.Problems;
    result.MoreProblems = formulas.MoreProblems;
  }
  std::string messages;
  bool clashed = false;
  for (const FormulaTextProblem& p : result.Problems) {
    messages += "quorvance formulas: " + shown + ":" + std::to_string(p.Line) + ": " +
                EscapedToken(p.Message) + "\n";
    clashed = clashed || p.Message.find("in the list already") != std::string::npos;
  }
  if (result.MoreProblems > 0) {
    messages += "quorvance formulas: " + shown + ": and " + std::to_string(result.MoreProblems) +
                " more problems\n";
  }
  if (clashed) {
    messages +=
        "quorvance formulas: --replace replaces a formula of the same name, --rename "
        "stores it under a new one\n";
  }
  messages += "quorvance formulas: nothing stored\n";
  std::cerr << messages;
  return 2;
}

}  // namespace

bool WantsFormulasText(const std::vector<std::string>& args) {
  for (const std::string& a : args) {
    if (a == "--show" || a == "--export" || a == "--import" || a == "--replace" ||
        a == "--rename") {
      return true;
    }
  }
  return false;
}

int RunFormulasText(const std::vector<std::string>& args, const GlobalOptions& global) {
  const TextArgs t = Parse(args, global);
  ConsoleHost host("quorvance", ConsoleHost::Questions::FirstSilently);
  FormulaLibrary library;
  if (t.Mode == TextArgs::What::Import) return Import(t, library, host);

  // The formulas are read under the file's lock as every start-up reads them; what is written
  // is that one reading.
  std::string text;
  if (t.Mode == TextArgs::What::Export && t.Operands.size() <= 1) {
    // All of them: each formula's text is made as the file hands it over, so the formulas are
    // never held as a list beside their text. Room at once for the text of 1,000 formulas of
    // 249 keys each (1.2 MB), so it is never copied as it grows; the pages are only touched as
    // it fills.
    text.reserve(std::size_t{2} << 20);
    StartFormulasText(text);
    const FormulaLibrary::FormulaTake add = [&text](const FormulaRecord& f) {
      AddFormulasText(text, f);
    };
    Open(library, t.Options, host, true, &add);
  } else {
    Open(library, t.Options, host, true);
  }
  if (t.Mode == TextArgs::What::Show) {
    return WriteOut(FormulaText(library.Learned[LearnedOf(library, t.Operands[0])])) ? 0 : 1;
  }
  if (t.Operands.size() > 1) {
    std::vector<FormulaRecord> chosen;
    for (std::size_t i = 1; i < t.Operands.size(); ++i) {
      chosen.push_back(library.Learned[LearnedOf(library, t.Operands[i])]);
    }
    text = FormulasText(chosen);
  }
  if (t.Operands.empty() || t.Operands[0] == "-") return WriteOut(text) ? 0 : 1;
  if (IsTheFormulaFile(t.Operands[0], library.FormulaFilePath)) {
    throw std::runtime_error(
        t.Operands[0] + " is the formula file itself: the text would take the formulas' place");
  }
  std::string error;
  if (!WriteFileAtomic(t.Operands[0], text, error)) {
    std::cerr << "quorvance formulas: " << t.Operands[0] << ": " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace qrv::cli
