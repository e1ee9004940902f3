// The wizard's entry: the program's company chooser makes one, names the
// folder that holds Templates and calls OpenQVInstallKit, which returns once
// the last window of the chain has closed.
//
// The chain is twelve modal steps, each shown after the one before closed
// with Next. Cancel on the settings step leaves before anything is made.
// Once the settings step has made the company, Cancel (or Esc, or the close
// box) on a later step first asks; leaving then takes the company away
// again (CompanyRemoval.h), as a company that stopped halfway is no company
// to work in. Closing the last step ends the wizard as its Finish does
// (without Finish's message), and a finished company is never taken away.
// Steps not built yet are passed over: the last built step's Next ends the
// wizard with the success message, naming the steps passed over so that
// the user knows which masters are still to be entered by hand.
// Read next: frmParameter.h (the first step).
#pragma once

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "wizard/COMPGBL.h"
#include "wizard/frmParameter.h"

namespace veltrano::wizard {

inline constexpr const char* kCreatedText = "New Company Has Been Successfully Created!!!";
inline constexpr const char* kLeaveWizardText =
    "Do you want to leave the New Company Wizard?\n\n"
    "The new company is not finished: it will be removed with everything entered for it so far.";

// One slot of the chain. A step without `make` is not built yet. Each step
// works on the context the settings step left: the company and its open
// database, on which the step writes in one transaction of its own. A step
// whose window closes without Next ends the wizard; with `closingFinishes`
// that is a finished company, otherwise the user left it unfinished.
struct WizardStep {
    std::string title;
    std::function<std::unique_ptr<QDialog>(COMPGBL& context, QWidget* parent)> make;
    bool closingFinishes = false;
};

// The eleven slots after the settings step, in order: the first holds the
// capital accounts, the last the opening stock.
std::vector<WizardStep> LaterSteps();

// The success message for a run that passed over `skipped` (titles, in order).
std::string CreatedMessage(const std::vector<std::string>& skipped);

class invokeQVInstallKit {
public:
    explicit invokeQVInstallKit(WizardSetup setup) : setup_(std::move(setup)) {}

    // The folder holding Templates; the templates are read from its Templates.
    const std::string& ApplicationPath() const { return applicationPath_; }
    void SetApplicationPath(std::string path);

    // Runs the chain over `parent`. Returns the finished company, or nothing
    // when the user left before (the company taken away again).
    std::optional<CreatedCompany> OpenQVInstallKit(QWidget* parent = nullptr);

    // The slots after the settings step; tests replace them.
    std::vector<WizardStep>& Steps() { return steps_; }

private:
    WizardSetup setup_;
    std::string applicationPath_;
    std::vector<WizardStep> steps_ = LaterSteps();
};

}  // namespace veltrano::wizard
