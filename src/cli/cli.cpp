/*
 * Provides the pieces that commands are built from: the command list, option parsing, care of the
 * standard streams and escaping of text. The option takers share one contract: they look at
 * args[i], move i past what they consumed and return true, or return false with i unchanged so
 * that the caller can try the next one. Bad values throw std::runtime_error. GuardStandardFiles
 * has to run before other files are opened, and FinishOutput after the last write to standard
 * output.
 */
#include "cli/cli.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "base/atomic_file.h"
#include "base/numeric.h"
#include "calc/parameter_bay.h"

namespace qrv::cli {

namespace {

// A static inside a function is built on first use, so commands can register from the initialisers
// of other source files in whatever order those run.
std::vector<Command>& Registry() {
  static std::vector<Command> commands;
  return commands;
}

}  // namespace

// Only the pointers in the command are copied, so its texts must live as long as the list is used.
// The result exists so that a static bool can be initialised with the call.
bool Register(const Command& command) {
  Registry().push_back(command);
  return true;
}

const std::vector<Command>& Commands() {
  return Registry();
}

// Needs i < args.size(). Both "--param 1=2" and "--param=1=2" give the value "1=2", moving i by 2
// and by 1. In the first form the next argument is taken even if it starts with a dash.
bool TakeOption(const std::vector<std::string>& args, std::size_t& i, const std::string& name,
                std::string& value) {
  const std::string& a = args[i];
  if (a == name) {
    if (i + 1 >= args.size()) {
      throw std::runtime_error("option " + name + " needs a value");
    }
    value = args[i + 1];
    i += 2;
    return true;
  }
  if (a.size() > name.size() && a.compare(0, name.size(), name) == 0 && a[name.size()] == '=') {
    value = a.substr(name.size() + 1);
    i += 1;
    return true;
  }
  return false;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  if (s.size() < tail.size()) return false;
  for (std::size_t i = 0; i < tail.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - tail.size() + i])) != tail[i])
      return false;
  return true;
}

std::size_t ParamSlot(const std::string& option, const std::string& number) {
  auto n = ParseWhole(number, 1, kBaySize);
  if (!n) {
    throw std::runtime_error(option + " takes a parameter number from 1 to 7, not '" + number +
                             "'");
  }
  return static_cast<std::size_t>(*n - 1);
}

std::pair<std::size_t, std::string> ParamSlotValue(const std::string& option,
                                                   const std::string& value) {
  // The first "=" splits, so "3=a=b" gives slot 2 with "a=b", and "3=" gives slot 2 with an empty
  // text.
  const std::size_t eq = value.find('=');
  if (eq == std::string::npos) {
    throw std::runtime_error(option + " takes N=VALUE with N from 1 to 7, not '" + value + "'");
  }
  return {ParamSlot(option, value.substr(0, eq)), value.substr(eq + 1)};
}

double NumberOption(const std::string& option, const std::string& text) {
  // ParseDecimal gives no infinite value and no not-a-number.
  auto v = ParseDecimal(text);
  if (!v) {
    throw std::runtime_error(option + " takes a decimal number such as 2.5 or 1E-3, not '" + text +
                             "'");
  }
  return *v;
}

std::pair<std::size_t, std::string> ParamSlotNumber(const std::string& option,
                                                    const std::string& value) {
  // The number is only checked and its text handed on, so no digit is lost in a conversion.
  auto slot = ParamSlotValue(option, value);
  if (!ParseDecimal(slot.second)) {
    throw std::runtime_error(option +
                             " takes N=VALUE with VALUE a decimal number such as 2.5 or 1E-3, "
                             "not '" +
                             value + "'");
  }
  return slot;
}

void GuardStandardFiles() {
  // Going upward matters: with 0 and 1 both closed, the open for 0 returns 0 and the next one
  // returns 1.
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number is this one, the ones below being open.
    const int opened = ::open("/dev/null", fd == 2 ? O_WRONLY : O_RDONLY);
    if (opened >= 0 && opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
}

int FinishOutput(int status, bool lost) {
  // A lock this command gave up waiting for left its work undone (it said so).
  if (LocksGivenUp > 0 && status == 0) status = 1;
  // Cleared so that an error left by an earlier call is not reported as the reason for this flush.
  // When the flush works but an earlier write had failed, no reason is known and the shorter
  // message is used.
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  const int error = flushed ? 0 : errno;
  if (flushed && !std::ferror(stdout) && !lost) return status;
  if (error != 0) {
    std::fprintf(stderr, "quorvance: cannot write the output: %s\n", std::strerror(error));
  } else {
    std::fputs("quorvance: cannot write the output\n", stderr);
  }
  return status == 0 ? 1 : status;
}

namespace {

// The length of the well-formed UTF-8 sequence at `at` and its code point; 0 when none starts
// there.
std::size_t Utf8Sequence(std::string_view text, std::size_t at, char32_t& point) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
  const unsigned char lead = byte(0);
  // Bytes 0x80 to 0xC1 and those above 0xF4 start no character; ASCII gives 0 here as well.
  std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4
                       : lead >= 0xE0               ? (lead <= 0xEF ? 3 : 0)
                       : lead >= 0xC2               ? 2
                                                    : 0;
  if (length == 0 || at + length > text.size()) return 0;
  // The mask leaves the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
  // for four. For C2 9B that is 2, and the loop then makes 2 << 6 | 0x1B = 0x9B.
  point = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(k) & 0xC0) != 0x80) return 0;
    point = point << 6 | (byte(k) & 0x3F);
  }
  // Overlong forms, surrogates and points past the last are not characters.
  static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (point < kLeast[length] || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF) return 0;
  return length;
}

void AppendHexBytes(std::string& out, std::string_view bytes) {
  for (char ch : bytes) {
    char buf[8];
    // Without the cast a negative char would be widened with its sign and print as ffffff9b
    // instead of 9b.
    std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned char>(ch));
    out += buf;
  }
}

}  // namespace

std::string EscapedToken(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const char ch = text[i];
    const auto c = static_cast<unsigned char>(ch);
    // Doubling the backslash keeps a typed \x1b apart from an escape byte written out as \x1b.
    if (ch == '\\') {
      out += "\\\\";
    } else if (ch == '\t') {
      out += "\\t";
    } else if (ch == '\r') {
      out += "\\r";
    } else if (c < 0x20 || c == 0x7f) {
      // A line feed comes through here as \x0a, so a token stays on one line.
      AppendHexBytes(out, text.substr(i, 1));
    } else if (c >= 0x80) {
      // A character is kept, but for the C1 controls (U+0080..U+009F, CSI among them); a
      // byte that starts no character is kept unless a terminal could take it for one of them.
      char32_t point = 0;
      const std::size_t length = Utf8Sequence(text, i, point);
      if (length > 0) {
        if (point <= 0x9F)
          AppendHexBytes(out, text.substr(i, length));
        else
          out.append(text.substr(i, length));
        i += length;
        continue;
      }
      if (c <= 0x9F)
        AppendHexBytes(out, text.substr(i, 1));
      else
        out += ch;
    } else {
      out += ch;
    }
    ++i;
  }
  return out;
}

std::string EscapedMessage(std::string_view text) {
  std::string out;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find("\r\n", start);
    // Only the pair CR LF breaks the line; a CR or LF standing alone is escaped with the rest of
    // its piece.
    out += EscapedToken(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return out;
    out += '\n';
    start = end + 2;
  }
}

bool TakeGlobalOption(const std::vector<std::string>& args, std::size_t& i,
                      GlobalOptions& options) {
  std::string value;
  if (TakeOption(args, i, "--data-dir", value)) {
    // An empty name would silently mean the program's own folder.
    if (value.empty()) throw std::runtime_error("--data-dir takes a folder, not an empty name");
    options.DataDir = value;
    return true;
  }
  if (TakeOption(args, i, "--zoom", value)) {
    auto z = ParseDecimal(value);
    if (!z || !(*z >= 0.25 && *z <= 8)) {
      throw std::runtime_error("--zoom takes a factor from 0.25 to 8, not '" + value + "'");
    }
    options.Zoom = *z;
    options.ZoomGiven = true;
    return true;
  }
  return false;
}

void AppendJsonString(std::string& out, std::string_view s) {
  out += '"';
  for (char ch : s) {
    // The range test needs the unsigned value: as a negative char, a UTF-8 byte would pass for a
    // control character.
    unsigned char c = static_cast<unsigned char>(ch);
    switch (ch) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

bool TakeWindowArgument(const std::vector<std::string>& args, std::size_t& i,
                        GlobalOptions& options) {
  const std::string& a = args[i];
  if (a == "--defaults") {
    options.Defaults = true;
    ++i;
    return true;
  }
  // A .qvt name is taken even when no such file exists, other names only when something is there.
  // A name starting with a dash is left to the option code, so such a file needs a path in front,
  // as in ./-a.qvt.
  if (a.empty() || a[0] == '-' || !(EndsWith(a, ".qvt") || FileExists(a) || IsNonRegularFile(a)))
    return false;
  if (!options.TableFile.empty())
    throw std::runtime_error("the window opens one table file, not '" + options.TableFile +
                             "' and '" + a + "'");
  options.TableFile = a;
  ++i;
  return true;
}

}  // namespace qrv::cli
