#include <gtest/gtest.h>

#include <vector>

#include "Int32Math.h"
#include "RuntimeDispatch.h"

TEST(RuntimeDispatch, HandsEscapingExceptionsToTheHandlerAndGoesOn) {
  std::vector<std::string> seen;
  SetUnhandledExceptionHandler([&](const RuntimeException& e) { seen.push_back(e.Message()); });
  EXPECT_FALSE(RunGuarded([] { throw NilObjectException(); }));
  EXPECT_FALSE(RunGuarded([] { std::vector<int> v; At(v, 3); }));
  EXPECT_TRUE(RunGuarded([] {}));
  SetUnhandledExceptionHandler(nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{"Nil object", "Index out of bounds"}));
}

TEST(RuntimeDispatch, DerefOfNilRaises) {
  std::shared_ptr<int> none;
  EXPECT_THROW(Deref(none), NilObjectException);
}

TEST(Int32Math, WrapsAndConvertsToPixels) {
  EXPECT_EQ(Int32::Add(2147483647, 1), -2147483647 - 1);
  EXPECT_EQ(Int32::Sub(-2147483647 - 1, 1), 2147483647);
  EXPECT_EQ(Int32::Mul(65536, 65536), 0);
  struct Case { double in; int32_t out; };
  for (Case c : {Case{2.9, 2}, {-2.9, -2}, {1e20, 2147483647}, {-1e20, -2147483647 - 1}, {NAN, 0}})
    EXPECT_EQ(ToPixel(c.in), c.out) << c.in;
}
