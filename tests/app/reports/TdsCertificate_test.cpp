// The TDS certificate: the load from Par and the natures of payment, the
// eighteen formulas, the date checks, the rights of its button and list,
// and the certificate printed per payee on both engines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/core/ZRGBL.h"
#include "app/reports/TdsCertificate.h"
#include "app/reports/frmTDSCertificate.h"
#include "data/schema/Schema.h"
#include "tests/app/reports/ReportsFixture.h"
#include "tests/support/GrantedLetters.h"
#include "tests/support/ReportPdf.h"
#include "tests/support/ScreenControls.h"
#include "tests/support/SecuredSystemDatabase.h"

namespace veltrano::test {
namespace {

// Fills the certificate's boxes from database rows, asks for the report request and compares the
// texts handed over with expected literals. The fixture writes the company's own details, and each
// test adds the natures and payees it needs before Load, because Load reads them into the boxes.
// Certificate then either fills the request's formulas or returns false with a message and a focus
// target. One test goes on to print the request and read the placed text, and the last drives the
// Qt screen under different rights.
class TdsCertificateTest : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        g.gReportPath = std::string(VELTRANO_REPORTS_DIR) + "/";
        // There is no WHERE, so this changes whatever rows Par already holds and would silently do
        // nothing on an empty table. The 2.5 comes back as the TDSRate formula.
        Exec(*Company(), "UPDATE \"Par\" SET \"name\" = ?, \"address1\" = ?, \"address2\" = ?, \"pan\" = ?, \"tds\" = ?",
             {std::string("Acme Works"), std::string("1 Dock Road"), std::string("Kochi"), std::string("AAAPA1234A"),
              2.5});
    }
    void Nature(int no, const char* text) {
        Insert(*Company(), "AttributeDtls", {{"AttributeNo", no}, {"AttributeValue", text}, {"AttributeType", "TD"}});
    }
    // The code ties the three rows together and makes the voucher number unique, as in JSC1. The
    // voucher is stamped 18:00 on 31/03/2008, so a period that ended at midnight on its To date
    // would lose it.
    void Payee(const char* code, const char* title, int nature, double amount, double percent) {
        Insert(*Company(), "AccountMaster", {{"Accountcode", code}, {"Accounttitle", title}});
        Insert(*Company(), "CustomerMaster", {{"accountcode", code}, {"NatureOfPayment", nature}});
        Insert(*Company(), "JournalDetail",
               {{"VoucherNo", std::string("J") + code}, {"Year", 708}, {"EntryNo", 1},
                {"VoucherDate", SqlDate::YmdHms(2008, 3, 31, 18, 0, 0)}, {"accountNo", code}, {"Amount", amount},
                {"Crdr", true}, {"TDSPercent", percent}});
    }
};

TEST_P(TdsCertificateTest, EighteenFormulasFromTheBoxes) {
    Nature(7, "Contractors");
    // Inserted after Contractors, though it sorts before it, so the list's order cannot come from
    // insertion.
    Nature(3, "Commission");
    TdsCertificate t(g);
    t.Load(*Date::FromParts(2008, 4, 10));
    EXPECT_EQ(t.txtCAddress, "1 Dock Road Kochi");
    EXPECT_EQ(t.txtDesignation, "Partner");
    EXPECT_EQ(t.txtPlace, "");
    EXPECT_EQ(t.TxtDate, "10/04/2008");
    EXPECT_EQ(t.txtFromDate + "|" + t.txtToDate, "01/04/2007|31/03/2008");
    ASSERT_EQ(t.cmbNatureOfPayment.entries.size(), 2u);
    t.cmbNatureOfPayment.selected = 1;  // sorted by value: Contractors second
    t.txtPlace = "St. John's";
    // The boxes count from 0, so index 1 is the second quarter and comes out as formula 15,
    // Quarter2.
    t.txtQuarter[1] = "Q2-ACK";
    // This is a different member from the txtFromDate checked above, and it ends in a blank.
    // Period is expected with two blanks before "To", FromDate as a plain date literal.
    t.txtDateFrom = "01/04/2007 ";
    ReportRequest report;
    ASSERT_TRUE(t.Certificate(report));
    // The whole map is compared, so an extra or missing formula fails too. Text is quoted with
    // inner quotes doubled, while the nature goes as its bare number, 7, not as its name or list
    // position.
    const std::map<int, std::string> expected{
        {0, "Company='Acme Works'"},  {1, "Address='1 Dock Road Kochi'"},
        {2, "TaxDeductionAc=''"},     {3, "PANGIR='AAAPA1234A'"},
        {4, "TDSCircle=''"},          {5, "NatureOfPayment=7"},
        {6, "Period='01/04/2007  To 31/03/2008'"}, {7, "TDSRate=2.5"},
        {8, "Place='St. John''s'"},   {9, "Date='10/04/2008'"},
        {10, "FullName=''"},          {11, "Designation='Partner'"},
        {12, "FromDate=Date(2007, 04, 01)"}, {13, "ToDate=Date(2008, 03, 31)"},
        {14, "Quarter1=''"},          {15, "Quarter2='Q2-ACK'"},
        {16, "Quarter3=''"},          {17, "Quarter4=''"},
    };
    EXPECT_EQ(report.Formulas(), expected);
    EXPECT_EQ(report.ReportFileName(), "tdscerti.rpt");
    EXPECT_EQ(report.WindowTitle(), "TDS Certificate");
}

TEST_P(TdsCertificateTest, NoNatureAndRefusedDates) {
    TdsCertificate t(g);
    t.Load(*Date::FromParts(2008, 4, 10));
    EXPECT_TRUE(t.cmbNatureOfPayment.entries.empty());
    ReportRequest report;
    ASSERT_TRUE(t.Certificate(report));
    EXPECT_EQ(report.Formulas().at(5), "NatureOfPayment=0");

    struct Case {
        const char* from;
        const char* to;
        const char* message;
        const char* focus;
    };
    // With both boxes empty the To message comes, so To is checked before From. Text that is not a
    // real dd/mm/yyyy date gets the same "blank" message: dashes, 31 February, and 1/4/2007
    // without its leading zeros.
    const Case cases[] = {
        {"", " ", "To date cannot be blank", "txtToDate"},
        {"", "31-03-2008", "To date cannot be blank", "txtToDate"},
        {"31/02/2008", "31/03/2008", "From date cannot be blank", "txtFromDate"},
        {"1/4/2007", "31/03/2008", "From date cannot be blank", "txtFromDate"},
    };
    for (const Case& k : cases) {
        // Each refusal must add exactly one message, so the previous case's entry has to go first.
        prompt.Clear();
        t.txtFromDate = k.from;
        t.txtToDate = k.to;
        // A fresh request is needed because the earlier one already holds formulas; an empty map
        // here shows that a refusal hands nothing over.
        ReportRequest refused;
        EXPECT_FALSE(t.Certificate(refused)) << k.to;
        ASSERT_EQ(prompt.Entries().size(), 1u);
        EXPECT_EQ(prompt.Entries()[0].text, k.message);
        EXPECT_EQ(t.focusTarget, k.focus);
        EXPECT_TRUE(refused.Formulas().empty());
    }
}

// No nature is selected here, so the test relies on Load leaving the only entry, 7, chosen. SC3
// has nature 3 and must not print.
TEST_P(TdsCertificateTest, OnePagePerPayeeOfTheNature) {
    Nature(7, "Contractors");
    Payee("SC1", "Builder One", 7, 10000, 2);
    Payee("SC2", "Builder Two", 7, 5000, 1);
    Payee("SC3", "Agent Three", 3, 900, 10);
    TdsCertificate t(g);
    t.Load(*Date::FromParts(2008, 4, 10));
    ReportRequest report;
    ASSERT_TRUE(t.Certificate(report));
    // Called for its effect, as the bytes are dropped; the pages and bands are read only after
    // this run.
    ReportPdfBytes(report, "tdscerti");
    const ReportDocument& doc = report.Document();
    EXPECT_EQ(doc.pages.size(), 2u);
    std::string text;
    for (const ReportBand& b : doc.bands)
        for (const PlacedItem& i : b.items) text += i.text + "\n";
    EXPECT_NE(text.find("Builder One"), std::string::npos);
    EXPECT_NE(text.find("200.00"), std::string::npos);  // 2% of 10,000 on the To date at 18:00
    EXPECT_NE(text.find("Builder Two"), std::string::npos);
    EXPECT_EQ(text.find("Agent Three"), std::string::npos);
}

TEST_P(TdsCertificateTest, WithoutTheExecuteRightTheButtonAndListAreDisabled) {
    Nature(7, "Contractors");
    SecuredSystemDatabase rightsDb(g);
    for (const char* letters : {"IP", "E"}) {
        // The test keeps its own pointer to the session so that it can read which program the
        // screen asked rights for.
        auto rights = std::make_shared<GrantedLetters>(letters);
        g.gCurrentSession = rights;
        // Built after the session is set, since the enabled states are checked straight after
        // construction.
        frmTDSCertificate screen(g);
        EXPECT_EQ(rights->program, "R0242");
        const bool granted = std::string(letters) == "E";
        EXPECT_EQ(Child<QPushButton>(screen, "cmdCertificate")->isEnabled(), granted) << letters;
        EXPECT_EQ(Child<QComboBox>(screen, "cmbNatureOfPayment")->isEnabled(), granted) << letters;
    }
    // A blank To on the screen: the message, and nothing runs.
    g.gSecurityActive = false;
    frmTDSCertificate screen(g);
    // The headings the user reads beside the boxes.
    std::vector<std::string> headings;
    for (const QLabel* l : screen.findChildren<QLabel*>()) headings.push_back(l->text().toStdString());
    EXPECT_EQ(std::count(headings.begin(), headings.end(), "TO"), 2);
    for (const char* h : {"Quarter", "Acknowledgement No", "Quarter4", "FOR THE PERIOD", "From", "Designation"})
        EXPECT_EQ(std::count(headings.begin(), headings.end(), h), 1) << h;
    int runs = 0;
    // Replaces the report run with a counter, so a click shows whether the screen got that far
    // without printing.
    screen.runReport = [&runs](ReportRequest&) { ++runs; };
    Child<QLineEdit>(screen, "txtToDate")->clear();
    Child<QPushButton>(screen, "cmdCertificate")->click();
    EXPECT_EQ(runs, 0);
    ASSERT_FALSE(prompt.Entries().empty());
    EXPECT_EQ(prompt.Entries().back().text, "To date cannot be blank");
    Child<QLineEdit>(screen, "txtToDate")->setText("31/03/2008");
    Child<QPushButton>(screen, "cmdCertificate")->click();
    EXPECT_EQ(runs, 1);
}

// TEST_P bodies run only once the suite is instantiated, so without this line none of the tests
// above would run.
DA_ON_BOTH_ENGINES(TdsCertificateTest);

}  // namespace
}  // namespace veltrano::test
