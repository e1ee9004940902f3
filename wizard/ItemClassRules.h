// The product classification step without windows: the templates listed in
// Templates/ItemClassImportList.csv (IC_Title shown, IC_FileName the class
// file beside it), and the import of the ticked ones in one transaction
// through boItemClassImportExport. A class file that is missing or cannot
// be taken in fails the whole import: everything is rolled back and the
// step stays open. After the commit the item look-up is told to start on
// class 1.
// Read next: TemplateTable.h, business/items/boItemClassImportExport.h.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace veltrano {
class daCommon;
class Registry;
}  // namespace veltrano

namespace veltrano::wizard {

inline constexpr const char* kItemClassList = "ItemClassImportList.csv";

struct ItemClassTemplate {
    std::string title;
    std::string fileName;
};

// The longest title the list holds (its entries keep the file name beyond
// this width).
inline constexpr std::size_t kItemClassTitleWidth = 200;

// The list's rows in file order. A list that cannot be read shows "Error in
// geting Item Master List. ", a line break and the reason, and gives no
// rows; a row without a title or file, or with a longer title, shows the
// same and is left out, the rows after it following.
std::vector<ItemClassTemplate> FillItemClassList(const std::filesystem::path& templatesFolder);

// Imports `files` (names in `templatesFolder`) in list order in one
// transaction, `status` hearing the step's progress texts. True when every
// file was taken in and committed ("Successfuly added Item Master in New
// Company " shown); false with nothing written. "Class Index" is set to "1"
// in `registry` before the imports and stays after a failure. No file at
// all writes nothing and is true.
bool ImportItemClasses(const std::shared_ptr<daCommon>& company, const std::filesystem::path& templatesFolder,
                       const std::vector<std::string>& files, Registry& registry,
                       const std::function<void(const std::string&)>& status = {});

}  // namespace veltrano::wizard
