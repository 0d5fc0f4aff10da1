// The keys command run as a user runs it: the program as a subprocess.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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
      {"keys 'paste:\u22121,234.50'", "-1234.5\n"},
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
      {"keys bad", "", "bad"},          // letters are digits only in base 16
      {"keys 2+3sqrt", "", "2+3sqrt"},  // a run-together token takes one-character keys only
      {"keys 1e123", "", "1e123"},      // an exponent the keypad cannot type
  };
  for (auto& c : cases) {
    Result r = Quorvance(c.Args, c.Input);
    EXPECT_EQ(r.Status, 2) << c.Args;
    EXPECT_EQ(r.Out, "") << c.Args;
    EXPECT_NE(r.Err.find(c.Named), std::string::npos) << c.Args << ": " << r.Err;
  }
}

TEST(KeysCommand, TokenForms) {
  struct {
    const char* Args;
    const char* Out;
  } cases[] = {
      {"keys 1+2=", "3\n"},           {"keys '(2+3)*4='", "20\n"},
      {"keys -2.5E-3", "-2.5E-03\n"}, {"keys -1 + 3 =", "2\n"},
      {"keys 2 x -3 =", "-6\n"},      {"keys 9 - 4 =", "5\n"},  // a lone minus stays the minus key
      {"keys base16 BAD", "BAD\n"},   {"keys base16 -ff", "-FF\n"},
  };
  for (auto& c : cases) {
    Result r = Quorvance(c.Args);
    EXPECT_EQ(r.Status, 0) << c.Args << "\n" << r.Err;
    EXPECT_EQ(r.Out, c.Out) << c.Args;
  }
}

TEST(KeysCommand, StreamGoesOnPastAnUnknownTokenAndExitsWith2AtTheEnd) {
  Result r = Quorvance("keys -", "1 + 2 =\n3 oops\n4 x 4 =\n5 \x1b[31m\n6\n");
  EXPECT_EQ(r.Status, 2);
  EXPECT_EQ(r.Out, "3\n16\n6\n");
  EXPECT_NE(r.Err.find("line 2: unknown token 'oops'"), std::string::npos) << r.Err;
  // A control character is written as an escape, not sent to the terminal.
  EXPECT_NE(r.Err.find("line 4: unknown token '\\x1b[31m'"), std::string::npos) << r.Err;
  EXPECT_EQ(r.Err.find('\x1b'), std::string::npos);
}

// What the program writes within a generous bound, "" when nothing came (a guard against a hang,
// not a timing check).
std::string ReadLineOrNothing(int fd) {
  std::string got;
  while (got.empty() || got.back() != '\n') {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 20000) <= 0) return "";
    char buf[256];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    got.append(buf, static_cast<std::size_t>(n));
  }
  return got;
}

TEST(KeysCommand, StreamHandsOnEachResultBeforeWaitingForMoreInput) {
  int in[2], out[2];
  ASSERT_EQ(pipe(in), 0);
  ASSERT_EQ(pipe(out), 0);
  const std::string program = std::string(QRV_BINARY_DIR) + "/quorvance";
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    close(in[0]);
    close(in[1]);
    close(out[0]);
    close(out[1]);
    execl(program.c_str(), "quorvance", "keys", "-", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  // The input stays open: each result must come while the program waits for the next line.
  ASSERT_EQ(write(in[1], "2 + 3 =\n", 8), 8);
  EXPECT_EQ(ReadLineOrNothing(out[0]), "5\n");
  ASSERT_EQ(write(in[1], "6 x 7 =\n", 8), 8);
  EXPECT_EQ(ReadLineOrNothing(out[0]), "42\n");
  close(in[1]);
  int status = 0;
  waitpid(pid, &status, 0);
  close(out[0]);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(KeysCommand, StreamRefusesAnOverlongLineAndGoesOn) {
  std::string input = "1 + 1 =\n" + std::string(3u << 20, '7') + "\n2 + 2 =\n";
  Result r = Quorvance("keys -", input);
  EXPECT_EQ(r.Status, 2);
  EXPECT_EQ(r.Out, "2\n4\n");
  EXPECT_NE(r.Err.find("line 2"), std::string::npos) << r.Err;
}

TEST(KeysCommand, CheckExitsWith1WhenTheDisplayEndsInError) {
  struct {
    const char* Args;
    const char* Input;
    int Status;
  } cases[] = {
      {"keys --check 1 / 0 =", "", 1},
      {"keys --check 1 / 0 = clearall 2", "", 0},  // the display no longer shows Error
      {"keys --check 2 + 3 =", "", 0},
      {"keys 1 / 0 =", "", 0},  // without --check an Error is a result like any other
      {"keys --check -", "1 + 1 =\n0 ln\n3\n", 1},
      {"keys --check -", "1 + 1 =\n3\n", 0},
      {"keys --check -", "0 ln\nfrob\n", 2},  // an unknown token outweighs an Error
  };
  for (auto& c : cases) {
    Result r = Quorvance(c.Args, c.Input);
    EXPECT_EQ(r.Status, c.Status) << c.Args << " <<< " << c.Input;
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
  for (const char* word :
       {"--param N=VALUE", "--json", "--check", "paste:TEXT", "key:N", "clearentry", "base16",
        "currency", "e^x", "--", "-2.5E-3", "1+2=", "line number", "status is 2"}) {
    EXPECT_NE(r.Out.find(word), std::string::npos) << word;
  }
  r = Quorvance("--help");
  EXPECT_NE(r.Out.find("keys"), std::string::npos);
}

}  // namespace
