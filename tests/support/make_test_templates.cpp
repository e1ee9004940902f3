// make_test_templates <folder>
// Writes the file-engine test templates into <folder> at build time:
// company.db and system.db, made by the schema's own create functions (the
// system one with the default password, hashed with the test programs'
// limits). Tests copy them (TestDatabases.h) instead of running the schema.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "common/Error.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"

namespace {

namespace fs = std::filesystem;
using namespace veltrano;

// Written beside the target and renamed over it, so that an interrupted
// build never leaves a half-made template behind.
template <typename Fill>
void Write(const fs::path& target, Fill&& fill) {
    const fs::path part = target.string() + ".part";
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(part.string() + suffix);
    Connection::CreateFileDatabase(part.string());
    {
        Connection db("Provider=Veltrano.File;Data Source=" + part.string());
        fill(db);
        db.Close();
    }
    fs::rename(part, target);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_test_templates <folder>\n";
        return 2;
    }
    try {
        const fs::path folder = argv[1];
        fs::create_directories(folder);
        Write(folder / "company.db", [](Connection& db) { schema::CreateCompanyDatabase(db); });
        Write(folder / "system.db",
              [](Connection& db) { schema::CreateSystemDatabase(db, schema::DefaultSystemDatabasePassword()); });
    } catch (const Error& e) {
        std::cerr << "make_test_templates: " << e.Description() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "make_test_templates: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
