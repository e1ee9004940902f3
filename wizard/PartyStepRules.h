// The party step without windows: the party kinds and what each shows, the
// opening bill grid with its checks, the validation, the save of one party
// with its ledger account, customer record and opening bills, and the
// default supplier and godown that Next makes.
//
// A save is all or nothing: the account (sundry debtors "AS"/"SD" for the
// buyer kinds, sundry creditors "LB"/"SC" for the supplier kinds, its side
// from the Cr/Dr choice), one customer record for it, the bills - sales
// invoice headers "43" "A" or purchase bill headers "21", each in the
// financial year of its own date - and the party naming the account. Bills
// are written only while the account box is ticked for a kind that shows it
// and the bill panel is shown (so they were validated); which tab is in
// front has no part in either. A bill number the company holds
// already on that side refuses the whole save. What the save reports
// (supplier made, godown made) is acted on by the window after the commit
// only.
// Read next: WizardAccounts.h (SaveStep), business/parties/boParty.h,
// business/sales/boInvoiceHeader.h.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Date.h"
#include "data/parties/PartyTaxTypes.h"
#include "platform/grid/GridModel.h"

namespace veltrano {
class daCommon;
}

namespace veltrano::wizard {

// Kind numbers, as the kind list's item data holds them.
enum PartyKindNo : int {
    kGodown = 1, kManufacturer = 4, kImporter = 5, kSupplier = 6, kConsignor = 7, kBuyer = 8, kConsignee = 9
};

struct PartyKind {
    int kind;
    const char* listText;
    const char* category;     // of the account, "" for a godown
    const char* subCategory;  // "SC", "SD" or ""
    bool accountBox;          // the Add Account box shows
    bool balanceShown;        // balance fields and bill panel may show
};

// The seven kinds in list order.
const std::vector<PartyKind>& PartyKinds();
const PartyKind* KindOf(int kind);
// Supplier-like kinds (4 to 7) owe money; the others are owed.
inline bool SupplierKind(int kind) { return kind >= kManufacturer && kind <= kConsignor; }
inline bool BuyerKind(int kind) { return kind == kBuyer || kind == kConsignee; }

// The party type code of a kind number, "" for one without.
std::string GetPartyType(int kind);

// The financial-year code of a bill date "dd/MM/yyyy" (15/06/2007: 708);
// raises for a text that is no date.
std::int16_t GenerateInvoiceFY(std::string_view date);

// Columns of the bill grid.
namespace billcol {
inline constexpr int kInvoiceNo = 1, kDate = 2, kTradeAccount = 3, kAmount = 4, kPaid = 5, kCreditDays = 6;
}

// The bill grid: an empty entry row last, rows started through it take no
// date after the opening date, inserted rows take the column's own limits.
class PartyBills {
public:
    explicit PartyBills(Date openingDate);
    GridModel& Grid() { return grid_; }
    const GridModel& Grid() const { return grid_; }
    // The rows above the entry row, less the blank ones just above it: a
    // row holding nothing (or only the zeros a cleared grid shows) at the
    // end is part of the entry row, not a bill left unfinished.
    int BillRows() const;

    // A typed cell for party kind `kind`; shows the cell's message.
    void Changed(int col, int row, int kind, const std::shared_ptr<daCommon>& company);
    void SetPaidHeading(int kind);
    void AddRow();
    void DeleteRow();
    void Clear();

private:
    void LimitToOpening(int row);

    Date openingDate_;
    GridModel grid_;
};

// The trading account code as stored when `code` (trimmed) names an account
// that a bill of `kind` may carry (purchase accounts, type 5, for kinds 4 to
// 7; sales accounts, type 6, for kinds 8 and 9; any account otherwise, kept
// as typed).
std::optional<std::string> TradingAccountFor(const std::shared_ptr<daCommon>& company, int kind,
                                             std::string_view code);

// What the form holds for one party; an attribute or tax type without a
// chosen entry is nothing.
struct PartyEntries {
    std::string kindText;  // the kind list's text
    int kind = kBuyer;
    std::string name;
    std::string address1, address2, address3, pincode;
    std::optional<std::int32_t> city, state, country, region;
    // The city box's text when it names no listed city: the save finds it
    // among the cities (whatever its case) or adds it to them.
    std::string cityTyped;
    bool addAccount = false;  // ticked; it counts only for a kind that shows the box
    std::string openingBalance = "0.00";
    std::optional<bool> credit;  // the Cr/Dr choice: true Cr
    bool billsShown = false;  // Add Opening Invoices showed the bill panel
    std::string telephone, fax, email, url, contact, designation, contactPhone, mobile;
    std::string pan, cstNo, lstNo, authorisationNo, vatTin, cstTin;
    std::optional<int> taxType;
    std::string registrationNo, eccNo, range, rangeAddress[2], division, divisionAddress[2], commissionerate,
        commissionerateAddress[2];
};

// The tax type a party starts with: `localTaxType` for a party of the
// company's own state, "CST" for one of another state or of none.
using veltrano::DefaultTaxType;

enum class PartyField { Kind, Name, Balance, Region, Grid };
struct PartyProblem {
    PartyField field;
    int col = 0;
    int row = 0;
    std::string message;
};

// The form's checks in order; the balance text is rewritten "#0.00" when it
// reads as a number and reset to "0.00" when it does not.
std::optional<PartyProblem> ValidateParty(PartyEntries& entries, const PartyBills& bills);

struct SavedParty {
    std::string partyCode, accountCode;
    bool supplierMade = false;
    bool godownMade = false;
};

// Validation, the buyer's region check, then one transaction. On a refusal
// its message is shown and `problem` names the field; nothing is written.
bool SaveParty(const std::shared_ptr<daCommon>& company, PartyEntries& entries, const PartyBills& bills,
               SavedParty& saved, std::optional<PartyProblem>& problem);

// Next's default parties, both in one transaction; false writes neither.
bool CreateDefaultParties(const std::shared_ptr<daCommon>& company, bool supplier, bool godown);

}  // namespace veltrano::wizard
