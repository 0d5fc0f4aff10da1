// Formula files that the program writes itself through Learn and Save, each with records that
// are odd but valid: every key, the longest names, the longest recording, RPN, recalled
// constants, the bay at the limits of its numbers. For the tests that carry them through
// another form and back.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "calc/keys.h"
#include "formulas/panel.h"

namespace qrv::test {

struct LearnedFixture {
  std::string Name;
  std::function<void(Panel&)> Record;  // learns the file's formulas on a loaded panel
};

// Records one formula: Learn, `keys` (key indices pressed as a replay presses them), the bay
// rows as `bay` sets them, the name, Save.
inline void LearnOne(Panel& panel, const std::string& name, const std::vector<int>& keys,
                     const std::function<void(Panel&)>& bay = {}) {
  panel.LearnClick();
  for (int k : keys) panel.Calc.DispatchKey(k);
  if (bay) bay(panel);
  panel.CalcListText = name;
  panel.LearnClick();
  panel.Calc.ClearAllClick();
  panel.Calc.Bay.ClearValues();
  panel.Calc.Bay.ClearNames();
}

inline void SetRow(Panel& panel, int row, const std::string& name, const std::string& from,
                   const std::string& to) {
  panel.Calc.Bay.SetParamText(row, name);
  panel.Calc.Bay.SetParam(row, from);
  panel.Calc.Bay.SetParamTo(row, to);
}

inline std::vector<LearnedFixture> LearnedFixtures() {
  // 128 characters with the Windows-1252 letters beyond ASCII that the file holds.
  const std::string longName = std::string(
                                   "\xE2\x82\xAC Gr\xC3\xB6\xC3\x9F"
                                   "e \xE2\x80\xA6 ") +
                               std::string(114, 'n') + "\xC3\xA9nd!";
  return {
      {"every key",
       [](Panel& p) {
         // Cleared after each key: an Error would lock the keypad and stop the recording.
         p.LearnClick();
         for (int k = 0; k < kKeyCount; ++k) {
           p.Calc.DispatchKey(k);
           p.Calc.ClearAllClick();
         }
         p.CalcListText = "Every key";
         p.LearnClick();
       }},
      {"longest names",
       [longName](Panel& p) {
         LearnOne(p, longName, {key::kParam1, key::kAdd, key::kParam7, key::kEquals},
                  [&](Panel& q) {
                    for (int row = 0; row < kBaySize; ++row) {
                      SetRow(q, row, std::to_string(row + 1) + longName.substr(3), "1", "2");
                    }
                  });
         LearnOne(p, "  two leading blanks, # and a trailing one ", {key::kParam1});
       }},
      {"longest recording",
       [](Panel& p) {
         std::vector<int> keys;
         while (keys.size() < 260) {  // past the 249 a record holds
           for (int k : {1, 2, key::kPoint, 5, key::kAdd, key::kParam1, key::kMultiply}) {
             keys.push_back(k);
           }
         }
         LearnOne(p, "Long", keys);
       }},
      {"rpn",
       [](Panel& p) {
         p.Calc.NotationClick(0);
         LearnOne(p, "Hypotenuse",
                  {key::kParam1, key::kEquals, key::kParam1, key::kMultiply, key::kParam1 + 1,
                   key::kEquals, key::kParam1 + 1, key::kMultiply, key::kAdd, key::kSquareRoot},
                  [](Panel& q) {
                    SetRow(q, 0, "a", "0", "10");
                    SetRow(q, 1, "b", "0", "20");
                    q.AxisSelectMouseDown(0, kLeftButton);
                    q.AxisSelectMouseDown(1, kRightButton);
                  });
         p.Calc.NotationClick(1);
       }},
      {"recalled constants",
       [](Panel& p) {
         p.MemoryText = "Negative";
         p.MemoryValueText = "-2.5E-7";
         p.MemoryAddClick();
         p.LearnClick();
         for (int c = 0; c < p.ConstantCount(); ++c) {
           p.MemoryIndex = c;
           p.MemoryRecallClick();
           p.Calc.DispatchKey(key::kAdd);
         }
         p.Calc.DispatchKey(key::kParam1);
         p.Calc.DispatchKey(key::kEquals);
         p.CalcListText = "Sum of the constants";
         p.LearnClick();
       }},
      {"bay at its limits",
       [](Panel& p) {
         LearnOne(p, "Limits", {key::kParam1 + 2, key::kDivide, key::kParam1 + 6, key::kEquals},
                  [](Panel& q) {
                    SetRow(q, 0, "", "-0", "5E-324");
                    SetRow(q, 1, "tiny", "2.2250738585072014E-308", "-1.7976931348623157E+308");
                    SetRow(q, 2, "tenth", "-.1", ".30000000000000004");
                    SetRow(q, 3, "", "0", "1E+15");
                    SetRow(q, 4, "only a name", "0", "0");
                    SetRow(q, 5, "", "123456789.123", "0");
                    SetRow(q, 6, "y", "1E-5", "-1E+22");
                    q.AxisSelectMouseDown(2, kLeftButton);
                    q.AxisSelectMouseDown(6, kRightButton);
                  });
       }},
      {"hexadecimal digits and an empty formula",
       [](Panel& p) {
         p.Calc.NumBaseClick(0);
         LearnOne(p, "Hex", {key::kHexA, key::kHexF, 9, key::kAnd, key::kParam1, key::kEquals});
         p.Calc.NumBaseClick(1);
         LearnOne(p, "", {});
       }},
  };
}

}  // namespace qrv::test
