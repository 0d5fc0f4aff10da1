// Reads arbitrary bytes as the formula file, checks that every formula taken from it is within
// its bounds and survives being written and read again, and replays its keys on the calculator.
#include "formulas/formula_file.h"

#include <cmath>
#include <cstdint>

#include "calc/calculator.h"
#include "fuzz_support.h"

namespace {

void CheckRecord(const qrv::FormulaRecord& r) {
  QRV_FUZZ_CHECK(r.StepCount >= 1 && r.StepCount <= qrv::kKeySlots);
  QRV_FUZZ_CHECK(r.NotationIndex == qrv::Notation::Rpn || r.NotationIndex == qrv::Notation::Alg);
  for (int i = 1; i < r.StepCount; ++i)
    QRV_FUZZ_CHECK(r.Keys[i] >= 0 && r.Keys[i] < qrv::kKeyCount);
  for (int i = 0; i < 7; ++i) {
    QRV_FUZZ_CHECK(r.AxisMarks[i] >= qrv::AxisMark::None && r.AxisMarks[i] <= qrv::AxisMark::Y);
    QRV_FUZZ_CHECK(std::isfinite(r.FromValues[i]) && std::isfinite(r.ToValues[i]));
  }
}

// What replaying a learned formula does to the keypad: its notation, then its keys.
void Replay(const qrv::FormulaRecord& r) {
  qrv::Calculator calc;
  calc.Start();
  calc.NotationClick(static_cast<int>(r.NotationIndex));
  for (int i = 1; i < r.StepCount; ++i) calc.DispatchKey(r.Keys[i]);
  QRV_FUZZ_CHECK(calc.ParenDepth >= 0 && calc.ParenDepth <= qrv::kMaxParenDepth);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 8 * qrv::kFormulaRecordBytes) return 0;
  const std::string path = qrv::fuzz::WriteScratch("qrvnfmla.dat", data, size);
  const qrv::FormulaFileRead read = qrv::ReadFormulaFile(path);
  QRV_FUZZ_CHECK(read.Exists);
  QRV_FUZZ_CHECK(read.Formulas.size() <= qrv::kMaxUserFormulas);
  QRV_FUZZ_CHECK(read.Formulas.size() <= size / qrv::kFormulaRecordBytes);
  for (const auto& r : read.Formulas) {
    CheckRecord(r);
    Replay(r);
  }
  if (!read.Damaged) {
    // An intact file reads record by record as it reads whole.
    for (std::size_t u = 1; u <= read.Formulas.size() && u <= 3; ++u) {
      auto one = qrv::ReadFormulaRecord(path, static_cast<int>(u));
      QRV_FUZZ_CHECK(one && *one == read.Formulas[u - 1]);
    }
  }
  // What was read writes back to a file that reads the same, intact.
  const std::string again = qrv::EncodeFormulaFile(read.Formulas);
  QRV_FUZZ_CHECK(again.size() == (read.Formulas.size() + 1) * qrv::kFormulaRecordBytes);
  const std::string path2 = qrv::fuzz::WriteScratch(
      "again.dat", reinterpret_cast<const std::uint8_t*>(again.data()), again.size());
  const qrv::FormulaFileRead reread = qrv::ReadFormulaFile(path2);
  QRV_FUZZ_CHECK(!reread.Damaged);
  QRV_FUZZ_CHECK(reread.Formulas == read.Formulas);
  return 0;
}
