// A Panel started on a fresh data folder, with helpers to pick a formula and mark its axes.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calc/keys.h"
#include "datawin/range_eval.h"
#include "formulas/formula_file.h"
#include "formulas/panel.h"
#include "formulas/temp_folder.h"
#include "support/scripted_host.h"

namespace qrv::test {

// A learned formula of the given keys, ALG, with named parameters.
inline FormulaRecord Learned(const std::string& name, const std::vector<int>& keys,
                             const std::vector<std::string>& params) {
  FormulaRecord f;
  f.Name = name;
  f.StepCount = static_cast<std::int16_t>(keys.size() + 1);
  f.NotationIndex = Notation::Alg;
  for (std::size_t k = 0; k < keys.size(); ++k) f.Keys[k + 1] = static_cast<std::int16_t>(keys[k]);
  for (std::size_t i = 0; i < params.size() && i < 7; ++i) f.ParamNames[i] = params[i];
  return f;
}

struct PanelFixture {
  explicit PanelFixture(const std::vector<FormulaRecord>& learned = {}) : panel(&host) {
    if (!learned.empty()) folder.Write(kFormulaFileName, EncodeFormulaFile(learned));
    DataFolders f;
    f.ProgramFolder = folder.Path;
    f.WriteFolder = folder.Path;
    panel.Load(f);
    host.Conversations.clear();
    host.Shown.clear();
  }

  // Selects the formula at list index `index` as a click on the list does.
  void Select(int index) {
    panel.CalcListIndex = index;
    panel.CalcListClick();
  }
  // Parameter slot i runs from `from` to `to`; button 1 marks it x, 2 marks it y.
  void Range(int i, const std::string& from, const std::string& to, int button) {
    panel.Calc.Bay.SetParam(i, from);
    panel.Calc.Bay.SetParamTo(i, to);
    panel.AxisSelectMouseDown(i, button);
  }

  // The main window's Show Chart and Show Table without a window: the evaluation of the chosen
  // formula, then the windows it asks the host to show.
  RangeShown Chart(Canvas& area, ChartLayout& layout) {
    const RangeShown shown = ShowChart(panel.Chosen(), area, layout);
    ShowRangeWindows(host, WindowId::Chart, shown);
    return shown;
  }
  RangeShown Chart(Canvas& area) {
    ChartLayout layout;
    return Chart(area, layout);
  }
  RangeShown Table(TableData& table) {
    const RangeShown shown = ShowTable(panel.Chosen(), table);
    ShowRangeWindows(host, WindowId::Table, shown);
    return shown;
  }

  TempFolder folder;
  ScriptedHost host;
  Panel panel;
};

}  // namespace qrv::test
