// The plot command run as the user runs it: the program as a subprocess, its three printed lines,
// the picture it writes and its usage errors.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "cli/command_runner.h"

namespace {

using qrv::test::Outcome;

class PlotCommand : public qrv::test::CommandTest {
 protected:
  // Runs `quorvance --data-dir DIR plot ARGS`.
  Outcome Quorvance(const std::string& args) { return CommandTest::Quorvance("plot " + args); }
};

std::uint32_t Bytes(const std::string& s, std::size_t at, int n, bool bigEndian) {
  std::uint32_t v = 0;
  for (int i = 0; i < n; ++i) {
    auto b = static_cast<unsigned char>(s[at + (bigEndian ? i : n - 1 - i)]);
    v = (v << 8) | b;
  }
  return v;
}

// Width and height from a PNG's header.
std::pair<int, int> PngSize(const std::string& png) {
  if (png.size() < 24 || png.compare(1, 3, "PNG") != 0) return {0, 0};
  return {int(Bytes(png, 16, 4, true)), int(Bytes(png, 20, 4, true))};
}

// The colour 0xRRGGBB of a pixel of a bottom-up 24-bit Windows bitmap.
std::uint32_t BmpPixel(const std::string& bmp, int x, int y) {
  const auto offset = Bytes(bmp, 10, 4, false);
  const auto width = Bytes(bmp, 18, 4, false), height = Bytes(bmp, 22, 4, false);
  const std::size_t stride = (width * 3 + 3) / 4 * 4;
  const std::size_t at = offset + (height - 1 - std::size_t(y)) * stride + std::size_t(x) * 3;
  if (at + 3 > bmp.size()) return 0xFFFFFFFF;
  return Bytes(bmp, at, 3, false);  // stored blue, green, red
}

TEST_F(PlotCommand, PrintsTheCoordinatesAndTheAreaOfTheCommittedPoint) {
  struct Case {
    const char* args;
    const char* out;
  };
  const Case cases[] = {
      // The eight-digit pi puts 10 cos b a hair below -5, and the cut goes down.
      {"--angle 30 --radius 10", "8.66\n-5.01\nArea of triangle:  21.6506358681144 units\n"},
      {"--angle 270 --radius 10 --mode angles", "0\n10\nArea of triangle:  0 units\n"},
      {"--unit grad --angle 100 --radius 10",
       "-.01\n-10\nArea of triangle:  2.32051031110978E-06 units\n"},
      {"--angle 150 --radius 10 --mode distances",
       "-8.67\n-5\nArea of triangle:  21.6506335476039 units\n"},
      // Radians reduce to two decimals: 0.5236 plus a quarter turn becomes 2.09.
      {"--unit rad --angle 0.5236 --radius 10",
       "8.68\n-4.97\nArea of triangle:  21.5399225077685 units\n"},
      // Angle 0 plus the quarter turn lands a hair past it with the eight-digit pi, so X and Y
      // are cut just below 2.5 and 0.
      {"--angle 0 --radius 2.5", "2.49\n-.01\nArea of triangle:  7.251594791607E-08 units\n"},
      {"--angle 45 --radius 0", "0\n0\nArea of triangle:  0 units\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    Outcome run = Quorvance(c.args);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, c.out);
  }
}

TEST_F(PlotCommand, WritesThePlotAreaAsPngOrBitmap) {
  ASSERT_EQ(Quorvance("--angle 30 --radius 10 -o " + Path("c.png")).Status, 0);
  EXPECT_EQ(PngSize(Read("c.png")), std::make_pair(200, 200));
  ASSERT_EQ(Quorvance("--angle 30 --radius 10 --zoom 2 -o " + Path("z.png")).Status, 0);
  EXPECT_EQ(PngSize(Read("z.png")), std::make_pair(400, 400));
  // The label style changes the picture, not the printed lines.
  ASSERT_EQ(Quorvance("--angle 30 --radius 10 --mode distances -o " + Path("d.png")).Status, 0);
  EXPECT_NE(Read("d.png"), Read("c.png"));

  Outcome run = Quorvance("--angle 150 --radius 10 -o " + Path("p.BMP"));
  ASSERT_EQ(run.Status, 0);
  EXPECT_EQ(run.Out.substr(0, 6), "-8.67\n");
  const std::string bmp = Read("p.BMP");
  ASSERT_GT(bmp.size(), 54u);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(Bytes(bmp, 18, 4, false), 200u);
  EXPECT_EQ(Bytes(bmp, 22, 4, false), 200u);
  // The board's grey between the grid dots, the horizontal axis right of O (the triangle lies
  // to the left) and the red leg from the foot to O on it.
  EXPECT_EQ(BmpPixel(bmp, 3, 3), 0x404040u);
  EXPECT_EQ(BmpPixel(bmp, 190, 100), 0x0080FFu);
  EXPECT_EQ(BmpPixel(bmp, 60, 100), 0xFF0000u);
}

// A picture is written like every other save: on a full disk the command fails, says why and
// leaves the old file whole.
TEST_F(PlotCommand, AFullDiskLeavesTheOldPictureAndSaysWhy) {
  for (const std::string name : {"old.png", "old.bmp"}) {
    SCOPED_TRACE(name);
    std::ofstream(dir + "/" + name) << "the old picture";
    Outcome run = QuorvanceOnFullDisk("plot --angle 30 --radius 10 -o " + Path(name));
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(Read(name), "the old picture");
    EXPECT_NE(run.Out.find("quorvance plot: cannot write " + dir + "/" + name + ": File too large"),
              std::string::npos)
        << run.Out;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
          << "a temporary file is left: " << entry.path();
  }
}

TEST_F(PlotCommand, UsageErrorsExitWithTwo) {
  const char* wrong[] = {
      "--angle 30",
      "--radius 10",
      "--angle 30 --radius 10 --unit turns",
      "--angle 30 --radius 10 --mode pretty",
      "--angle 30 --radius 10 -o picture.jpg",
      "--angle 30 --radius 10 --bogus",
  };
  for (const char* args : wrong) {
    SCOPED_TRACE(args);
    Outcome run = Quorvance(args);
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_NE(Read("err").find("quorvance plot: "), std::string::npos) << Read("err");
  }
  // An unwritable picture is no usage error: the lines are out, the command fails.
  Outcome run = Quorvance("--angle 30 --radius 10 -o " + Path("missing/p.png"));
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Out.substr(0, 5), "8.66\n");
}

}  // namespace
