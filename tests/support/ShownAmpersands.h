// What a person would see as a stray "&" on a window: a caption whose access
// key mark ("Da&te") or doubled ampersand ("Date && Time") is drawn as typed.
// Qt draws marks as underlines on buttons, check boxes, group boxes, tabs and
// labels with a buddy; labels without one, item view headings, combo box
// entries and window titles draw the text as it is. Only what is visible
// under the root is looked at. Read next: platform/ui/Captions.h.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTextDocument>
#include <QWidget>

#include <string>
#include <vector>

namespace veltrano::test {

// True when `text`, drawn as it is, shows an "&" that was meant as a mark.
inline bool ShowsMarkLiterally(const QString& text, bool doubledToo) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] == u'&') {
            if (doubledToo) return true;
            ++i;
        } else if (text[i + 1].isLetterOrNumber()) {
            return true;
        }
    }
    return false;
}

// Each stray "&" under `root` as "Class objectName: text".
inline std::vector<std::string> ShownAmpersands(QWidget& root) {
    std::vector<std::string> found;
    auto note = [&](const QObject& where, const QString& text) {
        found.push_back(std::string(where.metaObject()->className()) + " " + where.objectName().toStdString() + ": " +
                        text.toStdString());
    };
    if (root.isWindow() && ShowsMarkLiterally(root.windowTitle(), false)) note(root, root.windowTitle());
    QList<QWidget*> widgets = root.findChildren<QWidget*>();
    widgets.prepend(&root);
    for (QWidget* w : widgets) {
        if (w != &root && !w->isVisibleTo(&root)) continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            const bool rich = label->textFormat() == Qt::RichText ||
                              (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
            if (!rich && !label->buddy() && ShowsMarkLiterally(label->text(), true)) note(*label, label->text());
        } else if (auto* header = qobject_cast<QHeaderView*>(w)) {
            QAbstractItemModel* model = header->model();
            if (!model) continue;
            const int count = header->orientation() == Qt::Horizontal ? model->columnCount() : model->rowCount();
            for (int s = 0; s < count; ++s) {
                if (header->isSectionHidden(s)) continue;
                const QString text = model->headerData(s, header->orientation(), Qt::DisplayRole).toString();
                if (ShowsMarkLiterally(text, true)) note(*header, text);
            }
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                if (ShowsMarkLiterally(combo->itemText(i), false)) note(*combo, combo->itemText(i));
        }
    }
    return found;
}

}  // namespace veltrano::test
