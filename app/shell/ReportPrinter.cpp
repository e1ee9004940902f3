/*
 * Reads three texts through one registry handle, closes it, and then gives them to the report.
 */
#include "app/shell/ReportPrinter.h"

#include <string>

#include "app/shell/RegModule.h"
#include "platform/report/ReportRequest.h"

namespace veltrano {

void SetDefaultPrinter(ReportRequest& report) {
    RegHandle key = RegModule::OpenRegistryKey(kHkeyLocalMachine, std::string(kRegistryRoot) + "\\Default");
    // A missing key gives handle 0, which reads as empty texts.
    std::string port = RegModule::ReadRegistryString(key, "PrinterPort");
    std::string driver = RegModule::ReadRegistryString(key, "PrinterDriver");
    std::string name = RegModule::ReadRegistryString(key, "PrinterName");
    RegModule::CloseRegistryKey(key);
    // The texts are copies that outlive the closed key; the arguments go driver, name, port,
    // unlike the reading order.
    report.SetPrinter(std::move(driver), std::move(name), std::move(port));
}

}  // namespace veltrano
