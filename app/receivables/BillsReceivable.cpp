#include "app/receivables/BillsReceivable.h"

#include "app/core/ZRGBL.h"
#include "app/receivables/ReminderLetters.h"
#include "app/shell/PartySide.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/system/ServerLogin.h"
#include "platform/config/ConfigFolders.h"
#include "platform/db/Dialect.h"

namespace veltrano {

namespace {

Connection OwnConnection(const ZRGBL& g) {
    Connection db(g.gConnectionString);
    if (g.IsServerKind()) UseInstallationPassword(db);
    return db;
}

// A bill is reminded to its party only on the debtors' side, as the bills
// reports and the account lookup choose it (by the account's sub-category,
// PartySide.h): a purchase return made out to a supplier is among the
// invoices but is no bill of a customer.
constexpr const char* kOfDebtors =
    R"("AccountCode" IN (SELECT a."Accountcode" FROM "AccountMaster" a JOIN "CategoryMaster" c
                            ON c."Categorycode" = a."Categorycode" AND c."Subcategorycode" = a."Subcategorycode"
                         WHERE c."Accounttype" = 3 AND c."Crdr" = -1))";

std::string ShortDate(const Value& v) {
    if (v.IsNull()) return {};
    const SqlDate s = v.AsDate();
    const auto d = Date::FromParts(s.year, s.month, s.day);
    return d ? FormatDate(*d, kShortDatePattern) : std::string();
}

}  // namespace

std::filesystem::path LetterFilePath(const ZRGBL& g) {
    const std::string setting = g.gSystemDb ? g.GetSetting("CHITTHI", "LETTERFILE") : std::string();
    if (!setting.empty()) return setting;
    return DataFolder() / "Chitthi.Txt";
}

BillsReceivable::BillsReceivable(const ZRGBL& g) : BillsReceivable(OwnConnection(g)) {}

BillsReceivable::BillsReceivable(Connection connection) : db_(std::move(connection)), grid_(8, 0) {
    // The bills' figures are the books'; only the choice of a bill is typed.
    grid_.SetMode(GridMode::ComputedFigures);
    const struct {
        const char* heading;
        double width;
    } columns[] = {{"InvoiceNo", 9},  {"InvoiceDate", 9.37}, {"AccountTitle", 18}, {"Total", 8.37},
                   {"Balance", 7.5},  {"DueDate", 7},        {"Select", 6.87},       {"Year", 0}};
    int col = 1;
    for (const auto& c : columns) {
        grid_.SetHeading(col, c.heading);
        grid_.SetColumnWidth(col, c.width);
        grid_.SetLocked(col, kGridAll, col != kBillSelect);
        ++col;
    }
    grid_.SetCellKind(kBillInvoiceNo, kGridAll, GridCellKind::Text(60));
    grid_.SetCellKind(kBillTitle, kGridAll, GridCellKind::Text(50));
    for (int c : {kBillTotal, kBillBalance}) grid_.SetCellKind(c, kGridAll, GridCellKind::Number(2, -1e15, 1e15));
    grid_.SetCellKind(kBillSelect, kGridAll, GridCellKind::CheckBox());
    grid_.SetColumnHidden(kBillYear, true);
}

std::vector<std::string> BillsReceivable::Regions() {
    Scope open(db_);
    Recordset rs = db_.OpenRecordset(R"(SELECT "AttributeValue" FROM "AttributeDtls" WHERE "AttributeType" = ? ORDER BY "AttributeNo")",
                                     {"RG"}, RecordsetType::Snapshot);
    std::vector<std::string> names;
    for (; !rs.Eof(); rs.MoveNext()) names.push_back(rs["AttributeValue"].TextOr(""));
    return names;
}

ExtLookupRequest BillsReceivable::AccountLookup() {
    ExtLookupRequest r;
    r.query.table = "BillsReceivable";
    r.query.columns = {LookupColumn::Of("BillsReceivable", "AccountCode"), LookupColumn::Of("BillsReceivable", "AccountTitle")};
    KeepPartiesOfSide(r.query, "BillsReceivable", "AccountCode", PartySide::Debtors);
    r.query.groupBy = {LookupField{"BillsReceivable", "AccountTitle"}, LookupField{"BillsReceivable", "AccountCode"}};
    r.query.sortBy = r.query.groupBy;
    r.filterKinds = {ExtFilterKind::Text, ExtFilterKind::Text};
    return r;
}

Connection& BillsReceivable::OpenConnection() {
    db_.Open();
    return db_;
}

std::optional<std::string> BillsReceivable::AccountTitle(std::string_view code) {
    Scope open(db_);
    Recordset rs = db_.OpenRecordset(
        std::string(R"(SELECT "AccountCode", "AccountTitle" FROM "BillsReceivable" WHERE "AccountCode" = ? AND )") +
            kOfDebtors,
        {std::string(TrimBlanks(code))}, RecordsetType::Snapshot);
    if (rs.Eof()) return std::nullopt;
    return rs["AccountTitle"].TextOr("");
}

int BillsReceivable::Display(const Date& upTo, bool byDueDate, std::string_view account,
                             const std::vector<std::string>& regions) {
    Scope open(db_);
    const Dialect dialect(db_);
    std::string sql = R"(SELECT "InvoiceNo", "Year", "InvoiceDate", "AccountTitle", "Total", "PendingAmount", "DueDate"
                           FROM "BillsReceivable" WHERE )";
    Params params;
    if (!regions.empty()) {
        sql += R"("Region" IN ()";
        for (std::size_t i = 0; i < regions.size(); ++i) {
            sql += i ? ", ?" : "?";
            params.emplace_back(regions[i]);
        }
        sql += ") AND ";
    }
    // By calendar day: a bill of the Up To day at any hour is in.
    const Date next = upTo.DateOnly().AddDays(1);
    sql += byDueDate ? R"("DueDate" < ?)" : R"("InvoiceDate" < ?)";
    params.emplace_back(SqlDate::Ymd(next.Year(), next.Month(), next.Day()));
    const std::string_view code = TrimBlanks(account);
    sql += std::string(" AND ") + kOfDebtors;
    sql += " AND " + dialect.LikeCondition(R"("AccountCode")");
    params.emplace_back(code.empty() ? std::string("%") : Dialect::LikeLiteral(code));
    sql += R"( ORDER BY "AccountTitle", "InvoiceDate", "InvoiceNo")";
    Recordset rs = db_.OpenRecordset(sql, params, RecordsetType::Snapshot);

    grid_.SetMaxRows(0);
    int row = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        grid_.SetMaxRows(++row);
        grid_.SetText(kBillInvoiceNo, row, rs["InvoiceNo"].TextOr(""), GridModel::Notify::No);
        grid_.SetText(kBillInvoiceDate, row, ShortDate(rs["InvoiceDate"]), GridModel::Notify::No);
        grid_.SetText(kBillTitle, row, rs["AccountTitle"].TextOr(""), GridModel::Notify::No);
        if (!rs["Total"].IsNull())
            grid_.SetValue(kBillTotal, row, RoundPaiseHalfAway(rs["Total"].AsDouble()), GridModel::Notify::No);
        if (!rs["PendingAmount"].IsNull())
            grid_.SetValue(kBillBalance, row, RoundPaiseHalfAway(rs["PendingAmount"].AsDouble()), GridModel::Notify::No);
        grid_.SetText(kBillDueDate, row, ShortDate(rs["DueDate"]), GridModel::Notify::No);
        grid_.SetText(kBillSelect, row, "0", GridModel::Notify::No);
        grid_.SetText(kBillYear, row, std::to_string(rs["Year"].AsInt()), GridModel::Notify::No);
    }
    return row;
}

std::string BillsReceivable::ToggleSelectAll(std::string_view caption) {
    const bool tick = caption != kDeselectAllCaption;
    for (int row = 1; row <= grid_.MaxRows(); ++row) grid_.SetText(kBillSelect, row, tick ? "1" : "0");
    return tick ? kDeselectAllCaption : "Select All";
}

std::vector<TickedBill> BillsReceivable::SelectedBills() const {
    std::vector<TickedBill> bills;
    for (int row = 1; row <= grid_.MaxRows(); ++row) {
        if (grid_.Text(kBillSelect, row) == "1")
            bills.push_back({grid_.Text(kBillInvoiceNo, row), static_cast<int>(Val(grid_.Text(kBillYear, row)))});
    }
    return bills;
}

void BillsReceivable::Generate(const std::filesystem::path& file, const Date& today) {
    auto ticked = SelectedBills();
    if (ticked.empty()) {
        ShowMessage("Please Select the Invoice Number", Icon::Information);
        return;
    }
    const Answer answer = Ask("Do you want to Print Due Date Or No Of Days \nIf Due Date then click Yes other wise click No",
                              Buttons::YesNoCancel, Answer::Yes, Icon::Information);
    if (answer == Answer::Cancel) return;
    Scope open(db_);
    ReminderLetters letters(db_, std::move(ticked), today);
    if (answer == Answer::Yes) letters.PrintLettersWithDueDate(file);
    else letters.PrintLettersWithDays(file);
}

}  // namespace veltrano
