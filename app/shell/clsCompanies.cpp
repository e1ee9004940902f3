/*
 * Makes the database file of a new company and keeps a list of company entries in memory. The
 * factory path looks up the template, copies it and returns a filled entry the caller owns,
 * without adding it to the list. The list pairs each entry with an optional key and reaches it by
 * position or, through IndexOf, by key. The factories show failures and return null, while the
 * list methods throw Error.
 */
#include "app/shell/clsCompanies.h"

#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/KeyedCollection.h"
#include "common/Prompt.h"
#include "data/schema/CompanyFile.h"
#include "platform/config/IniFile.h"

namespace veltrano {

std::unique_ptr<clsCompany> clsCompanies::NewCompany(std::string_view name, std::string_view /*abbreviation*/,
                                                     std::string_view firstDay, std::string_view lastDay,
                                                     std::string_view location) {
    std::filesystem::path templateFile;
    try {
        // Only the look-up is guarded here, since NewCompanyFromTemplate shows its own failures.
        templateFile = ReadIniValue("PATHS", "EMPTY");
    } catch (const Error& e) {
        ShowMessage(std::to_string(e.Number()) + " " + FailureText(e), Icon::None);
        return nullptr;
    }
    return NewCompanyFromTemplate(templateFile, name, firstDay, lastDay, location);
}

std::unique_ptr<clsCompany> clsCompanies::NewCompanyFromTemplate(const std::filesystem::path& templateFile,
                                                                 std::string_view name, std::string_view firstDay,
                                                                 std::string_view lastDay,
                                                                 std::string_view location) {
    const std::filesystem::path target{std::string(location)};
    try {
        schema::CopyCompanyTemplate(templateFile, target);
    } catch (const Error& e) {
        ShowMessage(std::to_string(e.Number()) + " " + FailureText(e), Icon::None);
        return nullptr;
    } catch (const std::exception& e) {
        // Other standard exceptions, such as those of std::filesystem, are shown under the number
        // kErrUnexpected.
        ShowMessage(std::to_string(kErrUnexpected) + " " + e.what(), Icon::None);
        return nullptr;
    }
    // Made only after the copy succeeded, so a non-null result means the file was created.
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
    // Entries without a key may repeat freely. The check comes before the append, so a refused key
    // leaves the list unchanged.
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
    // The entry lives on the heap, so the reference survives growth of the vector and ends when
    // the entry is removed.
    return *entries_.back().second;
}

std::size_t clsCompanies::IndexOf(std::string_view key) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // Entries without a key are passed over; a result equal to the size means not found.
        if (!entries_[i].first.empty() && EqualsNoCase(entries_[i].first, key)) return i;
    }
    return entries_.size();
}

clsCompany& clsCompanies::Item(std::size_t index) {
    // With three entries 1 to 3 are accepted, and 3 gives entries_[2]; refusing 0 keeps the
    // unsigned subtraction from wrapping.
    if (index < 1 || index > entries_.size()) throw Error(kErrKeyNotFound, kCollectionSource, "Subscript out of range");
    return *entries_[index - 1].second;
}

clsCompany& clsCompanies::Item(std::string_view key) {
    const std::size_t i = IndexOf(key);
    if (key.empty() || i == entries_.size()) throw Error(kErrKeyNotFound, kCollectionSource, "Subscript out of range");
    return *entries_[i].second;
}

void clsCompanies::Remove(std::size_t index) {
    // Called for its range check, which throws before erase could get a bad position.
    Item(index);
    // Later entries move down by one: after Remove(1) the former second entry is number 1.
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index - 1));
}

void clsCompanies::Remove(std::string_view key) {
    // Throws for an unknown key, so IndexOf below gives a real position and not the end.
    Item(key);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(IndexOf(key)));
}

}  // namespace veltrano
