#include "platform/ui/NullableDateEdit.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/ui/HandlerGuard.h"

namespace veltrano {

QDate NullableDateEdit::EmptyDate() { return QDate(100, 1, 1); }

NullableDateEdit::NullableDateEdit(QWidget* parent) : QDateEdit(parent) {
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setMinimumDate(EmptyDate());
    // Qt shows the special text when the value sits on the minimum; a single
    // blank because an empty special text switches the feature off.
    setSpecialValueText(QStringLiteral(" "));
    setCalendarPopup(true);
    calendarWidget()->installEventFilter(this);
    connect(this, &QDateEdit::dateChanged, this,
            Guard([this](const QDate& date) { emit valueChanged(date == EmptyDate() ? QDate() : date); }));
    Clear();
}

QDate NullableDateEdit::Value() const { return IsEmpty() ? QDate() : date(); }

void NullableDateEdit::SetValue(const QDate& value) {
    setDate(value.isValid() && value > EmptyDate() ? value : EmptyDate());
}

bool NullableDateEdit::IsEmpty() const { return date() == EmptyDate(); }

void NullableDateEdit::Clear() { setDate(EmptyDate()); }

void NullableDateEdit::stepBy(int steps) {
    if (IsEmpty()) {
        SetValue(QDate::currentDate());
        return;
    }
    QDateEdit::stepBy(steps);
}

bool NullableDateEdit::focusNextPrevChild(bool next) {
    // Empty, the field shows no day, month or year for Tab to move through,
    // and the date box's own Tab kept the keyboard in it for good: a clerk
    // leaving a reference date blank could never reach the box after it.
    if (IsEmpty()) return QWidget::focusNextPrevChild(next);
    return QDateEdit::focusNextPrevChild(next);
}

void NullableDateEdit::keyPressEvent(QKeyEvent* event) {
    const bool erase = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
    if (erase && !IsEmpty() && lineEdit()->selectedText() == lineEdit()->text()) {
        Clear();
        event->accept();
        return;
    }
    if (IsEmpty() && !event->text().isEmpty() && event->text().front().isDigit()) {
        // Typing into an empty field edits today's date from its first part.
        SetValue(QDate::currentDate());
        setCurrentSectionIndex(0);
        setSelectedSection(sectionAt(0));
    }
    QDateEdit::keyPressEvent(event);
}

bool NullableDateEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == calendarWidget() && event->type() == QEvent::Show && IsEmpty()) {
        const QDate today = QDate::currentDate();
        calendarWidget()->setCurrentPage(today.year(), today.month());
    }
    return QDateEdit::eventFilter(watched, event);
}

}  // namespace veltrano
