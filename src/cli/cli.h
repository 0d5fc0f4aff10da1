// The command-line front end: `quorvance COMMAND ...` works without a window.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qrv::cli {

// Options that every command, and the window, understand.
struct GlobalOptions {
  std::string DataDir;  // --data-dir DIR; "" = the program's own folder (or the per-user one)
  double Zoom = 1.0;    // --zoom F
  // The program's folder, where the window part (a program of its own elsewhere) was started
  // from; "" = this program's own.
  std::string ProgramFolder;
  bool ZoomGiven = false;  // --zoom was given (else the zoom kept from the last run)
  // The window's own: --defaults starts from the designed settings instead of those kept, and
  // a table file (FILE.qvt) opens in the table window.
  bool Defaults = false;
  std::string TableFile;
};

struct Command {
  const char* Name;
  const char* Summary;  // one line for `quorvance --help`
  const char* Help;     // the whole text of `quorvance NAME --help`
  // Receives the arguments after the command name; the global options before the name are
  // already in `options`. A command throws std::runtime_error for a usage error (exit 2).
  int (*Run)(const std::vector<std::string>& args, const GlobalOptions& options);
};

// Each command file registers its command once at start-up:
//   static const bool registered = qrv::cli::Register({"keys", "...", "...", RunKeys});
bool Register(const Command& command);
const std::vector<Command>& Commands();

// The window part's first argument, from the program that starts it: this, then the program's
// folder.
constexpr const char* kProgramFolderOption = "--program-folder=";

// The text of `quorvance --help`.
std::string UsageText();

// The exit status the command-line front end gives when no command was named: open the window.
constexpr int kOpenWindow = -1;

// Parses argv. Runs a command and returns its exit status, or returns kOpenWindow (with
// `options` filled) when the window should open.
int Main(int argc, char** argv, GlobalOptions& options);

// Takes `--name VALUE` (or `--name=VALUE`) out of args at position i; true when found there.
bool TakeOption(const std::vector<std::string>& args, std::size_t& i, const std::string& name,
                std::string& value);

// Takes a global option (--data-dir, --zoom) at position i into options; commands call it in
// their option loops so that global options may stand between their own. Throws on a bad value.
bool TakeGlobalOption(const std::vector<std::string>& args, std::size_t& i, GlobalOptions& options);

// Takes an argument of the window alone at position i: --defaults, or a table file (a name
// ending in .qvt, or any file that is there). Throws for a second file.
bool TakeWindowArgument(const std::vector<std::string>& args, std::size_t& i,
                        GlobalOptions& options);

// True when `s` ends with `tail` (given in lower case), whatever the case of `s`: ".png" matches
// "sine.PNG".
bool EndsWith(const std::string& s, const std::string& tail);

// A parameter number N from 1 to 7 as its bay slot 0..6, and "N=TEXT" as the slot and the text;
// both throw a usage error naming the option.
std::size_t ParamSlot(const std::string& option, const std::string& number);
std::pair<std::size_t, std::string> ParamSlotValue(const std::string& option,
                                                   const std::string& value);

// The value of a numeric option: the whole text one decimal number (a point, an optional
// exponent), finite; anything else is a usage error naming the option and the text.
double NumberOption(const std::string& option, const std::string& text);

// "N=VALUE" with VALUE checked as by NumberOption: the slot and VALUE's text as typed.
std::pair<std::size_t, std::string> ParamSlotNumber(const std::string& option,
                                                    const std::string& value);

// Puts /dev/null on standard input, output or error where one is closed, so that no file the
// program opens takes its number and receives what was meant for it. Standard output is opened
// for reading only: a write to it still fails as it would on a closed one.
void GuardStandardFiles();

// Flushes standard output and checks that everything written reached it (`lost`: a write
// through another way failed); when not, says so on standard error and turns an exit status of
// 0 into 1. So does a wait for another instance's lock that was given up.
int FinishOutput(int status, bool lost = false);

// Text from the user made safe for a message on a terminal: control characters, C0 and C1
// (U+0080..U+009F, and a lone byte 0x80..0x9F a terminal could take for one), and the
// backslash as C escapes (\t, \x1b, \xc2\x9b, \\), everything else as it is.
std::string EscapedToken(std::string_view text);

// A message of the program's dialog for a terminal: its line breaks (CR LF) as line ends, and
// whatever user input or path it repeats escaped as EscapedToken does.
std::string EscapedMessage(std::string_view text);

// Appends `s` as a JSON string: quoted, with the quote, the backslash and control characters
// escaped.
void AppendJsonString(std::string& out, std::string_view s);

}  // namespace qrv::cli
