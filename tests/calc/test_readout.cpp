// The seven-segment readout through a canvas that records what is drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/calculator.h"
#include "calc/readout.h"
#include "calc_test_util.h"

namespace qrv {
namespace {

struct Prim {
  char Kind;  // 'L' line, 'C' circle, 'X' clear
  double X1, Y1, X2, Y2;
  Color C;
  bool operator==(const Prim&) const = default;
};

[[maybe_unused]] void PrintTo(const Prim& p, std::ostream* os) {
  *os << p.Kind << "(" << p.X1 << "," << p.Y1 << "," << p.X2 << "," << p.Y2 << ")";
}

class RecordingCanvas : public Canvas {
 public:
  std::vector<Prim> Drawn;
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
  Color Back = 0;

  void SetScale(double l, double t, double r, double b) override {
    Left = l, Top = t, Right = r, Bottom = b;
  }
  void ResetScale() override {}
  double ScaleLeft() const override { return Left; }
  double ScaleTop() const override { return Top; }
  double ScaleWidth() const override { return Right - Left; }
  double ScaleHeight() const override { return Bottom - Top; }
  // Clearing wipes what was drawn before.
  void Clear() override { Drawn.assign(1, {'X', 0, 0, 0, 0, Back}); }
  void SetBackColor(Color c) override { Back = c; }
  void SetForeColor(Color) override {}
  Color ForeColor() const override { return 0; }
  void SetPenWidth(int) override {}
  void SetDrawMode(DrawMode) override {}
  void SetFont(const FontSettings&) override {}
  FontSettings Font() const override { return {}; }
  void Pixel(double, double, Color) override {}
  void Line(double x1, double y1, double x2, double y2, Color c) override {
    Drawn.push_back({'L', x1, y1, x2, y2, c});
  }
  void Box(double, double, double, double, Color, bool) override {}
  void Circle(double cx, double cy, double r, Color c) override {
    Drawn.push_back({'C', cx, cy, r, 0, c});
  }
  void Arc(double, double, double, double, double, Color) override {}
  void Print(const std::string&, bool) override {}
  double TextWidth(const std::string&) override { return 0; }
  double TextHeight(const std::string&) override { return 0; }

  bool Has(const Prim& p) const {
    for (const Prim& d : Drawn) {
      if (d == p) return true;
    }
    return false;
  }
  int Count(char kind) const {
    int n = 0;
    for (const Prim& d : Drawn) n += d.Kind == kind;
    return n;
  }
};

constexpr Color kLit = Rgb(64, 255, 64);

struct ReadoutTest : ::testing::Test {
  RecordingCanvas canvas;
  Calculator calc;
  void SetUp() override {
    calc.SetReadout(&canvas);
    calc.Start();
  }
  void Keys(const std::string& line) {
    canvas.Drawn.clear();
    test::Press(calc, line);
  }
};

TEST_F(ReadoutTest, EmptyEntryIsZeroWithPoint) {
  EXPECT_NEAR(canvas.ScaleWidth(), 6527, 0.5);
  EXPECT_EQ(canvas.ScaleHeight(), 504);
  ASSERT_FALSE(canvas.Drawn.empty());
  EXPECT_EQ(canvas.Drawn.front().Kind, 'X');
  EXPECT_EQ(canvas.Drawn.front().C, Rgb(64, 64, 64));
  // "0" in the last cell (x 5700..5975): six segments, the middle one dark.
  EXPECT_EQ(canvas.Count('L'), 7);
  EXPECT_TRUE(canvas.Has({'L', 5840, 100, 5950, 100, kLit}));   // top
  EXPECT_TRUE(canvas.Has({'L', 5730, 400, 5835, 400, kLit}));   // bottom
  EXPECT_FALSE(canvas.Has({'L', 5790, 250, 5880, 250, kLit}));  // middle
  EXPECT_TRUE(canvas.Has({'L', 5900, 420, 5900, 430, kLit}));   // the point after it
}

TEST_F(ReadoutTest, NegativeNumberWithPoint) {
  Keys("1.5 +/-");
  EXPECT_EQ(calc.LastReadoutText, "-1.5");
  EXPECT_EQ(canvas.Count('L'), 1 + 2 + 5 + 1);
  EXPECT_TRUE(canvas.Has({'L', 5190, 250, 5280, 250, kLit}));  // "-" in cell 18
  EXPECT_TRUE(canvas.Has({'L', 5675, 130, 5630, 220, kLit}));  // "1": upper right
  EXPECT_TRUE(canvas.Has({'L', 5600, 420, 5600, 430, kLit}));  // point right of the "1"
  EXPECT_TRUE(canvas.Has({'L', 5805, 130, 5760, 220, kLit}));  // "5": upper left
}

TEST_F(ReadoutTest, TypedExponentGoesToTheRaisedField) {
  Keys("1 exp 5");
  EXPECT_EQ(calc.LastReadoutText, "1E+05");
  EXPECT_EQ(canvas.Count('L'), 2 + 2 + 6 + 5);
  // "+" at one third size: middle and diagonal segments, from x 6080.
  EXPECT_TRUE(canvas.Has({'L', 6110, 150, 6140, 150, kLit}));
  EXPECT_TRUE(canvas.Has({'L', 6137, 116, 6111, 183, kLit}));
  // "5" in the third place: its top segment.
  EXPECT_TRUE(canvas.Has({'L', 6326, 100, 6363, 100, kLit}));
}

TEST_F(ReadoutTest, ExponentOfTheTextItself) {
  Keys("1 exp 20 x 1.5 =");
  EXPECT_EQ(calc.LastReadoutText, "1.5E+20");
  // "1.5" in the cells, "+20" in the field: no "E" glyph drawn in a cell.
  EXPECT_EQ(canvas.Count('L'), 2 + 1 + 5 + 2 + 5 + 6);
  EXPECT_TRUE(canvas.Has({'L', 6110, 150, 6140, 150, kLit}));
}

TEST_F(ReadoutTest, ErrorInTheFiveRightmostCells) {
  Keys("1 / 0 =");
  EXPECT_EQ(calc.LastReadoutText, "Error");
  EXPECT_EQ(canvas.Count('L'), 5 + 2 + 2 + 4 + 2);
  EXPECT_TRUE(canvas.Has({'L', 4640, 100, 4750, 100, kLit}));   // "E" top, cell 16
  EXPECT_FALSE(canvas.Has({'L', 4440, 100, 4550, 100, kLit}));  // nothing in cell 15
}

TEST_F(ReadoutTest, DmsTextDrawsDegreeCirclePointAndMarks) {
  Keys("12.5 dms");
  EXPECT_EQ(calc.LastReadoutText,
            "12\xC2\xB0"
            "30'00.00\"");
  ASSERT_EQ(canvas.Count('C'), 1);
  EXPECT_TRUE(canvas.Has({'C', 3610, 120, 30, 0, kLit}));      // right of the "2"
  EXPECT_TRUE(canvas.Has({'L', 5000, 420, 5000, 430, kLit}));  // seconds' point
  // The apostrophe (upper left segment) in cell 15 and the double quote in cell 20.
  EXPECT_TRUE(canvas.Has({'L', 4305, 130, 4260, 220, kLit}));
  EXPECT_TRUE(canvas.Has({'L', 5975, 130, 5930, 220, kLit}));
}

TEST_F(ReadoutTest, DimmedSegmentsAndCurrencyGlyphs) {
  Keys("dim");
  EXPECT_EQ(canvas.Drawn.front().C, Rgb(128, 128, 128));
  for (const Prim& p : canvas.Drawn) {
    if (p.Kind == 'L') {
      EXPECT_EQ(p.C, Rgb(64, 64, 64));
    }
  }
  Keys("dim currency 5 +/- =");
  EXPECT_EQ(calc.LastReadoutText, "($5.00)");
  // "$" uses the diagonal; ")" is the last glyph.
  EXPECT_TRUE(canvas.Has({'L', 4672, 150, 4593, 350, kLit}));
  EXPECT_TRUE(canvas.Has({'L', 5840, 100, 5950, 100, kLit}));
}

TEST_F(ReadoutTest, HexadecimalEBeforeThreeDigitsStaysInTheCells) {
  Keys("base16 E 1 2 3");
  EXPECT_EQ(calc.LastReadoutText, "E123");
  // Four glyphs in cells 17 to 20 (E, 1, 2, 3) and nothing in the exponent field.
  EXPECT_EQ(canvas.Count('L'), 5 + 2 + 5 + 5);
  EXPECT_TRUE(canvas.Has({'L', 4940, 100, 5050, 100, kLit}));  // "E" top, cell 17
  for (const Prim& p : canvas.Drawn) EXPECT_LT(p.X1, 6080) << p.X1;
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
