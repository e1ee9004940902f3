/*
 * Turns the settings of a report step into one delivered report: refuses what cannot be delivered,
 * has the report laid out, and hands it to a file, a window or a printer. Text exports are written
 * here; window, printer and PDF go through the one output object installed for the process, so it
 * must be installed before such a run. Run takes one of three routes: a layout the window goes on
 * with, a layout drawn to PDF as it grows, or a document built whole first. Errors raised while a
 * report is started or built come back as failed outcomes carrying the error's text.
 */
#include "platform/report/ReportRequest.h"

#include <chrono>
#include <cstdio>
#include <limits>
#include <unistd.h>

#include "common/Error.h"
#include "platform/config/PrivateFile.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportOutput.h"

namespace veltrano {
namespace {

// Borrowed, not owned: nothing here deletes it, so whoever installs an output keeps it alive while
// runs may use it. Null until the first install.
ReportOutput* gOutput = nullptr;

// Written beside the target and renamed over it, so a failed write never
// leaves half a file where a reader expects a report.
ReportOutcome WriteFile(const std::string& path, const std::string& text) {
    if (std::optional<std::string> why = WhyNoFileCanBeWrittenAt(path))
        return {false, "The file cannot be written: " + path + ". " + *why, kErrFileAccess};
    // CreateWorkFile gives back only a descriptor, so the name is worked out here from the same
    // path; the removals and the rename below depend on both meaning the same file.
    const std::string temp = WorkFileOf(path).string();
    {
        int fd = -1;
        try {
            fd = CreateWorkFile(path);
        } catch (const Error& e) {
            return {false, "The file cannot be written: " + path + ". " + e.Description(), e.Number()};
        }
        std::FILE* out = ::fdopen(fd, "wb");
        // A failed fdopen leaves the descriptor with the caller. Once it succeeds the stream owns
        // it, and fclose alone closes it.
        if (!out) ::close(fd);
        // An empty text counts as written: 0 bytes asked, 0 returned, so the result is an empty
        // file.
        const bool written = out && std::fwrite(text.data(), 1, text.size(), out) == text.size();
        // fclose stands before the test of `written` so that the stream is closed after a short
        // write too. Its result matters as well: buffered bytes may reach the disk only here, and
        // a full disk shows then.
        if (!out || std::fclose(out) != 0 || !written) {
            std::remove(temp.c_str());
            return {false, "The file cannot be written: " + path};
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return {false, "The file cannot be written: " + path};
    }
    return {};
}

}  // namespace

ReportOutcome WriteReportFile(const std::string& path, const std::string& text) { return WriteFile(path, text); }

// Hands back the output it replaces, so a caller can put that one back later. Installing null
// leaves only the text exports able to run.
ReportOutput* InstallReportOutput(ReportOutput* output) {
    ReportOutput* previous = gOutput;
    gOutput = output;
    return previous;
}

ReportOutput* CurrentReportOutput() { return gOutput; }

ReportOutcome ReportOutput::ShowLayout(const std::shared_ptr<ReportLayout>& layout, const ReportRequest& request) {
    // The largest int stands for "all pages": the window gets a finished document here, not a
    // first page with the rest to follow.
    layout->LayOutPages(std::numeric_limits<int>::max());
    return ShowWindow(layout->Document(), request);
}

ReportOutcome ReportOutput::WritePdfLayout(ReportLayout& layout, const std::string& path) {
    // What laying out raises passes through to Run, whose try block around this call makes it a
    // failed outcome.
    layout.LayOutPages(std::numeric_limits<int>::max());
    return WritePdf(layout.Document(), path);
}

bool ReportOutput::PrinterAvailable(const ReportRequest&) const { return true; }

// Several indices share a format, so the index cannot be had back from it. Any index not listed,
// negative ones included, gives None, which Run refuses for a file.
ExportFormat ReportRequest::FormatOfPrintFileType(int index) {
    switch (index) {
        case 0: return ExportFormat::Record;
        case 3: return ExportFormat::Dif;
        case 5: return ExportFormat::CharacterSeparated;
        case 15: return ExportFormat::Rtf;
        case 8:
        case 9:
        case 10:
        case 19: return ExportFormat::Xlsx;
        case 11: return ExportFormat::Wk1;
        case 12: return ExportFormat::Wk3;
        case 13: return ExportFormat::Wks;
        case 17: return ExportFormat::Docx;
        case 1:
        case 6: return ExportFormat::TabSeparated;
        case 2:
        case 25: return ExportFormat::Text;
        case 4: return ExportFormat::Csv;
        case 20:
        case 21:
        case 22:
        case 23: return ExportFormat::Html;
        case 26: return ExportFormat::Pdf;
        default: return ExportFormat::None;
    }
}

// Index 14 gives "The export format number 14 is not available: it is a format of 16-bit programs
// only", then the list; index 99 gives the same without a reason.
std::string ReportRequest::UnavailableTypeMessage(int index) {
    if (FormatOfPrintFileType(index) != ExportFormat::None) return "";
    std::string why;
    switch (index) {
        case 7: why = ": it is the report designer's own file, which this program does not write"; break;
        case 14:
        case 16:
        case 18: why = ": it is a format of 16-bit programs only"; break;
        case 24: why = ": it writes into a database through ODBC, which this program does not do"; break;
        default: break;
    }
    return "The export format number " + std::to_string(index) + " is not available" + why +
           ". Available: Record, Tab separated, Text, DIF, CSV, Character Separated, Excel, Lotus WK1, WK3 and WKS, "
           "RTF, Word for Windows, HTML and PDF.";
}

void ReportRequest::Reset() {
    // Both are copied out before the whole object is overwritten. A member added later is reset
    // with the rest unless it is saved and restored here too.
    Connection* connection = connection_;
    std::string folder = reportFolder_;
    *this = ReportRequest();
    connection_ = connection;
    reportFolder_ = std::move(folder);
}

void ReportRequest::SetFormula(int slot, std::string text) { slots_[slot] = std::move(text); }

void ReportRequest::SetDataFile(int index, std::string location) {
    if (index < 0) throw Error(kErrReportRun, "Report", "Invalid table number.");
    // Grows to fit and never shrinks: a first call with index 2 makes three entries, 0 and 1
    // empty. SetTableLocation counts from 1, so its table 0 arrives as -1 and is refused above.
    if (dataFiles_.size() <= static_cast<size_t>(index)) dataFiles_.resize(static_cast<size_t>(index) + 1);
    dataFiles_[static_cast<size_t>(index)] = std::move(location);
}

std::string ReportRequest::DataFile(int index) const {
    // An index never set reads the same as one set to an empty text.
    if (index < 0 || static_cast<size_t>(index) >= dataFiles_.size()) return "";
    return dataFiles_[static_cast<size_t>(index)];
}

void ReportRequest::SetPrintFileType(int index) {
    printFileType_ = index;
    exportFormat_ = FormatOfPrintFileType(index);
}

void ReportRequest::SetPrinter(std::string driver, std::string name, std::string port) {
    printerDriver_ = std::move(driver);
    printerName_ = std::move(name);
    printerPort_ = std::move(port);
}

void ReportRequest::SetStoredProcParam(int index, Value value) {
    if (index < 0) throw Error(kErrReportRun, "Report", "Invalid parameter number.");
    // Values are matched to the "?" marks by position, so an index skipped over stays a default
    // Value holding its place.
    if (procParams_.size() <= static_cast<size_t>(index)) procParams_.resize(static_cast<size_t>(index) + 1);
    procParams_[static_cast<size_t>(index)] = std::move(value);
}

ReportOutcome ReportRequest::Run() {
    // Cleared before the first check, so that even a request refused at once leaves no document of
    // an earlier run.
    document_ = ReportDocument();
    ClearStatements();
    // Checks that need no data come first, so a request that cannot be
    // delivered does not read the database.
    if (destination_ == ReportDestination::File) {
        if (exportFormat_ == ExportFormat::None) return {false, UnavailableTypeMessage(printFileType_)};
        if (exportFormat_ == ExportFormat::CharacterSeparated) {
            if (const std::string fault = SeparationFault(separation_); !fault.empty()) return {false, fault};
        }
        if (printFileName_.empty()) return {false, "No file name was given for the report."};
        const NamedExport named = ExportFormatForName(printFileName_, exportFormat_);
        if (named.format == ExportFormat::None) return {false, named.refusal};
        // The file's name has a say in the format, so this comes before the branches below that
        // test for PDF. The change stays on the request after the run.
        exportFormat_ = named.format;
    }
    ReportOutput* output = CurrentReportOutput();
    if (destination_ == ReportDestination::Window && output) {
        // The window shows the first page as soon as it is laid out and goes
        // on with the rest while the user reads it.
        std::shared_ptr<ReportLayout> layout;
        try {
            layout = ReportLayout::Start(*this, 1, true);
        } catch (const Error& e) {
            return {false, e.Description(), e.Number()};
        } catch (const std::exception& e) {
            return {false, e.what()};
        }
        const ReportOutcome outcome = output->ShowLayout(layout, *this);
        // Read, not taken as the PDF route does, since the window may still be laying out pages
        // from this shared layout.
        if (outcome.ok) document_ = layout->Document();
        return outcome;
    }
    if (destination_ == ReportDestination::File && exportFormat_ == ExportFormat::Pdf && output) {
        // Drawing the pages costs as much as laying them out: the output may
        // draw the first pages while the later ones are laid out.
        const auto started = std::chrono::steady_clock::now();
        std::unique_ptr<ReportLayout> layout;
        ReportOutcome outcome;
        try {
            // No page is laid out yet; the output drives that itself, so errors from reading,
            // layout and drawing all end in the catches below.
            layout = ReportLayout::Start(*this, 0);
            outcome = output->WritePdfLayout(*layout, printFileName_);
        } catch (const Error& e) {
            return {false, e.Description(), e.Number()};
        } catch (const std::exception& e) {
            return {false, e.what()};
        }
        const double all = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // Must come before the next line, which subtracts these times: 10 seconds in all, 3
        // reading and 5 laying out leave 2 for output.
        NoteTimes(layout->ReadSeconds(), layout->LayoutSeconds());
        times_.output = all - times_.read - times_.layout;
        if (outcome.ok) document_ = layout->TakeDocument();
        return outcome;
    }
    ReportDocument document;
    try {
        document = ReportEngine::Build(*this);
    } catch (const Error& e) {
        return {false, e.Description(), e.Number()};
    } catch (const std::exception& e) {
        return {false, e.what()};
    }
    ReportOutcome outcome;
    // Started after the build, so the output time covers delivery alone.
    const auto started = std::chrono::steady_clock::now();
    if (destination_ == ReportDestination::File && exportFormat_ != ExportFormat::Pdf) {
        try {
            // The export is made whole in memory before WriteFile touches the disk, so an error in
            // making it leaves an existing target as it was.
            outcome = WriteFile(printFileName_, ExportReport(document, exportFormat_, separation_));
        } catch (const Error& e) {
            outcome = {false, e.Description(), e.Number()};
        }
    } else if (!output) {
        outcome = {false, "No report output is installed for the window, the printer or PDF."};
    } else if (destination_ == ReportDestination::Printer) {
        outcome = output->Print(document, *this);
    } else {
        outcome = output->WritePdf(document, printFileName_);
    }
    times_.output = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (outcome.ok) document_ = std::move(document);
    return outcome;
}

}  // namespace veltrano
