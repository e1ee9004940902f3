#include "wizard/ItemClassRules.h"

#include <exception>
#include <optional>

#include "business/items/boItemClass.h"
#include "business/items/boItemClassImportExport.h"
#include "business/items/boItemClasses.h"
#include "data/core/daCommon.h"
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

// The file's top-level classes go under stored root classes of the same
// names, and a new company has none yet: each missing one is made first,
// with the file's stock method, inside the import's transaction.
bool AddMissingRoots(const std::shared_ptr<daCommon>& company, boItemClassImportExport& import) {
    if (!import.ImportClassXML()) return false;
    for (const auto& fileClass : *import.ReadXml()) {
        Recordset rs = company->GetRecordset(
            "SELECT 1 FROM \"ItemMasterClass\" WHERE \"ParentICNo\" = 0 AND \"Description\" = ?",
            {Value(fileClass->Description)});
        if (!rs.Eof()) continue;
        boItemClass root;
        root.Initial(company);
        root.ParentIcno = 0;
        root.TreeID.clear();
        root.Description = fileClass->Description;
        root.LotwiseStkMgmt = fileClass->LotwiseStkMgmt;
        if (!root.Add()) return false;
    }
    return true;
}

}  // namespace

std::vector<ItemClassTemplate> FillItemClassList(const std::filesystem::path& templatesFolder) {
    std::vector<ItemClassTemplate> list;
    const auto failed = [](const Error& e) { Say("Error in geting Item Master List. \n" + e.Description()); };
    std::optional<TemplateTable> table;
    try {
        table = TemplateTable::Load(templatesFolder / kItemClassList);
    } catch (const Error& e) {
        failed(e);
        return list;
    }
    // A row that cannot be listed is told and left out; the rows after it
    // are listed still.
    for (std::size_t row = 0; row < table->RowCount(); ++row) {
        try {
            ItemClassTemplate entry{table->Required(row, "IC_Title"), table->Required(row, "IC_FileName")};
            if (entry.title.size() > kItemClassTitleWidth) {
                throw Error(kErrInvalidArgument, "wizard",
                            "The title \"" + entry.title + "\" is longer than " +
                                std::to_string(kItemClassTitleWidth) + " characters.");
            }
            list.push_back(std::move(entry));
        } catch (const Error& e) {
            failed(e);
        }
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
    // The lookups open on the first class from now on, whether or not the
    // imports below are kept. Only a key the lookups made already is
    // written to: the step makes none of its own.
    RegHandle key = 0;
    if (registry.OpenKey(kHkeyLocalMachine, "SOFTWARE\\VELTRANO\\Item Lookup", key, RegAccess::ReadWrite) ==
        kRegSuccess) {
        registry.SetValue(key, "Class Index", "1");
        registry.CloseKey(key);
    }
    tell("Wait...,Filling Item may take several Minutes");
    const auto importAll = [&] {
        for (const std::string& file : files) {
            import.FilePath = (templatesFolder / file).string();
            // A file that is missing or refused has shown its own box; the
            // other files' classes go back with it.
            if (!AddMissingRoots(company, import) || !import.AddItemClass()) return false;
        }
        return true;
    };
    const bool imported = SaveStep(company, importAll, "Error in Creating Item Master. \n");
    tell("Ready");
    if (!imported) return false;
    Say("Successfuly added Item Master in New Company ");
    return true;
}

}  // namespace veltrano::wizard
