/*
 * Builds the program's messages and its lock waiting on a Host's Converse and WaitFor.
 */
#include "base/host.h"

#include <algorithm>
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

bool Host::WaitFor(const std::string& message, const std::function<bool()>& done, double seconds) {
  Say(*this, message);
  return PollUntil(done, seconds);
}

void Tell(Host& host, const std::vector<std::string>& messages) {
  for (const std::string& m : messages)
    if (!m.empty()) Say(host, m);
}

LockWaiter HostLockWaiter(Host* host) {
  return [host](const std::string& notice, const std::function<bool()>& taken) {
    // LockNoticeSeconds have already passed when the waiter is called, so the difference is what
    // remains, or zero if the notice time is the longer. The host is held as a pointer and must
    // outlive the waiter.
    const double rest = std::max(0.0, LockGiveUpSeconds - LockNoticeSeconds);
    return host ? host->WaitFor(notice, taken, rest) : PollUntil(taken, rest);
  };
}

}  // namespace qrv
