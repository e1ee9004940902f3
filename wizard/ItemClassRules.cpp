#include "wizard/ItemClassRules.h"

#include <exception>

#include "business/items/boItemClassImportExport.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Prompt.h"
#include "platform/config/Registry.h"
#include "wizard/CompanyCreation.h"
#include "wizard/TemplateTable.h"
#include "wizard/WizardAccounts.h"

namespace veltrano::wizard {

namespace {

void Say(const std::string& text) { ShowMessage(text, Icon::Information, kWizardTitle); }

}  // namespace

std::vector<ItemClassTemplate> FillItemClassList(const std::filesystem::path& templatesFolder) {
    std::vector<ItemClassTemplate> list;
    try {
        const TemplateTable table = TemplateTable::Load(templatesFolder / kItemClassList);
        for (std::size_t row = 0; row < table.RowCount(); ++row) {
            list.push_back({table.Required(row, "IC_Title"), table.Required(row, "IC_FileName")});
        }
    } catch (const Error& e) {
        Say("Error in geting Item Master List. \n" + e.Description());
    }
    return list;
}

bool ImportItemClasses(const std::shared_ptr<daCommon>& company, const std::filesystem::path& templatesFolder,
                       const std::vector<std::string>& files, Registry& registry,
                       const std::function<void(const std::string&)>& status) {
    if (files.empty()) return true;
    const auto tell = [&](const char* text) {
        if (status) status(text);
    };
    tell("Wait...,Creating ProductMaster may take several Minutes");
    boItemClassImportExport import;
    import.Initial(company);
    tell("Wait...,Filling Item may take several Minutes");
    const bool imported = SaveStep(company, [&] {
        for (const std::string& file : files) {
            import.FilePath = (templatesFolder / file).string();
            // A file that is missing or refused has shown its own box; the
            // other files' classes go back with it.
            if (!import.AddItemClass()) return false;
        }
        return true;
    });
    tell("Ready");
    if (!imported) return false;
    Say("Successfuly added Item Master in New Company ");
    registry.SaveValue(kHkeyLocalMachine, "SOFTWARE\\VELTRANO\\Item Lookup", "Class Index", "1");
    return true;
}

}  // namespace veltrano::wizard
