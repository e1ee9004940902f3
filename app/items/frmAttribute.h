// The value dialog of the general masters: modal, it adds (LocalMode 0),
// renames (1) or shows (3) one AttributeDtls value. A save sets
// frmAttributesMaster::RefreshList; the dialog never clears it, so a caller
// that needs the answer clears it before the show.
//
// Other screens open it through ShowAttributeDialog, the party master's
// new-city buttons among them:
//
//   frmAttributesMaster::RefreshList = false;
//   ShowAttributeDialog(g, 0, "CI", 0, "", "City", this);
//   if (frmAttributesMaster::RefreshList) RefillCities();
//
// Read next: GeneralMasterRules.h (the rules), frmAttributesMaster.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <QDialog>
#include <QString>

class QLineEdit;

namespace veltrano {

class ZRGBL;
class ucCmd;

class frmAttribute : public QDialog {
    Q_OBJECT
public:
    frmAttribute(ZRGBL& g, int LocalMode, std::string AttributeType, std::int32_t AttributeNo,
                 const std::string& AttributeValue, const QString& FormCaption, QWidget* parent = nullptr);

    const int LocalMode;
    const std::string AttributeType;
    const std::int32_t AttributeNo;
    const QString FormCaption;

    bool Saved() const { return saved_; }

    void Validation(bool& vError);
    void AddRecord();
    void EditRecord();

    ucCmd* Bar() const { return ucOKCanc_; }

private:
    void Save(bool add);

    ZRGBL& g_;
    bool saved_ = false;
    QLineEdit* txtAttributeValue_;
    ucCmd* ucOKCanc_;
};

// Shows the dialog modally (mode 0 add, 1 edit, 3 view); true when it saved.
bool ShowAttributeDialog(ZRGBL& g, int mode, const std::string& type, std::int32_t number, const std::string& value,
                         const QString& caption, QWidget* parent = nullptr);

// How the dialog is run: exec() unless replaced. Tests of the calling
// screens install a runner that fills and presses the dialog; an empty
// runner puts exec() back. Returns the previous one.
using AttributeDialogRunner = std::function<void(frmAttribute&)>;
AttributeDialogRunner InstallAttributeDialogRunner(AttributeDialogRunner runner);

}  // namespace veltrano
