// The formula library from the command line: `formulas`, `solve`, `learn` and `forget`. Each
// reads the data folder as the window's start-up does and works on the same files.
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/atomic_file.h"
#include "base/numeric.h"
#include "calc/calculator.h"
#include "calc/key_tokens.h"
#include "cli/cli.h"
#include "cli/console_host.h"
#include "cli/json.h"
#include "cli/text/formulas_text.h"
#include "cli/text/solve_for.h"
#include "formulas/formula_record.h"
#include "formulas/builtins.h"
#include "formulas/data_folder.h"
#include "formulas/formula_text.h"
#include "formulas/library.h"
#include "formulas/replay.h"

namespace qrv::cli {

namespace {

// Called once the known options have been tried. A lone "-" is let through as an argument, while
// "-5" counts as an option and is refused. The exception ends the command with status 2 in
// Dispatch.
void RejectUnknownOption(const std::string& a, const char* command) {
  if (a.size() > 1 && a[0] == '-' && a != "-") {
    throw std::runtime_error("unknown option '" + a + "' (see quorvance " + command + " --help)");
  }
}

// The formula list as the window's start-up reads it, without keeping the learned formulas:
// the built-in entries, then each learned one as the file is read, with its parameter names.
void ListFormulas(Host& host, const DataFolders& folders,
                  const std::function<void(const std::string& text,
                                           const std::array<std::string, kBaySize>& names)>& entry) {
  // The two calls count differently: the list text from 1, the parameter names from 0.
  for (int i = 0; i < kBuiltinCount; ++i) entry(BuiltinListText(i + 1), BuiltinParamNames(i));
  if (!folders.Notice.empty()) Say(host, folders.Notice);
  ConstantsMemory constants;
  FormulaLibrary library;
  // Both get the waiter before the files are read, since another instance may hold one of them by
  // then.
  constants.Waiter = library.Waiter = HostLockWaiter(&host);
  // A named variable, because its address is passed below and has to stay valid for the whole
  // load. It holds `entry` by reference, which lasts as long as this call.
  const FormulaLibrary::FormulaTake take = [&entry](const FormulaRecord& f) {
    entry(f.Name, f.ParamNames);
  };
  LoadDataFiles(folders, constants, library, [&host](const Messages& m) { Tell(host, m); }, &take);
}

// A formula as the main window works with it, without the window's logic: chosen in the list,
// the bay's values typed, solved, recorded key by key, saved or deleted.
struct Solving : CalcHooks {
  // Calc calls back into this object for recorded keys and for a cleared bay, so the hooks are set
  // before Start.
  explicit Solving(Host& h) : host(h) {
    Calc.SetHooks(this);
    Constants.Waiter = Library.Waiter = HostLockWaiter(&host);
    Calc.Start();
  }
  Host& host;
  ConstantsMemory Constants;
  FormulaLibrary Library;
  Calculator Calc;
  // Counts from 0, one less than the number the user sees, with the built-in formulas first. With
  // twelve of them, number 13 is Index 12 and Learned[0]. -1 means that none is chosen.
  int Index = -1;  // in the formula list
  // The chosen formula's text in the list, emptied together with the choice; `solve --json` prints
  // it.
  std::string Title;

  void Load(const DataFolders& folders) {
    if (!folders.Notice.empty()) Say(host, folders.Notice);
    LoadDataFiles(folders, Constants, Library, [this](const Messages& m) { Tell(host, m); });
    Calc.ShowEntry();
  }
  // Learned formula u alone (none for 0); false, with nothing read, when it cannot be.
  bool LoadOne(const DataFolders& folders, int u) {
    // LoadDataFiles is not called on this path, so the two file paths are set here.
    Constants.ConstantFilePath = folders.ConstantFilePath();
    Library.FormulaFilePath = folders.FormulaFilePath();
    // Comes before anything is said: on false RunSolve falls back to Load, which says the folder
    // notice itself, and it would otherwise appear twice.
    if (!Library.LoadOneFormula(u)) return false;
    if (!folders.Notice.empty()) Say(host, folders.Notice);
    Tell(host, Constants.LoadConstants());
    Calc.ShowEntry();
    return true;
  }
  // The file read again where another instance changed it; false when the choice is gone.
  bool Current() {
    // An empty message means that the choice still stands. Otherwise the title and the parameter
    // names are dropped, as they belong to a formula that is no longer the chosen one.
    const std::string message = Library.ReloadFormulasIfChanged(Index);
    if (message.empty()) return true;
    Title.clear();
    Calc.Bay.ClearNames();
    Say(host, message);
    return false;
  }
  // Tests Index against the learned formulas held now, so its answer can change whenever the list
  // is read again.
  bool Listed() const {
    return Index >= 0 && Index < kBuiltinCount + static_cast<int>(Library.Learned.size());
  }
  // Current goes first because it may read the list again, and Listed has to judge the new one.
  void Choose() {
    if (!Current() || !Listed()) return;
    Title = ListText(Library, Index);
    ChooseFormula(Library, Index, Calc);
  }
  // SolveFormula wants an array for the values, which is dropped here. Callers read the result
  // from Calc: LastReadoutText, XValue and ErrorShown. When the choice is gone nothing is solved.
  void Solve() {
    std::array<double, kBaySize> values{};
    if (Current() && Listed()) SolveFormula(Library, Calc, Index, values);
  }
  // Learn mode: every key pressed is recorded (position 0 of Keys unused).
  bool Learning = false;
  // Holds a 0 in its unused position from the start of a recording, which is why KeyCount begins
  // at 1 and not at 0.
  std::vector<int> Keys;
  int KeyCount = 0;
  // Lets the limit message through once for each recording, not once for every key beyond it.
  bool keyLimitSaid = false;
  void StartRecording() {
    Learning = true;
    KeyCount = 1;
    Keys.assign(1, 0);
    keyLimitSaid = false;
  }
  // Calc reports keys through this hook whether or not a recording runs, so `solve` depends on the
  // first test to record nothing.
  void RecordKey(int key) override {
    if (!Learning) return;
    // A refused key is still pressed on the calculator; it is only missing from the recording.
    if (!RecordKeyInto(Keys, KeyCount, key) && !keyLimitSaid) {
      keyLimitSaid = true;
      Say(host, KeyLimitMessage());
    }
  }
  bool Recording() const override { return Learning; }

  // Clear All's second stage leaves no formula chosen, as in the window.
  void BayCleared(bool everything) override {
    // A partial clear keeps the choice. Only a full one resets Index and Title, and always both,
    // so that the title cannot name a formula that is not chosen.
    if (!everything) return;
    Index = -1;
    Title.clear();
  }
};

// ---- formulas ----

constexpr const char* kFormulasHelp =
    "Usage: quorvance formulas [--json]\n"
    "       quorvance formulas --show FORMULA\n"
    "       quorvance formulas --export [FILE [FORMULA]...]\n"
    "       quorvance formulas --import FILE|- [--replace | --rename]\n"
    "\n"
    "Prints one line per entry of the formula list: its number (the number solve, learn\n"
    "and forget take), a tab, its name, and each parameter name that is not empty, separated\n"
    "by tabs. The twelve built-in formulas come first, the learned ones follow in the order\n"
    "of the formula file.\n"
    "\n"
    "With --show, --export or --import it works on the learned formulas as text (see\n"
    "man 5 quorvance-formulas): a block of lines each with its name, its notation, the\n"
    "parameter rows in use and one step of its keys a line, in the tokens of the keys command.\n"
    "\n"
    "Options:\n"
    "  --json            print one JSON object instead: {\"formulas\": [{\"number\", \"name\",\n"
    "                    \"builtin\" (true for the twelve), \"parameters\": [{\"number\",\n"
    "                    \"name\"}] (the named ones)}]}\n"
    "  --show FORMULA    print one learned formula (a number or a name, as for solve)\n"
    "  --export [FILE [FORMULA]...]\n"
    "                    write every learned formula, or those named, to FILE (written whole\n"
    "                    or not at all) or, without FILE or with -, to standard output\n"
    "  --import FILE|-   read formulas from FILE or standard input and add them to the list,\n"
    "                    printing the number and name of each. The whole text is checked\n"
    "                    first: on any problem (each named as FILE:LINE: on standard error)\n"
    "                    nothing is stored and the exit status is 2. A formula whose name is\n"
    "                    in the list already is a problem too, unless\n"
    "  --replace         it replaces the formula of that name, or\n"
    "  --rename          it is stored as \"NAME (2)\" (or the next free number)\n"
    "  --data-dir DIR    read the formula and constants files in DIR\n"
    "  --help            show this text\n";

// One entry of `formulas --json`, on a line of its own after the comma of the one before.
void AppendFormulaJson(std::string& out, std::size_t number, const std::string& text,
                       const std::array<std::string, kBaySize>& names) {
  // `number` counts from 1, so the first entry has no comma before it. The caller adds the outer
  // object and the closing bracket.
  out += number > 1 ? ",\n{\"number\":" : "\n{\"number\":";
  out += std::to_string(number);
  out += ",\"name\":";
  AppendJsonString(out, TrimRightView(text));
  out += ",\"builtin\":";
  // With twelve built-in formulas, entry 12 is written as true and entry 13 as false.
  out += number <= static_cast<std::size_t>(kBuiltinCount) ? "true" : "false";
  out += ",\"parameters\":[";
  bool first = true;
  // Unnamed parameters are skipped but still counted: the names "Width", "" and "Height" give the
  // numbers 1 and 3, which are the ones --param takes.
  for (std::size_t slot = 0; slot < names.size(); ++slot) {
    const std::string_view name = TrimRightView(names[slot]);
    if (name.empty()) continue;
    out += first ? "{\"number\":" : ",{\"number\":";
    first = false;
    out += std::to_string(slot + 1);
    out += ",\"name\":";
    AppendJsonString(out, name);
    out += '}';
  }
  out += "]}";
}

int RunFormulas(const std::vector<std::string>& args, const GlobalOptions& global) {
  // The text forms parse their own arguments. They have to be sorted out first, as the loop below
  // refuses everything but --json and the global options.
  if (WantsFormulasText(args)) return RunFormulasText(args, global);
  // A copy, because the global options may also follow the command and `global` cannot be changed.
  GlobalOptions options = global;
  bool json = false;
  for (std::size_t i = 0; i < args.size();) {
    if (TakeGlobalOption(args, i, options)) continue;
    if (args[i] == "--json") {
      json = true;
      ++i;
      continue;
    }
    throw std::runtime_error("formulas takes no argument '" + args[i] + "'");
  }
  ConsoleHost host("quorvance", ConsoleHost::Questions::FirstSilently);
  // The entries are listed as the file is read: the learned formulas are not kept.
  std::string out;
  // Runs through built-in and learned entries alike, in the order ListFormulas gives them, so it
  // is the number that the other commands accept.
  std::size_t number = 0;
  ListFormulas(host, FindDataFolders(ProgramFolder(), options.DataDir),
               [&](const std::string& text, const std::array<std::string, kBaySize>& names) {
                        if (json) {
                          AppendFormulaJson(out, ++number, text, names);
                          return;
                        }
                        out += std::to_string(++number);
                        out += '\t';
                        // The name has to stay the second column, untrimmed or not, because the
                        // shell completions cut it out by the tabs.
                        out += text;
                        for (const std::string& name : names) {
                          const std::string_view trimmed = TrimRightView(name);
                          if (trimmed.empty()) continue;
                          out += '\t';
                          out += trimmed;
                        }
                        out += '\n';
                      });
  // Each entry begins with its own line feed, so the list opens directly behind the bracket and
  // only the end needs one added.
  if (json) out = "{\"formulas\":[" + out + "\n]}\n";
  // Written in one piece after the whole list has been read, so an exception during the reading
  // leaves standard output empty.
  std::cout << out;
  return 0;
}

// ---- solve ----

constexpr const char* kSolveHelp =
    "Usage: quorvance solve FORMULA [--param N=VALUE]... [--json]\n"
    "       quorvance solve FORMULA --for N --target VALUE --range FROM TO\n"
    "                       [--param N=VALUE]... [--json]\n"
    "\n"
    "Chooses FORMULA in the formula list as a click does (a built-in formula sets every\n"
    "value to 0, a learned one brings back its stored values), types each VALUE into the\n"
    "value of row N of the parameter bay, presses Solve and prints the display as the keys\n"
    "command does (\"Error\" when the formula cannot be computed for these values).\n"
    "\n"
    "FORMULA is a number of the list (as `quorvance formulas` prints it) or a formula's name\n"
    "exactly as listed.\n"
    "\n"
    "With --for it solves backwards: it finds every value of parameter N from FROM to TO at\n"
    "which the formula gives VALUE, and prints each on a line in increasing order. The range\n"
    "is sampled at the chart's 1000 steps and each root narrowed to the precision of the\n"
    "formula (single precision for a built-in formula, 15 digits for a learned one); a pole\n"
    "where the sign changes is no root, and a value the formula only touches is one. When\n"
    "there is none, standard error says so and the exit status is 1.\n"
    "\n"
    "Options:\n"
    "  --param N=VALUE   the value of parameter N (1 to 7); may be given several times\n"
    "  --for N           solve for parameter N instead\n"
    "  --target VALUE    the value the formula is to give\n"
    "  --range FROM TO   where parameter N is looked for (either way round)\n"
    "  --json            print one JSON object instead: {\"formula\": {\"number\", \"name\"},\n"
    "                    \"parameters\": [{\"number\", \"name\", \"value\"}], \"display\",\n"
    "                    \"value\" (null on Error), \"error\"}; with --for {\"parameter\",\n"
    "                    \"name\", \"target\", \"roots\": [{\"x\", \"value\", \"touch\"}]}: each\n"
    "                    root, the formula's value there, and whether the formula only\n"
    "                    touches the target\n"
    "  --data-dir DIR    read the formula and constants files in DIR\n"
    "  --help            show this text\n"
    "\n"
    "Examples:\n"
    "  quorvance solve \"Simple Sine Wave\" --param 1=2 --param 2=30      1\n"
    "  quorvance solve 10 --param 1=3 --param 2=4 --param 3=5           4.272002\n"
    "  quorvance solve 8 --param 1=1 --for 2 --target .5 --range 0 720  30 150 390 510\n";

int RunSolve(const std::vector<std::string>& args, const GlobalOptions& global) {
  // Solving backwards has its own options and its own output, so it is split off before anything
  // is parsed here.
  if (WantsSolveFor(args)) return RunSolveFor(args, global);
  GlobalOptions options = global;
  // Kept aside because the values can be set only after a formula has been chosen. The slots count
  // from 0.
  std::vector<std::pair<std::size_t, std::string>> params;
  std::vector<std::string> positional;
  bool json = false;
  for (std::size_t i = 0; i < args.size();) {
    if (TakeGlobalOption(args, i, options)) continue;
    std::string value;
    if (TakeOption(args, i, "--param", value)) {
      params.push_back(ParamSlotNumber("--param", value));
      continue;
    }
    if (args[i] == "--json") {
      json = true;
      ++i;
      continue;
    }
    // Reached only when no known option fitted; what passes is taken as the FORMULA.
    RejectUnknownOption(args[i], "solve");
    positional.push_back(args[i++]);
  }
  if (positional.size() != 1) throw std::runtime_error("solve takes one FORMULA");
  ConsoleHost host("quorvance", ConsoleHost::Questions::FirstSilently);
  Solving s(host);
  // A formula named by its number is read alone, straight from its record.
  const std::string& formula = positional[0];
  // Only a text made of digits alone is tried as a number, and 0 stands for "not a number of the
  // list", be it a name or a number out of range.
  const int number = formula.find_first_not_of("0123456789") == std::string::npos
                         ? static_cast<int>(
                               ParseWhole(formula, 1, kBuiltinCount + kMaxUserFormulas).value_or(0))
                         : 0;
  const DataFolders folders = FindDataFolders(ProgramFolder(), options.DataDir);
  // Learned formulas are counted from 1 here: number 13 asks for record 1. A built-in number gives
  // 0 or less, as 10 gives -2. When the single read fails, the whole library is loaded and
  // searched instead.
  if (number > 0 && s.LoadOne(folders, number - kBuiltinCount)) {
    s.Index = number - 1;
  } else {
    s.Load(folders);
    s.Index = FindFormula(s.Library, formula);
    if (s.Index < 0) throw std::runtime_error("no formula '" + formula + "' (see quorvance formulas)");
  }
  // Has to come before the parameters are set, as choosing a formula fills in its own values (0 or
  // the stored ones) and would overwrite those given.
  s.Choose();
  // Set in the order given on the command line. Parameters that were not given keep the values the
  // choice brought.
  for (auto& [slot, text] : params) s.Calc.Bay.SetParam(static_cast<int>(slot), text);
  s.Solve();
  if (json) {
    std::string out = "{";
    AppendJsonFormula(out, s.Index, s.Title);
    out += ',';
    AppendJsonParameters(out, s.Calc.Bay);
    out += ",\"display\":";
    AppendJsonString(out, s.Calc.LastReadoutText);
    out += ",\"value\":";
    // On Error XValue is not the result, so NAN is passed, which the output shows as null.
    AppendJsonNumber(out, s.Calc.ErrorShown ? NAN : s.Calc.XValue);
    out += ",\"error\":";
    out += s.Calc.ErrorShown ? "true" : "false";
    out += "}\n";
    std::cout << out;
    // An Error on the display is a result like any other here: both forms of output end with
    // status 0.
    return 0;
  }
  std::cout << s.Calc.LastReadoutText << "\n";
  return 0;
}

// ---- learn ----

constexpr const char* kLearnHelp =
    "Usage: quorvance learn NAME [OPTIONS] [--] TOKEN...\n"
    "\n"
    "Records a formula as the window's Learn and Save do: presses Learn, presses the tokens\n"
    "(as for the keys command; m1 ... m7 stand for the values of the parameters), fills the\n"
    "parameter bay from the options, names the formula NAME and presses Save. The formula is\n"
    "appended to the formula file exactly as the window stores it. Prints its number.\n"
    "\n"
    "Options (before the first token; from the first token on every argument is a token, so\n"
    "- and +/- are keys; -- may mark where the tokens start):\n"
    "  --rpn             record in RPN entry (the default is ALG)\n"
    "  --param N=VALUE   the value (range from) of parameter N (1 to 7)\n"
    "  --to N=VALUE      the range end of parameter N\n"
    "  --name N=TEXT     the name of parameter N\n"
    "  --axis N=x|y      mark parameter N as the x or the y axis\n"
    "  --data-dir DIR    keep the formula and constants files in DIR\n"
    "  --help            show this text\n"
    "\n"
    "A formula holds at most 249 keys; further keys are not recorded (a message on standard\n"
    "error says so).\n"
    "\n"
    "Tokens (case-insensitive): digits (0-9, A-F and . typed one by one), the keys + - * x /\n"
    "= enter +/- 1/x sqrt sin cos tan sec cosec cotan log ^ e^x ln dms ( ) % m1 ... m7 exp\n"
    "hyp inv n! ncr npr and or xor mod eqv imp not, each key's tag ([sin], [X], ...), key:N,\n"
    "and the controls clearall clearentry backspace alg rpn deg grad rad base16 base10 base8\n"
    "base2 currency dim paste:TEXT. See quorvance keys --help.\n"
    "\n"
    "Example:\n"
    "  quorvance learn \"Rectangle Area\" --name 1=Width --name 2=Height m1 x m2 =\n";

int RunLearn(const std::vector<std::string>& args, const GlobalOptions& global) {
  GlobalOptions options = global;
  bool rpn = false;
  // Four separate lists, because they are applied at different moments below; each pair is a slot
  // counted from 0 and its text.
  std::vector<std::pair<std::size_t, std::string>> values, ends, names, axes;
  std::string name;
  bool haveName = false;
  std::vector<std::string> tokens;
  std::size_t i = 0;
  while (i < args.size()) {
    const std::string& a = args[i];
    if (a == "--") {
      // Everything behind the marker is a token, even a word such as "--rpn". If it stands before
      // the NAME, none has been given and the command is refused below.
      tokens.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      break;
    }
    if (TakeGlobalOption(args, i, options)) continue;
    std::string value;
    if (TakeOption(args, i, "--param", value)) {
      values.push_back(ParamSlotNumber("--param", value));
      continue;
    }
    if (TakeOption(args, i, "--to", value)) {
      ends.push_back(ParamSlotNumber("--to", value));
      continue;
    }
    if (TakeOption(args, i, "--name", value)) {
      names.push_back(ParamSlotValue("--name", value));
      continue;
    }
    if (TakeOption(args, i, "--axis", value)) {
      // The axis is checked while parsing, so a wrong letter is refused before any file is read.
      auto axis = ParamSlotValue("--axis", value);
      if (axis.second != "x" && axis.second != "y") {
        throw std::runtime_error("--axis takes N=x or N=y, not '" + value + "'");
      }
      axes.push_back(axis);
      continue;
    }
    if (a == "--rpn") {
      rpn = true;
      ++i;
      continue;
    }
    // The first argument that is no known option is the NAME. One with a dash in front is refused
    // as an unknown option, unless it is the dash alone.
    if (!haveName) {
      RejectUnknownOption(a, "learn");
      name = a;
      haveName = true;
      ++i;
      continue;
    }
    // Behind the NAME a single dash starts the tokens, as "-" is a key. Only longer words with two
    // dashes are refused, so that a mistyped option does not end up as a token.
    if (a.size() > 2 && a.compare(0, 2, "--") == 0) RejectUnknownOption(a, "learn");
    // Includes the current argument, which is the first token. From here on no option is looked
    // for.
    tokens.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    break;
  }
  if (!haveName) throw std::runtime_error("learn takes a NAME and the tokens to record");
  // A name the formula file cannot hold would be stored changed (cut, or "?" for a character
  // it lacks): refused instead, before anything is recorded. Blanks at the end are padding.
  if (const std::string problem = NameProblem(TrimRightView(name)); !problem.empty())
    throw std::runtime_error("the formula's name " + problem);
  // The slot counts from 0, hence the + 1 to name it as the user wrote it.
  for (const auto& [slot, text] : names) {
    if (const std::string problem = NameProblem(TrimRightView(text)); !problem.empty())
      throw std::runtime_error("--name " + std::to_string(slot + 1) + ": the parameter's name " +
                               problem);
  }

  // Whether a token is known can depend on the keys before it (letters are digits in base 16),
  // so the tokens are tried on a scratch calculator first: a bad one records nothing.
  {
    // It has no hooks set, so pressing tokens on it records nothing and says nothing through the
    // host. It is put into the same notation as the real one, so that both take the tokens in the
    // same state.
    Calculator scratch;
    scratch.Start();
    if (rpn) scratch.NotationClick(0);
    for (const std::string& t : tokens) {
      if (!PressToken(scratch, t)) {
        std::cerr << "quorvance learn: unknown token '" << EscapedToken(t) << "'\n";
        return 2;
      }
    }
  }

  ConsoleHost host("quorvance", ConsoleHost::Questions::FirstSilently);
  Solving s(host);
  s.Load(FindDataFolders(ProgramFolder(), options.DataDir));
  if (LocksGivenUp > 0) return 1;  // another instance holds the file; said
  // Before StartRecording, so that the click on the notation cannot become part of the recorded
  // keys.
  if (rpn) s.Calc.NotationClick(0);
  // Spares the work when the list is full already. This is not the deciding test, which is made
  // again inside ChangeFormulas.
  if (static_cast<int>(s.Library.Learned.size()) >= kMaxUserFormulas) {
    Say(host, ListFullMessage());
    return 1;
  }
  s.StartRecording();
  // The results are not looked at, since the scratch calculator has accepted every one of these
  // tokens.
  for (const std::string& t : tokens) PressToken(s.Calc, t);
  // After the tokens, because some of them, such as clearall, act on the calculator's state; the
  // options are to have the last word on what is stored.
  for (auto& [slot, text] : values) s.Calc.Bay.SetParam(static_cast<int>(slot), text);
  for (auto& [slot, text] : names) s.Calc.Bay.SetParamText(static_cast<int>(slot), text);
  // An axis click also copies the display into an empty range end; the options say
  // explicitly what the range ends are, so that copy is undone.
  for (auto& [slot, axis] : axes) {
    // Read before the click and put back after it, for each axis in turn. An explicit --to is set
    // only after this loop and so stands over the restored value.
    std::string end = s.Calc.Bay.ParamTo(static_cast<int>(slot));
    // The mouse button tells the axes apart: the left one marks x, the right one y.
    MarkAxis(s.Calc, static_cast<int>(slot), axis == "x" ? kLeftButton : kRightButton);
    s.Calc.Bay.SetParamTo(static_cast<int>(slot), end);
  }
  for (auto& [slot, text] : ends) s.Calc.Bay.SetParamTo(static_cast<int>(slot), text);
  // Save, as the Learn button does it a second time.
  if (const std::string problem = UnstorableNames(name, s.Calc.Bay); !problem.empty()) {
    Say(host, problem + ".\r\nThe recording goes on: give another name and press Save again.");
    return 1;
  }
  // Ends the recording before the record is made, so that no later key can get into it.
  s.Learning = false;
  // A finished record of its own, as the list may be read again from the file before the formula
  // is added to it.
  const FormulaRecord f = RecordOf(name, s.Calc, s.Keys, s.KeyCount);
  // Set inside the change and read after it, which is how the function passed to ChangeFormulas
  // tells that it added nothing.
  bool full = false;
  Messages say;
  const bool locked = s.Library.ChangeFormulas(
      s.Index,
      [&](bool) {
        // Another instance may have filled the list meanwhile.
        full = static_cast<int>(s.Library.Learned.size()) >= kMaxUserFormulas;
        if (!full) s.Library.Learned.push_back(f);
      },
      say);
  Tell(host, say);
  // Asked first: without the lock nothing was changed, and `full` would still hold its starting
  // value.
  if (!locked) return 1;
  if (full) {
    Say(host, ListFullMessage());
    return 1;
  }
  if (s.Library.FormulaWriteFailed) return 1;  // nothing stored; the message said why
  // The formula was appended, so its number is the length of the whole list: with twelve built-in
  // and three learned ones, the new one included, it prints 15.
  std::cout << kBuiltinCount + s.Library.Learned.size() << "\n";
  return 0;
}

// ---- forget ----

constexpr const char* kForgetHelp =
    "Usage: quorvance forget FORMULA\n"
    "\n"
    "Deletes a learned formula from the formula list and the formula file, as Forget does\n"
    "when its question is answered Yes. The formulas behind it move up one number.\n"
    "A built-in formula cannot be deleted: the program's message goes to standard error and\n"
    "the exit status is 1.\n"
    "\n"
    "FORMULA is a number of the list (as `quorvance formulas` prints it) or a formula's name\n"
    "exactly as listed.\n"
    "\n"
    "Options:\n"
    "  --data-dir DIR    keep the formula and constants files in DIR\n"
    "  --help            show this text\n";

// Loads the whole library even for a number, unlike solve, because the list has to be changed and
// written back.
int RunForget(const std::vector<std::string>& args, const GlobalOptions& global) {
  GlobalOptions options = global;
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < args.size();) {
    if (TakeGlobalOption(args, i, options)) continue;
    RejectUnknownOption(args[i], "forget");
    positional.push_back(args[i++]);
  }
  if (positional.size() != 1) throw std::runtime_error("forget takes one FORMULA");
  ConsoleHost host("quorvance", ConsoleHost::Questions::FirstSilently);
  Solving s(host);
  s.Load(FindDataFolders(ProgramFolder(), options.DataDir));
  if (LocksGivenUp > 0) return 1;  // another instance holds the file; said
  // Takes a number or a name and gives the position in the list, or a negative value when nothing
  // fits.
  s.Index = FindFormula(s.Library, positional[0]);
  if (s.Index < 0)
    throw std::runtime_error("no formula '" + positional[0] + "' (see quorvance formulas)");
  // Chosen first as in the window, where Forget works on the chosen formula.
  s.Choose();
  // Forget, as the button does it.
  if (!s.Current()) return 1;
  // Built-in formulas have no record in the file. The same message serves when the choice is no
  // longer in the list.
  if (s.Index < kBuiltinCount || !s.Listed()) {
    Say(host, kInternalFormula);
    return 1;
  }
  // Choice is the position in the list of answers, and this host gives the first one without
  // asking. "Yes" therefore has to stay in front, or forget would never delete anything.
  if (Say(host, kConfirmDelete, {"Yes", "No"}).Choice != 0) return 1;  // the host says Yes
  // The learned formula's number counted from 1: Index 12 gives 1, which is Learned[0].
  const int u = s.Index - kBuiltinCount + 1;
  // A copy and not a reference, because the change may read the list anew and the old element
  // would be gone by then.
  const FormulaRecord chosen = s.Library.Learned[static_cast<std::size_t>(u - 1)];
  // Stays false when the change is never run, so the return value of ChangeFormulas is not needed
  // here.
  bool deleted = false;
  Messages say;
  s.Library.ChangeFormulas(
      s.Index,
      [&](bool) {
        // Found again in what the file holds now; gone already when another program deleted it.
        deleted = s.Library.EraseLearned(chosen, u - 1) >= 0;
      },
      say);
  Tell(host, say);
  // Success needs both: the formula was found and taken out, and the file was written. In every
  // other case the status is 1.
  return deleted && !s.Library.FormulaWriteFailed ? 0 : 1;
}

// Each entry gives name, summary, help text and function. The summary appears in the general help
// and in the zsh and fish completions, and the help text is parsed for all three shells, so a
// change to its layout changes the completions as well.
[[maybe_unused]] const bool kFormulasRegistered = Register(
    {"formulas", "list the formulas with their parameter names", kFormulasHelp, RunFormulas});
[[maybe_unused]] const bool kSolveRegistered =
    Register({"solve", "solve a formula for parameter values", kSolveHelp, RunSolve});
[[maybe_unused]] const bool kLearnRegistered =
    Register({"learn", "record a formula from key tokens", kLearnHelp, RunLearn});
[[maybe_unused]] const bool kForgetRegistered =
    Register({"forget", "delete a learned formula", kForgetHelp, RunForget});

}  // namespace

}  // namespace qrv::cli
