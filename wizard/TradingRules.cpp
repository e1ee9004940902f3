/*
 * Reads the closing stock, finds unnamed accounts, deletes grid rows and writes the accounts and
 * vouchers of the trading step. CreateTrading leads the save: it creates the three stock accounts,
 * passes their codes to CreateJV for the vouchers, then creates the sales and purchase accounts.
 * CreateJV calls CreateJVHeader once for each voucher, and that fills the header through
 * FillJVHeader and adds it. The save stops at the first failure and undoes nothing itself, so it
 * has to run inside a transaction such as SaveStep's.
 */
#include "wizard/TradingRules.h"

#include "business/accounts/boJournalHeader.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "platform/grid/GridModel.h"
#include "wizard/EntryRows.h"
#include "wizard/WizardAccounts.h"

namespace veltrano::wizard {
namespace {

std::optional<NameProblem> FirstUnnamed(const std::vector<std::string>& names, const char* message) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) {
            // Rows count from 1 and the vector from 0: an empty names[1] is reported as row 2.
            const int row = static_cast<int>(i) + 1;
            return NameProblem{row, RowText(message, row)};
        }
    }
    return std::nullopt;
}

constexpr int kNameColumn = 2;

}  // namespace

std::optional<double> ClosingStockValue(std::string_view text) {
    const std::optional<double> value = PlainNumber(text);
    if (!value) return std::nullopt;
    return RoundPaiseHalfAway(*value);
}

std::optional<double> ClosingStockAtNext(std::string_view text) {
    // Only a truly empty text is nil; a text of blanks goes on to PlainNumber like any other.
    if (text.empty()) return 0.0;
    return ClosingStockValue(text);
}

std::optional<NameProblem> ValidateSales(const std::vector<std::string>& names) {
    return FirstUnnamed(names, "Please enter a valid Sales Account name in Row ");
}

std::optional<NameProblem> validatePurchase(const std::vector<std::string>& names) {
    return FirstUnnamed(names, "Please enter a valid Purchase Account name in Row ");
}

void DeleteTradingRow(GridModel& grid) {
    const int row = grid.ActiveRow();
    // The last row is the entry row and is left out: of four rows, 1 to 3 can be deleted.
    if (row >= 1 && row < grid.MaxRows()) {
        grid.DeleteRows(row, 1);
        if (grid.MaxRows() > 2) {
            grid.SetMaxRows(grid.MaxRows() - 1);
        } else {
            // The grid keeps its two rows: the one that moved up is a data
            // row again and the bottom one an empty, editable entry row.
            grid.SetCellKind(kNameColumn, grid.MaxRows(), GridCellKind::Text(50));
            grid.SetText(kNameColumn, grid.MaxRows(), "", GridModel::Notify::No);
        }
    }
    // MaxRows is read again because the deletion may have lowered it. Deleting row 3 of 4 leaves
    // row 3 active, which is now the entry row.
    if (row >= 1 && row <= grid.MaxRows()) grid.SetActiveCell(kNameColumn, row);
}

void FillJVHeader(boJournalHeader& header, const Date& voucherDate, int varYear, const std::string& accountNo,
                  const std::string& account2, double value) {
    header.year = varYear;
    header.VoucherDate = FormatDate(voucherDate, kDatePattern);
    header.TrnType = "N";
    const std::string accounts[] = {accountNo, account2};
    // Each side is written twice, as a journal line and as a ledger posting, and Detailentryno
    // ties the posting to its line. Entry 1 credits accountNo and entry 2 debits account2 with the
    // same value, so the voucher balances; a change to one half must be made in the other.
    for (int entry = 1; entry <= 2; ++entry) {
        const bool credit = entry == 1;
        auto line = std::make_shared<boJournalDetail>();
        line->EntryNo = entry;
        line->AccountNo = accounts[entry - 1];
        line->Amount = value;
        line->CrDr = credit;
        line->TrnType = "N";
        header.JournalDetails()->Add(line, std::to_string(entry));
        auto posting = std::make_shared<boTransaction>();
        posting->EntryNo = entry;
        posting->AccountNo()->Account = accounts[entry - 1];
        posting->Amount = value;
        posting->CrDr = credit;
        posting->Detailentryno = entry;
        posting->TransactionType = "J";
        posting->TrnSubType = "N";
        header.Transactions()->Add(posting, std::to_string(entry));
    }
}

std::optional<std::string> CreateJVHeader(const std::shared_ptr<daCommon>& company, const Date& voucherDate,
                                          int varYear, const std::string& accountNo, const std::string& account2,
                                          double value) {
    boJournalHeader header;
    header.Initial(company);
    FillJVHeader(header, voucherDate, varYear, accountNo, account2, value);
    if (!header.Add()) {
        ShowMessage("Error in adding records into JournalHeader", Icon::Information, kWizardTitle);
        return std::nullopt;
    }
    // The number is read only after Add has succeeded, since Add is what draws it.
    return header.VoucherNo;
}

bool CreateJV(const std::shared_ptr<daCommon>& company, const CreatedCompany& year, double value,
              const OpeningStockEntry& codes, std::vector<std::string>& numbers) {
    const int yearCode = FinancialYearCode(FinancialYear{year.from, year.to});
    // With a value of 1000, the first voucher credits closingStock and debits tradingClosing by
    // 1000; the second credits tradingClosing and debits tradingOpening by 1000. The two cancel
    // out on tradingClosing, and the value ends up on tradingOpening.
    for (const auto& [credited, debited] : {std::pair{codes.closingStock, codes.tradingClosing},
                                            std::pair{codes.tradingClosing, codes.tradingOpening}}) {
        const auto number = CreateJVHeader(company, year.from, yearCode, credited, debited, value);
        // If the second voucher fails, the first one's number is already in numbers, so the list
        // means nothing after false.
        if (!number) return false;
        numbers.push_back(*number);
    }
    return true;
}

bool CreateTrading(const std::shared_ptr<daCommon>& company, const CreatedCompany& year,
                   const TradingEntries& entries, OpeningStockEntry& made) {
    OpeningStockEntry stock;
    // Rounding comes first so that the account's opening and the vouchers carry the same amount,
    // and a value such as 0.001 becomes nil and gets no vouchers.
    stock.value = RoundPaiseHalfAway(entries.closingStock);
    const auto closing = CreateNewAccount(company, {"AS", "CK", entries.closingStockTitle, stock.value, false});
    if (!closing) return false;
    const auto tradingClosing = CreateNewAccount(company, {"TR", "CS", kClosingStockTitle, 0, true});
    if (!tradingClosing) return false;
    const auto tradingOpening = CreateNewAccount(company, {"TR", "OP", kOpeningStockTitle, 0, false});
    if (!tradingOpening) return false;
    // The codes must be in place before CreateJV, which reads them from stock.
    stock.closingStock = *closing;
    stock.tradingClosing = *tradingClosing;
    stock.tradingOpening = *tradingOpening;
    // stock serves as both source and target here: CreateJV reads the three codes and appends only
    // to vouchers, so the codes do not change under it.
    if (stock.value > 0 && !CreateJV(company, year, stock.value, stock, stock.vouchers)) return false;
    for (const std::string& name : entries.sales) {
        if (!CreateNewAccount(company, {"TR", "SA", name, 0, false})) return false;
    }
    for (const std::string& name : entries.purchases) {
        if (!CreateNewAccount(company, {"TR", "PU", name, 0, false})) return false;
    }
    // made is assigned only once everything has succeeded; after false it still holds what the
    // caller put there.
    made = std::move(stock);
    return true;
}

}  // namespace veltrano::wizard
