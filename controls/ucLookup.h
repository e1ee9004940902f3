// The lookup box: one small picture button ("cmdLookup") that opens the list
// window (frmLookup.h) over the host's connection and hands back the row the
// user picks - two chosen values (ReturnValue1/2), the whole row by field
// name (GetValue) and the AfterLookup event. With a search string set in
// advance it searches at once, takes a single match without the window and,
// unless ShowLookupIfNoRecords, skips the window when nothing matches.
//
// The host describes the query as a LookupRequest (LookupRequest.h), never as
// SQL text; every value travels as a bound parameter.
//
// A lookup started by a click shows its failures (a query the database
// refuses, a connection that cannot open) and leaves the host running; one
// started by ShowLookup passes them to the caller. Lookups do not nest.
// Read next: frmLookup.h, LookupRequest.h.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <QVariantMap>
#include <QWidget>

#include "controls/LookupRequest.h"

class QToolButton;

namespace veltrano {

class Connection;

class ucLookup : public QWidget {
    Q_OBJECT
public:
    struct Events {
        // The lookup is starting; the host may still change the request, the
        // search string or LookupCancelled.
        std::function<void()> BeforeLookup;
        // Cancelled is false when the box received return values.
        std::function<void(bool& Cancelled)> AfterLookup;
    };

    explicit ucLookup(QWidget* parent = nullptr);

    Events& Handlers() { return events_; }

    const LookupRequest& Request() const { return request_; }
    LookupRequest& Request() { return request_; }
    void SetRequest(LookupRequest request) { request_ = std::move(request); }

    // The search column at start, from 1 over the request's columns.
    int OrderByCol() const { return orderByCol_; }
    void SetOrderByCol(int column) { orderByCol_ = column; }
    // The connection to search in (not owned; opened by the search when closed).
    Connection* GetConnection() const { return connection_; }
    void SetConnection(Connection* connection) { connection_ = connection; }
    // Keys of the columns that give ReturnValue1 and ReturnValue2.
    const std::string& ReturnField1() const { return returnField1_; }
    void SetReturnField1(std::string key) { returnField1_ = std::move(key); }
    const std::string& ReturnField2() const { return returnField2_; }
    void SetReturnField2(std::string key) { returnField2_ = std::move(key); }
    // The chosen values; a lookup without a choice leaves them as they were.
    const std::string& ReturnValue1() const { return returnValue1_; }
    void SetReturnValue1(std::string value) { returnValue1_ = std::move(value); }
    const std::string& ReturnValue2() const { return returnValue2_; }
    void SetReturnValue2(std::string value) { returnValue2_ = std::move(value); }
    // Title of the list window.
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }
    // Not empty: the next lookup searches at once for it; "%" alone searches
    // at once with an empty search text (every row the conditions allow).
    const std::string& SearchString() const { return searchString_; }
    void SetSearchString(std::string text) { searchString_ = std::move(text); }
    // Whether the picture button (and ShowLookup) does anything.
    bool Enabled() const;
    void SetEnabled(bool enabled);
    QString ToolTipText() const;
    void SetToolTipText(const QString& text);
    // Set by the host to suppress the search and the window; the box never
    // resets it.
    bool LookupCancelled() const { return lookupCancelled_; }
    void SetLookupCancelled(bool cancelled) { lookupCancelled_ = cancelled; }
    bool ShowLookupIfNoRecords() const { return showIfNoRecords_; }
    void SetShowLookupIfNoRecords(bool show) { showIfNoRecords_ = show; }
    // Rows of the lookup's last listing search.
    long RecordCount() const { return recordCount_; }

    // The screen's stored layout, for the scalar settings (the request is
    // set in code): "OrderByCol" (1), "ReturnField1", "ReturnField2",
    // "ReturnValue1", "ReturnValue2", "Caption" (empty), "Enabled" (true),
    // "ToolTipText" ("Click to open lookup") and "ShowLookupIfNoRecords",
    // whose stored default is true although a newly placed box has false.
    void ReadProperties(const QVariantMap& stored);
    // Only values that differ from their defaults.
    QVariantMap WriteProperties() const;

    // The lookup, as a click runs it, except that failures reach the caller.
    void ShowLookup();

    // The value of the first column of the chosen row whose key ends with
    // FieldName (case kept). Raises kErrInvalidArgument when no row was
    // chosen or no key ends so.
    Value GetValue(std::string_view FieldName) const;
    // Every column of the chosen row; empty when none was chosen.
    const LookupRow& ChosenRow() const { return chosen_; }
    // True when the last lookup's search found nothing and skipped the window.
    bool NothingFound() const { return nothingFound_; }

    QToolButton* Button() const { return button_; }

private:
    Events events_;
    QToolButton* button_;
    LookupRequest request_;
    int orderByCol_ = 1;
    Connection* connection_ = nullptr;
    std::string returnField1_;
    std::string returnField2_;
    std::string returnValue1_;
    std::string returnValue2_;
    std::string caption_;
    std::string searchString_;
    bool lookupCancelled_ = false;
    bool showIfNoRecords_ = false;
    long recordCount_ = 0;
    LookupRow chosen_;
    bool nothingFound_ = false;
};

}  // namespace veltrano
