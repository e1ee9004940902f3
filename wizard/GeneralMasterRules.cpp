/*
 * Checks and writes the typed attribute lists one page at a time, then fills the attribute,
 * sales-tax and excise masters from the installed templates. GeneralMasters::Next drives the
 * writing: it opens the transaction, adds the page's values through one boAttribute and, on the
 * last page, runs the three Fill functions on the same company holder. Those functions neither
 * begin nor commit anything; they return false or throw, and Next turns either into a rollback and
 * a message. FirstEmptyAttribute stands apart and touches no data, so it has to be called before
 * Next if empty rows are to be caught.
 */
#include "wizard/GeneralMasterRules.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "business/items/boAttribute.h"
#include "business/items/boExcise.h"
#include "business/items/boSalesTax.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Prompt.h"
#include "data/accounts/FixedAccounts.h"
#include "data/core/daCommon.h"
#include "data/items/TaxGroups.h"
#include "wizard/CompanyCreation.h"
#include "wizard/TemplateTable.h"
#include "wizard/WizardAccounts.h"

namespace veltrano::wizard {

namespace {

constexpr const char* kFailureText = "Error in creating Account ";
// The reason given when an Add returned false instead of throwing, since there is then no error
// text to quote.
constexpr const char* kRefusedText = "A row was not added; nothing of this page was saved.";

// The grids are checked in this order, whatever order they are shown in.
constexpr int kCheckOrder[] = {0, 2, 3, 1};

// The caller passes the same object for row after row; both fields are overwritten here before
// each Add.
bool AddAttribute(boAttribute& attribute, std::string_view type, std::string_view value) {
    attribute.AttributeType = std::string(type);
    attribute.AttributeValue = std::string(TrimBlanks(value));
    return attribute.Add();
}

}  // namespace

// An entry's position is its page number for Next, AttributeValues and kCheckOrder alike, so
// moving an entry means changing kCheckOrder with it. The typeCode is stored with each value and
// ties the saved rows to their list.
const std::array<AttributePage, kAttributePageCount>& AttributePages() {
    static const std::array<AttributePage, kAttributePageCount> pages = {{
        {"CC", "Customer Category", "Enter the Customer Category to assign Party details.",
         "General Master.\n\n"
         "This window will create the general informatioon in master like, company category,\n"
         "Signatory, Make/Brand, Region for party.\n\n"
         "Other than this it will also create the Cities, States and Country master.\n\n"
         "Customer category.\n\n"
         "Type the customer category in the window.\n"
         "like  Electrical, Hospital, Agriculturer.\n\n"
         "1. Enter the customer Category in given window.\n\n"},
        {"SG", "Authorized Signatory", "Enter the signatory to add in Company Quotations.",
         "Signatory.\n\n"
         "This window will create signatory for Company for Quotations.\n\n"
         "1. Enter the Authorized Signatory in given window.\n\n"},
        {"MK", "Product Make / Brand", "Enter the Product Make/ Brand to add in Product master details.",
         "Product Make/Brand.\n\n"
         "Add the Product Make or Brand. For item master.\n\n"
         "1. Enter the Product Make/ Brand in given window.\n\n"},
        {"RG", "Party Region", "Enter the Region to assign in Party master details.",
         "Region.\n\n"
         "This window will create the region for party.\n\n"
         "1. Enter the Region in given window.\n"},
    }};
    return pages;
}

std::optional<AttributeProblem> FirstEmptyAttribute(const AttributeValues& values) {
    for (int page : kCheckOrder) {
        const auto& rows = values[static_cast<std::size_t>(page)];
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].empty()) {
                // The page reported is the index into the values, not the place in the checking
                // order. If the second make and the first signatory are both empty, the result is
                // page 2, row 2, because makes are looked at before signatories.
                const int row = static_cast<int>(i) + 1;
                return AttributeProblem{page, row, "Please enter valid Attribute in Row " + std::to_string(row)};
            }
        }
    }
    return std::nullopt;
}

std::string WithoutExciseMarker(std::string text) {
    constexpr std::string_view marker = "[EX]";
    // The search resumes where the marker was cut out, not behind it, so a marker directly
    // following is found as well: "A[EX][EX]B" becomes "AB".
    for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker, at)) {
        text.erase(at, marker.size());
    }
    return text;
}

bool FillAttributeTemplate(const std::filesystem::path& templatesFolder, const std::shared_ptr<daCommon>& company) {
    const TemplateTable table = TemplateTable::Load(templatesFolder / "AttributeMaster.csv");
    boAttribute attribute;
    attribute.Initial(company);
    for (std::size_t row = 0; row < table.RowCount(); ++row) {
        // Each template row brings its own type, so one file can fill several lists. Rows added
        // before a refusal stay in the open transaction until the caller rolls it back.
        if (!AddAttribute(attribute, TrimBlanks(table.Required(row, "AttributeType")), table.Text(row, "Name"))) {
            return false;
        }
    }
    return true;
}

bool FillSaleTaxMaster(const std::filesystem::path& templatesFolder, const std::shared_ptr<daCommon>& company) {
    const TemplateTable table = TemplateTable::Load(templatesFolder / "SalesTaxMaster.csv");
    // The limits are the first and last entries of kTaxGroups, so that table must stay sorted by
    // id for the range check to hold.
    const long lowest = kTaxGroups.front().id;
    const long highest = kTaxGroups.back().id;
    boSalesTax tax;
    tax.Initial(company);
    std::optional<std::string> taxCategory;
    for (std::size_t row = 0; row < table.RowCount(); ++row) {
        // One object serves all rows, so every field is set again each time round, and an ID left
        // from the row before must not reach the next Add.
        tax.TaxID.clear();
        tax.SalesTax = table.Text(row, "Name");
        tax.SetCST(static_cast<std::int32_t>(table.Whole(row, "TaxType", lowest, highest)));
        tax.Rate = table.Number(row, "TaxRate");
        // A head that charges tax books it as shown: to an account of its
        // own among the duties and taxes, which sales credit and purchases
        // debit. A head without a rate has no tax to book.
        std::string account = " ";
        if (tax.Rate != 0) {
            // Looked up at the first head with a rate and kept for the later ones. A template
            // whose rates are all 0 never asks for the sub-category.
            if (!taxCategory)
                taxCategory = LiabilitySubCategory(company, fixed::kTaxSubCategory, fixed::kTaxSubCategoryName, false);
            if (!taxCategory) return false;
            // The account takes the head's name as its title and opens with a balance of 0.
            const std::optional<std::string> made =
                CreateNewAccount(company, {*taxCategory, fixed::kTaxSubCategory, tax.SalesTax, 0, true});
            if (!made) return false;
            account = *made;
        }
        // The template gives only name, group and rate; the fields from here to TaxType are the
        // same for every head.
        tax.Form = " ";
        tax.SetOffFactor = 0;
        tax.Status = "Y";
        tax.Surcharge = 0;
        tax.TurnOverTax = 0;
        tax.TaxClass = " ";
        tax.TaxType = 0;
        // The single blank set above means no account, and the posting flag follows from it: a
        // rate of 0 gives "N" and " ", a rate of 5 gives "Y" and the new account's code.
        tax.PostTxn = account == " " ? "N" : "Y";
        tax.PostTxnAcc()->Account = account;
        if (!tax.Add()) return false;
    }
    return true;
}

bool FillExciseMaster(const std::filesystem::path& templatesFolder, const std::shared_ptr<daCommon>& company) {
    const TemplateTable table = TemplateTable::Load(templatesFolder / "ExciseMaster.csv");
    boExcise tariff;
    tariff.Initial(company);
    for (std::size_t row = 0; row < table.RowCount(); ++row) {
        // The marker is taken out of both texts before they are stored; the two duty figures are
        // read as plain numbers.
        tariff.ExTariffHeading = WithoutExciseMarker(table.Text(row, "ExTariffHeading"));
        tariff.ExTariffDesc = WithoutExciseMarker(table.Text(row, "Name"));
        tariff.ExDutyPercent = table.Number(row, "ExDutyPercent");
        tariff.ExDutyEduCess = table.Number(row, "ExDutyEduCess");
        if (!tariff.Add()) return false;
    }
    return true;
}

GeneralMasters::GeneralMasters(std::shared_ptr<daCommon> company, std::filesystem::path templatesFolder)
    : company_(std::move(company)), templatesFolder_(std::move(templatesFolder)) {}

bool GeneralMasters::Next(const std::vector<std::string>& values) {
    // After the fourth page a further call succeeds without opening a transaction or looking at
    // the values.
    if (Done()) return true;
    std::string reason;
    try {
        // Begun inside the try so that a failure to begin is shown like any other; the
        // InTransaction test below then finds nothing to roll back.
        company_->BeginTrans();
        const AttributePage& page = AttributePages()[static_cast<std::size_t>(page_)];
        boAttribute attribute;
        attribute.Initial(company_);
        bool written = true;
        for (const std::string& value : values) {
            // The assignment keeps the outcome for the tests below. The first refused value ends
            // the loop with false, while an empty list leaves true and the page is committed
            // without rows.
            if (!(written = AddAttribute(attribute, page.typeCode, value))) break;
        }
        // page_ still counts only the pages before this one, so the last page is the one where 3 +
        // 1 equals 4. The first list to refuse stops those after it.
        if (written && page_ + 1 == kAttributePageCount) {
            written = FillAttributeTemplate(templatesFolder_, company_) && FillSaleTaxMaster(templatesFolder_, company_) &&
                      FillExciseMaster(templatesFolder_, company_);
        }
        if (written) {
            company_->CommitTrans();
            // Advanced only after the commit has returned; a commit that throws leaves the same
            // page to be tried again.
            ++page_;
            return true;
        }
        reason = kRefusedText;
    } catch (const Error& e) {
        reason = e.Description();
    } catch (const std::exception& e) {
        reason = e.what();
    }
    // The rollback comes before the message, so no transaction stays open while the box is shown.
    if (company_->InTransaction()) company_->RollbackTrans();
    std::string text = kFailureText;
    text += '\n';
    text += reason;
    ShowMessage(text, Icon::Information, kWizardTitle);
    return false;
}

}  // namespace veltrano::wizard
