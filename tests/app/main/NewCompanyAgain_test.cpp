// The chooser's New run again on both engines: the same database (the same
// file, or on the server the same alias and year) is refused with nothing
// made, and a second company of the same dates takes the next company id
// and shares the year already registered.
#include "app/main/NewCompanyLink.h"
#include "app/shell/frmCompany.h"
#include "tests/app/main/NewCompanyFixture.h"
#include "tests/support/ModalSteps.h"

namespace veltrano::test {
namespace {

class NewCompanyAgainTest : public NewCompanyFixture {
protected:
    // The chooser's New with the settings step filled and every later step
    // passed to Finish, which keeps the company made.
    void RunNew(frmCompany& chooser, const std::string& name, const std::string& alias) {
        ModalSteps steps;
        steps.On("frmParameter", [&](QDialog& step) { FillSettings(step, name, alias, 0); });
        PassLaterSteps(steps);
        Click(chooser, "cmdNew");
    }
};

TEST_P(NewCompanyAgainTest, TheSameDatabaseIsRefusedAndASecondCompanySharesTheYear) {
    made_ = {"ZETA0708", "BETA0708"};
    NewWindow();
    RegisterNewCompanyWizard(*window);
    LogIn("ADMIN", 99);
    frmCompany chooser(*window);
    chooser.FillCompanies();
    const std::string kind(KindCode(GetParam()));
    RunNew(chooser, "Zeta Traders", "ZETA");
    const Lines first = Register();
    ASSERT_EQ(first, (Lines{"CF0002|C200708001|F200708001|" + kind})) << prompt.LastMessage();

    const std::size_t boxes = prompt.Count(RecordingPrompt::Kind::Message);
    RunNew(chooser, "Zeta Again", "ZETA");
    ASSERT_EQ(prompt.Count(RecordingPrompt::Kind::Message), boxes + 1);
    EXPECT_EQ(prompt.LastMessage(), GetParam() == DbKind::File
                                        ? std::string("File already exists")
                                        : "The server already holds a database named ZETA0708.");
    EXPECT_EQ(Register(), first);
    EXPECT_EQ(SystemRows("SELECT \"CompanyName\" FROM \"MstComp\" WHERE \"CompanyId\" <> 'C1'"), (Lines{"Zeta Traders"}));

    RunNew(chooser, "Beta Stores", "BETA");
    EXPECT_EQ(Register(), (Lines{first[0], "CF0003|C200708002|F200708001|" + kind}));
    EXPECT_EQ(SystemRows("SELECT \"FYId\" FROM \"MstFY\" WHERE \"FYId\" <> 'F1'"), (Lines{"F200708001"}));
    EXPECT_TRUE(DatabaseMade("BETA"));
}

SHELL_ON_BOTH_ENGINES(NewCompanyAgainTest);

}  // namespace
}  // namespace veltrano::test
