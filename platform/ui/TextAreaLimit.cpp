/*
 * Each text change runs one guarded handler on the box; the handler's own setPlainText fires it
 * again, and that nested run returns at the length test.
 */
#include "platform/ui/TextAreaLimit.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include "platform/ui/HandlerGuard.h"

namespace veltrano {

void LimitTextLength(QPlainTextEdit* box, int maxLength) {
    QObject::connect(box, &QPlainTextEdit::textChanged, box, Guard([box, maxLength] {
                         const QString text = box->toPlainText();
                         if (text.size() <= maxLength) return;
                         box->setPlainText(text.left(maxLength));
                         // setPlainText leaves the cursor at the start, so typing would otherwise
                         // continue there.
                         box->moveCursor(QTextCursor::End);
                     }));
}

}  // namespace veltrano
