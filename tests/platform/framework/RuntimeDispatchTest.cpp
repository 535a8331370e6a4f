/*
 * Checks how escaping exceptions are contained, how a nil pointer raises, and how integer
 * arithmetic behaves at its limits. RunGuarded runs a callable and returns true if it finishes;
 * otherwise it passes the exception to the handler set beforehand and returns false. That handler
 * outlives the call that set it, so the tests clear it again.
 */
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "Int32Math.h"
#include "RuntimeDispatch.h"

TEST(RuntimeDispatch, HandsEscapingExceptionsToTheHandlerAndGoesOn) {
  std::vector<std::string> seen;
  SetUnhandledExceptionHandler([&](const RuntimeException& e) { seen.push_back(e.Message()); });
  EXPECT_FALSE(RunGuarded([] { throw NilObjectException(); }));
  EXPECT_FALSE(RunGuarded([] { std::vector<int> v; At(v, 3); }));
  EXPECT_TRUE(RunGuarded([] {}));
  // The handler holds a reference to the local vector, so it must be gone before this test
  // returns.
  SetUnhandledExceptionHandler(nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{"Nil object", "Index out of bounds"}));
}

// Telling the user takes memory and windows: a handler that fails while reporting (no memory
// left for the message box) leaves the report on the standard error, and the program goes on.
TEST(RuntimeDispatch, AHandlerThatFailsToReportDoesNotEndTheProgram) {
  int tries = 0;
  SetUnhandledExceptionHandler([&](const RuntimeException&) {
    ++tries;
    throw std::bad_alloc();
  });
  testing::internal::CaptureStderr();
  EXPECT_FALSE(RunGuarded([] { throw std::bad_alloc(); }));
  const std::string said = testing::internal::GetCapturedStderr();
  SetUnhandledExceptionHandler(nullptr);
  // The handler's own exception is not handed back to it, which could repeat without end.
  EXPECT_EQ(tries, 1);
  EXPECT_NE(said.find("Unhandled exception: std::bad_alloc"), std::string::npos) << said;
}

TEST(RuntimeDispatch, DerefOfNilRaises) {
  std::shared_ptr<int> none;
  EXPECT_THROW(Deref(none), NilObjectException);
}

TEST(Int32Math, WrapsAndConvertsToPixels) {
  EXPECT_EQ(Int32::Add(2147483647, 1), -2147483647 - 1);
  EXPECT_EQ(Int32::Sub(-2147483647 - 1, 1), 2147483647);
  // The product is 2 to the power 32, whose low 32 bits are all zero.
  EXPECT_EQ(Int32::Mul(65536, 65536), 0);
  struct Case { double in; int32_t out; };
  // Conversion drops the fraction towards zero, clamps to the int32_t range and turns NaN into 0.
  for (Case c : {Case{2.9, 2}, {-2.9, -2}, {1e20, 2147483647}, {-1e20, -2147483647 - 1}, {NAN, 0}})
    EXPECT_EQ(ToPixel(c.in), c.out) << c.in;
}
