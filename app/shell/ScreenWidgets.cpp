/*
 * Builds the boxes, buttons and page layouts that document screens have in common. The small
 * makers give a widget its parent and object name, and the document buttons are built on them, so
 * their names and captions are fixed in one switch. The page functions create a page widget with
 * its layout, arrange boxes the caller has already made, and return the page for the caller to
 * place. Optional captions and boxes choose between layouts, and optional out-pointers hand back
 * parts the caller wants to extend.
 */
#include "app/shell/ScreenWidgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/ZRGBL.h"
#include "platform/ui/NullableDateEdit.h"
#include "platform/ui/ScreenFrame.h"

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

QPushButton* MakeDocumentButton(QWidget* screen, DocumentButton which) {
    switch (which) {
    case DocumentButton::Ok: return NamedButton(screen, "cmdOK", "O&K");
    case DocumentButton::Cancel: return NamedButton(screen, "cmdCancel", "&Cancel");
    case DocumentButton::Print: return NamedButton(screen, "cmdPrint", "&Print");
    case DocumentButton::Options: return NamedButton(screen, "cmdOptions", "Options");
    case DocumentButton::AddRow: return NamedButton(screen, "cmdAddRow", "Add Row");
    case DocumentButton::DeleteRow: return NamedButton(screen, "cmdDeleteRow", "Delete Row");
    case DocumentButton::ShowReceiptDetails: return NamedButton(screen, "cmdShowReceiptDetails", "Show Details...");
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return nullptr;
}

void SetDocumentClosing(ScreenFrame& screen, const ZRGBL& g, QAbstractButton* cancel) {
    screen.SetCancelButton(cancel);
    // The setting is read through the reference when the screen calls this function, so a later
    // change of gFormCloseCnf counts; g must live as long as the screen can call it.
    screen.SetCloseSetting([&g] { return g.gFormCloseCnf; });
}

void MakeInvoiceButtons(ScreenFrame& screen, const ZRGBL& g, QPushButton*& ok, QPushButton*& cancel,
                        QPushButton*& print, QPushButton*& options, QPushButton*& addRow,
                        QPushButton*& deleteRow, QPushButton*& showReceiptDetails) {
    ok = MakeDocumentButton(&screen, DocumentButton::Ok);
    cancel = MakeDocumentButton(&screen, DocumentButton::Cancel);
    print = MakeDocumentButton(&screen, DocumentButton::Print);
    options = MakeDocumentButton(&screen, DocumentButton::Options);
    addRow = MakeDocumentButton(&screen, DocumentButton::AddRow);
    deleteRow = MakeDocumentButton(&screen, DocumentButton::DeleteRow);
    showReceiptDetails = MakeDocumentButton(&screen, DocumentButton::ShowReceiptDetails);
    // Must follow the making of the buttons: before that, cancel still holds whatever the caller's
    // pointer held.
    SetDocumentClosing(screen, g, cancel);
}

QLabel* AddCaptionedRow(QGridLayout* layout, int row, const char* caption, QWidget* a, QWidget* b) {
    // The layout must already be installed on its page, because parentWidget() is null until then
    // and the label would start without an owner.
    auto* label = new QLabel(caption, layout->parentWidget());
    layout->addWidget(label, row, 0);
    layout->addWidget(a, row, 1);
    if (b) layout->addWidget(b, row, 2);
    return label;
}

QWidget* ItemsPage(QWidget* screen, const ItemsBoxes& boxes) {
    auto* items = new QWidget(screen);
    auto* itemsLayout = new QVBoxLayout(items);
    // Stretch 1 gives the spare height to the grid; the row below keeps its own height.
    itemsLayout->addWidget(boxes.lines, 1);
    auto* itemsFoot = new QHBoxLayout;
    itemsFoot->addWidget(boxes.addRow);
    itemsFoot->addWidget(boxes.deleteRow);
    itemsFoot->addWidget(boxes.displaySpecs);
    itemsFoot->addStretch();
    itemsFoot->addWidget(new QLabel("Total Qty.", screen));
    itemsFoot->addWidget(boxes.totalQty);
    auto* amount = new QLabel(boxes.amountCaption, screen);
    if (boxes.amountLabel) *boxes.amountLabel = amount;
    itemsFoot->addWidget(amount);
    itemsFoot->addWidget(boxes.totalAmount);
    // Adding the row to the page's layout also makes the widgets placed in it children of the
    // items page.
    itemsLayout->addLayout(itemsFoot);
    if (boxes.foot) *boxes.foot = itemsFoot;
    return items;
}

QWidget* ReceivablePage(QWidget* screen, const ReceivableBoxes& boxes, QGridLayout** layoutOut) {
    auto* page = new QWidget(screen);
    auto* layout = new QGridLayout(page);
    // Both forms leave row 2 for the received money; without a caption the due date moves up into
    // row 0 and row 1 stays empty.
    if (boxes.dueDateCaption) {
        AddCaptionedRow(layout, 0, boxes.creditCaption, boxes.credit);
        AddCaptionedRow(layout, 1, boxes.dueDateCaption, boxes.dueDate);
    } else {
        AddCaptionedRow(layout, 0, boxes.creditCaption, boxes.credit, boxes.dueDate);
    }
    // The stretch goes to row 2 only when that row is empty and no caller asked for the layout; a
    // row added there later would otherwise grow with the page.
    if (boxes.received)
        AddCaptionedRow(layout, 2, "Amt Received", boxes.received, boxes.details);
    else if (!layoutOut)
        layout->setRowStretch(2, 1);
    if (layoutOut) *layoutOut = layout;
    return page;
}

QWidget* GeneralPage(QWidget* screen, const GeneralBoxes& b, QGridLayout** layoutOut) {
    auto* page = new QWidget(screen);
    auto* layout = new QGridLayout(page);
    // With a caption the date moves to column 3, in line with the names below; without one it
    // takes column 2.
    if (b.orderDateCaption) {
        AddCaptionedRow(layout, 0, "Order No.", b.orderNo);
        layout->addWidget(new QLabel(b.orderDateCaption, page), 0, 2);
        layout->addWidget(b.orderDate, 0, 3);
    } else {
        AddCaptionedRow(layout, 0, "Order No.", b.orderNo, b.orderDate);
    }
    AddCaptionedRow(layout, 1, b.brokerCaption, b.brokerCode, b.brokerList);
    layout->addWidget(b.brokerName, 1, 3);
    AddCaptionedRow(layout, 2, "Sales Man", b.salesManCode, b.salesManList);
    layout->addWidget(b.salesManName, 2, 3);
    layout->addWidget(new QLabel("Remarks", page), 3, 0);
    // The default span of 3 covers columns 1 to 3, so the remarks end level with the names.
    layout->addWidget(b.remarks, 3, 1, 1, b.remarksSpan);
    if (layoutOut) *layoutOut = layout;
    return page;
}

}  // namespace veltrano
