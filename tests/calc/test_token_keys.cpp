// Tokens read as the keys they stand for, without a calculator: what a formula's text holds.
#include <gtest/gtest.h>

#include <vector>

#include "calc/key_tokens.h"
#include "calc/keys.h"

namespace qrv {
namespace {

// Goes from a key number to its token and back, for 0 to kKeyCount - 1. The whole vector is
// compared, so a token that also yields a second key fails.
TEST(TokenKeys, EveryKeysTokenReadsBackAsThatKeyAlone) {
  for (int k = 0; k < kKeyCount; ++k) {
    std::vector<int> keys;
    ASSERT_FALSE(KeyToken(k).empty()) << k;
    EXPECT_EQ(TokenKeys(KeyToken(k), keys), TokenMeaning::Keys) << KeyToken(k);
    EXPECT_EQ(keys, std::vector<int>{k}) << KeyToken(k);
  }
  // The numbers just outside the range on either side give an empty text, which the next test
  // expects to read as Unknown.
  EXPECT_EQ(KeyToken(-1), "");
  EXPECT_EQ(KeyToken(kKeyCount), "");
}

TEST(TokenKeys, ReadsAsTheKeysCommandInBaseTen) {
  const struct {
    const char* Token;
    TokenMeaning Meaning;
    // The keys in press order: a minus sign comes after the digits it negates, so "-2.5E-3" ends
    // in 3 and kChangeSign. Control and Unknown leave the list empty, even for "2+q", whose first
    // two characters are keys on their own.
    std::vector<int> Keys;
  } cases[] = {
      {"12.5", TokenMeaning::Keys, {1, 2, key::kPoint, 5}},
      {"-2.5E-3",
       TokenMeaning::Keys,
       {2, key::kPoint, 5, key::kChangeSign, key::kExp, 3, key::kChangeSign}},
      {"(2+3)*4=",
       TokenMeaning::Keys,
       {key::kOpenParen, 2, key::kAdd, 3, key::kCloseParen, key::kMultiply, 4, key::kEquals}},
      {"X", TokenMeaning::Keys, {key::kMultiply}},
      {"Enter", TokenMeaning::Keys, {key::kEquals}},
      {"[e^ x]", TokenMeaning::Keys, {key::kExpX}},
      {"M7", TokenMeaning::Keys, {key::kParam7}},
      {"key:12", TokenMeaning::Keys, {12}},
      {"alg", TokenMeaning::Control, {}},
      {"clearall", TokenMeaning::Control, {}},
      {"paste:3.5", TokenMeaning::Control, {}},
      {"ff", TokenMeaning::Unknown, {}},  // letters are digits only in base 16
      {"key:59", TokenMeaning::Unknown, {}},
      {"2+q", TokenMeaning::Unknown, {}},
      {"", TokenMeaning::Unknown, {}},
  };
  for (const auto& c : cases) {
    // A new vector for each case keeps one token's keys out of the next comparison.
    std::vector<int> keys;
    EXPECT_EQ(TokenKeys(c.Token, keys), c.Meaning) << c.Token;
    EXPECT_EQ(keys, c.Keys) << c.Token;
  }
}

}  // namespace
}  // namespace qrv
