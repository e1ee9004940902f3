// The rules of the tax form register (frmSTForm) without widgets. A statutory
// sales-tax declaration form has no table of its own: recording one writes
// its number and date into the invoices it covers, on the sales side
// (InvoiceHeader: forms received from customers, with STFormAttached) or the
// purchase side (PurchaseHeader: forms issued to suppliers). A form is known
// by its party, tax head, number and the financial year; its invoices are
// the rows of the side's table that share those four.
//
// The register holds the entry on screen (TaxFormEntry) and the invoice grid
// ssInvoices (seven columns, the last row always an empty entry row), and
// runs the screen's actions on them: checking a typed tax head or party,
// loading a form by its number, filling a typed invoice's row, Insert All,
// Save and Delete. Messages go through the prompt.
//
// What "no form" means: STFormNo Null or blank (the invoice writers store a
// blank); an invoice carrying this form's own number also qualifies for it.
// Save checks and writes in one transaction: it takes the form off every
// invoice of the party, head and year, then stamps each ticked grid row, but
// only an invoice of the form's party, head and year that carries no other
// form; every other row, ticked or not, is listed as not existing, in one
// message after the commit. Any database failure rolls everything back.
// A tick never unticks other rows: one form covers every ticked invoice.
// Read next: frmSTForm.h (the screen), TaxFormReports.h (its reports).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/core/ZRGBL.h"
#include "app/shell/CodeNameLookup.h"
#include "app/shell/ExtLookup.h"
#include "common/Date.h"
#include "platform/grid/GridModel.h"

namespace veltrano {

inline constexpr const char* kTaxFormProgramId = "T0087";

struct TaxFormSideTable;

// mFormKind: which table the register works on.
enum class TaxFormSide { Purchase = 5, Sales = 6 };

// ssInvoices' columns. Purchase: column 1 is the supplier's invoice number,
// 6 and 7 the purchase's own number and date (hidden on the sales side).
enum TaxFormColumn { kFormInvoiceNo = 1, kFormInvoiceDate, kFormInvoiceAmount, kFormTaxAmount, kFormAttached,
                     kFormPNumber, kFormPNumberDate };

// What the screen's fields hold.
struct TaxFormEntry {
    std::string taxId;       // txtSalesTaxID
    std::string taxDesc;     // txtSalesTaxDesc
    std::string taxPercent;  // txtTaxPercent
    std::string taxForm;     // txtForm
    std::string party;       // txtAccount
    std::string partyName;   // txtaccountname
    std::string formNo;      // txtFormNo
    std::optional<Date> formDate;  // txtDated
    Date from;               // txtFromDate
    Date to;                 // txtToDate
};

// Where an action wants the focus after its message.
enum class TaxFormFocus { None, TaxHead, Party, FormNo, FormDate, Grid };

class TaxFormRegister {
public:
    // Sales side, the financial year as date range, an empty grid.
    explicit TaxFormRegister(const ZRGBL& g);
    TaxFormRegister(const TaxFormRegister&) = delete;
    TaxFormRegister& operator=(const TaxFormRegister&) = delete;

    TaxFormEntry entry;
    GridModel& Grid() { return *grid_; }

    TaxFormSide Side() const { return side_; }
    // The Select switch: the side, the purchase columns shown or hidden, the
    // form number, date, grid and party emptied; tax head and range stay.
    void SetSide(TaxFormSide side);
    // "Sales Tax Form" / "Purchase Tax Form".
    const char* Caption() const;

    // Leaving the tax head: empty clears the head's fields; an unknown code
    // gives "Please select a valid sales tax". Any head is accepted here.
    void TaxHeadLeft();
    // Leaving the party: upper-cased and checked against the side's account
    // categories; "Account No. Not Valid" empties it.
    void PartyLeft();
    // Leaving the form number: the form's date and invoices, or an empty date
    // and grid when no invoice carries the number (which stays).
    void FormNoLeft();
    // Form number, form date and grid emptied.
    void ClearEntry();
    void ClearGrid();

    // The lookups: the heads that name a form; the parties with invoices
    // under the head in the year; the forms of the party and head; the
    // invoices of the party and head within the date range that carry no
    // other form.
    ExtLookupRequest TaxHeadLookup() const;
    static constexpr int kTaxHeadLookInColumn = 2;
    CodeNameRequest PartyLookup() const;
    CodeNameRequest FormNoLookup() const;
    ExtLookupRequest InvoiceLookup() const;
    // A tax head chosen in its lookup (slots: description, rate, form, code).
    void TaxHeadChosen(const std::array<std::string, kExtLookupSlots>& result);
    // An invoice chosen in its lookup for `row`: its number and date, then
    // the rest of the row as for a typed number.
    void InvoiceChosen(int row, const std::string& number, const std::string& date);

    // A typed invoice number in `row`: the row is filled, or the number is
    // erased with "Please Enter A Valid Invoice No." ("... Purchase ..." on
    // the purchase side). False when refused.
    bool InvoiceLeft(int row);
    // The Delete Row button: the active row unless it is the entry row.
    void DeleteRow();
    // Every invoice of the party and head whose date lies in the range and
    // that carries no other form, unticked; "No invoices qualify for this
    // selection" when there is none. The number of rows listed.
    int InsertAll();

    TaxFormFocus Save();
    TaxFormFocus Delete();

    // Insert on column 1 asks the screen for the invoice lookup.
    std::function<void(int row)> invoiceLookup;

private:
    const TaxFormSideTable& Table() const;
    void SetUpGrid();
    void OnChange(int col, int row);
    void OnKeyDown(int& keyCode, int shift);
    void AppendLine(int row, const class Recordset& rs);
    TaxFormFocus Check(bool forSave) const;
    void TakeFormOff(Connection& db) const;

    const ZRGBL& g_;
    TaxFormSide side_ = TaxFormSide::Sales;
    std::unique_ptr<GridModel> grid_;
    bool showingMessage_ = false;
};

}  // namespace veltrano
