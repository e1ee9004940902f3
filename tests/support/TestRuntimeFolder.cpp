// Linked into every test program (veltrano_add_gtest): Qt's runtime folder
// is the build's own (VELTRANO_TEST_RUNTIME_DIR, which CTest also pins as
// XDG_RUNTIME_DIR), private to this user. A program started without the
// pinned environment (test discovery, a run by hand) is given it too, and a
// folder that went since the configure step is made again, mode 0700, before
// main, so Qt never makes one of its own in the shared temporary folder.
#include <cstdlib>
#include <string>

#include <sys/stat.h>

namespace {

const bool kPrivateRuntimeFolder = [] {
    const char* pinned = std::getenv("XDG_RUNTIME_DIR");
    const std::string folder = pinned && *pinned ? pinned : VELTRANO_TEST_RUNTIME_DIR;
    if (!pinned || !*pinned) setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    // An existing folder keeps its mode: only a folder made here is ours to set.
    mkdir(folder.c_str(), 0700);
    return true;
}();

}  // namespace
