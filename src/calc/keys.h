// The keypad: 59 keys whose indices are the program's operation codes everywhere (pending
// operators, the repeat constant, pending functions and recorded formulas all hold them).
#pragma once

#include <string_view>

namespace qrv {

constexpr int kKeyCount = 59;

// Key indices with a meaning of their own.
namespace key {
constexpr int kZero = 0;
constexpr int kOne = 1;
constexpr int kNine = 9;
constexpr int kHexA = 10;  // 10..15 = "A".."F"
constexpr int kHexF = 15;
constexpr int kPoint = 16;
constexpr int kEquals = 17;  // "=" in ALG, "Enter" in RPN
constexpr int kAdd = 18;
constexpr int kSubtract = 19;
constexpr int kMultiply = 20;
constexpr int kDivide = 21;
constexpr int kChangeSign = 22;
constexpr int kReciprocal = 23;
constexpr int kSquareRoot = 24;
constexpr int kSin = 25;
constexpr int kLog = 26;
constexpr int kPower = 27;
constexpr int kCos = 28;
constexpr int kExpX = 29;  // "e ^ x"
constexpr int kDms = 30;
constexpr int kTan = 31;
constexpr int kOpenParen = 32;
constexpr int kCloseParen = 33;
constexpr int kPercent = 34;
constexpr int kParam1 = 35;  // 35..41 = "M1".."M7"
constexpr int kParam7 = 41;
constexpr int kExp = 42;
constexpr int kLn = 43;
constexpr int kHyp = 44;
constexpr int kFactorial = 45;
constexpr int kNcr = 46;
constexpr int kNpr = 47;
constexpr int kAnd = 48;
constexpr int kOr = 49;
constexpr int kXor = 50;
constexpr int kMod = 51;
constexpr int kSec = 52;
constexpr int kInv = 53;
constexpr int kEqv = 54;
constexpr int kImp = 55;
constexpr int kNot = 56;
constexpr int kCotan = 57;
constexpr int kCosec = 58;

// The key of a digit 0..15 (10..15 are "A".."F"): its index is its value.
constexpr int DigitKey(int digit) {
  return kZero + digit;
}
}  // namespace key

// The caption a key carries (UTF-8; key 17 carries "=" here, "Enter" in RPN) and its tag, the
// text the key tape records. Out-of-range indices give "".
std::string_view KeyCaption(int index);
std::string_view KeyTag(int index);

// Key classes.
bool IsEntryKey(int index);           // 0-16, 22, 35-41, 42
bool IsBinaryOperatorKey(int index);  // 18-21, 48-51, 54, 55
// 25-28, 31, 46, 47, 52, 57, 58: wait for their argument ("e ^ x", 29, acts at once).
bool IsPrefixFunctionKey(int index);

}  // namespace qrv
