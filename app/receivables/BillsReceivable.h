// The rules of the bills-receivable reminder screen (frmBillsReceivable),
// without any window: the open bills of the BillsReceivable view up to a day
// (by invoice day or by due day), narrowed to ticked regions and a debtor,
// in the grid ssChitthiPrint with a tick column; Select All as a toggle; and
// Generate, which writes the reminder letters of the ticked bills into the
// letter file.
// The screen keeps a connection of its own to the company-year's database,
// made from its connection string, and opens it only for the length of one
// operation: every member that reads opens it and closes it again, whatever
// the outcome.
// Read next: ReminderLetters.h (the letters), frmBillsReceivable.h.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/receivables/TickedBills.h"
#include "app/shell/ExtLookup.h"
#include "common/Date.h"
#include "platform/db/Connection.h"
#include "platform/grid/GridModel.h"

namespace veltrano {

class ZRGBL;

// Columns of ssChitthiPrint.
// Columns of ssChitthiPrint; the bill's year is kept hidden beside its
// number, the two being the bill's key.
enum BillsColumn {
    kBillInvoiceNo = 1,
    kBillInvoiceDate,
    kBillTitle,
    kBillTotal,
    kBillBalance,
    kBillDueDate,
    kBillSelect,
    kBillYear
};

inline constexpr const char* kSelectAllCaption = "&Select All";
inline constexpr const char* kDeselectAllCaption = "DeSelect All";

// The letter file: the setting CHITTHI/LETTERFILE, else Chitthi.Txt in the
// data folder.
std::filesystem::path LetterFilePath(const ZRGBL& g);

class BillsReceivable {
public:
    // The company-year's connection (gConnectionString), with the product
    // role's password when the server database belongs to it.
    explicit BillsReceivable(const ZRGBL& g);
    explicit BillsReceivable(Connection connection);

    GridModel& Grid() { return grid_; }
    const GridModel& Grid() const { return grid_; }

    // The region names (AttributeDtls of type 'RG') in the order read.
    std::vector<std::string> Regions();

    // The debtors of the view (parties of a debit sub-category), by title.
    static ExtLookupRequest AccountLookup();
    // For the lookup dialog, which reads while it is open: the connection,
    // opened; CloseConnection after it.
    Connection& OpenConnection();
    void CloseConnection() noexcept { db_.Close(); }

    // The title of debtor `code` (trimmed) in the view, a party of the
    // debtors' side; nullopt when none.
    std::optional<std::string> AccountTitle(std::string_view code);

    // Fills the grid: bills up to `upTo` by invoice day (`byDueDate` false)
    // or due day, of `account` (all when blank) and of the ticked `regions`
    // (all when none). Returns the number of bills; ticks start clear.
    int Display(const Date& upTo, bool byDueDate, std::string_view account, const std::vector<std::string>& regions);

    // Ticks every row and returns "DeSelect All" when `caption` is anything
    // else; clears every row and returns "Select All" when it is that.
    std::string ToggleSelectAll(std::string_view caption);
    // The key (number and year) of every ticked row, in grid order.
    std::vector<TickedBill> SelectedBills() const;

    // Generate: "Please Select the Invoice Number" when nothing is ticked;
    // otherwise asks for due dates (Yes) or days (No) and writes the letters
    // into `file`, dated `today`. Cancel writes nothing.
    void Generate(const std::filesystem::path& file, const Date& today);

private:
    // Opens the connection for one operation and closes it at the end.
    class Scope {
    public:
        explicit Scope(Connection& db) : db_(db) { db_.Open(); }
        ~Scope() { db_.Close(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Connection& db_;
    };

    Connection db_;
    GridModel grid_;
};

}  // namespace veltrano
