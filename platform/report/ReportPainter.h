// Drawing a run report's pages with QPainter: the one drawing used by the
// viewer, the printer and PDF files, so all three show the same page.
// Read next: ReportViewer.h, QtReportOutput.h.
#pragma once

#include <string>

class QFont;
class QPainter;
class QPrinter;

namespace veltrano {

class ReportLayout;
struct PlacedItem;
struct ReportDocument;
struct ReportOutcome;

// The font a text item is drawn in at `dotsPerMm`: its size and style,
// narrowed (stretch below 100, not under 70) when the text would otherwise
// be cut at its box's width.
QFont ReportItemFont(const PlacedItem& item, double dotsPerMm);

// Draws page `index` with the painter's device scaled to `dotsPerMm`; the
// page's top-left corner is at the painter's origin.
void PaintReportPage(QPainter& painter, const ReportDocument& document, int index, double dotsPerMm);
// Writes every page to a PDF file, as WriteReportFile writes a text export;
// a long report's pages are drawn on the drawing threads, each into a PDF
// of its own, joined into one file at the end.
ReportOutcome WriteReportPdf(const ReportDocument& document, const std::string& path);
// The same from a layout not yet laid out (ReportLayout::Start with no
// pages): the pages are drawn on threads of their own while the later ones
// are laid out, each thread into a PDF of its own, joined into one file at
// the end. Raises what laying out raises, with nothing written and the
// drawing ended; the layout is finished when it returns a success.
ReportOutcome WriteReportPdf(ReportLayout& layout, const std::string& path);
// The name the drawing threads carry while they run, so that a thread left
// behind is told from the toolkit's own.
inline constexpr char kPageDrawingThreadName[] = "report-pages";
// The cores this process may run on (its affinity, which a container or a
// service's limits may hold below the machine's), at least one.
unsigned ProcessCores();
// How many threads WriteReportPdf draws pages on: ProcessCores, one to
// four.
unsigned ReportDrawingThreads();
// Sends every page to a printer that is already set up.
ReportOutcome PrintReport(const ReportDocument& document, QPrinter& printer);

}  // namespace veltrano
