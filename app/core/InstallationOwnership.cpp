/*
 * Moves a server system database from the product's own role to the administrator role and tells
 * the person what changed. PutInstallationUnderAdministrator first rules out the cases with
 * nothing to move, then makes sure the connection is signed in as administrator, does the move in
 * a transaction and composes the message. True means the program may go on, whether or not a move
 * took place.
 */
#include "app/core/InstallationOwnership.h"

#include <string>
#include <vector>

#include "app/core/AdministratorSession.h"
#include "app/core/ZRGBL.h"
#include "common/Error.h"
#include "common/Prompt.h"
#include "data/system/ServerAdministration.h"
#include "data/system/SystemDatabase.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {

namespace {

// The text must contain both %1 and %2, since replacing at a position that was not found throws.
std::string Filled(std::string text, const std::string& admin, const std::string& desks) {
    text.replace(text.find("%1"), 2, admin);
    text.replace(text.find("%2"), 2, desks);
    return text;
}

// The query returns a row only when the connection's current role has this name.
bool SignedInAs(Connection& db, const std::string& role) {
    return !db.Query("SELECT 1 WHERE current_user = ?::name", {Value(role)}).Eof();
}

}  // namespace

bool PutInstallationUnderAdministrator(ZRGBL& g, const std::string& title) {
    try {
        if (!g.gSystemDb || g.gSystemDb->Kind() != DbKind::Server) return true;
        const std::string desks = ProductRole();
        const std::string admin = ServerAdminRole();
        if (desks == admin || !SystemDatabaseNeedsAdministrator(*g.gSystemDb, desks)) return true;
        AdministratorSession session(g, title);
        // The administrator sign-in is asked for only when the connection does not already have
        // that role. If it does not open, the result is false and nothing has been moved.
        if (!SignedInAs(*g.gSystemDb, admin) && !session.Open()) return false;
        Connection& db = *g.gSystemDb;
        SystemDatabaseMove moved;
        {
            TransactionGuard move(db);
            moved = PutSystemDatabaseUnderAdministrator(db, desks);
            move.Commit();
        }
        // Only now is the public schema the administrator's alone.
        SearchPublicWhereOurs(db);
        std::string told = Filled(kInstallationMovedText, admin, desks);
        const auto tell = [&told](const char* text, const std::vector<std::string>& items) {
            // An empty list adds no sentence; otherwise the items are joined as "a; b" in place of
            // %1.
            if (items.empty()) return;
            std::string list;
            for (const std::string& what : items) list += (list.empty() ? "" : "; ") + what;
            std::string more = text;
            more.replace(more.find("%1"), 2, list);
            told += more;
        };
        tell(kInstallationSettingsClearedText, moved.cleared);
        tell(kInstallationCodeRemovedText, moved.removed);
        ShowMessage(told, Icon::Information, title);
        return true;
    } catch (const Error& e) {
        ShowMessage(FailureText(e), Icon::Information, title);
        return false;
    }
}

}  // namespace veltrano
