// The drawn output: the group report to PDF, read back with pdftotext, and
// the viewer's paging.
#include "platform/report/QtReportOutput.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QDate>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "common/Error.h"
#include "common/RecordingPrompt.h"
#include "platform/report/PdfJoin.h"
#include "platform/report/ReportDefinition.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportPainter.h"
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

// The PDF is drawn into "<file>.part" and renamed: a link planted at that
// name is not followed, and the PDF made once it is gone is mode 0600.
TEST_F(ReportQt, PdfNeverWritesThroughALinkAtItsWorkFile) {
    const std::string path = data.folder + "/register.pdf", work = path + ".part", other = data.folder + "/other.txt";
    std::ofstream(other) << "keep me";
    std::filesystem::permissions(other, std::filesystem::perms(0644));
    std::filesystem::create_symlink(other, work);
    request.SetDestination(ReportDestination::File);
    request.SetExportFormat(ExportFormat::Pdf);
    request.SetPrintFileName(path);
    const ReportOutcome refused = request.Run();
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.message.find("a link, a folder or another user's file has this name"), std::string::npos)
        << refused.message;
    std::ifstream in(other);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
    EXPECT_EQ(std::filesystem::status(other).permissions(), std::filesystem::perms(0644));
    EXPECT_FALSE(std::filesystem::exists(path));

    std::filesystem::remove(work);
    ASSERT_TRUE(request.Run().ok);
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_FALSE(std::filesystem::exists(work));
    EXPECT_NE(test::PdfText(path).find("Grand total"), std::string::npos);
}

// The viewer lays out a report's later pages between events.
void AwaitLayout(ReportViewer& viewer) {
    for (int turns = 0; !viewer.LayoutFinished() && turns < 100000; ++turns) QApplication::processEvents();
    ASSERT_TRUE(viewer.LayoutFinished());
}

TEST_F(ReportQt, ViewerPagesThroughALongReportAndIsReused) {
    for (int i = 0; i < 150; ++i)
        data.Add(("X" + std::to_string(1000 + i)).c_str(), SqlDate::Ymd(2007, 7, 1), "Bulk", "West", 1.0);
    request.SetDestination(ReportDestination::Window);
    request.SetWindowTitle("Register");
    ASSERT_TRUE(request.Run().ok);
    ReportViewer* viewer = QtReportOutput::Instance().Viewer();
    ASSERT_NE(viewer, nullptr);
    AwaitLayout(*viewer);
    ASSERT_GT(viewer->PageCount(), 1);
    EXPECT_EQ(viewer->windowTitle(), "Register");
    // Not asked to open maximised, it opens over most of the screen, not at
    // the size of its bare controls.
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(room.contains(viewer->frameGeometry()) || room.contains(viewer->geometry()));
    EXPECT_GE(viewer->width(), room.width() * 8 / 10);
    EXPECT_GE(viewer->height(), room.height() * 8 / 10);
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

// Every page, item by item, and the group marks: what the painter and the
// exports read.
void ExpectSameLayout(const ReportDocument& shown, const ReportDocument& full) {
    ASSERT_EQ(shown.pages.size(), full.pages.size());
    for (size_t p = 0; p < full.pages.size(); ++p) {
        const auto& a = shown.pages[p].items;
        const auto& b = full.pages[p].items;
        ASSERT_EQ(a.size(), b.size()) << "page " << p + 1;
        for (size_t i = 0; i < b.size(); ++i) {
            SCOPED_TRACE("page " + std::to_string(p + 1) + " item " + std::to_string(i));
            EXPECT_EQ(a[i].text, b[i].text);
            EXPECT_EQ(std::tie(a[i].x, a[i].y, a[i].w, a[i].h, a[i].fontSize, a[i].bold, a[i].italic, a[i].line),
                      std::tie(b[i].x, b[i].y, b[i].w, b[i].h, b[i].fontSize, b[i].bold, b[i].italic, b[i].line));
            EXPECT_EQ(a[i].align, b[i].align);
            EXPECT_EQ(a[i].number, b[i].number);
        }
    }
    ASSERT_EQ(shown.groups.size(), full.groups.size());
    for (size_t g = 0; g < full.groups.size(); ++g)
        EXPECT_EQ(std::tie(shown.groups[g].level, shown.groups[g].value, shown.groups[g].page),
                  std::tie(full.groups[g].level, full.groups[g].value, full.groups[g].page));
    EXPECT_EQ(ExportReport(shown, ExportFormat::Csv), ExportReport(full, ExportFormat::Csv));
}

// The register's definition with `from` replaced by `to`, saved as `name`
// in the report folder.
void SaveVariant(const test::ReportDatabase& data, const std::string& name, const std::string& from,
                 const std::string& to) {
    std::string text = test::kRegisterReport;
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(data.folder + "/" + name) << text;
}

// A long report is on show from its first page while the rest is laid out
// between events; the page count is given as a count so far until then, and
// the pages it ends with (page footers counting all pages among them) are
// those of a layout done at once. Export in the middle acts on all pages.
// So also where the report reads its rows as its pages are laid out, and a
// statement run meanwhile changes the rows still to be shown: those read
// are the ones the report's statement found.
TEST_F(ReportQt, ViewerShowsTheFirstPageBeforeTheRestIsLaidOut) {
    data.db.BeginTrans();
    for (int i = 0; i < 1500; ++i)
        data.Add(("X" + std::to_string(10000 + i)).c_str(), SqlDate::Ymd(2007, 7, 1 + i % 28), "Bulk",
                 ("R" + std::to_string(i % 13)).c_str(), 1.0 + i % 7);
    data.db.CommitTrans();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // an earlier test's viewer goes first
    SaveVariant(data, "ordered.rpt", "from = \"InvoiceHeader\"\n", "from = \"InvoiceHeader\"\nties = \"InvoiceHeader\"\n");
    request.SetDestination(ReportDestination::Window);
    request.SetShowGroupTree(true);
    for (const char* name : {"register.rpt", "ordered.rpt"})
    for (const bool exportEarly : {false, true}) {
        SCOPED_TRACE(std::string(name) + (exportEarly ? ", exported while laid out" : ", laid out between events"));
        request.SetReportFileName(name);
        ReportRequest copy = request;
        const ReportDocument full = ReportEngine::Build(copy);
        ASSERT_GT(full.pages.size(), 20u);
        ASSERT_TRUE(request.Run().ok);
        ReportViewer* viewer = QtReportOutput::Instance().Viewer();
        ASSERT_NE(viewer, nullptr);
        auto* label = viewer->findChild<QLabel*>("lblPage");
        auto* progress = viewer->findChild<QProgressBar*>("layoutProgress");
        ASSERT_FALSE(viewer->LayoutFinished());
        ASSERT_GE(viewer->PageCount(), 1);
        EXPECT_LT(viewer->PageCount(), static_cast<int>(full.pages.size()));
        EXPECT_EQ(label->text(), QString("Page 1 of %1 so far").arg(viewer->PageCount()));
        EXPECT_FALSE(progress->isHidden());
        EXPECT_EQ(viewer->PageIndex(), 0);
        data.db.Execute("UPDATE \"InvoiceHeader\" SET \"Amount\" = \"Amount\" + 1000");

        if (exportEarly) {
            const std::string file = data.folder + "/early.csv";
            ASSERT_TRUE(viewer->ExportTo(file, ExportFormat::Csv).ok);
            std::ifstream in(file, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), ExportReport(full, ExportFormat::Csv));
            EXPECT_TRUE(viewer->LayoutFinished());
        } else {
            // Paging past the pages laid out lays them out at once.
            const int ready = viewer->PageCount();
            viewer->GoToPage(ready + 2);
            EXPECT_EQ(viewer->PageIndex(), ready + 2);
            AwaitLayout(*viewer);
            EXPECT_EQ(viewer->PageIndex(), ready + 2);  // the user's page stays
        }
        EXPECT_EQ(viewer->PageCount(), static_cast<int>(full.pages.size()));
        EXPECT_TRUE(progress->isHidden());
        EXPECT_EQ(label->text(), QString("Page %1 of %2").arg(viewer->PageIndex() + 1).arg(full.pages.size()));
        ExpectSameLayout(viewer->Document(), full);
        EXPECT_EQ(viewer->findChild<QTreeWidget*>("trvGroups")->topLevelItemCount(), static_cast<int>(full.groups.size()));
        viewer->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        data.db.Execute("UPDATE \"InvoiceHeader\" SET \"Amount\" = \"Amount\" - 1000");
    }
}


void AddLongRegister(test::ReportDatabase& data) {
    data.db.BeginTrans();
    for (int i = 0; i < 1500; ++i)
        data.Add(("X" + std::to_string(10000 + i)).c_str(), SqlDate::Ymd(2007, 7, 1 + i % 28), "Bulk",
                 ("R" + std::to_string(i % 13)).c_str(), 1.0 + i % 7);
    data.db.CommitTrans();
}

// A PDF is drawn page by page while later pages are laid out, where its
// page footers can count the pages beforehand; a report whose pages only
// the layout can count (a suppressed band of the body) is laid out whole
// first. Notes below the total that are left out while empty, start a page
// or wrap over many lines are printed once, so they count beforehand too.
// Either reads as the whole report drawn at once, "Page 1 of N" footers and
// all, and a page drawn early is the page the layout ends with.
TEST_F(ReportQt, APdfDrawnWhileItIsLaidOutReadsAsTheReportDrawnWhole) {
    AddLongRegister(data);
    SaveVariant(data, "suppressed.rpt", "[section Details]\n", "[section Details]\nsuppress = {InvoiceHeader.Amount} = 3\n");
    std::string note;
    for (int i = 0; note.size() < 2400; ++i) note += "note" + std::to_string(i) + " ";
    const std::string notes = "[section ReportFooter 1]\nheight = 5\nsuppress = Sum({InvoiceHeader.Amount}) > 0\n"
                              "field x=0 y=0 w=190 h=5 : 'left out'\n\n"
                              "[section ReportFooter 2]\nheight = 5\nnewpagebefore = Count({InvoiceHeader.InvoiceNo}) > 0\n"
                              "field x=0 y=0 w=190 h=5 wrap : 'first " + note + "'\n\n"
                              "[section ReportFooter 3]\nheight = 5\n"
                              "field x=0 y=0 w=190 h=5 wrap : '" + note + "last'\n\n[section PageFooter]\n";
    SaveVariant(data, "notes.rpt", "[section PageFooter]\n", notes);
    for (const auto& [file, counted] :
         {std::pair{"register.rpt", true}, std::pair{"suppressed.rpt", false}, std::pair{"notes.rpt", true}}) {
        SCOPED_TRACE(file);
        request.SetReportFileName(file);
        ReportRequest copy = request;
        const ReportDocument whole = ReportEngine::Build(copy);
        ASSERT_GT(whole.pages.size(), 20u);
        const std::string drawnWhole = data.folder + "/whole.pdf";
        ASSERT_TRUE(WriteReportPdf(whole, drawnWhole).ok);
        const std::string expected = test::PdfText(drawnWhole);
        EXPECT_NE(expected.find("Page 1 of " + std::to_string(whole.pages.size())), std::string::npos);
        EXPECT_EQ(ReportPdfText(request, "drawn-while-laid-out"), expected);

        copy = request;
        std::unique_ptr<ReportLayout> layout = ReportLayout::Start(copy, 0);
        EXPECT_EQ(layout->FrameWithFinalCount(), counted);
        std::vector<ReportPage> asCompleted;
        while (!layout->LayOutPages(static_cast<int>(asCompleted.size()) + 1))
            for (size_t p = asCompleted.size(); p < static_cast<size_t>(layout->PagesReady()); ++p)
                asCompleted.push_back(layout->Document().pages[p]);
        EXPECT_EQ(layout->FramedFinally(), counted);
        if (!counted) continue;
        ReportDocument early = layout->Document();
        std::copy(asCompleted.begin(), asCompleted.end(), early.pages.begin());
        ExpectSameLayout(early, whole);
    }
}

// The page-drawing threads of this process still running (the toolkit may
// start threads of its own meanwhile; those carry other names).
size_t RunningThreads() {
    size_t drawing = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name == kPageDrawingThreadName) ++drawing;
    }
    return drawing;
}

// The drawing threads still listed once every one was joined, waiting out
// the system's own bookkeeping: a joined thread can stay listed a moment
// after it has ended, under its name. A thread that never ends stays.
size_t DrawingThreadsLeftAbove(size_t before) {
    for (int tries = 0; tries < 100 && RunningThreads() > before; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return RunningThreads();
}

// A formula failing on the last page, after earlier pages were drawn, fails
// the run as it fails a layout done at once: no PDF and no work file left,
// and the drawing of the pages ended.
TEST_F(ReportQt, AFormulaFailingOnALaterPageLeavesNoPdfAndNothingDrawing) {
    AddLongRegister(data);
    data.Add("Z1", SqlDate::Ymd(2007, 8, 1), "Last", "Zulu", 1000.0);
    SaveVariant(data, "failing.rpt", "format=#0.00 : {InvoiceHeader.Amount}\n",
                "format=#0.00 : 100 / ({InvoiceHeader.Amount} - 1000)\n");
    ASSERT_FALSE(ReportPdfText(request, "before-the-failure").empty());
    const size_t threads = RunningThreads();

    request.SetReportFileName("failing.rpt");
    std::string expected;
    try {
        ReportRequest copy = request;
        ReportEngine::Build(copy);
    } catch (const Error& e) {
        expected = e.Description();
    }
    ASSERT_NE(expected.find("Division by zero"), std::string::npos) << expected;
    const std::string path = data.folder + "/failing.pdf";
    request.SetDestination(ReportDestination::File);
    request.SetExportFormat(ExportFormat::Pdf);
    request.SetPrintFileName(path);
    const ReportOutcome outcome = request.Run();
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, expected);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    EXPECT_TRUE(request.Document().pages.empty());
    EXPECT_EQ(DrawingThreadsLeftAbove(threads), threads);
}

// Files written under a file-size limit of a few bytes fail as on a full
// disk (the signal the limit raises is ignored, so the write reports EFBIG).
class FullDisk {
public:
    FullDisk() {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit tiny = saved_;
        tiny.rlim_cur = 16;
        ::setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(ReportQt, ViewerExportsArePrivateAndAFailedWriteIsReportedAsAFailure) {
    request.SetDestination(ReportDestination::Window);
    ASSERT_TRUE(request.Run().ok);
    ReportViewer* viewer = QtReportOutput::Instance().Viewer();
    ASSERT_NE(viewer, nullptr);
    char pattern[] = "/tmp/veltrano-export-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    RecordingPrompt prompt;
    ScopedPrompt scoped(prompt);
    const mode_t oldMask = ::umask(022);

    const std::pair<ExportFormat, const char*> formats[] = {{ExportFormat::Pdf, ".pdf"},
                                                            {ExportFormat::Csv, ".csv"},
                                                            {ExportFormat::Text, ".txt"},
                                                            {ExportFormat::TabSeparated, ".tab"},
                                                            {ExportFormat::Html, ".html"}};
    for (const auto& [format, extension] : formats) {
        SCOPED_TRACE(extension);
        // A file others could read is replaced by a private one.
        const std::string file = folder + "/register" + extension;
        std::ofstream(file) << "old";
        ::chmod(file.c_str(), 0644);
        prompt.Clear();
        ASSERT_TRUE(viewer->ExportTo(file, format).ok);
        EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 0u);
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0600u);
        EXPECT_GT(info.st_size, 16);

        // Root writes through mode bits, so the folders refused here are ones
        // no one can write: /proc, and a folder that is not there.
        for (const std::string& refused : {"/proc/register" + std::string(extension),
                                           folder + "/missing/register" + extension}) {
            SCOPED_TRACE(refused);
            prompt.Clear();
            const ReportOutcome outcome = viewer->ExportTo(refused, format);
            EXPECT_FALSE(outcome.ok);
            // What follows the path says why (a missing folder, a link in the way).
            EXPECT_EQ(outcome.message.rfind("The file cannot be written: " + refused, 0), 0u) << outcome.message;
            EXPECT_EQ(prompt.LastMessage(), outcome.message);
        }

        const std::string before = FileText(file);
        prompt.Clear();
        ReportOutcome outcome;
        {
            FullDisk full;
            outcome = viewer->ExportTo(file, format);
        }
        EXPECT_FALSE(outcome.ok) << "a full disk";
        EXPECT_EQ(prompt.LastMessage(), outcome.message);
        EXPECT_EQ(FileText(file), before) << "the earlier export is kept whole";
    }
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(folder)) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"register.csv", "register.html", "register.pdf", "register.tab",
                                              "register.txt"}))
        << "no work file is left behind";
    ::umask(oldMask);
    std::filesystem::remove_all(folder);
    viewer->close();
}

PlacedItem TextItem(const std::string& text, double w, bool bold = false) {
    PlacedItem item;
    item.text = text;
    item.w = w;
    item.h = 5;
    item.bold = bold;
    return item;
}

double Advance(const PlacedItem& item, double dotsPerMm) {
    return QFontMetricsF(ReportItemFont(item, dotsPerMm)).horizontalAdvance(QString::fromStdString(item.text));
}

bool IsNarrowed(const QFont& font) { return font.stretch() != QFont::AnyStretch && font.stretch() < 100; }

// What pdfinfo says of a PDF: its page count and the first page's size.
std::string PdfInfo(const std::string& pdf) {
    const std::string out = pdf + ".info";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::array<std::string, 2> args{"pdfinfo", pdf};
    char* argv[] = {args[0].data(), args[1].data(), nullptr};
    pid_t pid;
    const int spawned = posix_spawnp(&pid, "pdfinfo", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return "(pdfinfo missing)";
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream in(out);
    std::string line, kept;
    while (std::getline(in, line))
        if (line.starts_with("Pages:") || line.starts_with("Page size:") || line.starts_with("Title:")) kept += line + "\n";
    in.close();
    std::filesystem::remove(out);
    return kept;
}

// A landscape book of pages told apart by their words and styles, for
// drawing whole and in parts.
ReportDocument NumberedPages(int count) {
    ReportDocument doc;
    doc.title = "Joined (book) \\ 1";
    doc.pageWidth = 297;
    doc.pageHeight = 210;
    for (int p = 0; p < count; ++p) {
        ReportPage page;
        PlacedItem heading{.x = 10, .y = 10, .w = 150, .h = 6, .text = "Ledger of (" + std::to_string(p * 7) + ")"};
        heading.bold = p % 2 == 1;
        heading.fontSize = 9 + p % 3;
        page.items.push_back(heading);
        page.items.push_back({.x = 10, .y = 17, .w = 150, .h = 0.1, .line = true});
        page.items.push_back({.x = 200, .y = 190, .w = 60, .h = 5, .text = "Page " + std::to_string(p + 1) + " of " +
                                                                                 std::to_string(count),
                              .align = TextAlign::Right});
        doc.pages.push_back(page);
    }
    return doc;
}

// Pages drawn into several PDFs and joined read back as the same book drawn
// at once: every page at its place, its text, size and the title kept;
// places that leave out or repeat a page, or a part that is no PDF, give no
// file.
TEST(PdfJoinTest, PagesDrawnInPartsReadBackInOrderAsOneBook) {
    const test::ScratchFolder scratch;
    const std::string folder = scratch.Path().string();
    const ReportDocument whole = NumberedPages(12);
    ASSERT_TRUE(WriteReportPdf(whole, folder + "/whole.pdf").ok);
    const std::vector<std::vector<size_t>> places = {{0, 1, 5, 6, 7}, {2, 8, 9, 11}, {3, 4, 10}};
    std::vector<PdfPart> parts;
    for (const std::vector<size_t>& mine : places) {
        ReportDocument part = whole;
        part.pages.clear();
        for (size_t p : mine) part.pages.push_back(whole.pages[p]);
        const std::string file = folder + "/part" + std::to_string(parts.size()) + ".pdf";
        ASSERT_TRUE(WriteReportPdf(part, file).ok);
        parts.push_back({test::ReadText(file), mine});
    }
    const std::optional<std::string> joined = JoinPdfParts(parts);
    ASSERT_TRUE(joined.has_value());
    ASSERT_TRUE(WriteReportFile(folder + "/joined.pdf", *joined).ok);
    const std::string expected = test::PdfText(folder + "/whole.pdf");
    ASSERT_NE(expected.find("Page 12 of 12"), std::string::npos);
    EXPECT_EQ(test::PdfText(folder + "/joined.pdf"), expected);
    EXPECT_EQ(PdfInfo(folder + "/joined.pdf"), PdfInfo(folder + "/whole.pdf"));
    EXPECT_NE(PdfInfo(folder + "/joined.pdf").find("Pages:           12"), std::string::npos);

    struct Faulty {
        const char* what;
        size_t part;
        std::vector<size_t> places;
        std::string bytes;
    };
    const Faulty faulty[] = {{"a page repeated", 2, {3, 4, 4}, ""},
                             {"a page beyond the book", 2, {3, 4, 12}, ""},
                             {"fewer places than pages", 2, {3, 4}, ""},
                             {"a part cut short", 1, {2, 8, 9, 11}, parts[1].bytes.substr(0, parts[1].bytes.size() / 2)},
                             {"no PDF", 0, {0, 1, 5, 6, 7}, "%PDF-1.4\nnot a document\n"}};
    for (const Faulty& fault : faulty) {
        SCOPED_TRACE(fault.what);
        std::vector<PdfPart> spoilt = parts;
        spoilt[fault.part].pages = fault.places;
        if (!fault.bytes.empty()) spoilt[fault.part].bytes = fault.bytes;
        EXPECT_FALSE(JoinPdfParts(spoilt).has_value());
    }
}

// A long book written whole is drawn on the drawing threads and joined; it
// reads back as the same book a process held to one core draws at once.
// (How the pages fall to the threads is the scheduler's: a busy machine
// may let one thread draw them all.)
TEST(PdfJoinTest, ALongBookDrawnOnThreadsReadsAsTheBookDrawnOnOneCore) {
    const test::ScratchFolder scratch;
    const std::string folder = scratch.Path().string();
    const ReportDocument book = NumberedPages(40);
    cpu_set_t original;
    CPU_ZERO(&original);
    ASSERT_EQ(sched_getaffinity(0, sizeof original, &original), 0);
    int first = 0;
    while (!CPU_ISSET(first, &original)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const bool atOnce = WriteReportPdf(book, folder + "/one.pdf").ok;
    ASSERT_EQ(sched_setaffinity(0, sizeof original, &original), 0);
    ASSERT_TRUE(atOnce);
    // Two cores at least, so that the book is drawn in parts.
    cpu_set_t two = one;
    for (int cpu = first + 1; cpu < CPU_SETSIZE && CPU_COUNT(&two) < 2; ++cpu)
        if (CPU_ISSET(cpu, &original)) CPU_SET(cpu, &two);
    if (CPU_COUNT(&two) < 2) GTEST_SKIP() << "a machine of one core draws every book at once";
    ASSERT_EQ(sched_setaffinity(0, sizeof two, &two), 0);
    const bool onThreads = WriteReportPdf(book, folder + "/parts.pdf").ok;
    ASSERT_EQ(sched_setaffinity(0, sizeof original, &original), 0);
    ASSERT_TRUE(onThreads);
    const std::string expected = test::PdfText(folder + "/one.pdf");
    ASSERT_NE(expected.find("Page 40 of 40"), std::string::npos);
    EXPECT_EQ(test::PdfText(folder + "/parts.pdf"), expected);
    EXPECT_EQ(PdfInfo(folder + "/parts.pdf"), PdfInfo(folder + "/one.pdf"));
}

constexpr double kScreen = 96.0 / 25.4;
constexpr double kPdf = 300.0 / 25.4;

// A text the font makes wider than its box is narrowed to fit, not cut;
// one that fits keeps its font; a long text is narrowed only so far.
TEST(ReportPainterTest, ATextWiderThanItsBoxIsNarrowedToFit) {
    for (double dots : {kScreen, kPdf}) {
        SCOPED_TRACE(dots);
        const PlacedItem date = TextItem("28/12/2026", 15);
        EXPECT_TRUE(IsNarrowed(ReportItemFont(date, dots)));
        EXPECT_LE(Advance(date, dots), date.w * dots);
        const PlacedItem heading = TextItem("Receipts", 30, true);
        EXPECT_FALSE(IsNarrowed(ReportItemFont(heading, dots)));
        EXPECT_EQ(ReportItemFont(TextItem(std::string(100, 'n'), 20), dots).stretch(), 70);
    }
}

// Every report is drawn in one family, named exactly and installed with the
// machine, not in whatever a generic name resolves to there: the widths a
// layout is made for, and what drawing it costs, are the same everywhere.
TEST(ReportPainterTest, TextIsDrawnInTheOneFamilyTheMachineIsSetUpWith) {
    for (const bool bold : {false, true}) {
        const QFont font = ReportItemFont(TextItem("Closing stock", 40, bold), kPdf);
        EXPECT_EQ(font.family().toStdString(), "DejaVu Sans");
        EXPECT_TRUE(QFontInfo(font).exactMatch()) << QFontInfo(font).family().toStdString();
    }
}

// The shared ledger note wraps at two millimetres a character: each line it
// lays, however full, is drawn whole in its box at the note's font, on the
// screen and in a PDF, so a note is never cut on paper either.
TEST(ReportPainterTest, EveryLineOfAWrappedNoteFitsItsBox) {
    const ReportDefinition note = ReportDefinition::Parse(
        "[data]\nfrom = \"T\"\nfield = T.A\n[include LedgerNote.inc]\n", "x.rpt", std::string(VELTRANO_REPORTS_DIR) + "/");
    const ReportObject& o = note.Section(SectionKind::ReportFooter, 1)->objects.at(0);
    ASSERT_TRUE(o.wrap);
    EXPECT_DOUBLE_EQ(o.w, 190);  // the portrait page's printable width
    PlacedItem item = TextItem("Not listed above: voucher lines set against no bill on accounts that are not parties, "
                               "and OPENING BALANCES NOT ENTERED BILL BY BILL: 12,34,56,789.00 Dr",
                               o.w);
    item.fontSize = o.fontSize;
    item.wrap = true;
    const std::vector<PlacedItem> lines = LaidLines(item);
    ASSERT_EQ(lines.size(), 2u);
    for (const PlacedItem& line : lines)
        for (double dots : {kScreen, kPdf}) {
            SCOPED_TRACE(line.text);
            EXPECT_LE(Advance(line, dots), line.w * dots);
        }
}

// The cash/bank books' headings and dates fit their columns at the default
// font as laid out, on the screen and in a PDF.
TEST(ReportPainterTest, CashBankBookHeadingsAndDatesFitTheirColumns) {
    for (const char* file : {"CSHBNKBK.RPT", "CSHBNKBKnarrow.RPT"}) {
        const ReportDefinition definition = ReportDefinition::Load(std::string(VELTRANO_REPORTS_DIR) + "/" + file);
        int looked = 0;
        for (const ReportSection& section : definition.sections) {
            for (const ReportObject& o : section.objects) {
                std::string text = o.content;
                if (o.kind == ReportObject::Kind::Field && o.format.find("yy") != std::string::npos)
                    text = QDate(2026, 12, 28).toString(QString::fromStdString(o.format)).toStdString();
                else if (o.kind != ReportObject::Kind::Text)
                    continue;
                PlacedItem item = TextItem(text, o.w, o.bold);
                item.fontSize = o.fontSize;
                ++looked;
                for (double dots : {kScreen, kPdf}) {
                    SCOPED_TRACE(std::string(file) + ": " + text);
                    EXPECT_LE(QFontMetricsF(ReportItemFont(item, dots)).horizontalAdvance(QString::fromStdString(text)),
                              o.w * dots);
                    EXPECT_FALSE(IsNarrowed(ReportItemFont(item, dots)));
                }
            }
        }
        EXPECT_GE(looked, 9) << file;
    }
}

// The pixels of `image` that are not white: a page that shows nothing
// compares equal to any other blank page.
int InkedPixels(const QImage& image) {
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) inked += image.pixel(x, y) != qRgb(255, 255, 255);
    return inked;
}

// Page 0 of `doc` drawn by the report painter, and each of its boxes drawn
// by itself with the painter's own text drawing, at `dots` per millimetre.
std::pair<QImage, QImage> PaintedAndExpected(const ReportDocument& doc, double dots) {
    const QSize size(static_cast<int>(doc.pageWidth * dots), static_cast<int>(doc.pageHeight * dots));
    QImage painted(size, QImage::Format_RGB32);
    painted.fill(Qt::white);
    {
        QPainter painter(&painted);
        PaintReportPage(painter, doc, 0, dots);
    }
    QImage expected(size, QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        QPainter painter(&expected);
        painter.setPen(Qt::black);
        for (const PlacedItem& item : doc.pages.front().items) {
            const QRectF rect(item.x * dots, item.y * dots, item.w * dots, item.h * dots);
            if (item.line) {
                painter.drawLine(rect.topLeft(), QPointF(rect.right(), rect.top()));
                continue;
            }
            const QFont font = ReportItemFont(item, dots);
            painter.setFont(font);
            const double line = QFontMetricsF(font, painter.device()).height();
            QRectF box = rect;
            if (box.height() < line) box.adjust(0, -(line - box.height()) / 2, 0, (line - box.height()) / 2);
            const Qt::Alignment h = item.align == TextAlign::Right    ? Qt::AlignRight
                                    : item.align == TextAlign::Center ? Qt::AlignHCenter
                                                                      : Qt::AlignLeft;
            painter.drawText(box, static_cast<int>(h | Qt::AlignVCenter), QString::fromStdString(DrawnText(item)));
        }
    }
    return {painted, expected};
}

// The painter draws a page's texts from glyphs laid out once for the whole
// document; every text must still land, pixel for pixel, where the painter's
// own text drawing puts it in its box: left, right and centred, again from
// what was laid out, bold, letter spaced, narrowed, cut at its box, beyond
// plain characters, and with a rule between two of the same font.
TEST(ReportPainterTest, TextsLandWhereTheTextDrawingPutsThem) {
    ReportDocument doc;
    doc.pageWidth = 120;
    doc.pageHeight = 50;
    doc.pages.emplace_back();
    std::vector<PlacedItem>& items = doc.pages.front().items;
    auto add = [&](const std::string& text, double x, double y, double w, TextAlign align, bool bold = false) {
        PlacedItem item = TextItem(text, w, bold);
        item.x = x;
        item.y = y;
        item.h = 4;
        item.align = align;
        items.push_back(item);
        return &items.back();
    };
    add("Stock Valuation", 5.3, 2.1, 60, TextAlign::Center, true);
    for (int row = 0; row < 3; ++row) {
        const double y = 8.17 + row * 4.3;
        add("R1200", 3.01, y, 14, TextAlign::Left);
        add("25/04/2007", 18.7, y, 20, TextAlign::Left);
        add("1,234.50", 40.33, y, 19.9, TextAlign::Right);
        add("7.00", 61.1, y, 13.3, TextAlign::Center);
        add(row == 1 ? "" : "165.00", 75.9, y, 16.7, TextAlign::Right);
    }
    add("Item total", 5, 22, 30, TextAlign::Left, true);
    PlacedItem rule;
    rule.line = true;
    rule.x = 2;
    rule.y = 26.5;
    rule.w = 100;
    items.push_back(rule);
    add("Item total", 5, 27, 30, TextAlign::Left, true);
    add("SUNRISE TRADERS", 40, 27, 70, TextAlign::Center)->letterSpaced = true;
    add("28/12/2026", 5, 32, 15, TextAlign::Right);                          // narrowed to fit
    add(std::string(60, 'n'), 22, 32, 20, TextAlign::Left);                 // cut at the box
    add("Caf\xC3\xA9 \xE2\x82\xB9 5.00", 45, 32, 30, TextAlign::Right);  // beyond plain characters
    add("Receipt  ", 80, 32, 25, TextAlign::Right);
    add("two\nlines", 5, 38, 30, TextAlign::Left);

    for (double dots : {kScreen, kPdf}) {
        SCOPED_TRACE(dots);
        const auto [painted, expected] = PaintedAndExpected(doc, dots);
        EXPECT_TRUE(painted == expected);
        // The page is not blank: the comparison compared texts.
        EXPECT_GT(InkedPixels(painted), 2000);
    }
}

// Figures and codes are put together from their characters' glyphs: each
// still lands where the text drawing puts the whole text, for every pair of
// their characters side by side (pairs the font kerns among them), in the
// plain and the bold style, and beside texts laid out whole.
TEST(ReportPainterTest, FiguresAndCodesLandWhereTheTextDrawingPutsThem) {
    ReportDocument doc;
    doc.pageWidth = 200;
    doc.pageHeight = 640;
    doc.pages.emplace_back();
    std::vector<PlacedItem>& items = doc.pages.front().items;
    const std::string characters = "0123456789.,-/()ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::vector<std::string> texts = {"-1,23,45,678.90", "(31/03/2008)", "0.00", "7", "R1200", "IT0", "AVATAR",
                                      "WAVE", "12 Nos", "Item 0", "1.5 (2)"};
    for (char a : characters)
        for (char b : characters) texts.push_back(std::string{a, b, a});
    int n = 0;
    for (const std::string& text : texts)
        for (bool bold : {false, true}) {
            PlacedItem item = TextItem(text, 7.9, bold);
            item.x = 2 + (n % 24) * 8.1;
            item.y = 2 + (n / 24) * 4.1;
            item.h = 4;
            item.align = n % 3 == 0 ? TextAlign::Right : n % 3 == 1 ? TextAlign::Left : TextAlign::Center;
            items.push_back(item);
            ++n;
        }
    ASSERT_LT(2 + (n / 24) * 4.1 + 4, doc.pageHeight);
    for (double dots : {kScreen, kPdf}) {
        SCOPED_TRACE(dots);
        const auto [painted, expected] = PaintedAndExpected(doc, dots);
        EXPECT_TRUE(painted == expected);
        EXPECT_GT(InkedPixels(painted), 100000);
    }
}


// The pages are drawn on as many threads as the cores this process may run
// on allow, whatever the machine has: a process held to one core draws on
// one thread, to three on three, to six on four. The mask is this thread's, which
// is the one the routine asks.
TEST(ReportDrawingThreadsTest, FollowTheCoresTheProcessMayRunOn) {
    cpu_set_t original;
    CPU_ZERO(&original);
    ASSERT_EQ(sched_getaffinity(0, sizeof original, &original), 0);
    std::vector<int> cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &original)) cpus.push_back(cpu);
    }
    EXPECT_EQ(ProcessCores(), cpus.size());
    const struct {
        std::size_t cores;
        unsigned threads;
    } cases[] = {{1, 1}, {2, 2}, {3, 3}, {6, 4}};
    for (const auto& c : cases) {
        if (c.cores > cpus.size()) continue;
        cpu_set_t held;
        CPU_ZERO(&held);
        for (std::size_t i = 0; i < c.cores; ++i) CPU_SET(cpus[i], &held);
        ASSERT_EQ(sched_setaffinity(0, sizeof held, &held), 0);
        const unsigned cores = ProcessCores(), threads = ReportDrawingThreads();
        ASSERT_EQ(sched_setaffinity(0, sizeof original, &original), 0);
        EXPECT_EQ(cores, c.cores);
        EXPECT_EQ(threads, c.threads) << c.cores << " cores";
    }
}

}  // namespace
}  // namespace veltrano
