#include "platform/report/ReportPainter.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <exception>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <vector>

#if defined(__GLIBC__)
#include <pthread.h>
#include <sched.h>
#endif

#include "common/FreedMemory.h"
#include "platform/report/PdfJoin.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportRequest.h"

namespace veltrano {
namespace {

QPageLayout Layout(const ReportDocument& doc) {
    QPageSize size(QSizeF(doc.pageWidth, doc.pageHeight), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    const bool landscape = doc.pageWidth > doc.pageHeight;
    if (landscape) size = QPageSize(QSizeF(doc.pageHeight, doc.pageWidth), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

int FontPixels(double points, double dotsPerMm) {
    // Point size against the device's own resolution, so text keeps its size on every device.
    return std::max(1, static_cast<int>(points * 25.4 / 72.0 * dotsPerMm));
}

// The one family every report is drawn in, asked by its exact name: a
// generic name is resolved by the machine's font configuration, which gave
// another family (and other widths, other fallbacks) on each machine, and
// laid a long book out at twice the cost on some. Its package is among
// those the machine is set up with (scripts/install-deps.sh).
constexpr char kReportFamily[] = "DejaVu Sans";

QFont BaseFont(int pixels, bool bold, bool italic) {
    QFont font(QString::fromLatin1(kReportFamily));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// A box is laid out for one font and the desktop may give a wider one: a
// text that would be cut is narrowed to fit its box, down to a width where it
// still reads; a text longer than that (a long narration in its column) is cut
// at the box as the layout intends.
constexpr int kNarrowestStretch = 70;

// Glyphs keep whole-pixel widths at small sizes, so a stretch of the exact
// ratio may still overrun by a pixel or two: it is tried downwards until
// the text fits.
QFont Narrowed(const QFont& font, const QString& text, double advance, double width, const QPaintDevice* device) {
    if (advance <= width || advance <= 0) return font;
    QFont narrow = font;
    int stretch = std::max(kNarrowestStretch, static_cast<int>(std::floor(100.0 * width / advance)));
    for (;; --stretch) {
        narrow.setStretch(stretch);
        if (stretch <= kNarrowestStretch || QFontMetricsF(narrow, device).horizontalAdvance(text) <= width) break;
    }
    return narrow;
}

// Whether a text of plain characters surely fits `width`: the sum of its
// characters' own advances, with room for what kerning may add between
// them, is within it. Most texts of a book are numbers and short words far
// narrower than their boxes, and measuring each in full costs as much as
// drawing it; a text this cannot vouch for is measured.
bool FitsByItsCharacters(const QFont& font, std::array<double, 128>& advance, const std::string& text, double width,
                         QPaintDevice* device) {
    double sum = 0;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 128 || c < 32) return false;
        if (advance[c] < 0) advance[c] = QFontMetricsF(font, device).horizontalAdvance(QChar(c));
        sum += advance[c];
    }
    return sum * 1.05 + 1 <= width;
}

}  // namespace

QFont ReportItemFont(const PlacedItem& item, double dotsPerMm) {
    const QFont font = BaseFont(FontPixels(item.fontSize, dotsPerMm), item.bold, item.italic);
    const QString text = QString::fromStdString(DrawnText(item));
    return Narrowed(font, text, QFontMetricsF(font).horizontalAdvance(text), item.w * dotsPerMm, nullptr);
}

namespace {

// A text as one line of its style's font lays it out. A book repeats most
// of its texts (amounts, dates, captions) over thousands of boxes, and laying
// a text out costs more than drawing it: each text is laid out once for a
// whole document and drawn from its glyphs wherever it appears.
struct ShapedText {
    int length = 0;                  // in UTF-16 units, as the widest-width test counts
    std::optional<double> measured;  // its full advance, once a box has needed it
    // Set when the line is one run of one font and nothing else: the run's
    // font, glyphs and positions from the line's origin (baseline included),
    // and the line's advance, ink width and height as the painter's own text
    // drawing places a line in its box.
    bool glyphs = false;
    QRawFont font;
    QList<quint32> indexes;
    QList<QPointF> positions;
    double advance = 0, natural = 0, height = 0;
};

// Most of a book's texts are figures and codes (amounts, quantities,
// dates, document and item numbers), most of them met once, so the cache of
// laid-out texts seldom holds them and laying each out costs more than
// drawing it. Where the font neither kerns nor joins two characters, a text
// of them is their glyphs side by side: such a text is put together from
// each character laid out once, which is what laying the whole text out
// gives. Whether the font kerns or joins a pair is learnt by laying the pair
// out the first time a style meets it; a text with a pair the font treats
// otherwise is laid out whole as before.
constexpr char kCodeCharacters[] = "0123456789.,-/()ABCDEFGHIJKLMNOPQRSTUVWXYZ";

enum class Learnt : unsigned char { Unknown, Plain, Other };

struct CodeGlyphs {
    std::optional<QRawFont> font;                     // the style's own, taken from its first character
    std::array<Learnt, 128> character{};              // laid out alone as one glyph of that font
    std::array<ShapedText, 128> alone;
    std::array<std::array<Learnt, 128>, 128> pair{};  // laid out as its characters side by side
};

// A style of a page's items: its font resolved for the device, and what is
// known of the texts drawn in it.
struct Style {
    QFont font;
    double widest = 0;
    double line = 0;
    // Each plain character's own advance, measured the first time it is met
    // (below 0 until then).
    std::array<double, 128> advance;
    std::unordered_map<std::string, ShapedText> texts;
    // Made at the style's first new text, some 30 KB.
    std::unique_ptr<CodeGlyphs> codes;
};

// The texts of a style kept laid out, a few megabytes.
constexpr size_t kKeptTexts = 32768;

// What drawing learns on one device, kept from page to page of a document.
struct PaintCache {
    std::map<std::tuple<int, bool, bool>, Style> styles;
};

ShapedText Shape(const QString& text, const QFont& font, QPainter& painter) {
    ShapedText shaped;
    shaped.length = static_cast<int>(text.size());
    // Line breaks and tabs are left to the painter's own text drawing.
    for (const QChar c : text)
        if (c.unicode() < 32) return shaped;
    QTextLayout layout(text, font, painter.device());
    QTextOption option;
    option.setTextDirection(painter.layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    bool one = line.isValid();
    if (one) {
        // The painter lays an unwrapped text out on a line this wide.
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
        one = !layout.createLine().isValid();
    }
    layout.endLayout();
    if (!one) return shaped;
    const QList<QGlyphRun> runs = line.glyphRuns();
    if (runs.size() != 1 || runs.front().glyphIndexes().size() != runs.front().positions().size()) return shaped;
    shaped.glyphs = true;
    shaped.font = runs.front().rawFont();
    shaped.indexes = runs.front().glyphIndexes();
    shaped.positions = runs.front().positions();
    shaped.advance = line.horizontalAdvance();
    shaped.natural = line.naturalTextWidth();
    shaped.height = line.ascent() + line.descent();
    return shaped;
}

// `text` from its characters' glyphs laid out alone, as they are known.
ShapedText SideBySide(const CodeGlyphs& codes, std::string_view text) {
    ShapedText composed;
    composed.glyphs = true;
    composed.length = static_cast<int>(text.size());
    composed.font = *codes.font;
    composed.height = codes.alone[static_cast<unsigned char>(text.front())].height;
    composed.indexes.reserve(static_cast<qsizetype>(text.size()));
    composed.positions.reserve(static_cast<qsizetype>(text.size()));
    for (const char ch : text) {
        const ShapedText& one = codes.alone[static_cast<unsigned char>(ch)];
        composed.indexes.append(one.indexes.front());
        composed.positions.append(QPointF(composed.advance + one.positions.front().x(), one.positions.front().y()));
        composed.advance += one.advance;
    }
    composed.natural = composed.advance;
    return composed;
}

bool SameShape(const ShapedText& a, const ShapedText& b) {
    return a.glyphs && b.glyphs && a.length == b.length && a.font == b.font && a.indexes == b.indexes &&
           a.positions == b.positions && a.advance == b.advance && a.natural == b.natural && a.height == b.height;
}

// `text` put together from its characters, learning what it has not met
// yet; nothing when a character or a pair of it is laid out otherwise.
std::optional<ShapedText> Composed(CodeGlyphs& codes, std::string_view text, const QFont& font, QPainter& painter) {
    if (text.empty() || text.find_first_not_of(kCodeCharacters) != std::string_view::npos) return std::nullopt;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (codes.character[c] == Learnt::Unknown) {
            ShapedText one = Shape(QString(QChar(c)), font, painter);
            const bool plain = one.glyphs && one.indexes.size() == 1 && one.advance == one.natural &&
                               (!codes.font || one.font == *codes.font);
            if (plain && !codes.font) codes.font = one.font;
            codes.character[c] = plain ? Learnt::Plain : Learnt::Other;
            codes.alone[c] = std::move(one);
        }
        if (codes.character[c] != Learnt::Plain) return std::nullopt;
    }
    for (size_t i = 1; i < text.size(); ++i) {
        const auto a = static_cast<unsigned char>(text[i - 1]), b = static_cast<unsigned char>(text[i]);
        Learnt& pair = codes.pair[a][b];
        if (pair == Learnt::Unknown) {
            const std::string_view two = text.substr(i - 1, 2);
            pair = SameShape(SideBySide(codes, two), Shape(QString::fromLatin1(two.data(), 2), font, painter))
                       ? Learnt::Plain
                       : Learnt::Other;
        }
        if (pair != Learnt::Plain) return std::nullopt;
    }
    return SideBySide(codes, text);
}

// Glyphs of consecutive items in one font, drawn as one run: the PDF device
// opens and closes its text state once for the run instead of once per box.
struct PendingGlyphs {
    QRawFont font;
    QList<quint32> indexes;
    QList<QPointF> positions;

    void Draw(QPainter& painter) {
        if (indexes.isEmpty()) return;
        QGlyphRun run;
        run.setRawFont(font);
        run.setGlyphIndexes(indexes);
        run.setPositions(positions);
        painter.drawGlyphRun(QPointF(0, 0), run);
        indexes.clear();
        positions.clear();
    }
};

// A position as the text drawing takes a line's origin: cut to the 1/64 of a
// device pixel its glyph positions are counted in.
double OnGlyphGrid(double v) { return static_cast<int>(v * 64.0) / 64.0; }

void PaintPage(QPainter& painter, const ReportPage& page, double dotsPerMm, PaintCache& cache) {
    painter.save();
    painter.setPen(Qt::black);
    // A page sets a handful of styles over hundreds of items: each font is
    // made and resolved once, and set only when the style changes. A text
    // is measured only when its widest possible width overruns its box.
    const QFont* current = nullptr;
    PendingGlyphs pending;
    for (const PlacedItem& item : page.items) {
        const QRectF rect(item.x * dotsPerMm, item.y * dotsPerMm, item.w * dotsPerMm, item.h * dotsPerMm);
        if (item.line) {
            pending.Draw(painter);
            painter.drawLine(rect.topLeft(), QPointF(rect.right(), rect.top()));
            continue;
        }
        const int pixels = FontPixels(item.fontSize, dotsPerMm);
        auto [at, made] = cache.styles.try_emplace({pixels, item.bold, item.italic});
        Style& style = at->second;
        if (made) {
            style.font = BaseFont(pixels, item.bold, item.italic);
            const QFontMetricsF metrics(style.font, painter.device());
            style.widest = metrics.maxWidth();
            style.line = metrics.height();
            style.advance.fill(-1);
        }
        const std::string drawn = DrawnText(item);
        // The painter draws nothing of an empty text.
        if (drawn.empty()) continue;
        // A book of mostly different texts (narrations, numbers of
        // documents) would keep every one: what is kept starts again after
        // a bound, as the repeated texts soon come back.
        if (style.texts.size() >= kKeptTexts && !style.texts.contains(drawn)) style.texts.clear();
        auto [known, fresh] = style.texts.try_emplace(drawn);
        ShapedText& shaped = known->second;
        const QString text = fresh || !shaped.glyphs ? QString::fromStdString(drawn) : QString();
        if (fresh) {
            if (!style.codes) style.codes = std::make_unique<CodeGlyphs>();
            std::optional<ShapedText> composed = Composed(*style.codes, drawn, style.font, painter);
            shaped = composed ? std::move(*composed) : Shape(text, style.font, painter);
        }
        const QFont* font = &style.font;
        // Made only for the few texts narrowed, not for every box.
        std::optional<QFont> narrowed;
        if (shaped.length * style.widest > rect.width() &&
            !FitsByItsCharacters(style.font, style.advance, item.text, rect.width(), painter.device())) {
            if (!shaped.measured)
                shaped.measured = QFontMetricsF(style.font, painter.device()).horizontalAdvance(QString::fromStdString(drawn));
            if (*shaped.measured > rect.width()) {
                narrowed = Narrowed(style.font, QString::fromStdString(drawn), *shaped.measured, rect.width(),
                                    painter.device());
                font = &*narrowed;
            }
        }
        // A box lower than its font's line would cut the letters' tops and
        // tails: the line is centred on the box instead.
        QRectF box = rect;
        if (box.height() < style.line) box.adjust(0, -(style.line - box.height()) / 2, 0, (style.line - box.height()) / 2);
        const Qt::Alignment h = item.align == TextAlign::Right    ? Qt::AlignRight
                                : item.align == TextAlign::Center ? Qt::AlignHCenter
                                                                  : Qt::AlignLeft;
        if (font == &style.font && shaped.glyphs) {
            // Placed as the painter's text drawing places a line: the ink
            // aligned for the box test, the advance for the drawing.
            const double yoff = (box.height() - shaped.height) / 2;
            const double inkOff = h == Qt::AlignRight     ? box.width() - shaped.natural
                                  : h == Qt::AlignHCenter ? (box.width() - shaped.natural) / 2
                                                          : 0;
            // A text that leaves its box is cut at the box, which only the
            // painter's own drawing does.
            if (box.contains(QRectF(box.x() + inkOff, box.y() + yoff, shaped.natural, shaped.height))) {
                const double xoff = h == Qt::AlignRight     ? box.width() - shaped.advance
                                    : h == Qt::AlignHCenter ? (box.width() - shaped.advance) / 2
                                                            : 0;
                if (pending.font != shaped.font) {
                    pending.Draw(painter);
                    pending.font = shaped.font;
                }
                const QPointF origin(OnGlyphGrid(box.x() + xoff), OnGlyphGrid(box.y() + yoff));
                pending.indexes.append(shaped.indexes);
                for (const QPointF& p : shaped.positions) pending.positions.append(origin + p);
                continue;
            }
        }
        pending.Draw(painter);
        if (current != font || narrowed) {
            current = narrowed ? nullptr : font;
            painter.setFont(*font);
        }
        painter.drawText(box, static_cast<int>(h | Qt::AlignVCenter), text.isEmpty() ? QString::fromStdString(drawn) : text);
    }
    pending.Draw(painter);
    painter.restore();
}

ReportOutcome PaintAll(QPainter& painter, QPagedPaintDevice& device, const ReportDocument& doc) {
    KeepFreedMemory();
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    PaintCache cache;
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        if (p > 0 && !device.newPage()) return {false, "The report could not start a new page."};
        PaintPage(painter, doc.pages[p], dotsPerMm, cache);
    }
    return {};
}

// The pages handed from the layout to the threads that draw them, each with
// its place in the document, taken in order.
struct HandedPage {
    size_t index = 0;
    // A page of a finished document is drawn where it lies; one of a
    // layout still growing goes as a copy, since the layout's pages move.
    ReportPage copy;
    const ReportPage* lying = nullptr;
    const ReportPage& Page() const { return lying ? *lying : copy; }
};

class PageHandOver {
public:
    void Put(HandedPage page) {
        {
            std::lock_guard lock(mutex_);
            pages_.push_back(std::move(page));
        }
        ready_.notify_one();
    }
    // No more pages come: the drawing ends after the last one.
    void Close() {
        {
            std::lock_guard lock(mutex_);
            closed_ = true;
        }
        ready_.notify_all();
    }
    // The pages are not wanted any more: each drawing stops after its page.
    void Abandon() {
        {
            std::lock_guard lock(mutex_);
            abandoned_ = true;
        }
        ready_.notify_all();
    }
    // The next page, or none once closed and drawn or abandoned.
    std::optional<HandedPage> Take() {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return abandoned_ || closed_ || !pages_.empty(); });
        if (abandoned_ || pages_.empty()) return std::nullopt;
        HandedPage page = std::move(pages_.front());
        pages_.pop_front();
        return page;
    }
    // A drawing failed: the run fails, so the other drawings stop too.
    void Fail() {
        failed_ = true;
        Abandon();
    }
    bool Failed() const { return failed_; }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<HandedPage> pages_;
    bool closed_ = false, abandoned_ = false;
    std::atomic<bool> failed_{false};
};

// A PDF drawn in memory, as the text exports' writer then writes it: the
// PDF writer reports no failed write, so a full disk would pass for a
// written file. `part.pages` are the places of its pages in the report.
struct DrawnPdf {
    ReportOutcome outcome;
    PdfPart part;
};

QPdfWriter& SetUp(QPdfWriter& writer, const ReportDocument& document) {
    writer.setResolution(300);
    writer.setPageLayout(Layout(document));
    writer.setTitle(QString::fromStdString(document.title));
    return writer;
}

// Draws the pages it takes as they are handed over, on the thread that
// calls it. `document` gives the title and the paper. The PDF is begun with
// its first page: the writer starts every document with a page, and a
// drawing that took none adds no blank page to the report.
DrawnPdf DrawHandedPages(const ReportDocument& document, const std::string& path, PageHandOver& pages) {
    DrawnPdf drawn;
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        SetUp(writer, document);
        QPainter painter;
        const double dotsPerMm = writer.logicalDpiX() / 25.4;
        PaintCache cache;
        while (auto handed = pages.Take()) {
            if (!painter.isActive()) {
                if (!painter.begin(&writer)) {
                    drawn.outcome = {false, "The file cannot be written: " + path};
                    break;
                }
            } else if (!writer.newPage()) {
                drawn.outcome = {false, "The report could not start a new page."};
                break;
            }
            PaintPage(painter, handed->Page(), dotsPerMm, cache);
            drawn.part.pages.push_back(handed->index);
        }
        if (!drawn.outcome.ok) pages.Fail();
        if (painter.isActive()) painter.end();
    }
    if (!drawn.part.pages.empty()) drawn.part.bytes = pdf.data().toStdString();
    return drawn;
}

}  // namespace

unsigned ProcessCores() {
    // The machine's count says nothing of a container's or a service's
    // limit, and threads beyond the cores allowed only take turns on them.
#if defined(__GLIBC__)
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        const int count = CPU_COUNT(&allowed);
        if (count > 0) return static_cast<unsigned>(count);
    }
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

// Drawing a page costs several times laying it out, so one drawing falls
// behind the layout and the file waits for it; on a busy machine three
// still fell behind now and then, four keep up with it. The layout takes
// its turns on the drawing's cores: on two cores a drawing of its own left
// one core drawing a long book alone while the layout, done early, idled.
unsigned ReportDrawingThreads() { return std::clamp(ProcessCores(), 1u, 4u); }

void PaintReportPage(QPainter& painter, const ReportDocument& document, int index, double dotsPerMm) {
    if (index < 0 || index >= static_cast<int>(document.pages.size())) return;
    PaintCache cache;
    PaintPage(painter, document.pages[static_cast<size_t>(index)], dotsPerMm, cache);
}

namespace {

// What the drawing threads made of the pages handed to them: a part a
// thread, or the outcome of a drawing that failed.
struct DrawnParts {
    ReportOutcome outcome;
    std::vector<PdfPart> parts;
};

// Draws the pages `feed` hands over on `threads` threads of their own,
// each into a PDF of its own. `paper` gives the title and the paper. A
// fault `feed` raises (a formula failing on a later row) stops the drawing
// and goes to the caller; the threads end before this does.
DrawnParts DrawOnThreads(const ReportDocument& paper, const std::string& path, unsigned threads,
                         const std::function<void(PageHandOver&)>& feed) {
    KeepFreedMemory();
    PageHandOver pages;
    std::vector<DrawnPdf> drawn(threads);
    std::vector<std::thread> drawers;
    struct Ending {
        PageHandOver& pages;
        std::vector<std::thread>& drawers;
        ~Ending() {
            pages.Abandon();
            for (std::thread& drawer : drawers)
                if (drawer.joinable()) drawer.join();
        }
    } ending{pages, drawers};
    for (DrawnPdf& mine : drawn) {
        drawers.emplace_back([&paper, &path, &pages, &mine] {
#if defined(__GLIBC__)
            pthread_setname_np(pthread_self(), kPageDrawingThreadName);
#endif
            // What the drawing raises (memory run out) fails the run, as it
            // did when the pages were drawn on the caller's thread.
            try {
                mine = DrawHandedPages(paper, path, pages);
            } catch (const std::exception& e) {
                mine.outcome = {false, e.what()};
                pages.Fail();
            }
        });
    }
    feed(pages);
    pages.Close();
    for (std::thread& drawer : drawers) drawer.join();
    DrawnParts result;
    for (DrawnPdf& mine : drawn) {
        if (!mine.outcome.ok) return {mine.outcome, {}};
        if (!mine.part.pages.empty()) result.parts.push_back(std::move(mine.part));
    }
    return result;
}

// The parts written as one file; none when this cannot join them (a
// toolkit writing its PDFs otherwise).
std::optional<ReportOutcome> WriteJoined(std::vector<PdfPart>& parts, const std::string& path) {
    if (parts.size() == 1) return WriteReportFile(path, parts.front().bytes);
    std::optional<std::string> joined = JoinPdfParts(parts);
    parts.clear();
    if (!joined) return std::nullopt;
    return WriteReportFile(path, *joined);
}

ReportDocument PaperOf(const ReportDocument& document) {
    ReportDocument paper;
    paper.title = document.title;
    paper.pageWidth = document.pageWidth;
    paper.pageHeight = document.pageHeight;
    return paper;
}

// Every page drawn on the caller's thread into one PDF.
ReportOutcome WriteReportPdfAtOnce(const ReportDocument& document, const std::string& path) {
    // Drawn in memory and written by the text exports' writer (see DrawnPdf).
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    ReportOutcome outcome;
    {
        QPdfWriter writer(&pdf);
        SetUp(writer, document);
        QPainter painter;
        if (!painter.begin(&writer)) outcome = {false, "The file cannot be written: " + path};
        else outcome = PaintAll(painter, writer, document);
        if (painter.isActive()) painter.end();
    }
    if (!outcome.ok) return outcome;
    return WriteReportFile(path, pdf.data().toStdString());
}

}  // namespace

// A report of many pages is drawn on the drawing threads; a short one, or
// one on a single core, on the caller's thread.
ReportOutcome WriteReportPdf(const ReportDocument& document, const std::string& path) {
    const unsigned threads = std::min(ReportDrawingThreads(), static_cast<unsigned>(document.pages.size() / 8));
    if (threads < 2) return WriteReportPdfAtOnce(document, path);
    const ReportDocument paper = PaperOf(document);
    DrawnParts drawn = DrawOnThreads(paper, path, threads, [&document](PageHandOver& pages) {
        for (size_t p = 0; p < document.pages.size() && !pages.Failed(); ++p)
            pages.Put({.index = p, .copy = {}, .lying = &document.pages[p]});
    });
    if (!drawn.outcome.ok) return drawn.outcome;
    if (std::optional<ReportOutcome> written = WriteJoined(drawn.parts, path)) return *written;
    return WriteReportPdfAtOnce(document, path);
}

ReportOutcome WriteReportPdf(ReportLayout& layout, const std::string& path) {
    // A page is drawn once it is final, which it is as it completes only
    // when its page footer can count the pages beforehand; else the report
    // is laid out whole first.
    if (!layout.FrameWithFinalCount()) {
        layout.LayOutPages(std::numeric_limits<int>::max());
        return WriteReportPdf(layout.Document(), path);
    }
    const ReportDocument paper = PaperOf(layout.Document());
    // Each page goes to the drawing as a copy: the layout's own pages move
    // as the document grows.
    DrawnParts drawn = DrawOnThreads(paper, path, ReportDrawingThreads(), [&layout](PageHandOver& pages) {
        size_t sent = 0;
        for (bool finished = false; !finished && !pages.Failed();) {
            finished = layout.LayOutPages(static_cast<int>(sent) + 1);
            for (const size_t ready = static_cast<size_t>(layout.PagesReady()); sent < ready; ++sent)
                pages.Put({.index = sent, .copy = layout.Document().pages[sent]});
        }
    });
    if (!drawn.outcome.ok) return drawn.outcome;
    // A count foreseen wrongly would have framed pages already drawn with
    // it: those are drawn again from the finished document. A report of no
    // pages is drawn as a whole one is, on a page of its own.
    if (!layout.FramedFinally() || drawn.parts.empty()) return WriteReportPdf(layout.Document(), path);
    // Parts this cannot join still give the report: drawn again whole.
    if (std::optional<ReportOutcome> written = WriteJoined(drawn.parts, path)) return *written;
    return WriteReportPdfAtOnce(layout.Document(), path);
}

ReportOutcome PrintReport(const ReportDocument& document, QPrinter& printer) {
    printer.setPageLayout(Layout(document));
    printer.setDocName(QString::fromStdString(document.title));
    QPainter painter;
    if (!painter.begin(&printer)) return {false, "The printer could not be started."};
    ReportOutcome outcome = PaintAll(painter, printer, document);
    painter.end();
    return outcome;
}

}  // namespace veltrano
