// The words of the `keys` command (and of anything else that scripts the keypad): a token
// names keypad keys or a control of the calculator.
#pragma once

#include <optional>
#include <string>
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

// The actions of one token (case-insensitive), or nullopt for an unknown token. A token made
// only of 0-9, A-F and "." gives one key press per character.
std::optional<std::vector<KeyAction>> ParseToken(const std::string& token);

// Like ParseToken, but appends to `out` and allocates nothing for the common tokens; false
// for an unknown token (out is then left as it was).
bool ParseTokenInto(std::string_view token, std::vector<KeyAction>& out);

// Splits a line into tokens at blanks, keeping a bracketed tag that holds blanks ("[e^ x]",
// "[= | Enter]") together.
std::vector<std::string> SplitTokens(std::string_view line);

// Does what the action says to the calculator.
void Apply(Calculator& calc, const KeyAction& action);

}  // namespace qrv
