// What every document screen's Print shares on the widget side: the pick
// among the stationery layouts, the main window's preview and save-and-print
// switches, the machine's printer from the registry and the run that shows
// the report's own failure. Invoices, despatches and receipts print alike.
// Read next: app/core/DocNoScheme_Stationery.h, MainWindow.h.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/core/DocNoScheme_Stationery.h"

class QWidget;

namespace veltrano {

class ReportRequest;

// The stationery pick: the modal "Lookup" grid of the layouts (document
// name, paper type, file name, number of data files), shown also for one
// layout or none so the clerk sees what he prints on; "Look in" (starting on
// the document name) and "Find What" narrow the list (Enter in the box or
// Filter), when the list can be listed again; OK, Enter or a double click
// picks the current row, Cancel or Escape picks nothing.
using StationeryPick = DocNoScheme::StationeryChooser;
StationeryPick StationeryDialog(QWidget* parent);
// The main window's preview switch (on without a main window).
bool PreviewPressedFor(const QWidget* screen);
// The main window's save-and-print switch (off without a main window).
bool SaveAndPrintPressedFor(const QWidget* screen);

// A failed print as the document screens tell it: the error number (a
// blank before a positive one), " - " and the text; nothing for 20 and
// 20000, and the text alone for a refusal no error raised (number 0).
void ShowPrintFailure(long number, const std::string& text);
// The same with the number as plain digits, no blank before it: the cash
// and bank, stock receipt and despatch, quotation, pro forma and delivery
// note screens tell it so.
void ShowPlainPrintFailure(long number, const std::string& text);
// A failed print as the note screen tells it: the text in a box titled
// "Error Number = " and the number (a blank before a positive one), no
// icon; nothing for 20, and the text alone for a refusal no error raised.
void ShowTitledPrintFailure(long number, const std::string& text);
// The default runner: the report's own failure shown as ShowPrintFailure
// tells it. A print that no printer can take goes to the viewer instead.
void RunInvoiceReport(ReportRequest& report);
// The runner of the screens that tell a failure as ShowPlainPrintFailure.
void RunPlainReport(ReportRequest& report);
// The same runner with the failure told by `showFailure`.
void RunReportTelling(ReportRequest& report, void (*showFailure)(long number, const std::string& text));
// The printer values of the machine's default key (registry
// SOFTWARE\VELTRANO\DEFAULT), when it has one.
void SetMachinePrinter(ReportRequest& report);

}  // namespace veltrano
