// The INI reader and writer over any file: reading never fails on content,
// and a value just written reads back exactly, whatever the file and the
// value hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzFiles.h"
#include "platform/config/IniFile.h"

using namespace veltrano;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = fuzz::WorkFolder() / "KV2003.INI";
    fuzz::WriteBytes(file, fuzz::AsText(data, size));

    // Names as the program asks them, with blanks around and in another case.
    static const char* const kSections[] = {"GLOBAL", "PATHS", " global ", "paths "};
    static const char* const kKeys[] = {"SERVER", "VOSSYS", " serverport ", "Report"};
    for (const char* section : kSections) {
        for (const char* key : kKeys) {
            std::string value = ReadProfileString(file, section, key, "default", 16);
            if (value.size() > 15) std::abort();
            ReadIniValue(file, section, key);
        }
    }

    // The value written is the input's last line, so that the fuzzer tries
    // values of every shape too (a value never holds a line break).
    std::string_view text = fuzz::AsText(data, size);
    std::size_t lastBreak = text.find_last_of("\r\n");
    std::string written(lastBreak == std::string_view::npos ? text : text.substr(lastBreak + 1));
    if (written.size() > 200) written.resize(200);
    WriteProfileString(file, "GLOBAL", "SERVER", written);
    if (ReadProfileString(file, " global ", "server", "", 1024) != written) std::abort();
    WriteProfileString(file, "New Section", "Key", "'x'");
    if (ReadProfileString(file, "new section", "KEY", "", 1024) != "'x'") std::abort();
    if (ReadProfileString(file, "GLOBAL", "SERVER", "", 1024) != written) std::abort();
    return 0;
}
