// The table and chart commands run as the user runs them: the program as a subprocess on a
// data folder of its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "cli/command_runner.h"

namespace {

using qrv::test::Outcome;

class RangeCommands : public qrv::test::CommandTest {};

// Width and height from a PNG's header.
std::pair<int, int> PngSize(const std::string& png) {
  auto be = [&](std::size_t at) {
    return (int((unsigned char)png[at]) << 24) | (int((unsigned char)png[at + 1]) << 16) |
           (int((unsigned char)png[at + 2]) << 8) | int((unsigned char)png[at + 3]);
  };
  if (png.size() < 24 || png.compare(1, 3, "PNG") != 0) return {0, 0};
  return {be(16), be(20)};
}

TEST_F(RangeCommands, TablePrintsTheGridOrWritesItsFiles) {
  const char* parabolic = "table 'Parabolic Function' --param 1=1 --x 2 0 12 --y 3 0 22";
  Outcome printed = Quorvance(parabolic);
  ASSERT_EQ(printed.Status, 0);
  EXPECT_EQ(printed.Out.substr(0, printed.Out.find('\n') + 1),
            "\t0\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\n");
  EXPECT_NE(printed.Out.find("\n3\t0\t1\t8\t27\t64\t125\t216\t343\t512\t729\t1000\t1331\n"),
            std::string::npos);
  EXPECT_EQ(std::count(printed.Out.begin(), printed.Out.end(), '\n'), 23);

  ASSERT_EQ(Quorvance(std::string(parabolic) + " -o " + Path("t.qvt")).Status, 0);
  std::ifstream fixture(std::string(QRV_FIXTURES) + "/../datawin/fixtures/parabolic.qvt",
                        std::ios::binary);
  EXPECT_EQ(Read("t.qvt"), std::string(std::istreambuf_iterator<char>(fixture), {}));

  ASSERT_EQ(Quorvance(std::string(parabolic) + " -o " + Path("t.csv")).Status, 0);
  EXPECT_EQ(Read("t.csv").substr(0, 30), ",0,1,2,3,4,5,6,7,8,9,10,11\r\n0,");
}

TEST_F(RangeCommands, TableOfALearnedFormula) {
  ASSERT_EQ(Quorvance("learn Product --name 1=First --name 2=Second m1 x m2 =").Status, 0);
  Outcome t = Quorvance("table Product --x 1 1 13 --y 2 1 23");
  ASSERT_EQ(t.Status, 0);
  EXPECT_NE(t.Out.find("\n22\t22\t44\t66\t88\t110\t132\t154\t176\t198\t220\t242\t264\n"),
            std::string::npos);
}

TEST_F(RangeCommands, ChartWritesThePictureAtTheZoom) {
  const char* sine = "chart 'Simple Sine Wave' --param 1=1 --x 2 0 360";
  ASSERT_EQ(Quorvance(std::string(sine) + " -o " + Path("s.png")).Status, 0);
  EXPECT_EQ(PngSize(Read("s.png")), std::make_pair(479, 357));
  ASSERT_EQ(Quorvance(std::string(sine) + " --zoom 2 -o " + Path("s2.png")).Status, 0);
  EXPECT_EQ(PngSize(Read("s2.png")), std::make_pair(958, 714));
  ASSERT_EQ(Quorvance(std::string(sine) + " -o " + Path("s.bmp")).Status, 0);
  EXPECT_EQ(Read("s.bmp").substr(0, 2), "BM");
}

TEST_F(RangeCommands, UsageErrors) {
  const char* bad[] = {
      "table 9 --x 2 0 12",             // no y
      "table 9 --x 2 0 12 --y 2 0 22",  // the same parameter twice
      "table 'No Such Formula' --x 2 0 1 --y 3 0 1",
      "table 9 --x 8 0 12 --y 3 0 22",  // no parameter 8
      "table 9 --x 2 0",                // a range needs both ends
      "chart 9 --x 2 0 12",             // no picture named
      "chart 9 --x 2 0 12 -o x.gif",
  };
  for (const char* args : bad) EXPECT_EQ(Quorvance(args).Status, 2) << args;
}

// A usage error names what is wrong, and shows what was typed with its control characters
// escaped, so that no escape sequence reaches the terminal.
TEST_F(RangeCommands, UsageErrorsSayWhatIsWrong) {
  struct {
    const char* Args;
    const char* Said;
  } cases[] = {
      {"table 2 --x 1 1 --y 3 0 22", "--x takes N FROM TO: TO is missing before --y"},
      {"table 2 --x 1 0 9 --y 3", "--y takes N FROM TO: FROM is missing"},
      {"--data-dir '' formulas", "--data-dir takes a folder, not an empty name"},
      {"formulas --data-dir=", "--data-dir takes a folder, not an empty name"},
      {"\"$(printf '\\033[31mred')\"", "unknown command or option '\\x1b[31mred'"},
      {"table \"$(printf '\\033]0;title\\007')\" --x 1 0 9 --y 2 0 9",
       "no formula '\\x1b]0;title\\x07'"},
      {"keys 1 \"$(printf '\\033[2J')\"", "unknown token '\\x1b[2J'"},
      // An empty output name is no standard output, and a table is written as .qvt or .csv.
      {"table 2 --x 1 1 13 --y 2 1 23 -o ''", "-o takes a file name, not an empty one"},
      {"table 2 --x 1 1 13 --y 2 1 23 --output=", "-o takes a file name, not an empty one"},
      {"plot --angle 30 --radius 10 -o ''", "-o takes a file name, not an empty one"},
      {"chart 8 --param 1=1 --x 2 0 360 -o ''", "-o takes a file name, not an empty one"},
      {"table 2 --x 1 1 13 --y 2 1 23 -o t.txt", "-o writes a .qvt or a .csv file"},
      {"table 2 --x 1 1 13 --y 2 1 23 -o t", "-o writes a .qvt or a .csv file"},
  };
  for (const auto& c : cases) {
    const Outcome r = Quorvance(c.Args);
    EXPECT_EQ(r.Status, 2) << c.Args;
    EXPECT_EQ(r.Out, "") << c.Args;
    EXPECT_NE(r.Err.find(c.Said), std::string::npos) << c.Args << "\n" << r.Err;
    EXPECT_EQ(r.Err.find('\x1b'), std::string::npos) << c.Args;
  }
}

// An output that is not a regular file (here a FIFO another program reads) is written
// through, never replaced by a file of the same name.
TEST_F(RangeCommands, TableIntoAFifoWritesThroughIt) {
  const std::string fifo = dir + "/out.qvt";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The reading end is open before the program writes (a table fits in the pipe's buffer), so
  // that a program replacing the FIFO leaves nothing to read rather than a reader waiting.
  const int readEnd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(readEnd, 0);
  const Outcome r = Quorvance("table 'Parabolic Function' --param 1=1 --x 2 0 12 --y 3 0 22 -o " +
                              Path("out.qvt"));
  std::string received;
  char buffer[4096];
  for (ssize_t n; (n = read(readEnd, buffer, sizeof buffer)) > 0;)
    received.append(buffer, static_cast<std::size_t>(n));
  close(readEnd);
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  std::ifstream fixture(std::string(QRV_FIXTURES) + "/../datawin/fixtures/parabolic.qvt",
                        std::ios::binary);
  EXPECT_EQ(received, std::string(std::istreambuf_iterator<char>(fixture), {}));
}

}  // namespace
