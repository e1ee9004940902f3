// Two desks of one installation on one PostgreSQL server, as an office sets
// them up: each desk an assembled program with configuration and data
// folders of its own, driven by turns in one process. The server is a
// throwaway cluster of the test's own where every role but the superuser
// signs in with its password and no libpq password file serves, so every
// password the program needs is one it asked for or kept itself.
// Read next: ServerInstallationSteps.h (the set-up as the terminal runs it).
#pragma once

#include <filesystem>

#include "tests/app/main/JourneyFixture.h"
#include "tests/app/main/ServerInstallationSteps.h"

namespace veltrano::test {

class OfficeDesks : public ServerInstallationSteps<JourneyTest> {
protected:
    void SetUp() override {
        std::filesystem::create_directories(desk2_.root);
        MakeServerAdministrator();
    }

    void TearDown() override {
        UseDesk(desk2_);
        CloseProgram();
        JourneyTest::TearDown();
    }

    PgTestCluster& Cluster() override { return cluster_; }

    // Desk 1 sets up a new installation and makes the company through the
    // wizard, the administrator's password typed where it asks.
    void FirstDeskWithItsCompany() {
        UseDesk(desk_);
        SetUpNewInstallation();
        if (HasFatalFailure()) return;
        serverAdminPassword_ = adminPassword_;
        FirstRun();
    }

    PgTestCluster cluster_{PgTestCluster::Statistics::Frozen, PgTestCluster::Logins::Password};
    // No libpq password file serves: every password comes from the program.
    ScopedEnv pgpass_{"PGPASSFILE", (folder.Path() / "no-such.pgpass").string()};
    Desk desk2_{folder.Path() / "desk2"};
};

}  // namespace veltrano::test
