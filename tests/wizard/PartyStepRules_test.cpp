// The party step's rules: kinds and year codes, the bill grid's checks, and
// the save on both engines - a party with its account, customer record and
// opening bills in one transaction, refused whole on a bill number the
// company holds already - and Next's default parties.
#include <gtest/gtest.h>

#include "platform/grid/GridModel.h"
#include "tests/wizard/WizardFixture.h"
#include "wizard/CompanyCreation.h"
#include "wizard/PartyStepRules.h"
#include "wizard/TradingRules.h"
#include "wizard/WizardAccounts.h"

namespace veltrano::test {
namespace {

namespace bc = wizard::billcol;

TEST(PartyKindTest, CodesAndYears) {
    // Codes run from 1 to 10. The last two pairs step just outside that range, 0 below and 11
    // above, and expect an empty code, not an exception.
    const std::pair<int, const char*> kinds[] = {{1, "GD"}, {2, "BR"}, {3, "TR"}, {4, "MF"}, {5, "IM"}, {6, "SP"},
                                                 {7, "CR"}, {8, "BY"}, {9, "CE"}, {10, "SM"}, {0, ""}, {11, ""}};
    for (const auto& [kind, code] : kinds) EXPECT_EQ(wizard::GetPartyType(kind), code) << kind;
    // A year code is the start year's last two digits times 100 plus the end year's, with the year
    // turning on 1 April. So 31/03/2008 still belongs to 2007-08 and gives 7 * 100 + 8 = 708,
    // while the next day gives 809. As the code is an int, leading zeros drop out, and 1999-2000
    // becomes 99 * 100 + 0 = 9900.
    const std::pair<const char*, int> years[] = {{"15/06/2007", 708}, {"10/01/2008", 708}, {"31/03/2008", 708},
                                                 {"01/04/2008", 809}, {"01/04/1999", 9900}, {"31/12/2009", 910}};
    for (const auto& [date, code] : years) EXPECT_EQ(wizard::GenerateInvoiceFY(date), code) << date;
    // A day the calendar lacks is refused with an Error; it is not rolled over into March.
    EXPECT_THROW(wizard::GenerateInvoiceFY("31/02/2008"), Error);
}

// A party of the company's state starts with the local tax type, any other
// with CST; the local type is VAT unless the company has only a local
// sales-tax number.
TEST(PartyTaxTypeTest, TheCompanysStateGivesTheLocalTaxType) {
    // States are compared without regard to case or outer spaces. An empty state matches nothing,
    // not even another empty one, so the last pair gives CST although both sides are equal.
    const struct {
        const char *company, *party;
        int expected;
    } cases[] = {{"Maharashtra", "Maharashtra", wizard::kVatTaxType}, {" maharashtra ", "MAHARASHTRA", wizard::kVatTaxType},
                 {"Maharashtra", "Goa", wizard::kCstTaxType},          {"Maharashtra", "", wizard::kCstTaxType},
                 {"", "Maharashtra", wizard::kCstTaxType},             {"", "", wizard::kCstTaxType}};
    for (const auto& c : cases) {
        EXPECT_EQ(wizard::DefaultTaxType(c.company, c.party, wizard::kVatTaxType), c.expected)
            << c.company << "/" << c.party;
    }
    // The third argument is what a matching state returns, so with LST passed in the answer is
    // LST; the function does not settle on VAT by itself.
    EXPECT_EQ(wizard::DefaultTaxType("Goa", "Goa", wizard::kLstTaxType), wizard::kLstTaxType);
    wizard::CompanyParticulars p;
    EXPECT_EQ(wizard::LocalTaxTypeOf(p), wizard::kVatTaxType);
    // The same object is filled step by step: with neither number the type is VAT, with the
    // sales-tax number alone it is LST, and the VATTIN added later wins although SalesTaxReg is
    // still set.
    p.SalesTaxReg = "LST/123";
    EXPECT_EQ(wizard::LocalTaxTypeOf(p), wizard::kLstTaxType);
    p.VATTIN = "27123456789";
    EXPECT_EQ(wizard::LocalTaxTypeOf(p), wizard::kVatTaxType);
}

TEST(PartyValidationTest, FirstProblemInOrder) {
    RecordingPrompt prompt;
    // Declared after the prompt it refers to, so it is destroyed first, while the prompt still
    // exists.
    ScopedPrompt scoped(prompt);
    struct Case {
        std::vector<std::vector<std::string>> rows;  // number, date, account, amount, paid
        std::string balance;
        bool shown;
        int col, row;
        std::string message;
    };
    // A row that passes each check, 2000 paid being less than 15000. Placed first in a case, it
    // shows that the reported row is the faulty one and not just the first.
    const std::vector<std::string> good{"K/101", "15/02/2007", "PU1", "15000", "2000"};
    // Numbers are checked over the whole grid before the other columns: in the third case row 2
    // holds only "x" and has no date, yet the problem reported is row 3's number, equal to K/101
    // but for case. Amount comes before paid, as 0 paid of 0 would fail both. Paid equal to the
    // amount (5 of 5) is refused, while -5 is accepted. With the bills not shown, the grid raises
    // no problem.
    const Case cases[] = {
        {{good}, "abc", true, 0, 0, "Please enter correct Balance."},
        {{good, {"", "15/02/2007", "PU1", "1", "0"}}, "0", true, bc::kInvoiceNo, 2,
         "Please enter a valid invoice in Row  2"},
        {{good, {"x"}, {"k/101", "15/02/2007", "PU1", "1", "0"}}, "0", true, bc::kInvoiceNo, 3,
         "Duplicate invoiceNo in Row  3"},
        {{{"A", "", "PU1", "5", "0"}}, "0", true, bc::kDate, 1, "Please enter invoice date in Row #  1"},
        {{{"A", "01/01/2007", "PU1", "0", "0"}}, "0", true, bc::kAmount, 1,
         "Please enter invoice amount greater than zero in Row #  1"},
        {{{"A", "01/01/2007", " ", "5", "0"}}, "0", true, bc::kTradeAccount, 1,
         "Please insert valid account code in Row #  1"},
        {{{"A", "01/01/2007", "PU1", "5", "5"}}, "0", true, bc::kPaid, 1,
         "Amount recieved can not be greater than or equal to invoice amount Row #  1"},
        {{{"A", "01/01/2007", "PU1", "5", "-5"}}, "12.5", true, 0, 0, ""},
        {{{"", "", "", "", ""}}, "0", false, 0, 0, ""},
    };
    for (const Case& c : cases) {
        wizard::PartyBills bills(*Date::FromParts(2007, 3, 31));
        GridModel& grid = bills.Grid();
        // One row more than the case has bills, standing for the blank entry row at the grid's
        // end. Validation must pass over it: the case with balance 12.5 has one bill, two rows and
        // no problem.
        grid.SetMaxRows(static_cast<int>(c.rows.size()) + 1);
        // Vectors count from 0 and grid cells from 1, hence the added ones; a short row such as
        // {"x"} leaves its remaining cells untouched.
        for (std::size_t r = 0; r < c.rows.size(); ++r) {
            for (std::size_t i = 0; i < c.rows[r].size(); ++i) {
                grid.SetText(static_cast<int>(i) + 1, static_cast<int>(r) + 1, c.rows[r][i], GridModel::Notify::No);
            }
        }
        wizard::PartyEntries entries;
        entries.kindText = "Supplier";
        entries.kind = wizard::kSupplier;
        entries.name = "Kumar Steel";
        entries.openingBalance = c.balance;
        entries.billsShown = c.shown;
        // The entries are also an output: on success the balance is rewritten with two decimals,
        // so "12.5" comes back as "12.50" and "0" as "0.00".
        const auto problem = wizard::ValidateParty(entries, bills);
        SCOPED_TRACE(c.message);
        ASSERT_EQ(problem.has_value(), !c.message.empty());
        if (!problem) {
            EXPECT_EQ(entries.openingBalance, c.balance == "12.5" ? "12.50" : "0.00");
            continue;
        }
        EXPECT_EQ(problem->message, c.message);
        // Column 0 and row 0 mark a problem that lies in no grid cell, as with the balance.
        EXPECT_EQ(problem->col, c.col);
        EXPECT_EQ(problem->row, c.row);
    }
    wizard::PartyBills bills(*Date::FromParts(2007, 3, 31));
    wizard::PartyEntries entries;
    // The party type is checked before the name: both are wrong here and only the type is
    // reported. Once the text is a known one, the still empty name is the next problem.
    entries.kindText = "Debtor";
    EXPECT_EQ(wizard::ValidateParty(entries, bills)->message, "Please select valid Party type.");
    entries.kindText = "Buyer";
    EXPECT_EQ(wizard::ValidateParty(entries, bills)->message, "Please enter Party Name.");
}

TEST(PartyBillsTest, RowsTakeNoDateAfterTheOpening) {
    RecordingPrompt prompt;
    ScopedPrompt scoped(prompt);
    wizard::PartyBills bills(*Date::FromParts(2007, 3, 31));
    GridModel& grid = bills.Grid();
    // Row growth and the number prompts below depend on this handler, which passes each change on
    // to the bills. The company can be null because the test types only numbers and dates, and no
    // trading account to look up.
    grid.Events().change = [&](int col, int row) { bills.Changed(col, row, wizard::kBuyer, nullptr); };
    // A number typed in the last row starts a bill there and adds a new entry row below, so one
    // row becomes two.
    grid.TypeText(bc::kInvoiceNo, 1, "S/55");
    EXPECT_EQ(grid.MaxRows(), 2);
    // The limit is the opening date itself: 31/03/2007 is accepted and the day after refused.
    EXPECT_FALSE(grid.TypeText(bc::kDate, 1, "01/04/2007"));
    EXPECT_TRUE(grid.TypeText(bc::kDate, 1, "31/03/2007"));
    grid.TypeText(bc::kInvoiceNo, 2, "S/56");
    EXPECT_FALSE(grid.TypeText(bc::kDate, 2, "02/04/2007"));
    // AddRow inserts above the active row. S/55 moves from row 1 to 2, S/56 from 2 to 3, and the
    // entry row becomes row 4. The inserted row has the same date limit as the others.
    grid.SetActiveCell(bc::kInvoiceNo, 1);
    bills.AddRow();
    EXPECT_EQ(grid.MaxRows(), 4);
    EXPECT_FALSE(grid.TypeText(bc::kDate, 1, "02/04/2007"));
    EXPECT_EQ(grid.Text(bc::kInvoiceNo, 2), "S/55");
    // The entry row's number left empty: nothing begun, nothing said; a
    // bill begun there without its number is asked for it.
    prompt.Clear();
    grid.TypeText(bc::kInvoiceNo, 4, "");
    EXPECT_EQ(prompt.Entries().size(), 0u) << prompt.LastMessage();
    grid.TypeText(bc::kDate, 4, "31/03/2007");
    grid.TypeText(bc::kInvoiceNo, 4, "");
    EXPECT_EQ(prompt.LastMessage(), "Please enter invoice number.");
    EXPECT_EQ(grid.MaxRows(), 4);
    // Deleting the last row leaves the count at 4, so an entry row remains; deleting the blank row
    // 1 does shorten the grid and brings S/55 back to the top.
    grid.SetActiveCell(bc::kInvoiceNo, 4);
    bills.DeleteRow();
    EXPECT_EQ(grid.MaxRows(), 4);
    grid.SetActiveCell(bc::kInvoiceNo, 1);
    bills.DeleteRow();
    EXPECT_EQ(grid.MaxRows(), 3);
    EXPECT_EQ(grid.Text(bc::kInvoiceNo, 1), "S/55");
}

class PartySaveTest : public WizardTest {
protected:
    wizard::COMPGBL Company() { return TradingCompany(); }
    // Takes the list text from the kind's own table so that text and number agree. Account and
    // bills are both ticked for any kind, even one that offers no account, which the godown case
    // relies on. The credit flag sets the balance's side: false is stored as Dr, true as Cr.
    static wizard::PartyEntries Party(int kind, const char* name, const char* balance, bool credit) {
        wizard::PartyEntries e;
        e.kind = kind;
        e.kindText = wizard::KindOf(kind)->listText;
        e.name = name;
        e.addAccount = e.billsShown = true;
        e.openingBalance = balance;
        e.credit = credit;
        return e;
    }
    // Columns follow the order number, date, account, amount, paid and, where a sixth value is
    // given, credit days. A blank entry row is left at the end.
    static void Bills(wizard::PartyBills& bills, const std::vector<std::vector<std::string>>& rows) {
        GridModel& grid = bills.Grid();
        grid.SetMaxRows(static_cast<int>(rows.size()) + 1);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t i = 0; i < rows[r].size(); ++i) {
                grid.SetText(static_cast<int>(i) + 1, static_cast<int>(r) + 1, rows[r][i], GridModel::Notify::No);
            }
        }
    }
    // A snapshot of the base fixture's lines plus the party and bill tables. Tests compare it
    // before and after a refused save to show that nothing stayed behind; the fixed sort order
    // keeps two snapshots comparable.
    Lines Written(daCommon& company) {
        // The base name must be spelled out, since a plain Written would call this method again
        // without end.
        Lines all = WizardTest::Written(company);
        const auto add = [&](const std::string& sql) {
            for (auto& line : RowsOn(company, sql, {})) all.push_back(std::move(line));
        };
        add("SELECT \"PartyCode\", \"PartyType\", \"PartyName\", \"AccountCode\" FROM \"PartyMaster\" ORDER BY 1");
        add("SELECT \"SInvID\", \"InvoiceNo\", \"InvoiceType\", \"Year\", \"PartyCode\", \"Total\", "
            "\"AmountReceived\", \"SalesAccount\", \"Status\" FROM \"InvoiceHeader\" ORDER BY 1");
        add("SELECT \"PInvID\", \"PNumber\", \"Year\", \"PartyCode\" FROM \"PurchaseHeader\" ORDER BY 1");
        return all;
    }
};

TEST_P(PartySaveTest, BuyerWithAccountAndOpeningBillInOneSave) {
    auto step = Company();
    ASSERT_TRUE(step.gCompanyCommon);
    auto& company = *step.gCompanyCommon;
    wizard::PartyBills bills(step.company.from.AddDays(-1));
    Bills(bills, {{"S/55", "10/03/2007", "SA1", "30000", "5000", "30"}});
    // The balance agrees with the bill: 30000 less 5000 received leaves 25000.
    auto buyer = Party(wizard::kBuyer, "Sharma Stores", "25000", false);
    wizard::SavedParty saved;
    std::optional<wizard::PartyProblem> problem;
    // A buyer without a region is refused. The same entries and bills then save once the region is
    // set, so the refusal leaves them usable.
    EXPECT_FALSE(wizard::SaveParty(step.gCompanyCommon, buyer, bills, saved, problem));
    EXPECT_EQ(prompt.LastMessage(), "Please select valid Region.");
    buyer.region = 900;
    ASSERT_TRUE(wizard::SaveParty(step.gCompanyCommon, buyer, bills, saved, problem)) << prompt.LastMessage();
    EXPECT_EQ(saved.partyCode, "BY0001");
    EXPECT_EQ(saved.accountCode, "SD1");
    EXPECT_FALSE(saved.supplierMade);
    // The VATTIN was never entered and reads back as a single space, not as an empty string.
    EXPECT_EQ(RowsOn(company, "SELECT \"PartyType\", \"PartyName\", \"AccountCode\", \"Region\", \"VATTIN\" "
                              "FROM \"PartyMaster\"", {}),
              (Lines{"BY|Sharma Stores|SD1|900| "}));
    EXPECT_EQ(Closings(company).back(), "SD1|25000.00|Dr");
    EXPECT_EQ(RowsOn(company, "SELECT \"accountcode\" FROM \"CustomerMaster\"", {}), (Lines{"SD1"}));
    // The bill's id joins its type 43, year and month 0703 and a running 001. Its year code is
    // 607, since 10/03/2007 falls in 2006-07. PartyCode here holds the account code SD1, not the
    // party's own BY0001.
    EXPECT_EQ(RowsOn(company,
                     "SELECT \"SInvID\", \"InvoiceNo\", \"InvoiceType\", \"Year\", \"PartyCode\", \"Total\", "
                     "\"AmountReceived\", \"SalesAccount\", \"Status\", \"Credit\" FROM \"InvoiceHeader\"",
                     {}),
              (Lines{"430703001|S/55|43|607|SD1|30000|5000|SA1|A|30"}));

    // A second buyer's bill of the same number refuses the whole save.
    wizard::PartyBills again(step.company.from.AddDays(-1));
    // The number differs from the stored S/55 only in case, and still counts as a duplicate.
    Bills(again, {{"s/55", "11/03/2007", "SA1", "100", "0"}});
    auto second = Party(wizard::kBuyer, "Gupta", "10", false);
    second.region = 900;
    const Lines before = Written(company);
    EXPECT_FALSE(wizard::SaveParty(step.gCompanyCommon, second, again, saved, problem));
    EXPECT_EQ(prompt.LastMessage(), "Duplicate InvoiceNo  In Row  1");
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->row, 1);
    // Equal snapshots mean that neither Gupta's party nor the account survived, though only the
    // bill was at fault.
    EXPECT_EQ(Written(company), before);
    EXPECT_FALSE(company.InTransaction());

    // Credit days beyond a sales bill's range fail the save with the step's
    // words before the error's.
    wizard::PartyBills overflow(step.company.from.AddDays(-1));
    Bills(overflow, {{"S/56", "11/03/2007", "SA1", "100", "0", "40000"}});
    auto third = Party(wizard::kBuyer, "Verma", "10", false);
    third.region = 900;
    EXPECT_FALSE(wizard::SaveParty(step.gCompanyCommon, third, overflow, saved, problem));
    EXPECT_EQ(prompt.LastMessage(), "Error in Creating Account Overflow");
    // The earlier snapshot still serves, because the refused second save changed nothing either.
    EXPECT_EQ(Written(company), before);
    EXPECT_FALSE(company.InTransaction());
}

TEST_P(PartySaveTest, SupplierBillsAndASecondSuppliersDuplicate) {
    auto step = Company();
    ASSERT_TRUE(step.gCompanyCommon);
    auto& company = *step.gCompanyCommon;
    wizard::PartyBills bills(step.company.from.AddDays(-1));
    // The open amounts, 13000 and 12000, add up to the 25000 balance. The two bills lie in
    // different months, so each id ends in 001: 210702001 for February and 210703001 for March.
    Bills(bills, {{"K/101", "15/02/2007", "PU1", "15000", "2000"}, {"K/102", "20/03/2007", "PU1", "12000", "0"}});
    auto supplier = Party(wizard::kSupplier, "Kumar Steel", "25000", true);
    wizard::SavedParty saved;
    std::optional<wizard::PartyProblem> problem;
    ASSERT_TRUE(wizard::SaveParty(step.gCompanyCommon, supplier, bills, saved, problem)) << prompt.LastMessage();
    EXPECT_TRUE(saved.supplierMade);
    EXPECT_EQ(RowsOn(company, "SELECT \"PInvID\", \"PNumber\", \"InvoiceNo\", \"Year\", \"PartyCode\", \"InvoiceType\", "
                              "\"PurchaseAccount\" FROM \"PurchaseHeader\" ORDER BY 1", {}),
              (Lines{"210702001|K/101|K/101|607|SC1|21|PU1", "210703001|K/102|K/102|607|SC1|21|PU1"}));
    EXPECT_EQ(Closings(company).back(), "SC1|25000.00|Cr");

    wizard::PartyBills again(step.company.from.AddDays(-1));
    // Purchase numbers are unique across the company, not per supplier: K/101 belongs to Kumar
    // Steel, and Verma Metals cannot use it even with another date and amount.
    Bills(again, {{"K/101", "01/03/2007", "PU1", "100", "0"}});
    auto second = Party(wizard::kSupplier, "Verma Metals", "10", true);
    const Lines before = Written(company);
    EXPECT_FALSE(wizard::SaveParty(step.gCompanyCommon, second, again, saved, problem));
    EXPECT_EQ(prompt.LastMessage(), "Duplicate InvoiceNo  In Row  1");
    EXPECT_EQ(Written(company), before);
    EXPECT_FALSE(company.InTransaction());
}

TEST_P(PartySaveTest, TradingAccountsFollowTheKind) {
    auto step = Company();
    ASSERT_TRUE(step.gCompanyCommon);
    const auto& company = step.gCompanyCommon;
    // By code only (a title names no account), of the kind's own type;
    // none is "".
    const struct {
        int kind;
        const char* typed;
        const char* taken;
    } cases[] = {
        {wizard::kSupplier, " pu1 ", "PU1"},       {wizard::kSupplier, "SA1", ""},
        {wizard::kBuyer, "PU1", ""},               {wizard::kBuyer, "SA1", "SA1"},
        {wizard::kBuyer, "ZZ9", ""},               {wizard::kGodown, "CK1", "CK1"},
        {wizard::kBuyer, " sales a/c ", ""},       {wizard::kSupplier, "Purchase A/C", ""},
        {wizard::kSupplier, "Sales A/C", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // An account that is not found and an empty code look alike here, as value_or turns the
        // missing result into "".
        EXPECT_EQ(wizard::TradingAccountFor(company, c.kind, c.typed).value_or(""), c.taken);
    }
    wizard::PartyBills bills(step.company.from.AddDays(-1));
    // Unlike the date test, this one needs a real company, since the typed account is looked up
    // there. SA1 exists but is no purchase account, so the change is answered with a message and
    // the cell is emptied.
    bills.Grid().Events().change = [&](int col, int row) { bills.Changed(col, row, wizard::kSupplier, company); };
    bills.Grid().TypeText(bc::kTradeAccount, 1, "SA1");
    EXPECT_EQ(prompt.LastMessage(), "Please enter valid Trading Account Code");
    EXPECT_EQ(bills.Grid().Text(bc::kTradeAccount, 1), "");
}

TEST_P(PartySaveTest, PartiesWithoutAccountsAndTheDefaults) {
    auto step = Company();
    ASSERT_TRUE(step.gCompanyCommon);
    auto& company = *step.gCompanyCommon;
    wizard::PartyBills bills(step.company.from.AddDays(-1));
    Bills(bills, {{"X/1", "10/03/2007", "SA1", "300", "0"}});
    // A godown ticked for an account its kind never offers: no account, no bill.
    auto godown = Party(wizard::kGodown, "City Store", "0", false);
    wizard::SavedParty saved;
    std::optional<wizard::PartyProblem> problem;
    ASSERT_TRUE(wizard::SaveParty(step.gCompanyCommon, godown, bills, saved, problem)) << prompt.LastMessage();
    EXPECT_TRUE(saved.godownMade);
    EXPECT_EQ(saved.partyCode, "GD0001");
    // With these two flags one party is added, the default supplier. Its code is SP0001 although
    // GD0001 exists, so numbers run separately for each type.
    EXPECT_TRUE(wizard::CreateDefaultParties(step.gCompanyCommon, true, false));
    EXPECT_EQ(RowsOn(company, "SELECT \"PartyCode\", \"PartyType\", \"PartyName\", \"AccountCode\" FROM "
                              "\"PartyMaster\" ORDER BY 1", {}),
              (Lines{"GD0001|GD|City Store|", "SP0001|SP|Default Supplier|"}));
    // The godown's bill X/1 was in the grid and ticked, yet it reached no table, and no customer
    // record was made.
    EXPECT_TRUE(RowsOn(company, "SELECT * FROM \"InvoiceHeader\"", {}).empty());
    EXPECT_TRUE(RowsOn(company, "SELECT * FROM \"CustomerMaster\"", {}).empty());
}

// Value-parameterized tests run only once their suite is instantiated; this line does it for the
// TEST_P cases above.
DA_ON_BOTH_ENGINES(PartySaveTest);

}  // namespace
}  // namespace veltrano::test
