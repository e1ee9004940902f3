// The INI reader and writer over any file: reading never fails on content,
// and a value just written reads back exactly, whatever the file held before.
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

    const std::string written = " C:\\Data\\\"Q V\" ";
    WriteProfileString(file, "GLOBAL", "SERVER", written);
    if (ReadProfileString(file, " global ", "server", "", 1024) != written) std::abort();
    WriteProfileString(file, "New Section", "Key", "'x'");
    if (ReadProfileString(file, "new section", "KEY", "", 1024) != "'x'") std::abort();
    if (ReadProfileString(file, "GLOBAL", "SERVER", "", 1024) != written) std::abort();
    return 0;
}
