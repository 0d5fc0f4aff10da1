#include "cli/console_host.h"

#include <cstdio>

#include "cli/cli.h"

namespace qrv::cli {

ConvAnswer ConsoleHost::Converse(const ConvRequest& request) {
  ConvAnswer answer;
  const bool question = request.Buttons.size() > 1;
  if (question && questions_ == Questions::FirstSilently) return answer;
  if (question) answer.Choice = static_cast<int>(request.Buttons.size()) - 1;
  // The message may name a path or repeat what the user typed: nothing in it reaches the
  // terminal as a control. stdio, not iostream: the window part runs without C++ streams.
  const std::string text = EscapedMessage(request.Message);
  std::fprintf(stderr, "%s: %s\n", prefix_.c_str(), text.c_str());
  return answer;
}

}  // namespace qrv::cli
