/*
 * Checks reading and writing of INI files: ReadProfileString, which takes a default and a buffer
 * size, ReadIniValue, which trims further and gives an empty string for what is missing, and
 * WriteProfileString. The tests plant exact bytes or start with no file, go through these calls,
 * and then read values back or compare the file's text. Reader and writer are tested against each
 * other, because what one stores the other must find under the same name. The last test lets the
 * file be looked up through VELTRANO_HOME instead of naming it.
 */
#include "platform/config/IniFile.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

#include "TempFolder.h"
#include "common/Error.h"
#include "tests/support/TestHelpers.h"

namespace veltrano {
namespace {

using testing::ScopedEnv;
using testing::TempFolder;

// Binary, so that line ends and byte-order marks reach the disk as given. Replaces earlier
// content; the stream is a temporary, so the file is closed when the call returns.
void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

using test::ReadText;

class IniFileTest : public ::testing::Test {
protected:
    // Must stay declared before `ini`, whose initializer uses it.
    TempFolder temp;
    std::filesystem::path ini = temp / "KV2003.INI";
};

// A file saved with a byte-order mark, once or more than once: its first
// section is still found, and a key written into it is read back there.
TEST_F(IniFileTest, ByteOrderMarksBeforeTheFirstSectionAreSkipped) {
    for (const std::string& marks : {std::string("\xEF\xBB\xBF"), std::string("\xEF\xBB\xBF\xEF\xBB\xBF")}) {
        // A mark is three bytes, so the trace shows 1 or 2, the number of marks.
        SCOPED_TRACE(marks.size() / 3);
        WriteText(ini, marks + "[GLOBAL]\r\nSERVER=dbhost\r\n");
        EXPECT_EQ(ReadIniValue(ini, "GLOBAL", "SERVER"), "dbhost");
        WriteProfileString(ini, "GLOBAL", "ServerPort", "5433");
        EXPECT_EQ(ReadIniValue(ini, "GLOBAL", "ServerPort"), "5433");
        EXPECT_EQ(ReadIniValue(ini, "GLOBAL", "SERVER"), "dbhost");
    }
}

// REPORT shows the two readers apart: taking off the quotes leaves blanks on both sides, and
// ReadIniValue then drops the leading ones but keeps the two at the end. A lone quote, as in Odd,
// is no pair and stays part of the value.
TEST_F(IniFileTest, ReadsByTheProfileRules) {
    WriteText(ini,
              "; installation paths\r\n"
              "[PATHS]\r\n"
              "VOSSYS = /srv/veltrano/VOSSYS.db   \r\n"
              "REPORT=\"  /srv/reports/  \"\r\n"
              "EMPTY='/srv/empty.db'\r\n"
              "Odd=\"only one quote\r\n"
              "Blank=\r\n"
              "  [ Global ]  \r\n"
              "server=dbhost\r\n");
    struct Case {
        const char* section;
        const char* key;
        const char* profile;   // what the reader puts in the buffer, default "dflt"
        const char* iniValue;  // after the program's trim-and-cut
    } cases[] = {
        {"PATHS", "VOSSYS", "/srv/veltrano/VOSSYS.db", "/srv/veltrano/VOSSYS.db"},
        {"paths", "vossys", "/srv/veltrano/VOSSYS.db", "/srv/veltrano/VOSSYS.db"},
        {"GLOBAL", "SERVER", "dbhost", "dbhost"},
        {"PATHS", "REPORT", "  /srv/reports/  ", "/srv/reports/  "},
        {"PATHS", "EMPTY", "/srv/empty.db", "/srv/empty.db"},
        {"PATHS", "Odd", "\"only one quote", "\"only one quote"},
        {"PATHS", "Blank", "", ""},
        {"PATHS", "SERVER", "dflt", ""},  // key of another section
        {"NOSUCH", "VOSSYS", "dflt", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        // The default tells an absent key from an empty one: Blank is present and gives "", while
        // SERVER under PATHS gives "dflt". ReadIniValue cannot show the difference.
        EXPECT_EQ(ReadProfileString(ini, c.section, c.key, "dflt"), c.profile);
        EXPECT_EQ(ReadIniValue(ini, c.section, c.key), c.iniValue);
    }
}

TEST_F(IniFileTest, MissingFileGivesTheDefault) {
    EXPECT_EQ(ReadProfileString(ini, "PATHS", "VOSSYS", "dflt"), "dflt");
    EXPECT_EQ(ReadIniValue(ini, "PATHS", "VOSSYS"), "");
}

TEST_F(IniFileTest, ValuesAreCutToTheBuffer) {
    // Cut to 254, this is the 250 letters a and "bcde". EXACT has just that length and comes back
    // whole, so 254 is the longest value that survives.
    const std::string longValue = std::string(250, 'a') + "bcdefghij";  // 259 characters
    WriteText(ini, "[PATHS]\nLONG=" + longValue + "\nEXACT=" + longValue.substr(0, 254) + "\n");
    EXPECT_EQ(ReadIniValue(ini, "PATHS", "LONG"), longValue.substr(0, 254));
    EXPECT_EQ(ReadIniValue(ini, "PATHS", "EXACT"), longValue.substr(0, 254));
    // The size counts the terminator, so 10 leaves nine characters. The default is cut in the same
    // way, 4 leaving "def", and a size of 0 gives nothing.
    EXPECT_EQ(ReadProfileString(ini, "PATHS", "LONG", "", 10), "aaaaaaaaa");
    EXPECT_EQ(ReadProfileString(ini, "PATHS", "MISSING", "default", 4), "def");
    EXPECT_EQ(ReadProfileString(ini, "PATHS", "LONG", "", 0), "");
}

TEST_F(IniFileTest, WritingKeepsTheRestOfTheFile) {
    WriteText(ini, "; keep me\n[PATHS]\nVOSSYS=/old.db\nREPORT=/r/\n\n[GLOBAL]\nSERVER=a\n");
    WriteProfileString(ini, "paths", "vossys", "/new.db");   // existing key, other case
    WriteProfileString(ini, "PATHS", "EMPTY", "/empty.db");  // new key in an existing section
    // The reader strips blanks around a bare value, so these last only if the writer guards them.
    WriteProfileString(ini, "Extra", "Padded", "  x  ");     // new section; blanks must survive
    // The reader takes off one pair of quotes, so a value that has its own would lose them if
    // stored as it is.
    WriteProfileString(ini, "Extra", "Quoted", "'q'");       // quotes must survive

    EXPECT_EQ(ReadIniValue(ini, "PATHS", "VOSSYS"), "/new.db");
    EXPECT_EQ(ReadIniValue(ini, "PATHS", "REPORT"), "/r/");
    EXPECT_EQ(ReadIniValue(ini, "PATHS", "EMPTY"), "/empty.db");
    EXPECT_EQ(ReadIniValue(ini, "GLOBAL", "SERVER"), "a");
    EXPECT_EQ(ReadProfileString(ini, "Extra", "Padded", ""), "  x  ");
    EXPECT_EQ(ReadProfileString(ini, "Extra", "Quoted", ""), "'q'");
    std::string text = ReadText(ini);
    // Compares the start of the file only. The key keeps the spelling it had in the file, and
    // EMPTY goes in after the last key of its section, before the blank line that parts it from
    // the next.
    EXPECT_EQ(text.rfind("; keep me\n[PATHS]\nVOSSYS=/new.db\nREPORT=/r/\nEMPTY=/empty.db\n\n[GLOBAL]", 0), 0u)
        << text;

    struct stat info {};
    ASSERT_EQ(::stat(ini.c_str(), &info), 0);
    // The file was planted by WriteText, so this mode comes from the rewriting and not from the
    // file's first creation.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// The writer stores names without their surrounding blanks; reading with the
// same padded names must find them, and writing again must not add a twin.
TEST_F(IniFileTest, NamesWithSurroundingBlanksReadBackByTheSameName) {
    // There is no file yet; this first write makes it. The tab counts as a blank too.
    WriteProfileString(ini, " Paths ", "  VOSSYS\t", "/a.db");
    WriteProfileString(ini, "Paths", "REPORT", "/r/");
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    } const cases[] = {
        {" Paths ", "  VOSSYS\t", "/a.db"}, {"Paths", "VOSSYS", "/a.db"},
        {"  paths", "vossys  ", "/a.db"},    {" Paths ", " REPORT ", "/r/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("[") + c.section + "] [" + c.key + "]");
        EXPECT_EQ(ReadProfileString(ini, c.section, c.key, "dflt"), c.value);
        EXPECT_EQ(ReadIniValue(ini, c.section, c.key), c.value);
    }
    WriteProfileString(ini, "Paths ", " VOSSYS", "/b.db");
    // The whole text is compared, so a second section or key would show. The new value stands in
    // the old one's place, ahead of REPORT.
    EXPECT_EQ(ReadText(ini), "[Paths]\nVOSSYS=/b.db\nREPORT=/r/\n");
}

// Each of these would read back as something else: the line break would end the value early, "A=B"
// would become key A, and the bracket would close the section name after "PA".
TEST_F(IniFileTest, UnstorableTextIsRefusedAndNothingWritten) {
    WriteText(ini, "[PATHS]\nVOSSYS=/a.db\n");
    EXPECT_THROW(WriteProfileString(ini, "PATHS", "VOSSYS", "two\nlines"), Error);
    EXPECT_THROW(WriteProfileString(ini, "PATHS", "A=B", "x"), Error);
    EXPECT_THROW(WriteProfileString(ini, "PA]THS", "A", "x"), Error);
    EXPECT_EQ(ReadText(ini), "[PATHS]\nVOSSYS=/a.db\n");
}

TEST_F(IniFileTest, TheFileIsFoundWhateverTheCaseOfItsName) {
    ScopedEnv own("VELTRANO_HOME", temp.Path().c_str());
    EXPECT_EQ(IniFilePath(), ini);  // nothing there yet: the exact name
    WriteText(temp / "kv2003.ini", "[GLOBAL]\nSERVER=lower\n");
    // No file is named here, so the lookup has to go through the folder set above.
    EXPECT_EQ(ReadIniValue("GLOBAL", "SERVER"), "lower");
    // With both spellings present, the exact name wins.
    WriteText(ini, "[GLOBAL]\nSERVER=exact\n");
    EXPECT_EQ(ReadIniValue("GLOBAL", "SERVER"), "exact");
}

}  // namespace
}  // namespace veltrano
