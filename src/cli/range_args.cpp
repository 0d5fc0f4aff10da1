/*
 * Turns a command line into a formula with its values and axes set in a calculator, ready to be
 * evaluated. Parsing touches no files: it collects texts and slots in a RangeArgs and throws on
 * wrong usage. PrepareRange then loads the data files, finds the formula and replays the choices
 * on the calculator. The caller provides the PreparedRange and the host, through which messages
 * about the files are told.
 */
#include "cli/range_args.h"

#include <cctype>
#include <stdexcept>

#include "formulas/data_folder.h"

namespace qrv::cli {

RangeArgs ParseRangeArgs(const std::vector<std::string>& args, const GlobalOptions& global,
                         const char* command, bool wantsY, bool wantsCsv) {
  RangeArgs out;
  out.Options = global;
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < args.size();) {
    const std::string& a = args[i];
    if (TakeGlobalOption(args, i, out.Options)) continue;
    std::string value;
    if (TakeOption(args, i, "--param", value)) {
      auto [slot, text] = ParamSlotNumber("--param", value);
      out.Params.emplace_back(static_cast<int>(slot), text);
      continue;
    }
    if (TakeOption(args, i, "-o", value) || TakeOption(args, i, "--output", value)) {
      // An empty name would silently mean standard output.
      if (value.empty()) throw std::runtime_error("-o takes a file name, not an empty one");
      out.Output = value;
      continue;
    }
    // --csv is known only to a command that asks for it with wantsCsv; elsewhere it falls through
    // to the unknown option error.
    if (a == "--json" || (wantsCsv && a == "--csv")) {
      (a == "--json" ? out.Json : out.Csv) = true;
      ++i;
      continue;
    }
    if (a == "--x" || (wantsY && a == "--y")) {
      // Name what is missing, also where the next option came too soon: --x 1 1 --y ...
      static const char* const kParts[] = {"N", "FROM", "TO"};
      for (std::size_t k = 1; k <= 3; ++k) {
        const bool missing = i + k >= args.size();
        // A bare "--" or a negative number is let through as a value; whether it is a number is
        // left to the checks below.
        const bool option =
            !missing && args[i + k].size() > 2 && args[i + k].compare(0, 2, "--") == 0;
        if (missing || option) {
          throw std::runtime_error(a + " takes N FROM TO: " + kParts[k - 1] + " is missing" +
                                   (option ? " before " + args[i + k] : std::string()));
        }
      }
      // When an axis is given twice, the later one replaces the slot and both ends.
      Axis& axis = a == "--x" ? out.X : out.Y;
      axis.Slot = static_cast<int>(ParamSlot(a, args[i + 1]));
      axis.From = args[i + 2];
      axis.To = args[i + 3];
      NumberOption(a + " FROM", axis.From);
      NumberOption(a + " TO", axis.To);
      i += 4;
      continue;
    }
    // Lets -5 and -.5 through as positional arguments, while -z is refused.
    if (a.size() > 1 && a[0] == '-' &&
        !(a.size() > 1 && (std::isdigit(static_cast<unsigned char>(a[1])) || a[1] == '.')))
      throw std::runtime_error("unknown option '" + a + "' (see quorvance " + command + " --help)");
    positional.push_back(a);
    ++i;
  }
  if (positional.size() != 1) throw std::runtime_error(std::string(command) + " takes one FORMULA");
  out.Formula = positional[0];
  if (out.X.Slot < 0) throw std::runtime_error("--x N FROM TO is required");
  if (wantsY && out.Y.Slot < 0) throw std::runtime_error("--y N FROM TO is required");
  if (out.Json && out.Csv) throw std::runtime_error("--json and --csv print two different ways");
  if (wantsY && out.X.Slot == out.Y.Slot)
    throw std::runtime_error("--x and --y need two different parameters");
  return out;
}

namespace {

// A program folder given in the options wins over the program's own; the data folder option is
// passed on in either case.
DataFolders Folders(const RangeArgs& args) {
  const std::string& folder = args.Options.ProgramFolder;
  return FindDataFolders(folder.empty() ? ProgramFolder() : folder, args.Options.DataDir);
}

}  // namespace

void PrepareRange(PreparedRange& range, const RangeArgs& args, Host& host) {
  const DataFolders folders = Folders(args);
  range.Calc.Start();
  // Both waiters are set before LoadDataFiles, so that they are in place when the files are
  // opened.
  range.Constants.Waiter = range.Library.Waiter = HostLockWaiter(&host);
  if (!folders.Notice.empty()) Say(host, folders.Notice);
  LoadDataFiles(folders, range.Constants, range.Library,
                [&host](const Messages& m) { Tell(host, m); });
  range.Calc.ShowEntry();

  // The lookup needs the loaded library. If it fails, the range is left half prepared, with the
  // files read but no formula chosen.
  range.Index = FindFormula(range.Library, args.Formula);
  if (range.Index < 0)
    throw std::runtime_error("no formula '" + args.Formula + "' (see quorvance formulas)");
  range.Title = ListText(range.Library, range.Index);
  ChooseFormula(range.Library, range.Index, range.Calc);
  // Choosing the formula comes first, so that these values go into its rows. The axes follow and
  // replace the value of any row they share.
  for (const auto& [slot, text] : args.Params) range.Calc.Bay.SetParam(slot, text);
  auto mark = [&range](const Axis& axis, int button) {
    if (axis.Slot < 0) return;
    range.Calc.Bay.SetParam(axis.Slot, axis.From);
    range.Calc.Bay.SetParamTo(axis.Slot, axis.To);
    MarkAxis(range.Calc, axis.Slot, button);
  };
  // With `--x 2 0 12`, the second row gets 0 as its value and 12 as its end, then the x mark. An
  // axis that was not given is skipped, as y is for `chart`.
  mark(args.X, kLeftButton);
  mark(args.Y, kRightButton);
}

}  // namespace qrv::cli
