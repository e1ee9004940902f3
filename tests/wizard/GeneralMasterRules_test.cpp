// The general masters step's rules on both engines: the pages numbered in
// the order written with the installed lists after them, tax codes and
// tariffs from their templates, the empty-value check, and every failure of
// a Next leaving nothing of that Next behind.
#include "wizard/GeneralMasterRules.h"

#include <fstream>

#include "tests/wizard/WizardFixture.h"

namespace veltrano::test {
namespace {

class GeneralMasterTest : public WizardTest {
protected:
    // A Templates folder holding copies of the installed lists, `file`
    // replaced by `text` when given.
    fs::path Templates(const std::string& file = {}, const std::string& text = {}) {
        const fs::path dir = folder_ + "/Templates";
        fs::create_directories(dir);
        for (const char* name : {"AttributeMaster.csv", "SalesTaxMaster.csv", "ExciseMaster.csv"}) {
            fs::copy_file(fs::path(VELTRANO_TEMPLATES_DIR) / name, dir / name, fs::copy_options::overwrite_existing);
        }
        if (!file.empty()) std::ofstream(dir / file, std::ios::trunc) << text;
        return dir;
    }
    Lines Rows(const std::string& sql) { return RowsOn(*Company(), sql, {}); }
    Lines Attributes() {
        return Rows("SELECT \"AttributeNo\", \"AttributeType\", \"AttributeValue\" FROM \"AttributeDtls\" "
                       "ORDER BY \"AttributeNo\"");
    }
    std::size_t Count(const char* table) { return Rows(std::string("SELECT * FROM \"") + table + "\"").size(); }
};

TEST_P(GeneralMasterTest, PagesAreNumberedInOrderThenTheInstalledListsTaxCodesAndTariffs) {
    wizard::GeneralMasters step(Company(), Templates());
    for (const Lines& page : {Lines{" Electrical "}, Lines{}, Lines{}, Lines{"Others"}}) {
        ASSERT_TRUE(step.Next(page)) << prompt.LastMessage();
    }
    EXPECT_TRUE(step.Done());
    const Lines rows = Attributes();
    ASSERT_GT(rows.size(), 3u);
    EXPECT_EQ(rows[0], "1|CC|Electrical");
    EXPECT_EQ(rows[1], "2|RG|Others");
    EXPECT_EQ(rows[2], "3|CY|India");  // the template's first row
    // Each head that charges tax books it to an account of its own, titled
    // as the head, among the liabilities' duties and taxes; the exempt head
    // has no tax to book.
    EXPECT_EQ(Rows("SELECT \"TaxID\", \"SalesTax\", \"Rate\", \"CST\", \"Status\", \"PostTxn\", \"PostTxnAccCode\" "
                   "FROM \"SalesTaxMaster\" ORDER BY \"TaxID\""),
              (Lines{"CST01|CST 2%|2|-1|Y|Y|DT4", "CST02|CST 4%|4|-1|Y|Y|DT5", "LST01|LST 4%|4|0|Y|Y|DT6",
                     "ST01|Service Tax 12.36%|12.36|2|Y|Y|DT7", "TE01|Tax Exempt|0|3|Y|N|<null>",
                     "VAT01|VAT 4%|4|1|Y|Y|DT1", "VAT02|VAT 12.5%|12.5|1|Y|Y|DT2", "VAT03|VAT 1%|1|1|Y|Y|DT3"}));
    EXPECT_EQ(Rows("SELECT a.\"Accountcode\", a.\"Accounttitle\", c.\"Categorycode\", c.\"Subcategoryname\", c.\"Crdr\" "
                   "FROM \"AccountMaster\" a JOIN \"CategoryMaster\" c ON c.\"Categorycode\" = a.\"Categorycode\" AND "
                   "c.\"Subcategorycode\" = a.\"Subcategorycode\" WHERE a.\"Accountcode\" IN ('DT1', 'DT7') ORDER BY 1"),
              (Lines{"DT1|VAT 4%|LB|Duties and Taxes|0", "DT7|Service Tax 12.36%|LB|Duties and Taxes|0"}));
    EXPECT_EQ(Rows("SELECT \"ExTariffHeading\", \"ExTariffDesc\", \"ExDutyPercent\" FROM \"ExciseMaster\" "
                      "WHERE \"ExciseId\" = 1"),
              (Lines{"8471|8471 Computers and units thereof|16"}));
    EXPECT_EQ(Boxes(), 0u);
}

TEST_P(GeneralMasterTest, TheFirstEmptyValueIsNamedGridByGridWithMakesBeforeSignatories) {
    struct Case {
        wizard::AttributeValues values;
        int page, row;  // page -1: no problem
    };
    const Case cases[] = {
        {{Lines{"Electrical", ""}, Lines{}, Lines{}, Lines{"Others"}}, 0, 2},
        {{Lines{}, Lines{""}, Lines{"Acme", ""}, Lines{}}, 2, 2},  // makes are checked before signatories
        {{Lines{}, Lines{""}, Lines{}, Lines{"Others"}}, 1, 1},
        {{Lines{"  "}, Lines{}, Lines{}, Lines{}}, -1, 0},  // blanks are a value
    };
    for (const Case& c : cases) {
        const auto problem = wizard::FirstEmptyAttribute(c.values);
        if (c.page < 0) {
            EXPECT_FALSE(problem);
            continue;
        }
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->page, c.page);
        EXPECT_EQ(problem->row, c.row);
        EXPECT_EQ(problem->message, "Please enter valid Attribute in Row " + std::to_string(c.row));
    }
}

TEST_P(GeneralMasterTest, ADamagedTemplateFailsTheLastNextWithNothingOfItKept) {
    struct Case {
        const char* file;
        const char* text;
        const char* named;  // in the step's message
    };
    const Case cases[] = {
        {"SalesTaxMaster.csv", "Name,TaxType,TaxRate\nVAT 4%,1,4\nOdd,7,1\n", "line 3, column \"TaxType\""},
        {"SalesTaxMaster.csv", "Name,TaxType,TaxRate\nVAT 4%,1,abc\n", "column \"TaxRate\": not a number"},
        {"ExciseMaster.csv", "ExTariffHeading,Name,ExDutyEduCess\n8471,x,2\n", "\"ExDutyPercent\" is missing"},
        {"AttributeMaster.csv", "AttributeType,Name\nCY,India\n,Pune\n", "line 3, column \"AttributeType\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Exec(*Company(), "DELETE FROM \"AttributeDtls\"");
        wizard::GeneralMasters step(Company(), Templates(c.file, c.text));
        for (int page = 0; page < 3; ++page) ASSERT_TRUE(step.Next({"Page " + std::to_string(page)}));
        EXPECT_FALSE(step.Next({"Others"}));
        EXPECT_EQ(step.Page(), 3);
        EXPECT_EQ(prompt.LastMessage().rfind("Error in creating Account \n", 0), 0u) << prompt.LastMessage();
        EXPECT_NE(prompt.LastMessage().find(c.named), std::string::npos) << prompt.LastMessage();
        EXPECT_EQ(Attributes(), (Lines{"1|CC|Page 0", "2|SG|Page 1", "3|MK|Page 2"}));
        EXPECT_EQ(Count("SalesTaxMaster"), 0u);
        EXPECT_EQ(Count("ExciseMaster"), 0u);

        Templates();  // mended: the same Next goes through
        ASSERT_TRUE(step.Next({"Others"})) << prompt.LastMessage();
        EXPECT_EQ(Attributes()[3], "4|RG|Others");
        EXPECT_GT(Count("SalesTaxMaster"), 0u);
        Exec(*Company(), "DELETE FROM \"SalesTaxMaster\"");
        Exec(*Company(), "DELETE FROM \"ExciseMaster\"");
    }
}

TEST_P(GeneralMasterTest, ARefusedRowUndoesItsPageAndTheTemplatesAreOpenedByTheLastPageOnly) {
    const fs::path dir = Templates();
    fs::remove(dir / "AttributeMaster.csv");
    wizard::GeneralMasters step(Company(), dir);
    ASSERT_TRUE(step.Next({"Electrical"}));
    EXPECT_FALSE(step.Next({"Ram", std::string(101, 'x')}));  // wider than the column
    EXPECT_EQ(step.Page(), 1);
    EXPECT_EQ(LastModule(), "");  // the step's own box came last
    ASSERT_GE(Boxes(), 2u);
    EXPECT_NE(prompt.Entries()[prompt.Entries().size() - 2].text.find("Business Object: boAttribute. Method: ADD"),
              std::string::npos);
    EXPECT_EQ(Attributes(), (Lines{"1|CC|Electrical"}));
    ASSERT_TRUE(step.Next({"Ram"}));
    ASSERT_TRUE(step.Next({}));
    EXPECT_FALSE(step.Next({"Others"}));
    EXPECT_NE(prompt.LastMessage().find("AttributeMaster.csv"), std::string::npos);
    EXPECT_EQ(Attributes(), (Lines{"1|CC|Electrical", "2|SG|Ram"}));
}

DA_ON_BOTH_ENGINES(GeneralMasterTest);

}  // namespace
}  // namespace veltrano::test
