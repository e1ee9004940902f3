// The rules of the customer profile (frmCustProfile), without any window:
// which accounts are debtors, the ledger-account panel's texts, the ageing
// of a debtor's open sales invoices into not yet due ("3 OS"), due ("2 DUE",
// within the grace days after the credit days) and overdue ("1 OVERDUE"),
// and the lists of the grid ssCustProfile (open bills by class, the year's
// invoices, quotations, sales by item and by item class), each ending in a
// totals row of SUM formulas where the list has amounts.
// Ages count calendar days from the invoice's day to the injected clock's
// day, so a test or a benchmark can fix "today". Every value is bound.
// Reads AccountMaster, CategoryMaster, CustomerMaster, InvoiceHeader,
// InvoiceDetail, StockItemValue, StockItem, ItemMaster, ItemMasterClass,
// Quotation, QuotationItem, PartyMaster and AttributeDtls; writes nothing.
// Read next: frmCustProfile.h (the screen), app/shell/ExtLookup.h.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "app/shell/ExtLookup.h"
#include "common/Date.h"
#include "platform/grid/GridModel.h"

namespace veltrano {

class Connection;
class Recordset;

// The boxes of the ledger-account panel that the customer record fills.
struct CustomerHeader {
    std::string address;  // line 1, then CR LF, a blank and each of lines 2-4
    std::string contact;
    std::string telephone;  // "Tel: <telephone>; Mobile:<mobile>"
    std::string creditLimit;
    std::string creditDays;
    std::string ledgerBalance;
};

// The ageing boxes; shortPayment is empty when no open invoice is partly paid.
struct ReceivableSummary {
    std::string overdue = "0.00";
    std::string due = "0.00";
    std::string total = "0.00";
    std::string shortPayment;
};

// What a click on a tree node shows.
enum class ProfilePanel { Empty = 0, Ledger = 1, Grid = 2 };

class CustomerProfile {
public:
    using Clock = std::function<Date()>;

    CustomerProfile(Connection& db, int graceDays, Date fyFrom, Date fyTo, Clock clock = &Date::Now);

    // ssCustProfile.
    GridModel& Grid() { return grid_; }
    const GridModel& Grid() const { return grid_; }

    // The debtor lookup: accountcode and accounttitle of accounts of type 3
    // on the debit side (Crdr -1) that are not closed, by title.
    static ExtLookupRequest AccountLookup();
    // The "Look in" column the lookup opens on: the title.
    static constexpr int kLookupFindIndex = 1;

    // The title of the debtor `code` (same condition, and a customer record),
    // Null title as ""; nullopt when `code` is not such a debtor.
    std::optional<std::string> DebtorTitle(std::string_view code) const;
    // nullopt for an account without a customer record.
    std::optional<CustomerHeader> Header(std::string_view code) const;
    ReceivableSummary Summary(std::string_view code) const;

    // A node click: fills the grid for the node's list and says which panel
    // shows. Nodes that remove the grid's rows (Advances, Un-billed Invoices,
    // the purchase order, cheque return and tax form nodes) do so here.
    ProfilePanel ShowNode(std::string_view key, std::string_view code);

    // The lists, each after its column set-up; keys "OverDue", "Due",
    // "Total", "Short Payment".
    void ShowBills(std::string_view key, std::string_view code);
    void ShowInvoices(std::string_view code);
    void ShowQuotations(std::string_view code);
    void ShowProductSales(std::string_view code);
    void ShowClassSales(std::string_view code);

    // A totals row after the data rows, with SUM over them in each column.
    void AddTotalsRow(std::initializer_list<int> columns);
    // "SUM(D1:D12)" for column 4 over twelve data rows.
    static std::string TotalsFormula(int column, int lastDataRow);

private:
    struct Column {
        const char* header;
        double width;
    };
    void SetupColumns(std::initializer_list<Column> columns, std::initializer_list<int> amountColumns);
    int AppendRow();
    // Columns 1-6 of the bill and invoice lists from one invoice row.
    int AppendInvoiceRow(const Recordset& rs);
    std::string AgeCase(bool summaryLabels) const;

    Connection& db_;
    int graceDays_;
    Date fyFrom_;
    Date fyTo_;
    Clock clock_;
    GridModel grid_;
};

// frmCustProfile.SizeControls: the new sizes of tree and panels, grid, for a
// window of `width` x `height` twips; a size that would not be positive is
// nullopt (left as it was).
struct ProfileSizes {
    std::optional<int> panelHeight, gridHeight, panelWidth, gridWidth;
};
ProfileSizes ProfileSizesFor(int width, int height);

}  // namespace veltrano
