// The generated databases on both engines: every table and column the record
// classes, screens and reports use exists in the engine's own catalogue;
// document numbers are unique per year (without regard to case); the system
// database opens only with its password; declared text widths hold alike on
// both engines; a failed create leaves nothing; the
// seed rows, the opening-balance view, the bills-receivable view and the
// ledger fill give the same results on both engines; the company template
// matches the catalogue.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "common/Error.h"
#include "common/Numbers.h"
#include "data/schema/LedgerFill.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Dialect.h"
#include "platform/db/ProtectedDatabase.h"
#include "tests/support/PgTestCluster.h"

namespace veltrano::schema {

// GoogleTest finds this by argument-dependent lookup when it prints a test parameter. That lookup
// does not search the unnamed namespace below, so the function has to stay outside it for failure
// messages to show the engine's name.
void PrintTo(Engine engine, std::ostream* os) {
  *os << (engine == Engine::Sqlite ? "SQLite" : "PostgreSQL");
}

namespace {

// Column names may be written in their usual case, since both sides are lower-cased before the
// comparison. The table name is passed on as it stands, and PostgreSQL compares it with case, so
// it must be spelled exactly.
struct ExpectedTable {
  const char* name;  // as on the file engine
  std::vector<const char*> columns;
};

const ExpectedTable kSystemTables[] = {
#include "expected_system.inc"
};

// The trade tables join this list only when their macro is defined. Without it the catalogue
// checks for a company database cover the accounts tables alone, and a missing trade table goes
// unnoticed.
const ExpectedTable kCompanyTables[] = {
#include "expected_accounts.inc"
#ifdef VELTRANO_HAVE_TRADE_EXPECTED
#include "expected_trade.inc"
#endif
};

std::string Lower(std::string s) {
  // The cast to unsigned char is needed because std::tolower has undefined behaviour for negative
  // values, which a plain char can hold for bytes above 127.
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Column names of one table as the engine's catalogue lists them, lower-cased
// (names match without regard to case; blanks inside and after them count).
std::set<std::string> CatalogueColumns(Connection& db, const std::string& table) {
  const bool file = db.Kind() == DbKind::File;
  // "Transaction" is the one listed name that is looked up through the dialect. Other names go to
  // the catalogue unchanged.
  std::string name = table == "Transaction" ? Dialect(db).PostingTable() : table;
  // An unknown table gives no rows rather than an error on either engine, so an empty set means
  // "no such table", and callers rely on that. Both queries list the columns of a view as well, so
  // a view of the same name would pass for a table.
  auto rs = db.Query(file ? "SELECT name FROM pragma_table_info(?)"
                          : "SELECT column_name::text FROM information_schema.columns "
                            "WHERE table_schema = current_schema() AND table_name = ?",
                     {Value(name)});
  std::set<std::string> out;
  for (; !rs.Eof(); rs.MoveNext()) out.insert(Lower(rs.Field(0).AsText()));
  return out;
}

// Checks in one direction: everything listed must be in the catalogue, while extra columns pass.
// Missing columns of a table are all reported, but a missing table ends the check there. ASSERT
// returns from this helper alone, so the calling test still carries on.
void ExpectCatalogueHolds(Connection& db, const ExpectedTable* begin, const ExpectedTable* end) {
  for (auto t = begin; t != end; ++t) {
    SCOPED_TRACE(t->name);
    auto have = CatalogueColumns(db, t->name);
    ASSERT_FALSE(have.empty()) << "table missing";
    for (const char* c : t->columns)
      EXPECT_TRUE(have.count(Lower(c))) << "column missing: \"" << c << "\"";
  }
}

// Returns 0 when nothing was thrown, so a caller can compare with one error number or just ask for
// "not 0". Exceptions that are not an Error pass through and fail the test.
long ErrorNumberOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error& e) {
    return e.Number();
  }
  return 0;
}

// A fresh database of the engine, closed: empty, or made by the schema for
// the cases about what the schema holds rather than how it is made (a copy of
// a test template, which the same create function made).
class FreshDatabase {
 public:
  explicit FreshDatabase(Engine engine, test::DbContent content = test::DbContent::Empty)
      : engine_(engine) {
    if (engine == Engine::Sqlite) {
      // The process id keeps test processes that run side by side apart, and the counter separates
      // databases within one process. A test that makes a system and a company database thus gets
      // two directories, ending for instance in -1 and -2.
      dir_ = std::filesystem::temp_directory_path() /
             ("veltrano-schema-" + std::to_string(::getpid()) + "-" + std::to_string(++counter_));
      std::filesystem::create_directories(dir_);
      path_ = (dir_ / "test.db").string();
      test::CreateFileTestDatabase(path_, content);
      connectionString_ = "Provider=SQLite;Data Source=" + path_;
    } else {
      auto& cluster = test::SharedPgCluster();
      name_ = cluster.UniqueName("schema");
      connectionString_ = cluster.CreateDatabase(name_, content);
    }
  }
  // Connections must be gone before this runs, as PostgreSQL refuses an ordinary drop while
  // sessions are connected. The tests ensure it by declaring the connection after the database, so
  // it is destroyed first. The error_code overload keeps a failed directory removal from throwing
  // out of the destructor.
  ~FreshDatabase() {
    if (engine_ == Engine::Sqlite) {
      std::error_code ec;
      std::filesystem::remove_all(dir_, ec);
    } else {
      test::SharedPgCluster().DropDatabase(name_);
    }
  }
  std::unique_ptr<Connection> Connect() const {
    return std::make_unique<Connection>(connectionString_);
  }
  // Set for the file engine; on the server it stays empty, so callers check the engine before
  // using it.
  const std::string& Path() const { return path_; }

 private:
  Engine engine_;
  std::filesystem::path dir_;
  std::string path_;
  std::string name_;
  std::string connectionString_;
  static inline int counter_ = 0;
};

// Holds no state of its own. Each test takes the engine from GetParam() and builds its own
// databases, so no rows carry over from one test to the next.
class SchemaOnEngine : public ::testing::TestWithParam<Engine> {};

TEST_P(SchemaOnEngine, CatalogueHoldsEveryTableAndColumnInUse) {
  // Both start empty because the create functions themselves are under test here; a copied
  // template would bypass the calls below.
  FreshDatabase sys(GetParam()), co(GetParam());
  auto s = sys.Connect();
  CreateSystemDatabase(*s, DefaultSystemDatabasePassword());
  ExpectCatalogueHolds(*s, std::begin(kSystemTables), std::end(kSystemTables));
  auto c = co.Connect();
  CreateCompanyDatabase(*c);
  ExpectCatalogueHolds(*c, std::begin(kCompanyTables), std::end(kCompanyTables));
}

// The key is the number together with the year. For each table C/0001 in 708 is accepted once,
// refused when repeated, refused again as c/0001, and accepted in 809. No transaction is opened,
// so on PostgreSQL a refused insert does not make the statements after it fail.
TEST_P(SchemaOnEngine, DocumentNumberIsUniqueWithinItsYearOnly) {
  FreshDatabase co(GetParam(), test::DbContent::Company);
  auto db = co.Connect();
  for (const char* table : {"CashHeader", "JournalHeader", "CrDrNoteHdr"}) {
    SCOPED_TRACE(table);
    const std::string insert = "INSERT INTO " + Dialect::QuoteIdentifier(table) +
                               " (\"VoucherNo\", \"Year\") VALUES (?, ?)";
    db->Execute(insert, {Value("C/0001"), Value(708)});
    EXPECT_EQ(ErrorNumberOf([&] {
                db->Execute(insert, {Value("C/0001"), Value(708)});
              }),
              kErrDuplicateKey);
    EXPECT_EQ(ErrorNumberOf([&] {
                db->Execute(insert, {Value("c/0001"), Value(708)});
              }),
              kErrDuplicateKey)
        << "numbers compare without case";
    EXPECT_NO_THROW(db->Execute(insert, {Value("C/0001"), Value(809)}));
  }
}

// A declared width holds on both engines alike, counted in characters: one
// character too many is refused with the same number and text by both, in an
// insert and in an update, and nothing is written.
TEST_P(SchemaOnEngine, TextLongerThanItsWidthIsRefusedAlikeOnBothEngines) {
  FreshDatabase co(GetParam(), test::DbContent::Company);
  auto db = co.Connect();
  // 100 of these characters take 300 bytes, so a limit that counted bytes would wrongly refuse the
  // third case below.
  auto rupees = [](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "\u20B9";  // three bytes in UTF-8
    return s;
  };
  const std::string insert =
      R"(INSERT INTO "AccountMaster" ("Accountcode", "Accounttitle") VALUES (?, ?))";
  const std::string update = R"(UPDATE "AccountMaster" SET "Accounttitle" = ? WHERE "Accountcode" = ?)";
  // Order matters: A1 has to come first, because the refused cases also try to update that row and
  // then expect its 100 x's unchanged.
  struct Case {
    const char* why;
    std::string code;
    std::string title;
    bool fits;
  } const cases[] = {
      {"100 characters", "A1", std::string(100, 'x'), true},
      {"101 characters", "A2", std::string(101, 'x'), false},
      {"100 characters of three bytes each", "A3", rupees(100), true},
      {"101 characters of three bytes each", "A4", rupees(101), false},
  };
  // Three outcomes are told apart: no error is reported as "accepted", an Error must match in both
  // number and text, and any other exception escapes and fails the test. Comparing the text with
  // one shared constant is what holds the two engines to the same message.
  auto expectTooLong = [](const std::function<void()>& run) {
    try {
      run();
      ADD_FAILURE() << "accepted";
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), kErrFieldTooSmall);
      EXPECT_EQ(e.Description(), kTextFieldTooSmall);
    }
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const std::string count = R"(SELECT COUNT(*) FROM "AccountMaster" WHERE "Accountcode" = ?)";
    // Reading the title back shows it was stored whole, neither cut nor padded, which a successful
    // insert alone would not prove.
    if (c.fits) {
      db->Execute(insert, {Value(c.code), Value(c.title)});
      EXPECT_EQ(db->Scalar(R"(SELECT "Accounttitle" FROM "AccountMaster" WHERE "Accountcode" = ?)",
                           {Value(c.code)})
                    .AsText(),
                c.title);
    } else {
      expectTooLong([&] { db->Execute(insert, {Value(c.code), Value(c.title)}); });
      EXPECT_EQ(db->Scalar(count, {Value(c.code)}).AsInt(), 0);
      // The update goes through a separate statement against an existing row, so a width enforced
      // on inserts alone would be caught here.
      expectTooLong([&] { db->Execute(update, {Value(c.title), Value("A1")}); });
      EXPECT_EQ(db->Scalar(R"(SELECT "Accounttitle" FROM "AccountMaster" WHERE "Accountcode" = ?)",
                           {Value("A1")})
                    .AsText(),
                std::string(100, 'x'));
    }
  }
}

TEST_P(SchemaOnEngine, SystemDatabaseOpensOnlyWithItsPassword) {
  FreshDatabase sys(GetParam());
  {
    // The inner scope destroys the creating connection, so the password checks below run on a
    // connection that did not create the database.
    auto db = sys.Connect();
    CreateSystemDatabase(*db, DefaultSystemDatabasePassword());
  }
  auto db = sys.Connect();
  EXPECT_EQ(ErrorNumberOf([&] { OpenProtected(*db, "wrong"); }), kErrNotValidPassword);
  // A refused password must leave the connection closed. The same object is then tried with an
  // empty password and with the right one, so the refusals must not spoil it for a later open.
  EXPECT_FALSE(db->IsOpen());
  EXPECT_EQ(ErrorNumberOf([&] { OpenProtected(*db, ""); }), kErrNotValidPassword);
  ASSERT_NO_THROW(OpenProtected(*db, DefaultSystemDatabasePassword()));
  EXPECT_TRUE(db->IsOpen());
  if (GetParam() == Engine::Sqlite) {
    // Closing comes before reading the raw file: when SQLite keeps a write-ahead log, closing the
    // last connection folds it back into the main file, and the search covers that file alone.
    db->Close();
    std::ifstream in(sys.Path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes.find(DefaultSystemDatabasePassword()), std::string::npos)
        << "the password is stored in clear";
  }
}

TEST_P(SchemaOnEngine, FailedCreateLeavesNothingBehind) {
  FreshDatabase co(GetParam());
  auto db = co.Connect();
  db->Execute("CREATE TABLE \"ItemMaster\" (\"x\" integer)");  // clashes half-way through
  // Which error comes back is left open, since the point is that the create fails. The catalogue
  // queries that follow use the same connection, so they also show that it is not stuck in an
  // aborted transaction, in which PostgreSQL would refuse them.
  EXPECT_NE(ErrorNumberOf([&] { CreateCompanyDatabase(*db); }), 0);
  EXPECT_TRUE(CatalogueColumns(*db, "AccountMaster").empty());
  EXPECT_TRUE(CatalogueColumns(*db, "Par").empty());
}

TEST_P(SchemaOnEngine, SeedRowsAreThere) {
  FreshDatabase sys(GetParam()), co(GetParam());
  auto s = sys.Connect();
  CreateSystemDatabase(*s, DefaultSystemDatabasePassword());
  // The settings reader's join, for the settings the login reads.
  const char* reader =
      "SELECT COUNT(*) FROM \"SettingsGroup\" g "
      "JOIN \"SettingsKey\" k ON k.\"SettingsGroupId\" = g.\"SettingsGroupId\" "
      "JOIN \"SettingsKeyValue\" v ON v.\"SettingsKeyId\" = k.\"SettingsKeyId\" "
      "WHERE g.\"SettingsGroupName\" = ? AND k.\"SettingsKeyName\" = ?";
  // Spelling out the first std::pair gives the list its element type; the bare braces after it
  // convert to that type.
  for (auto [group, key] : {std::pair{"APPLICATION", "VERSION"},
                            {"APPLICATION", "ROOTPATH"},
                            {"APPLICATION", "FORMCLOSECNF"},
                            {"SECURITY", "ACTIVE"},
                            {"LEDGER", "TFORMLEDGER"}}) {
    SCOPED_TRACE(std::string(group) + "/" + key);
    // The inner joins make the count exact in both directions: it is 0 if the group, key or value
    // row is missing, and above 1 if one of them was seeded twice.
    EXPECT_EQ(s->Scalar(reader, {Value(group), Value(key)}).AsInt(), 1);
  }
  EXPECT_EQ(
      s->Scalar("SELECT \"ProgramName\" FROM \"MstProg\" WHERE \"ProgId\" = ?", {Value("T0081")})
          .AsText(),
      "Credit Note");
  for (const char* root : {"RM002", "RM013", "RM021", "RM101", "RM102"}) {
    EXPECT_EQ(s->Scalar("SELECT COUNT(*) FROM \"MstRptMenu\" WHERE \"ReportId\" = ?", {Value(root)})
                  .AsInt(),
              1)
        << root;
  }

  auto c = co.Connect();
  CreateCompanyDatabase(*c);
  EXPECT_EQ(c->Scalar("SELECT COUNT(*) FROM \"Par\" WHERE \"name\" IS NOT NULL").AsInt(), 1);
}

// Credits count as plus and debits as minus. Before 10 April SD1 has 100 Cr and 30 Dr, giving 70;
// asking for 11 April takes in the 5 Cr of the 10th as well, giving 75. SD2's 7 must not show up
// in either figure.
TEST_P(SchemaOnEngine, OpeningBalanceIsTheMovementBeforeTheDay) {
  FreshDatabase co(GetParam(), test::DbContent::Company);
  auto db = co.Connect();
  const std::string insert =
      "INSERT INTO " + Dialect::QuoteIdentifier(Dialect(*db).PostingTable()) +
      " (\"Voucherno\", \"Year\", \"Type\", \"Entryno\", \"Date\", \"Accountno\", \"Amount\","
      " \"Crdr\") VALUES (?, 2425, 'B', 1, ?, ?, ?, ?)";
  db->Execute(insert, {Value("B1"), Value(SqlDate::Ymd(2024, 4, 1)), Value("SD1"), Value(100.0),
                       Value(true)});
  db->Execute(insert, {Value("B2"), Value(SqlDate::YmdHms(2024, 4, 5, 10, 30, 0)), Value("SD1"),
                       Value(30.0), Value(false)});
  db->Execute(insert, {Value("B3"), Value(SqlDate::Ymd(2024, 4, 10)), Value("SD1"), Value(5.0),
                       Value(true)});
  db->Execute(insert, {Value("B4"), Value(SqlDate::Ymd(2024, 4, 2)), Value("SD2"), Value(7.0),
                       Value(true)});
  struct Case {
    const char* account;
    SqlDate day;
    bool isNull;
    double total;
  };
  // The last two cases have no earlier posting: B1 falls on 1 April itself, and SD9 has no
  // postings. The total is then null rather than 0, so users of the query have to handle null.
  const Case cases[] = {
      {"SD1", SqlDate::Ymd(2024, 4, 10), false, 70.0},  // that day's posting is not in it
      {"sd1", SqlDate::Ymd(2024, 4, 11), false, 75.0},  // codes compare without case
      {"SD1", SqlDate::Ymd(2024, 4, 1), true, 0.0},
      {"SD9", SqlDate::Ymd(2024, 4, 30), true, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.account) + " " + c.day.Iso());
    Value total = db->Scalar(kOpeningBalanceQuery, {Value(c.account), Value(c.day)});
    // Null is settled first because the value is read as a number below. A mismatch ends the whole
    // test, including the remaining cases.
    ASSERT_EQ(total.IsNull(), c.isNull);
    if (!c.isNull) {
      EXPECT_DOUBLE_EQ(total.AsDouble(), c.total);
    }
    if (GetParam() == Engine::Postgres) {
      // The server's procedure form, called with the day as "YYYY-MM-DD" text.
      Value fromFunction = db->Scalar("SELECT \"Total\" FROM \"P_OPENINGBAL\"(?, ?)",
                                      {Value(c.account), Value(c.day.Iso())});
      EXPECT_EQ(fromFunction.IsNull(), c.isNull);
      if (!c.isNull) {
        EXPECT_DOUBLE_EQ(fromFunction.AsDouble(), c.total);
      }
    }
  }
}

TEST_P(SchemaOnEngine, BillsReceivableListsOpenBillsWithDueDateAndPlace) {
  FreshDatabase co(GetParam(), test::DbContent::Company);
  auto db = co.Connect();
  db->Execute(
      "INSERT INTO \"AccountMaster\" (\"Accountcode\", \"Accounttitle\") VALUES ('SD1', 'Ravi "
      "Traders')");
  db->Execute(
      "INSERT INTO \"CustomerMaster\" (\"accountcode\", \"address1\", \"City\", \"Region\")"
      " VALUES ('SD1', 'MG Road', 1, 2)");
  // No columns are named, so this depends on the table having exactly these three in this order.
  // The ids 1 and 2 are the City and Region of the customer above, which the view must turn into
  // names.
  db->Execute("INSERT INTO \"AttributeDtls\" VALUES (1, 'Pune', 'CI'), (2, 'West', 'RG')");
  const char* bill =
      "INSERT INTO \"InvoiceHeader\" (\"InvoiceNo\", \"Year\", \"SInvID\", \"InvoiceDate\","
      " \"PartyCode\", \"Credit\", \"Total\", \"AmountReceived\") VALUES (?, 2425, ?, ?, 'SD1', "
      "30, ?, ?)";
  // Of 1000 billed, 400 is received, so 600 stays pending. With 30 days of credit, 1 April falls
  // due on 1 May.
  db->Execute(bill, {Value("S/1"), Value("1"), Value(SqlDate::Ymd(2024, 4, 1)), Value(1000.0),
                     Value(400.0)});
  // Paid to within half a paisa: not open.
  db->Execute(bill, {Value("S/2"), Value("2"), Value(SqlDate::Ymd(2024, 4, 2)), Value(500.0),
                     Value(499.996)});
  auto rs = db->Query("SELECT * FROM \"BillsReceivable\" ORDER BY \"InvoiceNo\"");
  // Two bills went in and one must come out: S/2 has 500 - 499.996 = 0.004 left, which the view
  // treats as paid. A plain "greater than zero" test would list it too.
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs.Field("InvoiceNo").AsText(), "S/1");
  EXPECT_EQ(rs.Field("AccountTitle").AsText(), "Ravi Traders");
  EXPECT_DOUBLE_EQ(rs.Field("PendingAmount").AsDouble(), 600.0);
  EXPECT_EQ(rs.Field("DueDate").AsDate(), SqlDate::YmdHms(2024, 5, 1, 0, 0, 0));
  EXPECT_EQ(rs.Field("AttributeValue").AsText(), "Pune");
  EXPECT_EQ(rs.Field("Region").AsText(), "West");
  EXPECT_EQ(rs.Field("address1").AsText(), "MG Road");
}

// A small company: a cash receipt from two debtors on one cheque (SD2 rolls up
// into SD1), an earlier receipt outside the period, a credit note against a
// bill, and an account with an opening balance and nothing in the period.
void MakeLedgerCompany(Connection& db) {
  // An account mapped to its own code stands for itself, while SD2 points to SD1. The maps carry a
  // trailing blank that the codes lack, and the expected ledgers still need SD2 rolled up, so
  // blanks around a map must not matter.
  db.Execute(
      "INSERT INTO \"AccountMaster\" (\"Accountcode\", \"Accounttitle\", \"AccountMap\") VALUES"
      " ('CA1', 'Cash', 'CA1 '), ('SD1', 'Ravi Traders', 'SD1 '), ('SD2', 'Ravi Branch', 'SD1 '),"
      " ('SA1', 'Sales Returns', 'SA1 ')");
  db.Execute(
      "INSERT INTO \"CashHeader\" (\"VoucherNo\", \"Year\", \"VoucherDate\", \"AccountCode\","
      " \"Amount\", \"CrDr\", \"Narration\") VALUES ('C04001', 2425, ?, 'CA1', 150, ?, 'Cash "
      "received')",
      {Value(SqlDate::Ymd(2024, 4, 5)), Value(false)});
  // The two lines, 100 and 50, add up to the header's 150. Their entry numbers 1 and 2 return as
  // the line numbers of the matching postings below, which ties each posting to its narration.
  db.Execute(
      "INSERT INTO \"CashDetail\" (\"VoucherNo\", \"Year\", \"EntryNo\", \"AccountNo\","
      " \"Narration\", \"TransType\", \"Amount\", \"CrDr\", \"InstrumentNo\") VALUES"
      " ('C04001', 2425, 1, 'SD1', 'part payment', 'N', 100, ?, '123'),"
      " ('C04001', 2425, 2, 'SD2', 'branch', 'N', 50, ?, '123')",
      {Value(true), Value(true)});
  db.Execute(
      "INSERT INTO \"CrDrNoteHdr\" (\"VoucherNo\", \"Year\", \"VoucherDate\", \"AccountCode\","
      " \"againstcode\", \"Total\", \"CrDr\") VALUES ('CR/0001/24-25', 2425, ?, 'SD1', 'SA1', 20, "
      "?)",
      {Value(SqlDate::Ymd(2024, 4, 20)), Value(true)});
  db.Execute(
      "INSERT INTO \"CrDrNoteDtl\" (\"VoucherNo\", \"Year\", \"EntryNo\", \"SorP\","
      " \"Particulars\", \"Amount\") VALUES ('CR/0001/24-25', 2425, 1, 'N', 'rate difference', "
      "20)");
  const std::string posting =
      "INSERT INTO " + Dialect::QuoteIdentifier(Dialect(db).PostingTable()) +
      " (\"Voucherno\", \"Year\", \"Entryno\", \"Detailentryno\", \"Date\", \"Accountno\","
      " \"Amount\", \"Crdr\", \"Type\") VALUES (?, 2425, ?, ?, ?, ?, ?, ?, ?)";
  struct P {
    const char* voucher;
    int entry, line;
    SqlDate date;
    const char* account;
    double amount;
    bool credit;
    const char* type;
  };
  const P postings[] = {
      {"C04001", 1, 0, SqlDate::Ymd(2024, 4, 5), "CA1", 150, false, "B"},
      {"C04001", 2, 1, SqlDate::Ymd(2024, 4, 5), "SD1", 100, true, "B"},
      {"C04001", 3, 2, SqlDate::Ymd(2024, 4, 5), "SD2", 50, true, "B"},
      {"C03001", 1, 1, SqlDate::Ymd(2024, 3, 5), "SD1", 40, false, "B"},
      {"CR/0001/24-25", 1, 0, SqlDate::YmdHms(2024, 4, 30, 18, 0, 0), "SD1", 20, true, "C"},
      {"CR/0001/24-25", 2, 1, SqlDate::Ymd(2024, 4, 20), "SA1", 20, false, "C"},
  };
  for (const auto& p : postings)
    db.Execute(posting, {Value(p.voucher), Value(p.entry), Value(p.line), Value(p.date),
                         Value(p.account), Value(p.amount), Value(p.credit), Value(p.type)});
  // Another user's build, which no fill of ours may touch.
  db.Execute("INSERT INTO \"LedgerOB\" VALUES ('theirs', 'SD2', 0, true)");
  db.Execute(
      "INSERT INTO \"Ledger\" (\"SessionKey\", \"accountno\", \"amount\") VALUES ('theirs', 'SD1', "
      "1)");
}

// The opening balances of one build, as the builder puts them before each fill.
void PutOpeningBalances(Connection& db) {
  db.Execute("DELETE FROM \"LedgerOB\" WHERE \"SessionKey\" = 'mine'");
  const char* ob = "INSERT INTO \"LedgerOB\" VALUES (?, ?, ?, ?)";
  for (auto [session, account, amount, credit] : {std::tuple{"mine", "CA1", 0.0, true},
                                                  {"mine", "SD1", 10.0, true},
                                                  {"mine", "SD2", 5.0, false},
                                                  {"mine", "SD3", 1.0, true},
                                                  {"mine", "SA1", 0.0, true}})
    db.Execute(ob, {Value(session), Value(account), Value(amount), Value(credit)});
}

struct LedgerRow {
  const char* account;
  const char* voucher;  // "" for a placeholder
  double amount;
  const char* narration;
};

// Rows must be given by account and then by amount, as the query sorts them. Two lines with the
// same account and amount would come in no fixed order, so the data avoids such pairs. Null
// vouchers and narrations compare as empty text.
void ExpectLedger(Connection& db, const std::vector<LedgerRow>& expected) {
  auto rs = db.Query(
      "SELECT \"accountno\", \"voucherno\", \"amount\", \"narration\" FROM \"Ledger\""
      " WHERE \"SessionKey\" = 'mine' ORDER BY \"accountno\", \"amount\"");
  // Checked before the loop so that it cannot step past the last row.
  ASSERT_EQ(rs.RecordCount(), static_cast<std::int64_t>(expected.size()));
  for (const auto& e : expected) {
    SCOPED_TRACE(std::string(e.account) + " " + std::to_string(e.amount));
    EXPECT_EQ(rs.Field("accountno").AsText(), e.account);
    EXPECT_EQ(rs.Field("voucherno").TextOr(""), e.voucher);
    EXPECT_DOUBLE_EQ(rs.Field("amount").AsDouble(), e.amount);
    EXPECT_EQ(rs.Field("narration").TextOr(""), e.narration);
    rs.MoveNext();
  }
}

TEST_P(SchemaOnEngine, LedgerFillGivesTheSameLinesOnBothEngines) {
  FreshDatabase co(GetParam(), test::DbContent::Company);
  auto db = co.Connect();
  MakeLedgerCompany(*db);

  PutOpeningBalances(*db);
  FillLedgerLines(*db, "mine", SqlDate::Ymd(2024, 4, 1), SqlDate::Ymd(2024, 4, 30), false);
  // Narrations are compared to the last blank, so the padding in these strings is part of the
  // result. Debit lines begin with "To" and credit lines with "By". SD1 gets three lines: its own
  // 100, SD2's 50 and the note's 20.
  ExpectLedger(*db, {
                        // Each line names the other side: the cash the
                        // accounts of its lines, the note's account the party.
                        {"CA1", "C04001", 150, "To Ravi Traders, Ravi Branch Cash received"},
                        {"SA1", "CR/0001/24-25", 20, "To Ravi Traders  rate difference;"},
                        {"SD1", "CR/0001/24-25", 20,
                         "By Sales Returns  rate difference;"},             // last day, late hour
                        {"SD1", "C04001", 50, "By Cash branch 123      "},  // SD2's, rolled up
                        {"SD1", "C04001", 100, "By Cash part payment 123      "},
                        {"SD3", "", 0, ""},  // placeholder
                    });
  // SD2's opening balance (5 Dr) went into SD1's (10 Cr); its own row is gone.
  EXPECT_DOUBLE_EQ(
      db->Scalar("SELECT \"OpeningBal\" FROM \"LedgerOB\" WHERE \"SessionKey\" = 'mine'"
                 " AND \"AccountNo\" = 'SD1'")
          .AsDouble(),
      5.0);
  EXPECT_EQ(db->Scalar("SELECT COUNT(*) FROM \"LedgerOB\" WHERE \"SessionKey\" = 'mine' AND "
                       "\"AccountNo\" = 'SD2'")
                .AsInt(),
            0);

  // A second build replaces the first; the other session is never touched.
  PutOpeningBalances(*db);
  // With the last argument true, the cash lines of SD1 put the instrument number before the
  // narration and end it with a semicolon; the other lines read as before. The row count also
  // proves that the first build was cleared, since leftovers would double it.
  FillLedgerLines(*db, "mine", SqlDate::Ymd(2024, 4, 1), SqlDate::Ymd(2024, 4, 30), true);
  const std::vector<LedgerRow> consolidated = {
      {"CA1", "C04001", 150, "To Ravi Traders, Ravi Branch Cash received"},
      {"SA1", "CR/0001/24-25", 20, "To Ravi Traders  rate difference;"},
      {"SD1", "CR/0001/24-25", 20, "By Sales Returns  rate difference;"},
      {"SD1", "C04001", 50, "By Cash 123     branch;"},
      {"SD1", "C04001", 100, "By Cash 123     part payment;"},
      {"SD3", "", 0, ""},
  };
  ExpectLedger(*db, consolidated);
  if (GetParam() == Engine::Postgres) {
    // The server's one-call fill runs the same passes.
    PutOpeningBalances(*db);
    // Takes the dates as text and the flag as a number, 1 matching the true passed above, and must
    // end in the same rows.
    db->Scalar("SELECT \"sp_LEDGER\"(?, ?, ?, ?)",
               {Value("mine"), Value("2024-04-01"), Value("2024-04-30"), Value(1)});
    ExpectLedger(*db, consolidated);
  }
  EXPECT_EQ(db->Scalar("SELECT COUNT(*) FROM \"Ledger\" WHERE \"SessionKey\" = 'theirs'").AsInt(),
            1);
  EXPECT_EQ(db->Scalar("SELECT COUNT(*) FROM \"LedgerOB\" WHERE \"SessionKey\" = 'theirs'").AsInt(),
            1);
}

// Maps that lead on to mapped accounts roll up to the end of the chain on
// both engines and by either server fill: SD4 -> SD2 -> SD1 ends at SD1,
// while SD5 <-> SD6 comes back on itself and keeps its lines apart.
TEST_P(SchemaOnEngine, LedgerRollUpFollowsTheWholeChainOfMaps) {
  FreshDatabase co(GetParam(), test::DbContent::Company);
  auto db = co.Connect();
  MakeLedgerCompany(*db);
  // SD4's map has a leading blank, where the earlier ones had a trailing one. SD4 reaches SD1 in
  // two steps, so a roll-up that made a single pass over the maps would leave its line on SD2.
  db->Execute(
      "INSERT INTO \"AccountMaster\" (\"Accountcode\", \"Accounttitle\", \"AccountMap\") VALUES"
      " ('SD4', 'Ravi Depot', ' SD2'), ('SD5', 'Loop A', 'SD6'), ('SD6', 'Loop B', 'SD5')");
  db->Execute(
      "INSERT INTO \"CashDetail\" (\"VoucherNo\", \"Year\", \"EntryNo\", \"AccountNo\","
      " \"Narration\", \"TransType\", \"Amount\", \"CrDr\", \"InstrumentNo\") VALUES"
      " ('C04001', 2425, 3, 'SD4', 'depot', 'N', 25, ?, '123'),"
      " ('C04001', 2425, 4, 'SD5', 'loop', 'N', 5, ?, '123')",
      {Value(true), Value(true)});
  const std::string posting =
      "INSERT INTO " + Dialect::QuoteIdentifier(Dialect(*db).PostingTable()) +
      " (\"Voucherno\", \"Year\", \"Entryno\", \"Detailentryno\", \"Date\", \"Accountno\","
      " \"Amount\", \"Crdr\", \"Type\") VALUES ('C04001', 2425, ?, ?, ?, ?, ?, ?, 'B')";
  db->Execute(posting, {Value(4), Value(3), Value(SqlDate::Ymd(2024, 4, 5)), Value("SD4"),
                        Value(25.0), Value(true)});
  db->Execute(posting, {Value(5), Value(4), Value(SqlDate::Ymd(2024, 4, 5)), Value("SD5"),
                        Value(5.0), Value(true)});
  // Adds 2 Cr for SD4, 3 Cr for SD5 and 4 Cr for SD6 to the usual openings. A lambda, because the
  // server's own fill needs the same starting rows again after the first fill has changed them.
  auto openings = [&] {
    PutOpeningBalances(*db);
    db->Execute(
        "INSERT INTO \"LedgerOB\" VALUES ('mine', 'SD4', 2, ?), ('mine', 'SD5', 3, ?),"
        " ('mine', 'SD6', 4, ?)",
        {Value(true), Value(true), Value(true)});
  };
  // Folds both tables into one string, so a single comparison covers line counts, totals and
  // openings, and a failure prints the whole state. Ledger lines come before the bar and opening
  // balances after it. Sorting by account and fixing two decimals makes the text the same on both
  // engines.
  auto result = [&] {
    std::string out;
    auto lines = db->Query(
        "SELECT \"accountno\", COUNT(*), SUM(\"amount\") FROM \"Ledger\" WHERE \"SessionKey\" ="
        " 'mine' GROUP BY \"accountno\" ORDER BY \"accountno\"");
    for (; !lines.Eof(); lines.MoveNext())
      out += lines.Field(0).AsText() + " " + lines.Field(1).AsText() + " x " +
             FormatNumber(lines.Field(2).AsDouble(), "0.00") + "; ";
    out += "| ";
    auto ob = db->Query(
        "SELECT \"AccountNo\", \"OpeningBal\", \"crdr\" FROM \"LedgerOB\" WHERE \"SessionKey\" ="
        " 'mine' ORDER BY \"AccountNo\"");
    for (; !ob.Eof(); ob.MoveNext())
      out += ob.Field(0).AsText() + " " + FormatNumber(ob.Field(1).AsDouble(), "0.00") +
             (ob.Field(2).AsBool() ? " Cr" : " Dr") + "; ";
    return out;
  };
  // SD1 opens at 10 Cr - 5 Dr (SD2) + 2 Cr (SD4) = 7 Cr and carries the
  // lines of SD2 and SD4; the loop's openings go and its lines stay.
  const std::string expected =
      "CA1 1 x 150.00; SA1 1 x 20.00; SD1 4 x 195.00; SD3 1 x 0.00; SD5 1 x 5.00; SD6 1 x 0.00; "
      "| CA1 0.00 Cr; SA1 0.00 Cr; SD1 7.00 Cr; SD3 1.00 Cr; ";
  openings();
  FillLedgerLines(*db, "mine", SqlDate::Ymd(2024, 4, 1), SqlDate::Ymd(2024, 4, 30), false);
  // SD1 has four lines, 20 + 50 + 100 + 25 = 195. In the loop SD5 keeps its line of 5, while SD6,
  // with an opening but no posting, gets a placeholder of 0.
  EXPECT_EQ(result(), expected);
  if (GetParam() == Engine::Postgres) {
    openings();
    db->Scalar("SELECT \"sp_LEDGER\"(?, ?, ?, ?)",
               {Value("mine"), Value("2024-04-01"), Value("2024-04-30"), Value(0)});
    EXPECT_EQ(result(), expected);
  }
}

TEST(CompanyTemplate, IsTheCompanyDatabaseOnTheFileEngine) {
  // Stops here with a plain failure if the build did not produce the template; otherwise the copy
  // below would throw.
  ASSERT_TRUE(std::filesystem::exists(VELTRANO_COMPANY_TEMPLATE));
  // A copy, so the build's template is never opened for writing.
  auto dir =
      std::filesystem::temp_directory_path() / ("veltrano-template-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto copy = dir / "company.db";
  // Overwriting is allowed because process ids are reused, so a directory of this name may be left
  // from an earlier run.
  std::filesystem::copy_file(VELTRANO_COMPANY_TEMPLATE, copy,
                             std::filesystem::copy_options::overwrite_existing);
  Connection db("Provider=SQLite;Data Source=" + copy.string());
  ExpectCatalogueHolds(db, std::begin(kCompanyTables), std::end(kCompanyTables));
  EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM \"Par\"").AsInt(), 1);
  // Closed by hand because db is still in scope when its directory is removed. A failed removal is
  // ignored and does not fail the test.
  db.Close();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

INSTANTIATE_TEST_SUITE_P(Engines, SchemaOnEngine,
                         ::testing::Values(Engine::Sqlite, Engine::Postgres), [](const auto& info) {
                           // GoogleTest adds this to the test's name, where letters and digits are
                           // allowed, and it has to differ per engine. It can also be used in a
                           // filter to run one engine alone.
                           return info.param == Engine::Sqlite ? "Sqlite" : "Postgres";
                         });

}  // namespace
}  // namespace veltrano::schema
