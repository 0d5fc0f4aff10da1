// Reads arbitrary bytes as the text form of formulas: every formula it gives is within the
// bounds of a record, problems name lines of the text, and a text read without a problem
// writes back to a text that reads to the same formulas and writes the same again.
#include "formulas/formula_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "calc/keys.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const qrv::FormulaTextRead read = qrv::ReadFormulaText(text);
  const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  QRV_FUZZ_CHECK(read.Formulas.size() == read.Lines.size());
  QRV_FUZZ_CHECK(read.Formulas.size() <= qrv::kMaxUserFormulas);
  QRV_FUZZ_CHECK(read.Problems.size() <= qrv::kMaxProblems);
  QRV_FUZZ_CHECK(read.MoreProblems == 0 || read.Problems.size() == qrv::kMaxProblems);
  for (const auto& p : read.Problems) {
    QRV_FUZZ_CHECK(p.Line >= 1 && p.Line <= lines);
    QRV_FUZZ_CHECK(!p.Message.empty());
  }
  for (const auto& f : read.Formulas) {
    QRV_FUZZ_CHECK(f.StepCount >= 1 && f.StepCount <= qrv::kMaxRecordedKeys + 1);
    QRV_FUZZ_CHECK(f.NotationIndex == qrv::Notation::Rpn || f.NotationIndex == qrv::Notation::Alg);
    for (int i = 0; i < qrv::kKeySlots; ++i) {
      const bool used = i >= 1 && i < f.StepCount;
      QRV_FUZZ_CHECK(used ? f.Keys[i] >= 0 && f.Keys[i] < qrv::kKeyCount : f.Keys[i] == 0);
    }
    for (int i = 0; i < qrv::kBaySize; ++i) {
      QRV_FUZZ_CHECK(f.AxisMarks[i] >= qrv::AxisMark::None && f.AxisMarks[i] <= qrv::AxisMark::Y);
      QRV_FUZZ_CHECK(std::isfinite(f.FromValues[i]) && std::isfinite(f.ToValues[i]));
    }
  }
  if (!read.Good()) return 0;
  for (const auto& f : read.Formulas) {
    QRV_FUZZ_CHECK(qrv::NameProblem(f.Name).empty());
    for (const auto& n : f.ParamNames) QRV_FUZZ_CHECK(qrv::NameProblem(n).empty());
  }
  const std::string written = qrv::FormulasText(read.Formulas);
  const qrv::FormulaTextRead again = qrv::ReadFormulaText(written);
  QRV_FUZZ_CHECK(again.Good());
  QRV_FUZZ_CHECK(again.Formulas == read.Formulas);
  QRV_FUZZ_CHECK(qrv::FormulasText(again.Formulas) == written);
  return 0;
}
