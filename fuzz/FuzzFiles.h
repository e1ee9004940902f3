// The readers of the configuration files take a path, so their fuzz targets
// hand each input over as a file. The files live in a folder of the process's
// own, below $VELTRANO_FUZZ_TMP when set (scripts/fuzz.sh points it into
// memory: the writers sync every file, which a disk would make the slowest
// step of a run), else in the temp folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace veltrano::fuzz {

inline const std::filesystem::path& WorkFolder() {
    static const std::filesystem::path folder = [] {
        const char* chosen = std::getenv("VELTRANO_FUZZ_TMP");
        std::filesystem::path base =
            chosen && *chosen ? std::filesystem::path(chosen) : std::filesystem::temp_directory_path();
        std::string name = (base / "veltrano-fuzz-XXXXXX").string();
        if (!::mkdtemp(name.data())) std::abort();
        std::filesystem::path made = name;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(WorkFolder(), ignored);
        });
        return made;
    }();
    return folder;
}

// Replaces `file` with exactly `bytes`.
inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) std::abort();
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) std::abort();
    if (std::fclose(out) != 0) std::abort();
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace veltrano::fuzz
