#include "wizard/invokeQVInstallKit.h"

#include "common/Prompt.h"
#include "data/core/daCommon.h"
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

template <typename Window, typename... Args>
WizardStep Built(const char* title, Args... args) {
    return {title, [args...](COMPGBL& context, QWidget* parent) -> std::unique_ptr<QDialog> {
                return std::make_unique<Window>(args..., context, parent);
            }};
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
            Built<frmOpeningStock>("Opening Stock")};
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
    COMPGBL context;
    context.company = *created;
    context.gApplicationPath = applicationPath_;
    context.templatesFolder = setup_.templatesFolder;
    context.lookup = setup_.lookup;
    std::vector<std::string> skipped;
    const auto runSteps = [&] {
        for (const WizardStep& step : steps_) {
            if (!step.make) {
                skipped.push_back(step.title);
                continue;
            }
            if (!context.gCompanyCommon) context.gCompanyCommon = OpenCompanyHolder(*created, setup_.server);
            std::unique_ptr<QDialog> window = step.make(context, parent);
            // Cancel ends the wizard; what the steps before committed stays.
            if (window->exec() != QDialog::Accepted) return false;
        }
        return true;
    };
    const bool finished = runSteps();
    // The chooser opens the company afresh; the wizard's holder ends here.
    if (context.gCompanyCommon) context.gCompanyCommon->CloseConnection();
    if (finished) ShowMessage(CreatedMessage(skipped), Icon::Information, kWizardTitle);
    return created;
}

}  // namespace veltrano::wizard
