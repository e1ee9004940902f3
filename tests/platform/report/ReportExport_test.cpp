// The text exports on a hand-made report of three bands: every format's
// whole output, with columns, widths counted in characters, quotes and
// separators inside fields, braces, backslashes and characters beyond ASCII,
// and negative and fractional numbers.
#include "platform/report/ReportExport.h"

#include <gtest/gtest.h>

#include "common/Error.h"
#include "tests/support/ExportedFiles.h"

namespace veltrano {
namespace {

// Builds small report documents by hand, exports them and compares the result with literal text,
// or with the cells read back from binary and zipped formats. Item makes one placed field, and a
// caller sets a line mark, date, picture or letter spacing on the returned item. The documents are
// made of bands, whose kind decides where the column headings go and whether a line is fitted
// under them. Further tests cover the rules around an export: usable separators, undoing letter
// spacing, the file dialog's kinds and the format taken from a typed name.
PlacedItem Item(double x, double y, double w, std::string text, TextAlign align = TextAlign::Left, bool bold = false,
                std::optional<double> number = std::nullopt) {
    PlacedItem item;
    item.x = x;
    item.y = y;
    item.w = w;
    item.h = 5;
    item.text = std::move(text);
    item.align = align;
    item.bold = bold;
    item.number = number;
    return item;
}

// Columns 0 (10 characters wide) and 11 (6 wide, right-aligned).
ReportDocument ThreeBands() {
    // Two units of x or width make one character in the fixed-width formats: x 22 is column 22 / 2
    // = 11, and a width of 20 holds 10 characters.
    ReportDocument doc;
    // The title mixes quotes, braces, a character of the basic plane and one beyond it, so the DIF
    // title must double quotes and the RTF title must escape braces and write a surrogate pair.
    doc.title = "Sales \"Q1\" {\u20B9\U0001D11E}";
    doc.bands.resize(3);
    doc.bands[0].items = {Item(0, 0, 20, "Code", TextAlign::Left, true), Item(22, 0, 12, "Amount", TextAlign::Right)};
    // The text is 11 characters in a 10 character column. Text output keeps it whole and moves the
    // figure one place right, while the record output cuts it to 10. The figure carries both its
    // printed text and its number, because DIF writes -12.5 where the others write -12.50.
    doc.bands[1].items = {Item(0, 0, 20, "O'Neil; \"A\""), Item(22, 0, 12, "-12.50", TextAlign::Right, false, -12.5)};
    PlacedItem rule = Item(0, 4, 40, "");
    rule.line = true;  // a line: not exported
    // The items are deliberately out of order: the figure comes before the text to its left, and
    // the note on the lower row comes before both. The expected lines hold them by row, then from
    // left to right, so the exporter has to sort them.
    doc.bands[2].items = {Item(22, 0, 12, "0.25", TextAlign::Right, false, 0.25), Item(0, 5, 8, "Note"), rule,
                          Item(0, 0, 20, "\u20B9{x}\\ ,b")};
    return doc;
}

TEST(ReportExport, EachFormatWritesTheWholeReport) {
    // Text, tab separated and RTF give the note at y 5 a line of its own, while record, CSV,
    // character separated and DIF join a band's rows into one record. Quoting follows the
    // characters in use: the field with a comma is quoted in CSV but stays bare when the separator
    // is a semicolon. In DIF the widest band has three fields, so the two shorter tuples end in an
    // empty text.
    const struct {
        const char* name;
        ExportFormat format;
        ExportSeparation separation;
        std::string expected;
    } cases[] = {
        {"text: at their columns, aligned in their widths, a longer text whole",
         ExportFormat::Text,
         {},
         "Code       Amount\n"
         "O'Neil; \"A\" -12.50\n"
         "\u20B9{x}\\ ,b     0.25\n"
         "Note\n"},
        {"tab separated", ExportFormat::TabSeparated, {}, "Code\tAmount\nO'Neil; \"A\"\t-12.50\n\u20B9{x}\\ ,b\t0.25\nNote\n"},
        {"record: one band a line, every field its full width",
         ExportFormat::Record,
         {},
         "Code      Amount\n"
         "O'Neil; \"A-12.50\n"
         "\u20B9{x}\\ ,b    0.25Note\n"},
        {"csv: separators and quotes inside fields quoted",
         ExportFormat::Csv,
         {},
         "Code,Amount\r\n"
         "\"O'Neil; \"\"A\"\"\",-12.50\r\n"
         "\"\u20B9{x}\\ ,b\",0.25,Note\r\n"},
        {"character separated with the characters given",
         ExportFormat::CharacterSeparated,
         {";", "'"},
         "Code;Amount\r\n"
         "'O''Neil; \"A\"';-12.50\r\n"
         "\u20B9{x}\\ ,b;0.25;Note\r\n"},
        {"character separated by a character beyond ASCII",
         ExportFormat::CharacterSeparated,
         {"\u00A6", "\""},
         "Code\u00A6Amount\r\n"
         "\"O'Neil; \"\"A\"\"\"\u00A6-12.50\r\n"
         "\u20B9{x}\\ ,b\u00A60.25\u00A6Note\r\n"},
        {"dif: numbers as values, text quoted, short tuples padded",
         ExportFormat::Dif,
         {},
         "TABLE\r\n0,1\r\n\"Sales \"\"Q1\"\" {\u20B9\U0001D11E}\"\r\n"
         "VECTORS\r\n0,3\r\n\"\"\r\n"
         "TUPLES\r\n0,3\r\n\"\"\r\n"
         "DATA\r\n0,0\r\n\"\"\r\n"
         "-1,0\r\nBOT\r\n1,0\r\n\"Code\"\r\n1,0\r\n\"Amount\"\r\n1,0\r\n\"\"\r\n"
         "-1,0\r\nBOT\r\n1,0\r\n\"O'Neil; \"\"A\"\"\"\r\n0,-12.5\r\nV\r\n1,0\r\n\"\"\r\n"
         "-1,0\r\nBOT\r\n1,0\r\n\"\u20B9{x}\\ ,b\"\r\n0,0.25\r\nV\r\n1,0\r\n\"Note\"\r\n"
         "-1,0\r\nEOD\r\n"},
        {"rtf: the text lines in a fixed-pitch font, escaped",
         ExportFormat::Rtf,
         {},
         "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
         "{\\fonttbl{\\f0\\fmodern\\fcharset0 Courier New;}}\n"
         "{\\info{\\title Sales \"Q1\" \\{\\u8377?\\u-10188?\\u-8930?\\}}}\n"
         "\\paperw11906\\paperh16838\\margl567\\margr567\\margt567\\margb567\n"
         "\\pard\\plain\\f0\\fs18\n"
         "{\\b Code      } Amount\\par\n"
         "O'Neil; \"A\" -12.50\\par\n"
         "\\u8377?\\{x\\}\\\\ ,b     0.25\\par\n"
         "Note\\par\n"
         "}\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExportReport(ThreeBands(), c.format, c.separation), c.expected) << c.name;
    }
}

// A statement's text file as a reader takes it: the column headings under
// the report's title, and a note number longer than its column written
// whole and apart from the party's name.
TEST(ReportExport, LineFormatsNameTheirColumnsAndKeepFieldsApart) {
    ReportDocument doc;
    doc.bands.resize(2);
    // The headings are expected after the report header band and before the first band that
    // follows it, so this kind is what puts the title above them.
    doc.bands[0].kind = SectionKind::ReportHeader;
    doc.bands[0].items = {Item(0, 0, 40, "Ageing")};
    // A width of 24 is 12 characters and the note number has 13, so it runs past column 12 where
    // the party would start. One blank must still part the two, which puts the name at column 14
    // while its heading stays at 12.
    doc.bands[1].items = {Item(0, 0, 24, "CR/0001/26-27"), Item(24, 0, 40, "Mysore Agro Exports")};
    doc.headings = {Item(0, 0, 24, "Note No."), Item(24, 0, 40, "Party")};
    const struct {
        ExportFormat format;
        std::string expected;
    } cases[] = {
        {ExportFormat::Text, "Ageing\nNote No.    Party\nCR/0001/26-27 Mysore Agro Exports\n"},
        {ExportFormat::TabSeparated, "Ageing\nNote No.\tParty\nCR/0001/26-27\tMysore Agro Exports\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(ExportReport(doc, c.format), c.expected);
    const std::string html = ExportReport(doc, ExportFormat::Html);
    EXPECT_LT(html.find("<td>Ageing</td>"), html.find("<td>Note No.</td>")) << html;
    EXPECT_LT(html.find("<td>Note No.</td>"), html.find("<td>CR/0001/26-27</td>")) << html;
    // The heading has 8 characters and 4 blanks of padding to reach column 12, the same line as in
    // the text format.
    EXPECT_NE(ExportReport(doc, ExportFormat::Rtf).find("Note No.    Party\\par"), std::string::npos);
}

TEST(ReportExport, HtmlEscapesText) {
    ReportDocument doc = ThreeBands();
    doc.title = "A<B";
    // Covers the ampersand and both angle brackets in one cell, and a centred item, whose cell
    // must carry an align attribute. A left-aligned cell such as the one for Code is expected
    // without one.
    doc.bands[2].items.push_back(Item(0, 10, 40, "R&D <x>", TextAlign::Center));
    const std::string html = ExportReport(doc, ExportFormat::Html);
    EXPECT_NE(html.find("<title>A&lt;B</title>"), std::string::npos) << html;
    EXPECT_NE(html.find("<tr><td><b>Code</b></td><td align=\"right\">Amount</td></tr>"), std::string::npos) << html;
    EXPECT_NE(html.find("<td align=\"center\">R&amp;D &lt;x&gt;</td>"), std::string::npos) << html;
}

TEST(ReportExport, CharacterSeparationIsOneCharacterEachAndTwoDifferent) {
    // Length is counted in characters and not bytes: U+00A6 takes two bytes in UTF-8 and is still
    // accepted. A tab may separate, but a line break is refused in either place, since it would be
    // taken for the end of a record.
    const struct {
        ExportSeparation separation;
        bool usable;
    } cases[] = {
        {{",", "\""}, true},   {{"\t", "'"}, true},  {{"\u00A6", "\""}, true}, {{"", "\""}, false},
        {{";", ""}, false},    {{";;", "'"}, false}, {{"'", "'"}, false},      {{"\n", "\""}, false},
        {{"|", "\r"}, false},
    };
    for (const auto& c : cases) {
        const std::string fault = SeparationFault(c.separation);
        EXPECT_EQ(fault.empty(), c.usable) << "[" << c.separation.separator << "] [" << c.separation.quote << "]";
        if (!c.usable) {
            // The export itself must refuse what SeparationFault reports, so a caller that skips
            // the check gets an Error and no file that cannot be read back.
            EXPECT_THROW(ExportReport(ThreeBands(), ExportFormat::CharacterSeparated, c.separation), Error);
        }
    }
}

// A small book: the report header with the company's name, which the page
// prints letter spaced, the column headings of the page header, a row with
// a date, a text and a figure, and a total.
ReportDocument SmallBook() {
    ReportDocument doc;
    doc.title = "Sales Book";
    doc.headings = {Item(0, 0, 22, "Date"), Item(23, 0, 60, "Party"), Item(90, 0, 30, "Total", TextAlign::Right)};
    doc.bands.resize(3);
    doc.bands[0].kind = SectionKind::ReportHeader;
    PlacedItem name = Item(0, 0, 120, "Sharma Traders", TextAlign::Center, true);
    // The item keeps the plain text and only carries the mark. Exports are expected to write that
    // text, while DrawnText gives the spaced form for the page.
    name.letterSpaced = true;
    doc.bands[0].items = {name};
    PlacedItem day = Item(0, 0, 22, "12/04/2007");
    // The date travels beside its printed text: workbook and worksheet cells take the date as a
    // day number, the text formats and the Word table take the text.
    day.date = SqlDate::Ymd(2007, 4, 12);
    day.picture = "dd/MM/yyyy";
    PlacedItem total = Item(90, 0, 30, "1,234.50", TextAlign::Right, false, 1234.5);
    total.picture = "#,##0.00";
    doc.bands[1].items = {day, Item(23, 0, 60, "O'Neil & <Co> \u00e9"), total};
    // The same value as in the row above but with a picture that has no thousands comma, so CSV
    // writes this one bare and quotes the other, while the number cells are equal.
    PlacedItem sum = Item(90, 0, 30, "1234.50", TextAlign::Right, true, 1234.5);
    sum.picture = "#0.00";
    doc.bands[2].kind = SectionKind::ReportFooter;
    doc.bands[2].items = {Item(23, 0, 60, "Total", TextAlign::Left, true), sum};
    return doc;
}

// A subtotal's or total's line has the headings' fields, each figure under
// the heading its edge lines up with and a text under the one its left edge
// starts at; a footer whose items would share a heading, or that holds no
// figure (a note), is written as it was, nothing dropped; a footer printed
// on rows whose items would share headings is a record a row, each under the
// headings; the lines of the body keep their own fields.
TEST(ReportExport, CsvTotalsStandUnderTheHeadingsOfWhatTheySum) {
    // Right edges decide where a figure goes: Sub Total ends at 121 + 28 = 149 and Total at 150 +
    // 28 = 178. Party spans 50 to 120, so two texts starting at 50 and 80 share it.
    const auto heading = [] {
        return std::vector<PlacedItem>{Item(0, 0, 22, "Date"), Item(23, 0, 26, "No"), Item(50, 0, 70, "Party"),
                                       Item(121, 0, 28, "Sub Total", TextAlign::Right),
                                       Item(150, 0, 28, "Total", TextAlign::Right)};
    };
    const PlacedItem sub = Item(121, 0, 28, "90.00", TextAlign::Right, true, 90);
    const PlacedItem all = Item(150, 0, 28, "100.00", TextAlign::Right, true, 100);
    // The wide figure starts at 140, inside Sub Total, but ends at 140 + 38 = 178 and so belongs
    // to Total. The text of width 120 reaches across three headings and still goes under Date,
    // where it starts. In the two-row cases each row is judged by itself: a row without a number,
    // even one reading 10.00 Dr, keeps its own fields.
    const struct {
        const char* what;
        SectionKind kind;
        std::vector<PlacedItem> items;
        const char* line;
    } cases[] = {
        {"a group's subtotal", SectionKind::GroupFooter, {Item(23, 0, 26, "SA1"), Item(50, 0, 70, "Sales"), all},
         ",SA1,Sales,,100.00"},
        {"the report's total", SectionKind::ReportFooter, {Item(0, 0, 120, "Total"), sub, all}, "Total,,,90.00,100.00"},
        {"a figure wider than its column", SectionKind::ReportFooter, {Item(50, 0, 70, "Total"),
                                                                       Item(140, 0, 38, "100.00", TextAlign::Right, true, 100)},
         ",,Total,,100.00"},
        {"two items under one heading", SectionKind::ReportFooter,
         {Item(50, 0, 30, "Total"), Item(80, 0, 40, "Closing"), all}, "Total,Closing,100.00"},
        {"a footer of two rows sharing headings", SectionKind::ReportFooter,
         {Item(50, 0, 70, "Total"), sub, all, Item(50, 5, 70, "Closing"),
          Item(150, 5, 28, "10.00", TextAlign::Right, true, 10)},
         ",,Total,90.00,100.00\r\n,,Closing,,10.00"},
        {"a second row with no figure", SectionKind::ReportFooter,
         {Item(50, 0, 70, "Total"), all, Item(0, 5, 60, "Closing Balance"), Item(60, 5, 60, "10.00 Dr")},
         ",,Total,,100.00\r\nClosing Balance,10.00 Dr"},
        {"a note", SectionKind::ReportFooter, {Item(0, 0, 178, "Ledger Sales: 100.00 Cr")}, "Ledger Sales: 100.00 Cr"},
        {"a body line", SectionKind::Details, {Item(50, 0, 70, "Sales"), all}, "Sales,100.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReportDocument doc;
        doc.headings = heading();
        doc.bands.resize(1);
        doc.bands[0].kind = c.kind;
        doc.bands[0].items = c.items;
        // The heading line comes first in every case, so a case's own text holds only what the
        // band adds, which is two records for a footer split by rows.
        EXPECT_EQ(ExportReport(doc, ExportFormat::Csv), std::string("Date,No,Party,Sub Total,Total\r\n") + c.line + "\r\n");
    }
}

TEST(ReportExport, CsvHeadsItsColumnsAndWritesTheNameUnspaced) {
    const ReportDocument doc = SmallBook();
    // The total's line starts with an empty field because nothing in the footer stands under Date.
    // The name's line has a single field and is not padded to the three columns.
    EXPECT_EQ(ExportReport(doc, ExportFormat::Csv),
              "Sharma Traders\r\nDate,Party,Total\r\n12/04/2007,O'Neil & <Co> \u00e9,\"1,234.50\"\r\n,Total,1234.50\r\n");
    EXPECT_EQ(ExportReport(doc, ExportFormat::Text).substr(0, 40).find("S h a r m a"), std::string::npos);
    // Each letter is followed by one blank and a blank between words becomes four, so five blanks
    // stand between the two words and one remains at the end.
    EXPECT_EQ(DrawnText(doc.bands[0].items[0]), "S h a r m a     T r a d e r s ");
    // The record export stays a file of data records.
    EXPECT_EQ(ExportReport(doc, ExportFormat::Record).find("Date"), std::string::npos);
}

TEST(ReportExport, WorkbookWorksheetAndDocumentHoldTheCsvRows) {
    const ReportDocument doc = SmallBook();
    const double day = 39184;  // 12 April 2007 counted from 30 December 1899
    // A cell has either a text or a number here: the date and the amounts come back as numbers
    // with an empty text, and the empty first cell of the total's row has neither.
    const std::vector<std::vector<test::ReadCell>> numbers = {
        {{"Sharma Traders", {}}},
        {{"Date", {}}, {"Party", {}}, {"Total", {}}},
        {{"", day}, {"O'Neil & <Co> \u00e9", {}}, {"", 1234.5}},
        {{"", {}}, {"Total", {}}, {"", 1234.5}}};
    const auto same = [](const test::ReadRows& got, const std::vector<std::vector<test::ReadCell>>& want) {
        // The sizes are asserted before any indexing, since a shorter result would be read past
        // its end. A failed ASSERT leaves only this lambda, so the formats after it are still
        // compared.
        ASSERT_EQ(got.size(), want.size());
        for (size_t r = 0; r < want.size(); ++r) {
            ASSERT_EQ(got[r].size(), want[r].size()) << r;
            for (size_t c = 0; c < want[r].size(); ++c) {
                EXPECT_EQ(got[r][c].text, want[r][c].text) << r << "," << c;
                EXPECT_EQ(got[r][c].number, want[r][c].number) << r << "," << c;
            }
        }
    };
    same(test::WorkbookRows(ExportReport(doc, ExportFormat::Xlsx)), numbers);
    same(test::WorksheetRows(ExportReport(doc, ExportFormat::Wk1)), numbers);
    same(test::WorksheetRows(ExportReport(doc, ExportFormat::Wks)), numbers);
    same(test::WorksheetRows(ExportReport(doc, ExportFormat::Wk3)), numbers);
    // The Word table differs from the sheets in two ways: the name's row is filled up to three
    // cells, and dates and amounts are the printed texts, thousands comma included.
    same(test::DocumentTableRows(ExportReport(doc, ExportFormat::Docx)),
         {{{"Sharma Traders", {}}, {"", {}}, {"", {}}},
          {{"Date", {}}, {"Party", {}}, {"Total", {}}},
          {{"12/04/2007", {}}, {"O'Neil & <Co> \u00e9", {}}, {"1,234.50", {}}},
          {{"", {}}, {"Total", {}}, {"1234.50", {}}}});

    const auto book = test::Unzipped(ExportReport(doc, ExportFormat::Xlsx));
    EXPECT_NE(book.at("xl/styles.xml").find("formatCode=\"#,##0.00\""), std::string::npos);
    // The date picture dd/MM/yyyy has to reach the workbook with its month in small letters, while
    // the number picture is passed on as it is.
    EXPECT_NE(book.at("xl/styles.xml").find("formatCode=\"dd/mm/yyyy\""), std::string::npos);
    EXPECT_NE(book.at("xl/workbook.xml").find("name=\"Sales Book\""), std::string::npos);
    EXPECT_NE(book.at("docProps/core.xml").find("<dc:title>Sales Book</dc:title>"), std::string::npos);
    // The worksheet's first record says which release it is.
    EXPECT_EQ(ExportReport(doc, ExportFormat::Wk1).substr(0, 6), std::string("\0\0\2\0\6\4", 6));
    // The length 6 must be given, because a string built from the bare literal would end at its
    // first zero byte and be empty.
    EXPECT_EQ(ExportReport(doc, ExportFormat::Wks).substr(0, 6), std::string("\0\0\2\0\4\4", 6));
}

TEST(ReportExport, LetterSpacingIsUndoneOnlyWhereItIsExact) {
    // The result is an optional so that a text that was not spaced gives nothing, which a caller
    // can tell from a plain text. Undoing must be the exact reverse of LetterSpaced, also for
    // combining signs and accented letters beyond ASCII.
    const struct {
        std::string spaced;
        std::optional<std::string> plain;
    } cases[] = {
        {LetterSpaced("Sharma Traders"), "Sharma Traders"},
        {LetterSpaced("O'Neil & Sons"), "O'Neil & Sons"},
        {"A B     C ", "AB C"},
        {LetterSpaced("शर्मा Café"), "शर्मा Café"},
        {"A ", std::nullopt},        // one letter: nothing to undo
        {"A B", std::nullopt},       // no blank after the last letter
        {"A B  C ", std::nullopt},   // a blank of two, not four
        {"Sharma Traders", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(WithoutLetterSpacing(c.spaced), c.plain) << c.spaced;
}

TEST(ReportExport, FileDialogOffersTheFormatsOwnKind) {
    // Every filter starts with all files and text files. A format with a kind of its own adds a
    // third entry, and the formats that write plain text, like None, stay at two with TXT as the
    // extension.
    const struct {
        ExportFormat format;
        std::string filter, extension;
    } cases[] = {
        {ExportFormat::Text, "All (*.*);;Text (*.TXT)", "TXT"},
        {ExportFormat::TabSeparated, "All (*.*);;Text (*.TXT)", "TXT"},
        {ExportFormat::Record, "All (*.*);;Text (*.TXT);;Record (*.REC)", "REC"},
        {ExportFormat::Dif, "All (*.*);;Text (*.TXT);;DIF (*.DIF)", "DIF"},
        {ExportFormat::Csv, "All (*.*);;Text (*.TXT);;CSV (*.CSV)", "CSV"},
        {ExportFormat::CharacterSeparated, "All (*.*);;Text (*.TXT);;Character separated (*.TXT *.CSV)", "TXT"},
        {ExportFormat::Rtf, "All (*.*);;Text (*.TXT);;RTF (*.RTF)", "RTF"},
        {ExportFormat::Xlsx, "All (*.*);;Text (*.TXT);;Excel workbook (*.XLSX)", "XLSX"},
        {ExportFormat::Wk1, "All (*.*);;Text (*.TXT);;Lotus 1-2-3 (*.WK1)", "WK1"},
        {ExportFormat::Wks, "All (*.*);;Text (*.TXT);;Lotus 1-2-3 (*.WKS)", "WKS"},
        {ExportFormat::Wk3, "All (*.*);;Text (*.TXT);;Lotus 1-2-3 (*.WK3)", "WK3"},
        {ExportFormat::Docx, "All (*.*);;Text (*.TXT);;Word document (*.DOCX)", "DOCX"},
        {ExportFormat::None, "All (*.*);;Text (*.TXT)", "TXT"},
    };
    for (const auto& c : cases) {
        const ExportFileKind kind = ExportFileKindOf(c.format);
        EXPECT_EQ(kind.filter, c.filter);
        EXPECT_EQ(kind.extension, c.extension) << c.filter;
    }
}

// The typed name's extension decides the type; the chosen type stands for
// a bare name and for an extension its own files carry too.
TEST(ReportExport, ATypedNamesExtensionDecidesTheType) {
    using F = ExportFormat;
    // Letter case in the extension does not count. A chosen type wins over the extension's usual
    // one only where it shares that extension, so .txt keeps TabSeparated but turns Pdf into Text.
    // A dot in a folder name is not an extension: /d.csv/report is a bare name and stays Rtf.
    const struct {
        const char* name;
        F chosen, written;
    } cases[] = {
        {"/d/report.xlsx", F::Pdf, F::Xlsx},   {"/d/report.PDF", F::Csv, F::Pdf},
        {"/d/report.csv", F::Text, F::Csv},    {"/d/report.txt", F::Pdf, F::Text},
        {"/d/report.tsv", F::Text, F::TabSeparated}, {"/d/report.tab", F::Csv, F::TabSeparated},
        {"/d/report.htm", F::Text, F::Html},   {"/d/report.Html", F::Pdf, F::Html},
        {"/d/report.wk3", F::Text, F::Wk3},    {"/d/report.docx", F::Csv, F::Docx},
        {"/d/report.txt", F::TabSeparated, F::TabSeparated},
        {"/d/report.txt", F::CharacterSeparated, F::CharacterSeparated},
        {"/d/report.csv", F::CharacterSeparated, F::CharacterSeparated},
        {"/d/report", F::Pdf, F::Pdf},         {"/d.csv/report", F::Rtf, F::Rtf},
        {"/d/report.xls", F::Xlsx, F::None},   {"/d/report.doc", F::Text, F::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const NamedExport named = ExportFormatForName(c.name, c.chosen);
        EXPECT_EQ(named.format, c.written);
        // A refusal text and the format None must come together, so a caller may test either one.
        EXPECT_EQ(named.refusal.empty(), c.written != F::None) << named.refusal;
    }
    // An .xls name is refused even with Xlsx chosen, and the message must name the refused
    // extension and list the usable ones.
    EXPECT_EQ(ExportFormatForName("/d/report.xls", F::Xlsx).refusal,
              "A report cannot be saved as a .xls file. Name the file with one of .pdf, .csv, .txt, .tsv, .tab, .htm, "
              ".html, .rtf, .dif, .rec, .xlsx, .docx, .wk1, .wk3, .wks, or with no extension to save it as the chosen "
              "type.");
}

}  // namespace
}  // namespace veltrano
