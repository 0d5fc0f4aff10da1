// What the user typed or a path reaches the terminal without a control character in it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "cli/cli.h"
#include "cli/command_runner.h"

namespace {

using qrv::cli::EscapedToken;

TEST(EscapedToken, ControlsC0AndC1AreEscapedCharactersKept) {
  struct {
    std::string In, Out;
  } cases[] = {
      {"plain text", "plain text"},
      {"a\\b\tc\r", "a\\\\b\\tc\\r"},
      {"\x1b[31m\a", "\\x1b[31m\\x07"},
      {"\x7f", "\\x7f"},
      {"\xc2\x9b"
       "2J",
       "\\xc2\\x9b2J"},                              // U+009B, the one-character CSI
      {"\xc2\x80\xc2\x9f", "\\xc2\\x80\\xc2\\x9f"},  // the ends of the C1 range
      {"\x9b"
       "2J",
       "\\x9b2J"},  // a lone byte a terminal could take for CSI
      {"\x85", "\\x85"},
      {"\xc2\xa0\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80",
       "\xc2\xa0\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"},
      {"\xe9t\xe9", "\xe9t\xe9"},  // Latin-1 bytes above the C1 range stay
      {"\xc2", "\xc2"},            // a sequence cut short
      {"\xc0\x9b", "\xc0\\x9b"},   // an overlong form is no character
      {"\xe2\x82", "\xe2\\x82"},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapedToken(c.In), c.Out) << c.In;
}

class EscapedMessages : public qrv::test::CommandTest {};

// A path with ESC and BEL in a message on standard error, and a C1 control in a token.
TEST_F(EscapedMessages, PathsAndTokensReachTheTerminalEscaped) {
  const std::string odd = dir + "/f\x1b]0;T\a";
  std::filesystem::create_directories(odd);
  ASSERT_EQ(mkfifo((odd + "/qrvnfmla.dat").c_str(), 0600), 0);
  const qrv::test::Outcome listed =
      qrv::test::RunQuorvance("--data-dir '" + odd + "' formulas", "", dir);
  EXPECT_NE(listed.Err.find("f\\x1b]0;T\\x07/qrvnfmla.dat is not a regular file"),
            std::string::npos)
      << listed.Err;
  const qrv::test::Outcome keys = Quorvance("keys 1 \"$(printf '\\302\\2332J')\"");
  EXPECT_EQ(keys.Status, 2);
  EXPECT_NE(keys.Err.find("unknown token '\\xc2\\x9b2J'"), std::string::npos) << keys.Err;
  for (const std::string& err : {listed.Err, keys.Err}) {
    EXPECT_EQ(err.find('\x1b'), std::string::npos);
    EXPECT_EQ(err.find('\a'), std::string::npos);
    EXPECT_EQ(err.find("\xc2\x9b"), std::string::npos);
  }
}

}  // namespace
