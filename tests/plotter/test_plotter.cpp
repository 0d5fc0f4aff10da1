/*
 * Drives a plotter through the same handlers its window's controls call and checks the boxes,
 * captions, state flags and recorded drawing operations that result. The fixture builds the
 * plotter on three recording canvases and a scripted host, so drawings can be compared as lists of
 * lines, dots, arcs and texts, and dialogs as recorded conversations. A test normally opens the
 * plotter first, because loading sets the captions, arms the compass and draws the grid. From then
 * on the compass lock is the state to watch: a click on an armed compass commits the typed point
 * and locks it, and a click on a locked one clears the triangle and arms it again. Expected
 * positions are in twips with y growing downwards, worked out from a centre at 1500, 1500 on the
 * plot area and 2000, 2000 on the compass.
 */
#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "plotter/plotter.h"
#include "support/planted_temp.h"
#include "support/recording_canvas.h"
#include "support/scripted_host.h"

namespace qrv {
namespace {

using test::Drawn;

// The calculator's three shared angle values, switched as its angle-unit buttons switch them.
struct SharedUnitValues {
  // The three values must agree with each other: FullTurn times ToRad is two kPlotterPi and ToRad
  // times FromRad is 1. In gradians, for example, 400 * kPlotterPi / 200 is 2 * kPlotterPi.
  double FullTurn = 360, ToRad = kPlotterPi / 180, FromRad = 180 / kPlotterPi;
  // Assigning a fresh object brings back the initialisers above, so degrees are defined in one
  // place; the two switches below have to set all three values themselves.
  void Degrees() { *this = SharedUnitValues{}; }
  void Gradians() { FullTurn = 400, ToRad = kPlotterPi / 200, FromRad = 200 / kPlotterPi; }
  void Radians() { FullTurn = 2 * kPlotterPi, ToRad = 1, FromRad = 1; }
};

// A plotter picture as the window prepares it: 3000 twips square, white text in the small face,
// a character 40 twips wide and 120 twips high at 6 points.
test::RecordingCanvas PlotterPicture() {
  test::RecordingCanvas c(3000, 3000);
  c.CharWidthPerPoint = 40.0 / 6;
  c.LineHeightPerPoint = 120.0 / 6;
  c.SetFont(FontSettings{"Small Fonts", 6});
  c.SetForeColor(Rgb(255, 255, 255));
  return c;
}

// Holds one plotter with all it is connected to, built afresh for each test, so no lock, style or
// magnification carries over from one test to the next.
class PlotterTest : public ::testing::Test {
 protected:
  PlotterTest() : unit(values), plotter(unit, host, plotArea, compass, scaler) {
    // A small figure: a stroke of two points, a pen lift, and a single dot.
    plotter.SetPointerFigure({0, 0, 0, 90}, {100, 200, 0, 50});
  }
  // Loading again within a test also re-arms a locked compass, which the test that opens the
  // plotter in a loop depends on.
  void Open() { plotter.Load("/data/nc3.bmp"); }
  // Types an angle and a radius and commits them as a click on the compass does.
  void CommitTyped(const std::string& angle, const std::string& radius) {
    // The compass must be armed at this point. On a locked compass the click would clear the
    // triangle and put the boxes back to 0 instead of committing these texts.
    plotter.CurAngle.Text = angle;
    plotter.CurRadius.Text = radius;
    plotter.CompassClick();
  }
  // Finds the first text operation that printed exactly s, or null. The pointer goes into `last`,
  // which the next call overwrites, so use one result before asking for another.
  const Drawn* TextOp(const std::string& s) {
    last = plotArea.Texts();
    for (const auto& op : last)
      if (op.Printed == s) return &op;
    return nullptr;
  }
  // The labels on the plot area; a triangle drawn twice over (as a redraw does) counts once.
  std::vector<std::string> TextsDrawn() {
    // Keeps the order in which labels were first drawn, and merges equal labels even when they
    // stand in different places. A test that expects the same text twice has to read
    // plotArea.Texts() itself.
    std::vector<std::string> out;
    for (const auto& op : plotArea.Texts())
      if (std::find(out.begin(), out.end(), op.Printed) == out.end()) out.push_back(op.Printed);
    return out;
  }

  // The declaration order matters, because members are built from top to bottom and the plotter is
  // given the unit, the host and the canvases. The unit refers to `values`, so switching `values`
  // in the middle of a test changes what the plotter computes next.
  SharedUnitValues values;
  SharedAngleUnit<SharedUnitValues> unit;
  test::RecordingCanvas plotArea = PlotterPicture(), compass = PlotterPicture(),
                        scaler = PlotterPicture();
  test::ScriptedHost host;
  Plotter plotter;
  std::vector<Drawn> last;
};

// The ASSERT inside returns from the enclosing function when the label is missing, before the
// pointer is used, so the macro fits only functions returning void, such as test bodies. The text
// is looked up once and its pointer is not kept beyond the block.
#define EXPECT_TEXT_AT(s, x, y)                   \
  do {                                            \
    const Drawn* op_ = TextOp(s);                 \
    ASSERT_NE(op_, nullptr) << "no text " << (s); \
    EXPECT_NEAR(op_->X1, (x), 0.01) << (s);       \
    EXPECT_NEAR(op_->Y1, (y), 0.01) << (s);       \
  } while (0)

TEST_F(PlotterTest, LoadSetsCaptionsResetsTheCompassAndDrawsGridAndRulers) {
  Open();
  EXPECT_EQ(compass.LoadedFrom, std::vector<std::string>{"/data/nc3.bmp"});
  EXPECT_EQ(plotter.CenterMark, " 0 / 0");
  EXPECT_EQ(plotter.AngleType, "Angles in degrees");
  EXPECT_EQ(plotter.IntReg, "1 inch = 14.4 measurement units");
  EXPECT_EQ(plotter.Magnific, "Magnification: 1 ");  // the designed caption stays
  EXPECT_EQ(plotter.CurAngle.Text, "0");
  EXPECT_EQ(plotter.CurRadius.Text, "0");
  EXPECT_EQ(plotter.CurAngle.BackColor, kBoxPending);
  EXPECT_FALSE(plotter.State.CompassLocked);
  EXPECT_EQ(plotter.XSlide, 0);
  EXPECT_EQ(plotter.Magnification, 10);
  // The compass is drawn in exclusive-or mode on top of its picture.
  EXPECT_EQ(compass.Mode, DrawMode::Xor);
  EXPECT_GT(compass.Count(Drawn::Line), 0);

  // Default grid: dots every 100 twips from 0 to 3000, and the axes through the centre.
  auto drawn = plotArea.SinceClear();
  auto dots = plotArea.Of(Drawn::Pixel, drawn);
  // 3000 / 100 gives 30 steps, hence 31 dots each way with both edges included.
  EXPECT_EQ(dots.size(), 31u * 31u);
  for (const auto& d : dots) {
    EXPECT_EQ(std::fmod(d.X1, 100), 0);
    EXPECT_EQ(d.Ink, Rgb(255, 255, 255));
  }
  auto axes = plotArea.Of(Drawn::Line, drawn);
  ASSERT_EQ(axes.size(), 2u);
  EXPECT_EQ(axes[0].Y1, 1500);
  EXPECT_EQ(axes[1].X1, 1500);
  EXPECT_EQ(axes[0].Ink, Rgb(0, 128, 255));
}

TEST_F(PlotterTest, LoadNamesTheUnitAndTheCompassPictureFollowsTheScreen) {
  values.Gradians();
  Open();
  EXPECT_EQ(plotter.AngleType, "Angles in gradians");
  values.Radians();
  plotter.Load("");
  EXPECT_EQ(plotter.AngleType, "Angles in radians");
  // The boundary belongs to the low-resolution picture: 7000 still gets it, 7001 is the first
  // value that does not.
  EXPECT_EQ(Plotter::CompassPictureName(7000), "nc3lo.bmp");
  EXPECT_EQ(Plotter::CompassPictureName(7001), "nc3.bmp");
}

TEST_F(PlotterTest, RulerCaptionAndMarks) {
  Open();
  auto lines = scaler.Of(Drawn::Line, scaler.SinceClear());
  int inch = 0, unitMarks = 0, magnified = 0;
  // The three scales share one canvas, so a mark is assigned to its scale by colour: yellow for
  // inches, red for units, cyan for magnified units.
  for (const auto& l : lines) {
    if (l.Ink == Rgb(255, 255, 0)) {
      ++inch;
      // Tested from the coarsest division to the finest, since a multiple of 1440 is also a
      // multiple of 720 and 360. A mark at 2160 fails the first test, passes the second and must
      // be 75 long; one at 450 passes none and must be 25.
      double expected = std::fmod(l.X1, 1440) == 0  ? 100
                        : std::fmod(l.X1, 720) == 0 ? 75
                        : std::fmod(l.X1, 360) == 0 ? 50
                                                    : 25;
      EXPECT_EQ(l.Y2, expected) << l.X1;
    }
    if (l.Ink == Rgb(255, 0, 0)) ++unitMarks;
    if (l.Ink == Rgb(0, 255, 255)) ++magnified;
  }
  EXPECT_EQ(inch, 34);  // 0 .. 2970 by 90
  // At magnification 1 the plain and the magnified units coincide, both every 100 twips from 0 to
  // 3000.
  EXPECT_EQ(unitMarks, 31);
  EXPECT_EQ(magnified, 31);

  // The caption is 1440 twips divided by the unit scale. 1340 steps up from 100 reach 1440,
  // exactly one unit to the inch and the singular form; one step more gives 1440 / 1441, written
  // without a leading zero.
  for (int i = 100; i < 1440; ++i) plotter.ScaleSpinUp();
  EXPECT_EQ(plotter.IntReg, "1 inch = 1 measurement unit");
  plotter.ScaleSpinUp();
  EXPECT_EQ(plotter.IntReg, "1 inch = .999306037473976 measurement unit");
}

TEST_F(PlotterTest, ScaleSpinStopsAtOne) {
  Open();
  // 120 steps down from 100 would end at -20. The scale has to stop at 1, because the ruler
  // caption divides by it.
  for (int i = 0; i < 120; ++i) plotter.ScaleSpinDown();
  EXPECT_EQ(plotter.State.UnitScale, 1);
  EXPECT_EQ(plotter.IntReg, "1 inch = 1440 measurement units");
}

TEST_F(PlotterTest, TheDensestGridKeepsItsDotsAPixelApart) {
  Open();
  // Scale 1 at magnification 1, which is factor 0.1, makes a unit of 0.1 twips. Unthinned, that
  // would be 30001 dots in a row; with at least 15 twips between dots, 3000 twips hold at most
  // 201.
  for (int i = 0; i < 99; ++i) plotter.ScaleSpinDown();
  plotter.MagnificationChange(1);
  ASSERT_DOUBLE_EQ(plotter.UnitLength(), 0.1);
  auto dots = plotArea.Of(Drawn::Pixel, plotArea.SinceClear());
  ASSERT_FALSE(dots.empty());
  EXPECT_LE(dots.size(), 201u * 201u);
  bool originDot = false;
  for (std::size_t i = 1; i < dots.size(); ++i) {
    // Dots are compared with their predecessor only within a row, since the step to the next row
    // jumps back to the left edge.
    if (dots[i].Y1 == dots[i - 1].Y1) {
      EXPECT_GE(dots[i].X1 - dots[i - 1].X1, 15 - 1e-9);
    }
    if (std::fabs(dots[i].X1 - 1500) < 1e-6 && std::fabs(dots[i].Y1 - 1500) < 1e-6)
      originDot = true;
  }
  EXPECT_TRUE(originDot) << "the thinned grid still runs through the origin";
}

TEST_F(PlotterTest, SlidersMoveTheOriginAndWriteTheCentreMark) {
  Open();
  plotter.XSlideChange(-120);
  plotter.YSlideChange(40);
  // Each number keeps a place for its sign, blank when it is not negative. That is why 40 follows
  // the slash after a space, while -250 further down follows it directly.
  EXPECT_EQ(plotter.CenterMark, "-120 / 40");
  auto axes = plotArea.Of(Drawn::Line, plotArea.SinceClear());
  ASSERT_EQ(axes.size(), 2u);
  EXPECT_EQ(axes[0].Y1, 1540);
  EXPECT_EQ(axes[1].X1, 1380);
  // Grid lines keep to the origin's spacing: the first column is at 80.
  auto dots = plotArea.Of(Drawn::Pixel, plotArea.SinceClear());
  EXPECT_DOUBLE_EQ(dots.front().X1, 80);
  // The rows follow the vertical shift in the same way: the origin is at 1540, and fifteen steps
  // of 100 up from there is 40.
  EXPECT_DOUBLE_EQ(dots.front().Y1, 40);
}

TEST_F(PlotterTest, MagnificationKeepsTheViewPointAndClampsTheSliders) {
  Open();
  plotter.XSlideChange(300);
  plotter.YSlideChange(-250);
  plotter.MagnificationChange(20);
  // The slider is scaled by the ratio of new to old factor, so the same plot point stays in the
  // middle: 300 * 2 / 1 is 600. The later step from 2 to 1.5 gives 600 * 1.5 / 2, or 450.
  EXPECT_EQ(plotter.XSlide, 600);
  EXPECT_EQ(plotter.YSlide, -500);
  EXPECT_EQ(plotter.Magnific, "Magnification:  2");
  // The change moves the sliders itself and mutes them meanwhile. The flag must be down again
  // afterwards, or the user's next slider movement would be ignored.
  EXPECT_FALSE(plotter.State.MuteSliders);
  EXPECT_EQ(plotter.CenterMark, " 300 /-250");  // not rewritten by the magnification
  plotter.MagnificationChange(15);
  EXPECT_EQ(plotter.XSlide, 450);
  EXPECT_EQ(plotter.Magnific, "Magnification:  1.5");
  // 5000 at factor 1 would become 25000 at factor 5; the slider ends at its limit.
  plotter.MagnificationChange(10);
  plotter.XSlideChange(5000);
  plotter.MagnificationChange(50);
  EXPECT_EQ(plotter.XSlide, 10000);
  // The vertical slider went back to -250 at factor 1 and is now multiplied by 5; it is within the
  // limit, so it is not cut.
  EXPECT_EQ(plotter.YSlide, -1250);
  EXPECT_DOUBLE_EQ(plotter.UnitLength(), 500);
}

TEST_F(PlotterTest, MuteFlagsIgnoreControlChanges) {
  Open();
  plotter.State.MuteSliders = true;
  auto before = plotArea.Ops.size();
  plotter.XSlideChange(700);
  EXPECT_EQ(plotArea.Ops.size(), before);
  // A muted change still stores the slider's value; what it leaves out is the redraw and the
  // centre caption.
  EXPECT_EQ(plotter.XSlide, 700);
  EXPECT_EQ(plotter.CenterMark, " 0 / 0");
  plotter.State.MuteSliders = false;
  plotter.State.MuteMagnification = true;
  plotter.MagnificationChange(30);
  // The muted magnification leaves the factor alone and so does not rescale the slider, which
  // would otherwise have gone from 700 to 2100.
  EXPECT_DOUBLE_EQ(plotter.State.MagFactor, 1.0);
  EXPECT_EQ(plotter.XSlide, 700);
}

TEST_F(PlotterTest, CenterRedrawsTheFieldAtTheOriginAndWritesItsCaption) {
  Open();
  plotter.XSlideChange(200);
  plotter.YSlideChange(-100);
  plotter.CenterClick();
  EXPECT_EQ(plotter.XSlide, 0);
  EXPECT_EQ(plotter.YSlide, 0);
  EXPECT_EQ(plotter.CenterMark, " 0 / 0");
  auto axes = plotArea.Of(Drawn::Line, plotArea.SinceClear());
  ASSERT_EQ(axes.size(), 2u);  // the grid alone, its axes through the centre
  EXPECT_EQ(axes[0].Y1, 1500);
  EXPECT_EQ(axes[1].X1, 1500);
  EXPECT_TRUE(TextsDrawn().empty());

  // The same click with a triangle on the field must draw it again around the centred origin, not
  // just the grid.
  plotter.XSlideChange(200);
  CommitTyped("30", "10");
  plotter.CenterClick();
  EXPECT_NE(TextOp("(0, 0)"), nullptr);
  axes = plotArea.Of(Drawn::Line, plotArea.SinceClear());
  EXPECT_EQ(axes[1].X1, 1500);
  EXPECT_EQ(plotter.CenterMark, " 0 / 0");
}

// ---- The triangle ----------------------------------------------------------------------------

TEST_F(PlotterTest, ThirtyDegreesRadiusTenInAllThreeStyles) {
  Open();
  // The screen position uses b, the angle plus a quarter turn: x is 1500 + r sin b and y is 1500 +
  // r cos b. Here b is 120 degrees and r is 10 units of 100 twips, so P is about 866 right of and
  // 500 above the origin.
  CommitTyped("30", "10");
  const double px = 1500 + 1000 * std::sin(120 * kPlotterPi / 180);
  const double py = 1500 + 1000 * std::cos(120 * kPlotterPi / 180);
  ASSERT_NEAR(px, 2366.03, 0.01);
  ASSERT_NEAR(py, 1000.00, 0.01);
  EXPECT_TRUE(plotter.State.TriangleShown);
  EXPECT_TRUE(plotter.State.CompassLocked);
  EXPECT_EQ(plotter.PolarX.Text, "8.66");
  // Coordinates are cut down to hundredths, not rounded. The eight-digit pi makes 10 cos b a hair
  // less than -5, so the cut gives -5.01, while 8.6602 becomes 8.66.
  EXPECT_EQ(plotter.PolarY.Text, "-5.01");
  EXPECT_EQ(plotter.PolarX.BackColor, kBoxApplied);
  EXPECT_EQ(plotter.CurAngle.BackColor, kBoxApplied);
  // Searching backwards from position 0 can match only at the start, so this checks a prefix. The
  // area comes from the uncut legs, 8.66025 * 5 / 2 = 21.6506; the cut texts 8.66 and 5.01 would
  // give 21.6933.
  EXPECT_EQ(plotter.TriArea.rfind("Area of triangle:  21.650", 0), 0u) << plotter.TriArea;
  EXPECT_EQ(plotter.TriArea.substr(plotter.TriArea.size() - 6), " units");
  EXPECT_GT(plotter.TriArea.size(), std::string("Area of triangle:  21.6506 units").size());

  // The legs: O to P yellow, P to F green, F to O red.
  auto lines = plotArea.Of(Drawn::Line, plotArea.SinceClear());
  // Two axes from the grid, then the three legs in the order O to P, P to F and F to O.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2].Ink, Rgb(255, 255, 0));
  EXPECT_NEAR(lines[2].X2, px, 1e-9);
  EXPECT_EQ(lines[3].Ink, Rgb(0, 255, 0));
  EXPECT_EQ(lines[3].Y2, 1500);
  EXPECT_EQ(lines[4].Ink, Rgb(255, 0, 0));

  // Coordinates: (0, 0) left-below O, the foot's label right-below F, P's label centred above.
  EXPECT_EQ(TextsDrawn(), (std::vector<std::string>{"(0, 0)", "(8.66, 0)", "(8.66, -5.01)"}));
  // A label's width is its length times 40, so these six characters take 240 twips. Labels beside
  // a point stand 50 away from it, hence 240 + 50 to the left.
  EXPECT_TEXT_AT("(0, 0)", 1500 - 240 - 50, 1550);
  EXPECT_TEXT_AT("(8.66, 0)", px + 50, 1550);
  // Thirteen characters are 520 wide, so centring over P takes off 260. The 180 above P is the
  // line height of 120 plus a gap of 60.
  EXPECT_TEXT_AT("(8.66, -5.01)", px - 260, py - 180);
  EXPECT_EQ(TextOp("(0, 0)")->Ink, Rgb(255, 255, 255));

  // Distances: hypotenuse, vertical and horizontal legs.
  const double lx = px - 1500, ly = 1500 - py;
  plotter.PlotTypeClick(1);
  // The leg lengths are the cut coordinates without their signs, so the vertical leg reads 5.01
  // here although it is 5 units long.
  EXPECT_EQ(TextsDrawn(), (std::vector<std::string>{"10", "5.01", "8.66"}));
  // The hypotenuse label ends 50 left of the leg's midpoint, outside the triangle; the other two
  // stand right of the vertical leg and below the horizontal one.
  EXPECT_TEXT_AT("10", 1500 + lx / 2 - 80 - 50, 1500 - ly / 2);
  EXPECT_TEXT_AT("5.01", 1500 + lx + 50, 1500 - ly / 2);
  EXPECT_TEXT_AT("8.66", 1500 + lx / 2 - 80, 1550);
  EXPECT_EQ(TextOp("10")->Ink, Rgb(255, 255, 64));
  EXPECT_EQ(TextOp("5.01")->Ink, Rgb(64, 255, 0));
  EXPECT_EQ(TextOp("8.66")->Ink, Rgb(255, 64, 0));

  // Angles: 30 at O, 60 at P written outside (the vertical leg is under five text heights).
  plotter.PlotTypeClick(2);
  plotter.DrawGrid();  // one triangle since the clear
  EXPECT_EQ(TextsDrawn(), (std::vector<std::string>{"30\xC2\xBA", "60\xC2\xBA"}));
  // The label starts 50 beyond the arc of radius 150. The degree sign takes two bytes in UTF-8 but
  // one character on the picture, so the label at P is 3 * 40 = 120 wide.
  EXPECT_TEXT_AT("30\xC2\xBA", 1500 + 150 + 50, 1500 - 180);
  EXPECT_TEXT_AT("60\xC2\xBA", px - 120 - 50, py - 180);
  auto drawn = plotArea.SinceClear();
  auto arcs = plotArea.Of(Drawn::Arc, drawn);
  ASSERT_EQ(arcs.size(), 2u);
  EXPECT_EQ(arcs[0].X1, 1500);
  EXPECT_EQ(arcs[0].Radius, 150);
  // Arc angles are in true radians, counter-clockwise with y upwards. The arc at O spans 30
  // degrees; the one at P runs from 210 degrees, the direction back to O, to 270 degrees, straight
  // down to F, which is 60.
  EXPECT_NEAR(arcs[0].End - arcs[0].Start, std::atan2(ly, lx), 1e-9);
  EXPECT_NEAR(arcs[1].X1, px, 1e-9);
  EXPECT_NEAR(arcs[1].Start, std::numbers::pi + std::atan2(ly, lx), 1e-9);
  EXPECT_NEAR(arcs[1].End, 1.5 * std::numbers::pi, 1e-9);
  // The right-angle mark sits at F, inside the triangle (left of F, above the axis).
  auto lines2 = plotArea.Of(Drawn::Line, drawn);
  // Two axes, three legs and the two strokes of the right-angle mark, which with the legs close a
  // square of 100 twips at F.
  ASSERT_EQ(lines2.size(), 7u);
  EXPECT_NEAR(lines2[5].X1, px, 1e-9);
  EXPECT_EQ(lines2[5].Y1, 1400);
  EXPECT_NEAR(lines2[5].X2, px - 100, 1e-9);
  EXPECT_NEAR(lines2[6].X2, px - 100, 1e-9);
  EXPECT_EQ(lines2[6].Y2, 1500);
  EXPECT_EQ(lines2[6].Ink, Rgb(0, 128, 255));
}

TEST_F(PlotterTest, TheAngleAtPMovesInsideOnALongVerticalLeg) {
  Open();
  plotter.PlotTypeClick(2);
  CommitTyped("30", "20");  // the vertical leg is about 1000 twips, over five text heights
  const double px = 1500 + 2000 * std::sin(120 * kPlotterPi / 180);
  const double py = 1500 + 2000 * std::cos(120 * kPlotterPi / 180);
  // Five text heights are 600 twips. The leg of 500 at radius 10 was too short for an inside
  // label; here the label goes below P, past the arc's 150 and a gap of 60.
  EXPECT_TEXT_AT("60\xC2\xBA", px - 120 - 50, py + 150 + 60);
}

// One typed angle with the labels expected in each of the three styles, listed in drawing order
// because the comparison is of whole vectors.
struct SideCase {
  const char* angle;
  std::vector<std::string> coordinates, distances, angles;
};

TEST_F(PlotterTest, LabelsInEveryQuadrant) {
  Open();
  // The cut towards minus infinity makes mirrored points differ. At 150 degrees 10 sin b is
  // -8.6602 and becomes -8.67, and 10 cos b is a hair above -5 and becomes -5. At 330 degrees 10
  // cos b is a hair under 5 and becomes 4.99.
  const SideCase cases[] = {
      {"150",
       {"(0, 0)", "(-8.67, 0)", "(-8.67, -5)"},
       {"10", "5", "8.67"},
       {"30\xC2\xBA", "60\xC2\xBA"}},
      {"210",
       {"(0, 0)", "(-8.67, 0)", "(-8.67, 5)"},
       {"10", "5", "8.67"},
       {"30\xC2\xBA", "60\xC2\xBA"}},
      {"330",
       {"(0, 0)", "(8.66, 0)", "(8.66, 4.99)"},
       {"10", "4.99", "8.66"},
       {"30\xC2\xBA", "60\xC2\xBA"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    // With no triangle on the field this only selects the style, so the commit below draws the
    // triangle once, with coordinates.
    plotter.PlotTypeClick(0);
    CommitTyped(c.angle, "10");
    EXPECT_EQ(TextsDrawn(), c.coordinates);
    plotter.PlotTypeClick(1);
    EXPECT_EQ(TextsDrawn(), c.distances);
    plotter.PlotTypeClick(2);
    EXPECT_EQ(TextsDrawn(), c.angles);
    plotter.CompassClick();  // clear and re-arm
  }
}

TEST_F(PlotterTest, NegativeTypedAnglesLabelTheInteriorAngles) {
  Open();
  plotter.PlotTypeClick(2);
  // The first text is the angle at O, measured from the horizontal axis, and the second the one at
  // P; together they make 90. So -390 counts as -30 and gives 30 and 60, while -300 is the same
  // direction as 60 and gives 60 and 30.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"-30", {"30\xC2\xBA", "60\xC2\xBA"}},   // below, right
      {"-150", {"30\xC2\xBA", "60\xC2\xBA"}},  // below, left
      {"-210", {"30\xC2\xBA", "60\xC2\xBA"}},  // above, left
      {"-390", {"30\xC2\xBA", "60\xC2\xBA"}},  // below, right, past a whole turn
      {"-300", {"60\xC2\xBA", "30\xC2\xBA"}},  // above, right
  };
  for (const auto& [angle, texts] : cases) {
    SCOPED_TRACE(angle);
    CommitTyped(angle, "10");
    EXPECT_EQ(TextsDrawn(), texts);
    plotter.CompassClick();
  }
}

TEST_F(PlotterTest, PlacementRowsBelowAndLeft) {
  Open();
  CommitTyped("210", "10");  // below, left
  // 210 plus a quarter turn is 300 degrees, which puts P about 866 left of and 500 below the
  // origin.
  const double b = 300 * kPlotterPi / 180;
  const double px = 1500 + 1000 * std::sin(b), py = 1500 + 1000 * std::cos(b);
  const double lx = 1500 - px, ly = py - 1500;
  ASSERT_LT(px, 1500);
  ASSERT_GT(py, 1500);
  // The placements mirror those of the upper right quadrant: with the triangle below and to the
  // left, the origin's label moves above and to the right, out of its way.
  EXPECT_TEXT_AT("(0, 0)", 1550, 1500 - 180);
  EXPECT_TEXT_AT("(-8.67, 0)", px - 400 - 50, 1500 - 180);
  EXPECT_TEXT_AT("(-8.67, 5)", px - 200, py + 60);
  plotter.PlotTypeClick(1);
  EXPECT_TEXT_AT("10", 1500 - lx / 2 + 50, 1500 + ly / 2);
  EXPECT_TEXT_AT("5", 1500 - lx - 40 - 50, 1500 + ly / 2);
  EXPECT_TEXT_AT("8.67", 1500 - lx / 2 - 80, 1500 - 180);
  plotter.PlotTypeClick(2);
  EXPECT_TEXT_AT("30\xC2\xBA", 1500 - 150 - 120 - 50, 1550);
  EXPECT_TEXT_AT("60\xC2\xBA", px + 50, py + 50);
}

TEST_F(PlotterTest, StraightDownIsBelowPlumb) {
  Open();
  // 270 plus 90 is a whole turn and reduces to exactly 0, so sin b is exactly 0 and the foot F
  // falls on O. One label for O and one for P remain, and there are no angles or arcs to show.
  CommitTyped("270", "10");
  EXPECT_EQ(TextsDrawn(), (std::vector<std::string>{"(0, 0)", "(0, 10)"}));
  EXPECT_TEXT_AT("(0, 0)", 1550, 1500 - 180);
  EXPECT_TEXT_AT("(0, 10)", 1500 - 140, 2500 + 60);
  plotter.PlotTypeClick(1);
  EXPECT_EQ(TextsDrawn(), std::vector<std::string>{"10"});
  EXPECT_TEXT_AT("10", 1500 - 80 - 50, 2000);
  plotter.PlotTypeClick(2);
  EXPECT_TRUE(TextsDrawn().empty());
  EXPECT_TRUE(plotArea.Of(Drawn::Arc, plotArea.SinceClear()).empty());
}

TEST_F(PlotterTest, NinetyDegreesFallsAHairLeftOfTheAxis) {
  Open();
  // Here b is half a turn computed with a pi slightly too large, so 10 sin b is a tiny negative
  // number, and the cut turns it into -.01. The triangle therefore counts as lying above and left,
  // with a foot label of its own.
  CommitTyped("90", "10");
  EXPECT_EQ(TextsDrawn(), (std::vector<std::string>{"(0, 0)", "(-.01, 0)", "(-.01, -10)"}));
  EXPECT_TEXT_AT("(0, 0)", 1550, 1550);  // the row above, left
  EXPECT_EQ(plotter.PolarX.Text, "-.01");
}

TEST_F(PlotterTest, RadiusZeroDrawsNoLegs) {
  Open();
  CommitTyped("45", "0");
  auto lines = plotArea.Of(Drawn::Line, plotArea.SinceClear());
  // P and O coincide, so no leg, not even one of zero length, may be recorded.
  EXPECT_EQ(lines.size(), 2u);  // the axes only
  EXPECT_EQ(TextsDrawn(), std::vector<std::string>{"(0, 0)"});
  EXPECT_TEXT_AT("(0, 0)", 1550, 1550);
  plotter.PlotTypeClick(1);
  EXPECT_EQ(TextsDrawn(), std::vector<std::string>{"0"});
  EXPECT_TEXT_AT("0", 1550, 1550);
  EXPECT_EQ(plotter.TriArea, "Area of triangle:  0 units");
}

TEST_F(PlotterTest, LevelRowsOnTheHorizontalAxis) {
  Open();
  // The eight-digit pi never puts a real point exactly on the axis; a tiny radius does.
  CommitTyped("0", "1E-09");  // level, right of O
  // The radius is 1E-7 twips. That still moves x, but the y offset is many millions of times
  // smaller still and vanishes when added to 1500, so P is level with O yet to its right.
  auto texts = plotArea.Texts();
  // Read directly, because both labels say the same and TextsDrawn would merge them into one.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].Printed, "(0, 0)");
  EXPECT_NEAR(texts[0].X1, 1500 - 240 - 50, 1e-6);
  EXPECT_NEAR(texts[0].Y1, 1550, 1e-6);
  EXPECT_EQ(texts[1].Printed, "(0, 0)");  // the foot's label, above F
  EXPECT_NEAR(texts[1].X1, 1550, 1e-6);
  EXPECT_NEAR(texts[1].Y1, 1500 - 180, 1e-6);
  plotter.PlotTypeClick(1);
  plotter.DrawGrid();
  EXPECT_EQ(TextsDrawn(), std::vector<std::string>{"0"});
  EXPECT_TEXT_AT("0", 1550, 1550);
  plotter.PlotTypeClick(2);
  EXPECT_TRUE(TextsDrawn().empty());

  // Clears the first point and arms the compass, so that the next typed one is committed rather
  // than cleared.
  plotter.CompassClick();
  plotter.PlotTypeClick(1);
  CommitTyped("180", "1E-09");  // level, left of O
  EXPECT_TEXT_AT("0", 1500 - 40 - 50, 1500 - 180);
  plotter.PlotTypeClick(0);
  plotter.DrawGrid();
  texts = plotArea.Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NEAR(texts[0].X1, 1550, 1e-6);
  EXPECT_EQ(texts[1].Printed, "(-.01, 0)");  // cut towards minus infinity
  EXPECT_NEAR(texts[1].X1, 1500 - 360 - 50, 1e-6);
  EXPECT_NEAR(texts[1].Y1, 1500 - 180, 1e-6);
}

TEST_F(PlotterTest, StraightDownInRadians) {
  Open();
  // The switch comes after loading and still counts, since the unit's values are looked up when
  // the point is computed.
  values.Radians();
  CommitTyped("4.71", "10");  // 4.71 plus a quarter turn reduces to exactly 0
  EXPECT_EQ(TextsDrawn(), (std::vector<std::string>{"(0, 0)", "(0, 10)"}));
}

TEST_F(PlotterTest, TriangleFontFollowsTheMagnification) {
  Open();
  plotter.MagnificationChange(25);
  CommitTyped("30", "4");
  // The size is 6 points times the factor: 6 * 2.5 is 15. At factor 0.5 it would be 3, but it does
  // not go below 6, as the next check shows.
  EXPECT_EQ(TextOp("(0, 0)")->FontSize, 15);
  plotter.MagnificationChange(5);
  EXPECT_EQ(TextOp("(0, 0)")->FontSize, 6);
}

TEST_F(PlotterTest, StandbyLightsWhileTheTriangleIsDrawn) {
  Open();
  std::vector<LabelLook> seen;
  // Stores a copy of the look at each notification, since the label itself is dark again by the
  // time the commit returns.
  plotter.StandbyChanged = [&] { seen.push_back(plotter.Standby); };
  CommitTyped("30", "10");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], (LabelLook{Rgb(0, 255, 0), Rgb(0, 64, 0)}));
  EXPECT_EQ(seen[1], (LabelLook{0, 0}));
}

TEST_F(PlotterTest, PlotTypeRecoloursTheLabels) {
  Open();
  plotter.PlotTypeClick(1);
  // The chosen style gets white and its bright second colour, the other two grey and a dark one.
  // Choosing another style has to dim the previous label as well, which is checked after the next
  // click.
  EXPECT_EQ(plotter.PlotTypeLook[0], (LabelLook{Rgb(64, 64, 64), Rgb(48, 48, 48)}));
  EXPECT_EQ(plotter.PlotTypeLook[1], (LabelLook{Rgb(255, 255, 255), Rgb(255, 0, 0)}));
  EXPECT_EQ(plotter.PlotTypeLook[2], (LabelLook{Rgb(64, 64, 64), Rgb(0, 0, 64)}));
  plotter.PlotTypeClick(2);
  EXPECT_EQ(plotter.PlotTypeLook[1], (LabelLook{Rgb(64, 64, 64), Rgb(64, 0, 0)}));
  EXPECT_EQ(plotter.PlotTypeLook[2], (LabelLook{Rgb(255, 255, 255), Rgb(0, 0, 255)}));
  plotter.PlotTypeClick(0);
  EXPECT_EQ(plotter.PlotTypeLook[0], (LabelLook{Rgb(255, 255, 255), Rgb(128, 128, 128)}));
  // Without a triangle nothing is redrawn.
  auto before = plotArea.Ops.size();
  plotter.PlotTypeClick(1);
  EXPECT_EQ(plotArea.Ops.size(), before);
  EXPECT_EQ(plotter.State.PlotMode, PlotStyle::Distances);
}

// ---- The compass and the marker --------------------------------------------------------------

TEST_F(PlotterTest, TrackingTheCompassPreviewsThePoint) {
  Open();
  plotter.CompassMouseMove(2000, 1000);
  // The mouse is 1000 twips straight above the compass centre, which reads as 90 degrees and
  // radius 10. Computed numbers carry a blank in the sign's place, unlike typed text.
  EXPECT_EQ(plotter.CurAngle.Text, " 90");
  EXPECT_EQ(plotter.CurRadius.Text, " 10");
  EXPECT_EQ(plotter.PolarX.Text, "-.01");
  EXPECT_EQ(plotter.PolarY.Text, "-10");
  EXPECT_TRUE(plotter.State.MarkerShown);
  EXPECT_NEAR(plotter.State.MarkerPos.x, 1500, 0.01);
  EXPECT_NEAR(plotter.State.MarkerPos.y, 500, 0.01);
  EXPECT_EQ(plotter.State.CompassCross, (PlotPoint{2000, 1000}));
  // The marker is an exclusive-or cross in cyan.
  auto marker = plotArea.Of(Drawn::Line, plotArea.SinceClear());
  // The two axes of the grid, then the two strokes of the cross, each drawn through the marker
  // position.
  ASSERT_EQ(marker.size(), 4u);
  EXPECT_EQ(marker[2].Mode, DrawMode::Xor);
  EXPECT_EQ(marker[2].Ink, Rgb(0, 255, 255));
  EXPECT_NEAR(marker[2].X2 - marker[2].X1, 500, 1e-9);
  // The compass shows the pointer, the arrow and a green cross at the mouse.
  auto compassOps = compass.SinceClear();
  auto crossLines = compass.Of(Drawn::Line, compassOps);
  ASSERT_GE(crossLines.size(), 2u);
  EXPECT_EQ(crossLines.back().Ink, Rgb(0, 255, 0));
  EXPECT_EQ(crossLines.back().X1, 2000);
  // The cross reaches 250 twips to each side, so its vertical stroke starts at 1000 - 250.
  EXPECT_EQ(crossLines.back().Y1, 750);

  // Magnification does not change what the compass reads.
  plotter.MagnificationChange(30);
  plotter.CompassMouseMove(2000, 1000);
  EXPECT_EQ(plotter.CurRadius.Text, " 10");
  // At factor 3 a unit is 300 twips, so the same ten units put the marker 3000 above the centre,
  // outside the picture but still accepted.
  EXPECT_NEAR(plotter.State.MarkerPos.y, 1500 - 3000, 0.01);
}

TEST_F(PlotterTest, TheMarkerIsRemovedByDrawingItTwice) {
  Open();
  plotter.XSlideChange(300);
  plotter.CompassMouseMove(2500, 1500);
  ASSERT_TRUE(plotter.State.MarkerShown);
  // The two strokes of one cross are left over. Erasing works by drawing the same cross again in
  // exclusive-or mode, so it needs the exact position of the first drawing; any difference would
  // leave more than two behind.
  EXPECT_EQ(plotArea.XorResidue(), 2);
  plotter.CompassMouseMove(2400, 1300);  // the old cross goes, a new one comes
  EXPECT_EQ(plotArea.XorResidue(), 2);
  plotter.PlotAreaMouseMove(10, 10);
  EXPECT_FALSE(plotter.State.MarkerShown);
  EXPECT_EQ(plotArea.XorResidue(), 0);
}

TEST_F(PlotterTest, LeavingTheDiscRemovesTheMarkerOnce) {
  Open();
  plotter.CompassMouseMove(2500, 2500);
  ASSERT_TRUE(plotter.State.MarkerShown);
  std::string radius = plotter.CurRadius.Text;
  // 2050 twips from the centre is beyond the rim at 2000. The marker goes, but the boxes keep the
  // last reading; the second move outside finds no marker and must draw nothing, as another cross
  // would bring it back.
  plotter.CompassMouseMove(4050, 2000);
  EXPECT_FALSE(plotter.State.MarkerShown);
  EXPECT_EQ(plotArea.XorResidue(), 0);
  auto count = plotArea.Ops.size();
  plotter.CompassMouseMove(4060, 2000);
  EXPECT_EQ(plotArea.Ops.size(), count);
  EXPECT_EQ(plotter.CurRadius.Text, radius);
}

TEST_F(PlotterTest, TheCompassCommitsAndThenClears) {
  Open();
  plotter.CompassMouseMove(2000, 1000);
  plotter.CompassClick();
  // The lock is what makes the compass ignore the mouse until the next click, so the committed
  // point is not overwritten as the pointer leaves the compass.
  EXPECT_TRUE(plotter.State.CompassLocked);
  EXPECT_TRUE(plotter.State.TriangleShown);
  EXPECT_FALSE(plotter.State.MarkerShown);  // the grid was redrawn under it
  EXPECT_EQ(plotter.CurRadius.BackColor, kBoxApplied);
  EXPECT_NE(TextOp("(-.01, -10)"), nullptr);
  // Locked: movement is ignored.
  auto count = compass.Ops.size();
  plotter.CompassMouseMove(2500, 2500);
  EXPECT_EQ(compass.Ops.size(), count);
  EXPECT_EQ(plotter.CurAngle.Text, " 90");
  // The second click clears everything and re-arms the compass.
  plotter.CompassClick();
  EXPECT_FALSE(plotter.State.CompassLocked);
  EXPECT_FALSE(plotter.State.TriangleShown);
  EXPECT_TRUE(TextsDrawn().empty());
  EXPECT_EQ(plotter.PolarX.Text, "");
  EXPECT_EQ(plotter.PolarY.BackColor, kBoxPending);
  EXPECT_EQ(plotter.CurAngle.Text, "0");
  EXPECT_EQ(plotter.CurAngle.BackColor, kBoxPending);
  EXPECT_EQ(plotter.State.CompassCross, (PlotPoint{0, 0}));
  plotter.CompassMouseMove(2500, 2500);
  EXPECT_EQ(plotter.CurAngle.Text, " 315");
}

TEST_F(PlotterTest, PointerAndArrowFollowTheAngle) {
  Open();
  // The figure is drawn at three times its stored radii: 100 and 200 land 300 and 600 below the
  // centre, and 50 at 90 degrees lands 150 to the right. The entry with radius 0 draws nothing and
  // starts a new stroke, whose single point is a dot.
  plotter.DrawPointer(0);
  auto ops = compass.SinceClear();
  // Stroke one: a dot then a line; the pen lift; a dot for the last point.
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[0].What, Drawn::Pixel);
  EXPECT_NEAR(ops[0].X1, 2000, 1e-9);  // the figure's zero points straight down
  EXPECT_NEAR(ops[0].Y1, 2300, 1e-9);
  EXPECT_EQ(ops[1].What, Drawn::Line);
  EXPECT_NEAR(ops[1].Y2, 2600, 1e-9);
  EXPECT_EQ(ops[2].What, Drawn::Pixel);
  EXPECT_NEAR(ops[2].X1, 2150, 1e-6);
  EXPECT_EQ(ops[0].Ink, Rgb(0, 255, 255));
  EXPECT_EQ(ops[0].Mode, DrawMode::Xor);

  plotter.DrawArrow(90);
  ops = compass.SinceClear();
  // The arrow is added without clearing, so the first three operations still belong to the
  // pointer. The rest is a starting dot and four lines that lead back to it.
  auto arrow = std::vector<Drawn>(ops.begin() + 3, ops.end());
  ASSERT_EQ(arrow.size(), 5u);
  EXPECT_EQ(arrow[0].What, Drawn::Pixel);
  EXPECT_EQ(arrow[1].Pen, 2);
  EXPECT_EQ(arrow[1].Ink, Rgb(255, 255, 0));
  EXPECT_NEAR(arrow[1].X2, 2000, 0.01);  // the tip on the rim, straight up
  EXPECT_NEAR(arrow[1].Y2, 0, 0.01);
  EXPECT_NEAR(arrow[3].Y2, 60, 0.01);  // the notch
  EXPECT_NEAR(arrow[4].X2, arrow[0].X1, 1e-9);
  // The arrow uses a pen of width 2 and must restore 1, or whatever is drawn on the compass next
  // would come out thick.
  EXPECT_EQ(compass.Pen, 1);
}

TEST_F(PlotterTest, RadiansDrawNoPointerButEverythingElse) {
  values.Radians();
  Open();
  // In radians neither the pointer nor the arrow is drawn, and the compass is not cleared for them
  // either, so its counts stay at zero.
  EXPECT_EQ(compass.Count(Drawn::Clear), 0);
  EXPECT_EQ(compass.Count(Drawn::Line), 0);
  plotter.CompassMouseMove(2000, 1000);
  EXPECT_EQ(plotter.CurAngle.Text, " 1.57");
  EXPECT_EQ(compass.Count(Drawn::Clear), 0);
  EXPECT_EQ(compass.Count(Drawn::Line), 2);  // the green cross only
  EXPECT_TRUE(plotter.State.MarkerShown);
  plotter.CompassClick();
  EXPECT_TRUE(plotter.State.TriangleShown);
  EXPECT_FALSE(TextsDrawn().empty());
  // 1.57 is slightly less than a quarter turn, so 10 cos b falls just short of -10; the downward
  // cut still gives -10.
  EXPECT_EQ(plotter.PolarY.Text, "-10");
}

TEST_F(PlotterTest, TheUnitIsReadAtEachUse) {
  Open();
  values.Gradians();
  plotter.CompassMouseMove(2000, 1000);
  EXPECT_EQ(plotter.CurAngle.Text, " 100");
  EXPECT_EQ(plotter.AngleType, "Angles in degrees");  // fixed at load
}

// ---- Typed coordinates and the plot area -----------------------------------------------------

TEST_F(PlotterTest, TypedPolarValuesShowTheMarkerWithoutATriangle) {
  Open();
  plotter.CurAngleGotFocus();
  EXPECT_EQ(plotter.CurAngle.BackColor, kBoxPending);
  plotter.CurAngle.Text = "45";
  plotter.CurRadius.Text = "5";
  // Leaving a polar box applies both boxes and locks the compass, but shows just the marker; the
  // triangle is left to a click.
  plotter.CurRadiusLostFocus();
  EXPECT_TRUE(plotter.State.CompassLocked);
  EXPECT_FALSE(plotter.State.TriangleShown);
  EXPECT_TRUE(plotter.State.MarkerShown);
  EXPECT_EQ(plotter.CurAngle.BackColor, kBoxApplied);
  // Both coordinates are 3.5355 in size, and cutting downwards makes the positive one 3.53 and the
  // negative one -3.54.
  EXPECT_EQ(plotter.PolarX.Text, "3.53");
  EXPECT_EQ(plotter.PolarY.Text, "-3.54");
  EXPECT_TRUE(TextsDrawn().empty());
  EXPECT_EQ(plotArea.XorResidue(), 2);
  // Moving over the plot area takes the marker away again.
  plotter.PlotAreaMouseMove(0, 0);
  EXPECT_EQ(plotArea.XorResidue(), 0);
}

TEST_F(PlotterTest, TypedRectangularValuesCommitThePoint) {
  Open();
  plotter.PolarXGotFocus();
  plotter.PolarX.Text = "3";
  // An empty box counts as zero and is filled in with "0", so the point 3, 0 is committed here.
  plotter.PolarY.Text = "";
  plotter.PolarXLostFocus();
  EXPECT_EQ(plotter.PolarY.Text, "0");
  EXPECT_EQ(plotter.PolarX.BackColor, kBoxApplied);
  EXPECT_EQ(plotter.CurRadius.Text, " 3");
  // The compass is already locked by the first commit. A point typed as x and y is committed all
  // the same, where a click on the compass would clear. Negative y is upwards, so 3, -4 gives
  // 53.13 degrees and radius 5.
  plotter.PolarY.Text = "-4";
  plotter.PolarYLostFocus();
  EXPECT_EQ(plotter.CurAngle.Text, " 53.13");
  EXPECT_EQ(plotter.CurRadius.Text, " 5");
  EXPECT_TRUE(plotter.State.TriangleShown);
  EXPECT_TRUE(plotter.State.CompassLocked);
  EXPECT_EQ(plotter.PolarY.Text, "-4");  // the typed text stays
  EXPECT_EQ(plotter.TriArea.rfind("Area of triangle:  6", 0), 0u) << plotter.TriArea;
}

TEST_F(PlotterTest, AClickOnThePlotAreaCommitsAndFillsTheBoxes) {
  Open();
  plotter.CompassMouseMove(2500, 2500);
  // 500 twips above the origin is five units at 90 degrees. The click has to remove the compass
  // marker first, or its strokes would stay behind in the exclusive-or count.
  plotter.PlotAreaMouseDown(1500, 1000);
  EXPECT_FALSE(plotter.State.MarkerShown);
  EXPECT_EQ(plotArea.XorResidue(), 0);
  EXPECT_EQ(plotter.CurAngle.Text, " 90");
  EXPECT_EQ(plotter.CurRadius.Text, " 5");
  EXPECT_EQ(plotter.PolarX.Text, "-.01");
  EXPECT_EQ(plotter.PolarY.Text, "-5");
  EXPECT_TRUE(plotter.State.CompassLocked);
  EXPECT_NE(TextOp("(-.01, -5)"), nullptr);
  // The compass pointer turned to the clicked angle.
  auto arrowTip = compass.Of(Drawn::Line, compass.SinceClear());
  ASSERT_FALSE(arrowTip.empty());
}

TEST_F(PlotterTest, ClicksOnTheHorizontalAxisReadZeroAndHalfATurn) {
  Open();
  plotter.PlotAreaMouseDown(2000, 1500);
  EXPECT_EQ(plotter.CurAngle.Text, " 0");
  EXPECT_EQ(plotter.CurRadius.Text, " 5");
  // With the eight-digit pi b is a hair past a quarter turn: 5 sin b and 5 cos b fall just
  // below 5 and 0, and the cut goes down.
  EXPECT_EQ(plotter.PolarX.Text, "4.99");
  EXPECT_EQ(plotter.PolarY.Text, "-.01");
  // A second click on the plot area moves the point even though the compass is locked; locking
  // concerns the compass alone.
  plotter.PlotAreaMouseDown(1000, 1500);
  EXPECT_EQ(plotter.CurAngle.Text, " 180");
  EXPECT_EQ(plotter.PolarX.Text, "-5");
  values.Gradians();
  plotter.PlotAreaMouseDown(1000, 1500);
  EXPECT_EQ(plotter.CurAngle.Text, " 200");
}

TEST_F(PlotterTest, OutOfRangeMarkerGivesTheMessage) {
  Open();
  plotter.CurAngle.Text = "0";
  plotter.CurRadius.Text = "400";
  plotter.CurRadiusLostFocus();
  // 1500 + 400 * 100 is 41500, past the limit of 32767. The marker is refused with a message, yet
  // the position is stored and the rectangular boxes are still filled in.
  EXPECT_NEAR(plotter.State.MarkerPos.x, 41500, 0.01);
  ASSERT_EQ(host.Conversations.size(), 1u);
  EXPECT_EQ(host.Conversations[0].Message, "Coordinates are beyond the range of this plotter.");
  EXPECT_EQ(host.Conversations[0].Caption, "Quorvance 4 Message");
  EXPECT_EQ(host.Conversations[0].Buttons, std::vector<std::string>{"OK"});
  EXPECT_FALSE(plotter.State.MarkerShown);
  EXPECT_EQ(plotArea.XorResidue(), 0);
  EXPECT_EQ(plotter.PolarX.Text, "399.99");
  EXPECT_EQ(plotter.PolarY.Text, "-.01");
}

TEST_F(PlotterTest, AMarkerCoordinateOfExactly32767IsAccepted) {
  Open();
  // Brings the unit down to 1 twip, so the radius can be chosen to the twip: 1500 + 31267 is
  // exactly 32767, and one unit more is refused.
  for (int i = 0; i < 99; ++i) plotter.ScaleSpinDown();
  plotter.CurAngle.Text = "270";  // straight down: b is exactly 0
  plotter.CurRadius.Text = "31267";
  plotter.CurAngleLostFocus();
  EXPECT_EQ(plotter.State.MarkerPos.y, 32767);
  EXPECT_TRUE(host.Conversations.empty());
  EXPECT_TRUE(plotter.State.MarkerShown);
  plotter.CurRadius.Text = "31268";
  plotter.CurRadiusLostFocus();
  EXPECT_EQ(host.Conversations.size(), 1u);
}

// Wherever the triangle is erased and not drawn again, the area caption goes back to its
// designed text: it never shows the area of a triangle no longer on the field.
TEST_F(PlotterTest, AnErasedTriangleTakesItsAreaWithIt) {
  // Each case is one way to lose the triangle without a new one; `how` names it in a failure
  // message.
  struct Case {
    const char* how;
    std::function<void(Plotter&)> erase;
  };
  const Case cases[] = {
      {"a click on the locked compass", [](Plotter& p) { p.CompassClick(); }},
      {"a typed angle applied",
       [](Plotter& p) {
         p.CurAngle.Text = "45";
         p.CurAngleLostFocus();
       }},
      {"a typed radius applied",
       [](Plotter& p) {
         p.CurRadius.Text = "4";
         p.CurRadiusLostFocus();
       }},
      {"Reset", [](Plotter& p) { p.PlotResetClick(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // The passes that apply a typed value leave the compass locked, so loading again is needed
    // before the next triangle can be committed.
    Open();
    CommitTyped("30", "10");
    ASSERT_TRUE(plotter.State.TriangleShown);
    ASSERT_NE(plotter.TriArea, "Area of triangle:  ");
    c.erase(plotter);
    EXPECT_FALSE(plotter.State.TriangleShown);
    EXPECT_EQ(plotter.TriArea, "Area of triangle:  ");
  }
  // A typed point committed from its rectangular coordinates draws a triangle: it has an area.
  plotter.PolarX.Text = "3";
  plotter.PolarY.Text = "-4";
  plotter.PolarXLostFocus();
  EXPECT_TRUE(plotter.State.TriangleShown);
  // 3 * 4 / 2 is 6. Only the start is compared because the eight-digit pi can leave stray digits
  // further on.
  EXPECT_EQ(plotter.TriArea.rfind("Area of triangle:  6.0000", 0), 0u) << plotter.TriArea;
}

// ---- Reset and the command strip -------------------------------------------------------------

TEST_F(PlotterTest, ResetReturnsTheViewAndItsCaptionsButKeepsTheStyle) {
  Open();
  plotter.XSlideChange(400);
  plotter.MagnificationChange(20);
  plotter.ScaleSpinUp();
  plotter.PlotTypeClick(1);
  CommitTyped("30", "10");
  ASSERT_NE(plotter.TriArea, "Area of triangle:  ");
  plotter.PlotResetClick();
  EXPECT_EQ(plotter.XSlide, 0);
  EXPECT_EQ(plotter.YSlide, 0);
  EXPECT_EQ(plotter.Magnification, 10);
  // The slider and the factor derived from it must both return, since later drawing uses the
  // factor and the control shows the slider. Both mute flags have to be down again too, or the
  // controls would stay dead after a reset.
  EXPECT_DOUBLE_EQ(plotter.State.MagFactor, 1.0);
  EXPECT_EQ(plotter.State.UnitScale, 100);
  EXPECT_FALSE(plotter.State.MuteSliders);
  EXPECT_FALSE(plotter.State.MuteMagnification);
  EXPECT_FALSE(plotter.State.TriangleShown);
  EXPECT_FALSE(plotter.State.CompassLocked);
  EXPECT_EQ(plotter.State.PlotMode, PlotStyle::Distances);
  EXPECT_EQ(plotter.TriArea, "Area of triangle:  ");
  // The caption is written by the same rule as after a magnification change, with two blanks
  // before the number, and so differs from the designed text shown after loading.
  EXPECT_EQ(plotter.Magnific, "Magnification:  1");
  EXPECT_EQ(plotter.CenterMark, " 0 / 0");
  EXPECT_EQ(plotter.PolarX.Text, "");
  EXPECT_EQ(plotter.PolarX.BackColor, kBoxPending);
  EXPECT_EQ(plotter.IntReg, "1 inch = 14.4 measurement units");
  EXPECT_TRUE(TextsDrawn().empty());
}

// The picture is encoded in memory and written beside its file: nothing in the shared temporary
// folder is created, followed or removed, and a missing one does not matter.
TEST_F(PlotterTest, SaveStaysOutOfTheTemporaryFolder) {
  Open();
  // Worked out before the planted folders below exist, so the picture's destination is apart from
  // them; the process number keeps parallel runs from sharing it.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("qrv-plot-tmp-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  {
    test::PlantedTempDir tmp({"qrv-plot-"});
    host.Files = {(folder / "plot.bmp").string()};
    plotter.PlotSaveClick();
    EXPECT_EQ(tmp.Changed(), "");
  }
  {
    test::PlantedTempDir tmp({});
    // With the temporary folder gone, the save can succeed only if it needs nothing from there.
    std::filesystem::remove_all(tmp.Path);
    host.Files = {(folder / "second.bmp").string()};
    plotter.PlotSaveClick();
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / "plot.bmp"));
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / "second.bmp"));
  EXPECT_TRUE(host.Conversations.empty());
  std::filesystem::remove_all(folder);
}

TEST_F(PlotterTest, SaveCopyPrintAndPanel) {
  Open();
  // With no file name to hand out, the dialog ends without a choice, and the save must stop before
  // encoding anything.
  host.Files.clear();
  plotter.PlotSaveClick();
  ASSERT_EQ(host.FileDialogs.size(), 1u);
  EXPECT_EQ(host.FileDialogs[0].Title, "Save Bitmap");
  EXPECT_EQ(host.FileDialogs[0].Filter,
            "Bitmap Files (*.bmp)|*.bmp|SVG Pictures (*.svg)|*.svg|PNG Pictures (*.png)|*.png|All "
            "Files (*.*)|*.*");
  EXPECT_EQ(host.FileDialogs[0].DefaultExt, "bmp");
  EXPECT_EQ(host.FileDialogs[0].FilterIndex, 1);
  EXPECT_TRUE(plotArea.EncodedAs.empty());

  // The picture goes to the chosen file whole; a failed save leaves the old file and says why.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("qrv-plot-save-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "plot.bmp").string();
  // Returns the whole file byte for byte, or an empty string when it cannot be opened.
  auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // One answer for each of the two dialogs: the first save writes the file, the second aims at the
  // same file with encoding made to fail.
  host.Files = {file, file};
  plotter.PlotSaveClick();
  const std::string saved = read(file);
  EXPECT_EQ(saved.substr(0, 2), "BM");
  EXPECT_TRUE(host.Conversations.empty());
  plotArea.EncodeFails = true;
  plotter.PlotSaveClick();
  ASSERT_EQ(host.Conversations.size(), 1u);
  EXPECT_EQ(host.Conversations[0].Message,
            "The picture cannot be saved as plot.bmp:\r\nthe picture could not be encoded as a "
            "bitmap");
  EXPECT_EQ(host.Conversations[0].Caption, "Quorvance 4 Message");
  // A failed encoding must end the save before the file is touched, so the earlier picture is
  // still there unchanged.
  EXPECT_EQ(read(file), saved);
  plotArea.EncodeFails = false;
  // The name chooses the type; a bitmap for any name but .svg and .png.
  plotArea.EncodedAs.clear();
  for (const char* name : {"p.SVG", "p.png", "p.bmp", "p.pic"}) {
    // The upper-case ending shows that case does not matter, and the unknown ending .pic falls
    // back to a bitmap.
    host.Files = {(folder / name).string()};
    plotter.PlotSaveClick();
  }
  EXPECT_EQ(plotArea.EncodedAs, (std::vector<PictureFormat>{PictureFormat::Svg, PictureFormat::Png,
                                                            PictureFormat::Bmp, PictureFormat::Bmp}));
  // Encoding works here and writing fails, because the folder does not exist. Just the start of
  // the message is compared, since the reason after it is not fixed by this test.
  host.Files = {(folder / "missing" / "plot.bmp").string()};
  plotter.PlotSaveClick();
  ASSERT_EQ(host.Conversations.size(), 2u);
  EXPECT_EQ(host.Conversations[1].Message.rfind("The picture cannot be saved as plot.bmp:\r\n", 0),
            0u);
  std::filesystem::remove_all(folder);

  plotter.CutterClick();
  // The address is compared, so the clipboard must be given the plot area itself and not another
  // canvas.
  EXPECT_EQ(host.ClipboardPicture, &plotArea);
  plotter.PrntClick();
  EXPECT_EQ(host.PrintedWindows, std::vector<WindowId>{WindowId::Plotter});
  // Printing leaves the plotter open; flipping to the panel shows the panel and then has to mark
  // this window as unloaded.
  EXPECT_FALSE(plotter.Unloaded);
  plotter.FlipPanelClick();
  EXPECT_EQ(host.Shown, std::vector<WindowId>{WindowId::Panel});
  EXPECT_TRUE(plotter.Unloaded);
}

}  // namespace
}  // namespace qrv
