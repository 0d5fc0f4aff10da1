// The seven-segment readout through a canvas that records what is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calc/calculator.h"
#include "calc/readout.h"
#include "calc_test_util.h"
#include "support/recording_canvas.h"

namespace qrv {
namespace {

// A primitive of the readout as the tests write it.
struct Prim {
  char Kind;  // 'L' line, 'C' circle (radius in X2), 'X' clear (back colour in C)
  double X1, Y1, X2, Y2;
  Color C;
  bool operator==(const Prim&) const = default;
};

[[maybe_unused]] void PrintTo(const Prim& p, std::ostream* os) {
  *os << p.Kind << "(" << p.X1 << "," << p.Y1 << "," << p.X2 << "," << p.Y2 << ")";
}

constexpr Color kLit = Rgb(64, 255, 64);

struct ReadoutTest : ::testing::Test {
  test::RecordingCanvas canvas;
  Calculator calc;
  void SetUp() override {
    calc.SetReadout(&canvas);
    calc.Start();
  }
  void Keys(const std::string& line) {
    canvas.Ops.clear();
    test::Press(calc, line);
  }
  // The lines and circles on the readout since it was last cleared, that Clear first.
  std::vector<Prim> Drawn() const {
    std::vector<Prim> out;
    for (const test::Drawn& d : canvas.Ops) {
      if (d.What == test::Drawn::Clear) out.assign(1, {'X', 0, 0, 0, 0, d.Ink});
      if (d.What == test::Drawn::Line) out.push_back({'L', d.X1, d.Y1, d.X2, d.Y2, d.Ink});
      if (d.What == test::Drawn::Circle) out.push_back({'C', d.X1, d.Y1, d.Radius, 0, d.Ink});
    }
    return out;
  }
  bool Has(const Prim& p) const {
    const std::vector<Prim> drawn = Drawn();
    return std::find(drawn.begin(), drawn.end(), p) != drawn.end();
  }
  int Count(char kind) const {
    const std::vector<Prim> drawn = Drawn();
    return static_cast<int>(std::count_if(drawn.begin(), drawn.end(),
                                          [kind](const Prim& p) { return p.Kind == kind; }));
  }
};

TEST_F(ReadoutTest, EmptyEntryIsZeroWithPoint) {
  EXPECT_NEAR(canvas.ScaleWidth(), 6527, 0.5);
  EXPECT_EQ(canvas.ScaleHeight(), 504);
  ASSERT_FALSE(Drawn().empty());
  EXPECT_EQ(Drawn().front().Kind, 'X');
  EXPECT_EQ(Drawn().front().C, Rgb(64, 64, 64));
  // "0" in the last cell (x 5700..5975): six segments, the middle one dark.
  EXPECT_EQ(Count('L'), 7);
  EXPECT_TRUE(Has({'L', 5840, 100, 5950, 100, kLit}));   // top
  EXPECT_TRUE(Has({'L', 5730, 400, 5835, 400, kLit}));   // bottom
  EXPECT_FALSE(Has({'L', 5790, 250, 5880, 250, kLit}));  // middle
  EXPECT_TRUE(Has({'L', 5900, 420, 5900, 430, kLit}));   // the point after it
}

TEST_F(ReadoutTest, NegativeNumberWithPoint) {
  Keys("1.5 +/-");
  EXPECT_EQ(calc.LastReadoutText, "-1.5");
  EXPECT_EQ(Count('L'), 1 + 2 + 5 + 1);
  EXPECT_TRUE(Has({'L', 5190, 250, 5280, 250, kLit}));  // "-" in cell 18
  EXPECT_TRUE(Has({'L', 5675, 130, 5630, 220, kLit}));  // "1": upper right
  EXPECT_TRUE(Has({'L', 5600, 420, 5600, 430, kLit}));  // point right of the "1"
  EXPECT_TRUE(Has({'L', 5805, 130, 5760, 220, kLit}));  // "5": upper left
}

TEST_F(ReadoutTest, TypedExponentGoesToTheRaisedField) {
  Keys("1 exp 5");
  EXPECT_EQ(calc.LastReadoutText, "1E+05");
  EXPECT_EQ(Count('L'), 2 + 2 + 6 + 5);
  // "+" at one third size: middle and diagonal segments, from x 6080.
  EXPECT_TRUE(Has({'L', 6110, 150, 6140, 150, kLit}));
  EXPECT_TRUE(Has({'L', 6137, 116, 6111, 183, kLit}));
  // "5" in the third place: its top segment.
  EXPECT_TRUE(Has({'L', 6326, 100, 6363, 100, kLit}));
}

TEST_F(ReadoutTest, ExponentOfTheTextItself) {
  Keys("1 exp 20 x 1.5 =");
  EXPECT_EQ(calc.LastReadoutText, "1.5E+20");
  // "1.5" in the cells, "+20" in the field: no "E" glyph drawn in a cell.
  EXPECT_EQ(Count('L'), 2 + 1 + 5 + 2 + 5 + 6);
  EXPECT_TRUE(Has({'L', 6110, 150, 6140, 150, kLit}));
}

TEST_F(ReadoutTest, ErrorInTheFiveRightmostCells) {
  Keys("1 / 0 =");
  EXPECT_EQ(calc.LastReadoutText, "Error");
  EXPECT_EQ(Count('L'), 5 + 2 + 2 + 4 + 2);
  EXPECT_TRUE(Has({'L', 4640, 100, 4750, 100, kLit}));   // "E" top, cell 16
  EXPECT_FALSE(Has({'L', 4440, 100, 4550, 100, kLit}));  // nothing in cell 15
}

TEST_F(ReadoutTest, DmsTextDrawsDegreeCirclePointAndMarks) {
  Keys("12.5 dms");
  EXPECT_EQ(calc.LastReadoutText,
            "12\xC2\xB0"
            "30'00.00\"");
  ASSERT_EQ(Count('C'), 1);
  EXPECT_TRUE(Has({'C', 3610, 120, 30, 0, kLit}));      // right of the "2"
  EXPECT_TRUE(Has({'L', 5000, 420, 5000, 430, kLit}));  // seconds' point
  // The apostrophe (upper left segment) in cell 15 and the double quote in cell 20.
  EXPECT_TRUE(Has({'L', 4305, 130, 4260, 220, kLit}));
  EXPECT_TRUE(Has({'L', 5975, 130, 5930, 220, kLit}));
}

TEST_F(ReadoutTest, DimmedSegmentsAndCurrencyGlyphs) {
  Keys("dim");
  EXPECT_EQ(Drawn().front().C, Rgb(128, 128, 128));
  for (const Prim& p : Drawn()) {
    if (p.Kind == 'L') {
      EXPECT_EQ(p.C, Rgb(64, 64, 64));
    }
  }
  Keys("dim currency 5 +/- =");
  EXPECT_EQ(calc.LastReadoutText, "($5.00)");
  // "$" uses the diagonal; ")" is the last glyph.
  EXPECT_TRUE(Has({'L', 4672, 150, 4593, 350, kLit}));
  EXPECT_TRUE(Has({'L', 5840, 100, 5950, 100, kLit}));
}

TEST_F(ReadoutTest, HexadecimalEBeforeThreeDigitsStaysInTheCells) {
  Keys("base16 E 1 2 3");
  EXPECT_EQ(calc.LastReadoutText, "E123");
  // Four glyphs in cells 17 to 20 (E, 1, 2, 3) and nothing in the exponent field.
  EXPECT_EQ(Count('L'), 5 + 2 + 5 + 5);
  EXPECT_TRUE(Has({'L', 4940, 100, 5050, 100, kLit}));  // "E" top, cell 17
  for (const Prim& p : Drawn()) EXPECT_LT(p.X1, 6080) << p.X1;
}

TEST(Readout, GlyphsForEveryDrawnCharacter) {
  EXPECT_EQ(GlyphIndex('0'), 0);
  EXPECT_EQ(GlyphIndex('F'), 15);
  EXPECT_EQ(GlyphIndex('+'), 16);
  EXPECT_EQ(GlyphIndex('"'), 24);
  EXPECT_EQ(GlyphIndex('x'), -1);
  EXPECT_EQ(GlyphTable[8], 127);  // "8" lights the seven segments but not the diagonal
  EXPECT_EQ(GlyphTable[20], 235);
}

}  // namespace
}  // namespace qrv
