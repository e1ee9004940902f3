#include "data/system/SystemDatabase.h"

#include "common/AsciiText.h"
#include "data/schema/Schema.h"
#include "platform/config/IniFile.h"

namespace veltrano {

std::string SystemDatabasePassword() {
    std::string value = ReadIniValue("GLOBAL", schema::kSystemDatabasePasswordSetting);
    return value.empty() ? schema::DefaultSystemDatabasePassword() : value;
}

namespace {

std::string IniOr(const char* key, const char* fallback) {
    std::string value{TrimBlanks(ReadIniValue("GLOBAL", key))};
    return value.empty() ? std::string(fallback) : value;
}

}  // namespace

std::string ProductRole() { return IniOr("ServerLogin", "qv"); }

std::string SystemDatabaseConnectionString(const std::string& path) {
    return "Provider=Veltrano.File;Data Source=" + path;
}

}  // namespace veltrano
