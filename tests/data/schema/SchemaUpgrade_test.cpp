// Company databases of other versions, on both engines: a database made by
// an earlier build (the committed fixture) is brought up to date in one go;
// what a schema change adds (table, column, index, view, seed row) comes back
// without a step of its own; data steps run inside the same transaction; a
// newer database is refused naming both versions; an upgrade that fails
// midway leaves the database as it was.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "common/Error.h"
#include "data/schema/Schema.h"
#include "data/schema/SchemaUpgrade.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"
#include "tests/support/PgTestCluster.h"

namespace veltrano::schema {
namespace {

const std::string kFixtures = std::string(VELTRANO_SOURCE_DIR) + "/tests/data/schema/fixtures/";

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A data step registered once for the whole program: it records the calls
// and fails when told to, so a case can see it run inside the upgrade.
struct StepProbe {
  int runs = 0;
  bool fail = false;
  bool sawStamp = false;
};
StepProbe& Probe() {
  static StepProbe probe;
  static const bool registered = [] {
    RegisterCompanyDataStep(CompanySchemaVersion(), "Testing the data steps", [](Connection& db, const UpgradeProgress&) {
      ++Probe().runs;
      // The structure is already this build's when data steps run.
      Probe().sawStamp = db.Scalar("SELECT COUNT(*) FROM \"SchemaVersion\"").AsInt() == 1;
      if (Probe().fail) throw Error(5, "test", "the step failed");
    });
    return true;
  }();
  (void)registered;
  return probe;
}

// A company database of the engine: made by an earlier build (the fixture)
// or by this one.
class CompanyDatabase {
 public:
  CompanyDatabase(Engine engine, bool earlier) : engine_(engine) {
    const auto content = earlier ? test::DbContent::Empty : test::DbContent::Company;
    if (engine == Engine::Sqlite) {
      dir_ = std::filesystem::temp_directory_path() /
             ("veltrano-upgrade-" + std::to_string(::getpid()) + "-" + std::to_string(++counter_));
      std::filesystem::create_directories(dir_);
      const std::string path = (dir_ / "company.db").string();
      if (earlier) std::filesystem::copy_file(kFixtures + "company-927a627.db", path);
      else test::CreateFileTestDatabase(path, content);
      connectionString_ = "Provider=SQLite;Data Source=" + path;
    } else {
      auto& cluster = test::SharedPgCluster();
      name_ = cluster.UniqueName("upgrade");
      connectionString_ = cluster.CreateDatabase(name_, content);
      if (earlier) {
        Connection c(connectionString_);
        c.Open();
        c.ExecuteScript(ReadText(kFixtures + "company-927a627.sql"));
      }
    }
  }
  ~CompanyDatabase() {
    std::error_code ec;
    if (engine_ == Engine::Sqlite) std::filesystem::remove_all(dir_, ec);
    else test::SharedPgCluster().DropDatabase(name_);
  }
  std::unique_ptr<Connection> Connect() const {
    auto c = std::make_unique<Connection>(connectionString_);
    c->Open();
    return c;
  }

 private:
  Engine engine_;
  std::filesystem::path dir_;
  std::string name_;
  std::string connectionString_;
  static inline int counter_ = 0;
};

class SchemaUpgrade : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override { Probe() = StepProbe{}; }
};

std::int64_t Count(Connection& db, const std::string& sql) { return db.Scalar(sql).AsInt(); }

bool HasIndex(Connection& db, const char* name) {
  if (db.Kind() == DbKind::File)
    return Count(db, std::string("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = '") + name +
                         "'") == 1;
  return Count(db, std::string("SELECT COUNT(*) FROM pg_indexes WHERE indexname = '") + name + "'") == 1;
}

// Everything the database holds, as text: its catalogue and the rows of a
// few tables the upgrade writes.
std::string Snapshot(Connection& db) {
  std::string out;
  auto rs = db.Query(db.Kind() == DbKind::File
                         ? "SELECT type || ' ' || name || ' ' || COALESCE(sql, '') FROM sqlite_master ORDER BY 1"
                         : "SELECT c.relkind::text || ' ' || c.relname::text || ' ' || "
                           "COALESCE(CASE WHEN c.relkind = 'v' THEN pg_get_viewdef(c.oid) END, '') || "
                           "COALESCE((SELECT string_agg(attname::text, ',' ORDER BY attnum) FROM pg_attribute "
                           "WHERE attrelid = c.oid AND attnum > 0), '') || "
                           "COALESCE((SELECT string_agg(conname::text, ',' ORDER BY conname) FROM pg_constraint "
                           "WHERE conrelid = c.oid), '') "
                           "FROM pg_class c WHERE c.relnamespace = to_regnamespace(current_schema()) ORDER BY 1");
  for (; !rs.Eof(); rs.MoveNext()) out += rs.Field(0).AsText() + "\n";
  auto rows = db.Query("SELECT \"DocID\" FROM \"DocHdr\" ORDER BY 1");
  for (; !rows.Eof(); rows.MoveNext()) out += rows.Field(0).AsText() + " ";
  return out;
}

TEST_P(SchemaUpgrade, AnEarlierDatabaseIsBroughtUpToDateOnceInOneGo) {
  CompanyDatabase co(GetParam(), true);
  auto db = co.Connect();
  EXPECT_EQ(StoredSchemaVersion(*db), 0);
  int reports = 0, lastDone = -1, lastTotal = 0;
  EXPECT_TRUE(BringCompanyDatabaseUpToDate(*db, [&](std::string_view text, int done, int total) {
    EXPECT_NE(text.find("version 0 to " + std::to_string(CompanySchemaVersion())), std::string_view::npos);
    EXPECT_GE(done, lastDone);
    ++reports;
    lastDone = done;
    lastTotal = total;
  }));
  EXPECT_GT(reports, 1);
  EXPECT_EQ(lastDone, lastTotal);
  EXPECT_EQ(StoredSchemaVersion(*db), CompanySchemaVersion());
  EXPECT_EQ(Probe().runs, 1);
  EXPECT_TRUE(Probe().sawStamp);
  // Once up to date, opening again changes nothing.
  EXPECT_FALSE(BringCompanyDatabaseUpToDate(*db));
  EXPECT_EQ(Probe().runs, 1);
}

// What a change to the schema source adds comes back from the source alone:
// a table, a column, an index, a view and a seed row.
TEST_P(SchemaUpgrade, WhatTheSchemaHoldsComesBackWithoutAStepOfItsOwn) {
  CompanyDatabase co(GetParam(), false);
  auto db = co.Connect();
  const std::string fresh = Snapshot(*db);
  db->Execute("ALTER TABLE \"Stock\" DROP COLUMN \"ChangeCount\"");
  db->Execute("DROP VIEW \"OverallStock\"" + std::string(GetParam() == Engine::Postgres ? " CASCADE" : ""));
  db->Execute("DROP INDEX \"Stock_IdLength\"");
  db->Execute("DROP TABLE \"QuotationTC\"");
  db->Execute("DELETE FROM \"DocHdr\" WHERE \"DocID\" = 39");
  db->Execute("UPDATE \"SchemaVersion\" SET \"Version\" = 0");
  ASSERT_NE(Snapshot(*db), fresh);

  EXPECT_TRUE(BringCompanyDatabaseUpToDate(*db));
  EXPECT_TRUE(HasIndex(*db, "Stock_IdLength"));
  EXPECT_EQ(Count(*db, "SELECT COUNT(*) FROM \"DocHdr\" WHERE \"DocID\" = 39"), 1);
  EXPECT_EQ(Count(*db, "SELECT COUNT(*) FROM \"OverallStock\""), 0);
  db->Execute("INSERT INTO \"Stock\" (\"StockID\", \"DocNo\", \"DocType\") VALUES ('X', 'X', '11')");
  EXPECT_EQ(Count(*db, "SELECT \"ChangeCount\" FROM \"Stock\""), 0);  // its default holds
  EXPECT_EQ(Count(*db, "SELECT COUNT(*) FROM \"QuotationTC\""), 0);
}

// Indexes are named by their place, so an index of an earlier build whose
// columns this build changed has the name of this build's: it is made again
// with this build's columns, as a database made now has it.
TEST_P(SchemaUpgrade, AnIndexWhoseColumnsTheSchemaChangedIsMadeAgain) {
  CompanyDatabase co(GetParam(), false);
  auto db = co.Connect();
  const std::string fresh = Snapshot(*db);
  const bool file = GetParam() == Engine::Sqlite;
  const std::string name =
      db->Scalar(file ? "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'InvoiceHeader' "
                        "AND sql LIKE '%\"AmountReceived\"%'"
                      : "SELECT indexname::text FROM pg_indexes WHERE tablename = 'InvoiceHeader' "
                        "AND indexdef LIKE '%\"AmountReceived\"%'")
          .AsText();
  ASSERT_FALSE(name.empty());
  db->Execute("DROP INDEX \"" + name + "\"");
  db->Execute("CREATE INDEX \"" + name + "\" ON \"InvoiceHeader\" (\"PartyCode\", \"Year\", \"InvoiceDate\", \"InvoiceNo\")");
  db->Execute("UPDATE \"SchemaVersion\" SET \"Version\" = 16");
  ASSERT_NE(Snapshot(*db), fresh);

  EXPECT_TRUE(BringCompanyDatabaseUpToDate(*db));
  EXPECT_EQ(Snapshot(*db), fresh);
  // An index of an expression is left as it stands.
  EXPECT_TRUE(HasIndex(*db, "Stock_IdLength"));
}

// Databases of version 5 hold tax summary views that gave the tax rate as
// the tax amount; opened, they give the amount the invoice stores.
TEST_P(SchemaUpgrade, TheTaxSummaryOfAVersion5DatabaseGivesTheTaxAmount) {
  CompanyDatabase co(GetParam(), false);
  auto db = co.Connect();
  const std::string cascade = GetParam() == Engine::Postgres ? " CASCADE" : "";
  db->Execute("DROP VIEW \"SalesTaxSummary\"" + cascade);
  db->Execute("CREATE VIEW \"SalesTaxSummary\" AS SELECT i.\"InvoiceNo\", i.\"SalesTaxRate\" AS \"TaxRate\", "
              "i.\"SalesTax\" AS \"TaxAmount\" FROM \"InvoiceHeader\" i");
  db->Execute("UPDATE \"SchemaVersion\" SET \"Version\" = 5");
  // 10,000.00 at 5 %, as the invoice screen stores it: the rate in SalesTax.
  db->Execute("INSERT INTO \"InvoiceHeader\" (\"InvoiceNo\", \"Year\", \"SInvID\", \"InvoiceType\", \"SubTotal\", "
              "\"SalesTax\", \"SalesTaxRate\", \"Total\") VALUES ('T1', 708, 'IT1', '44', 10000, 5, 500, 10500)");

  EXPECT_TRUE(BringCompanyDatabaseUpToDate(*db));
  EXPECT_EQ(Count(*db, "SELECT \"TaxAmount\" FROM \"SalesTaxSummary\""), 500);
  EXPECT_EQ(Count(*db, "SELECT \"TaxRate\" FROM \"SalesTaxSummary\""), 5);
}

// A database of version 10 has no marks of saves; on the server kind the
// upgrade makes their table, and the next save on the same connection
// writes its mark. The file kind keeps none.
TEST_P(SchemaUpgrade, AVersion10DatabaseGainsTheMarksOfSavesOnTheServerKind) {
  CompanyDatabase co(GetParam(), false);
  auto db = co.Connect();
  const bool server = GetParam() == Engine::Postgres;
  if (server) db->Execute("DROP TABLE \"CommitMarks\"");
  db->Execute("UPDATE \"SchemaVersion\" SET \"Version\" = 10");
  EXPECT_TRUE(BringCompanyDatabaseUpToDate(*db));
  EXPECT_EQ(StoredSchemaVersion(*db), CompanySchemaVersion());
  {
    TransactionGuard save(*db);
    db->Execute("UPDATE \"Par\" SET \"name\" = 'Marked'");
    save.Commit();
  }
  if (server) {
    EXPECT_EQ(Count(*db, "SELECT COUNT(*) FROM \"CommitMarks\""), 1);
  } else {
    EXPECT_EQ(Count(*db, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'CommitMarks'"), 0);
  }
}

TEST_P(SchemaUpgrade, ANewerDatabaseIsRefusedNamingBothVersions) {
  CompanyDatabase co(GetParam(), false);
  auto db = co.Connect();
  const int newer = CompanySchemaVersion() + 1;
  db->Execute("UPDATE \"SchemaVersion\" SET \"Version\" = ?", {Value(static_cast<long long>(newer))});
  try {
    BringCompanyDatabaseUpToDate(*db);
    ADD_FAILURE() << "opened";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), kErrSchemaVersion);
    EXPECT_EQ(e.Description(), "The company database is of version " + std::to_string(newer) +
                                   "; this program works with version " + std::to_string(CompanySchemaVersion()) +
                                   ". It was made by a newer program; open it with that.");
  }
  EXPECT_EQ(StoredSchemaVersion(*db), newer);
  EXPECT_EQ(Probe().runs, 0);
}

// A failure after the structure changed - here the last data step - undoes
// all of it: the earlier database stays exactly as it was, and opens later.
TEST_P(SchemaUpgrade, AnUpgradeThatFailsMidwayLeavesTheDatabaseAsItWas) {
  CompanyDatabase co(GetParam(), true);
  auto db = co.Connect();
  const std::string before = Snapshot(*db);
  Probe().fail = true;
  try {
    BringCompanyDatabaseUpToDate(*db);
    ADD_FAILURE() << "upgraded";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), kErrSchemaVersion);
    EXPECT_EQ(e.Description(), "The company database is of version 0; this program works with version " +
                                   std::to_string(CompanySchemaVersion()) +
                                   ". It could not be brought up to date and was left as it was.");
  }
  EXPECT_EQ(Probe().runs, 1);
  EXPECT_EQ(Snapshot(*db), before);
  EXPECT_EQ(StoredSchemaVersion(*db), 0);
  Probe().fail = false;
  EXPECT_TRUE(BringCompanyDatabaseUpToDate(*db));
}

INSTANTIATE_TEST_SUITE_P(BothEngines, SchemaUpgrade, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         [](const auto& info) { return info.param == Engine::Sqlite ? "SQLite" : "PostgreSQL"; });

}  // namespace
}  // namespace veltrano::schema
