// A report after it has run: the section instances in print order (bands,
// what the exports read) and the same laid out on pages (what the painter,
// the PDF and the printer draw). Positions are millimetres from the page's
// top-left corner; band items are relative to their band.
// Read next: ReportExport.h (text exports), ReportPainter.h (drawing).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/AsciiText.h"
#include "platform/db/Value.h"
#include "platform/report/ReportDefinition.h"

namespace veltrano {

struct PlacedItem {
    double x = 0, y = 0, w = 0, h = 0;
    std::string text = {};
    double fontSize = 9;
    bool bold = false;
    bool italic = false;
    bool line = false;
    TextAlign align = TextAlign::Left;
    // For a field whose value is a number: that number as the text shows it
    // (rounded to the format's decimals), for exports that keep numbers apart
    // from text.
    std::optional<double> number = {};
    // For a field whose value is a date: that date, for exports that keep
    // dates apart from text.
    std::optional<SqlDate> date = {};
    // The field's number or date picture ("#0.00", "dd/MM/yyyy"), "" for none.
    std::string picture = {};
    // A field that wraps: `text` is whole (the exports that keep a field
    // whole write it so), laid over lines of height `h` by LaidLines.
    bool wrap = false;
    // A heading the report prints letter spaced (the company name of the
    // heading formulas): `text` holds it plain, as the exports write it, and
    // the painter spaces it out again.
    bool letterSpaced = false;
};

// The item as the lines it shows, each an item at its line's top: itself
// unless it wraps; a wrapped text broken at blanks into lines no longer than
// its width at kReportMmPerChar a character, so none is cut.
std::vector<PlacedItem> LaidLines(const PlacedItem& item);

// The text a page shows for `item`.
inline std::string DrawnText(const PlacedItem& item) { return item.letterSpaced ? LetterSpaced(item.text) : item.text; }

struct ReportBand {
    SectionKind kind = SectionKind::Details;
    int group = 0;
    double height = 0;
    std::vector<PlacedItem> items;
    bool newPageBefore = false;  // the section's page-break formula said so for this instance
};

struct ReportPage {
    std::vector<PlacedItem> items;
};

// One group of the report as the viewer's group tree lists it: its level
// (1 outermost), the group's value as text and the page (0-based) where the
// group starts. Groups are in print order, each after its enclosing group.
struct ReportGroupMark {
    int level = 1;
    std::string value;
    int page = 0;
};

struct ReportDocument {
    std::string title;
    double pageWidth = 210, pageHeight = 297, margin = 10;
    std::vector<ReportBand> bands;  // page headers and footers are only on pages
    std::vector<ReportPage> pages;
    std::vector<ReportGroupMark> groups;
    // The column headings: the page header's own text objects (not its
    // fields, which carry the date and page number), relative to the band.
    std::vector<PlacedItem> headings;
};

}  // namespace veltrano
