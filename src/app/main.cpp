// One command, `quorvance`: the text commands run here without Qt; the window, `chart` and
// `plot` are in the window part, loaded only for them.
#include "cli/cli.h"
#include "cli/text/window_part.h"

int main(int argc, char** argv) {
  qrv::cli::GuardStandardFiles();
  qrv::cli::GlobalOptions options;
  int status = qrv::cli::Main(argc, argv, options);
  if (status != qrv::cli::kOpenWindow) return status;
  return qrv::cli::OpenWindow(argc, argv, options);
}
