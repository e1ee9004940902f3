#include "data/system/CompanyAddress.h"

#include "common/AsciiText.h"
#include "common/Error.h"
#include "data/system/SystemDatabase.h"
#include "data/system/SystemDatabaseOpen.h"
#include "platform/config/IniFile.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseAddress.h"

namespace veltrano {

namespace {

constexpr const char* kSource = "Veltrano";

// The name goes into our words only once it is known to be plain; anything
// else is told without it.
std::string NamedDatabase(std::string_view name) {
    bool plain = !name.empty() && name.size() <= 63;
    for (char c : name) plain = plain && (IsAsciiAlnum(c) || c == '_');
    return plain ? "The database '" + std::string(name) + "'" : std::string("The database the company-year names");
}

Error NotCompany(std::string_view name, const std::string& where) {
    return Error(kErrNotCompanyDatabase, kSource,
                 NamedDatabase(name) + where +
                     " is not a company database of this installation. It was not opened, and nothing was made or "
                     "changed in it.");
}

}  // namespace

bool IsCompanyDatabaseName(std::string_view name) {
    if (name.empty() || name.size() > 63) return false;
    for (char c : name) {
        if (!IsAsciiAlnum(c) && c != '_') return false;
    }
    for (const char* server : {"postgres", "template0", "template1", kDefaultServerSystemDatabase}) {
        if (EqualsNoCase(name, server)) return false;
    }
    // The setting's text must live while it is compared: a view trimmed
    // straight from the value read would look into a string already gone.
    const std::string setting = ReadIniValue("GLOBAL", kSystemDatabaseSetting);
    const std::string_view system = TrimBlanks(setting);
    return system.empty() || !EqualsNoCase(name, system);
}

std::string RegisteredServerCompany(std::string_view database) {
    return "Provider=PostgreSQL;Database=" + std::string(database);
}

std::string CompanyConnectionString(std::string_view registered) {
    const DatabaseAddress at = AddressOf(registered);
    if (at.kind == DbKind::File) return std::string(registered);
    if (!IsCompanyDatabaseName(at.database)) throw NotCompany(at.database, "");
    return ServerConnectionString(InstallationServerOf(), at.database, ProductRole());
}

void RequireCompanyDatabaseOfInstallation(Connection& db) {
    if (db.Kind() != DbKind::Server) return;
    const DatabaseAddress at = AddressOf(db.ConnectionString());
    const InstallationServer own = InstallationServerOf();
    const std::string where = " on the server " + ServerNameOf(at);
    if (at.host != own.host || at.port != own.port || !IsCompanyDatabaseName(at.database))
        throw NotCompany(at.database, where);
    if (!db.IsOpen()) db.Open();
    // Names compare as the server keeps them: the company schema's are
    // quoted, the system database's guard was made without quotes.
    const bool company =
        db.Scalar("SELECT (SELECT COUNT(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
                  "   JOIN pg_database d ON d.datname = current_database()"
                  "  WHERE n.nspname = 'public' AND c.relkind IN ('r', 'p') AND c.relowner = d.datdba"
                  "    AND c.relname IN ('SchemaVersion', 'Par')) = 2"
                  " AND NOT EXISTS (SELECT 1 FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
                  "  WHERE n.nspname = 'public' AND lower(c.relname) IN ('mstuser', 'dbguard', 'comp2fy'))")
            .AsBool();
    if (!company) throw NotCompany(at.database, where);
}

}  // namespace veltrano
