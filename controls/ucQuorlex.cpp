/*
 * Runs a bar of four mode buttons as a small state machine. Clicks and calls from code both end in
 * Switch, which settles unsaved changes, marks the new button bold, records the mode and then
 * calls the host's handlers. Calls from code pass through Press first, which drops modes that are
 * out of range or disabled. SetActions sets the buttons from database grants before it presses the
 * default one, because Press looks at the enabled state.
 */
#include "controls/ucQuorlex.h"

#include <QFont>
#include <QPushButton>

#include "common/Prompt.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/ui/HandlerGuard.h"

namespace veltrano {

const char* const ucQuorlex::kDiscardLine = "This operation will discard unsaved data on the screen.";
const char* const ucQuorlex::kLooseLine = "You will loose all the changed data";

namespace {

// Guards the index into the four-element button array, so every mode coming from outside must pass
// it first.
bool ValidMode(int mode) { return mode >= fmNew && mode <= fmInquiry; }

// Both arrays are indexed by mode number, so their order must match the fm constants. The
// ampersand makes the next letter the button's keyboard shortcut.
const char* const kCaptions[4] = {"&New", "&Edit", "&Delete", "&Inquiry"};
const char* const kNames[4] = {"cmdNew", "cmdEdit", "cmdDelete", "cmdInquiry"};

void SetBold(QPushButton* button, bool bold) {
    QFont font = button->font();
    font.setBold(bold);
    button->setFont(font);
}

}  // namespace

ucQuorlex::ucQuorlex(QWidget* parent) : QWidget(parent) {
    setObjectName("ucQuorlex");
    for (int m = fmNew; m <= fmInquiry; ++m) {
        auto* b = new QPushButton(kCaptions[m], this);
        b->setObjectName(kNames[m]);
        b->resize(TwipsToPixels(1215), TwipsToPixels(375));
        buttons_[m] = b;
        // The mode is captured by value, since the loop variable changes. The click goes straight
        // to Switch without Press, because a disabled button emits no click.
        connect(b, &QPushButton::clicked, this, Guard([this, m] { Switch(m); }));
    }
    // LayOut reads this position as its anchor and never moves the New button itself, so it must
    // be set first.
    buttons_[fmNew]->move(TwipsToPixels(60), TwipsToPixels(60));
    LayOut();
    SetQuorlex(fmNew);
}

QPushButton* ucQuorlex::Button(int mode) const { return ValidMode(mode) ? buttons_[mode] : nullptr; }

bool ucQuorlex::NewEnabled() const { return buttons_[fmNew]->isEnabled(); }
void ucQuorlex::SetNewEnabled(bool enabled) { buttons_[fmNew]->setEnabled(enabled); }
bool ucQuorlex::EditEnabled() const { return buttons_[fmEdit]->isEnabled(); }
void ucQuorlex::SetEditEnabled(bool enabled) { buttons_[fmEdit]->setEnabled(enabled); }
bool ucQuorlex::DeleteEnabled() const { return buttons_[fmDelete]->isEnabled(); }
void ucQuorlex::SetDeleteEnabled(bool enabled) { buttons_[fmDelete]->setEnabled(enabled); }
bool ucQuorlex::InquiryEnabled() const { return buttons_[fmInquiry]->isEnabled(); }
void ucQuorlex::SetInquiryEnabled(bool enabled) { buttons_[fmInquiry]->setEnabled(enabled); }

void ucQuorlex::SetQuorlex(int mode) { Press(mode); }
void ucQuorlex::ClickInquiry() { Press(fmInquiry); }
void ucQuorlex::ClickNew() { Press(fmNew); }
void ucQuorlex::ClickEdit() { Press(fmEdit); }
void ucQuorlex::ClickDelete() { Press(fmDelete); }

void ucQuorlex::Press(int mode) {
    // Qt also reports a button as disabled while the bar or a parent of it is disabled, so a press
    // from code does nothing then either.
    if (!ValidMode(mode) || !buttons_[mode]->isEnabled()) return;
    Switch(mode);
}

void ucQuorlex::Switch(int mode) {
    // Leaving Inquiry drops the dirty flag without asking.
    if (quorlex_ == fmInquiry) {
        dirty_ = false;
    } else if (dirty_) {
        MessageRequest request;
        request.text = std::string(mode == fmEdit ? kDiscardLine : kLooseLine) +
                       "\rAre you sure you want to change to " + GetQuorlexText(mode) + "?";
        request.icon = Icon::Question;
        request.buttons = Buttons::YesNo;
        if (CurrentPrompt().Message(request) == Answer::Yes) dirty_ = false;
    }
    // Still dirty here means the user did not answer Yes. Nothing has been changed yet, so the old
    // mode, its bold button and the flag all stay.
    if (dirty_) return;

    // Clearing the old button before marking the new one keeps the button bold when the same mode
    // is chosen again.
    if (ValidMode(quorlex_)) SetBold(buttons_[quorlex_], false);
    SetBold(buttons_[mode], true);
    // The mode is recorded before any handler runs, so a handler that asks for it sees the new
    // one, and a handler that throws leaves the bar already switched.
    quorlex_ = mode;
    quorlexText_ = GetQuorlexText(mode);

    // Copies: a handler may delete the bar, and with it events_.
    const Events events = events_;
    // Delete and Inquiry pass false. The handler gets a reference to this local, so changing it
    // has no effect on the bar.
    bool unlock = mode == fmNew || mode == fmEdit;
    if (events.EnableAll) events.EnableAll(unlock);
    // Clearing comes before the mode's own handler, so whatever that handler loads into the fields
    // is not wiped.
    if (events.ClearFields) events.ClearFields();
    const std::function<void()>* started = nullptr;
    switch (mode) {
        case fmNew: started = &events.NewClick; break;
        case fmEdit: started = &events.EditClick; break;
        case fmDelete: started = &events.DeleteClick; break;
        default: started = &events.InquiryClick; break;
    }
    if (*started) (*started)();
}

void ucQuorlex::SetStyle(int style) {
    style_ = style;
    LayOut();
}

void ucQuorlex::LayOut() {
    const QPoint at = buttons_[fmNew]->pos();
    if (style_ == ButtonHorizontal) {
        buttons_[fmEdit]->move(TwipsToPixels(1320), at.y());
        buttons_[fmDelete]->move(TwipsToPixels(2580), at.y());
        buttons_[fmInquiry]->move(TwipsToPixels(3840), at.y());
        // The width is the last button's left edge, its width and a margin: 3840 + 1215 + 60 =
        // 5115 twips.
        setFixedSize(TwipsToPixels(5115), TwipsToPixels(495));
    } else {
        buttons_[fmEdit]->move(at.x(), TwipsToPixels(480));
        buttons_[fmDelete]->move(at.x(), TwipsToPixels(900));
        buttons_[fmInquiry]->move(at.x(), TwipsToPixels(1320));
        setFixedSize(TwipsToPixels(1320), TwipsToPixels(1740));
    }
}

void ucQuorlex::SetActions(long ActionId, const std::string& UserId, Connection& conIPB) {
    const auto q = &Dialect::QuoteIdentifier;
    Recordset rights = conIPB.OpenRecordset(
        "SELECT * FROM " + q("GroupToAction") + " WHERE " + q("ActionID") + " = ? AND " + q("GroupId") +
            " IN (SELECT " + q("GroupId") + " FROM " + q("GroupToUser") + " WHERE " + q("UserId") + " = ?)",
        {ActionId, UserId}, RecordsetType::Snapshot);
    // The grant is exactly "Y": a lower-case y grants nothing.
    const char* const columns[4] = {"New", "Edit", "Delet", "Inquiry"};
    // Grants add up over the user's groups: one group with New and another with Edit enable both.
    // With no matching row all four buttons end up disabled.
    bool granted[4] = {false, false, false, false};
    for (; !rights.Eof(); rights.MoveNext()) {
        for (int m = 0; m < 4; ++m) {
            if (rights.Field(columns[m]).TextOr("") == "Y") granted[m] = true;
        }
    }
    rights.Close();
    for (int m = 0; m < 4; ++m) buttons_[m]->setEnabled(granted[m]);

    Recordset action = conIPB.OpenRecordset("SELECT " + q("DefaultOption") + " FROM " + q("Action") + " WHERE " +
                                                q("ActionId") + " = ?",
                                            {ActionId}, RecordsetType::Snapshot);
    // No Action row: reading it raises "No current record." for the caller.
    const std::string option = action.Field("DefaultOption").TextOr("");
    action.Close();
    if (option == "N") ClickNew();
    else if (option == "E") ClickEdit();
    else if (option == "D") ClickDelete();
    else if (option == "I") ClickInquiry();
}

void ucQuorlex::ReadProperties(const QVariantMap& stored) {
    // This must run before the flags below, as a disabled button refuses the press: a stored mode
    // 2 with DeleteEnabled false still ends in Delete.
    SetQuorlex(stored.value("Quorlex", fmInquiry).toInt());
    SetNewEnabled(stored.value("NewEnabled", true).toBool());
    SetEditEnabled(stored.value("EditEnabled", true).toBool());
    SetDeleteEnabled(stored.value("DeleteEnabled", true).toBool());
    SetInquiryEnabled(stored.value("InquiryEnabled", true).toBool());
    SetStyle(stored.value("Style", ButtonHorizontal).toInt());
}

QVariantMap ucQuorlex::WriteProperties() const {
    QVariantMap out;
    if (quorlex_ != fmInquiry) out.insert("Quorlex", quorlex_);
    if (quorlexText_ != "Inquiry") out.insert("QuorlexText", QString::fromStdString(quorlexText_));
    const char* const names[4] = {"NewEnabled", "EditEnabled", "DeleteEnabled", "InquiryEnabled"};
    for (int m = 0; m < 4; ++m) {
        if (!buttons_[m]->isEnabled()) out.insert(names[m], false);
    }
    if (style_ != ButtonHorizontal) out.insert("Style", style_);
    return out;
}

}  // namespace veltrano
