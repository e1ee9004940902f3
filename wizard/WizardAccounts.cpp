/*
 * Holds the writes the wizard's steps share and the transaction around them. A step passes its
 * writes to SaveStep as a function; inside it, CreateNewAccount and UpdateCustomerMaster show
 * their own message on a refusal and report it by their result, which the step must hand on as
 * false so that SaveStep rolls back. Exceptions that reach SaveStep are shown there and roll back
 * as well.
 */
#include "wizard/WizardAccounts.h"

#include <cmath>
#include <exception>

#include "business/accounts/boAccount.h"
#include "business/parties/boCustomer.h"
#include "common/Error.h"
#include "common/Prompt.h"
#include "data/core/daCommon.h"
#include "data/accounts/daCategory.h"
#include "data/core/daWriter.h"
#include "data/parties/daCustomer.h"
#include "wizard/CompanyCreation.h"

namespace veltrano::wizard {

// The amount comes back without its sign, which is turned into a side. With crdr 0 a positive
// opening is a credit, with -1 a debit, and with any other value it takes the caller's side; a
// negative one takes the opposite. So -250 under crdr 0 becomes 250 debit, and under crdr 1 with a
// credit caller also 250 debit. Zero keeps the caller's side.
SidedOpening OpeningSide(int crdr, double opening, bool callerCredit) {
    bool credit = callerCredit;
    if (opening > 0 && crdr == 0) credit = true;
    if (opening > 0 && crdr == -1) credit = false;
    if (opening < 0) credit = crdr == 0 ? false : crdr == -1 ? true : !callerCredit;
    return {std::fabs(opening), credit};
}

std::optional<std::string> CreateNewAccount(const std::shared_ptr<daCommon>& company, const NewAccount& account) {
    // A sub-category the chart lacks is left to boAccount, which refuses it.
    daCategory category;
    category.Categorycode = account.category;
    category.Subcategorycode = account.subCategory;
    // The fallback 1 is neither 0 nor -1, so OpeningSide goes by the caller's side when no
    // category record is found.
    const int crdr = ReadRecord(company.get(), category) ? category.crdr : 1;
    const SidedOpening opening = OpeningSide(crdr, account.opening, account.openingCredit);
    boAccount object;
    object.Initial(company);
    object.Category = account.category;
    object.Subcategory()->Subcategory = account.subCategory;
    object.Accounttitle = account.title;
    object.Openingbal = opening.amount;
    object.Obcrdr = opening.credit;
    object.Closingbal = 0;
    object.Cbcrdr = false;
    if (!object.Add()) {
        ShowMessage("Error in adding records into AccountMaster", Icon::Information, kWizardTitle);
        return std::nullopt;
    }
    return object.Account;
}

bool UpdateCustomerMaster(const std::shared_ptr<daCommon>& company, const std::string& accountCode, double rate) {
    try {
        // An existing customer record gets only its interest rate changed; a new one is added
        // below only when the account has none.
        if (RowExists(*company, daCustomer::kTable, {{"accountcode", Value(accountCode)}})) {
            UpdateRows(*company, daCustomer::kTable, {{"InterestRate", Value(rate)}},
                       {{"accountcode", Value(accountCode)}});
            return true;
        }
    } catch (const Error&) {
        // The record's own read or write failed: told in the step's words,
        // and the step goes no further.
        ShowMessage("Error in create Customer", Icon::Information, kWizardTitle);
        return false;
    }
    // This part lies outside the try, so an Error raised here passes to the caller instead of
    // being shown as above.
    boCustomer customer;
    customer.Initial(company);
    customer.accountcode = accountCode;
    customer.InterestRate = rate;
    if (!customer.Add()) {
        ShowMessage("Error in adding records into CustomerMaster", Icon::Information, kWizardTitle);
        return false;
    }
    return true;
}

bool SaveStep(const std::shared_ptr<daCommon>& company, const std::function<bool()>& writes,
              std::string_view errorLead) {
    const auto say = [&](const std::string& description) {
        ShowMessage(std::string(errorLead) + description, Icon::Information, kWizardTitle);
    };
    try {
        company->BeginTrans();
        // A false result skips the commit and falls through to the rollback without a message from
        // here, since the writes have already told the user. A failing BeginTrans or CommitTrans
        // is reported by the handlers and reaches the rollback too.
        if (writes()) {
            company->CommitTrans();
            return true;
        }
    } catch (const Error& e) {
        say(e.Description());
    } catch (const std::exception& e) {
        say(e.what());
    }
    try {
        company->RollbackTrans();
    } catch (const std::exception&) {
        // The connection is gone; the engine dropped the transaction with it.
    }
    return false;
}

}  // namespace veltrano::wizard
