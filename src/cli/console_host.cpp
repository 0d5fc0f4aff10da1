#include "cli/console_host.h"

#include <cstdio>

namespace qrv::cli {

ConvAnswer ConsoleHost::Converse(const ConvRequest& request) {
  ConvAnswer answer;
  const bool question = request.Buttons.size() > 1;
  if (question && questions_ == Questions::FirstSilently) return answer;
  if (question) answer.Choice = static_cast<int>(request.Buttons.size()) - 1;
  std::string text;
  for (char ch : request.Message)
    if (ch != '\r') text += ch;  // the dialog's line breaks are CR LF
  // stdio, not iostream: the window part runs without C++ streams.
  std::fprintf(stderr, "%s: %s\n", prefix_.c_str(), text.c_str());
  return answer;
}

}  // namespace qrv::cli
