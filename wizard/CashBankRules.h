// The cash and bank step without windows: the cash in hand's balance, the
// bank rows' checks (with the question for a bank without a balance, asked
// before anything is written) and the writes of Next - the cash account
// ("AS"/"CA", made also at nil), then per bank row its account ("AS"/"BK")
// followed at once by its BankMaster record under the code that account
// drew.
// Read next: WizardAccounts.h (the accounts and the one save), EntryRows.h.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veltrano {
class daCommon;
}

namespace veltrano::wizard {

inline constexpr const char* kCashTitle = "Cash In Hand";

// One data row of the bank grid, its cells as typed; the balance is the
// cell's number (an empty cell counts as nil).
struct BankRow {
    std::string name, branch, accountNo, address, city, state;
    double balance = 0;
};

// The grid's columns: 1 the hidden sub-category, then these.
enum BankColumn { kBankName = 2, kBankBranch, kBankAccountNo, kBankAddress, kBankCity, kBankState, kBankBalance };

struct CashBankEntries {
    std::string cashText;
    std::vector<BankRow> banks;
};

// Where a check stopped: the cash box (row 0) or a bank row's cell.
struct CashBankProblem {
    int row = 0;
    int column = 0;
    std::string message;  // empty after a No to the nil-balance question
};

// The first problem in the step's order. The cash text is rewritten as the
// box shows it afterwards: "#0.00", or "0.00" when it was no number. A bank
// without a balance asks whether to go on; No stops on its Balance cell.
std::optional<CashBankProblem> ValidateCashBank(CashBankEntries& entries);

// The writes of Next, for SaveStep, over entries that passed: false at the
// first refusal (the object's box and the step's text shown).
bool CreateCashBank(const std::shared_ptr<daCommon>& company, const CashBankEntries& entries);

// One BankMaster record for the account `accountCode`; false after boBank
// refused ("Error in adding records into BankMaster." after its own box).
bool CreateBankMaster(const std::shared_ptr<daCommon>& company, const std::string& accountCode, const BankRow& row);

}  // namespace veltrano::wizard
