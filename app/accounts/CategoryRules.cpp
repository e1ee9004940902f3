/*
 * Reads and writes CategoryMaster, where a row is one sub-category and repeats the code, name and
 * order of its category. Adding works out both orders from what the side already holds and then
 * inserts. Modifying first looks up who holds the wanted orders, puts its questions, and only then
 * opens a transaction for the exchanges and the final update. Deleting locks the row before it
 * looks for accounts. Orders are handled as text such as "07", so small helpers turn them into
 * numbers and back. Nothing is remembered between calls: the connection and the fields come in as
 * arguments.
 */
#include "app/accounts/CategoryRules.h"

#include <cstdio>

#include "common/Error.h"
#include "common/Prompt.h"
#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Dialect.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {

namespace {

// One text covers both causes, because CategoryErrorText sees only that a key was duplicated, not
// which one.
constexpr const char* kCategoryPresent =
    "Category Code or Schedule identifier Already Present. Use Another Category Code or Schedule identifier ";

// Skips blanks, then reads digits up to the first other character: " 07A" gives 7, "A7" gives 0.
long LeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    long n = 0;
    bool any = false;
    // The bound on n is tested before a digit is taken, so at most nine significant digits are
    // read and the result stays below 1000000000, which fits a 32-bit long.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && n < 100000000; ++i) {
        n = n * 10 + (text[i] - '0');
        any = true;
    }
    return any ? n : 0;
}

// Two is the least width, not a limit: 7 becomes "07", 100 stays "100".
std::string Format00(long n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02ld", n);
    return buf;
}

// A stored order formatted "00" when numeric, otherwise as stored.
std::string StoredOrder(const std::string& text) {
    bool numeric = !text.empty();
    for (char c : text) numeric = numeric && c >= '0' && c <= '9';
    return numeric ? Format00(LeadingNumber(text)) : text;
}

// Takes blanks off both ends; a text of blanks alone comes back empty, which ScheduleValue uses as
// its test.
std::string Trim(std::string_view t) {
    auto a = t.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    auto b = t.find_last_not_of(' ');
    return std::string(t.substr(a, b - a + 1));
}

// Column and condition are joined into the statement as they stand, so callers must pass fixed
// text and hand values over in params.
std::string NextOrder(Connection& db, const std::string& column, const std::string& where, const Params& params) {
    Recordset rs = db.Query("SELECT MAX(\"" + column + "\") AS m FROM \"CategoryMaster\" WHERE " + where, params);
    if (rs.Eof()) return "00";
    // MAX over no rows still returns one row, holding null. That reads as empty text and counts as
    // 0, so the first order given out is "01"; a highest order of "07" gives "08".
    return Format00(LeadingNumber(rs["m"].TextOr("")) + 1);
}

bool Any(Connection& db, const std::string& where, const Params& params) {
    return db.Query("SELECT 1 FROM \"CategoryMaster\" WHERE " + where, params).RecordCount() > 0;
}

// A blank schedule becomes an empty Value instead of blank text. Any other schedule is passed on
// as typed, with its outer blanks.
Value ScheduleValue(const std::string& schedule) {
    std::string t = Trim(schedule);
    return t.empty() ? Value() : Value(schedule);
}

}  // namespace

std::string TwoDigitOrder(std::string_view text) { return Format00(LeadingNumber(text)); }

std::string NextCategoryOrder(Connection& db, int side) {
    return NextOrder(db, "CategoryOrder", "\"Crdr\" = ?", {side});
}

std::string NextSubCategoryOrder(Connection& db, int side, std::string_view categoryCode) {
    if (categoryCode.empty()) return NextOrder(db, "SubCategoryOrder", "\"Crdr\" = ?", {side});
    return NextOrder(db, "SubCategoryOrder", "\"Crdr\" = ? AND \"Categorycode\" = ?",
                     {side, std::string(categoryCode)});
}

bool CategoryOrderExists(Connection& db, int side, std::string_view order) {
    return Any(db, "\"Crdr\" = ? AND \"CategoryOrder\" = ?", {side, std::string(order)});
}

// All three conditions must meet in one row. AddCategory uses this to tell a further sub-category
// of an existing category from the first one of a new category.
bool CategoryExistsWithOrder(Connection& db, int side, std::string_view code, std::string_view order) {
    return Any(db, "\"Crdr\" = ? AND \"Categorycode\" = ? AND \"CategoryOrder\" = ?",
               {side, std::string(code), std::string(order)});
}

// Looks across all sides, unlike the order checks, which stay within one.
bool ScheduleExists(Connection& db, std::string_view schedule) {
    return Any(db, "\"Schedule\" = ?", {std::string(schedule)});
}

bool HasAccounts(Connection& db, std::string_view categoryCode, std::string_view subCategoryCode) {
    return db.Query("SELECT 1 FROM \"AccountMaster\" WHERE \"Categorycode\" = ? AND \"Subcategorycode\" = ?",
                    {std::string(categoryCode), std::string(subCategoryCode)})
               .RecordCount() > 0;
}

// The blank checks come first so that an empty code gets its own message and a field to focus, not
// the length message. Codes of one character are refused; longer than two is not tested here.
std::optional<CategoryRefusal> ValidateCategory(const CategoryFields& f, bool rootSelected) {
    if (f.categoryCode.empty()) return CategoryRefusal{"Category Code cannot be blank.", CategoryField::CategoryCode};
    if (f.categoryName.empty()) return CategoryRefusal{"Category Name cannot be blank.", CategoryField::CategoryName};
    if (f.subCategoryCode.empty())
        return CategoryRefusal{"Sub Category Code cannot be blank.", CategoryField::SubCategoryCode};
    if (f.subCategoryName.empty())
        return CategoryRefusal{"Sub Category Name cannot be blank.", CategoryField::SubCategoryName};
    if (f.categoryCode.size() < 2) return CategoryRefusal{"Category Code must be of two characters ", CategoryField::None};
    if (f.subCategoryCode.size() < 2)
        return CategoryRefusal{"Sub Category Code must be of two characters ", CategoryField::None};
    if (rootSelected) return CategoryRefusal{"You can not add category under Balance Sheet", CategoryField::None};
    return std::nullopt;
}

// The fields are taken as they are: ValidateCategory is not called from here. Both orders are
// worked out after the guard opens, so the look-ups and the insert belong to one transaction.
void AddCategory(Connection& db, const CategoryFields& f, int side) {
    TransactionGuard guard(db);
    // An order already in use on the side is kept, which lets a new sub-category join its
    // category's place. An unused one gives way to the next free order: with "04" as the highest,
    // a typed "09" is stored as "05".
    std::string categoryOrder = CategoryOrderExists(db, side, f.categoryOrder) ? TwoDigitOrder(f.categoryOrder)
                                                                                : NextCategoryOrder(db, side);
    // If this category already stands at the typed order, the sub-category goes to the end of its
    // list; otherwise the typed sub-order is used, padded to two digits.
    std::string subOrder = CategoryExistsWithOrder(db, side, f.categoryCode, f.categoryOrder)
                               ? NextSubCategoryOrder(db, side, f.categoryCode)
                               : TwoDigitOrder(f.subCategoryOrder);
    // The literal 0 starts Lastaccountno for the new sub-category, and Consolidated is written as
    // true whatever the fields hold.
    db.Execute(
        "INSERT INTO \"CategoryMaster\" (\"Categorycode\", \"Categoryname\", \"Subcategorycode\", "
        "\"Subcategoryname\", \"Consolidated\", \"Lastaccountno\", \"Accounttype\", \"Onemany\", \"Crdr\", "
        "\"CategoryOrder\", \"SubCategoryOrder\", \"Schedule\") VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?)",
        {f.categoryCode, f.categoryName, f.subCategoryCode, f.subCategoryName, true, f.accountType, f.oneMany, side,
         categoryOrder, subOrder, ScheduleValue(f.schedule)});
    guard.Commit();
}

bool DeleteCategory(Connection& db, std::string_view categoryCode, std::string_view subCategoryCode) {
    // The lock and the delete share this key and condition, so the row that was locked is the row
    // that goes.
    const Params key{std::string(categoryCode), std::string(subCategoryCode)};
    const std::string where = " WHERE \"Categorycode\" = ? AND \"Subcategorycode\" = ?";
    TransactionGuard guard(db);
    // Locked before the accounts are counted: an account being added under
    // the sub-category holds this row (it draws its code from it), so it is
    // either counted here or finds the sub-category gone.
    if (db.OpenRecordset("SELECT 1 FROM \"CategoryMaster\"" + where + std::string(Dialect(db).ForUpdate()), key,
                         RecordsetType::Snapshot)
            .Eof())
        throw Error(kErrNoCurrentRow, kDbSource, kTextNoCurrentRecord);
    if (HasAccounts(db, categoryCode, subCategoryCode)) {
        // Ends the transaction at once, so the row lock is not held while the caller reports the
        // refusal.
        guard.Rollback();
        return false;
    }
    ExecuteOneRow(db, "DELETE FROM \"CategoryMaster\"" + where, key);
    guard.Commit();
    return true;
}

// Works in three stages: look-ups, questions, writes. No transaction is open while a question
// waits for its answer, so a slow user holds no locks. The node's codes name the row throughout;
// the final update sets names, orders and settings but never the codes.
bool ModifyCategory(Connection& db, const CategoryFields& f, int side, std::string_view nodeCategory,
                    std::string_view nodeSubCategory, const std::function<bool(const std::string&)>& ask) {
    const std::string C(nodeCategory), SC(nodeSubCategory);
    // Look-ups on the rows as they stand, before any question or write.
    Recordset clash = db.Query(
        "SELECT \"Categorycode\", \"Categoryname\" FROM \"CategoryMaster\" WHERE \"Crdr\" = ? AND \"CategoryOrder\" = ?",
        {side, f.categoryOrder});
    // Fetches the order the category holds now, so that keeping it is not taken for a clash with
    // itself.
    Recordset current = db.Query(
        "SELECT \"CategoryOrder\" FROM \"CategoryMaster\" WHERE \"Crdr\" = ? AND \"Categorycode\" = ?",
        {side, f.categoryCode});
    // Empty when the side has no such category. Any taken order then differs from it and counts as
    // a clash.
    const std::string currentOrder = current.Eof() ? "" : StoredOrder(current["CategoryOrder"].TextOr(""));
    Recordset subClash = db.Query(
        "SELECT \"Subcategorycode\", \"Subcategoryname\" FROM \"CategoryMaster\" WHERE \"Categorycode\" = ? AND "
        "\"Crdr\" = ? AND \"SubCategoryOrder\" = ?",
        {C, side, f.subCategoryOrder});
    Recordset subCurrent = db.Query(
        "SELECT \"SubCategoryOrder\" FROM \"CategoryMaster\" WHERE \"Categorycode\" = ? AND \"Subcategorycode\" = ? "
        "AND \"Crdr\" = ?",
        {C, SC, side});
    const std::string currentSubOrder = subCurrent.Eof() ? "" : StoredOrder(subCurrent["SubCategoryOrder"].TextOr(""));

    // The first look-up also finds the category's own rows. With "03" stored and "03" typed it
    // returns a row, but the orders are equal and no question is put; with "05" typed and held by
    // another category, the user is asked.
    const bool categoryClash = !clash.Eof() && f.categoryOrder != currentOrder;
    if (categoryClash) {
        std::string q = "Category order already present for the Code : '" +
                        StoredOrder(clash["Categorycode"].TextOr("")) + "' : '" + clash["Categoryname"].TextOr("") +
                        "' \r\nDo you want to swap the Category?";
        // A No here abandons the whole modification, names included, and still returns true: false
        // is kept for the missing row.
        if (!ask(q)) return true;
    }
    Recordset row = db.Query(
        "SELECT * FROM \"CategoryMaster\" WHERE \"Categorycode\" = ? AND \"Subcategorycode\" = ? AND \"Crdr\" = ?",
        {C, SC, side});
    if (row.Eof()) {
        ShowMessage("Category code does not exists ", Icon::Exclamation);
        return false;
    }
    // These two are the orders handed to the other party in an exchange. They are trimmed but not
    // padded, unlike currentOrder and currentSubOrder, which serve only for comparison.
    const std::string storedOrder = Trim(row["CategoryOrder"].TextOr(""));
    const std::string storedSubOrder = Trim(row["SubCategoryOrder"].TextOr(""));
    // Three outcomes: no clash leaves false and true, so the typed sub-order is simply written;
    // Yes makes both true; No makes both false, so the sub-order stays while the other changes are
    // still saved.
    bool subExchange = false;
    bool setSubOrder = true;
    if (!subClash.Eof() && f.subCategoryOrder != currentSubOrder) {
        std::string q = "Sub Category order already present for the Code : '" +
                        subClash["Subcategorycode"].TextOr("") + "' : '" + subClash["Subcategoryname"].TextOr("") +
                        "' \r\nDo you want to swap the Sub Category?";
        subExchange = ask(q);
        setSubOrder = subExchange;
    }

    TransactionGuard guard(db);
    // The holders of the wanted order must move first. Say category 10 goes from "02" to "05",
    // held by 20: the rows of 20 take "02", then those of 10 take "05". The other way round, this
    // statement would match the rows of 10 as well and send them back to "02".
    if (categoryClash) {
        db.Execute("UPDATE \"CategoryMaster\" SET \"CategoryOrder\" = ? WHERE \"Crdr\" = ? AND \"CategoryOrder\" = ?",
                   {storedOrder, side, Trim(f.categoryOrder)});
    }
    // The category's other sub-categories; the row itself follows below.
    db.Execute(
        "UPDATE \"CategoryMaster\" SET \"CategoryOrder\" = ?, \"Categoryname\" = ? WHERE \"Crdr\" = ? AND "
        "\"Categorycode\" = ? AND \"Subcategorycode\" <> ?",
        {Trim(f.categoryOrder), f.categoryName, side, Trim(f.categoryCode), f.subCategoryCode});
    // Gives the clashing sub-category the order this row is about to leave. subClash has a row
    // here, since subExchange is set only after that was checked.
    if (subExchange) {
        ExecuteOneRow(
            db,
            "UPDATE \"CategoryMaster\" SET \"SubCategoryOrder\" = ? WHERE \"Crdr\" = ? AND \"Categorycode\" = ? AND "
            "\"Subcategorycode\" = ?",
            {storedSubOrder, side, C, subClash["Subcategorycode"].TextOr("")});
    }
    // After a refused exchange the stored sub-order is written back unchanged, so one statement
    // serves all outcomes.
    ExecuteOneRow(
        db,
        "UPDATE \"CategoryMaster\" SET \"Categoryname\" = ?, \"Subcategoryname\" = ?, \"Consolidated\" = ?, "
        "\"Accounttype\" = ?, \"Onemany\" = ?, \"CategoryOrder\" = ?, \"SubCategoryOrder\" = ?, \"Schedule\" = ? "
        "WHERE \"Categorycode\" = ? AND \"Subcategorycode\" = ? AND \"Crdr\" = ?",
        {f.categoryName, f.subCategoryName, true, f.accountType, f.oneMany, TwoDigitOrder(f.categoryOrder),
         setSubOrder ? TwoDigitOrder(f.subCategoryOrder) : storedSubOrder, ScheduleValue(f.schedule), C, SC, side});
    guard.Commit();
    return true;
}

// Sets critical for every call, true only for numbers it has no wording of its own for; the
// pointer must not be null.
std::string CategoryErrorText(const Error& e, bool* critical) {
    *critical = false;
    // A clash met through a data-access chain reads as the clash it is.
    switch (IsDuplicateKey(e) ? kErrDuplicateKey : e.Number()) {
        case 0:
        case 20: return {};
        case kErrDuplicateKey: return kCategoryPresent;
        case kErrValueRequired: return "Category Code Cannot Be Blank. Use A Valid Category Code";
        case kErrLocked: return "Record Currently In Use By Another User. Do You Want To Try Again ?";
        default: *critical = true; return e.Description();
    }
}

}  // namespace veltrano
