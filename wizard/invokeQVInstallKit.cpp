#include "wizard/invokeQVInstallKit.h"

#include "common/Error.h"
#include "common/Prompt.h"
#include "wizard/frmAccountList.h"
#include "wizard/frmAccounts.h"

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
            {"Cash and Bank Balances", nullptr},
            Built<frmAccountList>("Fixed Assets", AccountList::FixedAssets),
            {"Loans", nullptr},
            {"Advances", nullptr},
            {"Trading Accounts", nullptr},
            Built<frmAccountList>("Expenses", AccountList::Expenses),
            {"General Masters", nullptr},
            {"Item Classes", nullptr},
            {"Parties", nullptr},
            {"Opening Stock", nullptr}};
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
    COMPGBL context{*created, nullptr, applicationPath_, setup_.templatesFolder};
    try {
        context.gCompanyCommon = OpenCompanyHolder(*created, setup_.server);
    } catch (const std::exception& e) {
        // The company stands; its masters are entered later in the program.
        ShowMessage(e.what(), Icon::Information, kWizardTitle);
        return created;
    }
    std::vector<std::string> skipped;
    for (const WizardStep& step : steps_) {
        if (!step.make) {
            skipped.push_back(step.title);
            continue;
        }
        std::unique_ptr<QDialog> window = step.make(context, parent);
        // Cancel ends the wizard; what the steps before committed stays.
        if (window->exec() != QDialog::Accepted) return created;
    }
    ShowMessage(CreatedMessage(skipped), Icon::Information, kWizardTitle);
    return created;
}

}  // namespace veltrano::wizard
