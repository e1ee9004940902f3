// The rules of the chart of accounts screen without widgets: next display
// orders, the checks before a save, adding, modifying (with the exchange of
// orders) and deleting CategoryMaster rows, each write in one transaction,
// and the message the screen shows for a failed write.
// Read next: CategoryTree.h (node keys), zrCategory.h (the screen).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace veltrano {

class Connection;
class Error;

struct CategoryFields {
    std::string categoryCode, categoryName, subCategoryCode, subCategoryName;
    std::string categoryOrder = "00", subCategoryOrder = "00";
    int accountType = 0;
    bool oneMany = false;
    std::string schedule;
};

// The number at the start of `text` (0 when none) with at least two digits.
std::string TwoDigitOrder(std::string_view text);

std::string NextCategoryOrder(Connection& db, int side);
// An empty category code means the whole side.
std::string NextSubCategoryOrder(Connection& db, int side, std::string_view categoryCode);
bool CategoryOrderExists(Connection& db, int side, std::string_view order);
bool CategoryExistsWithOrder(Connection& db, int side, std::string_view code, std::string_view order);
bool ScheduleExists(Connection& db, std::string_view schedule);
// Some AccountMaster row carries both codes.
bool HasAccounts(Connection& db, std::string_view categoryCode, std::string_view subCategoryCode);

enum class CategoryField { CategoryCode, CategoryName, SubCategoryCode, SubCategoryName, None };
struct CategoryRefusal {
    std::string message;
    CategoryField focus = CategoryField::None;
};
// The first failing check, or nullopt when the fields may be saved.
std::optional<CategoryRefusal> ValidateCategory(const CategoryFields& f, bool rootSelected);

// Appends the row for `side` with the order rules applied inside the
// transaction. Raises the engine's error (3022 for a code pair or schedule
// already held); nothing is written then.
void AddCategory(Connection& db, const CategoryFields& f, int side);

// Deletes the one row of both codes in a transaction, provided no account is
// filed under it (checked again inside the transaction): false then, and
// nothing deleted. A row already gone raises "No current record." (3021).
bool DeleteCategory(Connection& db, std::string_view categoryCode, std::string_view subCategoryCode);

// The modification of the row the node (side, category, sub-category) names.
// `ask` receives the question text and returns true for Yes; the questions
// are asked before the transaction begins. Returns false when the row is
// missing ("Category code does not exists " shown) and true otherwise. A
// changed category name is written to every row of the category, so the
// category keeps one name. Raises the engine's error after a full roll-back.
bool ModifyCategory(Connection& db, const CategoryFields& f, int side, std::string_view nodeCategory,
                    std::string_view nodeSubCategory, const std::function<bool(const std::string&)>& ask);

// The message of a failed add, modify or delete; empty for numbers 0 and 20.
std::string CategoryErrorText(const Error& e, bool* critical);

}  // namespace veltrano
