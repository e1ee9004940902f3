// The about box: "About " and the program's title, "Version " and the version,
// OK (Enter or Esc closes), and a link that opens the product's web address in
// the desktop's browser. The message board of the same family is
// platform/ui/MessageBoard.h; ShowMessageBoard below is the program's way to it.
// Read next: ProgramInfo.h (version and address).
#pragma once

#include <string>

#include <QDialog>

namespace veltrano {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);
    // The link's work: hands the web address to the desktop.
    void OpenWebAddress();
};

// Shows `message` read-only in the "Message Board" (or under `caption`),
// modally.
void ShowMessageBoard(const std::string& message, const std::string& caption = "Message Board",
                      QWidget* parent = nullptr);

}  // namespace veltrano
