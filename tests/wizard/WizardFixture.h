// The fixture of the wizard's tests: a fresh system database on the case's
// engine, a temporary folder for company files, and on the server an alias
// and product role no other test process uses; the company databases a case
// made are dropped at its end.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/Numbers.h"
#include "data/core/daCommon.h"
#include "data/system/CompanyAddress.h"
#include "platform/db/DatabaseAddress.h"
#include "tests/business/BoFixture.h"
#include "tests/support/TestDatabases.h"
#include "wizard/COMPGBL.h"
#include "wizard/TradingRules.h"
#include "wizard/WizardAccounts.h"

namespace veltrano::test {

using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

class WizardTest : public BoTest {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/veltrano-wiz-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        if (GetParam() == DbKind::Server) {
            // Four characters at most, as the alias box takes: a letter and
            // the process id in base 36, unique among the running tests.
            const char* digits = "0123456789abcdefghijklmnopqrstuvwxyz";
            unsigned id = static_cast<unsigned>(getpid()) % (36u * 36u * 36u);
            alias_ = "w";
            for (int i = 0; i < 3; ++i, id /= 36) alias_ += digits[id % 36];
            std::string unique = SharedPgCluster().UniqueName("r");
            std::erase(unique, '_');
            role_ = "qv" + unique;
            rolePassword_ = RandomPassword();
        }
    }
    void TearDown() override {
        for (const auto& name : made_) SharedPgCluster().DropDatabase(name);
        std::error_code ec;
        fs::remove_all(folder_, ec);
        BoTest::TearDown();
    }

    wizard::NewCompanyRequest Request(const std::string& fileName = "ACME0708.mdb") {
        wizard::NewCompanyRequest request;
        request.particulars.CompanyName = "Acme Traders";
        request.particulars.City = "Pune";
        request.companyTypeIndex = 1;  // Partnership
        request.from = *Date::FromParts(2007, 4, 1);
        request.to = *Date::FromParts(2008, 3, 31);
        request.kind = GetParam();
        request.alias = alias_;
        request.yearCode = "0708";
        request.location = folder_ + "/" + fileName;
        request.templatesFolder = VELTRANO_TEMPLATES_DIR;
        request.emptyTemplate = FileTemplatePath(DbContent::Company);
        request.server.adminConnectionString = SharedPgCluster().ConnectionString("postgres");
        request.server.productRole = role_;
        request.server.productPassword = rolePassword_;
        return request;
    }

    std::optional<wizard::CreatedCompany> Create(const wizard::NewCompanyRequest& request) {
        auto made = wizard::CreateCompany(request, System());
        if (made && GetParam() == DbKind::Server) made_.push_back(AddressOf(made->ConnectionString).database);
        return made;
    }

    Lines Register() {
        return RowsOn(*System(),
                      "SELECT c.\"Comp2FYId\", c.\"CompanyId\", c.\"FYId\", c.\"DBType\", m.\"CompanyName\" "
                      "FROM \"Comp2FY\" c JOIN \"MstComp\" m ON m.\"CompanyId\" = c.\"CompanyId\" "
                      "ORDER BY c.\"Comp2FYId\"",
                      {});
    }
    std::size_t CountOf(const char* table) {
        return RowsOn(*System(), std::string("SELECT * FROM \"") + table + "\"", {}).size();
    }
    bool ServerDatabaseExists(const std::string& name) {
        daCommon admin;
        admin.SetConnectionString(SharedPgCluster().ConnectionString("postgres"));
        admin.OpenConnection();
        Recordset rs = admin.GetRecordset("SELECT 1 FROM pg_database WHERE datname = ?", {Value(name)});
        return !rs.Eof();
    }
    // Nothing of a company made by this test is left anywhere.
    void ExpectNothingMade(const std::string& location) {
        EXPECT_EQ(CountOf("MstComp"), 0u);
        EXPECT_EQ(CountOf("MstFY"), 0u);
        EXPECT_EQ(CountOf("Comp2FY"), 0u);
        if (GetParam() == DbKind::File) {
            EXPECT_FALSE(fs::exists(location));
        } else {
            EXPECT_FALSE(ServerDatabaseExists(alias_ + "0708"));
        }
    }
    // A templates folder holding only Partner_ship.csv with `text`.
    std::string TemplatesWith(const std::string& text) {
        const std::string dir = folder_ + "/Templates";
        fs::create_directories(dir);
        std::ofstream(dir + "/Partner_ship.csv", std::ios::trunc) << text;
        return dir;
    }
    // A partnership made from Request() with the templates of `templates`,
    // its database open, for the steps after the settings step.
    wizard::COMPGBL MadeCompany(const std::string& templates = VELTRANO_TEMPLATES_DIR) {
        auto request = Request();
        request.templatesFolder = templates;
        auto made = Create(request);
        EXPECT_TRUE(made) << prompt.LastMessage();
        if (!made) return {};
        wizard::COMPGBL context{*made, wizard::OpenCompanyHolder(*made, request.server), {}, templates, {}, false, {}, {}};
        prompt.Clear();
        return context;
    }
    // A company past the trading step (closing stock `closingStock`, "Sales
    // A/C" and "Purchase A/C"), with a FIFO bolt BOLT10, a batch-wise paint
    // PAINT1L and the region "Others" (900).
    wizard::COMPGBL TradingCompany(double closingStock = 1250.5) {
        auto step = MadeCompany();
        auto& company = step.gCompanyCommon;
        if (!company) return step;
        wizard::TradingEntries entries;
        entries.closingStock = closingStock;
        entries.sales = {"Sales A/C"};
        entries.purchases = {"Purchase A/C"};
        EXPECT_TRUE(wizard::SaveStep(company, [&] {
            return wizard::CreateTrading(company, step.company, entries, step.openingStock);
        }));
        for (const char* sql :
             {"INSERT INTO \"ItemMasterClass\" (\"ICNo\", \"Description\", \"TreeID\", \"LotwiseStkMgmt\") "
              "VALUES (1, 'Hardware', '1', 'N')",
              "INSERT INTO \"ItemMasterClass\" (\"ICNo\", \"Description\", \"TreeID\", \"LotwiseStkMgmt\") "
              "VALUES (2, 'Paints', '2', 'B')",
              "INSERT INTO \"ItemMaster\" (\"ItemCode\", \"ICNo\", \"ItemDesc\") VALUES ('BOLT10', 1, 'Bolt 10 mm')",
              "INSERT INTO \"ItemMaster\" (\"ItemCode\", \"ICNo\", \"ItemDesc\") VALUES ('PAINT1L', 2, 'Paint 1 L')",
              "INSERT INTO \"AttributeDtls\" (\"AttributeNo\", \"AttributeType\", \"AttributeValue\") "
              "VALUES (900, 'RG', 'Others')"}) {
            company->GetRecordset(sql);
        }
        prompt.Clear();
        return step;
    }
    // The accounts the steps made as "code|title|opening|side", by code, the
    // opening balance as the screens show it ("200000.00"). The net profit
    // account the company is made with is left out (CompanyCreationTest
    // checks it), here and in Closings.
    Lines Accounts(daCommon& company) {
        Lines lines;
        Recordset rs = company.GetRecordset(
            "SELECT \"Accountcode\", \"Accounttitle\", \"Openingbal\", \"Obcrdr\" FROM \"AccountMaster\" "
            "WHERE \"Accountcode\" <> 'NP1' ORDER BY \"Accountcode\"");
        for (; !rs.Eof(); rs.MoveNext()) {
            lines.push_back(rs.Field(0).AsText() + "|" + rs.Field(1).AsText() + "|" +
                            FormatNumber(rs.Field(2).AsDouble(), "#0.00") + "|" + (rs.Field(3).AsBool() ? "Cr" : "Dr"));
        }
        return lines;
    }
    // The accounts' closing balances as "code|closing|side".
    Lines Closings(daCommon& company) {
        Lines lines;
        Recordset rs = company.GetRecordset(
            "SELECT \"Accountcode\", \"Closingbal\", \"Cbcrdr\" FROM \"AccountMaster\" WHERE \"Accountcode\" <> 'NP1' "
            "ORDER BY \"Accountcode\"");
        for (; !rs.Eof(); rs.MoveNext()) {
            lines.push_back(rs.Field(0).AsText() + "|" + FormatNumber(std::fabs(rs.Field(1).AsDouble()), "#0.00") + "|" +
                            (rs.Field(2).AsBool() ? "Cr" : "Dr"));
        }
        return lines;
    }
    // Everything a step may write or move: accounts with their balances,
    // bank and customer records, the sub-categories' counters, the voucher
    // counters, vouchers and postings.
    Lines Written(daCommon& company) {
        Lines all;
        const auto add = [&](const std::string& sql) {
            for (auto& line : RowsOn(company, sql, {})) all.push_back(std::move(line));
        };
        const std::string postings = GetParam() == DbKind::File ? "\"Transaction\"" : "\"Txn\"";
        add("SELECT \"Accountcode\", \"Openingbal\", \"Obcrdr\", \"Closingbal\", \"Cbcrdr\" FROM \"AccountMaster\" "
            "ORDER BY 1");
        add("SELECT 'bank', \"accountcode\" FROM \"BankMaster\" ORDER BY 2");
        add("SELECT 'customer', \"accountcode\" FROM \"CustomerMaster\" ORDER BY 2");
        add("SELECT \"Subcategorycode\", \"Lastaccountno\" FROM \"CategoryMaster\" ORDER BY 1");
        add("SELECT 'counter', \"month\", \"Year\", \"Type\", \"lastno\" FROM \"Vouchers\" ORDER BY 2, 3, 4");
        add("SELECT 'voucher', \"VoucherNo\" FROM \"JournalHeader\" ORDER BY 2");
        add("SELECT 'line', \"VoucherNo\", \"EntryNo\" FROM \"JournalDetail\" ORDER BY 2, 3");
        add("SELECT 'posting', \"Voucherno\", \"Entryno\" FROM " + postings + " ORDER BY 2, 3");
        return all;
    }
    // The database itself refuses an insert into `table` while `when` (a
    // condition on NEW) holds, on either engine, until AllowInserts.
    void RefuseInsert(daCommon& company, const std::string& table, const std::string& when) {
        if (GetParam() == DbKind::File) {
            company.GetRecordset("CREATE TRIGGER \"refuse\" BEFORE INSERT ON \"" + table + "\" WHEN " + when +
                                 " BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
        } else {
            // The desks' role makes no object there: the superuser does.
            Connection owner = Superuser(company);
            owner.Execute("CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF " + when +
                          " THEN RAISE EXCEPTION 'refused by the test'; END IF; RETURN NEW; END $$");
            owner.Execute("CREATE TRIGGER \"refuse\" BEFORE INSERT ON \"" + table +
                          "\" FOR EACH ROW EXECUTE FUNCTION refuse()");
        }
    }
    static Connection Superuser(daCommon& company) {
        Connection owner(SharedPgCluster().ConnectionString(AddressOf(company.ConnectionString()).database));
        owner.Open();
        return owner;
    }
    void AllowInserts(daCommon& company, const std::string& table) {
        if (GetParam() == DbKind::File) {
            company.GetRecordset("DROP TRIGGER \"refuse\"");
        } else {
            Connection owner = Superuser(company);
            owner.Execute("DROP TRIGGER \"refuse\" ON \"" + table + "\"");
            owner.Execute("DROP FUNCTION refuse()");
        }
    }
    std::string PostingTable() const { return GetParam() == DbKind::File ? "Transaction" : "Txn"; }

    std::vector<std::string> MessagesShown() const {
        std::vector<std::string> texts;
        for (const auto& entry : prompt.Entries()) texts.push_back(entry.text);
        return texts;
    }

    std::string folder_;
    std::string alias_ = "ACME";
    std::string role_ = "qv";
    std::string rolePassword_;
    std::vector<std::string> made_;
};

}  // namespace veltrano::test
