// What a report step asks of the report engine, with the two faces the
// screens use: the control face (report file, formulas by slot as
// "name=value" texts, selection formula, data files, destination, print file
// type by its list index, window title and options, printer) and the designer
// object face (formula fields and parameter fields set by name, record
// selection formula, table locations, stored-procedure parameters).
//
// Data binding: the company database is the connection handed over by
// BindConnection. Table locations and data files are kept as the binding
// steps write them, but the data is always read through that connection; the
// definition's own SQL names the tables.
//
// Run() loads the definition, reads and lays out the data and delivers it to
// the destination. It returns the outcome; on failure nothing is printed,
// shown or written, and nothing of an earlier run is delivered.
// Read next: ReportEngine.h, ReportOutput.h.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportRows.h"

namespace veltrano {

enum class ReportDestination { Window = 0, Printer = 1, File = 2 };

// What a file destination writes. The print file type list of the criteria
// screen maps onto these; its other entries are not available.
enum class ExportFormat {
    None, Text, TabSeparated, Csv, Html, Pdf, Record, Dif, CharacterSeparated, Rtf,
    Xlsx,  // a workbook of one sheet
    Wk1,   // the 1-2-3 worksheet, release 2
    Wks,   // the 1-2-3 worksheet, release 1A
    Wk3,   // the 1-2-3 worksheet, release 3
    Docx   // a word processor document holding the report as a table
};

// The two characters of a character separated export, each one character
// (a UTF-8 sequence counts as one); the defaults make it CSV.
struct ExportSeparation {
    std::string separator = ",";
    std::string quote = "\"";
};

struct ReportOutcome {
    bool ok = true;
    std::string message;
    // The number of the error that failed the run; 0 for a request refused
    // by its own checks (no file name, a type that cannot be written).
    long number = 0;
    explicit operator bool() const { return ok; }
};

// Writes a text export to `path`: created with mode 0600 beside the target and
// renamed over it only once every byte is written, so a failed write (no
// folder, no permission, a full disk) is a failed outcome naming the file and
// never leaves half a file or a file others can read. The viewer's Export and
// a run to a file both write through here.
ReportOutcome WriteReportFile(const std::string& path, const std::string& text);

class ReportRequest {
public:
    // --- control face ---
    // Back to a fresh request (the connection and report folder are kept).
    void Reset();
    void SetReportFolder(std::string folder) { reportFolder_ = std::move(folder); }
    const std::string& ReportFolder() const { return reportFolder_; }
    // A bare name, looked up in the report folder; a run refuses a path.
    void SetReportFileName(std::string name) { reportFileName_ = std::move(name); }
    const std::string& ReportFileName() const { return reportFileName_; }
    // "name=formula text", as the formula slots take it.
    void SetFormula(int slot, std::string text);
    const std::map<int, std::string>& Formulas() const { return slots_; }
    void SetSelectionFormula(std::string text) { selection_ = std::move(text); }
    const std::string& SelectionFormula() const { return selection_; }
    void SetGroupSelectionFormula(std::string text) { groupSelection_ = std::move(text); }
    const std::string& GroupSelectionFormula() const { return groupSelection_; }
    void SetDataFile(int index, std::string location);
    std::string DataFile(int index) const;
    void SetConnect(std::string connect) { connect_ = std::move(connect); }
    void SetDestination(ReportDestination d) { destination_ = d; }
    ReportDestination Destination() const { return destination_; }
    // Index into the print file type list of the criteria screen.
    void SetPrintFileType(int index);
    int PrintFileType() const { return printFileType_; }
    // Our own formats, PDF among them.
    void SetExportFormat(ExportFormat format) { exportFormat_ = format; printFileType_ = -1; }
    ExportFormat Format() const { return exportFormat_; }
    // The characters a character separated export uses.
    void SetSeparation(ExportSeparation separation) { separation_ = std::move(separation); }
    const ExportSeparation& Separation() const { return separation_; }
    void SetPrintFileName(std::string path) { printFileName_ = std::move(path); }
    const std::string& PrintFileName() const { return printFileName_; }
    void SetWindowTitle(std::string title) { windowTitle_ = std::move(title); }
    const std::string& WindowTitle() const { return windowTitle_; }
    void SetWindowMaximized(bool on) { windowMaximized_ = on; }
    bool WindowMaximized() const { return windowMaximized_; }
    void SetShowGroupTree(bool on) { showGroupTree_ = on; }
    bool ShowGroupTree() const { return showGroupTree_; }
    // Whether the viewer window offers Print and Export: off until the
    // caller, which checked the user's print right, says so.
    void SetPrintAllowed(bool on) { printAllowed_ = on; }
    bool PrintAllowed() const { return printAllowed_; }
    void SetPrinter(std::string driver, std::string name, std::string port);
    const std::string& PrinterDriver() const { return printerDriver_; }
    const std::string& PrinterName() const { return printerName_; }
    const std::string& PrinterPort() const { return printerPort_; }

    // --- designer object face ---
    void SetFormulaField(const std::string& name, std::string text) { byName_[name] = std::move(text); }
    const std::map<std::string, std::string>& FormulaFields() const { return byName_; }
    void SetRecordSelectionFormula(std::string text) { SetSelectionFormula(std::move(text)); }
    void SetParameterField(const std::string& name, Value value) { parameters_[name] = std::move(value); }
    const std::map<std::string, Value>& ParameterFields() const { return parameters_; }
    void SetTableLocation(int index, std::string location) { SetDataFile(index - 1, std::move(location)); }
    // What a report step sets on one sub-report (by its name in the
    // definition): its own record selection, added to the link with the main
    // row, and its formula fields.
    struct SubreportBinding {
        std::string selectionFormula;
        std::map<std::string, std::string> formulaFields;
    };
    SubreportBinding& OpenSubreport(const std::string& name) { return subreports_[name]; }
    const std::map<std::string, SubreportBinding>& Subreports() const { return subreports_; }
    // Values for the "?" of the definition's from/where, in order.
    void SetStoredProcParam(int index, Value value);
    const std::vector<Value>& StoredProcParams() const { return procParams_; }
    // Formula values worked out from the rows the run reads (ReportRows.h);
    // none by default.
    void SetRowsFormulas(RowsFormulas formulas) { rowsFormulas_ = std::move(formulas); }
    const RowsFormulas& FormulasFromRows() const { return rowsFormulas_; }

    // --- data binding ---
    void BindConnection(Connection& connection) { connection_ = &connection; }
    Connection* BoundConnection() const { return connection_; }

    // --- running ---
    // Runs and delivers to the destination. The document of the last
    // successful run is kept for the viewer; a failed run clears it.
    ReportOutcome Run();
    const ReportDocument& Document() const { return document_; }
    // The SQL of the last run and its parameters, for diagnosis.
    const std::string& LastStatement() const { return lastStatement_; }
    const Params& LastParams() const { return lastParams_; }
    int LastQueryCount() const { return lastQueries_; }
    // Where the last run spent its time, in seconds: reading the data (the
    // query and its rows), laying it out (selection, sorting, groups, bands
    // and pages) and delivering it (drawing or writing the file). A PDF is
    // drawn while it is laid out: its output is what remains once the layout
    // is done.
    struct Times {
        double read = 0, layout = 0, output = 0;
    };
    const Times& LastTimes() const { return times_; }
    void NoteTimes(double read, double layout) {
        times_.read = read;
        times_.layout = layout;
    }
    // Kept by the engine as it reads; cleared when a build starts.
    void ClearStatements() {
        lastStatement_.clear();
        lastParams_.clear();
        lastQueries_ = 0;
        times_ = {};
    }
    void NoteStatement(std::string sql, Params params) {
        lastStatement_ = std::move(sql);
        lastParams_ = std::move(params);
        ++lastQueries_;
    }

    // The format of a print file type list index: 0 record, 1 and 6 tab
    // separated, 2 and 25 text, 3 DIF, 4 CSV, 5 character separated, 8 to 10
    // and 19 a workbook, 11 WK1, 12 WK3, 13 WKS, 15 RTF, 17 a word processor
    // document, 20 to 23 HTML, 26 PDF; None for the others.
    static ExportFormat FormatOfPrintFileType(int index);
    // Why print file type `index` cannot be written, said before anything is
    // asked of the user; "" when it can.
    static std::string UnavailableTypeMessage(int index);

private:
    std::string reportFolder_;
    std::string reportFileName_;
    std::map<int, std::string> slots_;
    std::map<std::string, std::string> byName_;
    std::map<std::string, Value> parameters_;
    std::map<std::string, SubreportBinding> subreports_;
    std::string selection_, groupSelection_;
    std::vector<std::string> dataFiles_;
    std::string connect_;
    ReportDestination destination_ = ReportDestination::Window;
    int printFileType_ = 2;
    ExportFormat exportFormat_ = ExportFormat::Text;
    std::string printFileName_;
    ExportSeparation separation_;
    std::string windowTitle_;
    bool windowMaximized_ = true;
    bool showGroupTree_ = false;
    bool printAllowed_ = false;
    std::string printerDriver_, printerName_, printerPort_;
    std::vector<Value> procParams_;
    RowsFormulas rowsFormulas_;
    Connection* connection_ = nullptr;
    ReportDocument document_;
    std::string lastStatement_;
    Params lastParams_;
    int lastQueries_ = 0;
    Times times_;
};

}  // namespace veltrano
