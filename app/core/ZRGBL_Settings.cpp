// The settings reader and what leans on it: the login's program checks, the
// password check, screen rights and the close question.
#include <memory>
#include <vector>

#include "app/core/ScreenRights.h"
#include "app/core/ZRGBL.h"
#include "common/Error.h"
#include "common/FormMode.h"
#include "common/Numbers.h"
#include "common/Password.h"
#include "common/Prompt.h"
#include "data/core/daCommon.h"
#include "common/AsciiText.h"
#include "business/security/RightsLetters.h"
#include "platform/db/DbErrors.h"
#include "data/system/SystemDatabase.h"
#include "data/system/SystemDatabaseOpen.h"
#include "platform/db/Recordset.h"

namespace veltrano {

namespace {

bool IsBlank(std::string_view text) { return TrimBlanks(text).empty(); }

Connection& SystemDb(const std::shared_ptr<Connection>& db) {
    if (!db) throw Error(kErrClosed, "ZRGBL", "No system database is open.");
    return *db;
}

}  // namespace

std::string ZRGBL::GetSetting(std::string_view groupName, std::string_view keyName, std::string_view companyId,
                              std::string_view userId, std::string_view terminalId) const {
    std::string sql =
        "SELECT v.\"SettingsKeyValueID\", g.\"SettingsGroupName\", k.\"SettingsKeyName\", v.\"SettingsKeyValue\""
        " FROM (\"SettingsGroup\" g INNER JOIN \"SettingsKey\" k ON g.\"SettingsGroupId\" = k.\"SettingsGroupId\")"
        " INNER JOIN \"SettingsKeyValue\" v ON k.\"SettingsKeyId\" = v.\"SettingsKeyId\""
        " WHERE g.\"SettingsGroupName\" = ? AND k.\"SettingsKeyName\" = ?";
    Params params{std::string(groupName), std::string(keyName)};
    auto filter = [&](std::string_view column, std::string_view value) {
        if (IsBlank(value)) return;
        sql += " AND v.\"" + std::string(column) + "\" = ?";
        params.emplace_back(std::string(value));
    };
    filter("CompanyId", companyId);
    filter("sUserId", userId);
    filter("TerminalId", terminalId);
    // The first value row in the order they were stored, the same on both engines.
    sql += " ORDER BY v.\"SettingsKeyValueID\"";
    Recordset rs = SystemDb(gSystemDb).OpenRecordset(sql, params, RecordsetType::Snapshot);
    if (rs.Eof()) return {};
    return std::string(TrimBlanks(rs["SettingsKeyValue"].TextOr("")));
}

void ZRGBL::LoadLoginSettings() {
    gFormCloseCnf = GetSetting("APPLICATION", "FORMCLOSECNF");
    std::string active = GetSetting("SECURITY", "ACTIVE");
    gSecurityActive = active == "Y" || active == "y";
}

bool ZRGBL::IsSwitchOn(std::string_view groupName, std::string_view keyName) const {
    return Val(GetSetting(groupName, keyName)) == -1;
}

void ZRGBL::SetReportPathFromIni(std::string iniValue) {
    gReportPathIni = std::move(iniValue);
    gReportPath = IsBlank(gReportPathIni) ? std::string() : AppendBackslash(gReportPathIni);
}

void ZRGBL::ApplyReportPathSetting() {
    if (!IsBlank(gReportPathIni)) return;
    std::string folder = GetSetting("REPORTPATH", IsServerKind() ? "REPORTPATHSQL" : "REPORTPATHACC");
    gReportPath = folder.empty() ? std::string() : AppendBackslash(folder);
}

bool ZRGBL::CheckProgramVersion(int major, int minor, int revision) const {
    std::string expected = GetSetting("APPLICATION", "VERSION");
    if (expected.empty()) return true;
    return expected == std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(revision);
}

bool ZRGBL::CheckRootPath(std::string_view programFolder) const {
    std::string expected = GetSetting("APPLICATION", "ROOTPATH");
    if (expected.empty()) return true;
    std::string folder(programFolder);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return expected == folder;
}

std::string ZRGBL::Encrypt(std::string_view /*userId*/, std::string_view password) {
    return HashPassword(password);
}

bool ZRGBL::ReadUserLevelAgain(std::string* failure) {
    if (!gSystemDb) return true;
    try {
        Recordset rs = gSystemDb->OpenRecordset(
            "SELECT \"Level\", \"Status\" FROM \"MstUser\" WHERE \"sUserID\" = ?", {gUserId}, RecordsetType::Snapshot);
        const bool active = !rs.Eof() && rs["Status"].TextOr("") == "A";
        gUserLevel = active ? static_cast<int>(rs["Level"].IntOr(0)) : 0;
        return true;
    } catch (const Error& e) {
        // A level that cannot be confirmed is no level, but it is no
        // demotion either: the caller tells the failure as it is.
        gUserLevel = 0;
        if (failure) *failure = FailureText(e);
        return false;
    }
}

int ZRGBL::VerifyPassword(std::string_view userId, std::string_view password) const {
    try {
        Recordset rs = SystemDb(gSystemDb).OpenRecordset(
            "SELECT \"sPassword\" FROM \"MstUser\" WHERE \"sUserID\" = ?", {std::string(TrimBlanks(userId))},
            RecordsetType::Snapshot);
        if (rs.Eof()) return 1;
        return veltrano::VerifyPassword(rs["sPassword"].TextOr(""), password) ? -1 : 2;
    } catch (const Error& e) {
        ShowMessage(FailureText(e), Icon::Information, std::to_string(e.Number()));
        return 0;
    }
}

void ZRGBL::ApplyScreenRights(std::vector<ScreenControl>& controls, std::string_view programId,
                              std::string_view systemDatabasePassword) const {
    // Security off: every control keeps the state its screen gave it, and no
    // connection is opened for nothing.
    if (!gSecurityActive) {
        controls.clear();
        return;
    }
    if (!gCurrentSession) throw Error(kErrProgramFault, "ZRGBL", "No session to ask for rights.");
    // Rights that cannot be read are no rights, and no answer either: every
    // control that needs a letter is disabled and the failure goes on to the
    // screen's guard, which shows it. The screen never works on rights it
    // could not read.
    try {
        // A connection of its own to the login's system database, file or
        // server, checked with the password the caller gives.
        std::shared_ptr<Connection> connection = OpenSystemDatabase(SystemDatabaseString(), systemDatabasePassword);
        auto holder = std::make_shared<daCommon>();
        holder->SetConnection(connection);
        struct CloseOnExit {
            std::shared_ptr<daCommon>& h;
            ~CloseOnExit() { h->CloseConnection(); }
        } closer{holder};
        gCurrentSession->Initial(holder);
        gCurrentSession->GetPermission(programId);
    } catch (...) {
        for (ScreenControl& c : controls) {
            if (c.kind == ScreenControl::Kind::Other || !c.setEnabled) continue;
            c.setEnabled(false);
            if (c.explain) c.explain("Your rights on this screen could not be read: close it and open it again.");
        }
        throw;
    }
    for (ScreenControl& c : controls) {
        if (c.kind == ScreenControl::Kind::Other || !c.setEnabled) continue;
        const bool held = gCurrentSession->HasRight(c.Permission);
        c.setEnabled(held);
        if (c.explain) c.explain(held ? std::string() : RefusedRightText(c.Permission, gCurrentSession->RefusedByYear(c.Permission)));
    }
    controls.clear();
}

std::string RefusedRightText(std::string_view letter, bool refusedByYear) {
    if (letter.size() != 1 || RightName(letter[0]).empty()) return "You have no right to this command here.";
    return RefusedRightsText(letter, refusedByYear);
}

std::string RefusedRightsText(std::string_view letters, bool refusedByYear) {
    std::vector<std::string> actions;
    std::vector<std::string> rights;
    for (const char letter : letters) {
        const std::string_view name = RightName(letter);
        if (name.empty()) continue;
        const char* action = "use this command";
        switch (letter) {
            case 'N': action = "make new entries"; break;
            case 'M': action = "modify entries"; break;
            case 'D': action = "delete entries"; break;
            case 'I': action = "look up entries"; break;
            case 'P': action = "print"; break;
            case 'E': action = "run this"; break;
            default: break;
        }
        actions.emplace_back(action);
        rights.emplace_back(name);
    }
    if (rights.empty()) return "You have no right to this command here.";
    // "a, b or c": the clerk may do none of them.
    const auto joined = [](const std::vector<std::string>& parts, const char* last) {
        std::string text;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (i > 0) text += i + 1 == parts.size() ? std::string(" ") + last + " " : ", ";
            text += parts[i];
        }
        return text;
    };
    const std::string action = joined(actions, "or");
    // A right works only where the year's row grants it as well: the one
    // case a clerk cannot see for himself, so it is named.
    if (refusedByYear) {
        const std::string right = joined(rights, "and");
        return "You have no right to " + action + " in this financial year: your group holds " + right +
               " on this screen but not on the year's row. The administrator ticks " + right +
               " on the year's row of Security Rights as well.";
    }
    return "You have no right to " + action + " on this screen: your groups hold no " + joined(rights, "or") +
           " right on it.";
}

std::string ZRGBL::SystemDatabaseString() const {
    return gSystemDb ? gSystemDb->ConnectionString() : SystemDatabaseConnectionString(gVossysPath);
}

bool ZRGBL::ConfirmDiscardChanges(std::string_view formCaption, int currentMode, bool askFlag) const {
    return veltrano::ConfirmDiscardChanges(formCaption, static_cast<FormMode>(currentMode), gFormCloseCnf, askFlag);
}

}  // namespace veltrano
