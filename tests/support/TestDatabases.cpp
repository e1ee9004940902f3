/*
 * Makes an empty file database through Connection and the other contents by copying a ready
 * template file. A copy or permission failure arrives as an error code and is raised as Error with
 * the path and the system's reason.
 */
#include "tests/support/TestDatabases.h"

#include <filesystem>
#include <system_error>

#include "common/Error.h"
#include "platform/db/Connection.h"

namespace veltrano::test {

namespace fs = std::filesystem;

std::string FileTemplatePath(DbContent content) {
    switch (content) {
        case DbContent::Company:
            return VELTRANO_TEST_TEMPLATE_DIR "/company.db";
        case DbContent::System:
            return VELTRANO_TEST_TEMPLATE_DIR "/system.db";
        case DbContent::Empty:
            break;
    }
    // Empty ends here, so it must be dealt with before a path is asked for.
    throw Error(kErrUnexpected, kUnexpectedSource, "No file template for an empty database.");
}

void CreateFileTestDatabase(const std::string& path, DbContent content) {
    if (content == DbContent::Empty) {
        Connection::CreateFileDatabase(path);
        return;
    }
    std::error_code ec;
    // Fails when `path` exists: a test never overwrites a database.
    fs::copy_file(FileTemplatePath(content), path, fs::copy_options::none, ec);
    // Replaces the mode, since a copy may carry over that of a read-only template.
    if (!ec) fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, ec);
    if (ec)
        throw Error(kErrUnexpected, kUnexpectedSource,
                    "Cannot copy the test template to " + path + ": " + ec.message());
}

}  // namespace veltrano::test
