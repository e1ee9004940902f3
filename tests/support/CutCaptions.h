// What a person would see cut on a window at the size it is shown: a caption
// of a label, button, check box, group box or tab, a column heading, or a
// tree's entry whose text is wider (or, for labels and buttons of several
// lines, taller) than the room the control gives it; a button with neither
// text nor icon; a grid too short for two whole rows (one when it holds
// one). The text is measured as drawn - access key marks of controls that
// take them are underlines, not letters - in the control's own font, and the
// room is what the style leaves inside margins, frames, indicators and icons.
// Only what is visible under the root is looked at.
// Read next: ShownAmpersands.h.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>
#include <QWidget>


namespace veltrano::test {

// `text` as a control that underlines its access key draws it.
inline QString WithoutMarks(const QString& text) {
    // A mark and the letter it underlines become the letter alone, so "Save &As" gives "Save As".
    // A doubled mark gives one, since the second is copied without being looked at again: "R&&D"
    // gives "R&D". A mark at the very end has nothing to underline and stays.
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    return shown;
}

// The widest line of `text`.
inline int TextWidth(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    // The advance of a whole text would run its lines together, so each line is measured alone and
    // the widest counts. An empty text gives 0.
    for (const QString& line : text.split(u'\n')) widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Each cut caption under `root` as "Class objectName: text (needs N, has M)".
inline std::vector<std::string> CutCaptions(QWidget& root) {
    std::vector<std::string> found;
    // The word in `what` follows the number needed and names what is short: "wide", "high", or a
    // phrase of its own where a pixel count is not the point.
    auto note = [&](const QObject& where, const QString& text, int needs, int has, const char* what = "wide") {
        found.push_back(std::string(where.metaObject()->className()) + " " + where.objectName().toStdString() + ": \"" +
                        text.toStdString() + "\" needs " + std::to_string(needs) + " " + what + ", has " +
                        std::to_string(has));
    };
    QList<QWidget*> widgets = root.findChildren<QWidget*>();
    // findChildren gives only descendants, so the root is added by hand; otherwise a root that is
    // itself a label or a grid would go unmeasured.
    widgets.prepend(&root);
    for (QWidget* w : widgets) {
        // Visibility is asked relative to the root, so a window not yet shown can still be
        // measured, while controls on a hidden page or hidden on purpose are passed over.
        if (w != &root && !w->isVisibleTo(&root)) continue;
        const QFontMetrics metrics(w->font());
        if (auto* label = qobject_cast<QLabel*>(w)) {
            // A label showing a picture draws no text, so there is nothing to be cut.
            if (label->text().isEmpty() || !label->pixmap().isNull()) continue;
            // With AutoText the label decides from the text itself whether it is rich, so the same
            // Qt test is asked here. Measuring the tags as plain letters would report cuts nobody
            // sees.
            const bool rich = label->textFormat() == Qt::RichText ||
                              (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
            QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                        -label->margin());
            // An indent of zero or less adds nothing to the margins already taken off; a positive
            // one narrows the room further, from the left.
            if (label->indent() > 0) room.adjust(label->indent(), 0, 0, 0);
            if (rich) {
                QTextDocument document;
                document.setDefaultFont(label->font());
                // A text document keeps a margin of its own by default, which would add to the
                // size needed although the label's margins are already out of the room.
                document.setDocumentMargin(0);
                document.setHtml(label->text());
                if (label->wordWrap()) {
                    // A wrapping text takes the width it is given and grows downwards, so only its
                    // height can be too much. A text that does not wrap is checked by its width
                    // below.
                    document.setTextWidth(room.width());
                    const int needs = int(document.size().height());
                    if (needs > room.height()) note(*label, label->text(), needs, room.height(), "high");
                } else {
                    const int needs = int(document.idealWidth());
                    if (needs > room.width()) note(*label, label->text(), needs, room.width());
                }
                continue;
            }
            // A label treats the mark as an access key only when it has a buddy to pass the focus
            // to. Without one the character is drawn, and so has to be measured.
            const QString shown = label->buddy() ? WithoutMarks(label->text()) : label->text();
            if (label->wordWrap()) {
                // The text is laid out in the width of the room and may run past its bottom; the
                // height that comes back is what the wrapped lines need. In a room 30 high, three
                // lines of 15 need 45 and are noted.
                const int needs = metrics.boundingRect(room, Qt::TextWordWrap | int(label->alignment()), shown).height();
                if (needs > room.height()) note(*label, shown, needs, room.height(), "high");
                continue;
            }
            const int needs = TextWidth(metrics, shown);
            if (needs > room.width()) note(*label, shown, needs, room.width());
            // Line spacing includes the gap below a line, which the last line does not need. Two
            // lines with a spacing of 16 and a gap of 2 need 30, not 32. Width and height are
            // checked apart, so one label can be noted twice.
            const int high = int(shown.count(u'\n') + 1) * metrics.lineSpacing() - metrics.leading();
            if (high > room.height()) note(*label, shown, high, room.height(), "high");
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            // With no caption there is no width to compare. An icon is enough for the button to be
            // understood; with neither, a line is noted that needs 1 and has 0.
            if (button->text().isEmpty()) {
                if (button->icon().isNull()) note(*button, "", 1, 0, "caption or icon");
                continue;
            }
            // The option is filled by hand from the button, because the style works out the room
            // for the contents from it, not from the caption as drawn.
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            option.icon = button->icon();
            option.iconSize = button->iconSize();
            const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            int room = contents.width();
            // Icon and caption share the contents, so the icon's width and a gap of 4 come off the
            // room. Contents of 80 with an icon of 16 leave 60 for the text.
            if (!button->icon().isNull()) room -= button->iconSize().width() + 4;
            const QString shown = WithoutMarks(button->text());
            const int needs = TextWidth(metrics, shown);
            if (needs > room) note(*button, shown, needs, room);
            const int high = int(shown.count(u'\n') + 1) * metrics.lineSpacing() - metrics.leading();
            // Height is checked only for captions of several lines; a button with a single line is
            // judged by its width alone.
            if (shown.contains(u'\n') && high > contents.height()) note(*button, shown, high, contents.height(), "high");
        } else if (auto* tool = qobject_cast<QToolButton*>(w)) {
            // A button set to show only its icon still counts as showing text when it has no icon.
            // Its text is then measured instead of the button being passed over.
            const bool textShown = tool->toolButtonStyle() != Qt::ToolButtonIconOnly || tool->icon().isNull();
            if (tool->text().isEmpty() || !textShown) {
                if (tool->icon().isNull() && tool->arrowType() == Qt::NoArrow)
                    note(*tool, "", 1, 0, "caption or icon");
                continue;
            }
            // Here the needs grow instead of the room shrinking: 6 pixels are added to the text,
            // and an icon beside it adds its width and 4 more. The sum is held against the whole
            // width of the button.
            int needs = TextWidth(metrics, WithoutMarks(tool->text())) + 6;
            if (tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !tool->icon().isNull())
                needs += tool->iconSize().width() + 4;
            if (needs > tool->width()) note(*tool, WithoutMarks(tool->text()), needs, tool->width());
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            // Both kinds share this base, and the test above has already made sure of the type, so
            // a static cast is enough.
            auto* box = static_cast<QAbstractButton*>(w);
            if (box->text().isEmpty()) continue;
            QStyleOptionButton option;
            option.initFrom(box);
            option.text = box->text();
            const bool check = qobject_cast<QCheckBox*>(w);
            // Check boxes and radio buttons have separate indicators, so the style is asked for
            // the contents of the right kind; what it gives is the room beside the indicator.
            const QRect room = box->style()->subElementRect(
                check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, box);
            const QString shown = WithoutMarks(box->text());
            const int needs = TextWidth(metrics, shown);
            // The style leaves a pixel or two of its focus frame around the text.
            if (needs > room.width() + 2) note(*box, shown, needs, room.width());
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            if (group->title().isEmpty()) continue;
            QStyleOptionGroupBox option;
            // initFrom fills only what is common to all widgets. Title, frame, alignment and the
            // parts present are set after it, as the style places the title by them; a check box
            // in the title pushes the text to the right.
            option.initFrom(group);
            option.text = group->title();
            option.lineWidth = 1;
            option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            if (group->isCheckable()) option.subControls |= QStyle::SC_GroupBoxCheckBox;
            option.textAlignment = group->alignment();
            const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                               QStyle::SC_GroupBoxLabel, group);
            const QString shown = WithoutMarks(group->title());
            // The title is measured from where it starts to the edge of the box. A title starting
            // at 10 with a text of 95 needs 105, and is noted in a box 100 wide.
            const int needs = label.left() + TextWidth(metrics, shown);
            if (needs > group->width()) note(*group, shown, needs, group->width());
        } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (!tabs->isTabVisible(i)) continue;
                // Tabs are not widgets of their own, so the bar is asked for each one's rectangle,
                // and the style for the part of it left to the text.
                const QRect tab = tabs->tabRect(i);
                const QString shown = WithoutMarks(tabs->tabText(i));
                QStyleOptionTab option;
                option.initFrom(tabs);
                option.rect = tab;
                option.text = tabs->tabText(i);
                option.shape = tabs->shape();
                const QRect room = tabs->style()->subElementRect(QStyle::SE_TabBarTabText, &option, tabs);
                const int needs = TextWidth(metrics, shown);
                if (needs > room.width()) note(*tabs, shown, needs, room.width());
                else if (tab.right() > tabs->width() || tab.left() < 0)
                    note(*tabs, shown, tab.right() + 1, tabs->width(), "across the tab bar");
            }
        } else if (auto* header = qobject_cast<QHeaderView*>(w)) {
            QAbstractItemModel* model = header->model();
            // Row headings are left out. The headers of grids and trees come by here as well,
            // being child widgets of their views.
            if (!model || header->orientation() != Qt::Horizontal) continue;
            const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            for (int s = 0; s < model->columnCount(); ++s) {
                // A hidden column, or one narrowed to nothing, shows no heading to be cut.
                if (header->isSectionHidden(s) || header->sectionSize(s) == 0) continue;
                const QString text = model->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString();
                if (text.isEmpty()) continue;
                QFont font = header->font();
                // The model may give a heading its own font, for instance a bold one, which is
                // wider than the header's. Measuring in the header's font would then miss a cut.
                const QVariant own = model->headerData(s, Qt::Horizontal, Qt::FontRole);
                if (own.canConvert<QFont>()) font = own.value<QFont>();
                const int needs = TextWidth(QFontMetrics(font), text) + 2 * margin;
                const int has = header->sectionSize(s);
                if (needs > has) note(*header, text, needs, has);
                const int high = int(text.count(u'\n') + 1) * QFontMetrics(font).height();
                if (high > header->height()) note(*header, text, high, header->height(), "high");
            }
        } else if (auto* tree = qobject_cast<QTreeView*>(w)) {
            QAbstractItemModel* model = tree->model();
            if (!model) continue;
            const int viewport = tree->viewport()->width();
            // Entries still to be opened wait on a stack that starts with the invisible root. Only
            // expanded entries are pushed, so what lies under a closed branch is neither visited
            // nor measured.
            std::vector<QModelIndex> open{QModelIndex()};
            while (!open.empty()) {
                const QModelIndex parent = open.back();
                open.pop_back();
                for (int r = 0; r < model->rowCount(parent); ++r) {
                    const QModelIndex index = model->index(r, 0, parent);
                    if (tree->isExpanded(index)) open.push_back(index);
                    const QRect cell = tree->visualRect(index);
                    // An entry without a rectangle is not laid out in the view and has no room to
                    // compare.
                    if (cell.isEmpty()) continue;
                    const QString text = index.data(Qt::DisplayRole).toString();
                    int needs = TextWidth(metrics, text) + 8;
                    if (!index.data(Qt::DecorationRole).isNull()) needs += tree->iconSize().width() + 4;
                    // The room ends at the cell or at the edge of the view, whichever comes first.
                    // QRect's right() is the last pixel inside, hence the 1: a cell from 20 to 119
                    // in a view 100 wide has min(120, 100) - 20 = 80.
                    const int has = std::min(cell.right() + 1, viewport) - cell.left();
                    if (needs > has) note(*tree, text, needs, has);
                }
            }
        } else if (auto* grid = qobject_cast<QTableView*>(w)) {
            QAbstractItemModel* model = grid->model();
            if (!model) continue;
            // An empty grid, or one whose first row is hidden, has no row to measure, so the
            // default height stands in for it.
            const int row = model->rowCount() > 0 && !grid->isRowHidden(0) ? grid->rowHeight(0)
                                                                          : grid->verticalHeader()->defaultSectionSize();
            if (row < metrics.height() + 2) note(*grid, "row", metrics.height() + 2, row, "high");
            // Only a grid with exactly one row is let off with room for one; an empty grid must
            // already have room for two. With rows of 20, a view 35 high is noted as needing 40.
            const int rows = model->rowCount() == 1 ? 1 : 2;
            const int has = grid->viewport()->height();
            if (rows * row > has) note(*grid, QString::number(rows) + " rows", rows * row, has, "high");
        }
    }
    return found;
}

}  // namespace veltrano::test
