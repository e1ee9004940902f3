// A configuration folder of its own for one test: VELTRANO_HOME points at a
// fresh folder until the object goes, then back at what it was, and the
// folder is removed. What a screen remembers in the registry then never
// reaches the machine's, nor a test running beside it in another process.
// Read next: platform/config/Registry.h.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace veltrano::test {

class ScopedHome {
public:
    ScopedHome() {
        char pattern[] = "/tmp/veltrano-home-XXXXXX";
        EXPECT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
        if (const char* old = std::getenv("VELTRANO_HOME")) old_ = old;
        ::setenv("VELTRANO_HOME", folder_.c_str(), 1);
    }
    ~ScopedHome() {
        if (old_) ::setenv("VELTRANO_HOME", old_->c_str(), 1);
        else ::unsetenv("VELTRANO_HOME");
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    ScopedHome(const ScopedHome&) = delete;
    ScopedHome& operator=(const ScopedHome&) = delete;

    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::optional<std::string> old_;
};

}  // namespace veltrano::test
