// `quorvance keys`: presses keys on a calculator in its start-up state and prints the readout.
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/calculator.h"
#include "calc/key_tokens.h"
#include "cli/cli.h"
#include "cli/json.h"

namespace qrv::cli {

namespace {

// Reads options up to the first token and prepares one started calculator with its parameters and
// tape setting. It is then either copied once for the tokens on the command line or, for a lone -,
// copied afresh for each line of standard input, so no sequence sees what an earlier one left
// behind. Both ways build their result with AppendResult, so a sequence reads the same in either.
// The stream way gathers results in an Output, which must be flushed before a message goes to
// standard error or a read may block. The command joins the program through a registration that
// runs during static initialization.
constexpr const char* kHelp =
    "Usage: quorvance keys [OPTIONS] [--] TOKEN...\n"
    "       quorvance keys [OPTIONS] -\n"
    "\n"
    "Starts a calculator in its start-up state (ALG, base 10, degrees, general format),\n"
    "presses the tokens in order and prints the readout as it stands at the end: \"0.\" for\n"
    "an empty entry, \"Error\" for the error display, the degree mark as \"\xC2\xB0\", and a "
    "typed\n"
    "exponent appended after \"E\" (1 exp 5 prints 1E+05).\n"
    "\n"
    "With a lone - in place of the tokens (also after --), reads one token sequence per line\n"
    "from standard input and prints one line per sequence, each from a fresh calculator; an\n"
    "empty line prints the start-up display. Each result is written as its line is done and\n"
    "handed on before the program waits for more input; memory does not grow with the input\n"
    "(a line longer than 1 MiB is refused). A line with an unknown token prints nothing:\n"
    "standard error names its line number and the token, the other lines still run, and the\n"
    "exit status is 2 at the end.\n"
    "\n"
    "Options (before the first token; from the first token on every argument is a token, so\n"
    "- and +/- are keys; -- may mark where the tokens start):\n"
    "  --param N=VALUE   put VALUE into parameter register N (1 to 7) first, for M1..M7;\n"
    "                    may be given several times\n"
    "  --json            print one object per sequence instead: {\"display\", \"indicator\"\n"
    "                    (the status line), \"history\" (the key tape), \"x\" (the current\n"
    "                    value), \"error\" (true while Error is shown)}\n"
    "  --check           exit with status 1 when the display ends in Error (with -, when\n"
    "                    any line's does)\n"
    "  --data-dir DIR, --zoom F\n"
    "                    accepted as everywhere; the keys command uses no data files\n"
    "  --help            show this text\n"
    "\n"
    "Tokens (case-insensitive):\n"
    "  numbers           an optional leading minus, digits and ., and in base 10 an\n"
    "                    exponent of one or two digits: 42 -1 -2.5E-3 1e5; typed as the\n"
    "                    digits, +/- after them, exp and the exponent. A-F are digits only\n"
    "                    in base 16: elsewhere a token like bad is unknown. A lone - is the\n"
    "                    minus key\n"
    "  run together      numbers and the one-character keys + - * x / = ^ ( ) % in one\n"
    "                    token: 1+2=  \"(2+3)*4=\"  2*-3= (a minus at the start or after (\n"
    "                    or an operator signs the number after it, elsewhere it is the\n"
    "                    minus key); a token that reads neither way is unknown\n"
    "  keys              + - * x / = enter +/- 1/x sqrt sin cos tan sec cosec cotan log\n"
    "                    ^ (y to the x) e^x ln dms ( ) % m1 ... m7 exp hyp inv n! ncr npr\n"
    "                    and or xor mod eqv imp not\n"
    "  tags              each key's tag as the key tape writes it: [sin] [X] [e^ x] [-] ...\n"
    "                    (quote a tag that holds a blank)\n"
    "  key:N             press keypad key N (0 to 58)\n"
    "  controls          clearall clearentry backspace alg rpn deg grad rad base16 base10\n"
    "                    base8 base2 currency (a click on the currency box) dim (a double\n"
    "                    click on the readout) paste:TEXT (Paste with TEXT on the clipboard)\n"
    "\n"
    "A disabled key does nothing, as on the keypad (+ in RPN, digits above the base).\n"
    "An unknown token is named on standard error; nothing is printed and the exit status\n"
    "is 2. Exit status 1 only with --check, for a display that ends in Error.\n"
    "\n"
    "Examples:\n"
    "  quorvance keys 2 + 3 =                  5\n"
    "  quorvance keys \"(2+3)*4=\"               20\n"
    "  quorvance keys -2.5E-3 x 2 =            -.005\n"
    "  quorvance keys rad inv hyp tan .5 =     .549306144334055\n"
    "  quorvance keys --param 1=2.5 m1 x 4 =   10\n"
    "  printf '1 / 3 =\\n5 n!\\n' | quorvance keys -\n";

// One result line (without its newline).
void AppendResult(std::string& out, const Calculator& calc, bool json) {
  // Plain output is the readout alone. The JSON branch builds the object by hand, so the
  // separators and the closing brace must stay in step with the fields.
  if (!json) {
    out += calc.LastReadoutText;
    return;
  }
  out += "{\"display\":";
  AppendJsonString(out, calc.LastReadoutText);
  out += ",\"indicator\":";
  // The status line holds a blank before each word.
  std::string_view indicator = calc.IndicatorText;
  while (!indicator.empty() && indicator.front() == ' ') indicator.remove_prefix(1);
  // Only the view was shortened, so the calculator's own text keeps its leading blanks.
  AppendJsonString(out, indicator);
  out += ",\"history\":";
  AppendJsonString(out, calc.FormulaHistory);
  out += ",\"x\":";
  AppendJsonNumber(out, calc.XValue);
  out += ",\"error\":";
  out += calc.ErrorShown ? "true" : "false";
  out += '}';
}

// The results on standard output, written in blocks and whenever the input would make us wait.
class Output {
 public:
  // LineDone flushes at 65536 bytes, so before the last result the text is shorter than that. The
  // 512 spare bytes let a short result cross the mark without a reallocation.
  Output() { text_.reserve(kBlock + 512); }
  std::string& Text() { return text_; }
  // Writes when a block has gathered.
  void LineDone() {
    if (text_.size() >= kBlock) Flush();
  }
  // Writes everything gathered; false once a write has failed.
  bool Flush() {
    // write may take only part of the text, so the loop goes on from done: of 70000 bytes with
    // 65536 taken, the next call offers the remaining 4464. An interrupted call is simply
    // repeated.
    std::size_t done = 0;
    while (ok_ && done < text_.size()) {
      const ssize_t n = ::write(STDOUT_FILENO, text_.data() + done, text_.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        std::fprintf(stderr, "quorvance keys: cannot write the results: %s\n",
                     std::strerror(errno));
        // Stays false for good: later flushes write nothing and the loop in RunStdin ends, so a
        // broken pipe is reported once.
        ok_ = false;
        break;
      }
      done += static_cast<std::size_t>(n);
    }
    // Cleared after a failure too, so unwritten text does not pile up. The capacity is kept for
    // the next block.
    text_.clear();
    return ok_;
  }
  bool Ok() const { return ok_; }

 private:
  static constexpr std::size_t kBlock = 1 << 16;
  std::string text_;
  bool ok_ = true;
};

// A line longer than this is refused rather than held, so that memory stays bounded.
constexpr std::size_t kMaxLine = 1 << 20;

// Line numbers count from 1. The message bypasses Output, so the caller flushes first to keep the
// two streams in order.
void ReportLine(long lineNumber, const std::string& what) {
  std::fprintf(stderr, "quorvance keys: line %ld: %s\n", lineNumber, what.c_str());
}

// `keys -`: one sequence per line of standard input, each result written as its line is done
// and handed over before the program waits for more input. The input is read in blocks, so
// memory does not grow with it.
int RunStdin(const Calculator& pristine, bool json, bool check) {
  // The exit status is decided at the end: a failed write gives 1 ahead of everything else, then
  // an unknown token or refused line gives 2, and only then does --check turn a shown Error into
  // 1.
  Output out;
  std::vector<char> buf(1 << 16);
  // The unread input is buf[begin, end). Taking a line moves begin, reading moves end, and begin
  // == end means nothing is left.
  std::size_t begin = 0, end = 0;
  bool eof = false, skipping = false;
  long lineNumber = 0;
  bool unknownSeen = false, errorSeen = false;
  Calculator calc = pristine;
  while (out.Ok()) {
    std::string_view line;
    const char* first = buf.data() + begin;
    const auto* nl = static_cast<const char*>(std::memchr(first, '\n', end - begin));
    if (nl) {
      // The view points into buf, so it holds only until the buffer is next moved, resized or read
      // into. The line is finished with before the loop comes round to that.
      line = std::string_view(first, static_cast<std::size_t>(nl - first));
      begin += line.size() + 1;
    } else if (eof) {
      // Input that ends in a newline gives no extra empty line, while a last line without one
      // still counts: "1\n2" and "1\n2\n" are both two lines.
      if (begin == end) break;
      line = std::string_view(first, end - begin);
      begin = end;
    } else {
      // Keep the unfinished line at the front, then hand over the results before waiting.
      if (begin > 0) {
        std::memmove(buf.data(), first, end - begin);
        end -= begin;
        begin = 0;
      }
      // The unfinished line now starts at 0, so a full buffer means that this one line fills it.
      // The buffer doubles from 64 KiB and reaches the 1 MiB limit after four steps.
      if (end == buf.size()) {
        if (buf.size() >= kMaxLine) {
          if (!skipping) {
            out.Flush();
            // The line is not counted until its end is found, hence the + 1.
            ReportLine(lineNumber + 1, "longer than 1 MiB, skipped");
            unknownSeen = true;
          }
          // Later pieces of the same line are dropped without a second message, and the buffer is
          // reused from its start instead of growing.
          skipping = true;
          end = 0;
        } else {
          buf.resize(buf.size() * 2);
        }
      }
      if (!out.Flush()) break;
      const ssize_t n = ::read(STDIN_FILENO, buf.data() + end, buf.size() - end);
      // Going round again is harmless: begin is 0 and end has not moved, so the same read is tried
      // again.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        std::fprintf(stderr, "quorvance keys: cannot read standard input: %s\n",
                     std::strerror(errno));
        return 1;
      }
      if (n == 0) {
        // The loop must run once more, since an unfinished last line may still be in the buffer.
        eof = true;
      } else {
        end += static_cast<std::size_t>(n);
      }
      continue;
    }
    // Counted before the skip test, so that a refused line takes its number and the messages for
    // later lines stay right.
    ++lineNumber;
    if (skipping) {  // the end of a line already refused
      skipping = false;
      continue;
    }
    // A fresh copy also discards the keys that a line pressed before its unknown token.
    calc = pristine;
    const std::string_view unknown = PressLine(calc, line);
    if (!unknown.empty()) {
      // Flushed first, so that on a terminal the message follows the lines before it.
      out.Flush();
      ReportLine(lineNumber, "unknown token '" + EscapedToken(unknown) + "'");
      unknownSeen = true;
      // Leaves before the --check bookkeeping, so a line with an unknown token does not count as
      // one that ended in Error.
      continue;
    }
    errorSeen = errorSeen || calc.ErrorShown;
    AppendResult(out.Text(), calc, json);
    out.Text() += '\n';
    out.LineDone();
  }
  if (!out.Flush()) return 1;
  if (unknownSeen) return 2;
  return check && errorSeen ? 1 : 0;
}

int RunKeys(const std::vector<std::string>& args, const GlobalOptions& global) {
  GlobalOptions options = global;
  bool json = false;
  bool check = false;
  std::vector<std::pair<int, std::string>> params;
  std::vector<std::string> tokens;
  std::size_t i = 0;
  while (i < args.size()) {
    const std::string& a = args[i];
    if (a == "--") {
      // What follows is taken as it stands, so even a token that starts with two dashes is not
      // read as an option here.
      tokens.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      break;
    }
    if (a == "--help" || a == "-h") {
      std::cout << kHelp;
      return 0;
    }
    // The option takers move i past what they used, so there is no ++i here or after --param.
    if (TakeGlobalOption(args, i, options)) continue;
    std::string value;
    if (TakeOption(args, i, "--param", value)) {
      auto [slot, text] = ParamSlotNumber("--param", value);
      // Kept in the order given and applied in that order below, so for a repeated register the
      // later value is set last.
      params.emplace_back(static_cast<int>(slot), text);
      continue;
    }
    if (a == "--json") {
      json = true;
      ++i;
      continue;
    }
    if (a == "--check") {
      check = true;
      ++i;
      continue;
    }
    // Only a double dash marks an unknown option. A single one falls through to the tokens, so
    // that -, -1 and -2.5E-3 can come first without --.
    if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
      throw std::runtime_error("unknown option '" + a + "' (see quorvance keys --help)");
    }
    tokens.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    break;
  }

  // The parameters and the tape setting must be in place before the copies are made, because
  // RunStdin goes back to this object for each line.
  Calculator pristine;
  pristine.Start();
  for (auto& [slot, text] : params) pristine.Bay.SetParam(slot, text);
  // Only the JSON object shows the key tape; without it the tape need not be written.
  pristine.SetTapeMuted(!json);

  // Only a lone - selects standard input; beside other tokens it is pressed as the minus key.
  if (tokens.size() == 1 && tokens[0] == "-") return RunStdin(pristine, json, check);

  Calculator calc = pristine;
  for (const std::string& t : tokens) {
    // Returns before any output is built, so a bad token late in the sequence leaves standard
    // output empty. With no tokens at all the loop does nothing and the start-up readout is
    // printed.
    if (!PressToken(calc, t)) {
      std::cerr << "quorvance keys: unknown token '" << EscapedToken(t) << "'\n";
      return 2;
    }
  }
  std::string out;
  AppendResult(out, calc, json);
  out += '\n';
  std::fwrite(out.data(), 1, out.size(), stdout);
  return check && calc.ErrorShown ? 1 : 0;
}

// The variable exists only so that its initializer calls Register; nothing reads it, hence
// maybe_unused. kHelp is a compile-time constant, so it is ready by then.
[[maybe_unused]] const bool kRegistered = Register(
    {"keys", "press calculator keys and print the readout (scripting, testing)", kHelp, RunKeys});

}  // namespace

}  // namespace qrv::cli
