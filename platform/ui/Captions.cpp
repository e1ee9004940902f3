/*
 * Gives caption labels a working access key, or takes the "&" out of their text where no field can
 * be found. An event filter on the application passes each label to SettleCaption as it is shown.
 * That calls CaptionField, which locates the label in its parent's layout and searches by the kind
 * of layout: grid, form or any other. The grid and box searches share FieldSearch, which holds the
 * rule for preferring inputs to buttons.
 */
#include "platform/ui/Captions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QRadioButton>
#include <QTextDocument>

namespace veltrano {

namespace {

// Looks at one "&" and the character after it, nothing before. Callers must step over "&&" pairs
// themselves, or the second "&" of "A&&B" would count as a mark for B.
bool IsKeyMark(const QString& text, qsizetype at) {
    return at + 1 < text.size() && text[at] == u'&' && text[at + 1].isLetterOrNumber();
}

// Labels are ruled out even when they accept focus, so a label is never taken for the field of
// another. A focus proxy counts because focus given to the widget passes to the proxy.
bool TakesTab(const QWidget* w) {
    return !qobject_cast<const QLabel*>(w) && ((w->focusPolicy() & Qt::TabFocus) || w->focusProxy());
}

// A push or tool button: taken for a label only when no other input follows.
bool IsPlainButton(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) && !qobject_cast<const QCheckBox*>(w) &&
           !qobject_cast<const QRadioButton*>(w);
}

// The widget that takes focus for `w`: itself, or for a composite that takes
// none (a lookup box made of a code field and a button) its first child that does.
QWidget* InputIn(QWidget* w) {
    if (!w || qobject_cast<QLabel*>(w)) return nullptr;
    if (TakesTab(w)) return w;
    for (QWidget* child : w->findChildren<QWidget*>())
        if (TakesTab(child)) return child;
    return nullptr;
}

// Searches nested layouts depth first, so a field wrapped in a layout of its own is still found.
// Spacers hold neither widget nor layout and give null.
QWidget* InputOf(QLayoutItem* item) {
    if (!item) return nullptr;
    if (QWidget* w = item->widget()) return InputIn(w);
    if (QLayout* sub = item->layout()) {
        for (int i = 0; i < sub->count(); ++i)
            if (QWidget* in = InputOf(sub->itemAt(i))) return in;
    }
    return nullptr;
}

// Another caption ends the search: what lies past it is that caption's field.
bool IsCaption(QLayoutItem* item) {
    auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
    return label && HasMnemonic(label->text());
}

// Walks items in order: the first input that is not a plain button, else the
// first button, stopping at the next caption.
class FieldSearch {
public:
    // False once the search is over.
    bool Take(QLayoutItem* item) {
        // An empty place is passed over without ending the search.
        if (found_ || !item) return !found_;
        if (IsCaption(item)) return false;
        if (QWidget* in = InputOf(item)) {
            if (!IsPlainButton(in)) {
                found_ = in;
                return false;
            }
            // Remembers only the first button and keeps looking: a caption followed by a button
            // and then an edit box gets the edit box, while a caption followed by two buttons gets
            // the first.
            if (!button_) button_ = in;
        }
        return true;
    }
    QWidget* Result() const { return found_ ? found_ : button_; }

private:
    QWidget* found_ = nullptr;
    QWidget* button_ = nullptr;
};

struct Spot {
    QLayout* layout = nullptr;
    int index = -1;
};

// Finds the innermost layout that holds the widget directly, with its index there, because the
// neighbours searched later are those of that layout. A Spot with a null layout means it was not
// found.
Spot Locate(QLayout* layout, const QWidget* w) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w) return {layout, i};
        if (QLayout* sub = item->layout()) {
            const Spot spot = Locate(sub, w);
            if (spot.layout) return spot;
        }
    }
    return {};
}

QWidget* FieldInGrid(QGridLayout& grid, int index) {
    int row = 0, col = 0, rowSpan = 1, colSpan = 1;
    grid.getItemPosition(index, &row, &col, &rowSpan, &colSpan);
    FieldSearch search;
    QLayoutItem* last = nullptr;
    // Starts past the columns the label itself spans: a label in column 0 spanning 2 is searched
    // from column 2.
    for (int c = col + colSpan; c < grid.columnCount(); ++c) {
        QLayoutItem* item = grid.itemAtPosition(row, c);
        if (!item || item == last) continue;  // a spanning item covers several cells
        last = item;
        if (!search.Take(item)) break;
    }
    if (QWidget* field = search.Result()) return field;
    // Reached only when the row gave nothing, not even a button. Below a label in row 1 spanning 2
    // rows, the cell looked at is in row 3; a caption standing there owns its own field, so the
    // result is null.
    QLayoutItem* below = grid.itemAtPosition(row + rowSpan, col);
    return IsCaption(below) ? nullptr : InputOf(below);
}

QWidget* FieldInForm(QFormLayout& form, int index) {
    int row = 0;
    QFormLayout::ItemRole role = QFormLayout::LabelRole;
    form.getItemPosition(index, &row, &role);
    // A label standing in the field column or across the whole row names no field.
    return role == QFormLayout::LabelRole ? InputOf(form.itemAt(row, QFormLayout::FieldRole)) : nullptr;
}

QWidget* FieldInBox(QLayout& box, int index) {
    FieldSearch search;
    for (int i = index + 1; i < box.count(); ++i)
        if (!search.Take(box.itemAt(i))) break;
    return search.Result();
}

bool IsRichText(const QLabel& label) {
    return label.textFormat() == Qt::RichText ||
           (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
}

class CaptionSettler : public QObject {
public:
    using QObject::QObject;

protected:
    // Returns false so that the label still receives its show event. Labels are looked at on every
    // show, so a caption changed while hidden is settled when it appears again.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* label = qobject_cast<QLabel*>(watched)) SettleCaption(label);
        }
        return false;
    }
};

}  // namespace

bool HasMnemonic(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        // Skips both characters of a pair, so in "A&&B" the B is never tested as a key.
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        if (IsKeyMark(text, i)) return true;
    }
    return false;
}

// Reads pairs first, then drops marks, and keeps an "&" that is neither: "Cash && B&ank" becomes
// "Cash & Bank", and "Cash & Bank" stays as it is.
QString PlainCaption(const QString& text) {
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size() && text[i + 1] == u'&') {
            plain += u'&';
            ++i;
        } else if (!IsKeyMark(text, i)) {
            plain += text[i];
        }
    }
    return plain;
}

QWidget* CaptionField(QLabel* label) {
    QWidget* parent = label ? label->parentWidget() : nullptr;
    if (!parent || !parent->layout()) return nullptr;
    const Spot spot = Locate(parent->layout(), label);
    if (!spot.layout) return nullptr;
    if (auto* grid = qobject_cast<QGridLayout*>(spot.layout)) return FieldInGrid(*grid, spot.index);
    if (auto* form = qobject_cast<QFormLayout*>(spot.layout)) return FieldInForm(*form, spot.index);
    // Layouts that are neither grid nor form are searched in item order after the label.
    return FieldInBox(*spot.layout, spot.index);
}

void SettleCaption(QLabel* label) {
    if (!label || label->buddy()) return;
    const QString text = label->text();
    // In rich text an "&" can begin an entity such as "&amp;", which removing marks would break.
    if (!text.contains(u'&') || IsRichText(*label)) return;
    const bool marked = HasMnemonic(text);
    if (marked) {
        if (QWidget* field = CaptionField(label)) {
            // The text keeps its "&" here, because a label with a buddy draws it as an underline
            // and acts on Alt with that letter.
            label->setBuddy(field);
            return;
        }
    }
    if (marked || text.contains(QStringLiteral("&&"))) label->setText(PlainCaption(text));
}

void SettleCaptions(QWidget* root) {
    if (!root) return;
    // findChildren does not include the root itself, so a root that is a label is handled apart.
    if (auto* label = qobject_cast<QLabel*>(root)) SettleCaption(label);
    for (QLabel* label : root->findChildren<QLabel*>()) SettleCaption(label);
}

void InstallCaptionSettling() {
    static QPointer<CaptionSettler> installed;  // dies with its application
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || installed) return;
    // The application owns the filter, and the QPointer turns null when it is destroyed, so a
    // later application in the same process can get its own.
    installed = new CaptionSettler(app);
    app->installEventFilter(installed);
}

}  // namespace veltrano
