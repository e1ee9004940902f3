// The print dialog lists the home folder for its file-name completer as soon
// as it is made. Where a company file sits in the home folder, Qt's own icons
// read it and the company's -shm to learn their types, dropping this
// process's locks on them; the program's listings go by name alone.
#include "platform/ui/FileListing.h"

#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/db/Connection.h"
#include "tests/support/FileDialogListing.h"
#include "tests/support/SqliteLocks.h"
#include "tests/support/TestHelpers.h"

namespace veltrano {
namespace {

TEST(FileListingTest, PrintDialogKeepsTheDatabasesInTheHomeFolderLocked) {
    test::ScratchFolder home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QByteArray::fromStdString((home / "").string()).chopped(1));
    std::vector<std::unique_ptr<Connection>> open;
    for (const char* name : {"vossys.db", "ACME0708.mdb"}) {
        const std::string file = (home / name).string();
        Connection::CreateFileDatabase(file);
        open.push_back(std::make_unique<Connection>("Provider=Veltrano.File;Data Source=" + file));
        open.back()->Execute("CREATE TABLE t (x INTEGER)");
    }
    ASSERT_EQ(test::DescribeUnlocked(test::UnlockedSqliteFiles()), "(none)");

    QPrinter printer;
    QPrintDialog dialog(&printer);
    ListFilesByNameOnly(dialog);
    const bool listed = test::AwaitFolderListing(dialog, QDir::homePath());
    qputenv("HOME", oldHome);
    ASSERT_TRUE(listed);
    EXPECT_EQ(test::DescribeUnlocked(test::UnlockedSqliteFiles()), "(none)");
    dialog.reject();
}

}  // namespace
}  // namespace veltrano
