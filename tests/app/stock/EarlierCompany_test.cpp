// A company database made by an earlier build (the schema as it stood before
// databases carried their version; tests/data/schema/fixtures) opens under
// this build: it is brought up to date, and a despatch and a challan cum
// invoice then save through the screen's rules on both engines, one of them
// in a month whose ids had reached the earlier builds' last value.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/core/CompanyUpgrade.h"
#include "tests/app/stock/StockOutwardFixture.h"

namespace veltrano::test {
namespace {

std::string FixtureText(const char* name) {
    std::ifstream in(std::string(VELTRANO_SOURCE_DIR) + "/tests/data/schema/fixtures/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class EarlierCompany : public StockOutwardTest {
protected:
    std::unique_ptr<ScratchDatabase> MakeCompanyDatabase() override {
        auto db = std::make_unique<ScratchDatabase>(GetParam(), DbContent::Empty);
        if (GetParam() == DbKind::File) {
            const std::string& cs = db->ConnectionString();
            const std::string path = cs.substr(cs.find("Data Source=") + 12);
            std::filesystem::copy_file(std::string(VELTRANO_SOURCE_DIR) + "/tests/data/schema/fixtures/company-927a627.db",
                                       path, std::filesystem::copy_options::overwrite_existing);
        } else {
            Connection c(db->ConnectionString());
            c.Open();
            c.ExecuteScript(FixtureText("company-927a627.sql"));
        }
        Connection c(db->ConnectionString());
        EXPECT_EQ(schema::StoredSchemaVersion(c), 0);
        EXPECT_NO_THROW(BringCompanyUpToDate(c));
        EXPECT_EQ(schema::StoredSchemaVersion(c), schema::CompanySchemaVersion());
        return db;
    }
};

TEST_P(EarlierCompany, SavesADespatchAndAnInvoiceAfterItsUpgrade) {
    // The month's receipts had reached the last id earlier builds had.
    Insert(*Company(), "Stock", {{"StockID", "110704ZZZ"}, {"DocNo", "OLD/1"}, {"DocType", "11"}});
    const std::string receipt = Receive("01/04/2007", 20);
    EXPECT_EQ(receipt, "110704ZZZ0001-01001");

    StockOutwardRules despatch(g, "31");
    Begin(despatch);
    const int row = Line(despatch, "F1", 5);
    EXPECT_EQ(Draws(despatch, row), receipt + ":5 ");
    ASSERT_TRUE(despatch.Ok()) << LastMessage();

    StockOutwardRules invoice(g, "35");
    Begin(invoice, "11/04/2007");
    Line(invoice, "F1", 10, 100);
    ASSERT_TRUE(invoice.Ok()) << LastMessage();
    EXPECT_EQ(Entries(invoice.SavedDocNo()), "1 CU1 1180.00 Dr; 2 SALES 1000.00 Cr; 3 STAX 180.00 Cr; ");
    EXPECT_EQ(Count("FROM \"StockOut2In\" WHERE \"StockItemInId\" = ?", {receipt}), 2);
}

DA_ON_BOTH_ENGINES(EarlierCompany);

}  // namespace
}  // namespace veltrano::test
