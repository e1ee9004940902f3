// The drawn output: the group report to PDF, read back with pdftotext, and
// the viewer's paging.
#include "platform/report/QtReportOutput.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QLabel>

#include <array>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <fstream>
#include <sstream>

#include "tests/platform/report/ReportFixture.h"
#include "tests/support/ReportPdf.h"

namespace veltrano {
namespace {

using test::ReportPdfText;

class ReportQt : public testing::Test {
protected:
    ReportQt() : data(DbKind::File) {
        request.SetReportFolder(data.folder);
        request.SetReportFileName("register.rpt");
        request.BindConnection(data.db);
        previous_ = InstallReportOutput(&QtReportOutput::Instance());
    }
    ~ReportQt() override { InstallReportOutput(previous_); }

    test::ReportDatabase data;
    ReportRequest request;

private:
    ReportOutput* previous_ = nullptr;
};

TEST_F(ReportQt, GroupReportToPdfShowsGroupAndGrandTotals) {
    const std::string text = ReportPdfText(request, "register");
    for (const char* expected : {"Invoice Register", "Total East", "10.00", "Total North", "350.50", "Total South",
                                 "99.50", "Grand total", "460.00", "Page 1 of 1", "CASH, MAIN"}) {
        SCOPED_TRACE(expected);
        EXPECT_NE(text.find(expected), std::string::npos) << text;
    }
}

TEST_F(ReportQt, ViewerPagesThroughALongReportAndIsReused) {
    for (int i = 0; i < 150; ++i)
        data.Add(("X" + std::to_string(1000 + i)).c_str(), SqlDate::Ymd(2007, 7, 1), "Bulk", "West", 1.0);
    request.SetDestination(ReportDestination::Window);
    request.SetWindowTitle("Register");
    ASSERT_TRUE(request.Run().ok);
    ReportViewer* viewer = QtReportOutput::Instance().Viewer();
    ASSERT_NE(viewer, nullptr);
    ASSERT_GT(viewer->PageCount(), 1);
    EXPECT_EQ(viewer->windowTitle(), "Register");
    auto* label = viewer->findChild<QLabel*>("lblPage");
    viewer->findChild<QPushButton*>("cmdNext")->click();
    EXPECT_EQ(viewer->PageIndex(), 1);
    EXPECT_EQ(label->text(), QString("Page 2 of %1").arg(viewer->PageCount()));
    viewer->findChild<QPushButton*>("cmdPrevious")->click();
    viewer->findChild<QPushButton*>("cmdPrevious")->click();  // stays on the first page
    EXPECT_EQ(viewer->PageIndex(), 0);
    viewer->findChild<QPushButton*>("cmdZoomIn")->click();
    EXPECT_GT(viewer->Zoom(), 1.0);

    request.SetSelectionFormula("{InvoiceHeader.Region} = 'North'");
    ASSERT_TRUE(request.Run().ok);
    EXPECT_EQ(QtReportOutput::Instance().Viewer(), viewer);  // one viewer, report replaced
    EXPECT_EQ(viewer->PageCount(), 1);
    viewer->close();
}

}  // namespace
}  // namespace veltrano
