// The credit and debit note registers: all notes (113) and one kind each
// (250 to 253), told apart by the note's two flags. One file, one set-up and
// one run; a register differs only by its row of kRegisters.
#include <array>

#include "app/reports/AccountsFrame.h"
#include "app/reports/AccountsReports.h"
#include "app/reports/ReportCriteria.h"
#include "app/reports/ReportSteps.h"
#include "platform/report/FormulaLiteral.h"

namespace veltrano {
namespace {

struct Register {
    int no;
    std::string_view caption, title;
    // The kind filter that opens the selection; empty for every note.
    // Booleans are written True/False on both engines (the engine reads -1/0
    // alike), so one text serves both kinds.
    std::string_view kind;
};

constexpr std::array kRegisters{
    Register{113, "Credit Debit Note Register - Report", "Credit Debit Note Register - Report", ""},
    Register{250, "Credit Debit Note Register(Credit Note) - Report",
             "Credit Debit Note Register (Credit Note)  - Report",
             "{CrDrNoteHdr.CrDr} = True AND {CrDrNoteHdr.Inward} = False And "},
    Register{251, "Credit Debit Note Register(Inward Debit Note) - Report",
             "Credit Debit Note Register (Inward Debit Note)  - Report",
             "{CrDrNoteHdr.CrDr} = True AND {CrDrNoteHdr.Inward} = True  And "},
    Register{252, "Credit Debit Note Register(Debit Note) - Report",
             "Credit Debit Note Register (Debit Note)  - Report",
             "{CrDrNoteHdr.CrDr} = False AND {CrDrNoteHdr.Inward} = False  And "},
    Register{253, "Credit Debit Note Register(Inward Credit Note) - Report",
             "Credit Debit Note Register (Inward Credit Note) - Report",
             "{CrDrNoteHdr.CrDr} = False AND {CrDrNoteHdr.Inward} = True  And "},
};

void SetUpCrDrNoteRegister(ReportCriteria& c) {
    c.fradate.visible = true;
    c.ChooseDateOption(0);
    SetWidth(c, true);
}

bool RunCrDrNoteRegister(ReportCriteria& c, const Register& r) {
    std::string from, to;
    c.GetDateRange(from, to);
    AccountsRun run;
    run.file = "Crdr.rpt";
    run.tables = 3;
    run.selection = NoteRegisterSelection(r.no, from, to);
    run.formulas = StandardFormulas(c, r.title, "From  " + ShownDate(from) + " To  " + ShownDate(to), 0, 1, 2, 3);
    return OutputAccountsRun(c, run);
}

}  // namespace

std::string NoteRegisterSelection(int reportNo, std::string_view from, std::string_view to) {
    std::string_view kind;
    for (const Register& r : kRegisters)
        if (r.no == reportNo) kind = r.kind;
    return std::string(kind) + "{CrDrNoteHdr.VoucherDate} >= " + FormulaDateText(from) +
           " and {CrDrNoteHdr.VoucherDate} <= " + FormulaDateText(to);
}

void RegisterNoteRegisters(ReportSteps& steps) {
    for (const Register& r : kRegisters)
        steps.Register(r.no, {std::string(r.caption), SetUpCrDrNoteRegister,
                              [&r](ReportCriteria& c) { return RunCrDrNoteRegister(c, r); }});
}

}  // namespace veltrano
