/*
 * Runs one DELETE per work table over a single connection and leaves the decision on each failed
 * statement to the caller's onFailure.
 */
#include "app/shell/CompanyFileTools.h"

#include "common/Error.h"
#include "common/Prompt.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

namespace veltrano {

void PurgeWorkTables(const std::filesystem::path& file,
                     const std::function<Answer(long, const std::string&)>& onFailure) {
    auto db = OpenFileAlone(file);
    for (const char* table : kWorkTables) {
        for (;;) {
            try {
                // Success leaves the inner loop by break; Retry stays in it and so runs the same
                // table's statement again.
                db->Execute("DELETE FROM " + Dialect::QuoteIdentifier(table));
                break;
            } catch (const Error& e) {
                const Answer answer = onFailure(e.Number(), e.Description());
                if (answer == Answer::Retry) continue;
                if (answer == Answer::Abort) return;
                break;
            }
        }
    }
    db->Close();
}

}  // namespace veltrano
