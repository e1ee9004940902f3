// A report definition: our own readable text file, one per report, named
// after the report file the screens ask for ("category.rpt") and kept in the
// report folder. It names the data (SQL over the company database with
// fields named Table.Field), formula and parameter fields, sort keys,
// groups, and the sections with their text and field objects. Sizes are in
// millimetres.
//
//   # comment
//   [report]
//   title = Chart of Accounts
//   paper = A4                    A4, Letter, Legal, or <width>x<height> in mm
//   orientation = portrait        or landscape
//   margin = 10
//   [data]
//   from = "CategoryMaster"       SQL text: identifiers quoted as the schema spells them;
//                                 {postings} stands for the posting table of the engine
//                                 (also inside a field's own SQL); {@Name} a formula
//                                 field's value and {@Name:dayafter} the day after a
//                                 date formula's day, each a bound parameter
//   where = ...                   optional fixed condition (no values from outside)
//   field = CategoryMaster.Categorycode          becomes "CategoryMaster"."Categorycode"
//   field = Totals.Amount := SUM("X"."Amount")   a field with its own SQL expression
//   [formulas]
//   header = ''
//   [parameters]
//   FromDate = 2007-04-01        default value (text, number, ISO date)
//   [sort]
//   key = {CategoryMaster.Categoryname} descending
//   [group 1]
//   by = {CategoryMaster.Categorycode}
//   [section GroupFooter 1]      ReportHeader, PageHeader, GroupHeader n,
//   height = 7                    Details, GroupFooter n, PageFooter, ReportFooter,
//                                 ReportFooter n (1 to 9: further parts of the
//                                 footer, after the plain one in their order,
//                                 each its own band, so a note below the
//                                 totals is a line of its own in every export)
//   newpagebefore = {@EachOnNewPage}   optional: a formula; True starts a page
//   suppress = {@IsSummary}       optional: a formula; True leaves the instance out
//   text  x=0 y=0 w=40 h=6 bold : Total
//   field x=120 y=0 w=30 h=6 align=right format=#0.00 : Sum({AccountMaster.Closingbal})
//   line  x=0 y=6 w=190
//   subreport x=10 y=6 : Lines      the sub-report's bands follow this band,
//                                   shifted right by x
//   [subreport Lines]
//   file = invlines.rpt
//   link = {InvoiceHeader.InvoiceNo} = {InvoiceDetail.InvoiceNo}
//                                   main field = sub-report field; the value
//                                   of the main row selects the sub-report's rows
//
//   [include LedgerNote.inc]      the sections of a shared file of the report
//                                 folder, read here as if written in place (a
//                                 shared file includes no other)
//
// Object options: x, y, w, h, size (points), bold, italic, align=left|center|right,
// format (a number picture such as "#0.00", or a date pattern such as
// "dd/MM/yyyy"), w=full (to the right margin, whatever the paper and
// orientation), wrap (a field whose text is longer than its width goes on
// over further lines of its height, at word breaks, and its band grows by
// them, so no text is cut). A field's content is a formula; a text's content
// is shown as is.
// Read next: ReportEngine.h (how a definition is run).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/report/Formula.h"

namespace veltrano {

enum class SectionKind { ReportHeader, PageHeader, GroupHeader, Details, GroupFooter, PageFooter, ReportFooter };

enum class TextAlign { Left, Center, Right };

struct ReportObject {
    enum class Kind { Text, Field, Line, Subreport } kind = Kind::Text;
    double x = 0, y = 0, w = 40, h = 5;
    double fontSize = 9;
    bool bold = false;
    bool italic = false;
    bool wrap = false;       // a field: long text goes on over further lines
    bool fullWidth = false;  // w=full: to the right margin
    TextAlign align = TextAlign::Left;
    std::string format;
    std::string content;     // text, or formula text for a field
    FormulaNodePtr formula;  // parsed field formula
};

struct ReportSection {
    SectionKind kind = SectionKind::Details;
    int group = 0;  // 1 = outermost, for group headers and footers; a report footer's part
    double height = 5;
    std::vector<ReportObject> objects;
    // "newpagebefore = <formula>": each instance whose formula is True
    // starts a page (unless it is at the top of one already).
    std::string newPageBefore;
    FormulaNodePtr newPageBeforeFormula;
    // "suppress = <formula>": an instance whose formula is True is not printed.
    std::string suppress;
    FormulaNodePtr suppressFormula;
    // Whether an object wraps, so an instance's height follows its text.
    bool Grows() const;
};

struct ReportField {
    std::string name;  // "Table.Field"
    std::string sql;
};

struct ReportSortKey {
    std::string formula;
    bool descending = false;
    FormulaNodePtr parsed;
};

struct ReportSubreport {
    std::string name;
    std::string file;
    // (field of this report, field of the sub-report), both "Table.Field".
    std::vector<std::pair<std::string, std::string>> links;
};

struct ReportDefinition {
    std::string name;  // base name, for messages
    std::string title;
    double pageWidth = 210, pageHeight = 297, margin = 10;
    std::string from;
    std::string where;
    // A table of `from` (as it is written there) whose stored order settles
    // rows of equal groups and sort keys, as a plain read of it finds them.
    // Named, the data is read in the report's order as its pages are laid
    // out, where nothing on a page needs rows after it (see ReportLayout).
    std::string ties;
    std::vector<ReportField> fields;
    // Formula fields in file order; names compare without case.
    std::vector<std::pair<std::string, std::string>> formulas;
    std::vector<std::pair<std::string, Value>> parameters;
    // The engine lays out groups one level inside another, recursing per
    // level; a report has a handful, and a definition with more is refused.
    static constexpr int kMaxGroups = 50;
    static constexpr int kMaxFooterParts = 9;
    std::vector<ReportSortKey> groups;  // by formula, outermost first
    std::vector<ReportSortKey> sorts;
    std::vector<ReportSection> sections;
    std::vector<ReportSubreport> subreports;

    // Raises veltrano::Error (kErrReportDefinition) naming the file and line.
    // An include is read from `folder` (none: an include is refused).
    static ReportDefinition Parse(std::string_view text, const std::string& name, const std::string& folder = "");
    static ReportDefinition Load(const std::string& path);

    const ReportSection* Section(SectionKind kind, int group = 0) const;
    int FieldIndex(std::string_view name) const;  // -1 when unknown
    const ReportSubreport* Subreport(std::string_view name) const;
};

// The width of a character where a report is written as text (the exports
// and a field's wrapping both count by it).
inline constexpr double kReportMmPerChar = 2.0;

inline constexpr long kErrReportDefinition = 20501;
inline constexpr long kErrReportFormula = 20515;
inline constexpr long kErrReportRun = 20599;

}  // namespace veltrano
