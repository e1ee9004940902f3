// Two clerks pressing OK at one moment, each save on a thread of its own
// turn, so that the engines see them at once.
#pragma once

#include <barrier>
#include <functional>
#include <thread>

namespace veltrano::test {

// True when both saves went through.
inline bool BothSavedAtOneMoment(const std::function<bool()>& mine, const std::function<bool()>& theirs) {
    std::barrier together(2);
    bool theirsSaved = false;
    std::thread other([&] {
        together.arrive_and_wait();
        theirsSaved = theirs();
    });
    together.arrive_and_wait();
    const bool mineSaved = mine();
    other.join();
    return mineSaved && theirsSaved;
}

}  // namespace veltrano::test
