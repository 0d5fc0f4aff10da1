// The keys command run as a user runs it: the program as a subprocess.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cli/command_runner.h"

namespace {

using Result = qrv::test::Outcome;

// Runs `quorvance ARGS` (a shell command line), with `input` on standard input.
Result Quorvance(const std::string& args, const std::string& input = "") {
  std::string pattern = (std::filesystem::temp_directory_path() / "qrv-keys-XXXXXX").string();
  const std::string scratch = mkdtemp(pattern.data());
  Result run = qrv::test::RunQuorvance(args, input, scratch);
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
  return run;
}

TEST(KeysCommand, PrintsTheReadout) {
  struct {
    const char* Args;
    const char* Out;
  } cases[] = {
      {"keys", "0.\n"},
      {"keys 2 + 3 =", "5\n"},
      {"keys 9 - 4 =", "5\n"},  // "-" is the subtract key
      {"keys 1 / 3 =", ".333333333333333\n"},
      {"keys 5 / 0 =", "Error\n"},
      {"keys 1 exp 5", "1E+05\n"},
      {"keys 12.5 dms",
       "12\xC2\xB0"
       "30'00.00\"\n"},
      {"keys 5 +/- '[e^ x]' ln", "-5\n"},  // e to the -5, then its logarithm
      {"keys BASE16 ff", "FF\n"},
      {"keys 'key:2' key:18 key:3 key:17", "5\n"},
      {"keys 'paste:12abc' + 1 =", "13\n"},
      {"keys --param 1=4 --param=2=2.5 m1 x m2 =", "10\n"},
      {"keys --param 1=4 -- m1 x m1 =", "16\n"},
      {"--zoom 2 keys --data-dir /nonexistent 7", "7\n"},
  };
  for (auto& c : cases) {
    Result r = Quorvance(c.Args);
    EXPECT_EQ(r.Status, 0) << c.Args << "\n" << r.Err;
    EXPECT_EQ(r.Out, c.Out) << c.Args;
  }
}

TEST(KeysCommand, JsonObject) {
  Result r = Quorvance("keys --json 2 + 3 =");
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out,
            "{\"display\":\"5\",\"indicator\":\"Total\",\"history\":\"2 + 3 [= | Enter]\","
            "\"x\":5,\"error\":false}\n");
  r = Quorvance("keys --json 1 / 0 =");
  EXPECT_NE(r.Out.find("\"display\":\"Error\""), std::string::npos);
  EXPECT_NE(r.Out.find("\"error\":true"), std::string::npos);
}

TEST(KeysCommand, ReadsOneSequencePerLineFromStandardInput) {
  Result r = Quorvance("keys -", "1 / 3 =\n5 n!\n\n2 + 3 = =\n[e^ x]\n");
  EXPECT_EQ(r.Status, 0) << r.Err;
  // Each line starts from a fresh calculator; an empty line is the start-up display.
  EXPECT_EQ(r.Out, ".333333333333333\n120\n0.\n8\n1\n");
  r = Quorvance("keys --json -- -", "7\n");
  EXPECT_EQ(r.Out.rfind("{\"display\":\"7\"", 0), 0u) << r.Out;
}

TEST(KeysCommand, UnknownTokenPrintsNothingAndExitsWith2) {
  struct {
    const char* Args;
    const char* Input;
    const char* Named;
  } cases[] = {
      {"keys 2 + frobnicate", "", "frobnicate"},
      {"keys 2 --json", "", "--json"},  // from the first token on, everything is a token
      {"keys key:59", "", "key:59"},
      {"keys -", "1 + 2 =\n3 oops\n", "oops"},
  };
  for (auto& c : cases) {
    Result r = Quorvance(c.Args, c.Input);
    EXPECT_EQ(r.Status, 2) << c.Args;
    EXPECT_EQ(r.Out, "") << c.Args;
    EXPECT_NE(r.Err.find(c.Named), std::string::npos) << c.Args << ": " << r.Err;
  }
}

TEST(KeysCommand, BadOptionsAreUsageErrors) {
  for (const char* args : {"keys --param 8=1 5", "keys --param 1 5", "keys --frob 5"}) {
    Result r = Quorvance(args);
    EXPECT_EQ(r.Status, 2) << args;
    EXPECT_EQ(r.Out, "") << args;
    EXPECT_FALSE(r.Err.empty()) << args;
  }
}

TEST(KeysCommand, HelpDescribesOptionsAndTokens) {
  Result r = Quorvance("keys --help");
  EXPECT_EQ(r.Status, 0);
  for (const char* word : {"--param N=VALUE", "--json", "paste:TEXT", "key:N", "clearentry",
                           "base16", "currency", "e^x", "--"}) {
    EXPECT_NE(r.Out.find(word), std::string::npos) << word;
  }
  r = Quorvance("--help");
  EXPECT_NE(r.Out.find("keys"), std::string::npos);
}

}  // namespace
