// The plain text and HTML exports on a hand-made band: columns, alignment
// and escaping.
#include "platform/report/ReportExport.h"

#include <gtest/gtest.h>

namespace veltrano {
namespace {

ReportDocument OneBand() {
    ReportDocument doc;
    doc.title = "A<B";
    ReportBand band;
    band.items.push_back({0, 0, 10, 5, "Code", 9, true, false, false, TextAlign::Left});
    band.items.push_back({20, 0, 12, 5, "12.50", 9, false, false, false, TextAlign::Right});
    band.items.push_back({0, 5, 40, 5, "R&D <x>", 9, false, false, false, TextAlign::Center});
    band.items.push_back({0, 4, 40, 0, "", 9, false, false, true, TextAlign::Left});  // a line: not exported
    doc.bands.push_back(band);
    return doc;
}

TEST(ReportExport, TextPlacesObjectsAtTheirColumns) {
    EXPECT_EQ(ExportReport(OneBand(), ExportFormat::Text),
              "Code       12.50\n"
              "      R&D <x>\n");
}

TEST(ReportExport, HtmlEscapesText) {
    const std::string html = ExportReport(OneBand(), ExportFormat::Html);
    EXPECT_NE(html.find("<title>A&lt;B</title>"), std::string::npos) << html;
    EXPECT_NE(html.find("<tr><td><b>Code</b></td><td align=\"right\">12.50</td></tr>"), std::string::npos) << html;
    EXPECT_NE(html.find("<td align=\"center\">R&amp;D &lt;x&gt;</td>"), std::string::npos) << html;
}

}  // namespace
}  // namespace veltrano
