// The item rules of the program's text data files: items are separated by line ends or
// commas, blanks around an item are skipped, and a quoted item is the text between its quotes
// (a doubled quote inside stands for one quote).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qrv {

class TextItems {
 public:
  explicit TextItems(std::string_view text) : text_(text) {}

  // The next item as text; nullopt at the end of the text, or for a quoted item whose closing
  // quote is missing (the text was cut).
  std::optional<std::string> NextText();
  // The next item as a number (the whole item must be one); nullopt at the end or for an item
  // that is not a number.
  std::optional<double> NextNumber();
  // The next item as a whole number within lo..hi.
  std::optional<int> NextCount(int lo, int hi);

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// A number as the files write it: plain decimal text without blanks, E notation where the
// number needs it ("6.6732E-11"), with the fewest digits that read back as the same value.
std::string FileNumberText(double x);

// A text as the files write it: in double quotes, a quote inside doubled.
std::string QuotedText(const std::string& text);

}  // namespace qrv
