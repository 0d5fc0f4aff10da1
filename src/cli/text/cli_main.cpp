// The text program's entry: its usage text and the dispatch to the commands. Apart from the
// option parsing the window part shares, so that the window part holds no C++ streams.
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "base/atomic_file.h"
#include "base/numeric.h"
#include "cli/cli.h"

namespace qrv::cli {

namespace {

// The "Options:" block here is read again by the completions command through UsageText(), so its
// layout is a rule: two blanks before the dash, and at least two between an option and its
// description.
void PrintUsage(std::ostream& out) {
  out << "Usage: quorvance [--zoom F] [--data-dir DIR] [--defaults] [FILE.qvt]\n"
         "       quorvance [--data-dir DIR] COMMAND [OPTIONS] [ARGUMENTS]\n\n"
         "Without a command, opens the calculator window (with FILE.qvt, and the table window\n"
         "showing that table file).\n\n"
         "Options:\n"
         "  --zoom F          draw every window F times larger (default 1)\n"
         "  --data-dir DIR    keep the formula and constants files in DIR\n"
         "  --defaults        start the window with the designed settings, not those kept\n"
         "  --help            show this text; `quorvance COMMAND --help` describes a command\n"
         "  --version         show the version\n\n"
         "Examples:\n"
         "  quorvance keys \"(2+3)*4=\"             tokens: numbers like -2.5E-3, keys run "
         "together\n"
         "  producer | quorvance keys -         one result per line, written as each line is done\n"
         "\n"
         "Exit status: 0 done, 1 the command could not do it (keys --check: the display ends\n"
         "in Error), 2 a usage error or an unknown token (keys -: on some line, after all ran).\n\n"
         "Commands:\n";
  // A copy, so that sorting it for the listing leaves the table that Find walks in its own order.
  auto commands = Commands();
  std::sort(commands.begin(), commands.end(),
            [](const Command& a, const Command& b) { return std::string(a.Name) < b.Name; });
  for (const auto& c : commands) {
    std::string name = c.Name;
    // Names are padded to ten columns: "solve" gets five blanks. A name of ten letters or more,
    // such as "completions", still gets one.
    out << "  " << name << std::string(name.size() < 10 ? 10 - name.size() : 1, ' ') << c.Summary
        << "\n";
  }
}

}  // namespace

std::string UsageText() {
  std::ostringstream out;
  PrintUsage(out);
  return out.str();
}

namespace {

// The result points into the table itself, so Commands() has to hand out storage that outlives the
// loop; null means that no command has this name.
const Command* Find(const std::string& name) {
  for (const auto& c : Commands())
    if (name == c.Name) return &c;
  return nullptr;
}

}  // namespace

namespace {

int Dispatch(int argc, char** argv, GlobalOptions& options);

}  // namespace

int Main(int argc, char** argv, GlobalOptions& options) {
  // How long a command waits for another instance that holds a data file, in seconds.
  if (const char* wait = std::getenv("QUORVANCE_LOCK_WAIT")) {
    // Text that is no number, or a number outside 0 to 3600, leaves LockGiveUpSeconds as it was,
    // without a message.
    const auto seconds = ParseDecimal(wait);
    if (seconds && *seconds >= 0 && *seconds <= 3600) LockGiveUpSeconds = *seconds;
  }
  const int status = Dispatch(argc, argv, options);
  // Not an exit status but a sign to the caller, so it skips FinishOutput, which settles the
  // status of a finished command.
  if (status == kOpenWindow) return status;
  // The stream, synchronised with stdio, keeps no buffer of its own: what it wrote waits in
  // stdio's, and a write of its that failed left it failed.
  return FinishOutput(status, std::cout.fail());
}

namespace {

int Dispatch(int argc, char** argv, GlobalOptions& options) {
  // The program's own name in argv[0] is left out, so argc must be at least 1.
  std::vector<std::string> args(argv + 1, argv + argc);
  std::size_t i = 0;
  const Command* command = nullptr;
  try {
    while (i < args.size()) {
      // Asked first, so that the DIR of "--data-dir DIR" is not looked up as a command. The
      // `continue` relies on the call having moved i past what it took.
      if (TakeGlobalOption(args, i, options)) continue;
      if (args[i] == "--help" || args[i] == "-h") {
        PrintUsage(std::cout);
        return 0;
      }
      if (args[i] == "--version") {
        std::cout << "quorvance " << QRV_VERSION << "\n";
        return 0;
      }
      command = Find(args[i]);
      // Only a word that names no command is offered as a window argument, so a command's name
      // wins over a file of the same name.
      if (!command && TakeWindowArgument(args, i, options)) continue;
      // Both settings can only have come from arguments before the command, as the loop stops at
      // the command.
      if (command && (options.Defaults || !options.TableFile.empty())) {
        std::cerr << "quorvance: --defaults and a table file open the window; they take no "
                     "command\n";
        return 2;
      }
      if (!command) {
        std::cerr << "quorvance: unknown command or option '" << EscapedToken(args[i]) << "'\n\n";
        PrintUsage(std::cerr);
        return 2;
      }
      // Past the command's name, so that `rest` below starts with its first argument.
      ++i;
      break;
    }
  } catch (const std::exception& e) {
    std::cerr << "quorvance: " << EscapedToken(e.what()) << "\n";
    return 2;
  }
  if (!command) return kOpenWindow;
  std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
  // Help is answered here only as the first argument; further back it is left to the command's own
  // parsing.
  if (!rest.empty() && (rest.front() == "--help" || rest.front() == "-h")) {
    std::cout << command->Help;
    return 0;
  }
  // A separate try from the one above, so that the message can name the command. What a command
  // throws as a usage error ends here with status 2.
  try {
    return command->Run(rest, options);
  } catch (const std::exception& e) {
    std::cerr << "quorvance " << command->Name << ": " << EscapedToken(e.what()) << "\n";
    return 2;
  }
}

}  // namespace

}  // namespace qrv::cli
