// The words of the `keys` command (and of anything else that scripts the keypad): a token
// names keypad keys or a control of the calculator.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qrv {

class Calculator;

enum class ActionKind {
  Key,         // press keypad key Index (nothing when the key is disabled)
  ClearAll,    // the "C" button
  ClearEntry,  // the "CE" button
  Backspace,
  Notation,   // Index 1 = ALG, 0 = RPN
  AngleUnit,  // Index 0..2 = deg, grad, rad
  NumBase,    // Index 0..3 = base 16, 10, 8, 2
  Currency,   // a click on the currency box (toggles it)
  Dim,        // a double click on the readout
  Paste,      // Paste with Text on the clipboard
};

struct KeyAction {
  ActionKind Kind = ActionKind::Key;
  int Index = 0;
  std::string Text;
  bool operator==(const KeyAction&) const = default;
};

// Presses one token (case-insensitive) on the calculator and returns true; for an unknown
// token it presses nothing and returns false. A token is, in this order of reading:
//  - a number: an optional leading minus, digits and points, and in base 10 an exponent
//    (E, an optional sign, one or two digits): typed as its digits, the sign key after the
//    mantissa, Exp and the exponent's digits and sign ("-2.5E-3"). Letters are digits only
//    where the calculator's base has them (A-F in base 16);
//  - a key name, a key's tag, key:N, paste:TEXT or a control;
//  - numbers and the one-character keys + - * x / = ^ ( ) % run together ("(2+3)*4="). In
//    such a token a minus at its start or after "(" or an operator signs the number after it;
//    anywhere else it is the minus key.
bool PressToken(Calculator& calc, std::string_view token);

// What a token stands for without a calculator: keypad keys, or a control of the calculator
// (clearall, alg, deg, base16, paste:TEXT, ...) that presses none.
enum class TokenMeaning { Keys, Control, Unknown };

// The keys a token presses, read as PressToken reads it in base 10, appended to `keys`
// (nothing is appended for a control or an unknown token). For text that holds recorded keys.
TokenMeaning TokenKeys(std::string_view token, std::vector<int>& keys);

// The token that stands for key `index` alone, as TokenKeys reads it: a digit key's digit, "."
// for the point, key:N for the hexadecimal digits A-F (letters are digits only in base 16),
// else the key's first name in the token table ("*" for the multiplication key). "" for an
// index outside the keypad.
std::string_view KeyToken(int index);

// Presses the tokens of a line (split as SplitTokens splits) in order and returns the first
// unknown token, having stopped there; an empty view when every token was known.
std::string_view PressLine(Calculator& calc, std::string_view line);

// The token of `line` from position `at` on, after the blanks before it ("" when there is
// none), as SplitTokens splits; `at` moves past it.
std::string_view NextToken(std::string_view line, std::size_t& at);

// Splits a line into tokens at blanks, keeping a bracketed tag that holds blanks ("[e^ x]",
// "[= | Enter]") together.
std::vector<std::string> SplitTokens(std::string_view line);

// Presses keypad key `index` unless it is disabled, as a click on the keypad would.
void PressKey(Calculator& calc, int index);

// Does what the action says to the calculator.
void Apply(Calculator& calc, const KeyAction& action);

}  // namespace qrv
