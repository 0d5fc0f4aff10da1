/*
 * Packs a message and its answer fields into one Converse request under the shared title.
 */
#include "base/host.h"

#include <utility>

namespace qrv {

ConvAnswer Say(Host& host, const std::string& message, std::vector<std::string> buttons) {
  ConvRequest request;
  request.Message = message;
  request.Caption = kMessageCaption;
  request.Buttons = std::move(buttons);
  return host.Converse(request);
}

}  // namespace qrv
