#include "platform/report/ReportExport.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdlib.h>
#include <unistd.h>

#include <xlsxwriter.h>

#include "common/AsciiText.h"
#include "common/CodePage437.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "platform/report/StoredZip.h"
#include "platform/xml/XmlEscape.h"

namespace veltrano {
namespace {

constexpr double kMmPerChar = kReportMmPerChar;

// ---- characters of UTF-8 text ----

bool Continues(const std::string& s, size_t i) {
    return i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80;
}

// The length in bytes of the character at `i`; a byte that starts no valid
// sequence is a character of its own.
size_t CharLength(const std::string& s, size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    const size_t n = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 1;
    for (size_t k = 1; k < n; ++k)
        if (!Continues(s, i + k)) return 1;
    return n;
}

std::vector<std::string> Chars(const std::string& s) {
    std::vector<std::string> chars;
    for (size_t i = 0; i < s.size();) {
        const size_t n = CharLength(s, i);
        chars.push_back(s.substr(i, n));
        i += n;
    }
    return chars;
}

size_t CharCount(const std::string& s) {
    size_t count = 0;
    for (size_t i = 0; i < s.size(); i += CharLength(s, i)) ++count;
    return count;
}

// The code point of one character as Chars gives it; U+FFFD for a byte
// that starts no valid sequence.
char32_t CodePoint(const std::string& ch) {
    const auto b = [&](size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(ch[i])); };
    switch (ch.size()) {
        case 1: return b(0) < 0x80 ? b(0) : 0xFFFD;
        case 2: return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
        case 3: return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
        default: return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    }
}

// ---- the shared readings of a band ----

// The text items grouped into rows by their top, each row left to right.
std::vector<std::vector<const PlacedItem*>> Rows(const std::vector<PlacedItem>& placed) {
    std::map<long, std::vector<const PlacedItem*>> byTop;
    for (const auto& item : placed)
        if (!item.line) byTop[std::lround(item.y * 10)].push_back(&item);
    std::vector<std::vector<const PlacedItem*>> rows;
    for (auto& [top, items] : byTop) {
        std::stable_sort(items.begin(), items.end(), [](auto* a, auto* b) { return a->x < b->x; });
        rows.push_back(items);
    }
    return rows;
}

// The band's rows as lines, a wrapped field over its lines; `laid` keeps
// the items the rows point at.
std::vector<std::vector<const PlacedItem*>> Rows(const ReportBand& band, std::vector<PlacedItem>& laid) {
    laid.clear();
    for (const PlacedItem& item : band.items)
        for (PlacedItem& line : LaidLines(item)) laid.push_back(std::move(line));
    return Rows(laid);
}

std::vector<const PlacedItem*> Record(const std::vector<PlacedItem>& placed) {
    std::vector<const PlacedItem*> all;
    for (const auto& row : Rows(placed)) all.insert(all.end(), row.begin(), row.end());
    return all;
}

// The heading a total's item stands under: of the headings it overlaps, the
// one whose edge it lines up with as it is aligned (a figure's right edge, a
// text's left edge, a centred item's middle). None when it overlaps none.
std::optional<size_t> HeadingOver(const PlacedItem& item, const std::vector<const PlacedItem*>& heading) {
    std::optional<size_t> best;
    double closest = 0;
    for (size_t i = 0; i < heading.size(); ++i) {
        const PlacedItem& h = *heading[i];
        if (std::min(item.x + item.w, h.x + h.w) - std::max(item.x, h.x) <= 0) continue;
        double gap = 0;
        switch (item.align) {
            case TextAlign::Right: gap = std::fabs((item.x + item.w) - (h.x + h.w)); break;
            case TextAlign::Center: gap = std::fabs((item.x + item.w / 2) - (h.x + h.w / 2)); break;
            case TextAlign::Left: gap = std::fabs(item.x - h.x); break;
        }
        if (!best || gap < closest) {
            best = i;
            closest = gap;
        }
    }
    return best;
}

bool HoldsFigure(const std::vector<const PlacedItem*>& items) {
    return std::any_of(items.begin(), items.end(), [](const PlacedItem* i) { return i->number.has_value(); });
}

// `record` laid out field for field under the column headings, blanks where
// it has nothing; none when two of its items would share one heading or one
// stands under none.
std::optional<std::vector<const PlacedItem*>> LaidUnder(const std::vector<const PlacedItem*>& record,
                                                        const std::vector<const PlacedItem*>& heading) {
    static const PlacedItem kBlank{};
    std::vector<const PlacedItem*> laid(heading.size(), &kBlank);
    for (const PlacedItem* item : record) {
        const std::optional<size_t> column = HeadingOver(*item, heading);
        if (!column || laid[*column] != &kBlank) return std::nullopt;
        laid[*column] = item;
    }
    return laid;
}

// A subtotal's or total's records (a group's or the report's footer holding
// a figure), each under the column headings, so a reader of the file finds
// each total under the heading of what it sums: the footer as one record,
// or, printed on several rows whose items would share headings, a record a
// row. A footer that cannot be laid out so is kept as one record as it is
// rather than lose a field.
std::vector<std::vector<const PlacedItem*>> TotalRecords(const ReportBand& band,
                                                         const std::vector<const PlacedItem*>& heading) {
    std::vector<const PlacedItem*> all = Record(band.items);
    if (heading.empty() || !HoldsFigure(all)) return {all};
    if (auto laid = LaidUnder(all, heading)) return {std::move(*laid)};
    const auto rows = Rows(band.items);
    if (rows.size() < 2) return {all};
    std::vector<std::vector<const PlacedItem*>> records;
    for (const auto& row : rows) {
        if (!HoldsFigure(row)) {
            records.push_back(row);
            continue;
        }
        auto laid = LaidUnder(row, heading);
        if (!laid) return {all};
        records.push_back(std::move(*laid));
    }
    return records;
}

// One record per band that has text: its rows one after the other. With
// `headings`, the column headings are a record of their own, after the
// report header and before the first band of the body, as a reader of the
// file expects them above the columns they name, and each subtotal and
// total stands under the headings (TotalRecords).
std::vector<std::vector<const PlacedItem*>> Records(const ReportDocument& document, bool headings) {
    std::vector<std::vector<const PlacedItem*>> records;
    const std::vector<const PlacedItem*> columns =
        headings ? Record(document.headings) : std::vector<const PlacedItem*>{};
    bool headed = columns.empty();
    for (const auto& band : document.bands) {
        if (!headed && band.kind != SectionKind::ReportHeader) {
            records.push_back(columns);
            headed = true;
        }
        const bool total = band.kind == SectionKind::GroupFooter || band.kind == SectionKind::ReportFooter;
        if (total) {
            for (auto& record : TotalRecords(band, columns))
                if (!record.empty()) records.push_back(std::move(record));
            continue;
        }
        std::vector<const PlacedItem*> all = Record(band.items);
        if (!all.empty()) records.push_back(std::move(all));
    }
    if (!headed) records.push_back(columns);
    return records;
}

// Every row of the line formats in order, the column headings' rows after
// the report header, where Records puts them, so a text file names its
// columns as the printed page does.
template <typename Visit>
void ForEachLine(const ReportDocument& document, Visit&& visit) {
    bool headed = document.headings.empty();
    std::vector<PlacedItem> laid;
    for (const auto& band : document.bands) {
        if (!headed && band.kind != SectionKind::ReportHeader) {
            for (const auto& row : Rows(document.headings)) visit(row);
            headed = true;
        }
        for (const auto& row : Rows(band, laid)) visit(row);
    }
    if (!headed)
        for (const auto& row : Rows(document.headings)) visit(row);
}

size_t ColumnOf(const PlacedItem& item) { return static_cast<size_t>(std::lround(std::max(0.0, item.x) / kMmPerChar)); }

size_t WidthOf(const PlacedItem& item) {
    return std::max<size_t>(1, static_cast<size_t>(std::lround(std::max(0.0, item.w) / kMmPerChar)));
}

// The item's text cut to its width and aligned in it: exactly `width` characters.
std::vector<std::string> Fitted(const PlacedItem& item, size_t width) {
    std::vector<std::string> text = Chars(item.text);
    if (text.size() > width) text.resize(width);
    const size_t pad = width - text.size();
    const size_t left = item.align == TextAlign::Right ? pad : item.align == TextAlign::Center ? pad / 2 : 0;
    std::vector<std::string> out(left, " ");
    out.insert(out.end(), text.begin(), text.end());
    out.resize(width, " ");
    return out;
}

// One character of a laid line and the object it belongs to (none for the
// spaces between objects).
struct LaidChar {
    std::string ch;
    const PlacedItem* item = nullptr;
};

// A row as the Text export lays it: each object at its column, aligned in
// its width. A text longer than its width is written whole and the next
// object moves right to leave one blank: a document number cut short, or
// run into the party's name beside it, would be a different number.
// Trailing blanks dropped.
std::vector<LaidChar> LaidLine(const std::vector<const PlacedItem*>& row) {
    std::vector<LaidChar> line;
    for (const PlacedItem* item : row) {
        std::size_t used = line.size();
        while (used > 0 && line[used - 1].ch == " ") --used;
        const std::size_t column = std::max(ColumnOf(*item), used == 0 ? 0 : used + 1);
        line.resize(column, LaidChar{" ", nullptr});
        const std::size_t width = std::max(WidthOf(*item), Chars(item->text).size());
        for (std::string& ch : Fitted(*item, width)) line.push_back({std::move(ch), item});
    }
    while (!line.empty() && line.back().ch == " ") line.pop_back();
    return line;
}

std::string TextLine(const std::vector<const PlacedItem*>& row) {
    std::string out;
    for (const LaidChar& c : LaidLine(row)) out += c.ch;
    return out;
}

std::string RecordLine(const std::vector<const PlacedItem*>& record) {
    std::string out;
    for (const PlacedItem* item : record)
        for (const std::string& ch : Fitted(*item, WidthOf(*item))) out += ch;
    return out;
}

// ---- escaping ----

std::string SeparatedField(const std::string& text, const ExportSeparation& s) {
    const bool quoted = text.find(s.separator) != std::string::npos || text.find(s.quote) != std::string::npos ||
                        text.find_first_of("\r\n") != std::string::npos;
    if (!quoted) return text;
    std::string out = s.quote;
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, s.quote.size(), s.quote) == 0) {
            out += s.quote + s.quote;
            i += s.quote.size();
        } else {
            out += text[i++];
        }
    }
    return out + s.quote;
}

std::string Html(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// A DIF string value: quoted, quotes doubled; a line break would end the
// value's line, so it becomes a blank.
std::string DifString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += "\"\"";
        else if (c == '\r' || c == '\n') out += ' ';
        else out += c;
    }
    return out + "\"";
}

void RtfUnicode(std::string& out, long unit) {
    // Units above 32767 are written as their signed 16-bit value.
    out += "\\u" + std::to_string(unit > 32767 ? unit - 65536 : unit) + "?";
}

std::string RtfText(const std::vector<std::string>& chars) {
    std::string out;
    for (const std::string& ch : chars) {
        const char32_t cp = CodePoint(ch);
        if (cp == '\\' || cp == '{' || cp == '}') {
            out += '\\';
            out += static_cast<char>(cp);
        } else if (cp == '\t') {
            out += "\\tab ";
        } else if (cp == '\n') {
            out += "\\line ";
        } else if (cp < 0x20 || cp == 0x7F) {
            // other control characters have no place in the text
        } else if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x10000) {
            RtfUnicode(out, static_cast<long>(cp));
        } else {
            const char32_t v = cp - 0x10000;
            RtfUnicode(out, static_cast<long>(0xD800 + (v >> 10)));
            RtfUnicode(out, static_cast<long>(0xDC00 + (v & 0x3FF)));
        }
    }
    return out;
}

long Twips(double mm) { return std::lround(mm * 1440.0 / 25.4); }

// ---- the formats ----

std::string Separated(const ReportDocument& document, const ExportSeparation& separation) {
    std::string out;
    for (const auto& record : Records(document, true)) {
        for (size_t i = 0; i < record.size(); ++i)
            out.append(i ? separation.separator : "").append(SeparatedField(record[i]->text, separation));
        out += "\r\n";
    }
    return out;
}

std::string Dif(const ReportDocument& document) {
    const auto records = Records(document, true);
    size_t vectors = 0;
    for (const auto& record : records) vectors = std::max(vectors, record.size());
    std::string out = "TABLE\r\n0,1\r\n" + DifString(document.title) + "\r\n";
    out += "VECTORS\r\n0," + std::to_string(vectors) + "\r\n\"\"\r\n";
    out += "TUPLES\r\n0," + std::to_string(records.size()) + "\r\n\"\"\r\n";
    out += "DATA\r\n0,0\r\n\"\"\r\n";
    for (const auto& record : records) {
        out += "-1,0\r\nBOT\r\n";
        for (size_t i = 0; i < vectors; ++i) {
            const PlacedItem* item = i < record.size() ? record[i] : nullptr;
            if (item && item->number && std::isfinite(*item->number)) {
                out += "0," + NumberText(*item->number) + "\r\nV\r\n";
            } else {
                out += "1,0\r\n" + DifString(item ? item->text : std::string()) + "\r\n";
            }
        }
    }
    out += "-1,0\r\nEOD\r\n";
    return out;
}

std::string Rtf(const ReportDocument& document) {
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n";
    out += "{\\fonttbl{\\f0\\fmodern\\fcharset0 Courier New;}}\n";
    out += "{\\info{\\title " + RtfText(Chars(document.title)) + "}}\n";
    out += "\\paperw" + std::to_string(Twips(document.pageWidth)) + "\\paperh" +
           std::to_string(Twips(document.pageHeight));
    const std::string margin = std::to_string(Twips(document.margin));
    out += "\\margl" + margin + "\\margr" + margin + "\\margt" + margin + "\\margb" + margin + "\n";
    out += "\\pard\\plain\\f0\\fs18\n";
    ForEachLine(document, [&](const std::vector<const PlacedItem*>& row) {
        const std::vector<LaidChar> line = LaidLine(row);
        for (size_t i = 0; i < line.size();) {
            const bool bold = line[i].item && line[i].item->bold;
            std::vector<std::string> run;
            for (; i < line.size() && (line[i].item && line[i].item->bold) == bold; ++i) run.push_back(line[i].ch);
            out += bold ? "{\\b " + RtfText(run) + "}" : RtfText(run);
        }
        out += "\\par\n";
    });
    out += "}\n";
    return out;
}

// ---- spreadsheets and the word processor document ----

// The records as a table: the widest record's count of columns and, for
// each column, the most characters any of its cells holds.
struct Table {
    std::vector<std::vector<const PlacedItem*>> records;
    std::vector<size_t> widths;
};

Table TableOf(const ReportDocument& document) {
    Table t{Records(document, true), {}};
    for (const auto& record : t.records) {
        if (t.widths.size() < record.size()) t.widths.resize(record.size(), 0);
        for (size_t c = 0; c < record.size(); ++c) t.widths[c] = std::max(t.widths[c], CharCount(record[c]->text));
    }
    return t;
}

// A date as a spreadsheet counts it: days since 30 December 1899, the time of
// day as the fraction.
double DateSerial(const SqlDate& d) {
    // Days from the civil calendar (proleptic Gregorian).
    const long y = d.month <= 2 ? d.year - 1 : d.year;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long mp = (d.month + 9) % 12;
    const long doy = (153 * mp + 2) / 5 + d.day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const long days = era * 146097 + doe - 719468;  // since 1 January 1970
    return static_cast<double>(days + 25569) + (d.hour * 3600 + d.minute * 60 + d.second) / 86400.0;
}

bool IsDate(const PlacedItem& item) { return item.date.has_value() && item.date->year >= 1900; }
bool IsNumber(const PlacedItem& item) { return item.number && std::isfinite(*item.number); }

// The workbook's picture of a cell: a number keeps the report's own (the
// same picture language), a date its picture with the months and minutes in
// the letters a spreadsheet reads.
std::string WorkbookPicture(const PlacedItem& item) {
    if (IsDate(item)) return ToLowerAscii(item.picture.empty() ? "dd/MM/yyyy" : item.picture);
    return item.picture;
}

// Temporary files of the workbook writer: made private and always removed.
class WorkbookFile {
public:
    WorkbookFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "veltrano-export-XXXXXX.xlsx").string();
        const int fd = ::mkstemps(pattern.data(), 5);
        if (fd < 0) throw Error(kErrReportRun, "Report", "No temporary file can be made for the spreadsheet.");
        ::close(fd);
        path_ = pattern;
    }
    ~WorkbookFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    if (!in && !in.eof()) throw Error(kErrReportRun, "Report", "The spreadsheet cannot be read back.");
    return s.str();
}

// A sheet name a workbook accepts: none of []:*?/\, no apostrophe at either
// end, at most 31 characters.
std::string SheetName(const std::string& title) {
    std::string name;
    for (const std::string& ch : Chars(title)) {
        if (ch.size() == 1 && std::string_view("[]:*?/\\").find(ch[0]) != std::string_view::npos) continue;
        if (CharCount(name) == 31) break;
        name += ch;
    }
    while (!name.empty() && (name.front() == '\'' || name.front() == ' ')) name.erase(0, 1);
    while (!name.empty() && (name.back() == '\'' || name.back() == ' ')) name.pop_back();
    return name.empty() ? "Report" : name;
}

std::string Xlsx(const ReportDocument& document) {
    const Table table = TableOf(document);
    if (table.records.size() > 1048576 || table.widths.size() > 16384)
        throw Error(kErrReportRun, "Report", "The report has more rows or columns than a worksheet holds.");
    WorkbookFile file;
    const std::string tmpdir = std::filesystem::temp_directory_path().string();
    lxw_workbook_options options{};
    options.tmpdir = const_cast<char*>(tmpdir.c_str());
    lxw_workbook* book = workbook_new_opt(file.Path().c_str(), &options);
    if (!book) throw Error(kErrReportRun, "Report", "The spreadsheet cannot be written.");
    lxw_doc_properties properties{};
    properties.title = const_cast<char*>(document.title.c_str());
    workbook_set_properties(book, &properties);
    lxw_worksheet* sheet = workbook_add_worksheet(book, SheetName(document.title).c_str());
    if (!sheet) sheet = workbook_add_worksheet(book, "Report");
    std::map<std::pair<std::string, bool>, lxw_format*> formats;
    const auto format = [&](const PlacedItem& item) -> lxw_format* {
        const std::string picture = IsNumber(item) || IsDate(item) ? WorkbookPicture(item) : std::string();
        if (picture.empty() && !item.bold) return nullptr;
        lxw_format*& f = formats[{picture, item.bold}];
        if (!f) {
            f = workbook_add_format(book);
            if (!picture.empty()) format_set_num_format(f, picture.c_str());
            if (item.bold) format_set_bold(f);
        }
        return f;
    };
    for (size_t r = 0; r < table.records.size(); ++r) {
        const auto row = static_cast<lxw_row_t>(r);
        for (size_t c = 0; c < table.records[r].size(); ++c) {
            const PlacedItem& item = *table.records[r][c];
            const auto col = static_cast<lxw_col_t>(c);
            if (IsNumber(item)) {
                worksheet_write_number(sheet, row, col, *item.number, format(item));
            } else if (IsDate(item)) {
                lxw_datetime when{item.date->year, item.date->month, item.date->day,
                                  item.date->hour,  item.date->minute, static_cast<double>(item.date->second)};
                worksheet_write_datetime(sheet, row, col, &when, format(item));
            } else if (!item.text.empty()) {
                worksheet_write_string(sheet, row, col, item.text.c_str(), format(item));
            }
        }
    }
    for (size_t c = 0; c < table.widths.size(); ++c)
        worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                             static_cast<double>(std::min<size_t>(table.widths[c], 60) + 2), nullptr);
    if (const lxw_error fault = workbook_close(book); fault != LXW_NO_ERROR)
        throw Error(kErrReportRun, "Report", std::string("The spreadsheet cannot be written: ") + lxw_strerror(fault));
    return ReadWhole(file.Path());
}

// ---- the worksheet of the 1-2-3 formats (WK1, and WKS before it) ----

void Put16(std::string& out, unsigned v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void LotusRecord(std::string& out, unsigned opcode, const std::string& body) {
    Put16(out, opcode);
    Put16(out, static_cast<unsigned>(body.size()));
    out += body;
}

// A cell's format byte: fixed or comma with the picture's decimals; dates as
// day, month name and year (12-Apr-07), which reads the same wherever the
// worksheet is opened; text and pictureless numbers general.
unsigned char LotusFormat(const PlacedItem& item) {
    if (IsDate(item)) return 0x72;
    if (item.picture.empty()) return 0x71;
    const size_t point = item.picture.find('.');
    const unsigned decimals =
        point == std::string::npos ? 0 : static_cast<unsigned>(std::min<size_t>(15, item.picture.size() - point - 1));
    const unsigned kind = item.picture.find(',') != std::string::npos ? 4 : 0;
    return static_cast<unsigned char>((kind << 4) | decimals);
}

// A label's characters in the worksheet's one-byte character set, "?" for a
// character it lacks; at most 239 of them.
std::string LotusText(const std::string& text) {
    std::string out;
    for (const std::string& ch : Chars(text)) {
        if (out.size() == 239) break;
        const char32_t cp = CodePoint(ch);
        if (cp < 0x20) {
            out += ' ';
        } else if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else {
            const auto at = std::find(std::begin(kCodePage437Upper), std::end(kCodePage437Upper), cp);
            out += at == std::end(kCodePage437Upper) ? '?' : static_cast<char>(0x80 + (at - std::begin(kCodePage437Upper)));
        }
    }
    return out;
}

// A label cell: `body` holds its address; the alignment prefix, the text
// and its ending are added and the record written as `opcode`.
void LotusLabel(std::string& out, unsigned opcode, std::string& body, const PlacedItem& item) {
    body += item.align == TextAlign::Right ? '"' : item.align == TextAlign::Center ? '^' : '\'';
    body += LotusText(item.text);
    body += '\0';
    LotusRecord(out, opcode, body);
}

// Each cell a worksheet writes, row by row: a number, a date or a text that
// is not empty.
template <class Cell>
void EachWorksheetCell(const Table& table, Cell cell) {
    for (size_t r = 0; r < table.records.size(); ++r) {
        for (size_t c = 0; c < table.records[r].size(); ++c) {
            const PlacedItem& item = *table.records[r][c];
            const bool number = IsNumber(item), date = !number && IsDate(item);
            if (number || date || !item.text.empty()) cell(r, c, item, number, date);
        }
    }
}

std::string Lotus(const ReportDocument& document, bool wks) {
    const Table table = TableOf(document);
    const size_t maxRows = wks ? 2048 : 8192;
    if (table.records.size() > maxRows || table.widths.size() > 256)
        throw Error(kErrReportRun, "Report",
                    "The report has more rows or columns than a " + std::string(wks ? "WKS" : "WK1") +
                        " worksheet holds (" + std::to_string(maxRows) + " rows, 256 columns).");
    std::string out, body;
    Put16(body, wks ? 0x0404 : 0x0406);
    LotusRecord(out, 0x0000, body);
    body.clear();
    Put16(body, 0);
    Put16(body, 0);
    Put16(body, static_cast<unsigned>(table.widths.empty() ? 0 : table.widths.size() - 1));
    Put16(body, static_cast<unsigned>(table.records.empty() ? 0 : table.records.size() - 1));
    LotusRecord(out, 0x0006, body);
    for (size_t c = 0; c < table.widths.size(); ++c) {
        body.clear();
        Put16(body, static_cast<unsigned>(c));
        body += static_cast<char>(std::clamp<size_t>(table.widths[c] + 1, 3, 60));
        LotusRecord(out, 0x0008, body);
    }
    EachWorksheetCell(table, [&](size_t r, size_t c, const PlacedItem& item, bool number, bool date) {
        body.clear();
        body += static_cast<char>(number || date ? LotusFormat(item) : 0x71);
        Put16(body, static_cast<unsigned>(c));
        Put16(body, static_cast<unsigned>(r));
        if (number || date) {
            const double value = number ? *item.number : DateSerial(*item.date);
            unsigned char bytes[8];
            std::memcpy(bytes, &value, 8);  // IEEE 754, little-endian like the file
            body.append(reinterpret_cast<const char*>(bytes), 8);
            LotusRecord(out, 0x000E, body);
        } else {
            LotusLabel(out, 0x000F, body, item);
        }
    });
    LotusRecord(out, 0x0001, "");
    return out;
}

// The 1-2-3 release 3 worksheet (WK3): the same cells with a sheet number,
// numbers in ten-byte extended precision.
void PutExtended(std::string& out, double value) {
    unsigned long long mantissa = 0;
    unsigned exponent = 0;
    if (value != 0) {
        int e = 0;
        const double m = std::frexp(std::fabs(value), &e);  // [0.5, 1): the integer bit is explicit below
        mantissa = static_cast<unsigned long long>(std::ldexp(m, 64));
        exponent = static_cast<unsigned>(e - 1 + 16383);
    }
    if (std::signbit(value)) exponent |= 0x8000;
    for (int i = 0; i < 8; ++i) out += static_cast<char>((mantissa >> (8 * i)) & 0xFF);
    Put16(out, exponent);
}

std::string Lotus3(const ReportDocument& document) {
    const Table table = TableOf(document);
    if (table.records.size() > 8192 || table.widths.size() > 256)
        throw Error(kErrReportRun, "Report",
                    "The report has more rows or columns than a WK3 worksheet holds (8192 rows, 256 columns).");
    std::string out, body;
    const auto address = [](std::string& b, size_t row, size_t col) {
        Put16(b, static_cast<unsigned>(row));
        b += '\0';  // the first sheet
        b += static_cast<char>(col);
    };
    Put16(body, 0x1000);
    Put16(body, 0x0004);
    address(body, 0, 0);
    address(body, table.records.empty() ? 0 : table.records.size() - 1, table.widths.empty() ? 0 : table.widths.size() - 1);
    body.resize(26, '\0');
    LotusRecord(out, 0x0000, body);
    EachWorksheetCell(table, [&](size_t r, size_t c, const PlacedItem& item, bool number, bool date) {
        body.clear();
        address(body, r, c);
        if (number || date) {
            PutExtended(body, number ? *item.number : DateSerial(*item.date));
            LotusRecord(out, 0x0017, body);
        } else {
            LotusLabel(out, 0x0016, body, item);
        }
    });
    LotusRecord(out, 0x0001, "");
    return out;
}

// ---- the word processor document ----

// Text for XML: the control characters XML does not allow dropped, the rest
// escaped as every XML writer of the program escapes it.
std::string XmlText(const std::string& text) {
    std::string kept;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') continue;
        kept += c;
    }
    return XmlEscape(kept);
}

std::string Docx(const ReportDocument& document) {
    const Table table = TableOf(document);
    const bool landscape = document.pageWidth > document.pageHeight;
    const long usable = std::max(1L, Twips(document.pageWidth - 2 * document.margin));
    size_t characters = 0;
    for (const size_t w : table.widths) characters += std::max<size_t>(w, 1);
    std::vector<long> grid;
    for (const size_t w : table.widths)
        grid.push_back(std::max(1L, usable * static_cast<long>(std::max<size_t>(w, 1)) / static_cast<long>(characters)));

    std::string body;
    body += "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/><w:tblBorders>";
    for (const char* edge : {"top", "left", "bottom", "right", "insideH", "insideV"})
        body += std::string("<w:") + edge + " w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>";
    body += "</w:tblBorders><w:tblLayout w:type=\"fixed\"/></w:tblPr><w:tblGrid>";
    for (const long w : grid) body += "<w:gridCol w:w=\"" + std::to_string(w) + "\"/>";
    body += "</w:tblGrid>";
    for (const auto& record : table.records) {
        body += "<w:tr>";
        for (size_t c = 0; c < grid.size(); ++c) {
            const PlacedItem* item = c < record.size() ? record[c] : nullptr;
            body += "<w:tc><w:tcPr><w:tcW w:w=\"" + std::to_string(grid[c]) + "\" w:type=\"dxa\"/></w:tcPr><w:p>";
            if (item) {
                if (item->align != TextAlign::Left)
                    body += std::string("<w:pPr><w:jc w:val=\"") + (item->align == TextAlign::Right ? "right" : "center") +
                            "\"/></w:pPr>";
                body += "<w:r><w:rPr>";
                if (item->bold) body += "<w:b/>";
                body += "<w:sz w:val=\"18\"/></w:rPr><w:t xml:space=\"preserve\">" + XmlText(item->text) + "</w:t></w:r>";
            }
            body += "</w:p></w:tc>";
        }
        body += "</w:tr>";
    }
    body += "</w:tbl>";
    const std::string margin = std::to_string(Twips(document.margin));
    const std::string documentXml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" +
        body + "<w:p/><w:sectPr><w:pgSz w:w=\"" + std::to_string(Twips(document.pageWidth)) + "\" w:h=\"" +
        std::to_string(Twips(document.pageHeight)) + "\"" + (landscape ? " w:orient=\"landscape\"" : "") +
        "/><w:pgMar w:top=\"" + margin + "\" w:right=\"" + margin + "\" w:bottom=\"" + margin + "\" w:left=\"" +
        margin + "\" w:header=\"0\" w:footer=\"0\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>";
    const std::string types =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
        "<Override PartName=\"/docProps/core.xml\" "
        "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/></Types>";
    const std::string rels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"word/document.xml\"/>"
        "<Relationship Id=\"rId2\" "
        "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" "
        "Target=\"docProps/core.xml\"/></Relationships>";
    const std::string core =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
        "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>" +
        XmlText(document.title) + "</dc:title></cp:coreProperties>";
    return StoredZip({{"[Content_Types].xml", types},
                      {"_rels/.rels", rels},
                      {"word/document.xml", documentXml},
                      {"docProps/core.xml", core}});
}

}  // namespace

std::string SeparationFault(const ExportSeparation& separation) {
    const auto oneChar = [](const std::string& s) {
        return !s.empty() && CharCount(s) == 1 && s != "\r" && s != "\n";
    };
    if (!oneChar(separation.separator) || !oneChar(separation.quote) || separation.separator == separation.quote)
        return "The separator and the quote must each be one character, and differ.";
    return "";
}

std::string ExportReport(const ReportDocument& document, ExportFormat format, const ExportSeparation& separation) {
    std::string out;
    switch (format) {
        case ExportFormat::Text:
        case ExportFormat::TabSeparated:
            ForEachLine(document, [&](const std::vector<const PlacedItem*>& row) {
                if (format == ExportFormat::Text) {
                    out += TextLine(row);
                } else {
                    for (size_t i = 0; i < row.size(); ++i) out.append(i ? "\t" : "").append(row[i]->text);
                }
                out += "\n";
            });
            return out;
        case ExportFormat::Record:
            for (const auto& record : Records(document, false)) out += RecordLine(record) + "\n";
            return out;
        case ExportFormat::Csv: return Separated(document, ExportSeparation{});
        case ExportFormat::CharacterSeparated:
            if (const std::string fault = SeparationFault(separation); !fault.empty())
                throw Error(kErrReportRun, "Report", fault);
            return Separated(document, separation);
        case ExportFormat::Dif: return Dif(document);
        case ExportFormat::Rtf: return Rtf(document);
        case ExportFormat::Xlsx: return Xlsx(document);
        case ExportFormat::Wk1: return Lotus(document, false);
        case ExportFormat::Wks: return Lotus(document, true);
        case ExportFormat::Wk3: return Lotus3(document);
        case ExportFormat::Docx: return Docx(document);
        case ExportFormat::Html:
            out = "<!DOCTYPE html>\n<html>\n<head><meta charset=\"utf-8\"><title>" + Html(document.title) +
                  "</title></head>\n<body>\n<table>\n";
            ForEachLine(document, [&](const std::vector<const PlacedItem*>& row) {
                out += "<tr>";
                for (const PlacedItem* item : row) {
                    const char* align = item->align == TextAlign::Right    ? " align=\"right\""
                                        : item->align == TextAlign::Center ? " align=\"center\""
                                                                           : "";
                    out += std::string("<td") + align + ">" + (item->bold ? "<b>" : "") + Html(item->text) +
                           (item->bold ? "</b>" : "") + "</td>";
                }
                out += "</tr>\n";
            });
            out += "</table>\n</body>\n</html>\n";
            return out;
        case ExportFormat::None:
        case ExportFormat::Pdf: break;
    }
    throw Error(kErrReportRun, "Report", "This export format is not a text format.");
}

ExportFileKind ExportFileKindOf(ExportFormat format) {
    std::string own, extension = "TXT";
    switch (format) {
        case ExportFormat::Record: own = "Record (*.REC)", extension = "REC"; break;
        case ExportFormat::Dif: own = "DIF (*.DIF)", extension = "DIF"; break;
        case ExportFormat::Csv: own = "CSV (*.CSV)", extension = "CSV"; break;
        case ExportFormat::CharacterSeparated: own = "Character separated (*.TXT *.CSV)"; break;
        case ExportFormat::Rtf: own = "RTF (*.RTF)", extension = "RTF"; break;
        case ExportFormat::Html: own = "HTML (*.HTM *.HTML)", extension = "HTM"; break;
        case ExportFormat::Pdf: own = "PDF (*.PDF)", extension = "PDF"; break;
        case ExportFormat::Xlsx: own = "Excel workbook (*.XLSX)", extension = "XLSX"; break;
        case ExportFormat::Wk1: own = "Lotus 1-2-3 (*.WK1)", extension = "WK1"; break;
        case ExportFormat::Wks: own = "Lotus 1-2-3 (*.WKS)", extension = "WKS"; break;
        case ExportFormat::Wk3: own = "Lotus 1-2-3 (*.WK3)", extension = "WK3"; break;
        case ExportFormat::Docx: own = "Word document (*.DOCX)", extension = "DOCX"; break;
        case ExportFormat::None:
        case ExportFormat::Text:
        case ExportFormat::TabSeparated: break;
    }
    std::string filter = "All (*.*);;Text (*.TXT)";
    if (!own.empty()) filter += ";;" + own;
    return {filter, extension};
}

}  // namespace veltrano

namespace veltrano {

NamedExport ExportFormatForName(const std::string& path, ExportFormat chosen) {
    struct Named {
        const char* extension;
        ExportFormat format;
    };
    static constexpr Named kNamed[] = {
        {"pdf", ExportFormat::Pdf},  {"csv", ExportFormat::Csv},           {"txt", ExportFormat::Text},
        {"tsv", ExportFormat::TabSeparated}, {"tab", ExportFormat::TabSeparated}, {"htm", ExportFormat::Html},
        {"html", ExportFormat::Html}, {"rtf", ExportFormat::Rtf},          {"dif", ExportFormat::Dif},
        {"rec", ExportFormat::Record}, {"xlsx", ExportFormat::Xlsx},       {"docx", ExportFormat::Docx},
        {"wk1", ExportFormat::Wk1},  {"wk3", ExportFormat::Wk3},           {"wks", ExportFormat::Wks},
    };
    std::string extension = std::filesystem::path(path).extension().string();
    if (extension.size() <= 1) return {chosen, ""};
    extension.erase(0, 1);
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (const Named& n : kNamed) {
        if (extension != n.extension) continue;
        const bool sharedText = n.format == ExportFormat::Text &&
                                (chosen == ExportFormat::TabSeparated || chosen == ExportFormat::CharacterSeparated);
        const bool sharedCsv = n.format == ExportFormat::Csv && chosen == ExportFormat::CharacterSeparated;
        return {sharedText || sharedCsv ? chosen : n.format, ""};
    }
    std::string known;
    for (const Named& n : kNamed) known += std::string(known.empty() ? "" : ", ") + "." + n.extension;
    return {ExportFormat::None, "A report cannot be saved as a ." + extension +
                                    " file. Name the file with one of " + known +
                                    ", or with no extension to save it as the chosen type."};
}

}  // namespace veltrano
