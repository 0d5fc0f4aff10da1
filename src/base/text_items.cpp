#include "base/text_items.h"

#include <cmath>

#include "base/numeric.h"

namespace qrv {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}

}  // namespace

std::optional<std::string> TextItems::NextText() {
  // Skip blanks and the line ends left from the previous item.
  while (pos_ < text_.size() && (IsBlank(text_[pos_]) || IsLineEnd(text_[pos_]))) ++pos_;
  if (pos_ >= text_.size()) return std::nullopt;
  std::string item;
  if (text_[pos_] == '"') {
    ++pos_;
    bool closed = false;
    while (pos_ < text_.size()) {
      char c = text_[pos_++];
      if (c == '"') {
        if (pos_ < text_.size() && text_[pos_] == '"') {
          item += '"';
          ++pos_;
          continue;
        }
        closed = true;
        break;
      }
      item += c;
    }
    // A text that ends inside quotes has lost the rest of the item.
    if (!closed) return std::nullopt;
    // Anything between the closing quote and the separator is not part of the item.
    while (pos_ < text_.size() && text_[pos_] != ',' && !IsLineEnd(text_[pos_])) ++pos_;
  } else {
    while (pos_ < text_.size() && text_[pos_] != ',' && !IsLineEnd(text_[pos_])) {
      item += text_[pos_++];
    }
    while (!item.empty() && IsBlank(item.back())) item.pop_back();
  }
  if (pos_ < text_.size() && text_[pos_] == ',') {
    ++pos_;
  } else if (pos_ < text_.size() && text_[pos_] == '\r') {
    ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  } else if (pos_ < text_.size() && text_[pos_] == '\n') {
    ++pos_;
  }
  return item;
}

std::optional<double> TextItems::NextNumber() {
  auto item = NextText();
  if (!item) return std::nullopt;
  // Read without the C library, whose reading follows the desktop's decimal comma.
  return ParseDecimal(*item);
}

std::optional<int> TextItems::NextCount(int lo, int hi) {
  auto v = NextNumber();
  if (!v || *v != std::floor(*v) || *v < lo || *v > hi) return std::nullopt;
  return static_cast<int>(*v);
}

std::string FileNumberText(double x) {
  return RoundTripFormat(x);
}

std::string QuotedText(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

}  // namespace qrv
