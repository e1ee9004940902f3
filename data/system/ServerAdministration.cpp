#include "data/system/ServerAdministration.h"

#include <cstdlib>
#include <utility>

#include "common/Error.h"
#include "platform/db/DatabaseAddress.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Dialect.h"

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

void CreateOwnedDatabase(Connection& admin, const std::string& name, const std::string& owner) {
    // A database made for another role needs membership in it, short of a
    // superuser; an administrator that may create roles grants it to itself.
    const bool member =
        !admin.Query("SELECT 1 FROM pg_roles WHERE rolname = current_user AND (rolsuper OR pg_has_role(current_user, "
                     "?::name, 'MEMBER'))",
                     {Value(owner)})
             .Eof();
    if (!member) {
        try {
            admin.Execute("GRANT " + Dialect::QuoteIdentifier(owner) + " TO CURRENT_USER");
        } catch (const Error&) {
            const DatabaseAddress at = AddressOf(admin.ConnectionString());
            throw Error(kErrServerAdministration, kSource,
                        Filled(kNotMemberText, ServerPlaceText(at.host, at.port), at.user) + " " + owner + ".");
        }
    }
    admin.Execute("CREATE DATABASE " + Dialect::QuoteIdentifier(name) + " OWNER " + Dialect::QuoteIdentifier(owner));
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

}  // namespace veltrano
