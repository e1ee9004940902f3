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

void CreateAdministeredDatabase(Connection& admin, const std::string& name, const std::string& desksRole) {
    // The administrator ends the desks' sessions in a database it renames
    // (the new year), which takes membership in their role short of a
    // superuser; one that may create roles grants it to itself.
    const bool member =
        !admin.Query("SELECT 1 FROM pg_roles WHERE rolname = current_user AND (rolsuper OR pg_has_role(current_user, "
                     "?::name, 'MEMBER'))",
                     {Value(desksRole)})
             .Eof();
    if (!member) {
        try {
            admin.Execute("GRANT " + Dialect::QuoteIdentifier(desksRole) + " TO CURRENT_USER");
        } catch (const Error&) {
            const DatabaseAddress at = AddressOf(admin.ConnectionString());
            throw Error(kErrServerAdministration, kSource,
                        Filled(kNotMemberText, ServerPlaceText(at.host, at.port), at.user) + " " + desksRole + ".");
        }
    }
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

// What every database of the installation grants the desks' role; the
// caller is its owner.
void GrantDeskUse(Connection& owner, const std::string& desksRole) {
    const std::string role = Dialect::QuoteIdentifier(desksRole);
    const std::string database = Dialect::QuoteIdentifier(owner.Query("SELECT current_database()").Field(0).AsText());
    // Older servers let every role create in the public schema; an object of
    // the desks' there could stand in for one of ours in an owner's query.
    owner.Execute("REVOKE CREATE ON SCHEMA public FROM PUBLIC");
    owner.Execute("REVOKE ALL ON DATABASE " + database + " FROM PUBLIC");
    owner.Execute("GRANT CONNECT, TEMPORARY ON DATABASE " + database + " TO " + role);
    owner.Execute("GRANT USAGE ON SCHEMA public TO " + role);
    owner.Execute("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO " + role);
    owner.Execute("GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA public TO " + role);
    owner.Execute("ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO " + role);
    owner.Execute("ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT USAGE, SELECT, UPDATE ON SEQUENCES TO " + role);
}

}  // namespace

void GrantCompanyUse(Connection& owner, const std::string& desksRole) {
    GrantDeskUse(owner, desksRole);
    const std::string function = "public." + Dialect::QuoteIdentifier(kMarkForBackupFunction);
    owner.Execute("CREATE OR REPLACE FUNCTION " + function +
                  "(p_mark text) RETURNS void"
                  " LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $body$\n"
                  "BEGIN\n"
                  "  IF p_mark IS NULL OR p_mark !~ '^Veltrano backup of company-year [A-Za-z0-9_-]{1,60}$' THEN\n"
                  "    RAISE EXCEPTION 'not a backup mark';\n"
                  "  END IF;\n"
                  "  EXECUTE format('COMMENT ON DATABASE %I IS %L', current_database(), p_mark);\n"
                  "END\n"
                  "$body$");
    owner.Execute("REVOKE ALL ON FUNCTION " + function + "(text) FROM PUBLIC");
    owner.Execute("GRANT EXECUTE ON FUNCTION " + function + "(text) TO " + Dialect::QuoteIdentifier(desksRole));
}

std::vector<std::string> SecurityTablesOfSystemDatabase() {
    // DbGuard was made without quotes, so the server keeps its name in lower case.
    return {"MstUser", "MstGroup", "Group2User", "Comp2Group2Prog", "Comp2FY2Group", "MstProg",
            "Permission", "Action", "GroupToAction", "GroupToUser", "dbguard"};
}

void GrantSystemUse(Connection& owner, const std::string& desksRole) {
    GrantDeskUse(owner, desksRole);
    const std::string role = Dialect::QuoteIdentifier(desksRole);
    std::string tables;
    for (const std::string& table : SecurityTablesOfSystemDatabase())
        tables += (tables.empty() ? "" : ", ") + Dialect::QuoteIdentifier(table);
    owner.Execute("REVOKE INSERT, UPDATE, DELETE, TRUNCATE, REFERENCES, TRIGGER ON " + tables + " FROM " + role);
    // Tables the owner adds later are the owner's alone unless granted then.
    owner.Execute("ALTER DEFAULT PRIVILEGES IN SCHEMA public REVOKE INSERT, UPDATE, DELETE ON TABLES FROM " + role);
    // Each save of a desk here writes its mark and takes out its last one's
    // (platform/db: how a save whose commit answer was lost is told); a
    // system database made before the marks has no such table.
    if (!owner.Query("SELECT 1 WHERE to_regclass('\"CommitMarks\"') IS NOT NULL").Eof())
        owner.Execute("GRANT SELECT, INSERT, UPDATE, DELETE ON \"CommitMarks\" TO " + role);

    // The new hash must be of the form whose proof the server can check, so
    // a caller cannot leave behind a hash that proves nothing; the proof is
    // Argon2id's output, whose SHA-256 the stored hash ends with. Only the
    // owner's schemas are searched, so nothing the caller makes is reached.
    const std::string function = Dialect::QuoteIdentifier(kSetOwnPasswordFunction);
    owner.Execute("CREATE FUNCTION public." + function +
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
}

}  // namespace veltrano
