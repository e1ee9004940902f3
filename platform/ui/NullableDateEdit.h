// A date picker that may hold no date (a reference date left blank), shown as
// "dd/MM/yyyy" whatever the locale. Empty is Value() returning an invalid
// QDate; the field then shows nothing. Stepping or opening the calendar on an
// empty field starts from today rather than from the sentinel below, and
// Delete or Backspace over the whole text empties it again. Tab leaves an
// empty field for the next box, as it leaves a filled one after its year.
#pragma once

#include <QDate>
#include <QDateEdit>

namespace veltrano {

class NullableDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit NullableDateEdit(QWidget* parent = nullptr);

    // Invalid when empty. Use these rather than date(): an empty field holds
    // the sentinel date internally.
    QDate Value() const;
    // An invalid date empties the field; a date on or before the sentinel
    // cannot be held and empties it too.
    void SetValue(const QDate& date);
    bool IsEmpty() const;
    void Clear();

    // The internal stand-in for "no date", kept as the minimum of the editor.
    static QDate EmptyDate();

signals:
    // The new value, invalid when the field became empty.
    void valueChanged(const QDate& value);

protected:
    void stepBy(int steps) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace veltrano
