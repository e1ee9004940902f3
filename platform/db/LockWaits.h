// How often the file engine's statements have had to wait for another
// connection's lock, counted for the whole process.
#pragma once

#include <cstdint>

namespace veltrano {

// How many times, in this process, a statement on a file database found
// another connection's lock in its way and began to wait for it. Tests read
// it to know that a second writer really waited behind the first.
std::uint64_t FileLockWaitsBegun();

}  // namespace veltrano
