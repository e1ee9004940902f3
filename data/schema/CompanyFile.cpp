#include "data/schema/CompanyFile.h"

#include <system_error>

#include "common/Error.h"
#include "platform/db/Connection.h"

namespace veltrano::schema {

namespace {

constexpr const char* kSource = "Veltrano";

// The copy itself refuses an existing target, so a file that appears between
// a check and the copy is not overwritten either.
void CopyTemplate(const std::filesystem::path& templateFile, const std::filesystem::path& target) {
    std::error_code ec;
    if (templateFile.empty() || !std::filesystem::is_regular_file(templateFile, ec)) {
        throw Error(53, kSource, "File not found");
    }
    // A relative name would land in whatever folder the program runs from.
    if (target.empty() || !target.is_absolute()) throw Error(75, kSource, "Path/File access error");
    if (std::filesystem::exists(target, ec) || std::filesystem::is_symlink(target, ec)) {
        throw Error(58, kSource, "File already exists");
    }
    if (!std::filesystem::copy_file(templateFile, target, std::filesystem::copy_options::none, ec)) {
        if (ec == std::errc::file_exists) throw Error(58, kSource, "File already exists");
        throw Error(75, kSource, "Path/File access error");
    }
    std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, ec);
}

}  // namespace

void RemoveDatabaseFile(const std::filesystem::path& file) noexcept {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::filesystem::remove(file.string() + suffix, ec);
    }
}

void CopyCompanyTemplate(const std::filesystem::path& templateFile, const std::filesystem::path& target) {
    CopyTemplate(templateFile, target);
    try {
        // Compaction in place: no scratch file in the current folder.
        Connection copy("Provider=Veltrano.File;Data Source=" + target.string());
        copy.Open();
        copy.ExecuteScript("VACUUM");
        copy.Close();
    } catch (...) {
        RemoveDatabaseFile(target);
        throw;
    }
}

}  // namespace veltrano::schema
