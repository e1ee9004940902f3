#include "wizard/invokeQVInstallKit.h"

#include "common/Prompt.h"
#include "data/core/daCommon.h"
#include "wizard/CompanyRemoval.h"
#include "wizard/frmAccountList.h"
#include "wizard/frmAccounts.h"
#include "wizard/frmAssets.h"
#include "wizard/frmAtrribMaster.h"
#include "wizard/frmGivenTaken.h"
#include "wizard/frmItemClass.h"
#include "wizard/frmOpeningStock.h"
#include "wizard/frmPartyMaster.h"
#include "wizard/frmTrading.h"

namespace veltrano::wizard {

namespace {

// A step whose Cancel, Esc or close box asks before the window closes: No
// keeps the user on the step with everything typed.
template <typename Window>
class LeavingAsks final : public Window {
public:
    using Window::Window;
    void reject() override {
        if (Ask(kLeaveWizardText, Buttons::YesNo, Answer::No, Icon::Question, kWizardTitle) == Answer::Yes) {
            Window::reject();
        }
    }
};

template <typename Window, typename... Args>
WizardStep Built(const char* title, Args... args) {
    return {title, [args...](COMPGBL& context, QWidget* parent) -> std::unique_ptr<QDialog> {
                return std::make_unique<LeavingAsks<Window>>(args..., context, parent);
            }};
}

// The last step: closing it is finishing it (it settles the stock's value
// first, as Finish does), so it asks nothing.
template <typename Window>
WizardStep Closing(const char* title) {
    return {title,
            [](COMPGBL& context, QWidget* parent) -> std::unique_ptr<QDialog> {
                return std::make_unique<Window>(context, parent);
            },
            true};
}

}  // namespace

std::vector<WizardStep> LaterSteps() {
    return {Built<frmAccounts>("Capital Accounts"),
            Built<frmAssets>("Cash and Bank Balances"),
            Built<frmAccountList>("Fixed Assets", AccountList::FixedAssets),
            Built<frmGivenTaken>("Loans", GivenTaken::Loans),
            Built<frmGivenTaken>("Advances", GivenTaken::Advances),
            Built<frmTrading>("Trading Accounts"),
            Built<frmAccountList>("Expenses", AccountList::Expenses),
            Built<frmAtrribMaster>("General Masters"),
            Built<frmItemClass>("Item Classes"),
            Built<frmPartyMaster>("Parties"),
            Closing<frmOpeningStock>("Opening Stock")};
}

std::string CreatedMessage(const std::vector<std::string>& skipped) {
    std::string message = kCreatedText;
    if (skipped.empty()) return message;
    message += "\n\nNot entered by the wizard yet:";
    for (const std::string& title : skipped) message += "\n" + title;
    return message;
}

void invokeQVInstallKit::SetApplicationPath(std::string path) {
    applicationPath_ = std::move(path);
    setup_.templatesFolder = std::filesystem::path(applicationPath_) / "Templates";
}

std::optional<CreatedCompany> invokeQVInstallKit::OpenQVInstallKit(QWidget* parent) {
    std::optional<CreatedCompany> created;
    {
        frmParameter first(setup_, parent);
        if (first.exec() != QDialog::Accepted || !first.Created()) return first.Created();
        created = first.Created();
    }
    // Asked while the company was made: the same password takes it away
    // again should a later step end the wizard.
    if (!created->adminPassword.empty()) setup_.server.adminPassword = created->adminPassword;
    COMPGBL context;
    context.company = *created;
    context.gApplicationPath = applicationPath_;
    context.templatesFolder = setup_.templatesFolder;
    context.lookup = setup_.lookup;
    std::vector<std::string> skipped;
    // The last step's close box finishes the company as Finish does, but
    // only Finish says so; a run whose steps end without such a step is
    // announced here.
    bool announce = true;
    const auto runSteps = [&] {
        for (const WizardStep& step : steps_) {
            if (!step.make) {
                skipped.push_back(step.title);
                continue;
            }
            if (!context.gCompanyCommon) context.gCompanyCommon = OpenCompanyHolder(*created, setup_.server);
            context.createdMessage = CreatedMessage(skipped);
            std::unique_ptr<QDialog> window = step.make(context, parent);
            if (window->exec() != QDialog::Accepted) {
                announce = false;
                return step.closingFinishes && !context.abandoned;
            }
            // The last step's Finish said so itself, before its window went.
            if (step.closingFinishes) announce = false;
        }
        return true;
    };
    // The chooser opens the company afresh; the wizard's holder ends here,
    // before an unfinished company's database is taken away (a step's open
    // transaction is rolled back with it).
    const auto closeHolder = [&] {
        if (context.gCompanyCommon) context.gCompanyCommon->CloseConnection();
    };
    bool finished = false;
    try {
        finished = runSteps();
    } catch (...) {
        closeHolder();
        RemoveCompany(*created, setup_.server, setup_.system);
        throw;
    }
    closeHolder();
    if (!finished) {
        RemoveCompany(*created, setup_.server, setup_.system);
        return std::nullopt;
    }
    if (announce) ShowMessage(CreatedMessage(skipped), Icon::Information, kWizardTitle);
    return created;
}

}  // namespace veltrano::wizard
