// The set-up of a server installation as `veltrano --install` runs it on the
// desk being driven, every answer typed where it is asked (no password
// files), on the fixture's own cluster (`Cluster()`): the server's
// administrator role, made first by the superuser, then a new installation
// from one desk and a second desk joining it. The program's own files come
// from the build.
#pragma once

#include <sstream>
#include <string>

#include "app/main/Installation.h"
#include "data/system/ServerAdministration.h"
#include "platform/db/Connection.h"
#include "tests/support/PgTestCluster.h"

namespace veltrano::test {

template <typename Base>
class ServerInstallationSteps : public Base {
protected:
    // The server's administrator: a role that may create databases, made by
    // the superuser with a password no test shares. Only its verifier
    // travels, so the statement log never holds the password.
    void MakeServerAdministrator() {
        Connection super(this->Cluster().ConnectionString("postgres"));
        super.Open();
        CreateLoginRole(super, adminRole_, adminPassword_);
        super.Execute("ALTER ROLE " + adminRole_ + " CREATEDB CREATEROLE");
        super.Close();
    }

    void RunSetUp() {
        InstallOptions options;
        options.templateFrom = VELTRANO_COMPANY_TEMPLATE;
        options.templatesFrom = VELTRANO_WIZARD_TEMPLATES;
        options.reportsFrom = std::filesystem::path(VELTRANO_SOURCE_DIR) / "reports";
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(Install(options, out, err), 0) << err.str();
        ASSERT_TRUE(IsInstalled());
    }

    // A desk starts the installation: ADMIN's password twice, the server's
    // place, its administrator role and the desks' role, the administrator's
    // password, and the desks' role's password twice (the role is new).
    void SetUpNewInstallation() {
        auto& prompt = this->prompt;
        auto& cluster = this->Cluster();
        prompt.Clear();
        for (const std::string& answer : {std::string("2"), cluster.SocketDir(), std::to_string(cluster.Port()),
                                          adminRole_, desksRole_}) {
            prompt.QueueInput(answer);
        }
        for (const std::string& secret : {std::string(Base::kAdminPassword), std::string(Base::kAdminPassword),
                                          adminPassword_, desksPassword_, desksPassword_}) {
            prompt.QueueSecret(secret);
        }
        RunSetUp();
        EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::SecretInput), 5u);
    }

    // Another desk joins it: the server's place, the administrator role and
    // the desks' role, that role's password once, then the administrator's
    // to make this desk's own role; no ADMIN password, the users are the
    // installation's.
    void JoinInstallation() {
        auto& prompt = this->prompt;
        auto& cluster = this->Cluster();
        prompt.Clear();
        for (const std::string& answer :
             {std::string("3"), cluster.SocketDir(), std::to_string(cluster.Port()), adminRole_, desksRole_}) {
            prompt.QueueInput(answer);
        }
        for (const std::string& secret : {desksPassword_, adminPassword_}) prompt.QueueSecret(secret);
        RunSetUp();
        EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::SecretInput), 2u);
        // The desks' role's password is not the one this desk keeps.
        for (const auto& entry : prompt.Entries())
            if (entry.kind == RecordingPrompt::Kind::SecretInput) {
                EXPECT_EQ(entry.text, "Password of the server role " + desksRole_ +
                                          " (used only while this desk is set up, and not kept: the desk gets a role"
                                          " of its own, and only that role's password is kept, in a file only you"
                                          " can read):");
                break;
            }
    }

    std::string adminRole_ = "office_admin";
    std::string adminPassword_ = RandomPassword();
    std::string desksRole_ = "office_desks";
    std::string desksPassword_ = RandomPassword();
};

}  // namespace veltrano::test
