// Feeds arbitrary sequences of keypad presses, typed characters, mode changes, pastes and
// `keys` tokens to the calculator and checks its state after every step.
#include <cstdint>
#include <string>
#include <vector>

#include "base/numeric.h"
#include "calc/calculator.h"
#include "calc/key_tokens.h"
#include "check_canvas.h"
#include "fuzz_support.h"

namespace {

using qrv::ActionKind;
using qrv::Calculator;
using qrv::KeyAction;

// A learn mode that is sometimes on, so that the recording path runs too.
struct Hooks : qrv::CalcHooks {
  bool recording = false;
  std::vector<int> recorded;
  void RecordKey(int key) override {
    QRV_FUZZ_CHECK(key >= 0 && key < qrv::kKeyCount);
    recorded.push_back(key);
  }
  bool Recording() const override { return recording; }
};

// Set once a pasted text holds "Error", "nan" or "inf": the display shows a pasted text as it
// is (with digits typed after it), so it may then show those words on its own.
bool pastedWord = false;

void CheckState(const Calculator& c) {
  QRV_FUZZ_CHECK(c.ParenDepth >= 0 && c.ParenDepth <= qrv::kMaxParenDepth);
  QRV_FUZZ_CHECK(c.AlgMode == qrv::Notation::Rpn || c.AlgMode == qrv::Notation::Alg);
  QRV_FUZZ_CHECK(c.NumberBase == 2 || c.NumberBase == 8 || c.NumberBase == 10 ||
                 c.NumberBase == 16);
  QRV_FUZZ_CHECK(static_cast<int>(c.NumBaseIndex) >= 0 && static_cast<int>(c.NumBaseIndex) <= 3);
  static constexpr int kBaseOfIndex[4] = {16, 10, 8, 2};
  QRV_FUZZ_CHECK(c.NumberBase == kBaseOfIndex[static_cast<int>(c.NumBaseIndex)]);
  QRV_FUZZ_CHECK(static_cast<int>(c.AngleUnitIndex) >= 0 && static_cast<int>(c.AngleUnitIndex) <= 2);
  QRV_FUZZ_CHECK(c.DigitCount >= 0);
  // A value that is infinite or not a number never reaches the display.
  if (!pastedWord) {
    QRV_FUZZ_CHECK(!qrv::fuzz::ContainsNoCase(c.LastReadoutText, "inf"));
    QRV_FUZZ_CHECK(!qrv::fuzz::ContainsNoCase(c.LastReadoutText, "nan"));
  }
  QRV_FUZZ_CHECK(!qrv::fuzz::ContainsNoCase(c.IndicatorText, "nan"));
  // The readout shows "Error" exactly while the error flag is set (it is not redrawn while
  // quiet).
  if (!c.QuietMode && c.ErrorShown) QRV_FUZZ_CHECK(c.LastReadoutText == "Error");
  if (!c.QuietMode && !pastedWord) QRV_FUZZ_CHECK(c.ErrorShown == (c.LastReadoutText == "Error"));
  for (double v : {c.FullTurn, c.ToRad, c.FromRad}) QRV_FUZZ_CHECK(qrv::IsFinite(v) && v > 0);
}

// One step of the sequence, chosen by the next byte.
void Step(Calculator& calc, Hooks& hooks, qrv::fuzz::ByteReader& in) {
  const int op = in.Next();
  if (op < qrv::kKeyCount) {
    qrv::Apply(calc, KeyAction{ActionKind::Key, op, {}});
    return;
  }
  switch (op) {
    case 59:
      qrv::Apply(calc, KeyAction{ActionKind::ClearAll, 0, {}});
      return;
    case 60:
      qrv::Apply(calc, KeyAction{ActionKind::ClearEntry, 0, {}});
      return;
    case 61:
      qrv::Apply(calc, KeyAction{ActionKind::Backspace, 0, {}});
      return;
    case 62:
      qrv::Apply(calc, KeyAction{ActionKind::Notation, in.Next() % 2, {}});
      return;
    case 63:
      qrv::Apply(calc, KeyAction{ActionKind::AngleUnit, in.Next() % 3, {}});
      return;
    case 64:
      qrv::Apply(calc, KeyAction{ActionKind::NumBase, in.Next() % 4, {}});
      return;
    case 65:
      qrv::Apply(calc, KeyAction{ActionKind::Currency, 0, {}});
      return;
    case 66:
      qrv::Apply(calc, KeyAction{ActionKind::Dim, 0, {}});
      return;
    case 67: {
      KeyAction paste{ActionKind::Paste, 0, in.Text(40)};
      for (const char* word : {"error", "nan", "inf"}) {
        pastedWord = pastedWord || qrv::fuzz::ContainsNoCase(paste.Text, word);
      }
      qrv::Apply(calc, paste);
      return;
    }
    case 68:
      calc.MapKey(in.Next());
      return;
    case 69: {
      // A line of the `keys` command.
      const std::string line = in.Text(60);
      // The line stops at its first unknown token; the next line carries on.
      (void)qrv::PressLine(calc, line);
      return;
    }
    case 70:
      // A learned formula's replay presses keys whatever their enabled state.
      calc.DispatchKey(in.Next() % qrv::kKeyCount);
      return;
    case 71:
      hooks.recording = !hooks.recording;
      return;
    case 72:
      calc.ReadoutDoubleClick();
      return;
    default:
      // Typed characters: the printable ones and a few controls around them.
      calc.MapKey(op - 73 + 8);
      return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;  // long inputs add time, not paths
  qrv::fuzz::CheckCanvas canvas;
  Hooks hooks;
  pastedWord = false;
  Calculator calc;
  calc.SetReadout(&canvas);
  calc.SetHooks(&hooks);
  calc.Start();
  CheckState(calc);
  qrv::fuzz::ByteReader in(data, size);
  while (!in.AtEnd()) {
    Step(calc, hooks, in);
    CheckState(calc);
  }
  return 0;
}
