#include "cli/console_host.h"

#include <iostream>

namespace qrv::cli {

ConvAnswer ConsoleHost::Converse(const ConvRequest& request) {
  ConvAnswer answer;
  const bool question = request.Buttons.size() > 1;
  if (question && questions_ == Questions::FirstSilently) return answer;
  if (question) answer.Choice = static_cast<int>(request.Buttons.size()) - 1;
  std::string text;
  for (char ch : request.Message)
    if (ch != '\r') text += ch;  // the dialog's line breaks are CR LF
  std::cerr << prefix_ << ": " << text << "\n";
  return answer;
}

}  // namespace qrv::cli
