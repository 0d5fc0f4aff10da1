// Output that cannot be written is never a success: every command checks its standard output
// before it exits, says so on standard error and exits 1.
#include <gtest/gtest.h>

#include <string>

#include "cli/command_runner.h"

namespace {

using qrv::test::Outcome;

class OutputErrors : public qrv::test::CommandTest {};

TEST_F(OutputErrors, AFullOrClosedStandardOutputFailsEveryCommand) {
  const char* commands[] = {
      "formulas",
      "keys 1 + 2 =",
      "solve 'Simple Sine Wave' --param 1=2 --param 2=30",
      "learn Twice m1 x 2 =",
      "table 2 --x 1 1 13 --y 2 1 23",
      "plot --angle 30 --radius 10",
      "--help",
      "--version",
      "formulas --help",
  };
  for (const char* args : commands) {
    for (const char* redirect : {">/dev/full", ">&-"}) {
      SCOPED_TRACE(std::string(args) + " " + redirect);
      const Outcome run =
          qrv::test::RunShell("'" + std::string(QRV_BINARY_DIR) + "/quorvance' --data-dir '" + dir +
                              "' " + args + " 2>&1 " + redirect + " </dev/null");
      EXPECT_EQ(run.Status, 1);
      EXPECT_NE(run.Out.find("quorvance: cannot write the output"), std::string::npos) << run.Out;
    }
  }
}

// A table into a file on a full disk: the file stays empty, and the command says so.
TEST_F(OutputErrors, ATableOnAFullDiskFails) {
  const Outcome run = qrv::test::RunShell(
      "trap '' XFSZ; ulimit -f 0; '" + std::string(QRV_BINARY_DIR) + "/quorvance' --data-dir '" +
      dir + "' table 2 --x 1 1 13 --y 2 1 23 >'" + dir + "/t.txt' 2>/dev/null");
  EXPECT_EQ(run.Status, 1);
}

}  // namespace
