#include "calc/key_tokens.h"

#include <array>
#include <cctype>
#include <charconv>

#include "calc/calculator.h"
#include "calc/keys.h"

namespace qrv {

namespace {

struct TokenEntry {
  std::string_view Name;  // lower case
  ActionKind Kind;
  int Index;
};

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

bool IsTypedCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == '.';
}

int TypedKey(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c == '.') return key::kPoint;
  return (c | 0x20) - 'a' + key::kHexA;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

bool StartsWithIgnoreCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && EqualsIgnoreCase(s.substr(0, prefix.size()), prefix);
}

}  // namespace

bool ParseTokenInto(std::string_view token, std::vector<KeyAction>& out) {
  if (token.empty()) return false;
  bool typed = true;
  for (char c : token) typed = typed && IsTypedCharacter(c);
  if (typed) {
    for (char c : token) out.push_back({ActionKind::Key, TypedKey(c), {}});
    return true;
  }
  for (std::size_t i = 0; i < kTokens.size(); ++i) {
    if (EqualsIgnoreCase(token, kTokens[i].Name)) {
      out.push_back({kTokens[i].Kind, kTokens[i].Index, {}});
      return true;
    }
  }
  for (int k = 0; k < kKeyCount; ++k) {
    if (EqualsIgnoreCase(token, KeyTag(k))) {
      out.push_back({ActionKind::Key, k, {}});
      return true;
    }
  }
  if (StartsWithIgnoreCase(token, "key:")) {
    std::string_view number = token.substr(4);
    int k = -1;
    auto r = std::from_chars(number.data(), number.data() + number.size(), k);
    if (r.ec != std::errc() || r.ptr != number.data() + number.size() || k < 0 || k >= kKeyCount) {
      return false;
    }
    out.push_back({ActionKind::Key, k, {}});
    return true;
  }
  if (StartsWithIgnoreCase(token, "paste:")) {
    out.push_back({ActionKind::Paste, 0, std::string(token.substr(6))});
    return true;
  }
  return false;
}

std::optional<std::vector<KeyAction>> ParseToken(const std::string& token) {
  std::vector<KeyAction> actions;
  if (!ParseTokenInto(token, actions)) return std::nullopt;
  return actions;
}

std::vector<std::string> SplitTokens(std::string_view line) {
  std::vector<std::string> tokens;
  std::size_t i = 0;
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (i < line.size()) {
    while (i < line.size() && blank(line[i])) ++i;
    if (i >= line.size()) break;
    std::size_t start = i;
    if (line[i] == '[') {
      std::size_t close = line.find(']', i);
      if (close != std::string_view::npos) {
        i = close + 1;
        while (i < line.size() && !blank(line[i])) ++i;
        tokens.emplace_back(line.substr(start, i - start));
        continue;
      }
    }
    while (i < line.size() && !blank(line[i])) ++i;
    tokens.emplace_back(line.substr(start, i - start));
  }
  return tokens;
}

void Apply(Calculator& calc, const KeyAction& action) {
  switch (action.Kind) {
    case ActionKind::Key:
      // A disabled key cannot be pressed.
      if (action.Index >= 0 && action.Index < kKeyCount &&
          calc.KeyEnabled[static_cast<std::size_t>(action.Index)]) {
        calc.DispatchKey(action.Index);
      }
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
      calc.PasteText(action.Text);
      break;
  }
}

}  // namespace qrv
