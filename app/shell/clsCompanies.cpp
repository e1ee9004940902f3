#include "app/shell/clsCompanies.h"

#include <system_error>

#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/KeyedCollection.h"
#include "common/Prompt.h"
#include "platform/config/IniFile.h"
#include "platform/db/Connection.h"

namespace veltrano {

namespace {

constexpr const char* kSource = "Veltrano";

void RemoveDatabaseFile(const std::filesystem::path& file) noexcept {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::filesystem::remove(file.string() + suffix, ec);
    }
}

// Copies the template without ever replacing a file: the copy itself refuses
// an existing target, so a file that appears between a check and the copy is
// not overwritten either.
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

std::unique_ptr<clsCompany> clsCompanies::NewCompany(std::string_view name, std::string_view /*abbreviation*/,
                                                     std::string_view firstDay, std::string_view lastDay,
                                                     std::string_view location) {
    std::filesystem::path templateFile;
    try {
        templateFile = ReadIniValue("PATHS", "EMPTY");
    } catch (const Error& e) {
        ShowMessage(std::to_string(e.Number()) + " " + e.Description(), Icon::None);
        return nullptr;
    }
    return NewCompanyFromTemplate(templateFile, name, firstDay, lastDay, location);
}

std::unique_ptr<clsCompany> clsCompanies::NewCompanyFromTemplate(const std::filesystem::path& templateFile,
                                                                 std::string_view name, std::string_view firstDay,
                                                                 std::string_view lastDay,
                                                                 std::string_view location) {
    const std::filesystem::path target{std::string(location)};
    bool copied = false;
    try {
        CopyTemplate(templateFile, target);
        copied = true;
        // Compaction in place: no scratch file in the current folder.
        Connection copy("Provider=Veltrano.File;Data Source=" + target.string());
        copy.Open();
        copy.ExecuteScript("VACUUM");
        copy.Close();
    } catch (const Error& e) {
        if (copied) RemoveDatabaseFile(target);
        ShowMessage(std::to_string(e.Number()) + " " + e.Description(), Icon::None);
        return nullptr;
    } catch (const std::exception& e) {
        if (copied) RemoveDatabaseFile(target);
        ShowMessage(std::to_string(kErrUnexpected) + " " + e.what(), Icon::None);
        return nullptr;
    }
    auto entry = std::make_unique<clsCompany>();
    entry->CompanyName = std::string(name);
    entry->FYFromDate = std::string(firstDay);
    entry->FYToDate = std::string(lastDay);
    entry->ConnectionString = target.string();
    entry->CreatedFile = target;
    return entry;
}

clsCompany& clsCompanies::Add(std::string_view companyName, std::string_view address1, std::string_view address2,
                              std::string_view firstDay, std::string_view lastDay, std::string_view yearCode,
                              std::string_view key) {
    if (!key.empty() && IndexOf(key) != entries_.size()) {
        throw Error(kErrKeyExists, kCollectionSource, "This key is already associated with an element of this collection");
    }
    auto entry = std::make_unique<clsCompany>();
    entry->CompanyName = std::string(companyName);
    entry->Address1 = std::string(address1);
    entry->Address2 = std::string(address2);
    entry->FYFromDate = std::string(firstDay);
    entry->FYToDate = std::string(lastDay);
    entry->FY = std::string(yearCode);
    entries_.emplace_back(std::string(key), std::move(entry));
    return *entries_.back().second;
}

std::size_t clsCompanies::IndexOf(std::string_view key) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].first.empty() && EqualsNoCase(entries_[i].first, key)) return i;
    }
    return entries_.size();
}

clsCompany& clsCompanies::Item(std::size_t index) {
    if (index < 1 || index > entries_.size()) throw Error(kErrKeyNotFound, kCollectionSource, "Subscript out of range");
    return *entries_[index - 1].second;
}

clsCompany& clsCompanies::Item(std::string_view key) {
    const std::size_t i = IndexOf(key);
    if (key.empty() || i == entries_.size()) throw Error(kErrKeyNotFound, kCollectionSource, "Subscript out of range");
    return *entries_[i].second;
}

void clsCompanies::Remove(std::size_t index) {
    Item(index);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index - 1));
}

void clsCompanies::Remove(std::string_view key) {
    Item(key);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(IndexOf(key)));
}

}  // namespace veltrano
