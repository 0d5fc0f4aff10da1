#include "base/host.h"

#include <utility>

#include "base/atomic_file.h"

namespace qrv {

ConvAnswer Say(Host& host, const std::string& message, std::vector<std::string> buttons) {
  ConvRequest request;
  request.Message = message;
  request.Caption = kMessageCaption;
  request.Buttons = std::move(buttons);
  return host.Converse(request);
}

bool Host::WaitFor(const std::string& message, const std::function<bool()>& done,
                   double seconds) {
  Say(*this, message);
  return PollUntil(done, seconds);
}

}  // namespace qrv
