// The file exports of a run report, read from its bands (page headers and
// footers are not exported, bar the column headings). Two readings of a
// band are shared:
//   lines    the band's objects grouped into rows by their top, each row
//            left to right (Text, TabSeparated, Html, Rtf), the column
//            headings' rows after the report header;
//   records  all the band's objects in order of position, one record per
//            band that has any (Record, Csv, CharacterSeparated, Dif, and
//            the other programs' formats below); all but Record put the
//            column headings (the page header's text objects) in a record
//            of their own after the report header, and give a subtotal's
//            or total's record (a group's or the report's footer with a
//            figure) the headings' fields, each item under the heading
//            whose edge it lines up with, blanks between (a footer printed
//            on rows whose items would share headings: a record a row).
// Widths count characters, not bytes, 2 mm a character.
//   Text          one line per row, objects placed at their column, aligned
//                 in their width; a text longer than its width is written
//                 whole, the objects after it moved right past one blank;
//   TabSeparated  the same rows, objects joined by tabs;
//   Record        one fixed-width line per record: each object cut or padded
//                 to its own width, as aligned, one after the other with no
//                 gap and nothing trimmed, so every record of one section has
//                 the same length;
//   Csv           one line per record, fields quoted when they hold a comma,
//                 quote or line break (quotes doubled); CRLF;
//   CharacterSeparated  as Csv with the separator and quote given;
//   Dif           the data interchange format: one tuple per record, every
//                 tuple as wide as the widest record (padded with empty
//                 text); fields with a number are numeric values ("0,-12.5"
//                 and "V"), others text; the report's title names the table;
//                 CRLF;
//   Html          one table row per row;
//   Rtf           a word processor document: the Text lines in a fixed-pitch
//                 font on the report's paper, bold objects bold; "\", "{",
//                 "}" escaped and characters beyond ASCII as "\uN?".
//   Xlsx          a workbook of one sheet named after the title: a row a
//                 record, figures as numbers in the field's picture, dates
//                 as dates (their picture with months and minutes written
//                 "mm"), text as text, bold kept; written by libxlsxwriter;
//   Wk1, Wks, Wk3 a 1-2-3 worksheet of release 2, 1A or 3: the same cells,
//                 labels in code page 437; WK1 and WKS give figures a fixed
//                 or comma format with the picture's decimals and dates the
//                 day-month-year format; a WK3 carries no formats (they live
//                 in a file of their own), so its dates are day numbers;
//   Docx          a word processor document on the report's paper: one
//                 table, a row a record, as wide as the widest, columns as
//                 wide as their longest text; a zip of stored entries.
// A text's letter spacing (PlacedItem::letterSpaced) is never exported.
// Lines are ended by "\n" except where CRLF is said.
// Read next: ReportRequest.h (the file destination).
#pragma once

#include <string>

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportRequest.h"

namespace veltrano {

// The file's bytes. Raises veltrano::Error for None and Pdf, which are
// drawn, not written here, for a character separated export whose
// separation SeparationFault refuses, for a report larger than the format
// holds, and when the workbook cannot be made.
std::string ExportReport(const ReportDocument& document, ExportFormat format,
                         const ExportSeparation& separation = {});

// Why a character separated export cannot use `separation`, or "" when it
// can: the separator and the quote are each one character, neither a line
// break, and they differ.
std::string SeparationFault(const ExportSeparation& separation);

// The file dialog of an export: the filter (all files and text files, then
// the format's own kind where it has one) and the extension a name chosen
// without one is given.
struct ExportFileKind {
    std::string filter;
    std::string extension;
};
ExportFileKind ExportFileKindOf(ExportFormat format);

// What a file is written as, so that it is what its name says: the format
// its extension names (any case); the chosen format where the name has no
// extension, or where the extension is one the chosen format's files also
// carry (a tab or character separated file named .txt, a character
// separated one named .csv). An extension this program does not write is
// refused in words naming the ones it does, and `format` is None.
struct NamedExport {
    ExportFormat format = ExportFormat::None;
    std::string refusal;
};
NamedExport ExportFormatForName(const std::string& path, ExportFormat chosen);

}  // namespace veltrano
