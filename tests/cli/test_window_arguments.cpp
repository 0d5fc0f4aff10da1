// The window's own arguments (--defaults, a table file) are refused where they cannot mean
// anything, before any window opens.
#include <gtest/gtest.h>

#include <string>

#include "cli/command_runner.h"

namespace {

class WindowArguments : public qrv::test::CommandTest {};

TEST_F(WindowArguments, AreRefusedBesideACommandOrTwice) {
  struct {
    const char* Args;
    const char* Err;
  } cases[] = {
      {"--defaults keys 1", "they take no command"},
      {"table.qvt keys 1", "they take no command"},
      {"one.qvt two.qvt", "the window opens one table file"},
  };
  for (const auto& c : cases) {
    const qrv::test::Outcome run = Quorvance(c.Args);
    EXPECT_EQ(run.Status, 2) << c.Args;
    EXPECT_NE(run.Err.find(c.Err), std::string::npos) << c.Args << ": " << run.Err;
  }
  // A name that is no command, no file and no table file is still an unknown command.
  const qrv::test::Outcome unknown = Quorvance("kyes 1");
  EXPECT_EQ(unknown.Status, 2);
  EXPECT_NE(unknown.Err.find("unknown command or option 'kyes'"), std::string::npos);
}

}  // namespace
