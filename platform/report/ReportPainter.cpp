#include "platform/report/ReportPainter.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/report/ReportDocument.h"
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

// The PDF device compresses each finished page through buffers of several
// megabytes, taken and given back once a page. With the C library's default
// (a heap trimmed as soon as its free top passes twice the largest block
// seen, larger blocks mapped and unmapped on their own), every page returned
// that memory to the system and faulted it back in: over a third of a long
// book's output time. Serving blocks below 32 MB from the heap and keeping
// up to 128 MB of it free lets the buffers be reused; set once, before the
// first report is drawn.
void KeepPageBuffers() {
#if defined(__GLIBC__)
    static const bool kept = [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
        return true;
    }();
    (void)kept;
#endif
}

ReportOutcome PaintAll(QPainter& painter, QPagedPaintDevice& device, const ReportDocument& doc) {
    KeepPageBuffers();
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        if (p > 0 && !device.newPage()) return {false, "The report could not start a new page."};
        PaintReportPage(painter, doc, static_cast<int>(p), dotsPerMm);
    }
    return {};
}

int FontPixels(double points, double dotsPerMm) {
    // Point size against the device's own resolution, so text keeps its size on every device.
    return std::max(1, static_cast<int>(points * 25.4 / 72.0 * dotsPerMm));
}

QFont BaseFont(int pixels, bool bold, bool italic) {
    QFont font(QString("Sans Serif"));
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

void PaintReportPage(QPainter& painter, const ReportDocument& document, int index, double dotsPerMm) {
    if (index < 0 || index >= static_cast<int>(document.pages.size())) return;
    painter.save();
    painter.setPen(Qt::black);
    // A page sets a handful of styles over hundreds of items: each font is
    // made and resolved once, and set only when the style changes. A text
    // is measured only when its widest possible width overruns its box.
    struct Style {
        QFont font;
        double widest = 0;
        double line = 0;
        // Each plain character's own advance, measured the first time it
        // is met (below 0 until then).
        std::array<double, 128> advance;
    };
    std::map<std::tuple<int, bool, bool>, Style> fonts;
    const QFont* current = nullptr;
    for (const PlacedItem& item : document.pages[static_cast<size_t>(index)].items) {
        const QRectF rect(item.x * dotsPerMm, item.y * dotsPerMm, item.w * dotsPerMm, item.h * dotsPerMm);
        if (item.line) {
            painter.drawLine(rect.topLeft(), QPointF(rect.right(), rect.top()));
            continue;
        }
        const int pixels = FontPixels(item.fontSize, dotsPerMm);
        auto [at, made] = fonts.try_emplace({pixels, item.bold, item.italic});
        Style& style = at->second;
        if (made) {
            style.font = BaseFont(pixels, item.bold, item.italic);
            const QFontMetricsF metrics(style.font, painter.device());
            style.widest = metrics.maxWidth();
            style.line = metrics.height();
            style.advance.fill(-1);
        }
        const QString text = QString::fromStdString(DrawnText(item));
        const QFont* font = &style.font;
        QFont narrowed;
        if (text.size() * style.widest > rect.width() &&
            !FitsByItsCharacters(style.font, style.advance, item.text, rect.width(), painter.device())) {
            const double advance = QFontMetricsF(style.font, painter.device()).horizontalAdvance(text);
            if (advance > rect.width()) {
                narrowed = Narrowed(style.font, text, advance, rect.width(), painter.device());
                font = &narrowed;
            }
        }
        if (current != font || font == &narrowed) {
            current = font == &narrowed ? nullptr : font;
            painter.setFont(*font);
        }
        // A box lower than its font's line would cut the letters' tops and
        // tails: the line is centred on the box instead.
        QRectF box = rect;
        if (box.height() < style.line) box.adjust(0, -(style.line - box.height()) / 2, 0, (style.line - box.height()) / 2);
        const Qt::Alignment h = item.align == TextAlign::Right    ? Qt::AlignRight
                                : item.align == TextAlign::Center ? Qt::AlignHCenter
                                                                  : Qt::AlignLeft;
        painter.drawText(box, static_cast<int>(h | Qt::AlignVCenter), text);
    }
    painter.restore();
}

ReportOutcome WriteReportPdf(const ReportDocument& document, const std::string& path) {
    // Drawn in memory and written by the text exports' writer: the PDF writer
    // reports no failed write, so a full disk would pass for a written file.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    ReportOutcome outcome;
    {
        QPdfWriter writer(&pdf);
        writer.setResolution(300);
        writer.setPageLayout(Layout(document));
        writer.setTitle(QString::fromStdString(document.title));
        QPainter painter;
        if (!painter.begin(&writer)) outcome = {false, "The file cannot be written: " + path};
        else outcome = PaintAll(painter, writer, document);
        if (painter.isActive()) painter.end();
    }
    if (!outcome.ok) return outcome;
    return WriteReportFile(path, pdf.data().toStdString());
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
