#include "data/system/ServerAdministration.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <utility>

#include "common/Error.h"
#include "platform/db/DatabaseAddress.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Dialect.h"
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
                    throw failure(kAdminPasswordNeededText);
                case kErrServerLoginRefused:
                    // A typed password that failed is not the caller's to keep.
                    if (typed) password.clear();
                    throw failure(kAdminRefusedText);
                default:
                    throw;
            }
        }
        if (mustCreateDatabases &&
            admin.Query("SELECT 1 FROM pg_roles WHERE rolname = current_user AND (rolcreatedb OR rolsuper)").Eof()) {
            admin.Close();
            throw failure(kNoCreateDbText);
        }
        return admin;
    }
}

bool ServerRoleExists(Connection& admin, const std::string& role) {
    return !admin.Query("SELECT 1 FROM pg_roles WHERE rolname = ?", {Value(role)}).Eof();
}

void CreateLoginRole(Connection& admin, const std::string& role, const std::string& password) {
    // The statement carries libpq's verifier, never the password: a server
    // that logs its statements records nothing that signs in.
    const std::string verifier = admin.ServerPasswordVerifier(role, password);
    if (admin.Query("SELECT 1 FROM pg_roles WHERE rolname = current_user AND (rolsuper OR rolcreaterole)").Eof()) {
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
    if (admin.Query("SELECT 1 FROM pg_roles WHERE rolname = current_user AND rolsuper").Eof())
        admin.Execute("GRANT " + Dialect::QuoteIdentifier(role) + " TO CURRENT_USER");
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
        !admin.Query("SELECT 1 FROM pg_roles WHERE rolname = current_user AND (rolsuper OR pg_has_role(current_user, "
                     "?::name, 'MEMBER'))",
                     {Value(desksRole)})
             .Eof();
    if (member) return;
    try {
        admin.Execute("GRANT " + Dialect::QuoteIdentifier(desksRole) + " TO CURRENT_USER");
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
}

// What a company database grants the desks' role besides: the books.
void GrantDeskUse(Connection& owner, const std::string& desksRole) {
    const std::string role = Dialect::QuoteIdentifier(desksRole);
    GrantDatabaseEntry(owner, role);
    owner.Execute("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO " + role);
    owner.Execute("GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA public TO " + role);
    owner.Execute("ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO " + role);
    owner.Execute("ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT USAGE, SELECT, UPDATE ON SEQUENCES TO " + role);
}

}  // namespace

namespace {

// The mark function of one database: it sets the database's comment to a
// mark that `markPattern` (a regular expression of the server's, from code)
// admits, and to nothing else.
void GrantMarkFunction(Connection& owner, const std::string& desksRole, const char* markPattern) {
    const std::string function = "public." + Dialect::QuoteIdentifier(kMarkForBackupFunction);
    owner.Execute("CREATE OR REPLACE FUNCTION " + function +
                  "(p_mark text) RETURNS void"
                  " LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $body$\n"
                  "BEGIN\n"
                  "  IF p_mark IS NULL OR p_mark !~ " + QuotedLiteral(markPattern) + " THEN\n"
                  "    RAISE EXCEPTION 'not a backup mark';\n"
                  "  END IF;\n"
                  "  EXECUTE format('COMMENT ON DATABASE %I IS %L', current_database(), p_mark);\n"
                  "END\n"
                  "$body$");
    owner.Execute("REVOKE ALL ON FUNCTION " + function + "(text) FROM PUBLIC");
    owner.Execute("GRANT EXECUTE ON FUNCTION " + function + "(text) TO " + Dialect::QuoteIdentifier(desksRole));
}

}  // namespace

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
    GrantMarkFunction(owner, desksRole, "^Veltrano backup of company-year [A-Za-z0-9_-]{1,60}$");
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
    GrantMarkFunction(owner, desksRole, "^Veltrano backup of the system database$");
}

namespace {

// What of the system database the desks' role still owns or may write, as
// rows of (kind, name as ALTER takes it, whether the role owns it): kind 'd'
// for the database itself (always listed), 'f' a function, else the
// relation's relkind. The role is each '?'. Objects of an extension go with
// the extension and are left out.
constexpr const char* kHeldByDesks =
    "SELECT 'd' AS kind, quote_ident(d.datname) AS name, pg_has_role(?::name, d.datdba, 'USAGE') AS owned"
    "  FROM pg_database d WHERE d.datname = current_database()"
    " UNION ALL"
    " SELECT c.relkind::text, quote_ident(n.nspname) || '.' || quote_ident(c.relname),"
    "        pg_has_role(?::name, c.relowner, 'USAGE')"
    "   FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
    "  WHERE n.nspname = 'public' AND c.relkind IN ('r', 'p', 'v', 'm', 'S')"
    // A table's own sequences (its identity columns') go with the table.
    "    AND NOT EXISTS (SELECT 1 FROM pg_depend e WHERE e.classid = 'pg_class'::regclass AND e.objid = c.oid"
    "                    AND e.deptype IN ('e', 'a', 'i'))"
    "    AND (pg_has_role(?::name, c.relowner, 'USAGE')"
    "         OR (c.relkind = 'S' AND has_sequence_privilege(?::name, c.oid, 'USAGE, UPDATE'))"
    "         OR (c.relkind <> 'S' AND has_table_privilege(?::name, c.oid,"
    "                                   'INSERT, UPDATE, DELETE, TRUNCATE, REFERENCES, TRIGGER')))"
    " UNION ALL"
    " SELECT 'f', p.oid::regprocedure::text, true"
    "   FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace"
    "  WHERE n.nspname = 'public' AND pg_has_role(?::name, p.proowner, 'USAGE')"
    "    AND NOT EXISTS (SELECT 1 FROM pg_depend e WHERE e.classid = 'pg_proc'::regclass AND e.objid = p.oid"
    "                    AND e.deptype = 'e')";

Params DesksParameters(const std::string& desksRole) {
    return {Value(desksRole), Value(desksRole), Value(desksRole), Value(desksRole), Value(desksRole),
            Value(desksRole)};
}

// A desks' role that is a superuser has nothing taken from it here: the
// server gives it everything anyway.
bool DesksAreSuperusers(Connection& db, const std::string& desksRole) {
    return !db.Query("SELECT 1 FROM pg_roles WHERE rolname = ? AND rolsuper", {Value(desksRole)}).Eof();
}

}  // namespace

bool SystemDatabaseNeedsAdministrator(Connection& db, const std::string& desksRole) {
    if (db.Query("SELECT 1 FROM pg_roles WHERE rolname = ?", {Value(desksRole)}).Eof() ||
        DesksAreSuperusers(db, desksRole))
        return false;
    const std::string function = std::string("public.") + Dialect::QuoteIdentifier(kSetOwnPasswordFunction);
    if (db.Query("SELECT to_regprocedure(?)", {Value(function + "(text, text, text)")}).Field(0).IsNull()) return true;
    for (Recordset held = db.Query(kHeldByDesks, DesksParameters(desksRole)); !held.Eof(); held.MoveNext()) {
        if (held.Field(0).AsText() != "d" || held.Field(2).AsBool()) return true;
    }
    return false;
}

void PutSystemDatabaseUnderAdministrator(Connection& admin, const std::string& desksRole) {
    if (DesksAreSuperusers(admin, desksRole) ||
        !admin.Query("SELECT 1 WHERE current_user = ?::name", {Value(desksRole)}).Eof())
        return;
    BecomeMemberOfDesks(admin, desksRole);
    std::vector<std::pair<std::string, std::string>> owned;
    for (Recordset held = admin.Query(kHeldByDesks, DesksParameters(desksRole)); !held.Eof(); held.MoveNext()) {
        if (held.Field(2).AsBool()) owned.emplace_back(held.Field(0).AsText(), held.Field(1).AsText());
    }
    // The names were quoted by the server itself; the statements are ours.
    for (const auto& [kind, name] : owned) {
        const char* what = kind == "d"   ? "DATABASE "
                           : kind == "f" ? "ROUTINE "
                           : kind == "v" ? "VIEW "
                           : kind == "m" ? "MATERIALIZED VIEW "
                           : kind == "S" ? "SEQUENCE "
                                         : "TABLE ";
        admin.Execute(std::string("ALTER ") + what + name + " OWNER TO CURRENT_USER");
    }
    GrantSystemUse(admin, desksRole);
}

}  // namespace veltrano
