#include "calc/key_tokens.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

#include "calc/calculator.h"
#include "calc/keys.h"

namespace qrv {

namespace {

struct TokenEntry {
  std::string_view Name;  // lower case
  ActionKind Kind;
  // The meaning depends on Kind: a key index for Key, the argument of the click handler for
  // Notation, AngleUnit and NumBase, and unused for the rest.
  int Index;
};

// Setting bit 0x20 turns 'A' (65) into 'a' (97). The range test keeps other characters unchanged,
// and no locale is involved.
constexpr char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c;
}

// Key names and controls; the keys' tags are looked up from the keypad table.
constexpr std::array<TokenEntry, 58> kTokens{{
    {"+", ActionKind::Key, key::kAdd},          {"-", ActionKind::Key, key::kSubtract},
    {"*", ActionKind::Key, key::kMultiply},     {"x", ActionKind::Key, key::kMultiply},
    {"/", ActionKind::Key, key::kDivide},       {"=", ActionKind::Key, key::kEquals},
    {"enter", ActionKind::Key, key::kEquals},   {"+/-", ActionKind::Key, key::kChangeSign},
    {"1/x", ActionKind::Key, key::kReciprocal}, {"sqrt", ActionKind::Key, key::kSquareRoot},
    {"sin", ActionKind::Key, key::kSin},        {"cos", ActionKind::Key, key::kCos},
    {"tan", ActionKind::Key, key::kTan},        {"sec", ActionKind::Key, key::kSec},
    {"cosec", ActionKind::Key, key::kCosec},    {"cotan", ActionKind::Key, key::kCotan},
    {"log", ActionKind::Key, key::kLog},        {"^", ActionKind::Key, key::kPower},
    {"e^x", ActionKind::Key, key::kExpX},       {"ln", ActionKind::Key, key::kLn},
    {"dms", ActionKind::Key, key::kDms},        {"(", ActionKind::Key, key::kOpenParen},
    {")", ActionKind::Key, key::kCloseParen},   {"%", ActionKind::Key, key::kPercent},
    {"m1", ActionKind::Key, key::kParam1},      {"m2", ActionKind::Key, key::kParam1 + 1},
    {"m3", ActionKind::Key, key::kParam1 + 2},  {"m4", ActionKind::Key, key::kParam1 + 3},
    {"m5", ActionKind::Key, key::kParam1 + 4},  {"m6", ActionKind::Key, key::kParam1 + 5},
    {"m7", ActionKind::Key, key::kParam1 + 6},  {"exp", ActionKind::Key, key::kExp},
    {"hyp", ActionKind::Key, key::kHyp},        {"inv", ActionKind::Key, key::kInv},
    {"n!", ActionKind::Key, key::kFactorial},   {"ncr", ActionKind::Key, key::kNcr},
    {"npr", ActionKind::Key, key::kNpr},        {"and", ActionKind::Key, key::kAnd},
    {"or", ActionKind::Key, key::kOr},          {"xor", ActionKind::Key, key::kXor},
    {"mod", ActionKind::Key, key::kMod},        {"eqv", ActionKind::Key, key::kEqv},
    {"imp", ActionKind::Key, key::kImp},        {"not", ActionKind::Key, key::kNot},
    {"clearall", ActionKind::ClearAll, 0},      {"clearentry", ActionKind::ClearEntry, 0},
    {"backspace", ActionKind::Backspace, 0},    {"alg", ActionKind::Notation, 1},
    {"rpn", ActionKind::Notation, 0},           {"deg", ActionKind::AngleUnit, 0},
    {"grad", ActionKind::AngleUnit, 1},         {"rad", ActionKind::AngleUnit, 2},
    {"base16", ActionKind::NumBase, 0},         {"base10", ActionKind::NumBase, 1},
    {"base8", ActionKind::NumBase, 2},          {"base2", ActionKind::NumBase, 3},
    {"currency", ActionKind::Currency, 0},      {"dim", ActionKind::Dim, 0},
}};

// The token table by first character, the key names before the keys' tags, so that a name
// wins over a tag of the same spelling. The digit keys' tags are left out: digits are read as
// numbers, in the calculator's base.
struct TokenIndex {
  struct Entry {
    std::string_view Name;  // lower case
    ActionKind Kind;
    int Index;
  };
  // Grouped by first byte; within a group the order of insertion is kept, which is what lets names
  // win over tags.
  std::vector<Entry> Entries;
  // The extra 257th element lets the group of byte 255 find its end at First[c+1] like the others.
  std::array<std::uint16_t, 257> First{};  // entries for first byte c: [First[c], First[c+1])
  std::size_t Longest = 0;
  // Owns the text that the tags' Name views point to, so it must live as long as Entries and must
  // not change after construction.
  std::vector<std::string> LowerTags;

  TokenIndex() {
    // Reserved up front because a growing vector would move its strings, and the views already
    // taken of short ones would dangle.
    LowerTags.reserve(kKeyCount);
    std::vector<Entry> all;
    for (const TokenEntry& t : kTokens) all.push_back({t.Name, t.Kind, t.Index});
    for (int k = key::kPoint + 1; k < kKeyCount; ++k) {
      std::string tag(KeyTag(k));
      for (char& c : tag) c = LowerAscii(c);
      // The view is taken from the stored string, not from the local one, which dies at the end of
      // the pass.
      LowerTags.push_back(std::move(tag));
      all.push_back({LowerTags.back(), ActionKind::Key, k});
    }
    // One pass over all names per byte value: First[c] is noted before the names starting with c
    // are appended, so a byte with no names gets an empty range.
    for (int c = 0; c < 256; ++c) {
      First[static_cast<std::size_t>(c)] = static_cast<std::uint16_t>(Entries.size());
      for (const Entry& e : all) {
        if (static_cast<unsigned char>(e.Name.front()) == c) Entries.push_back(e);
      }
    }
    First[256] = static_cast<std::uint16_t>(Entries.size());
    for (const Entry& e : Entries) Longest = std::max(Longest, e.Name.size());
  }

  // Expects a non-empty, already lowered name, since the first byte is read unchecked and the
  // comparison is exact. Returns the first match, or null.
  const Entry* Find(std::string_view lower) const {
    const auto c = static_cast<unsigned char>(lower.front());
    for (std::size_t i = First[c]; i < First[c + 1u]; ++i) {
      if (Entries[i].Name == lower) return &Entries[i];
    }
    return nullptr;
  }
};

// Built on the first call and kept until the program ends, so pointers returned by Find stay
// valid.
const TokenIndex& Index() {
  static const TokenIndex index;
  return index;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A character typed as a digit key in `base`; "." is the point. Digits above a low base still
// read as digits (their keys are disabled there, as on the keypad); letters only in base 16.
bool IsNumberCharacter(char c, int base) {
  if (IsDigit(c) || c == '.') return true;
  const char l = LowerAscii(c);
  return base == 16 && l >= 'a' && l <= 'f';
}

// Expects a character that IsNumberCharacter accepted. Digit keys have their own value as index,
// and letters count up from kHexA, so 'C' gives kHexA + 2.
int TypedKey(char c) {
  if (IsDigit(c)) return c - '0';
  if (c == '.') return key::kPoint;
  return LowerAscii(c) - 'a' + key::kHexA;
}

// Presses keys on the calculator, collects them, or (with neither) only checks that a token
// can be read.
struct Presser {
  Calculator* Calc;
  std::vector<int>* Keys = nullptr;
  bool Checking() const { return !Calc && !Keys; }
  void Key(int index) const {
    if (Calc) PressKey(*Calc, index);
    if (Keys) Keys->push_back(index);
  }
};

// Reads a number at s[i] and types it; returns the position after it, or i when none starts
// there. `signAllowed` lets a leading minus sign it.
std::size_t TypeNumber(std::string_view s, std::size_t i, int base, bool signAllowed,
                       const Presser& press) {
  std::size_t p = i;
  const bool negative = signAllowed && p < s.size() && s[p] == '-';
  if (negative) ++p;
  const std::size_t mantissa = p;
  bool digit = false;
  while (p < s.size() && IsNumberCharacter(s[p], base)) {
    digit = digit || s[p] != '.';
    ++p;
  }
  if (p == mantissa || (negative && !digit)) return i;
  // An exponent: E, an optional sign and one or two digits (more would be cut by the keypad).
  std::size_t expDigits = 0, expEnd = p;
  bool expNegative = false;
  if (base == 10 && digit && p < s.size() && LowerAscii(s[p]) == 'e') {
    std::size_t q = p + 1;
    if (q < s.size() && (s[q] == '+' || s[q] == '-')) {
      expNegative = s[q] == '-';
      ++q;
    }
    const std::size_t first = q;
    while (q < s.size() && IsDigit(s[q])) ++q;
    expDigits = q - first;
    if (expDigits > 0) {
      if (expDigits > 2) return i;
      expEnd = q;
    }
  }
  if (press.Checking()) return expDigits > 0 ? expEnd : p;
  for (std::size_t k = mantissa; k < p; ++k) press.Key(TypedKey(s[k]));
  if (negative) press.Key(key::kChangeSign);
  if (expDigits > 0) {
    press.Key(key::kExp);
    for (std::size_t k = expEnd - expDigits; k < expEnd; ++k) press.Key(s[k] - '0');
    if (expNegative) press.Key(key::kChangeSign);
    return expEnd;
  }
  return p;
}

// The one-character keys a run-together token may hold: the token table's one-character names,
// by character.
constexpr std::array<int, 128> kOneCharacterKeys = [] {
  std::array<int, 128> keys{};
  // -1 marks "no key", since 0 is a valid index, that of the digit key 0.
  keys.fill(-1);
  for (const TokenEntry& t : kTokens) {
    if (t.Name.size() == 1 && t.Kind == ActionKind::Key)
      keys[static_cast<std::size_t>(t.Name[0])] = t.Index;
  }
  return keys;
}();

// The unsigned conversion keeps bytes above 127 from becoming negative indexes; they fail the size
// test and give -1.
int OneCharacterKey(char c) {
  const auto at = static_cast<unsigned char>(LowerAscii(c));
  return at < kOneCharacterKeys.size() ? kOneCharacterKeys[at] : -1;
}

// Reads a token of numbers and one-character keys; false when some part is neither.
bool TypeRunTogether(std::string_view s, int base, const Presser& press) {
  std::size_t i = 0;
  // Tells a sign from a subtraction. At the start of the token a minus before a digit belongs to
  // the number.
  bool signAllowed = true;
  while (i < s.size()) {
    std::size_t end = TypeNumber(s, i, base, signAllowed, press);
    if (end > i) {
      i = end;
      // Right after a number a minus is the operator: "5-3" presses 5, subtract, 3.
      signAllowed = false;
      continue;
    }
    const int k = OneCharacterKey(s[i]);
    if (k < 0) return false;
    press.Key(k);
    // After an opening parenthesis, a binary operator or power, a minus may be a sign again:
    // "(-3+4)" presses ( 3 +/- + 4 ).
    signAllowed = k == key::kOpenParen || IsBinaryOperatorKey(k) || k == key::kPower;
    ++i;
  }
  return true;
}

// Only s is lowered, so the prefix must be given in lower case.
bool StartsWithIgnoreCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (LowerAscii(s[i]) != prefix[i]) return false;
  }
  return true;
}

// The same four characters that SplitTokens treats as blanks; the two must agree for both to cut a
// line alike.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

// An index out of range or a disabled key is ignored without telling the caller. The enabled state
// is looked up at each press, not once per token.
void PressKey(Calculator& calc, int index) {
  // A disabled key cannot be pressed.
  if (index >= 0 && index < kKeyCount && calc.KeyEnabled[static_cast<std::size_t>(index)]) {
    calc.DispatchKey(index);
  }
}

namespace {

// Reads one token in `base`: its keys go to `press`; a control, which presses no key, is put
// into `control`.
TokenMeaning ReadToken(std::string_view token, int base, const Presser& press, KeyAction& control) {
  if (token.empty()) return TokenMeaning::Unknown;
  if (IsDigit(token[0]) || token[0] == '.' || (token[0] == '-' && token.size() > 1)) {
    if (TypeNumber(token, 0, base, true, {nullptr}) == token.size()) {
      TypeNumber(token, 0, base, true, press);
      return TokenMeaning::Keys;
    }
  }
  const TokenIndex& index = Index();
  char buf[64];
  if (token.size() <= std::min(index.Longest, sizeof buf)) {
    for (std::size_t i = 0; i < token.size(); ++i) buf[i] = LowerAscii(token[i]);
    if (const TokenIndex::Entry* e = index.Find({buf, token.size()})) {
      if (e->Kind == ActionKind::Key) {
        press.Key(e->Index);
        return TokenMeaning::Keys;
      }
      control = KeyAction{e->Kind, e->Index, {}};
      return TokenMeaning::Control;
    }
  }
  if (StartsWithIgnoreCase(token, "key:")) {
    std::string_view number = token.substr(4);
    int k = -1;
    auto r = std::from_chars(number.data(), number.data() + number.size(), k);
    if (r.ec != std::errc() || r.ptr != number.data() + number.size() || k < 0 || k >= kKeyCount) {
      return TokenMeaning::Unknown;
    }
    press.Key(k);
    return TokenMeaning::Keys;
  }
  if (StartsWithIgnoreCase(token, "paste:")) {
    control = KeyAction{ActionKind::Paste, 0, std::string(token.substr(6))};
    return TokenMeaning::Control;
  }
  // Run together: check the whole token first, so that an unknown one presses nothing.
  if (!TypeRunTogether(token, base, {nullptr})) return TokenMeaning::Unknown;
  TypeRunTogether(token, base, press);
  return TokenMeaning::Keys;
}

}  // namespace

bool PressToken(Calculator& calc, std::string_view token) {
  KeyAction control;
  const TokenMeaning meaning = ReadToken(token, calc.NumberBase, {&calc}, control);
  if (meaning == TokenMeaning::Control) Apply(calc, control);
  return meaning != TokenMeaning::Unknown;
}

TokenMeaning TokenKeys(std::string_view token, std::vector<int>& keys) {
  KeyAction control;
  return ReadToken(token, 10, {nullptr, &keys}, control);
}

std::string_view KeyToken(int index) {
  // Built once from the token table, so that the names cannot drift from what is read.
  static const std::array<std::string, kKeyCount> tokens = [] {
    std::array<std::string, kKeyCount> t;
    for (int k = 0; k < kKeyCount; ++k) {
      const auto at = static_cast<std::size_t>(k);
      if (k <= key::kNine) {
        t[at] = std::string(1, static_cast<char>('0' + k));
      } else if (k <= key::kHexF) {
        t[at] = "key:" + std::to_string(k);
      } else if (k == key::kPoint) {
        t[at] = ".";
      } else {
        for (const TokenEntry& e : kTokens) {
          if (e.Kind == ActionKind::Key && e.Index == k) {
            t[at] = std::string(e.Name);
            break;
          }
        }
        if (t[at].empty()) t[at] = "key:" + std::to_string(k);
      }
    }
    return t;
  }();
  return index >= 0 && index < kKeyCount ? std::string_view(tokens[static_cast<std::size_t>(index)])
                                         : std::string_view();
}

std::string_view NextToken(std::string_view line, std::size_t& at) {
  std::size_t i = at;
  while (i < line.size() && IsBlank(line[i])) ++i;
  const std::size_t start = i;
  if (i < line.size() && line[i] == '[') {  // a tag may hold blanks: "[e^ x]"
    const std::size_t close = line.find(']', i);
    if (close != std::string_view::npos) i = close + 1;
  }
  while (i < line.size() && !IsBlank(line[i])) ++i;
  at = i;
  return line.substr(start, i - start);
}

std::string_view PressLine(Calculator& calc, std::string_view line) {
  std::size_t at = 0;
  for (std::string_view token = NextToken(line, at); !token.empty(); token = NextToken(line, at)) {
    if (!PressToken(calc, token)) return token;
  }
  return {};
}

std::vector<std::string> SplitTokens(std::string_view line) {
  std::vector<std::string> tokens;
  std::size_t at = 0;
  for (std::string_view token = NextToken(line, at); !token.empty(); token = NextToken(line, at)) {
    tokens.emplace_back(token);
  }
  return tokens;
}

void Apply(Calculator& calc, const KeyAction& action) {
  switch (action.Kind) {
    case ActionKind::Key:
      PressKey(calc, action.Index);
      break;
    case ActionKind::ClearAll:
      calc.ClearAllClick();
      break;
    case ActionKind::ClearEntry:
      calc.ClearEntryClick();
      break;
    case ActionKind::Backspace:
      calc.BackspaceClick();
      break;
    case ActionKind::Notation:
      calc.NotationClick(action.Index);
      break;
    case ActionKind::AngleUnit:
      calc.AngleUnitClick(action.Index);
      break;
    case ActionKind::NumBase:
      calc.NumBaseClick(action.Index);
      break;
    case ActionKind::Currency:
      calc.CurRoundClick(!calc.CurRound);
      break;
    case ActionKind::Dim:
      calc.ReadoutDoubleClick();
      break;
    case ActionKind::Paste:
      calc.PasteText(action.Text, kCConventions);
      break;
  }
}

}  // namespace qrv
