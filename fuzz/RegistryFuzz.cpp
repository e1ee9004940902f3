// The registry file over any content: a damaged file is refused whole
// (kRegBadDatabase) and never written, a readable one keeps every value it
// held when another is saved, and a saved value reads back exactly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "fuzz/FuzzFiles.h"
#include "platform/config/Registry.h"

using namespace veltrano;

namespace {

// A key that will not open and a value that is not there both come out as nullopt. The comparison
// after the save depends on this: saving creates parent keys that may not have existed before, and
// these must still answer as holding no value.
std::optional<std::string> Query(Registry& registry, RegHandle root, std::string_view subKey,
                                 std::string_view name) {
    RegHandle key = 0;
    if (registry.OpenKey(root, subKey, key) != kRegSuccess) return std::nullopt;
    std::string value;
    long result = registry.QueryValue(key, name, value);
    registry.CloseKey(key);
    if (result != kRegSuccess) return std::nullopt;
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = fuzz::WorkFolder() / "registry.txt";
    std::string_view content = fuzz::AsText(data, size);
    fuzz::WriteBytes(file, content);

    // None of these paths names the Fuzz key written below, so the save must leave all 32 answers
    // (2 roots, 4 keys, 4 names) unchanged.
    static const char* const kKeys[] = {"SOFTWARE\\VELTRANO\\Default", "software\\veltrano", "SOFTWARE",
                                        ""};
    static const char* const kNames[] = {"Last User", "", "last user", "Print"};
    std::optional<std::string> before[2][4][4];
    bool damaged = false;
    {
        Registry registry(file);
        RegHandle probe = 0;
        // Opening the root with an empty path tells a refused file from a readable one; any third
        // result aborts.
        long opened = registry.OpenKey(kHkeyLocalMachine, "", probe);
        damaged = opened == kRegBadDatabase;
        if (!damaged && opened != kRegSuccess) std::abort();
        if (!damaged) registry.CloseKey(probe);
        const RegHandle roots[2] = {kHkeyLocalMachine, kHkeyCurrentUser};
        // The lookups run on a damaged file too, but their answers are then not compared.
        for (int r = 0; r < 2; ++r)
            for (int k = 0; k < 4; ++k)
                for (int n = 0; n < 4; ++n) before[r][k][n] = Query(registry, roots[r], kKeys[k], kNames[n]);
    }

    Registry registry(file);
    // Quotes, an equals sign, a backslash, a line break, a control byte and a two-byte UTF-8
    // character must all survive the trip through the text file.
    const std::string written = "a=\"b\"\\\n\x01\xC3\xA9";
    long saved = registry.SaveValue(kHkeyCurrentUser, "SOFTWARE\\VELTRANO\\Fuzz", "Value \"1\"", written);
    if (damaged) {
        // Nothing may be written over a file the registry could not read.
        if (saved != kRegBadDatabase) std::abort();
        std::ifstream in(file, std::ios::binary);
        std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (after != content) std::abort();
        return 0;
    }
    if (saved != kRegSuccess) std::abort();

    // A new object has to take the value from the file, not from the memory of the one that saved
    // it. The lower-case names check that lookup ignores case, and a missing value (nullopt)
    // differs from the text, so it aborts too.
    Registry reread(file);
    if (Query(reread, kHkeyCurrentUser, "software\\veltrano\\fuzz", "value \"1\"") != written) std::abort();
    const RegHandle roots[2] = {kHkeyLocalMachine, kHkeyCurrentUser};
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 4; ++k)
            for (int n = 0; n < 4; ++n) {
                if (Query(reread, roots[r], kKeys[k], kNames[n]) != before[r][k][n]) std::abort();
            }
    return 0;
}
