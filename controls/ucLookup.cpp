/*
 * Places a button that runs a modal frmLookup and keeps its outcome for the host. ShowLookup
 * raises BeforeLookup, gathers the box's fields into settings, searches ahead of showing the
 * window when there is a search string, and copies the results before destroying the window and
 * raising AfterLookup. GetValue then reads from the copied row. A single flag shared by all boxes
 * admits one lookup at a time.
 */
#include "controls/ucLookup.h"

#include <QPainter>
#include <QPointer>
#include <QPixmap>
#include <QToolButton>

#include "common/AsciiText.h"
#include "common/Error.h"
#include "controls/basQuorlex.h"
#include "controls/frmLookup.h"
#include "platform/ui/HandlerGuard.h"

namespace veltrano {

namespace {

const char* const kDefaultToolTip = "Click to open lookup";

QIcon LookupIcon() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawEllipse(2, 2, 8, 8);
    painter.drawLine(9, 9, 14, 14);
    return QIcon(pixmap);
}

// Strips spaces and tabs from both ends: " % " gives "%", and text made only of blanks gives an
// empty string.
std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// Lookups share one list window in spirit: a lookup started while another
// is open (from a handler, say) is refused rather than stacked.
bool gLookupOpen = false;

}  // namespace

ucLookup::ucLookup(QWidget* parent) : QWidget(parent) {
    setObjectName("ucLookup");
    setFixedSize(TwipsToPixels(330), TwipsToPixels(300));
    button_ = new QToolButton(this);
    button_->setObjectName("cmdLookup");
    button_->setGeometry(0, 0, TwipsToPixels(315), TwipsToPixels(315));
    button_->setIcon(LookupIcon());
    button_->setToolTip(kDefaultToolTip);
    connect(button_, &QToolButton::clicked, this, Guard([this] { ShowLookup(); }));
}

bool ucLookup::Enabled() const { return button_->isEnabled(); }
void ucLookup::SetEnabled(bool enabled) { button_->setEnabled(enabled); }
QString ucLookup::ToolTipText() const { return button_->toolTip(); }
void ucLookup::SetToolTipText(const QString& text) { button_->setToolTip(text); }

namespace {
std::string StoredText(const QVariantMap& stored, const char* key) {
    return stored.value(key).toString().toStdString();
}
}  // namespace

// Each default here must match the value that WriteProperties leaves out, or a stored layout would
// change on reloading: OrderByCol 1 is not written and must come back as 1.
void ucLookup::ReadProperties(const QVariantMap& stored) {
    orderByCol_ = stored.value("OrderByCol", 1).toInt();
    returnField1_ = StoredText(stored, "ReturnField1");
    returnField2_ = StoredText(stored, "ReturnField2");
    returnValue1_ = StoredText(stored, "ReturnValue1");
    returnValue2_ = StoredText(stored, "ReturnValue2");
    caption_ = StoredText(stored, "Caption");
    SetEnabled(stored.value("Enabled", true).toBool());
    SetToolTipText(stored.value("ToolTipText", kDefaultToolTip).toString());
    showIfNoRecords_ = stored.value("ShowLookupIfNoRecords", true).toBool();
}

QVariantMap ucLookup::WriteProperties() const {
    QVariantMap out;
    auto text = [&out](const char* key, const std::string& value) {
        if (!value.empty()) out.insert(key, QString::fromStdString(value));
    };
    if (orderByCol_ != 1) out.insert("OrderByCol", orderByCol_);
    text("ReturnField1", returnField1_);
    text("ReturnField2", returnField2_);
    text("ReturnValue2", returnValue2_);
    text("ReturnValue1", returnValue1_);
    text("Caption", caption_);
    if (!Enabled()) out.insert("Enabled", false);
    if (ToolTipText() != kDefaultToolTip) out.insert("ToolTipText", ToolTipText());
    if (!showIfNoRecords_) out.insert("ShowLookupIfNoRecords", false);
    return out;
}

void ucLookup::ShowLookup() {
    // A refused call raises no event and leaves the previous result in place.
    if (!Enabled() || gLookupOpen) return;
    if (events_.BeforeLookup) {
        // The copy keeps the function alive even if the handler replaces events_.BeforeLookup
        // while running. It runs before any setting is read, so the handler can still change the
        // request, the search string or the connection.
        const auto before = events_.BeforeLookup;
        before();
    }
    // Cleared after BeforeLookup, which can therefore still read the previous row. The two return
    // values are not cleared, so a cancelled lookup keeps the earlier ones.
    chosen_.clear();
    nothingFound_ = false;
    if (!connection_) throw Error(kErrInvalidArgument, "Veltrano.Lookup", "The lookup has no connection.");

    // The destructor lowers the flag on every way out, exceptions included. It stays raised during
    // AfterLookup, so a lookup started from that handler is refused too.
    struct OpenFlag {
        OpenFlag() { gLookupOpen = true; }
        ~OpenFlag() { gLookupOpen = false; }
    } open;

    LookupSettings settings;
    settings.request = request_;
    settings.returnField1 = returnField1_;
    settings.returnField2 = returnField2_;
    settings.orderByCol = orderByCol_;
    settings.showIfNoRecords = showIfNoRecords_;
    settings.likeString = searchString_;
    // On the heap and watched: the window is a child of the host's window,
    // which something run during the modal loop may close and delete.
    QPointer<frmLookup> window = new frmLookup(std::move(settings), *connection_, this->window());
    // Deletes the window on an early return or an exception. It holds the QPointer by reference,
    // which turns null once the window is gone, so a second delete does nothing.
    struct Unload {
        QPointer<frmLookup>& w;
        ~Unload() { delete w.data(); }
    } unload{window};
    window->setWindowTitle(QString::fromStdString(caption_));
    // A lone "%" is not put into the search box, yet it is not empty, so Refresh below still runs,
    // with blank search text.
    if (Trimmed(searchString_) != "%") window->SetSearchText(searchString_);

    if (!searchString_.empty() && !lookupCancelled_) window->Refresh();
    // A search that took its single row or ended with nothing found is already decided, so the
    // window never appears.
    if (window && !window->Decided() && !lookupCancelled_) window->exec();
    // If the window was deleted during the modal loop, this box may have gone with it, so no
    // member is touched and AfterLookup is not raised.
    if (!window) return;

    chosen_ = window->ChosenRow();
    nothingFound_ = window->NothingFound();
    recordCount_ = window->RecordCount();
    // The outcome is judged by the return values alone: one non-empty value is enough to replace
    // both and report false to AfterLookup.
    bool cancelled = true;
    if (!window->ReturnValue1().empty() || !window->ReturnValue2().empty()) {
        returnValue1_ = window->ReturnValue1();
        returnValue2_ = window->ReturnValue2();
        cancelled = false;
    }
    // The host may close its screen in AfterLookup: the window goes first.
    delete window.data();
    if (events_.AfterLookup) {
        const auto after = events_.AfterLookup;
        after(cancelled);
    }
}

Value ucLookup::GetValue(std::string_view FieldName) const {
    // Searched for as the end of a field's name, case and all, so a host
    // may ask for a joined column by its bare name; the first field in the
    // row's order wins.
    for (const auto& [name, value] : chosen_) {
        // An empty FieldName is the end of any name and so gives the first field. With no chosen
        // row the loop is skipped and the error below is thrown.
        if (std::string_view(name).ends_with(FieldName)) return value;
    }
    throw Error(kErrInvalidArgument, "Veltrano.Lookup",
                "Invalid procedure call or argument: no field " + std::string(FieldName) + " in the chosen row");
}

}  // namespace veltrano
