/*
 * Draws cheque texts placed in centimetres through one painter on the caller's printer. Setup
 * comes first, since its font serves both measuring and drawing; Print needs the painter that
 * BeginCheque opened, and EndCheque closes it and counts the job.
 */
#include "app/accounts/QtChequePrinter.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPrinter>
#include <QString>

namespace veltrano {

namespace {
constexpr double kCmPerInch = 2.54;
}

QtChequePrinter::QtChequePrinter(QPrinter& printer) : printer_(printer) {}

QtChequePrinter::~QtChequePrinter() {
    if (painter_.isActive()) painter_.end();
}

// Resolution is in dots per inch: 300 dpi gives 300 / 2.54, about 118.1 dots.
double QtChequePrinter::DotsPerCm() const { return printer_.resolution() / kCmPerInch; }

bool QtChequePrinter::Setup(const std::string& fontName, double fontSize, int paperLayout) {
    font_ = QFont(QString::fromStdString(fontName));
    // Qt accepts only point sizes above zero, so anything else becomes 8.
    font_.setPointSizeF(fontSize > 0 ? fontSize : 8);
    return printer_.setPageOrientation(paperLayout == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

double QtChequePrinter::TextWidthCm(const std::string& text) {
    const QFontMetricsF metrics(font_, &printer_);
    return metrics.horizontalAdvance(QString::fromStdString(text)) / DotsPerCm();
}

bool QtChequePrinter::BeginCheque() {
    if (!painter_.begin(&printer_)) return false;
    // begin() resets the painter's settings, so the font is set again for each cheque.
    painter_.setFont(font_);
    return true;
}

void QtChequePrinter::Print(const PlacedChequeText& text) {
    const QFontMetricsF metrics(painter_.font(), &printer_);
    // The layout places the text's top-left corner; drawText takes the
    // baseline.
    painter_.drawText(QPointF(text.x * DotsPerCm(), text.y * DotsPerCm() + metrics.ascent()),
                      QString::fromStdString(text.text));
}

bool QtChequePrinter::EndCheque() {
    if (!painter_.end()) return false;
    ++jobs_;
    return true;
}

}  // namespace veltrano
