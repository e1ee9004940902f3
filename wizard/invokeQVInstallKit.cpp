#include "wizard/invokeQVInstallKit.h"

#include "common/Prompt.h"

namespace veltrano::wizard {

std::vector<WizardStep> LaterSteps() {
    return {{"Capital Accounts", nullptr},   {"Cash and Bank Balances", nullptr}, {"Fixed Assets", nullptr},
            {"Loans", nullptr},              {"Advances", nullptr},               {"Trading Accounts", nullptr},
            {"Expenses", nullptr},           {"General Masters", nullptr},        {"Item Classes", nullptr},
            {"Parties", nullptr},            {"Opening Stock", nullptr}};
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
    std::vector<std::string> skipped;
    for (const WizardStep& step : steps_) {
        if (!step.make) {
            skipped.push_back(step.title);
            continue;
        }
        std::unique_ptr<QDialog> window = step.make(*created, parent);
        // Cancel ends the wizard; what the steps before committed stays.
        if (window->exec() != QDialog::Accepted) return created;
    }
    ShowMessage(CreatedMessage(skipped), Icon::Information, kWizardTitle);
    return created;
}

}  // namespace veltrano::wizard
