/*
 * Swaps the context's system database pointer for an administrator's connection and parks the
 * former one in desks_, which doubles as the sign that a swap is in force until the destructor
 * undoes it.
 */
#include "app/core/AdministratorSession.h"

#include <optional>

#include "app/core/ZRGBL.h"
#include "common/Error.h"
#include "common/Prompt.h"
#include "data/system/SystemDatabase.h"
#include "data/system/SystemDatabaseOpen.h"
#include "platform/db/Connection.h"

namespace veltrano {

AdministratorSession::~AdministratorSession() {
    if (!desks_) return;
    try {
        g_.gSystemDb->Close();
    } catch (...) {
        // The session is dropped either way.
    }
    g_.gSystemDb = desks_;
}

bool AdministratorSession::Open() {
    // Held here for the sign-in alone.
    std::string password;
    return Open(password);
}

bool AdministratorSession::Open(std::string& password) {
    // A repeated call while the swap stands must stop here: swapping again would overwrite desks_
    // with the administrator's connection.
    if (!g_.gSystemDb || g_.gSystemDb->Kind() != DbKind::Server || desks_) return true;
    const auto ask = [this](const std::string& question) -> std::optional<std::string> {
        const InputAnswer answer = CurrentPrompt().SecretInput(question, title_);
        if (answer.cancelled) return std::nullopt;
        return answer.text;
    };
    try {
        auto admin =
            OpenSystemDatabaseAsAdministrator(g_.gSystemDb->ConnectionString(), ServerAdminRole(), password, ask);
        // Reached only once the administrator's connection has opened, so an Error leaves
        // gSystemDb as it was.
        desks_ = g_.gSystemDb;
        g_.gSystemDb = admin;
        return true;
    } catch (const Error& e) {
        ShowMessage(e.Description(), Icon::Information, title_);
        return false;
    }
}

}  // namespace veltrano
