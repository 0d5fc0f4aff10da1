/*
 * Answers questions about a key from its index alone: caption and tag come from one constant
 * table, the key's class from comparisons with the named indices. No state is kept, so calls may
 * come in any order. The table is positional: a row's place is the key's operation code, so moving
 * a row gives keys each other's texts while the class tests still follow the header's constants.
 */
#include "calc/keys.h"

#include <array>

namespace qrv {

namespace {

// Both views point at string literals, which live for the whole run, so the lookups can return
// them without copying.
struct KeyInfo {
  std::string_view Caption;
  std::string_view Tag;
};

// Captions in UTF-8: key 16 is the bullet used as the decimal point, key 22 the plus-minus
// sign, key 24 the radical, key 30 "D•M'S\"".
constexpr std::array<KeyInfo, kKeyCount> kKeys{{
    {"0", "0"},
    {"1", "1"},
    {"2", "2"},
    {"3", "3"},
    {"4", "4"},
    {"5", "5"},
    {"6", "6"},
    {"7", "7"},
    {"8", "8"},
    {"9", "9"},
    {"A", "A"},
    {"B", "B"},
    {"C", "C"},
    {"D", "D"},
    {"E", "E"},
    {"F", "F"},
    {"\xE2\x80\xA2", "."},
    {"=", "[= | Enter]"},
    {"+", "+"},
    {"-", "[-]"},
    {"X", "[X]"},
    {"/", "[/]"},
    {"\xC2\xB1", "[+/-]"},
    {"1 / x", "[1/x]"},
    {"\xE2\x88\x9A", "[sqrt]"},
    {"sin", "[sin]"},
    {"log", "[log]"},
    {"y ^ x", "[^]"},
    {"cos", "[cos]"},
    {"e ^ x", "[e^ x]"},
    {"D\xE2\x80\xA2M'S\"", "[DMS]"},
    {"tan", "[tan]"},
    {"(", "("},
    {")", ")"},
    {"%", "[%]"},
    {"M1", "[M1]"},
    {"M2", "[M2]"},
    {"M3", "[M3]"},
    {"M4", "[M4]"},
    {"M5", "[M5]"},
    {"M6", "[M6]"},
    {"M7", "[M7]"},
    {"Exp", "[Exp]"},
    {"ln", "[ln]"},
    {"hyp", "[hyp]"},
    {"n!", "[n!]"},
    {"nCr", "[nCr]"},
    {"nPr", "[nPr]"},
    {"AND", "[AND]"},
    {"OR", "[OR]"},
    {"XOR", "[XOR]"},
    {"mod", "[mod]"},
    {"sec", "[sec]"},
    {"inv", "[inv]"},
    {"EQV", "[EQV]"},
    {"IMP", "[IMP]"},
    {"NOT", "[NOT]"},
    {"cotan", "[cotan]"},
    {"cosec", "[cosec]"},
}};

}  // namespace

std::string_view KeyCaption(int index) {
  // The test has to precede the cast: -1 as std::size_t would be a huge subscript, and operator[]
  // does not check it.
  if (index < 0 || index >= kKeyCount) return {};
  return kKeys[static_cast<std::size_t>(index)].Caption;
}

std::string_view KeyTag(int index) {
  if (index < 0 || index >= kKeyCount) return {};
  return kKeys[static_cast<std::size_t>(index)].Tag;
}

bool IsEntryKey(int index) {
  return (index >= key::kZero && index <= key::kPoint) || index == key::kChangeSign ||
         (index >= key::kParam1 && index <= key::kParam7) || index == key::kExp;
}

bool IsBinaryOperatorKey(int index) {
  // The range must stop at 21, since 22 is the sign key, which IsEntryKey claims.
  return (index >= key::kAdd && index <= key::kDivide) ||
         (index >= key::kAnd && index <= key::kMod) || index == key::kEqv || index == key::kImp;
}

bool IsPrefixFunctionKey(int index) {
  switch (index) {
    case key::kSin:
    case key::kLog:
    // kPower, kNcr and kNpr count here, so IsBinaryOperatorKey is false for them; the three
    // classes share no key.
    case key::kPower:
    case key::kCos:
    case key::kTan:
    case key::kNcr:
    case key::kNpr:
    case key::kSec:
    case key::kCotan:
    case key::kCosec:
      return true;
    default:
      return false;
  }
}

}  // namespace qrv
