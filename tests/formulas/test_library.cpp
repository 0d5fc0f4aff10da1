// The library and the replay on their own: no window's logic and no host, what to tell comes
// back as text, and a formula's value at a point is one call.
#include <gtest/gtest.h>

#include "calc/keys.h"
#include "formulas/data_folder.h"
#include "formulas/formula_file.h"
#include "formulas/library.h"
#include "formulas/replay.h"
#include "temp_folder.h"

namespace qrv {
namespace {

using test::TempFolder;

FormulaRecord TwiceM1() {
  FormulaRecord f;
  f.Name = "Twice";
  f.NotationIndex = Notation::Alg;
  const int keys[] = {key::kParam1, key::kMultiply, 2, key::kEquals};
  f.StepCount = 5;
  for (int k = 0; k < 4; ++k) f.Keys[static_cast<std::size_t>(k + 1)] = static_cast<std::int16_t>(keys[k]);
  return f;
}

TEST(Library, AFormulasValueAtAPointNeedsOnlyTheLibraryAndACalculator) {
  TempFolder dir;
  dir.Write(kFormulaFileName, EncodeFormulaFile({TwiceM1()}));
  FormulaLibrary library;
  library.FormulaFilePath = dir.File(kFormulaFileName);
  EXPECT_EQ(library.LoadFormulas(), "");
  Calculator calc;
  calc.Start();
  std::array<double, kBaySize> values{};
  values[0] = 2;
  values[1] = 10;
  // Volume of RC Cylinder (2) with radius 2 and height 10; the learned one replays M1 x 2 =.
  EXPECT_NEAR(FormulaValue(library, values, calc, 2, 0, 0), 125.6637, 1e-4);
  calc.Bay.SetParam(0, "21");
  EXPECT_EQ(FormulaValue(library, values, calc, kBuiltinCount + 1, 0, 0), 42);
  EXPECT_EQ(FindFormula(library, "Twice"), kBuiltinCount);
  EXPECT_EQ(FindFormula(library, "13"), kBuiltinCount);
  EXPECT_EQ(FindFormula(library, "14"), -1);
}

TEST(Library, WhatToTellComesBackAndTheChoiceFollowsItsEntry) {
  TempFolder dir;
  dir.Write(kConstantFileName, "not a constants file");
  ConstantsMemory memory;
  memory.ConstantFilePath = dir.File(kConstantFileName);
  const Messages said = memory.LoadConstants();
  ASSERT_FALSE(said.empty());
  EXPECT_NE(said.front().find("could not be read"), std::string::npos) << said.front();
  EXPECT_EQ(memory.Constants, DefaultConstants());

  // Another instance puts a constant in front of the chosen one, then deletes it.
  int chosen = 1;
  const ConstantRecord was = memory.Constants[1];
  std::vector<ConstantRecord> other = memory.Constants;
  other.insert(other.begin(), ConstantRecord{7, "Seven"});
  dir.Write(kConstantFileName, EncodeConstantsFile(other));
  EXPECT_EQ(memory.ReloadConstantsIfChanged(chosen), "");
  EXPECT_EQ(chosen, 2);
  EXPECT_EQ(memory.Constants[2], was);
  other.erase(other.begin() + 2);
  dir.Write(kConstantFileName, EncodeConstantsFile(other) + "\r\n");
  const std::string gone = memory.ReloadConstantsIfChanged(chosen);
  EXPECT_EQ(chosen, -1);
  EXPECT_NE(gone.find("is no longer in the memory"), std::string::npos) << gone;
}

}  // namespace
}  // namespace qrv
