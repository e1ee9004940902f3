// Joining PDF files drawn apart into one: a long report's pages are drawn on
// several threads, each into a PDF of its own, and the file written is one
// document with its pages in order. The parts are PDFs as the toolkit's PDF
// writer makes them (one cross-reference table, one flat page tree); each
// part's objects are renumbered into the joined file, so fonts are embedded
// once a part.
// Read next: ReportPainter.h.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace veltrano {

struct PdfPart {
    std::string bytes;
    // The place in the joined document (0-based) of each of the part's
    // pages, in the part's own page order.
    std::vector<size_t> pages;
};

// The one PDF of every part's pages, each at its place, with the first
// part's document information (title, dates). None when a part is not a PDF
// this can read, or the places do not name each page of the joined document
// exactly once.
std::optional<std::string> JoinPdfParts(const std::vector<PdfPart>& parts);

}  // namespace veltrano
