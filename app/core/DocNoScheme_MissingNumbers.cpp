/*
 * Works out which numbers an invoice series skipped in the open year and shows them on the message
 * board. MissingDocumentNumbersText takes the series' numbering group from NumberingGroupOfSeries,
 * reads that group's style and format from Par, and has PatternForNumberStyle turn the style into
 * a prefix and suffix. The same pattern is used twice: to pick serials out of stored invoice
 * numbers and to write the missing ones in the same form. ShowMissingDocumentNumbers adds the
 * display and turns failures into messages.
 */
#include "app/core/DocNoScheme_MissingNumbers.h"

#include <algorithm>
#include <vector>

#include "app/core/CompanyDbAccess.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "common/Prompt.h"

namespace veltrano::DocNoScheme {

namespace {

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

std::string YearText(int yearCode) { return FormatNumber(yearCode, "0000"); }

// The year code is padded to four digits and split in the middle: 708 becomes "0708" and then
// "07-08".
std::string ShortYearText(int yearCode) {
    std::string y = YearText(yearCode);
    return y.substr(0, 2) + "-" + y.substr(y.size() - 2);
}

}  // namespace

// The styles named in full are tested before the general tails. With year 708, "/FY" gives the
// suffix "/0708" and "/F-Y" gives "/07-08". The comparison is case-sensitive, so a style in
// another case falls through to the last line.
NumberPattern PatternForNumberStyle(std::string_view style, int yearCode) {
    using K = NumberPattern::Kind;
    const std::string full = "/" + YearText(yearCode);
    const std::string shortForm = "/" + ShortYearText(yearCode);
    if (style == "/F-Y") return {K::Suffix, "", shortForm};
    if (style == "/FY") return {K::Suffix, "", full};
    if (style == "Serial No. Only") return {K::Plain, "", ""};
    if (style == "EX/SrNo/F-Y") return {K::Both, "EX/", shortForm};
    if (style == "JX" || style == "C" || style == "P") return {K::Prefix, std::string(style), ""};
    if (style == "KPB/SrNo/FY") return {K::Both, "KPB/", full};
    if (style == "KPB/SrNo/F-Y") return {K::Both, "KPB/", shortForm};
    constexpr std::string_view kShortTail = "/SrNo/F-Y", kFullTail = "/SrNo/FY";
    // What stands before the tail becomes the prefix with its slash put back: "AB/SrNo/F-Y" in
    // year 708 gives prefix "AB/" and suffix "/07-08".
    if (EndsWith(style, kShortTail))
        return {K::Both, std::string(style.substr(0, style.size() - kShortTail.size())) + "/", shortForm};
    if (EndsWith(style, kFullTail))
        return {K::Both, std::string(style.substr(0, style.size() - kFullTail.size())) + "/", full};
    // An unlisted style is itself the prefix. An empty style therefore gives an empty prefix,
    // which lets every number of the year through the filter below.
    return {K::Prefix, std::string(style), ""};
}

std::string NumberingGroupOfSeries(std::string_view series, bool exciseSharesInvoiceNumbers) {
    if (series == "41") return "CM";
    if (series == "42") return exciseSharesInvoiceNumbers ? "IN" : "EC";
    return "IN";
}

std::string MissingDocumentNumbersText(const ZRGBL& g, std::string_view series) {
    Connection& db = CompanyDbOf(g);
    Recordset par = db.OpenRecordset("SELECT * FROM \"Par\"", {}, RecordsetType::Snapshot);
    // Par may have no row. Each read tests Eof first, so an empty table ends in the "not auto
    // numbered" answer instead of a read past the end.
    bool shares = !par.Eof() && par["IsComInvNoDiff4ExInv"].BoolOr(false);
    // The group comes from a fixed list, so the column names are code's own.
    const std::string group = NumberingGroupOfSeries(series, shares);
    bool automatic = !par.Eof() && par[group + "AutoNumbering"].BoolOr(false);
    std::string style = par.Eof() ? "" : par[group + "NumberStyle"].TextOr("");
    std::string format = par.Eof() ? "" : par[group + "NumberFormat"].TextOr("");
    par.Close();
    if (!automatic) return "This series is not auto numbered. Missing number list cannot be prepared";

    const NumberPattern pattern = PatternForNumberStyle(style, g.gYearCode);
    // The query is limited by year alone; the prefix and suffix test in the loop decides which
    // numbers belong to the series.
    Recordset rows = db.OpenRecordset(
        R"(SELECT "InvoiceNo" FROM "InvoiceHeader" WHERE "Year" = ? ORDER BY "InvoiceNo")",
        {Value(g.gYearCode)}, RecordsetType::ForwardOnly);
    // Serials are walked in numeric order, each once: a repeated number or one
    // whose serial reads as 0 cannot stall the walk or list a number twice,
    // and serials without leading zeros ("10" before "9" as text) still
    // come in order.
    std::vector<long long> serials;
    for (; !rows.Eof(); rows.MoveNext()) {
        std::string number = rows["InvoiceNo"].TextOr("");
        if (!StartsWithNoCase(number, pattern.prefix) || !EndsWithNoCase(number, pattern.suffix)) continue;
        std::string_view rest = std::string_view(number).substr(pattern.prefix.size());
        if (!pattern.suffix.empty()) {
            // The text is cut just after the first character of the suffix, so that the year's
            // digits are not read as part of the serial: "EX/12/07-08" leaves "12/07-08", then
            // "12/", which reads as 12.
            auto at = rest.find(pattern.suffix);
            rest = rest.substr(0, at == std::string_view::npos ? rest.size() : at + 1);
        }
        serials.push_back(static_cast<long long>(Val(rest)));
    }
    std::sort(serials.begin(), serials.end());
    // Unique drops adjacent repeats only, so the sort has to come first.
    serials.erase(std::unique(serials.begin(), serials.end()), serials.end());

    std::string list;
    long long last = 0, count = 0;
    for (long long serial : serials) {
        // Counting starts after 0, so a series whose lowest serial is 3 reports 1 and 2. Serials 3
        // and 5 give 1, 2 and 4. Nothing is reported beyond the highest serial.
        for (long long missing = last + 1; missing < serial; ++missing) {
            list += pattern.prefix;
            // Without a format the serial is written bare; with one such as "0000", 4 is written
            // as 0004.
            list += format.empty() ? NumberText(static_cast<double>(missing))
                                   : FormatNumber(static_cast<double>(missing), format);
            list += pattern.suffix + "\r\n";
            ++count;
        }
        // The maximum keeps a serial below zero from pulling the start of the count under 1.
        last = std::max(last, serial);
    }
    if (count == 0) return "There is no missing document in this series";
    return list + "\r\n\r\nTotal missing documents: " + std::to_string(count);
}

void ShowMissingDocumentNumbers(const ZRGBL& g, std::string_view series) {
    std::string text;
    try {
        text = MissingDocumentNumbersText(g, series);
    } catch (const Error& e) {
        ShowMessage(std::to_string(e.Number()) + " " + FailureText(e), Icon::Exclamation);
        // Both handlers return here, so the board is opened only with a finished text.
        return;
    } catch (const std::exception& e) {  // a number format the pictures do not know
        ShowMessage(e.what(), Icon::Exclamation);
        return;
    }
    CurrentPrompt().Board("Message Board", text);
}

}  // namespace veltrano::DocNoScheme
