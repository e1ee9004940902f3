// Faults in a definition file are refused with the file and line, before
// anything reads the database.
#include "platform/report/ReportDefinition.h"

#include <gtest/gtest.h>

#include "common/Error.h"

namespace veltrano {
namespace {

const std::string kData = "[data]\nfrom = \"T\"\nfield = T.A\n";

std::string Groups(int count) {
    std::string text;
    for (int g = 1; g <= count; ++g) text += "[group " + std::to_string(g) + "]\nby = {T.A}\n";
    return text;
}

TEST(ReportDefinition, FaultsNameTheFileAndLine) {
    const struct {
        std::string text;
        // Matched as a part of the description, so a case that gives no line number checks the
        // wording alone.
        const char* message;
    } cases[] = {
        {"[report]\ntitle = x\n", "line 2: the [data] section needs from and at least one field"},
        {kData + "[section Details]\nfield x=0 : {T.A} +\n", "line 5: field {T.A} +"},
        {kData + "[section Details]\ntext x=zero : A\n", "line 5: not a number: zero"},
        {kData + "[section GroupHeader 1]\n", "line 4: no group 1 defined before it"},
        {kData + "[group 2]\nby = {T.A}\n", "line 4: groups are numbered"},
        // Each group is a level of recursion when the report is laid out.
        {kData + Groups(51), "line 104: a report has at most 50 groups"},
        {kData + "[section Details]\nsubreport x=0 : Lines\n", "no [subreport Lines] section"},
        {kData + "[section Details]\n[section details]\n", "section defined twice"},
        {kData + "[section ReportFooter 1]\n[section reportfooter 1]\n", "section defined twice"},
        {kData + "[section ReportFooter 10]\n", "report footer parts are numbered 1 to 9"},
        {kData + "[section ReportFooter 0.5]\n", "report footer parts are numbered 1 to 9"},
        {kData + "[report]\npaper = A5\n", "paper is A4, Letter, Legal"},
        {kData + "[oops]\n", "unknown section [oops]"},
        // A shared file comes from the report folder, which a text alone has not.
        {kData + "[include notes.inc]\n", "no report folder to include notes.inc"},
        {kData + "[include ../notes.inc]\n", "an include names a file of the report folder"},
        {kData + "[section Details]\ntext x=0 wrap : A\n", "only a field wraps"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ReportDefinition::Parse(c.text, "x.rpt");
            // Reached only when Parse returns without throwing. The failure is recorded without
            // leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            EXPECT_EQ(e.Number(), kErrReportDefinition);
            EXPECT_NE(e.Description().find("x.rpt"), std::string::npos) << e.Description();
            EXPECT_NE(e.Description().find(c.message), std::string::npos) << e.Description();
        }
    }
}

TEST(ReportDefinition, ReadsSectionsObjectsAndPaper) {
    // The paper is already wider than tall, and landscape is expected to leave it 100 by 50. The
    // COUNT(*) field joins the [data] section that kData leaves open.
    ReportDefinition d = ReportDefinition::Parse(
        "[report]\npaper = 100x50\norientation = landscape\n" + kData +
            "field = T.B := COUNT(*)\n[group 1]\nby = {T.A} descending\n[section GroupFooter 1]\nheight = 7\n"
            "field x=120 y=1 w=30 h=6 bold align=right format=#0.00 : Sum({T.B})\nline x=0 y=6 w=190\n"
            "[section ReportFooter 1]\nfield x=10 y=0 w=full h=5 wrap : {T.A}\n",
        "x.rpt");
    EXPECT_DOUBLE_EQ(d.pageWidth, 100);
    EXPECT_DOUBLE_EQ(d.pageHeight, 50);
    // A plain field becomes a quoted table and column, while the text after ":=" is kept as the
    // SQL expression.
    EXPECT_EQ(d.fields[0].sql, "\"T\".\"A\"");
    EXPECT_EQ(d.fields[1].sql, "COUNT(*)");
    // ASSERT stops the test here, because indexing an empty vector below would be undefined
    // behaviour.
    ASSERT_EQ(d.groups.size(), 1u);
    EXPECT_TRUE(d.groups[0].descending);
    const ReportSection* footer = d.Section(SectionKind::GroupFooter, 1);
    ASSERT_NE(footer, nullptr);
    EXPECT_DOUBLE_EQ(footer->height, 7);
    ASSERT_EQ(footer->objects.size(), 2u);
    // Refers into d, which must outlive it.
    const ReportObject& sum = footer->objects[0];
    EXPECT_EQ(sum.kind, ReportObject::Kind::Field);
    EXPECT_EQ(sum.align, TextAlign::Right);
    EXPECT_TRUE(sum.bold);
    EXPECT_EQ(sum.format, "#0.00");
    EXPECT_EQ(footer->objects[1].kind, ReportObject::Kind::Line);
    // A full-width object reaches the right margin of the page as turned,
    // whatever comes first in the file; a wrapped one makes its band grow.
    const ReportSection* note = d.Section(SectionKind::ReportFooter, 1);
    ASSERT_NE(note, nullptr);
    // The definition sets no margin, so 10 on either side is the default: 100 less 20 for the
    // margins and 10 for the object's own x leaves 70.
    EXPECT_DOUBLE_EQ(note->objects.at(0).w, 100 - 2 * 10 - 10);
    EXPECT_TRUE(note->Grows());
    // Nothing in the group footer has the wrap flag, so its band keeps the height of 7 given to
    // it.
    EXPECT_FALSE(footer->Grows());
}

}  // namespace
}  // namespace veltrano
