// What the code box of the report criteria screen holds, by report and by
// the second list a set-up step fills: one kind per row of the table below
// (A ledger accounts of a category type, B party accounts found on documents,
// in the bill views or in the tax registers, C brokers, salesmen, agents and
// customer groups of documents, D parties by type, E items, F documents and
// lots, G sales-tax heads, H the parties and accounts of the range-bound
// documents). Each kind gives a typed request for the grid lookup and a
// typed check of a typed code; every value travels bound, so one request
// serves both engines.
//
// Kinds whose check differs from their lookup keep the differences on
// purpose: the check of a document-based kind asks only that a document
// names the code (a closed account passes for report 1002 when an invoice
// names it), the cash-account check (A1) refuses a closed account, the
// customer-group check reads the leading number of the typed text.
// Read next: ReportCriteria.h (the caller), app/shell/ExtLookup.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/shell/ExtLookup.h"
#include "controls/LookupRequest.h"

namespace veltrano {

class ReportCriteria;

enum class CodeKind {
    None,
    A1, A2, A3, A4, A5, A6, A7,
    B1, B2, B3, B4, B5, B6, B7, B8,
    C1, C2, C3, C4,
    D1, D2, D3, D4, D5, D6, D7,
    E,
    F1, F2, F3, F4, F5,
    G,
    H1, H2, H3, H4, H5, H6, H7, H8,
};

struct CodeChoice {
    CodeKind kind = CodeKind::None;
    // C4: the quotation column (0 party, 1 salesman, 2 broker, 3 agent).
    int index = 0;
    // C1 to C3 of the bills receivable reports: the check reads the
    // receivables view their files read.
    bool receivables = false;
    // G: the tax type chosen (CST value -1, 0 or 1); none for "[ALL]".
    std::optional<int> taxType;
};

// The kind of the screen's report and lists; None when no entry is chosen.
CodeChoice CodeChoiceOf(const ReportCriteria& criteria);

struct CodeLookup {
    ExtLookupRequest request;
    int findIndex = 0;
};

// The lookup of a kind; `yearCode` for the voucher kinds H6 and H7.
CodeLookup CodeLookupOf(const CodeChoice& choice, int yearCode);

// The check of a typed code (already upper-cased): columns 0 the code and 1
// the name of the first row found.
LookupRequest CodeCheckOf(const CodeChoice& choice, std::string_view code);

}  // namespace veltrano
