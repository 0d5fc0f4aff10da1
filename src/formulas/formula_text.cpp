/*
 * Turns formula records into an editable line-based text and reads that text back, collecting
 * problems with their line numbers instead of stopping at the first. On the way out,
 * AppendFormulaText writes one block from "formula" to "end", and the other writers add a heading
 * and blank lines around it. On the way in, ReadFormulaText cuts the text into lines and feeds
 * them in order to a Reader, which builds one block at a time and moves it to the result at its
 * "end". A block with problems may still appear among the formulas read, so callers must check
 * Good() before using them. The rest fetches the text from a descriptor or path within a size
 * limit, and tells whether two paths are the same file.
 */
#include "formulas/formula_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "base/atomic_file.h"
#include "base/cp1252.h"
#include "base/numeric.h"
#include "calc/key_tokens.h"
#include "calc/keys.h"

namespace qrv {

namespace {

// Indexed by the number of an AxisMark, for writing and for reading alike, so the order must
// follow the enum's values.
constexpr std::string_view kAxisWords[] = {"none", "x", "y"};

// The shortest text that reads back as the same double; -0 keeps its sign, which the bay's
// "-0" stores and the general format drops.
void AppendNumber(std::string& out, double x) {
  if (x == 0 && std::signbit(x)) {
    out += "-0";
    return;
  }
  char text[kNumberTextMax];
  out.append(text, RoundTripFormatTo(text, x));
}

// A name on its line: a control character would break the line or be refused on reading.
void AppendName(std::string& out, std::string_view name) {
  // Only the bytes added here are looked at. Those from 0x80 up stay as they are, so UTF-8
  // characters come through whole.
  const std::size_t at = out.size();
  out += name;
  for (std::size_t i = at; i < out.size(); ++i) {
    const auto u = static_cast<unsigned char>(out[i]);
    if (u < 0x20 || u == 0x7F) out[i] = '?';
  }
}

// The bits are compared, not the values: -0 equals 0, and a row holding nothing but a -0 would
// otherwise be left out and lose its sign.
bool InUse(const FormulaRecord& f, std::size_t row) {
  return !f.ParamNames[row].empty() || std::bit_cast<std::uint64_t>(f.FromValues[row]) != 0 ||
         std::bit_cast<std::uint64_t>(f.ToValues[row]) != 0 || f.AxisMarks[row] != AxisMark::None;
}

bool IsNumberKey(int k) {
  return (k >= key::kZero && k <= key::kNine) || k == key::kPoint;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The first word of s (up to a blank) and the rest after the blanks that follow it.
std::string_view TakeWord(std::string_view& s) {
  // At the end of the line the word comes back empty, which callers report as a missing or wrong
  // word.
  std::size_t end = 0;
  while (end < s.size() && !IsBlank(s[end])) ++end;
  const std::string_view word = s.substr(0, end);
  s.remove_prefix(end);
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  return word;
}

// The text after a keyword: the rest of the line after exactly one blank.
std::string_view RestAfter(std::string_view line, std::string_view keyword) {
  std::string_view rest = line.substr(keyword.size());
  // Just one blank goes, so "name  Rate" with two blanks gives " Rate": leading blanks belong to a
  // name. The line must already have passed IsKeywordLine.
  if (!rest.empty()) rest.remove_prefix(1);
  return rest;
}

// line is `keyword` alone or `keyword` and a blank and more.
bool IsKeywordLine(std::string_view line, std::string_view keyword) {
  // The blank or line end after the keyword is what keeps "formulas" from passing as "formula".
  return line.starts_with(keyword) &&
         (line.size() == keyword.size() || IsBlank(line[keyword.size()]));
}

// `lower` must be in lower case already. Only ASCII letters are folded, by setting bit 0x20: 'A'
// (0x41) becomes 'a' (0x61).
bool EqualsIgnoreCase(std::string_view a, std::string_view lower) {
  if (a.size() != lower.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c | 0x20);
    if (c != lower[i]) return false;
  }
  return true;
}

// Cut at 40 bytes because the quoted piece can be the greater part of a very long line.
std::string Quoted(std::string_view s) {
  constexpr std::size_t kShown = 40;
  std::string q = "'";
  q += s.size() > kShown ? std::string(s.substr(0, kShown)) + "..." : std::string(s);
  q += "'";
  return q;
}

// Where one block is read into.
struct Block {
  FormulaRecord Formula;
  int Line = 0;
  // Zero stands for "not given yet" here and in ParamLines, which works because lines are numbered
  // from 1.
  int NotationLine = 0;
  std::array<int, kBaySize> ParamLines{};
  bool InKeys = false;
  int KeyCount = 0;
  bool TooManyKeysSaid = false;
};

// A reader with three states: outside a formula (block_ empty), among its fields, and among its
// keys (InKeys). Line() must see the lines in order, blank ones included, since it numbers them
// itself; Finish() comes once after the last. A problem does not stop the reading, so one pass can
// report several.
class Reader {
 public:
  explicit Reader(FormulaTextRead& out) : out_(out) {}

  void Line(std::string_view line) {
    // Counted before any early return, so skipped and refused lines still keep later line numbers
    // right.
    ++number_;
    if (line.size() > kMaxFormulaTextLine) {
      Problem("the line is longer than 1 MiB");
      return;
    }
    // The '\n' is cut off by the caller; this drops the '\r' of a CRLF ending, which would
    // otherwise count as a control character in a name.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A UTF-8 byte order mark can stand only at the start of the text; left in place it would hide
    // the first keyword.
    if (number_ == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
    const std::string_view text = TrimLeading(line);
    if (text.empty() || text.front() == '#') return;
    if (!block_) {
      if (IsKeywordLine(text, "formula")) {
        Begin(text);
      } else {
        Problem("expected 'formula NAME' to begin a formula, not " + Quoted(TrimBlanks(text)));
      }
      return;
    }
    if (block_->InKeys) {
      Keys(text);
    } else {
      Field(text);
    }
  }

  // A block still open here never met its "end", so it is reported at its first line and not added
  // to the formulas.
  void Finish() {
    if (block_) {
      ProblemAt(block_->Line, "the formula has no 'end'");
      block_.reset();
    }
  }

 private:
  static std::string_view TrimLeading(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    return s;
  }

  void Problem(std::string message) { ProblemAt(number_, std::move(message)); }
  // Past kMaxProblems only the count grows, so a text that is wrong throughout cannot pile up
  // messages without bound.
  void ProblemAt(int line, std::string message) {
    if (out_.Problems.size() < kMaxProblems) {
      out_.Problems.push_back({line, std::move(message)});
    } else {
      ++out_.MoreProblems;
    }
  }

  void Begin(std::string_view text) {
    // Replaces a block left open by a missing "end", dropping what it held. After a bad name the
    // block is still begun, so its remaining lines are read as fields and not each reported as
    // stray.
    block_.emplace();
    block_->Line = number_;
    const std::string_view name = RestAfter(text, "formula");
    const std::string problem = NameProblem(name);
    if (!problem.empty()) Problem("the formula's name " + problem);
    block_->Formula.Name = FieldText(std::string(name));
  }

  // Words are taken from a copy, because Param and Begin parse the whole line again from its
  // keyword.
  void Field(std::string_view text) {
    std::string_view rest = text;
    const std::string_view word = TakeWord(rest);
    if (word == "notation") {
      Notation(TrimBlanks(rest));
    } else if (word == "param") {
      Param(text);
    } else if (word == "keys") {
      if (!TrimBlanks(rest).empty()) Problem("'keys' stands alone on its line; the keys follow it");
      // There is no way back to the fields: until "end" or the next "formula", a later "notation"
      // or "param" line is read as key tokens.
      block_->InKeys = true;
    } else if (word == "end") {
      End(rest);
    } else if (word == "formula") {
      ProblemAt(block_->Line, "the formula has no 'end' before the next formula");
      Begin(text);
    } else {
      Problem("unknown field " + Quoted(word) + " (a formula has notation, param, keys and end)");
    }
  }

  void Notation(std::string_view value) {
    if (block_->NotationLine) {
      Problem("the notation is given twice (first on line " + std::to_string(block_->NotationLine) +
              ")");
      return;
    }
    // Noted before the value is checked, so a wrong notation is not reported a second time by
    // End() as missing.
    block_->NotationLine = number_;
    if (EqualsIgnoreCase(value, "alg")) {
      block_->Formula.NotationIndex = Notation::Alg;
    } else if (EqualsIgnoreCase(value, "rpn")) {
      block_->Formula.NotationIndex = Notation::Rpn;
    } else {
      Problem("the notation is ALG or RPN, not " + Quoted(value));
    }
  }

  // param N from A to B axis x|y|none name TEXT
  void Param(std::string_view text) {
    std::string_view rest = text;
    TakeWord(rest);
    const std::string_view row = TakeWord(rest);
    const auto n = ParseWhole(row, 1, kBaySize);
    if (!n) {
      Problem("param takes a row from 1 to 7, not " + Quoted(row));
      return;
    }
    const auto at = static_cast<std::size_t>(*n - 1);
    if (block_->ParamLines[at]) {
      Problem("param " + std::to_string(*n) + " is given twice (first on line " +
              std::to_string(block_->ParamLines[at]) + ")");
      return;
    }
    // Noted before the rest is parsed: a second line for the same row counts as given twice even
    // when the first one was faulty.
    block_->ParamLines[at] = number_;
    FormulaRecord& f = block_->Formula;
    auto expect = [&](std::string_view keyword) {
      // TakeWord moves `rest` on even when the word is wrong, so the message quotes from this
      // earlier position, starting at the offending word.
      const std::string_view before = rest;
      if (TakeWord(rest) == keyword) return true;
      Problem("param " + std::to_string(*n) + ": expected '" + std::string(keyword) + "' at " +
              (TrimBlanks(before).empty() ? std::string("the end of the line")
                                          : Quoted(TrimBlanks(before))));
      return false;
    };
    auto number = [&](double& into) {
      const std::string_view word = TakeWord(rest);
      const auto v = ParseDecimal(word);
      if (!v) {
        Problem("param " + std::to_string(*n) + ": " + Quoted(word) +
                " is not a number (a point before the decimals, no more than about 1.8E+308)");
        return false;
      }
      into = *v;
      return true;
    };
    // The chain stops at the first miss, so a broken line gives one problem and not a trail of
    // them. Values read before the miss stay in the record.
    if (!expect("from") || !number(f.FromValues[at]) || !expect("to") || !number(f.ToValues[at]) ||
        !expect("axis")) {
      return;
    }
    const std::string_view axis = TakeWord(rest);
    int mark = -1;
    for (int m = 0; m < 3; ++m) {
      if (EqualsIgnoreCase(axis, kAxisWords[m])) mark = m;
    }
    if (mark < 0) {
      Problem("param " + std::to_string(*n) + ": the axis is x, y or none, not " + Quoted(axis));
      return;
    }
    f.AxisMarks[at] = static_cast<AxisMark>(mark);
    // The name is the rest of the line after "name" and one blank, blanks and all.
    if (!IsKeywordLine(rest, "name")) {
      // Called for its message alone: IsKeywordLine has just failed, so the next word cannot be
      // "name" and expect() is bound to report it.
      expect("name");
      return;
    }
    const std::string_view name = RestAfter(rest, "name");
    const std::string problem = NameProblem(name);
    if (!problem.empty()) Problem("the name of parameter " + std::to_string(*n) + " " + problem);
    f.ParamNames[at] = FieldText(std::string(name));
  }

  void Keys(std::string_view text) {
    // A comment begins at a "#" after a blank (the line's own start is handled by the caller).
    for (std::size_t i = 1; i < text.size(); ++i) {
      // A "#" straight after a non-blank stays part of its token.
      if (text[i] == '#' && IsBlank(text[i - 1])) {
        text = text.substr(0, i);
        break;
      }
    }
    std::size_t i = 0;
    bool first = true;
    for (std::string_view token = NextToken(text, i); !token.empty(); token = NextToken(text, i)) {
      // "end" and "formula" count only as the first word of a line; further along they go to
      // Token() like other words. After NextToken, `i` stands past the word, so End() gets what
      // follows it.
      if (first && token == "end") {
        End(text.substr(i));
        return;
      }
      if (first && token == "formula") {
        ProblemAt(block_->Line, "the formula has no 'end' before the next formula");
        Begin(text);
        return;
      }
      first = false;
      Token(token);
    }
  }

  // One token may stand for several keys: "12.5" gives four, the digits 1 and 2, the point and the
  // 5. They are gathered in keys_ first and stored only when the whole token is understood.
  void Token(std::string_view token) {
    keys_.clear();
    // Digits and points alone, most of a recording's numbers, are their own keys (as TokenKeys
    // reads them), taken here without its general reading.
    const bool digits = std::all_of(token.begin(), token.end(),
                                    [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
    if (digits) {
      for (char c : token) keys_.push_back(c == '.' ? key::kPoint : key::kZero + (c - '0'));
    }
    const TokenMeaning meaning = digits ? TokenMeaning::Keys : TokenKeys(token, keys_);
    if (meaning == TokenMeaning::Control) {
      Problem(Quoted(token) + " sets the calculator and presses no key; a formula holds keys only");
      return;
    }
    if (meaning == TokenMeaning::Unknown) {
      Problem("unknown token " + Quoted(token));
      return;
    }
    FormulaRecord& f = block_->Formula;
    for (int k : keys_) {
      // The key count stops at 249, so the highest slot written is Keys[249] and StepCount reaches
      // at most 250. The excess is reported once for the formula, not for each further key.
      if (block_->KeyCount >= kMaxRecordedKeys) {
        if (!block_->TooManyKeysSaid) {
          Problem("more than " + std::to_string(kMaxRecordedKeys) + " keys; a formula holds " +
                  std::to_string(kMaxRecordedKeys));
          block_->TooManyKeysSaid = true;
        }
        return;
      }
      // The increment comes first, so slot 0 stays unused: after three keys they are in Keys[1] to
      // Keys[3] and StepCount is 4.
      f.Keys[static_cast<std::size_t>(++block_->KeyCount)] = static_cast<std::int16_t>(k);
      f.StepCount = static_cast<std::int16_t>(block_->KeyCount + 1);
    }
  }

  // Missing lines are reported at the line that began the formula, since they have none of their
  // own. The formula is kept even so; the recorded problem is what makes the whole reading fail.
  void End(std::string_view rest) {
    if (!TrimBlanks(rest).empty()) Problem("'end' stands alone on its line");
    if (!block_->NotationLine) ProblemAt(block_->Line, "the formula has no 'notation' line");
    if (!block_->InKeys) ProblemAt(block_->Line, "the formula has no 'keys' line");
    if (out_.Formulas.size() < static_cast<std::size_t>(kMaxUserFormulas)) {
      // Formulas and Lines grow together, so Lines[i] is the line on which Formulas[i] begins.
      out_.Formulas.push_back(std::move(block_->Formula));
      out_.Lines.push_back(block_->Line);
    } else if (!tooManySaid_) {
      ProblemAt(block_->Line, "more than " + std::to_string(kMaxUserFormulas) +
                                  " formulas; the formula file holds " +
                                  std::to_string(kMaxUserFormulas));
      tooManySaid_ = true;
    }
    block_.reset();
  }

  FormulaTextRead& out_;
  int number_ = 0;
  std::optional<Block> block_;
  // Kept between tokens so that its storage is reused.
  std::vector<int> keys_;
  bool tooManySaid_ = false;
};

}  // namespace

void AppendFormulaText(std::string& out, const FormulaRecord& f) {
  // Without a name the keyword stands alone, which the reader takes as an empty name.
  out += f.Name.empty() ? "formula" : "formula ";
  AppendName(out, f.Name);
  out += f.NotationIndex == Notation::Rpn ? "\nnotation RPN\n" : "\nnotation ALG\n";
  for (std::size_t row = 0; row < static_cast<std::size_t>(kBaySize); ++row) {
    // A row left out reads back the same, because a new record already has zeros, no mark and an
    // empty name.
    if (!InUse(f, row)) continue;
    out += "param ";
    out += static_cast<char>('1' + row);
    out += " from ";
    AppendNumber(out, f.FromValues[row]);
    out += " to ";
    AppendNumber(out, f.ToValues[row]);
    out += " axis ";
    const int mark = static_cast<int>(f.AxisMarks[row]);
    // A mark outside 0..2 is written as "none" rather than used as an index beyond the table.
    out += kAxisWords[mark >= 0 && mark <= 2 ? mark : 0];
    out += f.ParamNames[row].empty() ? " name" : " name ";
    AppendName(out, f.ParamNames[row]);
    out += '\n';
  }
  out += "keys\n";
  // StepCount is one more than the number of keys: 1 gives last = 0 and no key lines. The bound by
  // kKeySlots keeps last at 250 or less, the final slot of Keys.
  const int last = std::min<int>(f.StepCount, kKeySlots) - 1;
  for (int i = 1; i <= last;) {
    const int k = f.Keys[static_cast<std::size_t>(i)];
    if (IsNumberKey(k)) {
      // A number typed digit by digit is one step: "12.5", not four lines. Its line is made
      // here and added in one piece (the digits' tokens are the digits and the point).
      char line[kKeySlots + 3] = {' ', ' '};
      std::size_t used = 2;
      for (; i <= last && IsNumberKey(f.Keys[static_cast<std::size_t>(i)]); ++i) {
        const int digit = f.Keys[static_cast<std::size_t>(i)];
        line[used++] = digit == key::kPoint ? '.' : static_cast<char>('0' + digit - key::kZero);
      }
      line[used++] = '\n';
      out.append(line, used);
    } else {
      out += "  ";
      out += k == key::kEquals && f.NotationIndex == Notation::Rpn ? std::string_view("enter")
                                                                   : KeyToken(k);
      out += '\n';
      ++i;
    }
  }
  out += "end\n";
}

std::string FormulaText(const FormulaRecord& formula) {
  std::string out;
  AppendFormulaText(out, formula);
  return out;
}

void StartFormulasText(std::string& out) {
  // The leading "#" makes this a comment line to the reader.
  out += "# Quorvance 4 formulas; quorvance formulas --import reads them back\n";
}

// For a caller that writes formulas one by one: StartFormulasText once, then this for each. The
// blank line only sets the blocks apart, as the reader skips it.
void AddFormulasText(std::string& out, const FormulaRecord& formula) {
  out += '\n';
  AppendFormulaText(out, formula);
}

std::string FormulasText(const std::vector<FormulaRecord>& formulas) {
  std::string out;
  out.reserve(formulas.size() * 256);
  StartFormulasText(out);
  for (const FormulaRecord& f : formulas) AddFormulasText(out, f);
  return out;
}

FormulaTextRead ReadFormulaText(std::string_view text) {
  FormulaTextRead out;
  // A usual formula takes some 250 bytes of text: room for them at once, within the file's bound.
  out.Formulas.reserve(std::min<std::size_t>(text.size() / 256 + 1, kMaxUserFormulas));
  Reader reader(out);
  std::size_t start = 0;
  while (start < text.size()) {
    // A last line without '\n' is still read, and a final '\n' adds no empty line: for "a\nb" the
    // lines are "a" and "b", and start then stands at 4, past the size of 3.
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    reader.Line(text.substr(start, end - start));
    start = end + 1;
  }
  // Has to follow the last line, or a formula cut off before its "end" would vanish without a
  // problem.
  reader.Finish();
  return out;
}

// The result is the end of a sentence whose start the caller supplies ("the formula's name " and
// this); empty means that the name can be stored. The first bad character settles the answer, and
// the length is judged only when there is none.
std::string NameProblem(std::string_view text) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x20 || b == 0x7F) {
      return b == '\t' ? "holds a tab, which the formula file cannot hold"
                       : "holds a control character, which the formula file cannot hold";
    }
    // The lead byte tells the length: 0xC3 begins two bytes, 0xE2 three. At the end of the text
    // substr gives fewer, which the size check below takes for broken UTF-8.
    const std::size_t length = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    const std::string_view one = text.substr(i, length);
    // A character the file can hold survives the trip to Windows-1252 and back unchanged: the euro
    // sign does, a Greek omega does not. ASCII needs no such test.
    if (b >= 0x80 && Cp1252ToUtf8(Utf8ToCp1252(one)) != one) {
      // Either broken UTF-8 or a character Windows-1252 lacks.
      bool utf8 = one.size() == length && b >= 0xC2 && b <= 0xF4;
      // The bytes after the lead must all be continuation bytes (10xxxxxx); this decides only
      // which of the two messages is given.
      for (std::size_t k = 1; utf8 && k < one.size(); ++k) {
        utf8 = (static_cast<unsigned char>(one[k]) & 0xC0) == 0x80;
      }
      return utf8 ? "holds " + Quoted(one) +
                        ", a character the formula file cannot hold (it keeps Windows-1252 text)"
                  : std::string("holds bytes that are not UTF-8 text");
    }
    i += length;
    ++characters;
  }
  // Characters are counted, not bytes, because each takes one byte in the file: 128 times "é" is
  // 256 bytes of UTF-8 and still fits.
  if (characters > static_cast<std::size_t>(kNameBytes)) {
    return "is " + std::to_string(characters) + " characters long; the formula file holds " +
           std::to_string(kNameBytes);
  }
  return "";
}

namespace {

std::string TooLong() {
  // The shift by 20 turns bytes into MiB.
  return "it is longer than " + std::to_string(kMaxFormulaTextBytes >> 20) +
         " MiB, more than any text of the formulas the file holds";
}

}  // namespace

// The descriptor stays open and belongs to the caller. `text` is complete only when the result is
// true: after a read error it may hold the part that came before.
bool ReadFormulaTextFrom(int fd, std::string& text, std::string& error) {
  text.clear();
  struct stat st {};
  // A regular file gives its size beforehand, so one too large is refused without reading it.
  // Other descriptors, such as pipes, have no useful size and go straight to the loop.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    if (static_cast<unsigned long long>(st.st_size) > kMaxFormulaTextBytes) {
      error = TooLong();
      return false;
    }
    text.reserve(static_cast<std::size_t>(st.st_size));
  }
  char buf[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      // A signal interrupted the read before any data came; nothing is lost, so it is tried again.
      if (errno == EINTR) continue;
      error = std::strerror(errno);
      return false;
    }
    if (n == 0) return true;
    // Checked for each piece as well, since a pipe states no size and a file can grow while it is
    // read. The test comes before the append, so `text` never exceeds the limit.
    if (text.size() + static_cast<std::size_t>(n) > kMaxFormulaTextBytes) {
      error = TooLong();
      text.clear();
      return false;
    }
    text.append(buf, static_cast<std::size_t>(n));
  }
}

bool ReadFormulaTextFile(const std::string& path, std::string& text, std::string& error) {
  // O_NOCTTY keeps a terminal given as the path from becoming the controlling one, and O_CLOEXEC
  // keeps the descriptor out of programs started meanwhile.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  // The result is held so that the descriptor is closed on failure too; the error text is already
  // made, so close() cannot disturb it.
  const bool read = ReadFormulaTextFrom(fd, text, error);
  ::close(fd);
  return read;
}

// Device and inode identify the file itself, so different spellings of a path or two hard links
// count as the same. When either does not exist the answer is false.
bool IsTheFormulaFile(const std::string& path, const std::string& formulaFile) {
  const FileStamp a = StampOf(path), b = StampOf(formulaFile);
  return a.Exists && b.Exists && a.Device == b.Device && a.Inode == b.Inode;
}

}  // namespace qrv
