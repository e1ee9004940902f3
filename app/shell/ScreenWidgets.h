// The named boxes and buttons a document screen is built from, and the
// pages the invoice and despatch screens share. Each widget carries the
// object name the screen's tests and the journeys find it by; the parent
// owns it. The pages only arrange boxes the screen made: Tab follows the
// order the screen made its boxes in, never the pages.
// Read next: app/sales/frmInvoiceScreens.h (the invoice screens' panels).
#pragma once

class QAbstractButton;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace veltrano {

class NullableDateEdit;
class ScreenFrame;
class ZRGBL;

// A text box named `name`, read-only where the screen only shows a value.
QLineEdit* NamedField(QWidget* parent, const char* name, bool readOnly = false);
// A push button named `name` with `caption` ("&" marks its mnemonic).
QPushButton* NamedButton(QWidget* parent, const char* name, const char* caption);
// A date box that may be left empty, named `name`.
NullableDateEdit* NamedDateBox(QWidget* parent, const char* name);

// The buttons every document screen names alike.
enum class DocumentButton { Ok, Cancel, Print, Options, AddRow, DeleteRow, ShowReceiptDetails };
// The button `which` with its name and caption; made where the screen calls,
// so a screen keeps its own Tab order.
QPushButton* MakeDocumentButton(QWidget* screen, DocumentButton which);
// Cancel is Escape's too, and the screen's closing question follows the
// company's setting.
void SetDocumentClosing(ScreenFrame& screen, const ZRGBL& g, QAbstractButton* cancel);

// The buttons of a receivable invoice screen, made in this order: OK,
// Cancel, Print, Options, Add Row, Delete Row and the received money's
// "Show Details..."; closing as SetDocumentClosing.
void MakeInvoiceButtons(ScreenFrame& screen, const ZRGBL& g, QPushButton*& ok, QPushButton*& cancel,
                        QPushButton*& print, QPushButton*& options, QPushButton*& addRow,
                        QPushButton*& deleteRow, QPushButton*& showReceiptDetails);

// One row of a page's grid: `caption` in the first column, `a` and `b` in
// the next two. The caption is handed back for its buddy, name or
// visibility.
QLabel* AddCaptionedRow(QGridLayout* layout, int row, const char* caption, QWidget* a, QWidget* b = nullptr);

// The items page of a document: the lines grid, and under it Add Row,
// Delete Row and the "Display Complete Specification" box, then the total
// quantity and the amount at the right. The amount's caption is handed
// back through `amountLabel` where the screen names or hides it, the row
// under the grid through `foot` for what a screen shows after the amount.
struct ItemsBoxes {
    QWidget* lines;
    QWidget* addRow;
    QWidget* deleteRow;
    QWidget* displaySpecs;
    QWidget* totalQty;
    QWidget* totalAmount;
    const char* amountCaption = "Inv.  Amount";
    QLabel** amountLabel = nullptr;
    QHBoxLayout** foot = nullptr;
};
QWidget* ItemsPage(QWidget* screen, const ItemsBoxes& boxes);

// The receivable page: the credit days and the due date, then what was
// received with its details button where the screen has them. Without a
// `dueDateCaption` the due date stands beside the credit days. A page the
// screen adds rows to (through `layout`) or that shows what was received
// keeps its rows as laid; otherwise its rows stand at the top.
struct ReceivableBoxes {
    QWidget* credit;
    QWidget* dueDate;
    QWidget* received = nullptr;
    QWidget* details = nullptr;
    const char* creditCaption = "Credi&t Days";
    const char* dueDateCaption = "Due Date";
};
QWidget* ReceivablePage(QWidget* screen, const ReceivableBoxes& boxes, QGridLayout** layout = nullptr);

// The general page: the order's number and date, the broker and the sales
// man each with their list button and name, the remarks over `remarksSpan`
// columns. Without an `orderDateCaption` the date stands beside the number.
// The page's layout is handed back for the rows a screen adds of its own.
struct GeneralBoxes {
    QWidget* orderNo;
    QWidget* orderDate;
    QWidget* brokerCode;
    QWidget* brokerList;
    QWidget* brokerName;
    QWidget* salesManCode;
    QWidget* salesManList;
    QWidget* salesManName;
    QWidget* remarks;
    int remarksSpan = 3;
    const char* orderDateCaption = "Date";
    const char* brokerCaption = "&Broker";
};
QWidget* GeneralPage(QWidget* screen, const GeneralBoxes& boxes, QGridLayout** layout = nullptr);

}  // namespace veltrano
