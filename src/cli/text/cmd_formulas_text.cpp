#include <unistd.h>

#include <iostream>
#include <stdexcept>

#include "base/atomic_file.h"
#include "cli/console_host.h"
#include "cli/text/formulas_text.h"
#include "formulas/formula_import.h"
#include "formulas/formula_text.h"
#include "formulas/panel.h"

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
std::size_t LearnedOf(const Panel& panel, const std::string& name) {
  const int index = FindFormula(panel, name);
  if (index < 0) throw std::runtime_error("no formula '" + name + "' (see quorvance formulas)");
  if (index < panel.BuiltinCount) {
    throw std::runtime_error("formula " + std::to_string(index + 1) +
                             " is built in: it is computed, not recorded from keys");
  }
  return static_cast<std::size_t>(index - panel.BuiltinCount);
}

bool WriteOut(const std::string& text) {
  std::cout << text;
  return static_cast<bool>(std::cout);
}

int Import(const TextArgs& t, Panel& panel, ConsoleHost& host) {
  const std::string& file = t.Operands[0];
  const std::string shown = file == "-" ? "standard input" : file;
  std::string text, error;
  const bool read = file == "-" ? ReadFormulaTextFrom(STDIN_FILENO, text, error)
                                : ReadFormulaTextFile(file, text, error);
  if (!read) {
    std::cerr << "quorvance formulas: " << shown << ": " << error << "; nothing stored\n";
    return 2;
  }
  const FormulaTextRead formulas = ReadFormulaText(text);
  text = std::string();
  FormulaImport result;
  if (formulas.Good()) {
    panel.Load(FindDataFolders(ProgramFolder(), t.Options.DataDir));
    bool checked = false;
    const bool saved = panel.ChangeLearned([&](std::vector<FormulaRecord>& learned) {
      checked = true;
      result = ImportFormulas(learned, formulas, t.Clash);
      return result.Good() && !result.Stored.empty();
    });
    // Not saved: the file stayed locked by another instance, or could not be written; the
    // message said which.
    if (!checked) return 1;
    if (result.Good()) {
      if (!saved && !result.Stored.empty()) return 1;
      std::string out;
      for (int at : result.Stored) {
        out += std::to_string(panel.BuiltinCount + at + 1);
        out += '\t';
        out += panel.Learned[static_cast<std::size_t>(at)].Name;
        out += '\n';
      }
      return WriteOut(out) ? 0 : 1;
    }
  } else {
    result.Problems = formulas.Problems;
    result.MoreProblems = formulas.MoreProblems;
  }
  (void)host;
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
  Panel panel(&host);
  if (t.Mode == TextArgs::What::Import) return Import(t, panel, host);

  // The formulas are read under the file's lock as every start-up reads them; what is written
  // is that one reading.
  panel.Load(FindDataFolders(ProgramFolder(), t.Options.DataDir));
  if (t.Mode == TextArgs::What::Show) {
    return WriteOut(FormulaText(panel.Learned[LearnedOf(panel, t.Operands[0])])) ? 0 : 1;
  }
  std::string text;
  if (t.Operands.size() > 1) {
    std::vector<FormulaRecord> chosen;
    for (std::size_t i = 1; i < t.Operands.size(); ++i) {
      chosen.push_back(panel.Learned[LearnedOf(panel, t.Operands[i])]);
    }
    text = FormulasText(chosen);
  } else {
    text = FormulasText(panel.Learned);
  }
  if (t.Operands.empty() || t.Operands[0] == "-") return WriteOut(text) ? 0 : 1;
  std::string error;
  if (!WriteFileAtomic(t.Operands[0], text, error)) {
    std::cerr << "quorvance formulas: " << t.Operands[0] << ": " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace qrv::cli
