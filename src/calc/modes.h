// The calculator's mode selectors as types; a control's index and a file's number convert to
// them at the edge.
#pragma once

namespace qrv {

// The entry mode, in the order of the Notation buttons.
enum class Notation : int { Rpn = 0, Alg = 1 };
// The number base buttons, in their order: base 16, 10, 8, 2.
enum class BaseChoice : int { Hex = 0, Dec = 1, Oct = 2, Bin = 3 };
// The angle unit buttons, in their order.
enum class AngleChoice : int { Degrees = 0, Gradians = 1, Radians = 2 };

}  // namespace qrv
