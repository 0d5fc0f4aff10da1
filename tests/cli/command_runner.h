// Runs the built program as a user runs it: a subprocess, its standard output, standard error
// and exit status, on a data folder of its own.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace qrv::test {

struct Outcome {
  int Status = -1;
  std::string Out;
  std::string Err;
};

inline std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs a shell command line: its standard output and exit status (-1 when it could not run or
// did not exit).
inline Outcome RunShell(const std::string& command) {
  Outcome run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buf;
  std::size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) run.Out.append(buf.data(), n);
  const int status = pclose(pipe);
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Runs `quorvance ARGS` (ARGS is a shell command line) with `input` on standard input; the
// scratch files for the input and standard error go into `scratch`.
inline Outcome RunQuorvance(const std::string& args, const std::string& input,
                            const std::string& scratch) {
  const std::string in = scratch + "/stdin", err = scratch + "/err";
  {
    std::ofstream f(in, std::ios::binary);
    f << input;
  }
  const std::string command =
      std::string(QRV_BINARY_DIR) + "/quorvance " + args + " <'" + in + "' 2>'" + err + "'";
  Outcome run = RunShell(command);
  run.Err = ReadWhole(err);
  return run;
}

// Runs `quorvance ARGS` as on a full disk: a file-size limit of nothing fails every write to a
// file (its signal ignored, so that the program sees the write's error, as on a full disk).
// Standard error comes with standard output, since no file could hold it.
inline Outcome RunQuorvanceOnFullDisk(const std::string& args) {
  const std::string command = std::string("trap '' XFSZ; ulimit -f 0; exec '") + QRV_BINARY_DIR +
                              "/quorvance' " + args + " </dev/null 2>&1";
  return RunShell(command);
}

// A test with a fresh data folder for the program, removed afterwards.
class CommandTest : public ::testing::Test {
 protected:
  CommandTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qrv-cli-XXXXXX").string();
    dir = mkdtemp(pattern.data());
  }
  ~CommandTest() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // Runs `quorvance --data-dir DIR ARGS`.
  Outcome Quorvance(const std::string& args, const std::string& input = "") {
    return RunQuorvance("--data-dir '" + dir + "' " + args, input, dir);
  }
  Outcome QuorvanceOnFullDisk(const std::string& args) {
    return RunQuorvanceOnFullDisk("--data-dir '" + dir + "' " + args);
  }
  std::string Err() const { return ReadWhole(dir + "/err"); }
  std::string Read(const std::string& name) const { return ReadWhole(dir + "/" + name); }
  std::string Path(const std::string& name) const { return "'" + dir + "/" + name + "'"; }

  std::string dir;
};

}  // namespace qrv::test
