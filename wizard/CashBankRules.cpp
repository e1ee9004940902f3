/*
 * Checks the cash and bank entries, then writes them as accounts and bank records. Validation
 * leaves the cash text in a form that the create function parses again, and each bank account's
 * new code links it to its bank record. The first failure ends either pass, leaving later rows
 * untouched.
 */
#include "wizard/CashBankRules.h"

#include "business/parties/boBank.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "wizard/CapitalRules.h"
#include "wizard/CompanyCreation.h"
#include "wizard/EntryRows.h"
#include "wizard/WizardAccounts.h"

namespace veltrano::wizard {

std::optional<CashBankProblem> ValidateCashBank(CashBankEntries& entries) {
    if (const auto formatted = FormattedBalance(entries.cashText)) {
        entries.cashText = *formatted;
    } else {
        // The text is replaced before returning, so running the check again on the same entries
        // gets past the cash box with a nil balance.
        entries.cashText = "0.00";
        return CashBankProblem{0, 0, "Please enter correct balance"};
    }
    // Only a cell left empty is missing: a bank's name, branch or number
    // made of blanks is taken as typed.
    for (int i = 1; i <= static_cast<int>(entries.banks.size()); ++i) {
        const BankRow& bank = entries.banks[static_cast<std::size_t>(i - 1)];
        if (bank.name.empty()) {
            return CashBankProblem{i, kBankName, RowText("Please enter a valid Bank Name in Row ", i)};
        }
        if (bank.branch.empty()) {
            return CashBankProblem{i, kBankBranch, RowText("Please enter a valid Branch in Row ", i)};
        }
        if (bank.accountNo.empty()) {
            return CashBankProblem{i, kBankAccountNo, RowText("Please enter a valid Account Number in Row ", i)};
        }
        // Asked last, so only a row with its name, branch and number filled in raises the
        // question. A negative balance passes unasked, and Yes moves on to the next row, which may
        // ask again.
        if (bank.balance == 0 &&
            Ask(RowText("Bank has zero Balance in Row # ", i) + ", Do You want to Continue?", Buttons::YesNo,
                Answer::Yes, Icon::Information, kWizardTitle) == Answer::No) {
            // With two nil banks, Yes then No returns row 2, column 8.
            return CashBankProblem{i, kBankBalance, {}};
        }
    }
    return std::nullopt;
}

bool CreateBankMaster(const std::shared_ptr<daCommon>& company, const std::string& accountCode, const BankRow& row) {
    boBank bank;
    bank.Initial(company);
    bank.accountcode = accountCode;
    bank.bankname = row.name;
    bank.AccountNo = row.accountNo;
    bank.Address1 = row.address;
    bank.address3 = row.city;
    bank.address4 = row.state;
    bank.branchmanager = row.branch;
    if (!bank.Add()) {
        ShowMessage("Error in adding records into BankMaster.", Icon::Information, kWizardTitle);
        return false;
    }
    return true;
}

bool CreateCashBank(const std::shared_ptr<daCommon>& company, const CashBankEntries& entries) {
    // Text that holds no number counts as nil here instead of stopping the save.
    const double cash = PlainNumber(entries.cashText).value_or(0);
    if (!CreateNewAccount(company, {"AS", "CA", kCashTitle, cash, false})) return false;
    for (const BankRow& row : entries.banks) {
        // The record goes under the code this row's account drew, never a
        // code left over from an account that failed.
        const auto code = CreateNewAccount(company, {"AS", "BK", row.name, row.balance, false});
        // The order matters: an empty code ends the test before it is dereferenced.
        if (!code || !CreateBankMaster(company, *code, row)) return false;
    }
    return true;
}

}  // namespace veltrano::wizard
