// Loads arbitrary bytes as the formula file of a starting program and uses every formula in it
// as the user would: select, solve, and evaluate it over a range into the table and the chart.
// The keys come from the file, so any key sequence a file can hold is replayed here.
#include <cstdint>
#include <string>

#include "check_canvas.h"
#include "datawin/range_eval.h"
#include "datawin/table_data.h"
#include "formulas/data_folder.h"
#include "formulas/panel.h"
#include "fuzz_support.h"

namespace {

void CheckCalculator(const qrv::Calculator& c) {
  QRV_FUZZ_CHECK(c.ParenDepth >= 0 && c.ParenDepth <= qrv::kMaxParenDepth);
  QRV_FUZZ_CHECK(c.AlgMode == qrv::Notation::Rpn || c.AlgMode == qrv::Notation::Alg);
  QRV_FUZZ_CHECK(!qrv::fuzz::ContainsNoCase(c.LastReadoutText, "nan"));
  QRV_FUZZ_CHECK(!qrv::fuzz::ContainsNoCase(c.LastReadoutText, "inf"));
}

void CheckAfterRange(const qrv::Calculator& c) {
  CheckCalculator(c);
  // The flags of a range evaluation end with it.
  QRV_FUZZ_CHECK(!c.ReplayPrepared);
  QRV_FUZZ_CHECK(!c.TwoAxisRange);
}

void CheckTable(const qrv::TableData& t) {
  QRV_FUZZ_CHECK(t.Rows() >= 1 && t.Cols() >= 1);
  QRV_FUZZ_CHECK(t.TableRows == t.Rows() - 1 && t.TableColumns == t.Cols() - 1);
  for (int r = 0; r < t.Rows(); ++r) {
    for (int c = 0; c < t.Cols(); ++c) {
      QRV_FUZZ_CHECK(!qrv::fuzz::ContainsNoCase(t.Cell(r, c), "nan"));
      QRV_FUZZ_CHECK(!qrv::fuzz::ContainsNoCase(t.Cell(r, c), "inf"));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Two learned formulas are enough to meet one replayed after another.
  if (size > 3 * qrv::kFormulaRecordBytes) return 0;
  qrv::fuzz::WriteScratch(qrv::kFormulaFileName, data, size);
  qrv::DataFolders folders;
  folders.ProgramFolder = folders.WriteFolder = qrv::fuzz::ScratchFolder().string();

  qrv::Panel panel;  // without a dialog: every question gets its careful answer
  panel.Load(folders);
  qrv::Calculator& calc = panel.Calc;
  QRV_FUZZ_CHECK(static_cast<int>(panel.CalcListItems.size()) ==
                 qrv::kBuiltinCount + static_cast<int>(panel.Learned.size()));

  qrv::TableData table;
  qrv::fuzz::CheckCanvas chart;
  chart.SetScale(0, 0, 6000, 4000);
  for (std::size_t u = 0; u < panel.Learned.size(); ++u) {
    panel.CalcListIndex = qrv::kBuiltinCount + static_cast<int>(u);
    panel.CalcListClick();
    CheckCalculator(calc);
    panel.SolveClick();
    CheckCalculator(calc);
    calc.Bay.SetParam(0, "1");
    calc.Bay.SetParamTo(0, "3");
    calc.Bay.SetParam(1, "-2");
    calc.Bay.SetParamTo(1, "2.5");
    panel.AxisSelectMouseDown(0, qrv::kLeftButton);
    panel.AxisSelectMouseDown(1, qrv::kRightButton);
    qrv::ShowTable(panel.Chosen(), table);
    CheckAfterRange(calc);
    CheckTable(table);
    qrv::ShowChart(panel.Chosen(), chart);
    CheckAfterRange(calc);
    // A key after the evaluation meets whatever state the replays left behind.
    calc.DispatchKey(qrv::key::kEquals);
    CheckCalculator(calc);
  }
  // The program does not rewrite a formula file it only read.
  return 0;
}
