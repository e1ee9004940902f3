#include "platform/report/ReportExport.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "common/Error.h"

namespace veltrano {
namespace {

constexpr double kMmPerChar = 2.0;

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

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + "\"";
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

std::string TextLine(const std::vector<const PlacedItem*>& row) {
    std::string line;
    for (const PlacedItem* item : row) {
        const size_t col = static_cast<size_t>(std::lround(item->x / kMmPerChar));
        const size_t width = std::max<size_t>(1, static_cast<size_t>(std::lround(item->w / kMmPerChar)));
        std::string text = item->text.substr(0, width);
        size_t pad = width - text.size();
        size_t left = item->align == TextAlign::Right ? pad : item->align == TextAlign::Center ? pad / 2 : 0;
        if (line.size() < col) line.append(col - line.size(), ' ');
        line.resize(col);  // an object starts at its column even over a longer neighbour
        line += std::string(left, ' ') + text + std::string(pad - left, ' ');
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

}  // namespace

std::string ExportReport(const ReportDocument& document, ExportFormat format) {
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
        case ExportFormat::Csv:
            for (const auto& band : document.bands) {
                std::vector<const PlacedItem*> all;
                for (const auto& row : Rows(band)) all.insert(all.end(), row.begin(), row.end());
                if (all.empty()) continue;
                for (size_t i = 0; i < all.size(); ++i) out.append(i ? "," : "").append(CsvField(all[i]->text));
                out += "\r\n";
            }
            return out;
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

}  // namespace veltrano
