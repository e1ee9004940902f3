/*
 * Answers the settings step's questions from plain values and keeps no state: the caller passes a
 * date, the typed texts or the set of pages shown, and acts on the result. A field refused by
 * ValidateSettings is turned into its page by PageOfField. Only TemplateStates reads a file, and
 * it answers a template error with an empty list.
 */
#include "wizard/SettingsRules.h"

#include <algorithm>
#include <iterator>

#include "common/AsciiText.h"
#include "common/Error.h"
#include "wizard/TemplateTable.h"

namespace veltrano::wizard {

std::pair<Date, Date> ProposedYear(const Date& today) {
    // 10 February 2024 has month 2, so first is 2023 and the year runs from 1 April 2023 to 31
    // March 2024; 1 April 2024 gives 2024.
    const int first = today.Month() <= 3 ? today.Year() - 1 : today.Year();
    return {*Date::FromParts(first, 4, 1), *Date::FromParts(first + 1, 3, 31)};
}

std::optional<SettingsProblem> ValidateSettings(const SettingsInput& input) {
    if (input.name.empty()) return SettingsProblem{SettingsField::Name, "Please enter Company Name."};
    if (input.alias.empty()) return SettingsProblem{SettingsField::Alias, "Please enter Abbriviation."};
    if (input.location.empty()) {
        return SettingsProblem{SettingsField::Location, "Please select location to store database."};
    }
    // Equal dates pass, so a year of a single day is accepted.
    if (input.to < input.from) {
        return SettingsProblem{SettingsField::FromDate, kYearReversedText};
    }
    return std::nullopt;
}

int PageOfField(SettingsField field) { return field == SettingsField::FromDate ? 3 : 0; }

std::optional<int> NextSettingsPage(const std::set<int>& shown, int current) {
    // The gap is looked for first because it decides whether any page is left; it becomes the
    // target only when current has no successor. With only page 5 unseen, current 2 leads to 3 and
    // current 11 leads to 5.
    std::optional<int> unseen;
    for (int page : kSettingsPageOrder) {
        if (!shown.count(page)) {
            unseen = page;
            break;
        }
    }
    if (!unseen) return std::nullopt;
    const auto* at = std::find(std::begin(kSettingsPageOrder), std::end(kSettingsPageOrder), current);
    if (at != std::end(kSettingsPageOrder) && at + 1 != std::end(kSettingsPageOrder)) return *(at + 1);
    return unseen;
}

std::vector<std::string> TemplateStates(const std::filesystem::path& templatesFolder) {
    std::vector<std::string> states;
    try {
        const TemplateTable table = TemplateTable::Load(templatesFolder / "AttributeMaster.csv");
        for (std::size_t row = 0; row < table.RowCount(); ++row) {
            if (TrimBlanks(table.Text(row, "AttributeType")) != "ST") continue;
            const std::string name(TrimBlanks(table.Text(row, "Name")));
            if (!name.empty()) states.push_back(name);
        }
    } catch (const Error&) {
        // The general masters step reports a damaged template; here the box
        // only offers fewer names.
        states.clear();
    }
    return states;
}

}  // namespace veltrano::wizard
