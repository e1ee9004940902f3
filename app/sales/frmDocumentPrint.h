// The print plumbing the sales document screens share: the stationery pick
// when a kind has several layouts, the main window's preview switch, the
// machine's default printer (registry SOFTWARE\VELTRANO\DEFAULT) and a run
// that shows a failure in words. Screens keep each as a replaceable hook so
// that tests run the print without windows.
// Read next: app/core/DocNoScheme_Stationery.h, platform/report/ReportRequest.h.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/core/DocNoScheme_Stationery.h"

class QWidget;

namespace veltrano {

class ReportRequest;

using StationeryPick = std::function<std::optional<std::size_t>(const std::vector<std::string>& files)>;

// One file: it; several: the person picks one (nothing when cancelled).
std::optional<std::size_t> PickStationery(QWidget* parent, const std::vector<std::string>& files);
// The preview switch of the main window `screen` sits in; on without one.
bool PreviewPressed(QWidget* screen);
// Runs the report; a failure is shown as a message.
void RunDocumentReport(ReportRequest& report);
// The layouts' file names handed to `pick`.
DocNoScheme::StationeryChooser ChooserOver(const StationeryPick& pick);
// The printer values of the machine's default key, when it has one.
void SetMachinePrinter(ReportRequest& report);

}  // namespace veltrano
