// Two desks of one installation on one PostgreSQL server, as an office sets
// them up: each desk an assembled program with configuration and data
// folders of its own, driven by turns in one process. The server is a
// throwaway cluster of the test's own where every role but the superuser
// signs in with its password and no libpq password file serves, so every
// password the program needs is one it asked for or kept itself.
// Read next: ServerInstallationSteps.h (the set-up as the terminal runs it).
#pragma once

#include <filesystem>

#include <QListWidget>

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

    // On desk 2, once joined: ADMIN logs in and opens the company's year
    // `year` from the chooser, signed in to the server as desk 2's own role.
    void OpenOnTheSecondDesk(const QString& year) {
        ModalSteps steps;
        LogInAs(steps, "ADMIN", kAdminPassword);
        steps.On("frmCompany", [&](QDialog& chooser) {
            ClickEntry(*Child<QListWidget>(chooser, "lvwCompany"), kCompanyName);
            QCoreApplication::processEvents();
            ClickEntry(*Child<QListWidget>(chooser, "lvwFY"), year);
            Click(chooser, "cmdSelect");
        });
        StartProgram(steps);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front() << ": " << prompt.LastMessage();
        ASSERT_TRUE(desk2_.window->CompanyOpen()) << prompt.LastMessage();
        ASSERT_NE(desk2_.g.gCompanyDb->Query("SELECT current_user").Field(0).AsText(), desksRole_)
            << "desk 2 signs in as its own role";
    }

    PgTestCluster cluster_{PgTestCluster::Statistics::Frozen, PgTestCluster::Logins::Password};
    // No libpq password file serves: every password comes from the program.
    ScopedEnv pgpass_{"PGPASSFILE", (folder.Path() / "no-such.pgpass").string()};
    Desk desk2_{folder.Path() / "desk2"};
};

}  // namespace veltrano::test
