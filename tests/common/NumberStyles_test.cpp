/*
 * Runs a style text through the whole chain that turns it into a printed number. PartsOfStyle
 * splits it into prefix, suffix and kind with year and month filled in, AdjustPrefixForType may
 * change the prefix for the document type, SerialWidthOf reads the width from a format, and
 * FormatSerial joins the pieces around the serial.
 */
#include "common/NumberStyles.h"

#include <gtest/gtest.h>

#include "common/Numbering.h"

namespace veltrano {
namespace {

// Serial 7 under "0000" in the company year 2007-08, a document of April:
// each style's number, with the document type that may adjust its prefix.
TEST(NumberStyles, EveryRuleGivesItsNumber) {
    // For example, "DC/SrNo/F-Y" becomes prefix "DC/" and suffix "/07-08", giving "DC/0007/07-08".
    // The two "GRR/FY/" rows differ only in document type: 16 turns the prefix into "GRV/0708/",
    // 12 leaves it alone.
    struct Case {
        const char* style;
        const char* docType;
        const char* number;
        StyleKind kind;
    } cases[] = {
        {"GRF/", "11", "GRF/0007", StyleKind::Prefix},
        {"GRF/FY/", "11", "GRF/0708/0007", StyleKind::Prefix},
        {"GRR/FY/", "16", "GRV/0708/0007", StyleKind::Prefix},
        {"GRR/FY/", "12", "GRR/0708/0007", StyleKind::Prefix},
        {"TRFO/FY/", "36", "TRFO/0708/0007", StyleKind::Prefix},
        {"TRFI/FY/", "13", "TRFI/0708/0007", StyleKind::Prefix},
        {"GRF/FYMM/", "11", "GRF/070804/0007", StyleKind::Prefix},
        {"DCR/", "38", "RTV/0007", StyleKind::Prefix},
        {"P/FY/MM/", "11", "P/0708/04/0007", StyleKind::Prefix},
        {"/F-Y", "35", "0007/07-08", StyleKind::Suffix},
        {"/FY", "32", "0007/0708", StyleKind::Suffix},
        {"Serial No. Only", "31", "0007", StyleKind::SerialOnly},
        {"DC/SrNo/FY", "31", "DC/0007/0708", StyleKind::Both},
        {"DC/SrNo/F-Y", "31", "DC/0007/07-08", StyleKind::Both},
        {"EX/SrNo/F-Y", "32", "EX/0007/07-08", StyleKind::Both},
        {"JX", "34", "JX0007", StyleKind::Prefix},
        {"P", "35", "P0007", StyleKind::Prefix},
        {"KPB/SrNo/FY", "35", "KPB/0007/0708", StyleKind::Both},
        {"KPB/SrNo/F-Y", "35", "KPB/0007/07-08", StyleKind::Both},
        {"MTNO/SrNo/F-Y", "36", "MTNO/0007/07-08", StyleKind::Both},
        {"MTNI/SrNo/F-Y", "13", "MTNI/0007/07-08", StyleKind::Both},
        {"DMM/SrNo/F-Y", "14", "DMM/0007/07-08", StyleKind::Both},
        {"ABC/SrNo/FY", "31", "ABC/0007/0708", StyleKind::Both},
        {"XYZ", "31", "XYZ0007", StyleKind::Prefix},
        {"grf/", "11", "grf/0007", StyleKind::Prefix},  // rules compare exactly: its own prefix
        {"", "31", "0007", StyleKind::Prefix},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        // The year 2007-08 is passed as the integer 708, so its leading zero has to be restored to
        // give "0708"; month 4 likewise becomes "04".
        StyledParts parts = PartsOfStyle(c.style, 708, 4);
        EXPECT_EQ(parts.kind, c.kind);
        const NumberStyle shape{AdjustPrefixForType(parts.prefix, c.docType), SerialWidthOf("0000"), parts.suffix};
        EXPECT_EQ(FormatSerial(shape, 7), c.number);
    }
}

TEST(NumberStyles, YearTextsComeFromTheCompanyYearAndTheMonthFromTheDocument) {
    // Year 1011 and month 12 already have full width and are simply joined.
    EXPECT_EQ(PartsOfStyle("DC/FYMM/", 1011, 12).prefix, "DC/101112/");
    // 910 must be padded to "0910" before it is split, or the halves would be wrong.
    EXPECT_EQ(PartsOfStyle("/F-Y", 910, 3).suffix, "/09-10");
    // Each "GRR" in the prefix is replaced, not just the first.
    EXPECT_EQ(AdjustPrefixForType("GRR/GRR/", "16"), "GRV/GRV/");
    // An empty format means width 0, so serials get no padding.
    EXPECT_EQ(SerialWidthOf(""), 0);
}

}  // namespace
}  // namespace veltrano
