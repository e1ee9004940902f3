// The main program's company register writer: a collection of clsCompany
// entries and the factory NewCompany, which makes the business database of a
// new company as a copy of the empty company template (INI PATHS/EMPTY).
// NewCompany never writes over an existing file: a location that exists is
// refused and left exactly as it was.
// Read next: clsCompany.h (the register rows), frmNewCompany.h (the dialog).
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/shell/clsCompany.h"

namespace veltrano {

class clsCompanies {
public:
    // Copies the template to `location` (mode 0600) and compacts the copy;
    // returns the entry with CompanyName, FYFromDate, FYToDate and
    // ConnectionString (= location) set. On any failure (no template, the
    // location exists or is not an absolute path, the copy or compaction
    // fails) shows "<number>
    // <description>" with the OK button alone and returns null, and removes a
    // copy it made. The abbreviation is accepted and not used.
    std::unique_ptr<clsCompany> NewCompany(std::string_view name, std::string_view abbreviation,
                                           std::string_view firstDay, std::string_view lastDay,
                                           std::string_view location);
    // As above with the template given, for callers that know it.
    std::unique_ptr<clsCompany> NewCompanyFromTemplate(const std::filesystem::path& templateFile,
                                                       std::string_view name, std::string_view firstDay,
                                                       std::string_view lastDay, std::string_view location);

    // Appends an entry (under `key` when not empty; a key already present
    // raises kErrKeyExists). Writes nothing to any database.
    clsCompany& Add(std::string_view companyName, std::string_view address1, std::string_view address2,
                    std::string_view firstDay, std::string_view lastDay, std::string_view yearCode,
                    std::string_view key = {});
    // By 1-based index or by key (without case); kErrKeyNotFound otherwise.
    clsCompany& Item(std::size_t index);
    clsCompany& Item(std::string_view key);
    std::size_t Count() const { return entries_.size(); }
    void Remove(std::size_t index);
    void Remove(std::string_view key);

    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }

private:
    std::size_t IndexOf(std::string_view key) const;
    std::vector<std::pair<std::string, std::unique_ptr<clsCompany>>> entries_;
};

}  // namespace veltrano
