// The formula commands run as the user runs them: the program as a subprocess on a data
// folder of its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "cli/command_runner.h"
#include "formulas/formula_file.h"

namespace {

using qrv::test::Outcome;

class FormulaCommands : public qrv::test::CommandTest {};

TEST_F(FormulaCommands, ListSolveLearnAndForget) {
  Outcome list = Quorvance("formulas");
  EXPECT_EQ(list.Status, 0);
  EXPECT_NE(list.Out.find("8\tSimple Sine Wave\tCoefficient\tAngle\n"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(dir + "/qrvncnst.dat"));
  EXPECT_TRUE(std::filesystem::exists(dir + "/qrvnfmla.dat"));

  Outcome sine = Quorvance("solve 'Simple Sine Wave' --param 1=2 --param 2=30");
  EXPECT_EQ(sine.Status, 0);
  EXPECT_EQ(sine.Out, "1\n");

  Outcome learn = Quorvance("learn 'Rectangle Area' --name 1=Width --name 2=Height m1 x m2 =");
  EXPECT_EQ(learn.Status, 0);
  EXPECT_EQ(learn.Out, "13\n");
  EXPECT_EQ(std::filesystem::file_size(dir + "/qrvnfmla.dat"), 2u * 1656);
  EXPECT_NE(Quorvance("formulas").Out.find("13\tRectangle Area\tWidth\tHeight\n"),
            std::string::npos);

  EXPECT_EQ(Quorvance("solve 13 --param 1=3 --param 2=4").Out, "12\n");

  Outcome builtin = Quorvance("forget 12");
  EXPECT_EQ(builtin.Status, 1);
  EXPECT_NE(Err().find("This particular formula is internal to the program"), std::string::npos);

  Outcome forget = Quorvance("forget 'Rectangle Area'");
  EXPECT_EQ(forget.Status, 0);
  EXPECT_EQ(Quorvance("formulas").Out, list.Out);
}

TEST_F(FormulaCommands, LearnStoresTheBayAndRpn) {
  Outcome learn = Quorvance(
      "learn Sum --rpn --param 1=2 --to 1=20 --axis 1=x --name 1=First --param 2=5 m1 enter "
      "m2 enter");
  ASSERT_EQ(learn.Status, 0);
  std::ifstream in(dir + "/qrvnfmla.dat", std::ios::binary);
  std::string file(std::istreambuf_iterator<char>(in), {});
  ASSERT_EQ(file.size(), 2u * 1656);
  const std::size_t r = 1656;
  EXPECT_EQ(file.substr(r, 4), "Sum ");
  EXPECT_EQ(file[r + 130], 0);                   // NotationIndex: RPN
  EXPECT_EQ(file.substr(r + 690, 6), "First ");  // ParamNames(0)
  EXPECT_EQ(file[r + 1586], 1);                  // AxisMarks(0): x
  EXPECT_EQ(file.substr(r + 1600, 8), std::string("\0\0\0\0\0\0\x34\x40", 8));  // 20
  // Its stored values come back when it is chosen.
  EXPECT_EQ(Quorvance("solve Sum").Out, "7\n");
}

// The listing prints the texts as the file gives them back: blanks inside and letters outside
// ASCII kept, the field's padding (and blanks typed at the end) not.
TEST_F(FormulaCommands, ListingShowsStoredTextsWithoutTheirPadding) {
  ASSERT_EQ(Quorvance("learn 'Gr\xC3\xB6\xC3\x9F"
                      "e  der Fl\xC3\xA4"
                      "che ' --name '1=Kante  a' "
                      "--name '3=Preis \xE2\x82\xAC ' m1 x m3 =")
                .Status,
            0);
  const Outcome listed = Quorvance("formulas");
  EXPECT_NE(listed.Out.find("\n13\tGr\xC3\xB6\xC3\x9F"
                            "e  der Fl\xC3\xA4"
                            "che\tKante  a\tPreis "
                            "\xE2\x82\xAC\n"),
            std::string::npos)
      << listed.Out;
  EXPECT_EQ(Quorvance("solve 'Gr\xC3\xB6\xC3\x9F"
                      "e  der Fl\xC3\xA4"
                      "che' --param 1=3 --param 3=4")
                .Out,
            "12\n");
}

// Two loops of learn on one data folder at the same time, as two users' scripts might run
// them: every formula is kept.
TEST_F(FormulaCommands, TwoLearnLoopsAtOnceKeepEveryFormula) {
  std::ofstream(dir + "/loop.sh") << "for i in $(seq 40); do\n  '" << QRV_BINARY_DIR
                                  << "/quorvance' --data-dir '" << dir
                                  << "' learn \"$1 $i\" m1 x 2 = >/dev/null || exit 1\ndone\n";
  const std::string loop = "sh '" + dir + "/loop.sh' ";
  const std::string both = loop + "A & a=$!; " + loop + "B & b=$!; wait $a && wait $b";
  ASSERT_EQ(std::system(both.c_str()), 0);
  const Outcome listed = Quorvance("formulas");
  ASSERT_EQ(listed.Status, 0);
  EXPECT_EQ(std::count(listed.Out.begin(), listed.Out.end(), '\n'), 12 + 80);
  EXPECT_NE(listed.Out.find("\tA 40\n"), std::string::npos);
  EXPECT_NE(listed.Out.find("\tB 40\n"), std::string::npos);
}

// A formula named by its number is that entry of the list, also when the file holds others
// around it; a number past the list is a name; a file shorter than its count is still
// reported as damaged.
TEST_F(FormulaCommands, SolveByNumberFindsTheEntry) {
  ASSERT_EQ(Quorvance("learn Double m1 x 2 =").Out, "13\n");
  ASSERT_EQ(Quorvance("learn Triple m1 x 3 =").Out, "14\n");
  ASSERT_EQ(Quorvance("learn 20 m1 x 5 =").Out, "15\n");
  EXPECT_EQ(Quorvance("solve 13 --param 1=2").Out, "4\n");
  EXPECT_EQ(Quorvance("solve 14 --param 1=2").Out, "6\n");
  EXPECT_EQ(Quorvance("solve 20 --param 1=2").Out, "10\n");
  EXPECT_EQ(Quorvance("solve 2 --param 1=2 --param 2=10").Out, "125.6637\n");
  EXPECT_EQ(Quorvance("solve 16").Status, 2);
  {
    std::fstream file(dir + "/qrvnfmla.dat", std::ios::binary | std::ios::in | std::ios::out);
    file.put('\x05');  // counts five formulas, holds three
  }
  Outcome damaged = Quorvance("solve 14 --param 1=2");
  EXPECT_EQ(damaged.Out, "6\n");
  EXPECT_NE(Err().find("could not be read"), std::string::npos);
}

TEST_F(FormulaCommands, UsageErrors) {
  EXPECT_EQ(Quorvance("solve 99").Status, 2);
  EXPECT_EQ(Quorvance("solve 1 --param 8=1").Status, 2);
  EXPECT_EQ(Quorvance("learn X m1 nosuchkey").Status, 2);
  EXPECT_NE(Err().find("nosuchkey"), std::string::npos);
  EXPECT_EQ(Quorvance("learn X --axis 1=z m1").Status, 2);
  EXPECT_EQ(Quorvance("formulas extra").Status, 2);
  EXPECT_EQ(std::filesystem::file_size(dir + "/qrvnfmla.dat"), 0u);
}

}  // namespace

namespace {

// The text commands start without Qt: the dynamic loader, asked to name each library it loads,
// names none of Qt's and not the window part; a picture command loads them.
TEST_F(FormulaCommands, TextCommandsLoadNeitherQtNorTheWindowPart) {
  struct {
    std::string Args;
    bool LoadsWindowPart;
  } cases[] = {
      {"keys 2 + 3 =", false},
      {"formulas", false},
      {"solve 2 --param 1=2 --param 2=10", false},
      {"learn Twice m1 x 2 =", false},
      {"forget 13", false},
      {"table 2 --x 1 1 13 --y 2 1 23", false},
      {"table 2 --x 1 1 13 --y 2 1 23 -o " + Path("t.csv"), false},
      {"plot --angle 30 --radius 10", true},
  };
  setenv("LD_DEBUG", "files", 1);
  for (auto& c : cases) {
    Outcome run = Quorvance(c.Args);
    EXPECT_EQ(run.Status, 0) << c.Args;
    const bool qt = run.Err.find("libQt6") != std::string::npos;
    const bool part = run.Err.find("quorvance-window") != std::string::npos;
    EXPECT_EQ(qt, c.LoadsWindowPart) << c.Args;
    EXPECT_EQ(part, c.LoadsWindowPart) << c.Args;
  }
  unsetenv("LD_DEBUG");
}

}  // namespace

namespace {

// A learn that finds the list full when it saves (another instance stored the last formula
// while it recorded) prints no number and fails. The late learn is held while it records: its
// standard error is a full pipe, and it says that keys past the 249th are not recorded.
TEST_F(FormulaCommands, ALearnThatFindsTheListFullWhenItSavesFailsWithoutANumber) {
  qrv::FormulaRecord filler;
  filler.Name = "Filler";
  std::ofstream(dir + "/qrvnfmla.dat", std::ios::binary)
      << qrv::EncodeFormulaFile(std::vector<qrv::FormulaRecord>(qrv::kMaxUserFormulas - 1, filler));
  int err[2];
  ASSERT_EQ(pipe(err), 0);
  fcntl(err[1], F_SETFL, O_NONBLOCK);
  const std::string fill(4096, 'x');
  while (write(err[1], fill.data(), fill.size()) > 0) {
  }
  fcntl(err[1], F_SETFL, 0);
  const std::string binary = std::string(QRV_BINARY_DIR) + "/quorvance", out = dir + "/late.out";
  std::vector<std::string> args = {binary, "--data-dir", dir, "learn", "Late", "m1"};
  args.resize(args.size() + 260, "1");
  const pid_t late = fork();
  ASSERT_GE(late, 0);
  if (late == 0) {
    dup2(err[1], 2);
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(o, 1);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  close(err[1]);
  // Held once it writes to the full pipe.
  bool held = false;
  for (int i = 0; i < 1000 && !held; ++i) {
    held = qrv::test::ReadWhole("/proc/" + std::to_string(late) + "/wchan").find("pipe_write") !=
           std::string::npos;
    if (!held) usleep(10000);
  }
  EXPECT_TRUE(held);
  EXPECT_EQ(Quorvance("learn Quicker m1 x 2 =").Out, "1012\n");
  std::string drained;
  char buffer[65536];
  for (ssize_t n; (n = read(err[0], buffer, sizeof buffer)) > 0;) drained.append(buffer, n);
  close(err[0]);
  int status = 0;
  waitpid(late, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(qrv::test::ReadWhole(out), "");
  EXPECT_NE(drained.find("holds at most 1000 learned formulas"), std::string::npos);
  EXPECT_EQ(std::filesystem::file_size(dir + "/qrvnfmla.dat"), 1001u * 1656);
}

}  // namespace

namespace {

// A name the formula file cannot hold exactly is refused with the reason, nothing stored; one it
// can hold (letters of Windows-1252, blanks at the end) is taken.
TEST_F(FormulaCommands, LearnRefusesANameTheFileCannotHold) {
  const std::string long129(129, 'n'), long128(128, 'n');
  ASSERT_EQ(Quorvance("formulas").Status, 0);
  struct {
    std::string Args, Said;
  } refused[] = {
      {"learn '\xe6\x97\xa5\xe6\x9c\xac' m1 =", "the formula's name holds '\xe6\x97\xa5'"},
      {"learn " + long129 + " m1 =", "is 129 characters long"},
      {"learn \"$(printf 'Tab\tbed')\" m1 =", "holds a tab"},
      {"learn \"$(printf 'Two\nlines')\" m1 =", "holds a control character"},
      {"learn Fine --name '2=\xe6\x97\xa5' m1 =", "--name 2: the parameter's name holds"},
      {"learn Fine --name 1=" + long129 + " m1 =", "--name 1: the parameter's name is 129"},
  };
  for (const auto& c : refused) {
    const Outcome run = Quorvance(c.Args);
    EXPECT_EQ(run.Status, 2) << c.Args;
    EXPECT_EQ(run.Out, "") << c.Args;
    EXPECT_NE(run.Err.find(c.Said), std::string::npos) << c.Args << "\n" << run.Err;
  }
  EXPECT_EQ(std::filesystem::file_size(dir + "/qrvnfmla.dat"), 0u);
  EXPECT_EQ(Quorvance("learn '" + long128 + "   ' --name '1=Pr\xe2\x82\xac' m1 =").Out, "13\n");
  EXPECT_EQ(Quorvance("solve " + long128 + " --param 1=4").Out, "4\n");
}

}  // namespace
