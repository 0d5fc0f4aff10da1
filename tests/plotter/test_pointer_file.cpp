// The pointer figure file the plotter draws on its compass, against texts written out by hand.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "plotter/pointer_file.h"
#include "support/decimal_comma_locale.h"

namespace qrv {
namespace {

TEST(PointerFile, ShippedFigureIsAnArrowWithAPenLift) {
  auto figure = ReadPointerFile(std::string(QRV_DATA_DIR) + "/pointer.grm");
  ASSERT_GT(figure.PointerCount(), 2);
  ASSERT_EQ(figure.Angle.size(), figure.Radius.size());
  int lifts = 0;
  for (double r : figure.Radius) lifts += r == 0;
  EXPECT_GE(lifts, 1);
  EXPECT_NE(figure.Radius.front(), 0);
}

TEST(PointerFile, PairsOnOneLineOrTwo) {
  auto figure = DecodePointerFile("3\r\n0,5\r\n90\r\n7\r\n45.5, 0\r\n");
  EXPECT_EQ(figure.Angle, (std::vector<double>{0, 90, 45.5}));
  EXPECT_EQ(figure.Radius, (std::vector<double>{5, 7, 0}));
}

TEST(PointerFile, AnythingShortOrOutOfBoundsGivesNoFigure) {
  for (const char* text : {"", "3\r\n0,5\r\n", "10001\r\n0,1\r\n", "-2\r\n", "1\r\n0,x\r\n"}) {
    EXPECT_EQ(DecodePointerFile(text).PointerCount(), 0) << text;
  }
  EXPECT_EQ(ReadPointerFile("/nonexistent/pointer.grm").PointerCount(), 0);
}

// The desktop's locale (Qt sets the process's locale from it) must not change a value read.
TEST(PointerFile, ReadsTheSameUnderADecimalComma) {
  const PointerFigure shipped = ReadPointerFile(std::string(QRV_DATA_DIR) + "/pointer.grm");
  QRV_UNDER_DECIMAL_COMMA(locale);
  const PointerFigure again = ReadPointerFile(std::string(QRV_DATA_DIR) + "/pointer.grm");
  ASSERT_GT(again.PointerCount(), 2);
  EXPECT_EQ(again.Angle, shipped.Angle);
  EXPECT_EQ(again.Radius, shipped.Radius);
  EXPECT_EQ(DecodePointerFile("1\r\n45.5, 2.25\r\n").Radius, (std::vector<double>{2.25}));
}

// A file no figure could fill, or one that is not a file, is not read (a sparse gigabyte, a
// link to /dev/zero, a FIFO): the built-in arrow is drawn, and why is said.
TEST(PointerFile, AnOverlongOrNonRegularFileGivesTheBuiltInFigureAndSaysWhy) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("qrv-pointer-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string sparse = (dir / "sparse.grm").string(), zero = (dir / "zero.grm").string(),
                    fifo = (dir / "fifo.grm").string();
  { std::ofstream(sparse) << "1\r\n0,5\r\n"; }
  fs::resize_file(sparse, std::uintmax_t(1) << 30);
  fs::create_symlink("/dev/zero", zero);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const PointerFigure builtin = BuiltinPointerFigure();
  EXPECT_EQ(builtin.Angle, ReadPointerFile(std::string(QRV_DATA_DIR) + "/pointer.grm").Angle);
  EXPECT_EQ(builtin.Radius, ReadPointerFile(std::string(QRV_DATA_DIR) + "/pointer.grm").Radius);
  struct {
    std::string Path, Why;
  } cases[] = {{sparse, "is longer than any figure (1 MB)"},
               {zero, "is not a regular file"},
               {fifo, "is not a regular file"}};
  for (const auto& c : cases) {
    std::string refused;
    const PointerFigure figure = ReadPointerFile(c.Path, &refused);
    EXPECT_EQ(figure.Angle, builtin.Angle) << c.Path;
    EXPECT_EQ(refused,
              "The pointer figure " + c.Path + " " + c.Why + ", so the built-in one is drawn.");
  }
  // A figure that is whole is read and nothing said.
  std::string refused;
  EXPECT_EQ(ReadPointerFile(std::string(QRV_DATA_DIR) + "/pointer.grm", &refused).PointerCount(),
            10);
  EXPECT_EQ(refused, "");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace qrv
