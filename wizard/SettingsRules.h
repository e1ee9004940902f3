// The checks and proposals of the company settings step, without windows:
// the financial year proposed for a day, the year code, and the validation
// that runs before anything is made (a field left empty, a year whose first
// day lies after its last). The window shows the message and puts the focus
// on the field named.
// Read next: CompanyCreation.h (what Next does once these pass).
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/Date.h"

namespace veltrano::wizard {

// The April-to-March year holding `today`: January to March belong to the
// year that began the April before.
std::pair<Date, Date> ProposedYear(const Date& today);

// Refuses a year that would end before it begins.
inline constexpr const char* kYearReversedText = "The financial year's first day lies after its last day.";

enum class SettingsField { Name, Alias, Location, FromDate };

struct SettingsProblem {
    SettingsField field;
    std::string message;
};

struct SettingsInput {
    std::string name;
    std::string alias;
    std::string location;
    Date from;
    Date to;
};

// The first problem, in the order name, alias, location, dates; nothing when
// all pass. Texts are compared with the empty text as typed (blanks pass).
std::optional<SettingsProblem> ValidateSettings(const SettingsInput& input);

// The step's pages in the order of the tree, the order Next leads through
// them: name, address, contact, financial year, the taxes. Next makes the
// company only once every one of them has been shown, so that no particular
// (the financial year least of all) is taken without the user seeing it.
inline constexpr int kSettingsPageOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
// The page that holds a field Next checks.
int PageOfField(SettingsField field);
// Where Next goes from `current`: the page after it in the order, whether
// shown before or not (a page the arrows passed over in the tree is still
// to be read); from the last page, the first page not in `shown`; nothing
// when every page has been shown.
std::optional<int> NextSettingsPage(const std::set<int>& shown, int current);

// The states the attribute template of `templatesFolder` gives (its "ST"
// rows), in its order, offered by the address page's State box; none when
// the template cannot be read (the box then takes what is typed).
std::vector<std::string> TemplateStates(const std::filesystem::path& templatesFolder);

}  // namespace veltrano::wizard
