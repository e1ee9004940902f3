// The stationery choice of a document's Print command: the report layouts
// registered for the document type (DocHdr/DocDtl), active and valid on the
// document's date, listed by priority for the person to pick one. The pick
// itself is the screen's dialog, handed in as a chooser; the result names the
// layout file in the report folder and how many data tables it reads, which
// the report binding then points at the open company.
// Read next: ZRGBL_ReportBinding.h.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Date.h"

namespace veltrano {

class ZRGBL;
class ReportRequest;

namespace DocNoScheme {

struct StationeryLayout {
    std::string docName;
    std::string paperType;
    std::string fileName;
    std::string dbFileNumber;  // as stored, read as a number on choice
};

// The layouts of `docType` active on `docDate` (EffFrom and EffTo inclusive,
// document kind active), lowest Priority first.
std::vector<StationeryLayout> StationeryLayouts(const ZRGBL& g, std::string_view docType, const Date& docDate);

// Shows the list (also an empty one) and returns the index picked, or nothing
// when the person cancelled.
using StationeryChooser = std::function<std::optional<std::size_t>(const std::vector<StationeryLayout>&)>;

// The file name of the chosen layout, or empty when none was chosen;
// `dbFileNumber` is then the layout's table count, else 0. A stored count that
// is not a number raises Type mismatch (13).
std::string ChoosePrintFormat(const ZRGBL& g, std::string_view docType, const Date& docDate, int& dbFileNumber,
                              const StationeryChooser& chooser);

// The first layout of `docType` by DocID, whatever its kind's status and
// validity dates: the layout a reprint of a whole range starts on. Empty when
// the type has none (`dbFileNumber` is then left as it was); otherwise
// `dbFileNumber` becomes its table count.
std::string FirstStationeryLayout(const ZRGBL& g, std::string_view docType, int& dbFileNumber);

// Whether `fileName` is a layout registered for `docType`, whatever its
// kind's status and validity dates, in any case: a layout file typed in a box
// is taken only when the stationery table lists it.
bool IsStationeryLayout(const ZRGBL& g, std::string_view docType, std::string_view fileName);

// The whole print step up to running: chooses the layout and, when one was
// chosen, sets the report file (report folder and file name) and binds its
// tables to the open company. False when nothing was chosen (print nothing).
bool PrepareStationeryReport(const ZRGBL& g, std::string_view docType, const Date& docDate,
                             const StationeryChooser& chooser, ReportRequest& report);

}  // namespace DocNoScheme
}  // namespace veltrano
