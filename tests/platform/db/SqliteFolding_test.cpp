/*
 * Holds the program's own case-blind comparison to the order SQLite gives under NOCASE. The first
 * test runs both on the same pairs, fixed and random, and compares signs. The second writes an
 * indexed file through Connection, closes it, and has a bare SQLite handle check it, since an
 * index sorted by one order and searched by another would lose rows.
 */
#include "platform/db/SqliteFolding.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/AsciiText.h"
#include "platform/db/Connection.h"

namespace veltrano {
namespace {

int Sign(int x) { return (x > 0) - (x < 0); }

// The engine's own NOCASE, as it compares two texts.
int EngineOrder(const std::string& a, const std::string& b) {
    const int shorter = static_cast<int>(std::min(a.size(), b.size()));
    // This call stops at a zero byte both texts share, so "ab\0cd" and "ab\0ce" tie here and,
    // being equally long, come out equal; length alone then puts "ab" before "AB\0".
    const int r = sqlite3_strnicmp(a.data(), b.data(), shorter);
    return Sign(r != 0 ? r : static_cast<int>(a.size()) - static_cast<int>(b.size()));
}

int QuickOrder(const std::string& a, const std::string& b) {
    return Sign(detail::CompareFoldingAscii(static_cast<int>(a.size()), a.data(), static_cast<int>(b.size()), b.data()));
}

TEST(SqliteFoldingTest, OrdersAsTheEnginesOwnNoCase) {
    using namespace std::string_literals;
    // Letters fold to lower case, so "_" (0x5F) sorts before "Z", which counts as 0x7A; folding to
    // upper case would reverse the two.
    const std::vector<std::string> texts = {
        "", "a", "A", "b", "B", "Z", "z", "[", "_", "`", "{", "@",  // the bytes around both alphabets
        "SI/2026/000123", "si/2026/000123", "SI/2026/000124", "SI/2026/00012", "SI/2026/0001230",
        "SI/2026/000123 ", "SINV00000001", "sinv00000001x", "SINV0000000A", "sinv0000000b",
        "ab\0cd"s, "ab\0ce"s, "AB\0"s, "ab"s, "abcdefgh\0x"s, "ABCDEFGH\0y"s, "abcdefgh\0"s,
        "\xc3\xa9t\xc3\xa9", "\xc3\x89T\xc3\x89", "\xff", "\x7f", "abcdefghijklmnopq", "ABCDEFGHIJKLMNOPQ",
        "abcdefghijklmnopR", "abcdefghijklmnop",
    };
    for (const auto& a : texts) {
        for (const auto& b : texts) EXPECT_EQ(QuickOrder(a, b), EngineOrder(a, b)) << '"' << a << "\" / \"" << b << '"';
    }
    // Texts alike for a stretch and then not, in mixed case, of every length
    // around the eight-byte steps.
    std::mt19937 random(86);
    const std::string alphabet = "aAbBzZ09/ _@[`{\x01\x80\0"s;
    auto text = [&](size_t length) {
        std::string s;
        for (size_t i = 0; i < length; ++i) s += alphabet[random() % alphabet.size()];
        return s;
    };
    for (int round = 0; round < 20000; ++round) {
        std::string a = text(random() % 30);
        // b takes a random stretch of a and up to five bytes more, so the first difference can
        // fall deep inside; unrelated texts alone would mostly differ at once.
        std::string b = a.substr(0, random() % (a.size() + 1)) + text(random() % 6);
        if (random() % 3 == 0) b = text(random() % 30);
        ASSERT_EQ(QuickOrder(a, b), EngineOrder(a, b)) << '"' << a << "\" / \"" << b << '"';
    }
    // Empty text may come as a null pointer, so a length of zero has to settle the order before
    // any byte is read.
    EXPECT_EQ(detail::CompareFoldingAscii(0, nullptr, 0, nullptr), 0);
    EXPECT_LT(detail::CompareFoldingAscii(0, nullptr, 1, "a"), 0);
    EXPECT_GT(detail::CompareFoldingAscii(1, "a", 0, nullptr), 0);
}

// An index the program writes is the index any other reader of the file
// finds: a plain handle, with the engine's own comparison, checks it whole
// and finds every row through it, and the program finds the rows it wrote.
TEST(SqliteFoldingTest, IndexesWrittenByTheProgramReadAlikeElsewhere) {
    char pattern[] = "/tmp/veltrano-folding-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/test.db";
    Connection::CreateFileDatabase(path);
    std::vector<std::string> codes;
    std::mt19937 random(7);
    for (int i = 0; i < 3000; ++i) {
        std::string code = (random() % 2 ? "Inv/" : "INV/") + std::to_string(random() % 100000);
        if (random() % 4 == 0) code += static_cast<char>("aZzD"[random() % 4]);
        // Code is a primary key that ignores case, so "Inv/42" and "INV/42" would collide; the row
        // number makes them "Inv/42#0" and "INV/42#1".
        codes.push_back(code + "#" + std::to_string(i));
    }
    {
        Connection db("Provider=Veltrano.File;Data Source=" + path);
        db.Open();
        db.ExecuteScript("CREATE TABLE Doc (Code TEXT COLLATE NOCASE PRIMARY KEY, Party TEXT COLLATE NOCASE);"
                         "CREATE INDEX Doc_Party ON Doc (Party, Code);");
        db.BeginTrans();
        // The first six characters repeat across many rows, so the second index also has to order
        // ties in Party by Code.
        for (const auto& code : codes) db.Execute("INSERT INTO Doc (Code, Party) VALUES (?, ?)", {code, code.substr(0, 6)});
        db.CommitTrans();
        for (size_t i = 0; i < codes.size(); i += 97) {
            EXPECT_EQ(db.Scalar("SELECT Code FROM Doc WHERE Code = ?", {ToUpperAscii(codes[i])}).AsText(), codes[i]);
        }
        db.Close();
    }
    sqlite3* plain = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &plain, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(plain, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    // integrity_check answers with the single row "ok" when it finds nothing wrong; the text
    // belongs to the statement, so it is compared before finalize.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    sqlite3_close_v2(plain);
    std::filesystem::remove_all(pattern);
}

}  // namespace
}  // namespace veltrano
