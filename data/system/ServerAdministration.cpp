#include "data/system/ServerAdministration.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <set>
#include <utility>

#include "common/AsciiText.h"
#include "common/Error.h"
#include "data/schema/Schema.h"
#include "platform/db/DatabaseAddress.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Dialect.h"
#include "platform/db/ServerArchive.h"
#include "platform/db/TransactionGuard.h"
#include "data/system/SystemDatabase.h"

namespace veltrano {

namespace {

constexpr const char* kSource = "Veltrano";

std::string Filled(std::string text, const std::string& place, const std::string& role) {
    for (const auto& [mark, value] : {std::pair{"%1", &place}, std::pair{"%2", &role}}) {
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value->size()))
            text.replace(at, 2, *value);
    }
    return text;
}

// A string literal of the server's SQL: the text between single quotes with
// every quote doubled (standard strings, so a backslash stands for itself).
std::string QuotedLiteral(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') out += '\'';
        out += c;
    }
    return out + "'";
}

// The connection's own text already names the server and what it must offer.
Error Unprotected(const Error& e) {
    return Error(kErrServerAdministration, kSource, e.Description(), kErrServerInsecure, e.EngineText());
}

std::string Environment(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

}  // namespace

std::string ServerPlaceText(const std::string& host, const std::string& port) {
    return (host.empty() ? Environment("PGHOST", "localhost") : host) + ":" +
           (port.empty() ? Environment("PGPORT", "5432") : port);
}

Connection OpenServerAdministration(const std::string& adminConnectionString, std::string& password,
                                    const AskPassword& ask, bool mustCreateDatabases) {
    const DatabaseAddress at = AddressOf(adminConnectionString);
    const std::string place = ServerPlaceText(at.host, at.port);
    const auto failure = [&](const char* text) { return Error(kErrServerAdministration, kSource, Filled(text, place, at.user)); };
    bool typed = false;
    for (;;) {
        Connection admin(adminConnectionString);
        admin.SetServerSearchPath(kAdministratorSearchPath);
        if (!password.empty()) admin.SetServerPassword(password);
        try {
            admin.Open();
        } catch (const Error& e) {
            switch (e.Number()) {
                case kErrServerUnreachable:
                    throw failure(kServerUnreachableText);
                case kErrServerInsecure:
                    throw Unprotected(e);
                case kErrServerPasswordNeeded:
                    if (!typed && ask) {
                        const std::optional<std::string> answer = ask(Filled(kAdminPasswordQuestion, place, at.user));
                        if (answer && !answer->empty()) {
                            password = *answer;
                            typed = true;
                            continue;
                        }
                    }
                    throw failure(mustCreateDatabases ? kAdminPasswordNeededText : kAdminPasswordNotGivenText);
                case kErrServerLoginRefused:
                    // A typed password that failed is not the caller's to keep.
                    if (typed) password.clear();
                    throw failure(kAdminRefusedText);
                default:
                    throw;
            }
        }
        if (mustCreateDatabases &&
            admin.Query("SELECT 1 FROM pg_roles WHERE rolname = session_user AND (rolcreatedb OR rolsuper)").Eof()) {
            admin.Close();
            throw failure(kNoCreateDbText);
        }
        SearchPublicWhereOurs(admin);
        return admin;
    }
}

namespace {

// Rows while the database, the public schema, or anything in it a statement
// could name, or another schema of the database, has an owner other than the
// signed-in role (the session's, never a role it was set to: a database's
// own settings could name one a desk owns) or a superuser, or while anyone
// else may make objects in the public schema.
constexpr const char* kNotOursAlone =
    "WITH trusted AS (SELECT r.oid FROM pg_catalog.pg_roles r"
    "                  WHERE r.rolsuper OR r.rolname OPERATOR(pg_catalog.=) SESSION_USER)"
    // The owner of a database fixes settings for every session in it.
    " SELECT 1 FROM pg_catalog.pg_database d"
    "  WHERE d.datname OPERATOR(pg_catalog.=) pg_catalog.current_database()"
    "    AND d.datdba OPERATOR(pg_catalog.<>) ALL (SELECT oid FROM trusted)"
    " UNION ALL"
    " SELECT 1 FROM pg_catalog.pg_namespace n"
    "  WHERE n.nspname OPERATOR(pg_catalog.=) 'public'"
    "    AND n.nspowner OPERATOR(pg_catalog.<>) ALL (SELECT oid FROM trusted)"
    "    AND NOT (pg_catalog.pg_get_userbyid(n.nspowner) OPERATOR(pg_catalog.=) 'pg_database_owner'"
    "             AND (SELECT d.datdba FROM pg_catalog.pg_database d"
    "                   WHERE d.datname OPERATOR(pg_catalog.=) pg_catalog.current_database())"
    "                 OPERATOR(pg_catalog.=) ANY (SELECT oid FROM trusted))"
    // Whoever may create there could put an operator in front of the
    // catalog's after this test.
    " UNION ALL"
    " SELECT 1 FROM pg_catalog.pg_namespace n, pg_catalog.aclexplode(n.nspacl) a"
    "  WHERE n.nspname OPERATOR(pg_catalog.=) 'public' AND a.privilege_type OPERATOR(pg_catalog.=) 'CREATE'"
    "    AND a.grantee OPERATOR(pg_catalog.<>) n.nspowner"
    "    AND a.grantee OPERATOR(pg_catalog.<>) ALL (SELECT oid FROM trusted)"
    " UNION ALL"
    " SELECT 1 FROM pg_catalog.pg_proc p"
    "  WHERE p.pronamespace OPERATOR(pg_catalog.=) 'public'::pg_catalog.regnamespace"
    "    AND p.proowner OPERATOR(pg_catalog.<>) ALL (SELECT oid FROM trusted)"
    " UNION ALL"
    " SELECT 1 FROM pg_catalog.pg_operator o"
    "  WHERE o.oprnamespace OPERATOR(pg_catalog.=) 'public'::pg_catalog.regnamespace"
    "    AND o.oprowner OPERATOR(pg_catalog.<>) ALL (SELECT oid FROM trusted)"
    // Searched first, a desk's table or type could stand in for the
    // catalog's of the same name (pg_roles, text).
    " UNION ALL"
    " SELECT 1 FROM pg_catalog.pg_class c"
    "  WHERE c.relnamespace OPERATOR(pg_catalog.=) 'public'::pg_catalog.regnamespace"
    "    AND c.relowner OPERATOR(pg_catalog.<>) ALL (SELECT oid FROM trusted)"
    " UNION ALL"
    " SELECT 1 FROM pg_catalog.pg_type t"
    "  WHERE t.typnamespace OPERATOR(pg_catalog.=) 'public'::pg_catalog.regnamespace"
    "    AND t.typowner OPERATOR(pg_catalog.<>) ALL (SELECT oid FROM trusted)"
    " UNION ALL"
    " SELECT 1 FROM pg_catalog.pg_namespace n"
    "  WHERE n.nspname::text OPERATOR(pg_catalog.<>) ALL (ARRAY['public', 'pg_catalog', 'information_schema', 'pg_toast'])"
    "    AND n.nspname::text OPERATOR(pg_catalog.!~) '^pg_(toast_)?temp_'"
    "    AND n.nspowner OPERATOR(pg_catalog.<>) ALL (SELECT oid FROM trusted)"
    " LIMIT 1";

}  // namespace

bool SearchPublicWhereOurs(Connection& admin) {
    if (!admin.Query(kNotOursAlone).Eof()) return false;
    // First, for what the program makes there lands in the first schema
    // searched; nothing in it is anyone's but the administrator's. Kept for a
    // session opened again for the connection as well. The session's own
    // temporary schema goes unnamed, so that it is searched first for
    // tables (a report's work tables are the session's own copies) and never
    // for routines or operators.
    admin.Query("SELECT pg_catalog.set_config('search_path', 'public, pg_catalog', false)");
    admin.SetServerSearchPath("public,pg_catalog");
    return true;
}

bool ServerRoleExists(Connection& admin, const std::string& role) {
    return !admin.Query("SELECT 1 FROM pg_roles WHERE rolname = ?", {Value(role)}).Eof();
}

void CreateLoginRole(Connection& admin, const std::string& role, const std::string& password) {
    // The statement carries libpq's verifier, never the password: a server
    // that logs its statements records nothing that signs in.
    const std::string verifier = admin.ServerPasswordVerifier(role, password);
    if (admin.Query("SELECT 1 FROM pg_roles WHERE rolname = session_user AND (rolsuper OR rolcreaterole)").Eof()) {
        const DatabaseAddress at = AddressOf(admin.ConnectionString());
        throw Error(kErrServerAdministration, kSource, Filled(kNoCreateRoleText, ServerPlaceText(at.host, at.port), at.user));
    }
    admin.Execute("CREATE ROLE " + Dialect::QuoteIdentifier(role) + " LOGIN PASSWORD " + QuotedLiteral(verifier));
}

namespace {

std::string RandomRolePassword() {
    static constexpr char kLetters[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    std::random_device source;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string password;
    for (int i = 0; i < 32; ++i) password += kLetters[pick(source)];
    return password;
}

}  // namespace

std::string CreateDeskRole(Connection& admin, const std::string& desksRole, std::string& password) {
    // The counter runs past every desk's role made so far, those dropped
    // since included, by the highest number standing.
    const std::string prefix = desksRole + "_desk";
    long highest = 0;
    for (Recordset r = admin.Query("SELECT substr(rolname, ?) FROM pg_roles WHERE substr(rolname, 1, ?) = ?",
                                   {Value(static_cast<std::int64_t>(prefix.size() + 1)),
                                    Value(static_cast<std::int64_t>(prefix.size())), Value(prefix)});
         !r.Eof(); r.MoveNext()) {
        const std::string digits = r.Field(0).AsText();
        if (!digits.empty() && digits.size() < 9 && digits.find_first_not_of("0123456789") == std::string::npos)
            highest = std::max(highest, std::stol(digits));
    }
    const std::string role = prefix + std::to_string(highest + 1);
    if (role.size() > 63) {
        const DatabaseAddress at = AddressOf(admin.ConnectionString());
        throw Error(kErrServerAdministration, kSource,
                    Filled("The name of the role %2 on the server %1 is too long to name a desk's role after it.",
                           ServerPlaceText(at.host, at.port), desksRole));
    }
    password = RandomRolePassword();
    CreateLoginRole(admin, role, password);
    admin.Execute("GRANT " + Dialect::QuoteIdentifier(desksRole) + " TO " + Dialect::QuoteIdentifier(role));
    if (admin.Query("SELECT 1 FROM pg_roles WHERE rolname = session_user AND rolsuper").Eof())
        admin.Execute("GRANT " + Dialect::QuoteIdentifier(role) + " TO SESSION_USER");
    return role;
}

Connection SignInAs(const std::string& connectionString, const std::string& password) {
    const DatabaseAddress at = AddressOf(connectionString);
    Connection db(connectionString);
    db.SetServerPassword(password);
    try {
        db.Open();
    } catch (const Error& e) {
        const std::string place = ServerPlaceText(at.host, at.port);
        if (e.Number() == kErrServerUnreachable)
            throw Error(kErrServerAdministration, kSource, Filled(kServerUnreachableText, place, at.user));
        if (e.Number() == kErrServerInsecure) throw Unprotected(e);
        if (e.Number() == kErrServerPasswordNeeded || e.Number() == kErrServerLoginRefused)
            throw Error(kErrServerAdministration, kSource, Filled(kRoleRefusedOnServerText, place, at.user));
        throw;
    }
    return db;
}

void DropServerDatabase(Connection& admin, const std::string& name) {
    admin.Execute("DROP DATABASE IF EXISTS " + Dialect::QuoteIdentifier(name) + " WITH (FORCE)");
}

bool ServerDatabaseExists(Connection& admin, const std::string& name) {
    return !admin.Query("SELECT 1 FROM pg_database WHERE datname = ?", {Value(name)}).Eof();
}

namespace {

// The sessions OtherClientSessions counts and OtherClientHolders names, of the
// database named by the statement's one parameter or of the connection's own.
std::string OtherClients(bool named) {
    return std::string(" FROM pg_stat_activity WHERE datname = ") + (named ? "?" : "current_database()") +
           " AND pid <> pg_backend_pid() AND backend_type = 'client backend'";
}

}  // namespace

long OtherClientSessions(Connection& db, const std::string& name) {
    const Value count = name.empty() ? db.Scalar("SELECT COUNT(*)" + OtherClients(false))
                                     : db.Scalar("SELECT COUNT(*)" + OtherClients(true), {Value(name)});
    return static_cast<long>(count.AsInt());
}

std::vector<std::string> OtherClientHolders(Connection& db) {
    // The server shows every session's program and sign-in to anyone; where
    // it comes from only to the sign-in's own role, so that part may be missing.
    std::vector<std::string> holders;
    std::set<std::string> seen;
    Recordset rs = db.OpenRecordset("SELECT COALESCE(application_name, ''), COALESCE(usename, ''),"
                                    " COALESCE(client_hostname, host(client_addr), '')" +
                                        OtherClients(false) + " ORDER BY 1, 2, 3",
                                    {}, RecordsetType::Snapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        const std::string program(TrimBlanks(rs.Field(0).TextOr("")));
        const std::string login = rs.Field(1).TextOr("");
        const std::string from = rs.Field(2).TextOr("");
        std::string holder = program.empty() ? "a program" : program;
        if (!login.empty() || !from.empty()) {
            holder += " (";
            if (!login.empty()) holder += "signed in as " + login;
            if (!from.empty()) holder += std::string(login.empty() ? "" : ", ") + "from " + from;
            holder += ")";
        }
        if (seen.insert(holder).second) holders.push_back(holder);
    }
    rs.Close();
    return holders;
}

void DropServerRole(Connection& admin, const std::string& role) {
    admin.Execute("DROP ROLE IF EXISTS " + Dialect::QuoteIdentifier(role));
}

namespace {

// The administrator ends the desks' sessions in a database it renames (the
// new year) and takes over what the desks' role owned, which takes
// membership in that role short of a superuser; one that may create roles
// grants it to itself.
void BecomeMemberOfDesks(Connection& admin, const std::string& desksRole) {
    const bool member =
        !admin.Query("SELECT 1 FROM pg_roles WHERE rolname = session_user AND (rolsuper OR pg_has_role(session_user, "
                     "?::name, 'MEMBER'))",
                     {Value(desksRole)})
             .Eof();
    if (member) return;
    try {
        admin.Execute("GRANT " + Dialect::QuoteIdentifier(desksRole) + " TO SESSION_USER");
    } catch (const Error&) {
        const DatabaseAddress at = AddressOf(admin.ConnectionString());
        throw Error(kErrServerAdministration, kSource,
                    Filled(kNotMemberText, ServerPlaceText(at.host, at.port), at.user) + " " + desksRole + ".");
    }
}

}  // namespace

void CreateAdministeredDatabase(Connection& admin, const std::string& name, const std::string& desksRole) {
    BecomeMemberOfDesks(admin, desksRole);
    admin.Execute("CREATE DATABASE " + Dialect::QuoteIdentifier(name));
}

Connection OpenAsAdministrator(const std::string& adminConnectionString, const std::string& password,
                               const std::string& database) {
    const DatabaseAddress at = AddressOf(adminConnectionString);
    std::string typed = password;
    return OpenServerAdministration(ServerConnectionString(InstallationServer{at.host, at.port}, database, at.user),
                                    typed, {}, false);
}

namespace {

// Every function of the public schema that no extension brought, as the
// server names it (schema, name and argument types).
std::vector<std::string> ProgramFunctions(Connection& owner) {
    std::vector<std::string> out;
    for (Recordset r = owner.Query(
             "SELECT p.oid::pg_catalog.regprocedure::text FROM pg_catalog.pg_proc p"
             "  JOIN pg_catalog.pg_namespace n ON n.oid OPERATOR(pg_catalog.=) p.pronamespace"
             " WHERE n.nspname OPERATOR(pg_catalog.=) 'public' AND p.prokind OPERATOR(pg_catalog.<>) 'a'"
             "   AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_depend e"
             "                   WHERE e.classid OPERATOR(pg_catalog.=) 'pg_catalog.pg_proc'::pg_catalog.regclass"
             "                     AND e.objid OPERATOR(pg_catalog.=) p.oid AND e.deptype OPERATOR(pg_catalog.=) 'e')"
             " ORDER BY 1");
         !r.Eof(); r.MoveNext())
        out.push_back(r.Field(0).AsText());
    return out;
}

// What every database of the installation lets the desks' role do before
// any table: connect, keep temporary tables and see the schema, but make
// nothing of its own there. The caller is its owner.
void GrantDatabaseEntry(Connection& owner, const std::string& role) {
    const std::string database = Dialect::QuoteIdentifier(owner.Query("SELECT current_database()").Field(0).AsText());
    // Older servers let every role create in the public schema; an object of
    // the desks' there could stand in for one of ours in an owner's query.
    owner.Execute("REVOKE CREATE ON SCHEMA public FROM PUBLIC");
    owner.Execute("REVOKE ALL ON DATABASE " + database + " FROM PUBLIC");
    owner.Execute("GRANT CONNECT, TEMPORARY ON DATABASE " + database + " TO " + role);
    owner.Execute("GRANT USAGE ON SCHEMA public TO " + role);
    // A function runs for whoever may execute it, and the server lets
    // everyone: the program's are run by the roles it grants them to alone
    // (this runs again after every build or upgrade of the database). An
    // extension's stay everyone's: its operators and casts are the columns'
    // own, and a default taking EXECUTE from everyone would reach an
    // extension made again by a restore too.
    for (const std::string& function : ProgramFunctions(owner))
        owner.Execute("REVOKE ALL ON FUNCTION " + function + " FROM PUBLIC");
}

// What a company database grants the desks' role besides: the books.
void GrantDeskUse(Connection& owner, const std::string& desksRole) {
    const std::string role = Dialect::QuoteIdentifier(desksRole);
    GrantDatabaseEntry(owner, role);
    owner.Execute("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO " + role);
    owner.Execute("GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA public TO " + role);
    owner.Execute("ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO " + role);
    owner.Execute("ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT USAGE, SELECT, UPDATE ON SEQUENCES TO " + role);
    // The books' functions (the ledger's passes, the opening balance) are
    // the desks' to run; only the owner makes them.
    for (const std::string& function : ProgramFunctions(owner))
        owner.Execute("GRANT EXECUTE ON FUNCTION " + function + " TO " + role);
}

}  // namespace

namespace {

// The mark function of one database: it takes nothing and sets the
// database's comment to the mark `markExpression` (SQL of the program's own,
// run with the owner's rights) makes, which `markPattern` must admit. The
// caller chooses no mark: a desk that could name one could mark a company's
// backup as another's. The one of an earlier build, which took the mark, goes.
void GrantMarkFunction(Connection& owner, const std::string& desksRole, const std::string& markExpression,
                       const char* markPattern) {
    const std::string function = "public." + Dialect::QuoteIdentifier(kMarkForBackupFunction);
    owner.Execute("DROP FUNCTION IF EXISTS " + function + "(text)");
    owner.Execute("CREATE OR REPLACE FUNCTION " + function +
                  "() RETURNS void"
                  " LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $body$\n"
                  "DECLARE v_mark text;\n"
                  "BEGIN\n"
                  "  v_mark := " + markExpression + ";\n"
                  "  IF v_mark IS NULL OR v_mark !~ " + QuotedLiteral(markPattern) + " THEN\n"
                  "    RAISE EXCEPTION 'the database keeps no company-year of its own';\n"
                  "  END IF;\n"
                  "  EXECUTE format('COMMENT ON DATABASE %I IS %L', current_database(), v_mark);\n"
                  "END\n"
                  "$body$");
    owner.Execute("REVOKE ALL ON FUNCTION " + function + "() FROM PUBLIC");
    owner.Execute("GRANT EXECUTE ON FUNCTION " + function + "() TO " + Dialect::QuoteIdentifier(desksRole));
}

constexpr const char* kCompanyMarkPattern = "^Veltrano backup of company-year [A-Za-z0-9_-]{1,60}$";

}  // namespace

std::string CompanyYearMark(const std::string& comp2FYId) { return "Veltrano backup of company-year " + comp2FYId; }

void KeepCompanyYear(Connection& owner, const std::string& comp2FYId) {
    // A database of a build before the table is only marked, as then.
    const bool keeps =
        !owner.Scalar("SELECT pg_catalog.to_regclass('public.\"OwnCompanyYear\"') IS NULL").AsBool();
    if (!keeps) {
        MarkServerDatabase(owner, CompanyYearMark(comp2FYId));
        return;
    }
    TransactionGuard guard(owner);
    owner.Execute("INSERT INTO public.\"OwnCompanyYear\" (\"Id\", \"Comp2FYId\") VALUES (1, ?)"
                  " ON CONFLICT (\"Id\") DO UPDATE SET \"Comp2FYId\" = EXCLUDED.\"Comp2FYId\"",
                  {Value(comp2FYId)});
    guard.Commit();
    MarkServerDatabase(owner, CompanyYearMark(comp2FYId));
}

void GrantCompanyUse(Connection& owner, const std::string& desksRole) {
    GrantDeskUse(owner, desksRole);
    // The marks of saves are written only through their functions, which
    // touch only the caller's own marks: a desk that could change the table
    // could make another's stored save look unsaved, and have it typed again.
    const std::string role = Dialect::QuoteIdentifier(desksRole);
    for (const char* grantee : {"PUBLIC", role.c_str()})
        owner.Execute(std::string("REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON public.\"CommitMarks\" FROM ") + grantee);
    for (const char* function : {"public.\"MarkSave\"(uuid, uuid, boolean)", "public.\"SettleMark\"(uuid)"}) {
        owner.Execute(std::string("REVOKE ALL ON FUNCTION ") + function + " FROM PUBLIC");
        owner.Execute(std::string("GRANT EXECUTE ON FUNCTION ") + function + " TO " + role);
    }
    // The company-year the database keeps is the owner's to write alone:
    // the backup's mark is made from it.
    for (const char* grantee : {"PUBLIC", role.c_str()})
        owner.Execute(std::string("REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON public.\"OwnCompanyYear\" FROM ") +
                      grantee);
    GrantMarkFunction(owner, desksRole,
                      "'Veltrano backup of company-year ' OPERATOR(pg_catalog.||) (SELECT y.\"Comp2FYId\"::text"
                      " FROM public.\"OwnCompanyYear\" y WHERE y.\"Id\" OPERATOR(pg_catalog.=) 1)",
                      kCompanyMarkPattern);
}

void GrantSystemUse(Connection& owner, const std::string& desksRole) {
    const std::string role = Dialect::QuoteIdentifier(desksRole);
    GrantDatabaseEntry(owner, role);
    // Every table here decides who logs in, who sees which company and
    // where it lives, which settings hold or where backups go: the desks
    // read them all and write none, whatever an older set-up granted, and
    // the same holds for tables the owner adds later.
    for (const char* grantee : {"PUBLIC", role.c_str()}) {
        owner.Execute(std::string("REVOKE ALL ON ALL TABLES IN SCHEMA public FROM ") + grantee);
        owner.Execute(std::string("REVOKE ALL ON ALL SEQUENCES IN SCHEMA public FROM ") + grantee);
        owner.Execute(std::string("ALTER DEFAULT PRIVILEGES IN SCHEMA public REVOKE ALL ON TABLES FROM ") + grantee);
        owner.Execute(std::string("ALTER DEFAULT PRIVILEGES IN SCHEMA public REVOKE ALL ON SEQUENCES FROM ") + grantee);
    }
    // Reading takes the sequences' state too (the backup's dump reads it);
    // drawing from them or setting them is writing.
    owner.Execute("GRANT SELECT ON ALL TABLES IN SCHEMA public TO " + role);
    owner.Execute("GRANT SELECT ON ALL SEQUENCES IN SCHEMA public TO " + role);
    owner.Execute("ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT SELECT ON TABLES TO " + role);
    owner.Execute("ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT SELECT ON SEQUENCES TO " + role);
    // The marks of saves (CommitMarks) stay the administrator's too: a desk
    // writes nothing here, and one that could take out marks could make the
    // administrator's lost save look unsaved.

    // The new hash must be of the form whose proof the server can check, so
    // a caller cannot leave behind a hash that proves nothing; the proof is
    // Argon2id's output, whose SHA-256 the stored hash ends with. Only the
    // owner's schemas are searched, so nothing the caller makes is reached.
    const std::string function = Dialect::QuoteIdentifier(kSetOwnPasswordFunction);
    owner.Execute("CREATE OR REPLACE FUNCTION public." + function +
                  "(p_user text, p_proof text, p_new text) RETURNS boolean"
                  " LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $body$\n"
                  "DECLARE changed integer;\n"
                  "BEGIN\n"
                  "  IF p_user IS NULL OR p_proof IS NULL OR p_new IS NULL\n"
                  "     OR p_proof !~ '^[0-9a-f]{64}$'\n"
                  "     OR p_new !~ '^[$]argon2id-sha256[$]v=19[$]m=[0-9]{1,7},t=[0-9]{1,2},p=1[$][0-9a-f]{32}[$][0-9a-f]{64}$' THEN\n"
                  "    RETURN false;\n"
                  "  END IF;\n"
                  "  UPDATE public.\"MstUser\" SET \"sPassword\" = p_new\n"
                  "   WHERE \"sUserID\" = p_user::citext\n"
                  "     AND split_part(\"sPassword\", '$', 2) = 'argon2id-sha256'\n"
                  "     AND split_part(\"sPassword\", '$', 6) = encode(sha256(decode(p_proof, 'hex')), 'hex');\n"
                  "  GET DIAGNOSTICS changed = ROW_COUNT;\n"
                  "  RETURN changed = 1;\n"
                  "END\n"
                  "$body$");
    owner.Execute("REVOKE ALL ON FUNCTION public." + function + "(text, text, text) FROM PUBLIC");
    owner.Execute("GRANT EXECUTE ON FUNCTION public." + function + "(text, text, text) TO " + role);
    // The backup program's mark of the system database, set by the desks'
    // role that dumps it.
    GrantMarkFunction(owner, desksRole, "'Veltrano backup of the system database'",
                      "^Veltrano backup of the system database$");
}

namespace {

// What of the system database the desks' role still owns or may write, as
// rows of (kind, name as ALTER takes it, whether the role owns it): kind 'd'
// for the database itself (always listed), 'f' a function, else the
// relation's relkind. The role is each '?'. Objects of an extension go with
// the extension and are left out. Every name is the catalog's: a desk may
// have made a function or an operator of the same name where a session
// searches first.
constexpr const char* kHeldByDesks =
    "SELECT 'd' AS kind, pg_catalog.quote_ident(d.datname::text) AS name,"
    "       pg_catalog.pg_has_role(?::name, d.datdba, 'USAGE') AS owned"
    "  FROM pg_catalog.pg_database d WHERE d.datname OPERATOR(pg_catalog.=) pg_catalog.current_database()"
    " UNION ALL"
    " SELECT c.relkind::text, pg_catalog.quote_ident(n.nspname::text) OPERATOR(pg_catalog.||) '.'"
    "        OPERATOR(pg_catalog.||) pg_catalog.quote_ident(c.relname::text),"
    "        pg_catalog.pg_has_role(?::name, c.relowner, 'USAGE')"
    "   FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid OPERATOR(pg_catalog.=) c.relnamespace"
    "  WHERE n.nspname OPERATOR(pg_catalog.=) 'public' AND c.relkind IN ('r', 'p', 'S')"
    // A table's own sequences (its identity columns') go with the table.
    "    AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_depend e"
    "                    WHERE e.classid OPERATOR(pg_catalog.=) 'pg_catalog.pg_class'::pg_catalog.regclass"
    "                      AND e.objid OPERATOR(pg_catalog.=) c.oid AND e.deptype IN ('e', 'a', 'i'))"
    "    AND (pg_catalog.pg_has_role(?::name, c.relowner, 'USAGE')"
    "         OR (c.relkind OPERATOR(pg_catalog.=) 'S'"
    "             AND pg_catalog.has_sequence_privilege(?::name, c.oid, 'USAGE, UPDATE'))"
    "         OR (c.relkind OPERATOR(pg_catalog.<>) 'S' AND pg_catalog.has_table_privilege(?::name, c.oid,"
    "                                   'INSERT, UPDATE, DELETE, TRUNCATE, REFERENCES, TRIGGER')))"
    " UNION ALL"
    " SELECT 'f', p.oid::pg_catalog.regprocedure::text, true"
    "   FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid OPERATOR(pg_catalog.=) p.pronamespace"
    "  WHERE n.nspname OPERATOR(pg_catalog.=) 'public' AND pg_catalog.pg_has_role(?::name, p.proowner, 'USAGE')"
    "    AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_depend e"
    "                    WHERE e.classid OPERATOR(pg_catalog.=) 'pg_catalog.pg_proc'::pg_catalog.regclass"
    "                      AND e.objid OPERATOR(pg_catalog.=) p.oid AND e.deptype OPERATOR(pg_catalog.=) 'e')";

// What runs code in the system database that the program did not make
// there: rows of (statement that drops it, what the administrator is told
// of it). The program makes no schema but public, no trigger, rule, policy,
// view, operator or type, and its functions (GrantSystemUse's) are dropped with
// the rest and made again from its own text, so none of a desk's survives
// under one of their names. A desk's tables hold rows, not code, and are
// kept; what of a table calls a desk's function (a default, a check) goes
// with the function. Objects of an extension are the extension's.
constexpr const char* kForeignCode =
    "WITH ext AS (SELECT e.classid, e.objid FROM pg_catalog.pg_depend e WHERE e.deptype OPERATOR(pg_catalog.=) 'e'),"
    " rel AS (SELECT c.oid, pg_catalog.quote_ident(n.nspname::text) OPERATOR(pg_catalog.||) '.'"
    "                OPERATOR(pg_catalog.||) pg_catalog.quote_ident(c.relname::text) AS name, n.nspname"
    "           FROM pg_catalog.pg_class c"
    "           JOIN pg_catalog.pg_namespace n ON n.oid OPERATOR(pg_catalog.=) c.relnamespace)"
    " SELECT 1 AS step, 'DROP TRIGGER IF EXISTS ' OPERATOR(pg_catalog.||) pg_catalog.quote_ident(t.tgname::text)"
    "        OPERATOR(pg_catalog.||) ' ON ' OPERATOR(pg_catalog.||) r.name,"
    "        'the trigger ' OPERATOR(pg_catalog.||) t.tgname::text OPERATOR(pg_catalog.||) ' on '"
    "        OPERATOR(pg_catalog.||) r.name"
    "   FROM pg_catalog.pg_trigger t JOIN rel r ON r.oid OPERATOR(pg_catalog.=) t.tgrelid WHERE NOT t.tgisinternal"
    " UNION ALL"
    " SELECT 2, 'DROP RULE IF EXISTS ' OPERATOR(pg_catalog.||) pg_catalog.quote_ident(w.rulename::text)"
    "        OPERATOR(pg_catalog.||) ' ON ' OPERATOR(pg_catalog.||) r.name,"
    "        'the rule ' OPERATOR(pg_catalog.||) w.rulename::text OPERATOR(pg_catalog.||) ' on '"
    "        OPERATOR(pg_catalog.||) r.name"
    "   FROM pg_catalog.pg_rewrite w JOIN rel r ON r.oid OPERATOR(pg_catalog.=) w.ev_class"
    "  WHERE w.rulename OPERATOR(pg_catalog.<>) '_RETURN' AND r.nspname OPERATOR(pg_catalog.=) 'public'"
    " UNION ALL"
    " SELECT 3, 'DROP POLICY IF EXISTS ' OPERATOR(pg_catalog.||) pg_catalog.quote_ident(o.polname::text)"
    "        OPERATOR(pg_catalog.||) ' ON ' OPERATOR(pg_catalog.||) r.name,"
    "        'the policy ' OPERATOR(pg_catalog.||) o.polname::text OPERATOR(pg_catalog.||) ' on '"
    "        OPERATOR(pg_catalog.||) r.name"
    "   FROM pg_catalog.pg_policy o JOIN rel r ON r.oid OPERATOR(pg_catalog.=) o.polrelid"
    "  WHERE r.nspname OPERATOR(pg_catalog.=) 'public'"
    " UNION ALL"
    " SELECT 4, 'DROP ' OPERATOR(pg_catalog.||) CASE c.relkind WHEN 'm' THEN 'MATERIALIZED VIEW' ELSE 'VIEW' END"
    "        OPERATOR(pg_catalog.||) ' IF EXISTS ' OPERATOR(pg_catalog.||) r.name OPERATOR(pg_catalog.||) ' CASCADE',"
    "        'the view ' OPERATOR(pg_catalog.||) r.name"
    "   FROM pg_catalog.pg_class c JOIN rel r ON r.oid OPERATOR(pg_catalog.=) c.oid"
    "  WHERE c.relkind IN ('v', 'm') AND r.nspname OPERATOR(pg_catalog.=) 'public'"
    "    AND NOT EXISTS (SELECT 1 FROM ext WHERE ext.objid OPERATOR(pg_catalog.=) c.oid)"
    " UNION ALL"
    " SELECT 5, 'DROP ROUTINE IF EXISTS ' OPERATOR(pg_catalog.||) p.oid::pg_catalog.regprocedure::text"
    "        OPERATOR(pg_catalog.||) ' CASCADE',"
    "        CASE WHEN p.proname::text OPERATOR(pg_catalog.=) ANY (?::text[]) THEN ''"
    "             ELSE 'the function ' OPERATOR(pg_catalog.||) p.oid::pg_catalog.regprocedure::text END"
    "   FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid OPERATOR(pg_catalog.=) p.pronamespace"
    "  WHERE n.nspname OPERATOR(pg_catalog.=) 'public'"
    "    AND NOT EXISTS (SELECT 1 FROM ext WHERE ext.objid OPERATOR(pg_catalog.=) p.oid)"
    // A range type's own functions go with the type.
    "    AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_depend e"
    "                    WHERE e.classid OPERATOR(pg_catalog.=) 'pg_catalog.pg_proc'::pg_catalog.regclass"
    "                      AND e.objid OPERATOR(pg_catalog.=) p.oid AND e.deptype OPERATOR(pg_catalog.=) 'i')"
    " UNION ALL"
    // A table or sequence of its own: every later backup would carry it and
    // no restore would take it. The program's are named by its own schema
    // (the second and third values), never by what the database holds.
    " SELECT 5, 'DROP ' OPERATOR(pg_catalog.||) CASE c.relkind WHEN 'S' THEN 'SEQUENCE' WHEN 'f' THEN"
    "        'FOREIGN TABLE' ELSE 'TABLE' END OPERATOR(pg_catalog.||) ' IF EXISTS ' OPERATOR(pg_catalog.||) r.name"
    "        OPERATOR(pg_catalog.||) ' CASCADE',"
    "        CASE c.relkind WHEN 'S' THEN 'the sequence ' ELSE 'the table ' END OPERATOR(pg_catalog.||) r.name"
    "   FROM pg_catalog.pg_class c JOIN rel r ON r.oid OPERATOR(pg_catalog.=) c.oid"
    "  WHERE c.relkind IN ('r', 'p', 'f', 'S') AND r.nspname OPERATOR(pg_catalog.=) 'public'"
    "    AND NOT EXISTS (SELECT 1 FROM ext WHERE ext.objid OPERATOR(pg_catalog.=) c.oid)"
    "    AND NOT (c.relkind IN ('r', 'p') AND c.relname::text OPERATOR(pg_catalog.=) ANY (?::text[]))"
    "    AND NOT (c.relkind OPERATOR(pg_catalog.=) 'S' AND c.relname::text OPERATOR(pg_catalog.=) ANY (?::text[]))"
    " UNION ALL"
    " SELECT 6, 'DROP OPERATOR IF EXISTS ' OPERATOR(pg_catalog.||) o.oid::pg_catalog.regoperator::text"
    "        OPERATOR(pg_catalog.||) ' CASCADE',"
    "        'the operator ' OPERATOR(pg_catalog.||) o.oid::pg_catalog.regoperator::text"
    "   FROM pg_catalog.pg_operator o JOIN pg_catalog.pg_namespace n ON n.oid OPERATOR(pg_catalog.=) o.oprnamespace"
    "  WHERE n.nspname OPERATOR(pg_catalog.=) 'public'"
    "    AND NOT EXISTS (SELECT 1 FROM ext WHERE ext.objid OPERATOR(pg_catalog.=) o.oid)"
    " UNION ALL"
    // A type of its own (a domain, an enum, a range, a composite type) the
    // program makes none of; one a column uses is not dropped with it, and
    // the move then fails as a whole.
    " SELECT 6, 'DROP ' OPERATOR(pg_catalog.||) CASE t.typtype WHEN 'd' THEN 'DOMAIN ' ELSE 'TYPE ' END"
    "        OPERATOR(pg_catalog.||) 'IF EXISTS ' OPERATOR(pg_catalog.||) t.oid::pg_catalog.regtype::text,"
    "        'the type ' OPERATOR(pg_catalog.||) t.oid::pg_catalog.regtype::text"
    "   FROM pg_catalog.pg_type t"
    "  WHERE t.typnamespace OPERATOR(pg_catalog.=) 'public'::pg_catalog.regnamespace"
    "    AND NOT EXISTS (SELECT 1 FROM ext WHERE ext.objid OPERATOR(pg_catalog.=) t.oid)"
    // A table's row type and every array type go with what they belong to.
    "    AND t.typelem OPERATOR(pg_catalog.=) 0 AND t.typcategory OPERATOR(pg_catalog.<>) 'A'"
    "    AND (t.typrelid OPERATOR(pg_catalog.=) 0"
    "         OR EXISTS (SELECT 1 FROM pg_catalog.pg_class k WHERE k.oid OPERATOR(pg_catalog.=) t.typrelid"
    "                    AND k.relkind OPERATOR(pg_catalog.=) 'c'))"
    // A range's multirange is dropped with it.
    "    AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_depend e WHERE e.classid OPERATOR(pg_catalog.=)"
    "                    'pg_catalog.pg_type'::pg_catalog.regclass AND e.objid OPERATOR(pg_catalog.=) t.oid"
    "                    AND e.deptype OPERATOR(pg_catalog.=) 'i')"
    " UNION ALL"
    " SELECT 7, 'DROP SCHEMA IF EXISTS ' OPERATOR(pg_catalog.||) pg_catalog.quote_ident(n.nspname::text)"
    "        OPERATOR(pg_catalog.||) ' CASCADE',"
    "        'the schema ' OPERATOR(pg_catalog.||) n.nspname::text"
    "   FROM pg_catalog.pg_namespace n"
    "  WHERE n.nspname::text OPERATOR(pg_catalog.<>) ALL (ARRAY['public', 'pg_catalog', 'information_schema', 'pg_toast'])"
    "    AND n.nspname::text OPERATOR(pg_catalog.!~) '^pg_(toast_)?temp_'"
    "    AND NOT EXISTS (SELECT 1 FROM ext WHERE ext.objid OPERATOR(pg_catalog.=) n.oid)"
    // A schema an extension was put in holds the extension, not a desk's code.
    "    AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_extension x"
    "                    WHERE x.extnamespace OPERATOR(pg_catalog.=) n.oid)"
    " ORDER BY 1, 2";

// The functions GrantSystemUse makes: found in the move, they are made
// again and not named to the administrator as a desk's.
std::string ProgramRoutines() {
    return "{" + std::string(kSetOwnPasswordFunction) + "," + kMarkForBackupFunction + "}";
}

// A list of names as one bound array value, each quoted.
std::string ArrayOf(const std::set<std::string>& names) {
    std::string text = "{";
    for (const std::string& name : names) {
        if (text.size() > 1) text += ',';
        text += '"';
        for (char c : name) {
            if (c == '"' || c == '\\') text += '\\';
            text += c;
        }
        text += '"';
    }
    return text + "}";
}

// The values kForeignCode is run with: the program's routines, and the
// tables and sequences its own schema makes in the system database.
Params ForeignCodeParameters() {
    const schema::ServerObjects& own = schema::ProgramServerObjects(schema::Database::System);
    std::set<std::string> tables;
    for (const auto& [table, columns] : own.tables) tables.insert(table);
    return {Value(ProgramRoutines()), Value(ArrayOf(tables)), Value(ArrayOf(own.sequences))};
}

Params DesksParameters(const std::string& desksRole) {
    return {Value(desksRole), Value(desksRole), Value(desksRole), Value(desksRole), Value(desksRole),
            Value(desksRole)};
}

// A desks' role that is a superuser has nothing taken from it here: the
// server gives it everything anyway.
bool DesksAreSuperusers(Connection& db, const std::string& desksRole) {
    return !db.Query("SELECT 1 FROM pg_catalog.pg_roles WHERE rolname OPERATOR(pg_catalog.=) ? AND rolsuper",
                     {Value(desksRole)})
                .Eof();
}

}  // namespace

bool SystemDatabaseNeedsAdministrator(Connection& db, const std::string& desksRole) {
    if (db.Query("SELECT 1 FROM pg_catalog.pg_roles WHERE rolname OPERATOR(pg_catalog.=) ?", {Value(desksRole)})
            .Eof() ||
        DesksAreSuperusers(db, desksRole))
        return false;
    const std::string function = std::string("public.") + Dialect::QuoteIdentifier(kSetOwnPasswordFunction);
    if (db.Query("SELECT pg_catalog.to_regprocedure(?)", {Value(function + "(text, text, text)")}).Field(0).IsNull())
        return true;
    for (Recordset held = db.Query(kHeldByDesks, DesksParameters(desksRole)); !held.Eof(); held.MoveNext()) {
        if (held.Field(0).AsText() != "d" || held.Field(2).AsBool()) return true;
    }
    for (Recordset foreign = db.Query(kForeignCode, ForeignCodeParameters()); !foreign.Eof(); foreign.MoveNext()) {
        if (!foreign.Field(2).AsText().empty()) return true;
    }
    return false;
}

namespace {

// The settings the database keeps for every session in it, and for the
// desks' role in it (the '?'), as rows of (whether the desks' role's, the
// setting as the server keeps it: "role=qp").
constexpr const char* kDatabaseSettings =
    "SELECT s.setrole OPERATOR(pg_catalog.<>) 0, pg_catalog.unnest(s.setconfig)"
    "  FROM pg_catalog.pg_db_role_setting s"
    " WHERE s.setdatabase OPERATOR(pg_catalog.=) (SELECT d.oid FROM pg_catalog.pg_database d"
    "                     WHERE d.datname OPERATOR(pg_catalog.=) pg_catalog.current_database())"
    "   AND (s.setrole OPERATOR(pg_catalog.=) 0"
    "        OR s.setrole OPERATOR(pg_catalog.=) (SELECT r.oid FROM pg_catalog.pg_roles r"
    "                                              WHERE r.rolname OPERATOR(pg_catalog.=) ?::name))"
    " ORDER BY 1, 2";

// Clears those settings (inside the caller's transaction) and names each.
// The database's are its owner's to clear, which the administrator may act
// as once a member of the desks' role; the desks' role's own there only a
// role that may alter it, which the desks' role is for itself.
std::vector<std::string> ClearDatabaseSettings(Connection& admin, const std::string& desksRole) {
    std::vector<std::string> cleared;
    bool ofDatabase = false, ofDesks = false;
    const std::string database = admin.Query("SELECT pg_catalog.current_database()::text").Field(0).AsText();
    for (Recordset r = admin.Query(kDatabaseSettings, {Value(desksRole)}); !r.Eof(); r.MoveNext()) {
        const bool desks = r.Field(0).AsBool();
        std::string setting = r.Field(1).AsText();
        if (const auto is = setting.find('='); is != std::string::npos) setting.replace(is, 1, " = ");
        cleared.push_back("the setting " + setting +
                          (desks ? " for the role " + desksRole + " in the database " + database
                                 : " for every session in the database " + database));
        (desks ? ofDesks : ofDatabase) = true;
    }
    const std::string quoted = Dialect::QuoteIdentifier(database);
    if (ofDatabase) admin.Execute("ALTER DATABASE " + quoted + " RESET ALL");
    if (ofDesks) {
        admin.Execute("SET LOCAL ROLE " + Dialect::QuoteIdentifier(desksRole));
        admin.Execute("ALTER ROLE CURRENT_USER IN DATABASE " + quoted + " RESET ALL");
        admin.Execute("SET LOCAL ROLE NONE");
    }
    return cleared;
}

}  // namespace

SystemDatabaseMove PutSystemDatabaseUnderAdministrator(Connection& admin, const std::string& desksRole) {
    // Whatever the session searches, nothing of the move is looked up where
    // a desk could have put something of its own: the catalog first, then
    // only the session's own temporary objects, for as long as the move's
    // transaction lasts.
    admin.Execute("SET LOCAL search_path = pg_catalog, pg_temp");
    if (DesksAreSuperusers(admin, desksRole) ||
        !admin.Query("SELECT 1 WHERE SESSION_USER OPERATOR(pg_catalog.=) ?::name", {Value(desksRole)}).Eof())
        return {};
    BecomeMemberOfDesks(admin, desksRole);
    SystemDatabaseMove move;
    // Before anything is adopted: whatever they say holds for the
    // administrator's next sessions too, once the database is his.
    move.cleared = ClearDatabaseSettings(admin, desksRole);
    // Code the program did not make goes before anything is adopted, so the
    // administrator never comes to own a desk's function nor writes a table
    // a desk's trigger watches.
    std::vector<std::pair<std::string, std::string>> foreign;
    for (Recordset r = admin.Query(kForeignCode, ForeignCodeParameters()); !r.Eof(); r.MoveNext())
        foreign.emplace_back(r.Field(1).AsText(), r.Field(2).AsText());
    for (const auto& [drop, told] : foreign) {
        admin.Execute(drop);
        if (!told.empty()) move.removed.push_back(told);
    }
    // A policy left behind would still hide rows; the program sets none.
    for (Recordset r = admin.Query(
             "SELECT pg_catalog.quote_ident(n.nspname::text) OPERATOR(pg_catalog.||) '.'"
             "       OPERATOR(pg_catalog.||) pg_catalog.quote_ident(c.relname::text)"
             "  FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n"
             "    ON n.oid OPERATOR(pg_catalog.=) c.relnamespace"
             " WHERE n.nspname OPERATOR(pg_catalog.=) 'public' AND (c.relrowsecurity OR c.relforcerowsecurity)");
         !r.Eof(); r.MoveNext())
        admin.Execute("ALTER TABLE " + r.Field(0).AsText() + " NO FORCE ROW LEVEL SECURITY, DISABLE ROW LEVEL SECURITY");
    std::vector<std::pair<std::string, std::string>> owned;
    for (Recordset held = admin.Query(kHeldByDesks, DesksParameters(desksRole)); !held.Eof(); held.MoveNext()) {
        if (held.Field(2).AsBool()) owned.emplace_back(held.Field(0).AsText(), held.Field(1).AsText());
    }
    // The names were quoted by the server itself; the statements are ours.
    for (const auto& [kind, name] : owned) {
        const char* what = kind == "d"   ? "DATABASE "
                           : kind == "f" ? "ROUTINE "
                           : kind == "S" ? "SEQUENCE "
                                         : "TABLE ";
        admin.Execute(std::string("ALTER ") + what + name + " OWNER TO SESSION_USER");
    }
    GrantSystemUse(admin, desksRole);
    return move;
}

}  // namespace veltrano
