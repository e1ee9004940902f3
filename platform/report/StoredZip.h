// A zip archive of stored (uncompressed) entries, as the word processor
// document export writes it: each entry's local header, its bytes and its
// CRC-32, then the central directory. Names are ASCII paths; no entry or the
// archive may reach 4 GiB.
// Read next: ReportExport.h.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace veltrano {

// The archive of `entries` (name, bytes) in order. Raises veltrano::Error
// (kErrReportRun) when the archive would be too large for a plain zip.
std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& entries);

}  // namespace veltrano
