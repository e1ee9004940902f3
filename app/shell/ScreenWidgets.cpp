#include "app/shell/ScreenWidgets.h"

#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/NullableDateEdit.h"

namespace veltrano {

QLineEdit* NamedField(QWidget* parent, const char* name, bool readOnly) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(readOnly);
    return e;
}

QPushButton* NamedButton(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

NullableDateEdit* NamedDateBox(QWidget* parent, const char* name) {
    auto* d = new NullableDateEdit(parent);
    d->setObjectName(name);
    return d;
}

}  // namespace veltrano
