// What the order-file tests share: a private folder for the files of one
// case, removed with them, and a "dd/MM/yyyy" day.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/Date.h"

namespace veltrano::test {

class OrderFileFolder {
public:
    OrderFileFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "veltrano-orders-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~OrderFileFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    OrderFileFolder(const OrderFileFolder&) = delete;
    OrderFileFolder& operator=(const OrderFileFolder&) = delete;

    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    static void Write(const std::filesystem::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

private:
    std::filesystem::path path_;
};

inline Date OrderFileDay(const char* text) { return *ParseDate(text, kDatePattern); }

}  // namespace veltrano::test
