// What Qt's PDF writer itself costs, with nothing of a report around it: a
// book of 733 A4 pages at 300 dots an inch, each of 343 boxes of short
// numbers and dates (the stock valuation's count: 251,206 boxes, about
// 5.6 glyphs each), into memory. Drawn three ways: a text drawn per box
// (the writer lays each out), glyphs laid out beforehand and drawn per box,
// and all of a page's glyphs laid out beforehand and drawn as one run, the
// least the writer can be asked to do for these glyphs. The report painter
// cannot draw its pages faster than the last.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFont>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <array>
#include <vector>

namespace {

constexpr int kPages = 733;
constexpr int kRows = 49;
const std::array<const char*, 7> kTexts = {"R1200", "25/04/2007", "10.00", "7.00", "3.00", "55.00", "165.00"};
constexpr std::array<double, 7> kColumns = {100, 400, 700, 900, 1100, 1400, 1700};

void EnsureApplication() {
    static int argc = 1;
    static char name[] = "bench_pdf_writer";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
}

QFont BookFont() {
    QFont font(QString("DejaVu Sans"));
    font.setPixelSize(37);
    return font;
}

enum class Way { TextPerBox = 0, GlyphsPerBox = 1, GlyphsPerPage = 2 };

void BM_PdfWriterAlone(benchmark::State& state) {
    EnsureApplication();
    const auto way = static_cast<Way>(state.range(0));
    // Each text's glyphs, laid out once outside the timed part.
    std::vector<QGlyphRun> shaped;
    for (const char* text : kTexts) {
        QTextLayout layout(QString::fromLatin1(text), BookFont());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(0x01000000);
        layout.endLayout();
        shaped.push_back(line.glyphRuns().front());
    }
    long long bytes = 0;
    for (auto _ : state) {
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&pdf);
            writer.setResolution(300);
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
            QPainter painter(&writer);
            painter.setFont(BookFont());
            painter.setPen(Qt::black);
            for (int p = 0; p < kPages; ++p) {
                if (p > 0) writer.newPage();
                QGlyphRun page;
                QList<quint32> indexes;
                QList<QPointF> positions;
                for (int r = 0; r < kRows; ++r) {
                    const double y = 200 + r * 60;
                    for (size_t c = 0; c < kTexts.size(); ++c) {
                        const QPointF at(kColumns[c], y);
                        if (way == Way::TextPerBox) {
                            painter.drawText(QRectF(at, QSizeF(280, 50)), Qt::AlignLeft | Qt::AlignVCenter,
                                             QString::fromLatin1(kTexts[c]));
                        } else if (way == Way::GlyphsPerBox) {
                            painter.drawGlyphRun(at, shaped[c]);
                        } else {
                            indexes.append(shaped[c].glyphIndexes());
                            for (const QPointF& g : shaped[c].positions()) positions.append(at + g);
                        }
                    }
                }
                if (way == Way::GlyphsPerPage) {
                    page.setRawFont(shaped.front().rawFont());
                    page.setGlyphIndexes(indexes);
                    page.setPositions(positions);
                    painter.drawGlyphRun(QPointF(), page);
                }
            }
        }
        bytes = pdf.data().size();
    }
    state.counters["boxes"] = static_cast<double>(kPages * kRows * kTexts.size());
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PdfWriterAlone)->ArgName("way")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace
