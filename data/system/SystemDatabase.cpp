/*
 * Reads the installation's INI settings and turns them into roles, passwords, session settings and
 * connection strings. Nothing is cached here: each call reads the INI again, so a changed setting
 * counts from the next call. InstallationSystemDatabase joins the pieces, choosing server or file.
 */
#include "data/system/SystemDatabase.h"

#include <limits>

#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "data/schema/Schema.h"
#include "platform/config/IniFile.h"

namespace veltrano {

std::string SystemDatabasePassword() {
    std::string value = ReadIniValue("GLOBAL", schema::kSystemDatabasePasswordSetting);
    return value.empty() ? schema::DefaultSystemDatabasePassword() : value;
}

namespace {

std::string IniOr(const char* key, const char* fallback) {
    std::string value{TrimBlanks(ReadIniValue("GLOBAL", key))};
    return value.empty() ? std::string(fallback) : value;
}

}  // namespace

// With ServerDesksRole=desks and ServerLogin=desk1 this gives desks while DeskLoginRole gives
// desk1; with ServerLogin=desk1 alone both give desk1.
std::string ProductRole() {
    const std::string shared{TrimBlanks(ReadIniValue("GLOBAL", kServerDesksRoleSetting))};
    return shared.empty() ? IniOr("ServerLogin", "qv") : shared;
}

std::string DeskLoginRole() { return IniOr("ServerLogin", "qv"); }

std::string SystemDatabaseConnectionString(const std::string& path) {
    return "Provider=Veltrano.File;Data Source=" + path;
}

InstallationServer InstallationServerOf() {
    return InstallationServer{IniOr("SERVER", "localhost"), std::string(TrimBlanks(ReadIniValue("GLOBAL", "ServerPort")))};
}

ServerSessionSettings InstallationServerSession() {
    ServerSessionSettings settings;
    settings.rootCertificate = TrimBlanks(ReadIniValue("GLOBAL", kServerRootCertSetting));
    const auto timeout = ParseWholeNumber(TrimBlanks(ReadIniValue("GLOBAL", kServerStatementTimeoutSetting)));
    // The range is checked before the cast to int, which could otherwise change the value. 0
    // passes; -1, 2147483648 or text leaves the default of ServerSessionSettings standing.
    if (timeout && *timeout >= 0 && *timeout <= std::numeric_limits<int>::max())
        settings.statementTimeoutMs = static_cast<int>(*timeout);
    return settings;
}

void ApplyInstallationServerSession() { SetServerSessionSettings(InstallationServerSession()); }

std::string ServerConnectionString(const InstallationServer& server, const std::string& database,
                                   const std::string& role) {
    std::string text = "Provider=PostgreSQL;Host=" + server.host;
    if (!server.port.empty()) text += ";Port=" + server.port;
    return text + ";Database=" + database + ";User ID=" + role;
}

std::string ServerAdminRole() { return IniOr("ServerAdminRole", "postgres"); }

bool SystemDatabaseOnServer() { return !TrimBlanks(ReadIniValue("GLOBAL", kSystemDatabaseSetting)).empty(); }

std::string InstallationSystemDatabase() {
    // Trimmed as in SystemDatabaseOnServer, so both take a blank setting to mean the file. The
    // server string names the shared role; the desk's own role replaces it only at sign-in
    // (DeskSignIn in ServerLogin.cpp).
    const std::string name{TrimBlanks(ReadIniValue("GLOBAL", kSystemDatabaseSetting))};
    if (!name.empty()) return ServerConnectionString(InstallationServerOf(), name, ProductRole());
    return SystemDatabaseConnectionString(ReadIniValue("PATHS", "VOSSYS"));
}

}  // namespace veltrano
