// The code box of the report criteria screen: which kind of code each report
// and list choice asks for, the lookup's rows and what it writes back, and the
// typed-code check, on both engines.
#include <gtest/gtest.h>

#include "app/reports/CriteriaLookup.h"
#include "app/reports/ReportCriteria.h"
#include "platform/db/Recordset.h"
#include "tests/app/reports/ReportsFixture.h"

namespace veltrano::test {
namespace {

class CriteriaLookupTest : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        Insert(*Company(), "CategoryMaster",
               {{"Categorycode", "CB"}, {"Subcategorycode", "CA"}, {"Subcategoryname", "Cash"}, {"Crdr", -1},
                {"Accounttype", 4}, {"CategoryOrder", "01"}, {"SubCategoryOrder", "01"}});
        Insert(*Company(), "CategoryMaster",
               {{"Categorycode", "SD"}, {"Subcategorycode", "DR"}, {"Subcategoryname", "Debtors"}, {"Crdr", -1},
                {"Accounttype", 3}, {"CategoryOrder", "02"}, {"SubCategoryOrder", "01"}});
        MakeLedgerAccount("CA0001", 0, false);
        MakeLedgerAccount("CA0009", 0, false, true);
        MakeLedgerAccount("SD0001", 0, false, true, "SD", "DR");
    }

    // The rows of a kind's lookup, first two columns joined by "|".
    std::vector<std::string> LookupRows(const CodeChoice& choice) {
        const CodeLookup lookup = CodeLookupOf(choice, g.gYearCode);
        const LookupQuery q = BuildLookupQuery(lookup.request.query, Db().Kind(), 0, "");
        Recordset rs = Db().Query(q.sql, q.params);
        std::vector<std::string> rows;
        for (; !rs.Eof(); rs.MoveNext()) rows.push_back(rs.Field(0).TextOr("") + "|" + rs.Field(1).TextOr(""));
        return rows;
    }
};

TEST_P(CriteriaLookupTest, EveryKindRunsOnTheEngine) {
    for (int k = static_cast<int>(CodeKind::A1); k <= static_cast<int>(CodeKind::H8); ++k) {
        for (bool receivables : {false, true}) {
            CodeChoice choice;
            choice.kind = static_cast<CodeKind>(k);
            choice.receivables = receivables;
            choice.taxType = 1;
            const CodeLookup lookup = CodeLookupOf(choice, 708);
            EXPECT_NO_THROW({
                LookupQuery q = BuildLookupQuery(lookup.request.query, Db().Kind(), 0, "");
                Db().Query(q.sql, q.params);
                q = BuildLookupQuery(CodeCheckOf(choice, "X'1"), Db().Kind(), 0, "");
                Db().Query(q.sql, q.params);
            }) << "kind " << k;
        }
    }
}

TEST_P(CriteriaLookupTest, KindFollowsTheReportAndItsLists) {
    ReportCriteria c(g, steps);
    struct Case {
        int report;
        int partyType, opt2, dateCriteria, taxCode;
        const char* docType;
        CodeKind kind;
    } cases[] = {
        {103, -1, -1, -1, -1, "", CodeKind::A1},  {238, -1, -1, -1, -1, "", CodeKind::A5},
        {1002, -1, -1, -1, -1, "", CodeKind::B1}, {127, 0, -1, -1, -1, "", CodeKind::B6},
        {269, 0, -1, -1, -1, "", CodeKind::B6},   {269, 3, -1, -1, -1, "", CodeKind::C3},
        {127, -1, -1, -1, -1, "", CodeKind::None}, {280, -1, 2, -1, -1, "", CodeKind::C4},
        {283, -1, -1, 0, -1, "", CodeKind::D7},   {284, -1, -1, 0, -1, "", CodeKind::D5},
        {282, -1, -1, 1, -1, "", CodeKind::E},    {202, -1, -1, -1, -1, "", CodeKind::D6},
        {136, -1, -1, -1, 3, "", CodeKind::G},    {290, -1, -1, -1, -1, "3-Cash Memo", CodeKind::H2},
        {294, -1, -1, -1, -1, "4-Journal", CodeKind::H8}, {101 + 999, -1, -1, -1, -1, "", CodeKind::None},
    };
    for (const Case& k : cases) {
        c.mReportNo = k.report;
        c.cmbPartyType.list.selected = k.partyType;
        c.cmbOpt2.list.selected = k.opt2;
        c.cmbDateCriteria.list.selected = k.dateCriteria;
        c.cmbTaxCode.list.selected = k.taxCode;
        c.cmbDocType.list.entries = {{k.docType, 0}};
        c.cmbDocType.list.selected = 0;
        EXPECT_EQ(static_cast<int>(CodeChoiceOf(c).kind), static_cast<int>(k.kind)) << k.report;
    }
}

TEST_P(CriteriaLookupTest, LookupWritesTheFirstTwoColumns) {
    Insert(*Company(), "PartyMaster", {{"PartyCode", "SP0001"}, {"PartyName", "Supplier"}, {"PartyType", "SP"}});
    Insert(*Company(), "PO", {{"PONo", "PO/1"}, {"POId", "P1"}, {"PODate", SqlDate::Ymd(2007, 6, 5)}, {"PartyCode", "SP0001"}});
    ReportCriteria c(g, steps);
    c.mReportNo = 213;
    ExtLookupRequest seen;
    EXPECT_EQ(LookupRows(CodeChoiceOf(c)).size(), 1u);
    c.CodeLookupClick(Picker({"PO/1", "05/06/2007"}, &seen));
    EXPECT_EQ(c.txtaccount.text, "PO/1");
    EXPECT_EQ(c.txtaccountname.text, "05/06/2007");
    EXPECT_EQ(seen.query.columns.size(), 3u);
    // The arguments are cleared for the next lookup of any screen.
    EXPECT_EQ(g.gExtLookupResult[0], "");
    // Typing the number finds the order and its date.
    c.txtaccount.text = "po/1";
    c.CheckTypedCode();
    EXPECT_EQ(c.txtaccount.text, "PO/1");
    EXPECT_EQ(c.txtaccountname.text, "05/06/2007");

    // Cancelled: both boxes keep their text.
    c.CodeLookupClick(Picker({"", ""}));
    EXPECT_EQ(c.txtaccount.text, "PO/1");
    // No entry chosen in the second list: no kind, nothing happens.
    c.mReportNo = 127;
    c.cmbPartyType.list.selected = -1;
    bool shown = false;
    c.CodeLookupClick([&](const ExtLookupRequest&) { shown = true; });
    c.CheckTypedCode();
    EXPECT_FALSE(shown);
    EXPECT_EQ(c.txtaccount.text, "PO/1");
}

TEST_P(CriteriaLookupTest, TaxHeadsByTypeAndGroupsByNumber) {
    Insert(*Company(), "SalesTaxMaster", {{"TaxID", "C4"}, {"SalesTax", "CST 4%"}, {"Rate", 4.0}, {"CST", -1}});
    Insert(*Company(), "SalesTaxMaster", {{"TaxID", "V4"}, {"SalesTax", "VAT 4%"}, {"Rate", 4.0}, {"CST", 1}});
    ReportCriteria c(g, steps);
    c.mReportNo = 136;
    c.cmbTaxCode.list.entries = {{"[ALL]", 0}, {"CST", 0}, {"LST", 0}, {"VAT", 0}};
    c.cmbTaxCode.list.selected = 3;
    EXPECT_EQ(LookupRows(CodeChoiceOf(c)), std::vector<std::string>{"V4|VAT 4%"});
    c.cmbTaxCode.list.selected = 0;
    EXPECT_EQ(LookupRows(CodeChoiceOf(c)).size(), 2u);

    Insert(*Company(), "AttributeDtls", {{"AttributeNo", 12}, {"AttributeValue", "Retail"}, {"AttributeType", "GC"}});
    Insert(*Company(), "CustomerMaster", {{"accountcode", "SD0001"}, {"Group", 12}});
    MakeInvoice("1", "SD0001", 100);
    c.mReportNo = 127;
    c.cmbPartyType.list.selected = 3;
    c.mCodeCaption = "Group";
    c.txtaccount.text = "12AB";
    c.CheckTypedCode();
    EXPECT_EQ(c.txtaccount.text, "12");
    EXPECT_EQ(c.txtaccountname.text, "Retail");
    // The receivables reports look in the open bills.
    c.mReportNo = 269;
    c.txtaccount.text = "12";
    c.CheckTypedCode();
    EXPECT_EQ(c.txtaccountname.text, "Retail");
}

TEST_P(CriteriaLookupTest, TypedCodeCheck) {
    ReportCriteria c(g, steps);
    c.mReportNo = 103;
    c.txtaccount.text = "ca0001";
    c.CheckTypedCode();
    EXPECT_EQ(c.txtaccount.text, "CA0001");
    EXPECT_EQ(c.txtaccountname.text, "CA0001");

    // A quote travels as a value: it just matches nothing.
    c.txtaccount.text = "A'B";
    c.CheckTypedCode();
    EXPECT_EQ(prompt.LastMessage(), "Account No. Not Valid");
    EXPECT_EQ(c.txtaccount.text + c.txtaccountname.text, "");

    // A closed cash account fails the cash book; a closed party passes the
    // sales report once an invoice names it.
    c.txtaccount.text = "CA0009";
    c.CheckTypedCode();
    EXPECT_EQ(c.txtaccount.text, "");
    c.mReportNo = 1002;
    c.txtaccount.text = "SD0001";
    c.CheckTypedCode();
    EXPECT_EQ(c.txtaccount.text, "");
    MakeInvoice("1", "SD0001", 100);
    c.txtaccount.text = "SD0001";
    c.CheckTypedCode();
    EXPECT_EQ(c.txtaccount.text, "SD0001");

    // A blank box: the name is emptied, nothing is asked.
    prompt.Clear();
    c.txtaccount.text = "  ";
    c.CheckTypedCode();
    EXPECT_EQ(c.txtaccountname.text, "");
    EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 0u);
}

TEST_P(CriteriaLookupTest, PartyKindsByType) {
    Insert(*Company(), "PartyMaster", {{"PartyCode", "CR0001"}, {"PartyName", "Consignor"}, {"PartyType", "CR"}});
    Insert(*Company(), "PartyMaster", {{"PartyCode", "CE0001"}, {"PartyName", "Consignee"}, {"PartyType", "CE"}});
    Insert(*Company(), "Stock", {{"StockID", "S1"}, {"DocNo", "DC/1"}, {"DocType", "31"}, {"Consignee", "CE0001"}});
    ReportCriteria c(g, steps);
    // Report 202's suppliers include consignors.
    c.mReportNo = 202;
    EXPECT_EQ(LookupRows(CodeChoiceOf(c)), std::vector<std::string>{"CR0001|Consignor"});
    // The consignees of challans, by the join's own name.
    c.mReportNo = 292;
    c.cmbDocType.list.entries = {{"0-Delivery Challan", 0}};
    c.cmbDocType.list.selected = 0;
    EXPECT_EQ(LookupRows(CodeChoiceOf(c)), std::vector<std::string>{"CE0001|Consignee"});
    c.txtaccount.text = "ce0001";
    c.CheckTypedCode();
    EXPECT_EQ(c.txtaccountname.text, "Consignee");
}

// Parties are offered by the side of their sub-category, whatever their
// code reads, and each report by the rows it lists: a creditor coded "TR"
// is a payable, a supplier with only a purchase return belongs to the
// purchase registers and the payables, a customer with only a sales return
// to the sales registers and the receivables.
TEST_P(CriteriaLookupTest, PartiesOfEachReportBySubCategoryAndRegister) {
    Insert(*Company(), "CategoryMaster",
           {{"Categorycode", "LB"}, {"Subcategorycode", "TR"}, {"Subcategoryname", "Trade Creditors"}, {"Crdr", 0},
            {"Accounttype", 3}, {"CategoryOrder", "03"}, {"SubCategoryOrder", "01"}});
    MakeLedgerAccount("TR1", 0, true, false, "LB", "TR");   // bills and a purchase return
    MakeLedgerAccount("TR2", 0, true, false, "LB", "TR");   // only a purchase return
    MakeLedgerAccount("SD0002", 0, false, false, "SD", "DR");  // only a sales return
    MakeInvoice("1", "SD0001", 100);
    const auto purchase = [this](const char* no, const char* type, const char* party, double total) {
        Insert(*Company(), "PurchaseHeader",
               {{"PNumber", no}, {"Year", 708}, {"PInvID", std::string("P") + no}, {"InvoiceType", type},
                {"PartyCode", party}, {"InvoiceNo", no}, {"InvoiceDate", SqlDate::Ymd(2007, 10, 2)},
                {"PNumberDate", SqlDate::Ymd(2007, 10, 2)}, {"Total", total}, {"AmountPaid", 0.0}});
    };
    purchase("P1", "21", "TR1", 500);
    purchase("T1", "25", "SD0002", 40);
    Insert(*Company(), "InvoiceHeader",
           {{"InvoiceNo", "U1"}, {"Year", 708}, {"SInvID", "SU1"}, {"InvoiceType", "47"}, {"PartyCode", "TR2"},
            {"InvoiceDate", SqlDate::Ymd(2007, 10, 3)}, {"Total", 60.0}, {"AmountReceived", 0.0}});
    // The cash account with an open invoice is on the debit side but no party.
    MakeInvoice("2", "CA0001", 10);

    using Rows = std::vector<std::string>;
    ReportCriteria c(g, steps);
    c.cmbPartyType.list.selected = 0;
    struct Case {
        int report;
        Rows rows;
    } cases[] = {
        {126, {"TR1|TR1", "TR2|TR2"}},        {273, {"TR1|TR1", "TR2|TR2"}},
        {127, {"SD0001|SD0001", "SD0002|SD0002"}}, {270, {"SD0001|SD0001", "SD0002|SD0002"}},
        {285, {"CA0001|CA0001", "SD0001|SD0001", "SD0002|SD0002"}}, {101, {"CA0001|CA0001", "SD0001|SD0001", "SD0002|SD0002"}},
        {286, {"TR1|TR1", "TR2|TR2"}},        {102, {"TR1|TR1", "TR2|TR2"}},
        {123, {"SD0001|SD0001", "SD0002|SD0002"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.report);
        c.mReportNo = k.report;
        EXPECT_EQ(LookupRows(CodeChoiceOf(c)), k.rows);
    }
    // The range-bound invoices offer their customers, not the supplier of a
    // purchase return, nor the cash account.
    c.mReportNo = 290;
    c.cmbDocType.list.entries = {{"1-Invoice", 0}};
    c.cmbDocType.list.selected = 0;
    EXPECT_EQ(LookupRows(CodeChoiceOf(c)), (Rows{"SD0001|SD0001"}));
    // The typed check accepts what the lookup offers and refuses the other
    // side's party.
    c.mReportNo = 286;
    c.txtaccount.text = "tr2";
    c.CheckTypedCode();
    EXPECT_EQ(c.txtaccount.text, "TR2");
    c.mReportNo = 285;
    c.txtaccount.text = "TR2";
    c.CheckTypedCode();
    EXPECT_EQ(c.txtaccount.text, "");
    c.txtaccount.text = "SD0002";
    c.CheckTypedCode();
    EXPECT_EQ(c.txtaccount.text, "SD0002");
    // The bills lists and the invoices' range accept no cash account, as
    // their lookups do not offer it.
    for (int report : {127, 290}) {
        SCOPED_TRACE(report);
        c.mReportNo = report;
        c.txtaccount.text = "CA0001";
        c.CheckTypedCode();
        EXPECT_EQ(c.txtaccount.text, "");
        c.txtaccount.text = "SD0001";
        c.CheckTypedCode();
        EXPECT_EQ(c.txtaccount.text, "SD0001");
    }
}

DA_ON_BOTH_ENGINES(CriteriaLookupTest);

}  // namespace
}  // namespace veltrano::test
