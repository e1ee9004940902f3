#include "app/shell/ProgramInfo.h"

#include <filesystem>

#include <QCoreApplication>

namespace veltrano {

std::string ProgramVersionText() {
    return std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." +
           std::to_string(kVersionRevision);
}

std::string ProgramFolder() {
    std::string folder = QCoreApplication::applicationDirPath().toStdString();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

std::string UserManualPath(const std::string& rootPath, const std::string& programFolder) {
    for (const std::string& folder : {rootPath, programFolder}) {
        if (folder.empty()) continue;
        const std::filesystem::path file = std::filesystem::path(folder) / kUserManualName;
        std::error_code unreadable;
        if (std::filesystem::is_regular_file(file, unreadable)) return file.string();
    }
    return {};
}

}  // namespace veltrano
