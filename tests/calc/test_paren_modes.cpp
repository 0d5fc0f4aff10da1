// Parentheses opened in one notation and closed in the other.
#include <gtest/gtest.h>

#include "calc/calculator.h"

namespace qrv {
namespace {

// A level opened in RPN remembers the key that was executing; closing it after a switch to
// ALG must not take that key for a pending operation (a closing parenthesis there would call
// itself without end).
TEST(ParenModes, LevelOpenedInRpnClosesInAlg) {
  Calculator c;
  c.Start();
  c.NotationClick(0);  // RPN
  c.DispatchKey(32);   // (
  c.DispatchKey(33);   // ) : the executing key is now the closing parenthesis
  c.DispatchKey(32);   // ( saves it for this level
  c.NotationClick(1);  // ALG
  c.DispatchKey(32);
  c.DispatchKey(3);
  c.DispatchKey(33);
  c.DispatchKey(33);
  EXPECT_EQ(c.ParenDepth, 0);
  EXPECT_FALSE(c.ErrorShown);
  c.DispatchKey(18);  // + 2 = still calculates
  c.DispatchKey(2);
  c.DispatchKey(17);
  EXPECT_DOUBLE_EQ(c.XValue, 5);
}

}  // namespace
}  // namespace qrv
