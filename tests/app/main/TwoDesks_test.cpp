// Two desks of one installation on one PostgreSQL server (OfficeDesks.h):
// both save at one moment, neither ends the other's session, and the desks'
// role reads users and rights and changes none of them.
#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/accounts/JournalRules.h"
#include "app/shell/ChangePasswordRules.h"
#include "common/Password.h"
#include "app/main/Installation.h"
#include "app/settings/ParameterRules.h"
#include "app/stock/StockOutwardRules.h"
#include "data/items/TaxGroups.h"
#include "data/system/ServerAdministration.h"
#include "data/system/SystemDatabase.h"
#include "platform/db/DatabaseAddress.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"
#include "tests/app/main/OfficeDesks.h"
#include "tests/support/AtOneMoment.h"
#include "tests/support/SharedPrompt.h"
#include "tests/support/TestHelpers.h"

namespace veltrano::test {
namespace {

constexpr const char* kClerkPassword = "Desk2-clk1";

class TwoDesksTest : public OfficeDesks {
protected:
    // A journal of 500.00 dated 10/04/2007, goods bought on the supplier's
    // account, as the journal screen enters it; saved by Ok().
    static std::unique_ptr<JournalRules> EnterJournal(ZRGBL& desk) {
        auto j = std::make_unique<JournalRules>(desk);
        j->mode = FormMode::New;
        j->header.date = *Date::FromParts(2007, 4, 10);
        j->header.narration = "Bought on credit";
        j->Model().SetMaxRows(1);
        for (const auto& [account, side] : {std::pair{"PU1", "Dr"}, std::pair{"SC1", "Cr"}}) {
            const int r = j->AppendRow();
            j->Write(jcol::kAccount, r, account);
            j->Write(jcol::kKind, r, "N");
            j->Write(jcol::kAmount, r, "500.00");
            j->Write(jcol::kCrDr, r, side);
        }
        return j;
    }

    // A challan cum invoice of 5 bolts at 150.00 from the godown to the
    // customer dated 11/04/2007, as its screen enters it: the consignee
    // brings his account and tax type, and the tax head is one of that type.
    // Saved by Ok().
    std::unique_ptr<StockOutwardRules> EnterInvoice(ZRGBL& desk) {
        auto r = std::make_unique<StockOutwardRules>(desk, "35");
        r->reportSuccess = false;
        r->SetMode(FormMode::New);
        r->header.docDate = "11/04/2007";
        r->header.consignorCode = "GD0001";
        r->header.consigneeType = r->InitialConsigneeType();
        r->header.consigneeCode = "BY0001";
        r->ConsigneeLeft();
        EXPECT_EQ(r->header.account, "SD1");
        r->salesAccount = salesAccount_;
        std::string head;
        for (Recordset t = desk.gCompanyDb->Query("SELECT \"TaxID\", \"CST\" FROM \"SalesTaxMaster\" ORDER BY 1");
             !t.Eof() && head.empty(); t.MoveNext()) {
            if (t.Field(1).IsNull()) continue;
            const TaxGroupInfo* group = FindTaxGroup(static_cast<std::int32_t>(t.Field(1).AsInt()));
            if (group && group->displayName == r->header.taxType) head = t.Field(0).AsText();
        }
        EXPECT_TRUE(r->ChooseTaxHead(head)) << "no tax head of the type " << r->header.taxType;
        const int row = r->Items().MaxRows();
        EXPECT_TRUE(r->EnterItem(row, "BOLT10"));
        r->Items().SetText(socol::kRate, row, "150");
        r->Items().SetText(socol::kPer, row, "1");
        r->EnterQuantity(row, 5);
        r->StockButton(row);
        return r;
    }

    // The first cell of each row of `sql` on the desk's company database.
    std::multiset<std::string> Column(Desk& desk, const std::string& sql, const Params& params = {}) {
        std::multiset<std::string> out;
        for (Recordset r = desk.g.gCompanyDb->Query(sql, params); !r.Eof(); r.MoveNext()) out.insert(r.Field(0).AsText());
        return out;
    }

    std::string salesAccount_;
};

// Desk 1 sets up a new server installation and makes the company through the
// wizard; its ADMIN makes a clerk in the security manager. Desk 2 joins the
// installation, the clerk logs in there and opens the same company and year.
// Then both desks save a journal voucher and a challan cum invoice at one
// moment: all saved, with numbers of their own, and no password typed on the
// way reaches the server's statement log. Neither desk's session may end or
// cancel the other's, and both save on.
TEST_P(TwoDesksTest, ASecondDeskJoinsAndBothSaveAtOneMomentWithNumbersOfTheirOwn) {
    FirstDeskWithItsCompany();
    if (HasFatalFailure()) return;
    const std::string year = g.gComp2FYId;
    const std::string company = OpenCompanyId();
    ASSERT_FALSE(company.empty());
    {
        SCOPED_TRACE("stock for the invoices");
        ModalSteps steps;
        PurchaseBill(steps);
        EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front() << ": " << prompt.LastMessage();
        CheckStep("purchase bill");
    }
    {
        // ADMIN has despatches and invoices numbered by the program, so that
        // the desks draw their numbers from one series.
        SCOPED_TRACE("the company settings");
        ParameterRules settings;
        ASSERT_TRUE(settings.Load(g));
        for (const char* series : {"PC", "IN"}) {
            const std::string box = FindSeries(series)->AutoNumberControl();
            if (!settings.State(box).checked) settings.Click(box);
        }
        EXPECT_EQ(settings.Save(g), ParameterRules::SaveResult::Saved) << prompt.LastMessage();
    }
    {
        SCOPED_TRACE("the security manager on desk 1");
        AdmitClerk({"clerk", "Counter Clerk", kClerkPassword, "Counter", company, year, {0, 3}});  // New, Inquiry
    }
    if (HasFatalFailure()) return;

    UseDesk(desk2_);
    JoinInstallation();
    if (HasFatalFailure()) return;
    {
        SCOPED_TRACE("the clerk on desk 2");
        ModalSteps steps;
        LogInAs(steps, "CLERK", kClerkPassword);
        std::vector<std::string> offered;
        std::vector<std::string> years;
        steps.On("frmCompany", [&](QDialog& chooser) {
            auto* companies = Child<QListWidget>(chooser, "lvwCompany");
            for (int i = 0; i < companies->count(); ++i) offered.push_back(companies->item(i)->text().toStdString());
            if (!offered.empty()) ClickEntry(*companies, kCompanyName);
            auto* fy = Child<QListWidget>(chooser, "lvwFY");
            for (int i = 0; i < fy->count(); ++i) years.push_back(fy->item(i)->text().toStdString());
            Click(chooser, offered.empty() ? "cmdClose" : "cmdSelect");
        });
        StartProgram(steps);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front() << ": " << prompt.LastMessage();
        EXPECT_EQ(offered, std::vector<std::string>{kCompanyName});
        EXPECT_EQ(years.size(), 1u);
        ASSERT_TRUE(desk2_.window->CompanyOpen()) << prompt.LastMessage();
        EXPECT_EQ(desk2_.g.gComp2FYId, year);
        EXPECT_EQ(desk2_.g.gUserId, "CLERK");
        EXPECT_EQ(EngineWordsShown(prompt.Entries()), "");
        CheckStep("the clerk's company on desk 2");
    }

    // The code of the sales account the invoice screen offers.
    for (Recordset r = desk_.g.gCompanyDb->Query(
             "SELECT \"Accountcode\" FROM \"AccountMaster\" WHERE \"Accounttitle\" LIKE '%Sales%' ORDER BY 1");
         !r.Eof() && salesAccount_.empty(); r.MoveNext()) {
        salesAccount_ = r.Field(0).AsText();
    }
    ASSERT_FALSE(salesAccount_.empty());

    SharedPrompt shared;
    {
        SCOPED_TRACE("both desks at one moment");
        ScopedPrompt installed(shared);
        auto first = EnterJournal(desk_.g), second = EnterJournal(desk2_.g);
        EXPECT_TRUE(BothSavedAtOneMoment([&] { return first->Ok(); }, [&] { return second->Ok(); }))
            << shared.OthersThan("The Voucher No. Is");
        EXPECT_NE(first->SavedVoucherNo(), second->SavedVoucherNo());
        auto mine = EnterInvoice(desk_.g), theirs = EnterInvoice(desk2_.g);
        EXPECT_TRUE(BothSavedAtOneMoment([&] { return mine->Ok(); }, [&] { return theirs->Ok(); }))
            << shared.OthersThan("The Voucher No. Is");
    }
    EXPECT_EQ(EngineWordsShown(shared.Entries()), "");
    // Each desk finds both desks' documents, numbered apart.
    for (Desk* desk : {&desk_, &desk2_}) {
        const auto journals = Column(*desk, "SELECT \"VoucherNo\" FROM \"JournalHeader\"");
        EXPECT_EQ(journals, (std::multiset<std::string>{"J4/001", "J4/002"}));
        EXPECT_EQ(Column(*desk, "SELECT \"InvoiceNo\" FROM \"InvoiceHeader\" WHERE \"PartyCode\" = 'SD1'"),
                  (std::multiset<std::string>{"0001", "0002"}));
    }

    {
        // Each desk signs in as a role of its own in the desks' role, so
        // neither may end or cancel the other's session.
        SCOPED_TRACE("one desk's session against the other's");
        Connection& one = *desk_.g.gCompanyDb;
        Connection& two = *desk2_.g.gCompanyDb;
        const auto login = [](Connection& db) { return db.Query("SELECT current_user").Field(0).AsText(); };
        EXPECT_NE(login(one), login(two));
        for (Connection* db : {&one, &two}) {
            EXPECT_NE(login(*db), desksRole_);
            EXPECT_TRUE(db->Query("SELECT pg_has_role(current_user, ?::name, 'USAGE')", {desksRole_}).Field(0).AsBool());
        }
        const Value pidOfOne = one.Query("SELECT pg_backend_pid()").Field(0);
        const Value pidOfTwo = two.Query("SELECT pg_backend_pid()").Field(0);
        struct Signal {
            const char* sql;
            Connection* from;
            const Value* target;
        };
        const Signal attempts[] = {
            {"SELECT pg_terminate_backend(?::int)", &one, &pidOfTwo},
            {"SELECT pg_cancel_backend(?::int)", &one, &pidOfTwo},
            {"SELECT pg_terminate_backend(?::int)", &two, &pidOfOne},
            {"SELECT pg_cancel_backend(?::int)", &two, &pidOfOne},
        };
        for (const Signal& signal : attempts) {
            SCOPED_TRACE(std::string(signal.sql) + (signal.from == &one ? " from desk 1" : " from desk 2"));
            bool done = false;
            try {
                done = signal.from->Query(signal.sql, {*signal.target}).Field(0).AsBool();
            } catch (const Error&) {
                // refused outright: what the server says for another's session
            }
            EXPECT_FALSE(done);
        }
        EXPECT_EQ(one.Query("SELECT pg_backend_pid()").Field(0).AsInt(), pidOfOne.AsInt());
        EXPECT_EQ(two.Query("SELECT pg_backend_pid()").Field(0).AsInt(), pidOfTwo.AsInt());
        // Both still save, in the sessions they had.
        auto first = EnterJournal(desk_.g), second = EnterJournal(desk2_.g);
        EXPECT_TRUE(first->Ok()) << prompt.LastMessage();
        EXPECT_TRUE(second->Ok()) << prompt.LastMessage();
        for (Desk* desk : {&desk_, &desk2_})
            EXPECT_EQ(Column(*desk, "SELECT \"VoucherNo\" FROM \"JournalHeader\"").size(), 4u);
    }

    // The server's log holds every statement (the roles' and databases'
    // made among them), and none of the passwords typed on the way.
    const std::string log = cluster_.ServerLog();
    EXPECT_NE(log.find("CREATE ROLE"), std::string::npos);
    EXPECT_NE(log.find("CREATE DATABASE"), std::string::npos);
    for (const std::string& password :
         {std::string(kAdminPassword), adminPassword_, desksPassword_, std::string(kClerkPassword)}) {
        EXPECT_EQ(log.find(password), std::string::npos) << "a password is in the server's log";
    }
}

// What the desks' role may do on a server installation set up by the
// program: read users, rights and admissions but write none of them, use the
// books without changing their tables, and change a password only with the
// proof of the old one. The administrator still keeps users and rights, his
// password typed where the security manager asks it.
TEST_P(TwoDesksTest, TheDesksRoleReadsUsersAndRightsButChangesNoneOfThem) {
    FirstDeskWithItsCompany();
    if (HasFatalFailure()) return;
    const std::string company = OpenCompanyId();
    ASSERT_FALSE(company.empty());
    {
        SCOPED_TRACE("the security manager, the administrator's password typed");
        prompt.Clear();
        AdmitClerk({"clerk", "Counter Clerk", kClerkPassword, "Counter", company, g.gComp2FYId, {0, 3}});
        const auto asked = prompt.Count(RecordingPrompt::Kind::SecretInput);
        EXPECT_EQ(asked, 1u) << "the administrator's password is asked once";
    }
    if (HasFatalFailure()) return;

    const InstallationServer server{cluster_.SocketDir(), std::to_string(cluster_.Port())};
    // What someone holding the desks' password reaches with a client of his own.
    Connection system = SignInAs(ServerConnectionString(server, kDefaultServerSystemDatabase, desksRole_), desksPassword_);
    Connection books = SignInAs(ServerConnectionString(server, AddressOf(g.gConnectionString).database, desksRole_),
                                desksPassword_);
    const std::string adminHash =
        system.Query("SELECT \"sPassword\" FROM \"MstUser\" WHERE \"sUserID\" = 'ADMIN'").Field(0).AsText();
    EXPECT_GE(system.Query("SELECT COUNT(*) FROM \"Comp2Group2Prog\"").Field(0).AsInt(), 1);
    struct Refused {
        Connection* db;
        const char* sql;
    };
    const Refused refused[] = {
        {&system, "UPDATE \"MstUser\" SET \"Level\" = 99"},
        {&system, "UPDATE \"MstUser\" SET \"sPassword\" = 'x' WHERE \"sUserID\" = 'ADMIN'"},
        {&system, "INSERT INTO \"MstUser\" (\"sUserID\", \"Level\") VALUES ('INTRUDER', 99)"},
        {&system, "UPDATE \"Comp2Group2Prog\" SET \"Permission\" = '11111'"},
        {&system, "INSERT INTO \"Comp2FY2Group\" (\"Comp2FYId\", \"GroupID\") VALUES ('X', 'Y')"},
        {&system, "DELETE FROM \"Group2User\""},
        {&system, "UPDATE \"MstGroup\" SET \"Status\" = 'A'"},
        {&system, "DELETE FROM DbGuard"},
        {&system, "TRUNCATE \"MstUser\""},
        {&system, "ALTER TABLE \"MstUser\" DISABLE ROW LEVEL SECURITY"},
        {&system, "DROP TABLE \"Comp2Group2Prog\""},
        {&system, "CREATE TABLE public.mine (x int)"},
        {&books, "DROP TABLE \"Par\""},
        {&books, "ALTER TABLE \"Par\" ADD COLUMN mine int"},
        {&books, "CREATE TABLE public.mine (x int)"},
        {&books, "ALTER TABLE \"Par\" RENAME TO \"Par2\""},
        {&books, "CREATE INDEX mine ON \"Par\" (\"City\")"},
        {&books, "TRUNCATE \"Par\""},
        {&books, "CREATE FUNCTION public.mine() RETURNS int LANGUAGE sql AS 'SELECT 1'"},
        {&books, "DO $$BEGIN EXECUTE format('COMMENT ON DATABASE %I IS %L', current_database(), 'mine'); END$$"},
        // The backup mark's function takes no mark: it sets the database's
        // own, made from the company-year the database keeps, which the
        // desks cannot change.
        {&books, "SELECT public.\"MarkForBackup\"('mine')"},
        {&books, "UPDATE \"OwnCompanyYear\" SET \"Comp2FYId\" = 'CF9999'"},
        {&books, "DELETE FROM \"OwnCompanyYear\""},
        {&books, "INSERT INTO \"OwnCompanyYear\" (\"Id\", \"Comp2FYId\") VALUES (2, 'CF9999')"},
        {&books, "TRUNCATE \"OwnCompanyYear\""},
        // The marks of saves change only through their functions.
        {&books, "UPDATE \"CommitMarks\" SET \"NotStored\" = true"},
        {&books, "DELETE FROM \"CommitMarks\""},
        {&books, "INSERT INTO \"CommitMarks\" (\"Token\") VALUES (gen_random_uuid())"},
        {&books, "TRUNCATE \"CommitMarks\""},
    };
    // A grant by one who owns nothing gives nothing (the server only warns).
    for (const auto& [db, grant] : {std::pair{&system, "GRANT UPDATE ON \"MstUser\" TO PUBLIC"},
                                    std::pair{&books, "GRANT TRUNCATE, TRIGGER ON \"Par\" TO PUBLIC"},
                                    std::pair{&books, "GRANT CREATE ON SCHEMA public TO PUBLIC"}}) {
        try {
            db->Execute(grant);
        } catch (const Error&) {
        }
    }
    EXPECT_FALSE(system.Query("SELECT has_table_privilege('public', '\"MstUser\"', 'UPDATE')").Field(0).AsBool());
    EXPECT_FALSE(books.Query("SELECT has_table_privilege('public', '\"Par\"', 'TRUNCATE, TRIGGER')").Field(0).AsBool());
    EXPECT_FALSE(books.Query("SELECT has_schema_privilege(current_user, 'public', 'CREATE') OR"
                             " has_schema_privilege('public', 'public', 'CREATE')")
                     .Field(0)
                     .AsBool());
    // Every company table and sequence but the marks of saves and the
    // company-year the database keeps is the desks' to use, and a work table of their own lives only for the session.
    EXPECT_EQ(books.Query("SELECT COUNT(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
                          " WHERE n.nspname = 'public' AND ((c.relkind IN ('r', 'p', 'v') AND"
                          " c.relname NOT IN ('CommitMarks', 'OwnCompanyYear') AND NOT"
                          " has_table_privilege(c.oid, 'SELECT, INSERT, UPDATE, DELETE')) OR (c.relkind = 'S' AND"
                          " NOT has_sequence_privilege(c.oid, 'USAGE, SELECT, UPDATE')))")
                  .Field(0)
                  .AsInt(),
              0);
    EXPECT_NO_THROW(books.Execute("CREATE TEMPORARY TABLE mine (x int)"));
    // The marks by which a save whose commit answer was lost is told
    // afterwards are only read by the desks, in the books and in the system
    // database: in the books a desk writes its own through their functions,
    // which is how its saves mark themselves.
    EXPECT_FALSE(books.Query("SELECT has_table_privilege('\"CommitMarks\"', 'INSERT') OR"
                             " has_table_privilege('\"CommitMarks\"', 'UPDATE') OR"
                             " has_table_privilege('\"CommitMarks\"', 'DELETE') OR"
                             " has_table_privilege('\"CommitMarks\"', 'TRUNCATE')")
                     .Field(0)
                     .AsBool());
    {
        TransactionGuard save(books);
        books.Execute("UPDATE \"Par\" SET \"City\" = \"City\"");
        save.Commit();
    }
    EXPECT_GE(books.Query("SELECT COUNT(*) FROM \"CommitMarks\" WHERE \"Role\" = current_user AND NOT \"NotStored\"")
                  .Field(0)
                  .AsInt(),
              1);
    {
        // A second desk signing in as the same role reads those marks and
        // tries each on the functions, as a save's last mark and as a look-up:
        // they stand as they were, stored.
        Connection second = SignInAs(
            ServerConnectionString(server, AddressOf(g.gConnectionString).database, desksRole_), desksPassword_);
        const auto stored = [&] {
            std::vector<std::string> tokens;
            for (Recordset r = books.Query("SELECT \"Token\"::text FROM \"CommitMarks\" WHERE NOT \"NotStored\""
                                           " ORDER BY 1");
                 !r.Eof(); r.MoveNext())
                tokens.push_back(r.Field(0).AsText());
            return tokens;
        };
        const std::vector<std::string> before = stored();
        ASSERT_FALSE(before.empty());
        for (const std::string& token : before) {
            second.Scalar("SELECT public.\"MarkSave\"(?::uuid, gen_random_uuid(), false)", {token});
            EXPECT_FALSE(second.Scalar("SELECT public.\"SettleMark\"(?::uuid)", {token}).AsBool());
        }
        std::vector<std::string> after = stored();
        EXPECT_TRUE(std::includes(after.begin(), after.end(), before.begin(), before.end()));
    }
    EXPECT_FALSE(system.Query("SELECT has_table_privilege('\"CommitMarks\"', 'INSERT') OR"
                              " has_table_privilege('\"CommitMarks\"', 'UPDATE') OR"
                              " has_table_privilege('\"CommitMarks\"', 'DELETE')")
                     .Field(0)
                     .AsBool());
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.sql);
        EXPECT_THROW(r.db->Execute(r.sql), Error);
    }
    books.Scalar("SELECT public.\"MarkForBackup\"()");
    EXPECT_EQ(books.Scalar("SELECT shobj_description(d.oid, 'pg_database') FROM pg_database d"
                           " WHERE d.datname = current_database()")
                  .AsText(),
              "Veltrano backup of company-year " + g.gComp2FYId);
    // The administrator's own sessions are out of the desks' reach.
    Connection admin(ServerConnectionString(server, kDefaultServerSystemDatabase, adminRole_));
    admin.SetServerPassword(adminPassword_);
    admin.Open();
    const Value adminPid = admin.Query("SELECT pg_backend_pid()").Field(0);
    EXPECT_THROW(books.Query("SELECT pg_terminate_backend(?)", {adminPid}), Error);
    EXPECT_EQ(admin.Query("SELECT 1").Field(0).AsInt(), 1);
    admin.Close();
    for (Connection* db : {&system, &books}) {
        EXPECT_FALSE(db->Query("SELECT pg_has_role(current_user, 'pg_signal_backend', 'MEMBER')").Field(0).AsBool());
        EXPECT_TRUE(db->Query("SELECT pg_get_userbyid(datdba) <> current_user FROM pg_database"
                              " WHERE datname = current_database()")
                        .Field(0)
                        .AsBool());
    }
    // The books themselves are the desks' to read and write.
    EXPECT_EQ(books.Execute("UPDATE \"Par\" SET \"City\" = \"City\""), 1);
    // The stored hash proves nothing: neither it nor its last field sets a password.
    const std::string lastField = adminHash.substr(adminHash.rfind('$') + 1);
    for (const std::string& proof : {lastField, adminHash}) {
        EXPECT_FALSE(system.Query("SELECT \"SetOwnPassword\"('ADMIN', ?, ?)", {proof, HashPassword("mine")})
                         .Field(0)
                         .AsBool());
    }
    EXPECT_EQ(system.Query("SELECT \"sPassword\" FROM \"MstUser\" WHERE \"sUserID\" = 'ADMIN'").Field(0).AsText(),
              adminHash);
    system.Close();
    books.Close();

    {
        SCOPED_TRACE("the clerk changes his own password through the program");
        ChangePasswordRules change(g);
        prompt.Clear();
        EXPECT_FALSE(change.Save("CLERK", "wrong", "Clk-new-2", "Clk-new-2"));
        EXPECT_EQ(prompt.LastMessage(), kOldPasswordInvalid);
        EXPECT_TRUE(change.Save("CLERK", kClerkPassword, "Clk-new-2", "Clk-new-2")) << prompt.LastMessage();
        const std::string stored =
            g.gSystemDb->Query("SELECT \"sPassword\" FROM \"MstUser\" WHERE \"sUserID\" = 'CLERK'").Field(0).AsText();
        EXPECT_TRUE(VerifyPassword(stored, "Clk-new-2"));
        EXPECT_FALSE(VerifyPassword(stored, kClerkPassword));
        EXPECT_EQ(EngineWordsShown(prompt.Entries()), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, TwoDesksTest, testing::Values(DbKind::Server), JourneyKindName);

}  // namespace
}  // namespace veltrano::test
