/*
 * Splits a number style into the text before and after the serial. PartsOfStyle renders the year
 * code and month first, then tests the style against exact names, then against two general
 * endings, and falls back to the style itself. The overload with a party handles its own two
 * endings and hands other styles to the plain one. AdjustPrefixForType works on a prefix already
 * built, so it comes after PartsOfStyle.
 */
#include "common/NumberStyles.h"

#include <algorithm>

#include "common/Numbers.h"

namespace veltrano {

namespace {

bool OneOf(std::string_view style, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), style) != names.end();
}

bool EndsWith(std::string_view text, std::string_view tail) {
    // The size test must come first: for a shorter text the subtraction would wrap and substr
    // would throw.
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement is never scanned again; `from`
    // must not be empty.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

StyledParts PartsOfStyle(std::string_view style, int yearCode, int month) {
    const std::string fy = FormatNumber(yearCode, "0000");
    const std::string fDashY = fy.substr(0, 2) + "-" + fy.substr(fy.size() - 2);
    const std::string mm = FormatNumber(month, "00");
    const std::string s(style);

    if (OneOf(style, {"GRF/", "GRR/", "MTN/", "DC/", "DCR/", "DMM/"})) return {s, "", StyleKind::Prefix};
    // Dropping the three characters "FY/" leaves the stem: "GRF/FY/" with 708 gives "GRF/0708/".
    if (OneOf(style,
              {"GRF/FY/", "GRR/FY/", "MTN/FY/", "DC/FY/", "DCR/FY/", "DMM/FY/", "TRFO/FY/", "TRFI/FY/", "Q/FY/", "O/FY/",
               "PO/FY/", "SO/FY/"}))
        return {s.substr(0, s.size() - 3) + fy + "/", "", StyleKind::Prefix};
    // Five characters go here: "GRF/FYMM/" with 708 and month 4 gives "GRF/070804/".
    if (OneOf(style, {"GRF/FYMM/", "GRR/FYMM/", "MTN/FYMM/", "DC/FYMM/", "DCR/FYMM/", "DMM/FYMM/", "Q/FYMM/", "O/FYMM/",
               "PO/FYMM/", "SO/FYMM/"}))
        return {s.substr(0, s.size() - 5) + fy + mm + "/", "", StyleKind::Prefix};
    if (style == "P/FY/MM/") return {"P/" + fy + "/" + mm + "/", "", StyleKind::Prefix};
    if (style == "/F-Y") return {"", "/" + fDashY, StyleKind::Suffix};
    if (style == "/FY") return {"", "/" + fy, StyleKind::Suffix};
    if (style == "Serial No. Only") return {"", "", StyleKind::SerialOnly};
    if (style == "DC/SrNo/FY") return {"DC/", "/" + fy, StyleKind::Both};
    if (style == "DC/SrNo/F-Y") return {"DC/", "/" + fDashY, StyleKind::Both};
    if (style == "EX/SrNo/F-Y") return {"EX/", "/" + fDashY, StyleKind::Both};
    if (OneOf(style, {"JX", "C", "P"})) return {s, "", StyleKind::Prefix};
    if (style == "KPB/SrNo/FY") return {"KPB/", "/" + fy, StyleKind::Both};
    if (style == "KPB/SrNo/F-Y") return {"KPB/", "/" + fDashY, StyleKind::Both};
    if (style == "MTNO/SrNo/F-Y") return {"MTNO/", "/" + fDashY, StyleKind::Both};
    if (style == "MTNI/SrNo/F-Y") return {"MTNI/", "/" + fDashY, StyleKind::Both};
    // The nine characters cut include the slash before "SrNo", so it is put back: "INV/SrNo/F-Y"
    // gives "INV/" and "/07-08".
    if (EndsWith(style, "/SrNo/F-Y")) return {s.substr(0, s.size() - 9) + "/", "/" + fDashY, StyleKind::Both};
    if (EndsWith(style, "/SrNo/FY")) return {s.substr(0, s.size() - 8) + "/", "/" + fy, StyleKind::Both};
    // Placeholders stay literal here: "ABC/FY/" is in no list and keeps its "FY".
    return {s, "", StyleKind::Prefix};
}

StyledParts PartsOfStyle(std::string_view style, int yearCode, int month, std::string_view partyAbbr) {
    const std::string s(style);
    const std::string abbr(partyAbbr);
    // The ending has ten characters but nine are cut, which keeps the slash before the
    // abbreviation.
    if (EndsWith(style, "/Party/FY/"))
        return {s.substr(0, s.size() - 9) + abbr + "/" + FormatNumber(yearCode, "0000") + "/", "", StyleKind::Prefix};
    if (EndsWith(style, "/Party/")) return {s.substr(0, s.size() - 6) + abbr + "/", "", StyleKind::Prefix};
    return PartsOfStyle(style, yearCode, month);
}

std::string AdjustPrefixForType(std::string_view prefix, std::string_view docType) {
    if (docType == "16") return ReplaceAll(std::string(prefix), "GRR", "GRV");
    if (docType == "38") return ReplaceAll(std::string(prefix), "DCR", "RTV");
    return std::string(prefix);
}

int SerialWidthOf(std::string_view picture) {
    return static_cast<int>(std::count(picture.begin(), picture.end(), '0'));
}

}  // namespace veltrano
