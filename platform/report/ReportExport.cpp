#include "platform/report/ReportExport.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "common/Error.h"
#include "common/Numbers.h"

namespace veltrano {
namespace {

constexpr double kMmPerChar = 2.0;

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

// The band's text items grouped into rows by their top, each row left to right.
std::vector<std::vector<const PlacedItem*>> Rows(const ReportBand& band) {
    std::map<long, std::vector<const PlacedItem*>> byTop;
    for (const auto& item : band.items)
        if (!item.line) byTop[std::lround(item.y * 10)].push_back(&item);
    std::vector<std::vector<const PlacedItem*>> rows;
    for (auto& [top, items] : byTop) {
        std::stable_sort(items.begin(), items.end(), [](auto* a, auto* b) { return a->x < b->x; });
        rows.push_back(items);
    }
    return rows;
}

// One record per band that has text: its rows one after the other.
std::vector<std::vector<const PlacedItem*>> Records(const ReportDocument& document) {
    std::vector<std::vector<const PlacedItem*>> records;
    for (const auto& band : document.bands) {
        std::vector<const PlacedItem*> all;
        for (const auto& row : Rows(band)) all.insert(all.end(), row.begin(), row.end());
        if (!all.empty()) records.push_back(std::move(all));
    }
    return records;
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
// its width; an object starts at its column even over a longer neighbour;
// trailing blanks dropped.
std::vector<LaidChar> LaidLine(const std::vector<const PlacedItem*>& row) {
    std::vector<LaidChar> line;
    for (const PlacedItem* item : row) {
        line.resize(ColumnOf(*item), LaidChar{" ", nullptr});
        for (std::string& ch : Fitted(*item, WidthOf(*item))) line.push_back({std::move(ch), item});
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
    for (const auto& record : Records(document)) {
        for (size_t i = 0; i < record.size(); ++i)
            out.append(i ? separation.separator : "").append(SeparatedField(record[i]->text, separation));
        out += "\r\n";
    }
    return out;
}

std::string Dif(const ReportDocument& document) {
    const auto records = Records(document);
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
    for (const auto& band : document.bands) {
        for (const auto& row : Rows(band)) {
            const std::vector<LaidChar> line = LaidLine(row);
            for (size_t i = 0; i < line.size();) {
                const bool bold = line[i].item && line[i].item->bold;
                std::vector<std::string> run;
                for (; i < line.size() && (line[i].item && line[i].item->bold) == bold; ++i) run.push_back(line[i].ch);
                out += bold ? "{\\b " + RtfText(run) + "}" : RtfText(run);
            }
            out += "\\par\n";
        }
    }
    out += "}\n";
    return out;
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
            for (const auto& band : document.bands)
                for (const auto& row : Rows(band)) {
                    if (format == ExportFormat::Text) {
                        out += TextLine(row);
                    } else {
                        for (size_t i = 0; i < row.size(); ++i) out.append(i ? "\t" : "").append(row[i]->text);
                    }
                    out += "\n";
                }
            return out;
        case ExportFormat::Record:
            for (const auto& record : Records(document)) out += RecordLine(record) + "\n";
            return out;
        case ExportFormat::Csv: return Separated(document, ExportSeparation{});
        case ExportFormat::CharacterSeparated:
            if (const std::string fault = SeparationFault(separation); !fault.empty())
                throw Error(kErrReportRun, "Report", fault);
            return Separated(document, separation);
        case ExportFormat::Dif: return Dif(document);
        case ExportFormat::Rtf: return Rtf(document);
        case ExportFormat::Html:
            out = "<!DOCTYPE html>\n<html>\n<head><meta charset=\"utf-8\"><title>" + Html(document.title) +
                  "</title></head>\n<body>\n<table>\n";
            for (const auto& band : document.bands) {
                for (const auto& row : Rows(band)) {
                    out += "<tr>";
                    for (const PlacedItem* item : row) {
                        const char* align = item->align == TextAlign::Right    ? " align=\"right\""
                                            : item->align == TextAlign::Center ? " align=\"center\""
                                                                               : "";
                        out += std::string("<td") + align + ">" + (item->bold ? "<b>" : "") + Html(item->text) +
                               (item->bold ? "</b>" : "") + "</td>";
                    }
                    out += "</tr>\n";
                }
            }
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
        case ExportFormat::None:
        case ExportFormat::Text:
        case ExportFormat::TabSeparated: break;
    }
    std::string filter = "All (*.*);;Text (*.TXT)";
    if (!own.empty()) filter += ";;" + own;
    return {filter, extension};
}

}  // namespace veltrano
