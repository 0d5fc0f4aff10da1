#include "cli/cli.h"
#include "shell/app.h"

int main(int argc, char** argv) {
  qrv::cli::GlobalOptions options;
  int status = qrv::cli::Main(argc, argv, options);
  if (status != qrv::cli::kOpenWindow) return status;
  return qrv::shell::RunApplication(argc, argv, {options.DataDir, options.Zoom});
}
