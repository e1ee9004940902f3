// What the program frees is kept for its next use rather than handed back
// to the system at once.
// Read next: platform/report/ReportPainter.cpp (the page buffers).
#pragma once

namespace veltrano {

// With the C library's defaults, the heap is trimmed as soon as its free
// top passes twice the largest block seen, and larger blocks are mapped and
// unmapped on their own. A list of a hundred thousand bills, a book's pages
// or a PDF page's buffers were then given back when their screen or page
// closed and faulted in again, page by page, for the next: on a busy machine
// the large list cost each row half as much again as a small one, and over
// a third of a long book's output went there. Blocks below 32 MB are served
// from the heap, and its free top is given back only once it passes 256 MB
// (past the threshold the library gives back all of it: at 128 MB the large
// list, some 130 MB, still went back at every close). Set once; later calls
// do nothing; elsewhere than the GNU C library it does nothing.
void KeepFreedMemory();

}  // namespace veltrano
