/*
 * Checks that a task gets a large stack on a thread of its own, that its results and exceptions
 * reach the caller, and that too small a stack size falls back to the calling thread.
 */
#include "app/large_stack.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <thread>

#include "syntax/fatal_error.h"

namespace velmo {
namespace {

// Recursion whose frames hold a kilobyte each: far beyond a default 8 MiB stack at this depth.
int descend(int depth) {
  // Being volatile, the array is really written and read, so a level of recursion keeps its
  // kilobyte of stack.
  volatile char frame[1024];
  std::memset(const_cast<char*>(frame), depth & 0x7f, sizeof frame);
  return depth == 0 ? frame[7] : descend(depth - 1) + (frame[depth % sizeof frame] & 1);
}

TEST(LargeStack, RunsRecursionFarDeeperThanTheDefaultStack) {
  int result = -1;
  runOnLargeStack([&] { result = descend(100'000); });
  // A frame is filled with the low seven bits of its depth, so odd depths add 1 and even ones 0; 1
  // to 100,000 holds 50,000 odd depths.
  EXPECT_EQ(result, 50'000);
}

TEST(LargeStack, RunsOnAThreadOfItsOwnAndWaitsForIt) {
  std::thread::id ranOn;
  runOnLargeStack([&] { ranOn = std::this_thread::get_id(); });
  EXPECT_NE(ranOn, std::thread::id());
  EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST(LargeStack, CarriesExceptionsBackToTheCaller) {
  try {
    runOnLargeStack([] { throw FatalError("typevar not found"); });
    FAIL() << "nothing was thrown";
  } catch (const FatalError& error) {
    EXPECT_STREQ(error.what(), "typevar not found");
  }
  EXPECT_THROW(runOnLargeStack([] { throw std::bad_alloc(); }), std::bad_alloc);
}

TEST(LargeStack, TooSmallAStackRunsOnTheCallingThread) {
  std::thread::id ranOn;
  runOnLargeStack([&] { ranOn = std::this_thread::get_id(); }, 1 << 20);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_THROW(runOnLargeStack([] { throw FatalError("x"); }, 1 << 20), FatalError);
}

}  // namespace
}  // namespace velmo
