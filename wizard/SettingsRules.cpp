#include "wizard/SettingsRules.h"

#include "common/AsciiText.h"
#include "common/Error.h"
#include "wizard/TemplateTable.h"

namespace veltrano::wizard {

std::pair<Date, Date> ProposedYear(const Date& today) {
    const int first = today.Month() <= 3 ? today.Year() - 1 : today.Year();
    return {*Date::FromParts(first, 4, 1), *Date::FromParts(first + 1, 3, 31)};
}

std::optional<SettingsProblem> ValidateSettings(const SettingsInput& input) {
    if (input.name.empty()) return SettingsProblem{SettingsField::Name, "Please enter Company Name."};
    if (input.alias.empty()) return SettingsProblem{SettingsField::Alias, "Please enter Abbriviation."};
    if (input.location.empty()) {
        return SettingsProblem{SettingsField::Location, "Please select location to store database."};
    }
    if (input.to < input.from) {
        return SettingsProblem{SettingsField::FromDate, kYearReversedText};
    }
    return std::nullopt;
}

int PageOfField(SettingsField field) { return field == SettingsField::FromDate ? 3 : 0; }

std::optional<int> NextSettingsPage(const std::set<int>& shown, int current) {
    std::optional<int> before;
    bool passed = false;
    for (int page : kSettingsPageOrder) {
        if (page == current) {
            passed = true;
            continue;
        }
        if (shown.count(page)) continue;
        if (passed) return page;
        if (!before) before = page;
    }
    return before;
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
