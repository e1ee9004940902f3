// An exception must reach its handler from any function, wherever the linker
// put it. At -O2 GCC gives a function of no bytes (here one that is only
// unreachable; more often the empty cold part of a larger one) an FDE
// covering zero bytes at the address of the function after it. A linker that
// keeps that FDE in the unwinder's search table in place of the next
// function's own loses the next function's frame, and a throw from it ends
// the program in std::terminate: the top-level CMakeLists.txt picks the
// linker for this.
#include <gtest/gtest.h>

#include <stdexcept>

namespace veltrano::unwinding {

// Both cold, so that they sit side by side in .text.unlikely, and both
// external, so that neither is dropped.
[[gnu::cold]] void NothingButUnreachable() { __builtin_unreachable(); }
[[gnu::cold, gnu::noinline]] void ThrowFromTheNextFunction() { throw std::runtime_error("reached"); }

namespace {

TEST(Unwinding, AThrowRightAfterAFunctionOfNoBytesReachesItsHandler) {
    EXPECT_THROW(ThrowFromTheNextFunction(), std::runtime_error);
}

}  // namespace
}  // namespace veltrano::unwinding
