// Readers of the chart of accounts, the postings and the journal, and the
// account-number and voucher-counter generators, on both engines: rows as
// their writers store them (blanks for empty texts, Null where the writer
// leaves one) read back with each column's default; Nulls from older
// writers in the guarded columns; the numeric maximum of the generators;
// keys that never clash for different rows; the location text of each
// member on failure.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/accounts/daAccount.h"
#include "data/accounts/daCategory.h"
#include "data/accounts/daJournalDetail.h"
#include "data/accounts/daJournalHeader.h"
#include "data/accounts/daTransaction.h"
#include "data/core/daCommon.h"
#include "data/core/daReadAll.h"
#include "data/core/daRecord.h"
#include "data/items/daAttribute.h"
#include "data/items/daExcise.h"
#include "data/items/daItem.h"
#include "data/items/daItemClass.h"
#include "data/items/daSalesTax.h"
#include "tests/data/core/DaFixture.h"
#include "tests/data/core/DaTestHelpers.h"

namespace veltrano::test {
namespace {

// Seeds the tables with direct inserts shaped like the writers' rows, reads them through
// daReadAll, and compares typed properties, key sets, next numbers or the Error raised. The Add
// helpers and the readers work on the same holder, so a row must be inserted before the read that
// expects it. Rows that make a read fail come last in a test or have a test of their own, because
// one of them spoils a read that reaches it. The closing test needs no database, as its reader has
// no holder.
class AccountReaders : public DaTest {
protected:
    daReadAll Reader() { return ReaderOn(Company()); }

    // A category row as daCategory stores it: Null for a blank schedule, a
    // single blank for an empty related code.
    void AddCategory(const char* category, const char* subCategory, int lastAccountNo,
                     Value schedule = Value(), Value order = Value()) {
        // A default-constructed Value is Null, so a call without the last two arguments leaves the
        // schedule and both order columns Null. The one order argument fills both order columns.
        Insert(*Company(), "CategoryMaster",
               {{"Categorycode", category}, {"Categoryname", "Assets"}, {"Subcategorycode", subCategory},
                {"Subcategoryname", "Cash"}, {"Relatedcategorycode", " "}, {"Relatedsubcategorycode", " "},
                {"Crdr", -1}, {"Consolidated", true}, {"Lastaccountno", lastAccountNo}, {"Accounttype", 200},
                {"Onemany", false}, {"CategoryOrder", order}, {"SubCategoryOrder", order},
                {"Schedule", schedule}});
    }

    // An account row as daAccount stores it: every column, none Null, the
    // three free texts followed by one blank.
    void AddAccount(const char* category, const char* subCategory, const char* code, const char* title = "Ledger") {
        // The amounts, rates and day count all differ, so a reader that mixed up two of these
        // columns would be caught. Their fractions are halves and quarters, exact in binary, which
        // lets the tests compare doubles for equality.
        Insert(*Company(), "AccountMaster",
               {{"Categorycode", category}, {"Subcategorycode", subCategory}, {"Accountcode", code},
                {"Accounttitle", title}, {"Openingbal", 1500.25}, {"Obcrdr", true}, {"Turnovercr", 10.5},
                {"Turnoverdr", 20.75}, {"Closingbal", 1490.0}, {"Cbcrdr", false}, {"Closed", false},
                {"Description", "Petty cash "}, {"Depreciation", 2.5}, {"Interest", 12.0}, {"InterestCrDr", true},
                {"TDS", 1.5}, {"TDSCrDr", false}, {"AccountMap", "MAP "}, {"MachineNo", " "}, {"TBOBCrDr", true},
                {"TBOpeningBal", 99.5}, {"TrialBalance", true}, {"InterestRate", 18.5}, {"NoTDS", true},
                {"CreditLimit", 50000.0}, {"CreditDays", 45}, {"CreditLock", true}, {"CreditLockLevel", 80.0}});
    }

    void AddPosting(const char* voucher, int year, const char* type, int entry, Value subType = Value(),
                    Value date = Value(SqlDate::Ymd(2005, 3, 31))) {
        // Detailentryno is ten times the entry number, so the two cannot be confused on reading.
        // Cummulativesum is left out of the row and stays Null, as does TrnSubType unless the
        // caller gives one.
        Insert(*Company(), "Transaction",
               {{"Voucherno", voucher}, {"Year", year}, {"Entryno", entry}, {"Detailentryno", entry * 10},
                {"Date", date}, {"Accountno", "CK1"}, {"Amount", 100.5}, {"Crdr", true}, {"Type", type},
                {"TrnSubType", subType}});
    }

    // A journal voucher as daJournalHeader and daJournalDetail store it: two
    // blanks for an empty narration, single blanks for empty line texts.
    void AddJournal(const char* voucher, int year, int lines, Value narration = Value("  ")) {
        // With lines at 0 the header stands alone. The voucher date is 1 April of the given year,
        // so the stored year and date agree.
        Insert(*Company(), "JournalHeader",
               {{"VoucherNo", voucher}, {"Year", year}, {"VoucherDate", SqlDate::Ymd(year, 4, 1)},
                {"Narration", narration}, {"TrnType", "J"}});
        // Odd entries get a true Crdr and even ones a false one, so a voucher of two or more lines
        // shows both values.
        for (int entry = 1; entry <= lines; ++entry) {
            Insert(*Company(), "JournalDetail",
                   {{"VoucherNo", voucher}, {"Year", year}, {"EntryNo", entry}, {"VoucherDate", SqlDate::Ymd(year, 4, 1)},
                    {"accountNo", "CK1"}, {"Narration", " "}, {"Amount", 250.5}, {"Crdr", entry % 2 == 1},
                    {"TrnType", "J"}, {"PVoucherNo", " "}, {"PVYear", 0}, {"PVAmount", 0.0}, {"TDSPercent", 2.0},
                    {"TDSChallan", " "}, {"TDSBankBranch", " "}, {"TDSSCPercent", 0.5}, {"TDSEDCessPercent", 0.25},
                    {"TDSSHEDCessPercent", 0.125}});
        }
    }

    void AddCounter(int month, int year, const char* type, int lastNo) {
        Insert(*Company(), "Vouchers", {{"month", month}, {"Year", year}, {"Type", type}, {"lastno", lastNo}});
    }
};

TEST_P(AccountReaders, CategoriesReadWritersBlanksAndNullsAndFilterOnArgumentsGiven) {
    AddCategory("CA", "CK", 7);
    AddCategory("CA", "CL", 12, "S1", "02");
    // Codes shorter than their column: "A"+"BC" and "AB"+"C" are two rows, two keys.
    AddCategory("A", "BC", 0);
    AddCategory("AB", "C", 0);
    auto reader = Reader();

    auto ck = reader.GetCategories("CA", "CK");
    ASSERT_EQ(ck.Count(), 1u);
    // K joins the parts of a composite key the way the reader does. Rows are looked up by key
    // here, so the order in which the engine returns them does not matter.
    const daCategory& c = ck.Item(K({"CA", "CK"}));
    EXPECT_EQ(c.CategoryName, "Assets");
    EXPECT_EQ(c.SubCategoryName, "Cash");
    EXPECT_EQ(c.RelatedCategoryCode, " ");
    EXPECT_EQ(c.RelatedSubCategoryCode, " ");
    EXPECT_EQ(c.crdr, -1);
    EXPECT_TRUE(c.Consolidated);
    EXPECT_EQ(c.LastAccountNo, 7);
    EXPECT_EQ(c.AccountType, 200);
    EXPECT_FALSE(c.OneMany);
    EXPECT_EQ(c.CategoryOrder, "");
    EXPECT_EQ(c.Schedule, "");  // a blank schedule is stored as Null
    EXPECT_EQ(reader.GetCategories("CA", "CL").Item(K({"CA", "CL"})).Schedule, "S1");

    // An empty or all-blank code sets no condition, so the first two cases bring all four rows.
    // Letter case is ignored, as "ca" finds the CA rows. A sub-category may be given without its
    // category.
    struct Case {
        const char* category;
        const char* subCategory;
        std::vector<std::string> keys;
    } cases[] = {
        {"", "", {K({"CA", "CK"}), K({"CA", "CL"}), K({"A", "BC"}), K({"AB", "C"})}},
        {"  ", "  ", {K({"CA", "CK"}), K({"CA", "CL"}), K({"A", "BC"}), K({"AB", "C"})}},
        {"ca", "", {K({"CA", "CK"}), K({"CA", "CL"})}},
        {"", "CL", {K({"CA", "CL"})}},
        {" CA", "", {}},  // blanks around a given code are compared
        {"ZZ", "", {}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(std::string("category='") + t.category + "' sub='" + t.subCategory + "'");
        // Both sides are sorted because no order is promised for this read; a missing or an extra
        // key still shows.
        EXPECT_EQ(SortedKeys(reader.GetCategories(t.category, t.subCategory)), Sorted(t.keys));
    }

    // This row must come after the cases. It has no name, and a read that reaches it fails as a
    // whole, which would break the cases without a condition as well as the one expecting nothing
    // for ZZ.
    Insert(*Company(), "CategoryMaster", {{"Categorycode", "ZZ"}, {"Subcategorycode", "ZA"}});  // no name
    Error e = ErrorOf([&] { reader.GetCategories("ZZ"); });
    EXPECT_EQ(e.Number(), kDataAccessError);
    EXPECT_EQ(e.Description(), "Data Acces:daReadAll. Function: GetCategories.\r\nInvalid use of Null");
}

TEST_P(AccountReaders, AccountsReadEveryColumnAsTheWriterStoredIt) {
    // CK2 is there so that the read by code has a row to leave out, and its title brings a quote
    // and an ampersand into the name filter below.
    AddAccount("CA", "CK", "CK1", "Cash in hand");
    AddAccount("CA", "CK", "CK2", "O'Brien & Co");
    auto reader = Reader();

    auto accounts = reader.GetAccounts("CK1");
    ASSERT_EQ(accounts.Count(), 1u);
    const daAccount& a = accounts.Item("CK1");
    EXPECT_EQ(a.Categorycode, "CA");
    EXPECT_EQ(a.Subcategorycode, "CK");
    EXPECT_EQ(a.accountcode, "CK1");
    EXPECT_EQ(a.Accounttitle, "Cash in hand");
    EXPECT_EQ(a.Openingbal, 1500.25);
    EXPECT_TRUE(a.Obcrdr);
    EXPECT_EQ(a.Turnovercr, 10.5);
    EXPECT_EQ(a.Turnoverdr, 20.75);
    EXPECT_EQ(a.Closingbal, 1490.0);
    EXPECT_FALSE(a.Cbcrdr);
    EXPECT_FALSE(a.Closed);
    EXPECT_EQ(a.Description, "Petty cash ");  // the writer's trailing blank is kept
    EXPECT_EQ(a.Depreciation, 2.5);
    EXPECT_EQ(a.Interest, 12.0);
    EXPECT_TRUE(a.InterestCrDr);
    EXPECT_EQ(a.TDS, 1.5);
    EXPECT_FALSE(a.TDSCrDr);
    EXPECT_EQ(a.AccountMap, "MAP ");
    EXPECT_EQ(a.MachineNo, " ");
    EXPECT_TRUE(a.TBOBCrDr);
    EXPECT_EQ(a.TBOpeningBal, 99.5);
    EXPECT_TRUE(a.TrialBalance);
    EXPECT_EQ(a.InterestRate, 18.5);
    EXPECT_TRUE(a.NoTDS);
    EXPECT_EQ(a.CreditLimit, 50000.0);
    EXPECT_EQ(a.CreditDays, 45);
    EXPECT_TRUE(a.CreditLock);
    EXPECT_EQ(a.CreditLockLevel, 80.0);

    // Code and name are both applied when both are given, so CK1 with the title of CK2 finds
    // nothing. A name of blanks sets no condition, but a code is not trimmed: "CK1 " finds no row.
    struct Case {
        const char* code;
        const char* name;
        std::vector<std::string> keys;
    } cases[] = {
        {"", "", {"CK1", "CK2"}},
        {"", "O'Brien & Co", {"CK2"}},  // a quote is a value, not query text
        {"ck2", "  ", {"CK2"}},
        {"CK1", "O'Brien & Co", {}},
        {"CK1 ", "", {}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(std::string("code='") + t.code + "' name='" + t.name + "'");
        EXPECT_EQ(SortedKeys(reader.GetAccounts(t.code, t.name)), Sorted(t.keys));
    }
}

TEST_P(AccountReaders, NullsFromOlderWritersReadAsDefaultsOrFailTheRead) {
    // These columns have to accept Null before the inserts below can store it. Interest is opened
    // as well for the second half of the test.
    AllowNull(*Company(), "AccountMaster", {"Openingbal", "CreditDays", "InterestRate", "Interest"});
    Insert(*Company(), "AccountMaster",
           {{"Categorycode", "CA"}, {"Subcategorycode", "CK"}, {"Accountcode", "CK1"}, {"Accounttitle", "Old"},
            {"Openingbal", Value()}, {"CreditDays", Value()}, {"InterestRate", Value()}});
    // Reading CK1 by its code comes before CK2 is stored, so the columns that do have defaults are
    // checked on a read that succeeds.
    auto accounts = Reader().GetAccounts("CK1");
    const daAccount& a = accounts.Item("CK1");
    EXPECT_EQ(a.Openingbal, 0.0);
    EXPECT_EQ(a.CreditDays, 0);
    EXPECT_EQ(a.InterestRate, 0.0);
    EXPECT_EQ(a.Description, "");
    EXPECT_EQ(a.AccountMap, "");

    // Interest has no default: one such row fails the whole read.
    Insert(*Company(), "AccountMaster",
           {{"Categorycode", "CA"}, {"Subcategorycode", "CK"}, {"Accountcode", "CK2"}, {"Accounttitle", "Old"},
            {"Interest", Value()}});
    // The empty code takes in both rows. CK1 alone is still readable, but the Null in CK2 raises
    // the Error in place of the whole collection.
    Error e = ErrorOf([&] { Reader().GetAccounts(""); });
    EXPECT_EQ(e.Number(), kDataAccessError);
    EXPECT_EQ(e.Description(), "Data Acces:daReadAll . Function: GetAccounts.\r\nInvalid use of Null");
}

TEST_P(AccountReaders, MaxAccountNoFollowsTheLargestNumericSerialOfTheSubCategoryShape) {
    AddAccount("CA", "CK", "CK9");
    AddAccount("CA", "CK", "CK10");
    AddAccount("CA", "CK", "CK");      // no serial: passed over
    AddAccount("CA", "CK", "CKX30");   // not the sub-category's shape
    AddAccount("CA", "CL", "CL3");
    AddAccount("DA", "A", "A12");      // a one-letter sub-category
    auto reader = Reader();
    // The result is the largest serial plus one, or 1 when no account fits. An empty sub-category
    // takes in all those of the category: CA has 10 under CK and 3 under CL, which gives 11. The
    // sub-category's own length decides where the serial starts: A12 under A has serial 12 and
    // gives 13, while skipping a fixed two letters would read 2 and give 3.
    struct Case {
        const char* category;
        const char* subCategory;
        int next;
    } cases[] = {
        {"CA", "CK", 11},  // CK10 beats CK9, though "CK9" is the larger text
        {"", "CK", 11},
        {"CA", "CL", 4},
        {"CA", "", 11},
        {"DA", "A", 13},
        {"", "", 13},
        {"CA", "CM", 1},
        {"ZZ", "", 1},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(std::string(t.category) + "/" + t.subCategory);
        EXPECT_EQ(reader.GetMaxAccountNo(t.category, t.subCategory), t.next);
    }
}

// No account is stored here: the number comes from Lastaccountno in the category rows, not from
// the account codes. For CA the larger of 7 and 12 counts, which gives 13; an unknown category
// starts at 1.
TEST_P(AccountReaders, LastAccountNoFollowsTheLargestStoredLastNumber) {
    AddCategory("CA", "CK", 7);
    AddCategory("CA", "CL", 12);
    AddCategory("DA", "DK", 3);
    auto reader = Reader();
    struct Case {
        const char* category;
        const char* subCategory;
        int next;
    } cases[] = {
        {"CA", "CK", 8}, {"CA", "", 13}, {"", "DK", 4}, {"", "", 13}, {"ZZ", "", 1},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(std::string(t.category) + "/" + t.subCategory);
        EXPECT_EQ(reader.GetLastAccountNo(t.category, t.subCategory), t.next);
    }
}

TEST_P(AccountReaders, AccountNumbersPastTheLongRangeFailWithTheirLocation) {
    // 2147483647 is the largest 32-bit signed number, so adding one cannot be represented and must
    // raise Overflow instead of wrapping to a negative number. It is stored twice because the two
    // generators draw on different sources, the account code and the category row.
    AddAccount("CA", "CK", "CK2147483647");
    AddCategory("CA", "CK", 2147483647);
    auto reader = Reader();
    Error e = ErrorOf([&] { reader.GetMaxAccountNo("CA", "CK"); });
    EXPECT_EQ(e.Number(), kDataAccessError);
    EXPECT_EQ(e.Description(), "Data Acces:daReadall . Function: GetMaxAccountNo.\r\nOverflow");
    e = ErrorOf([&] { reader.GetLastAccountNo("CA", "CK"); });
    EXPECT_EQ(e.Number(), kDataAccessError);
    EXPECT_EQ(e.Description(), "Data Acces:daReadall . Function: GetLastAccountNo.\r\nOverflow");
}

TEST_P(AccountReaders, PostingsReadWithDefaultsInEntryOrderFromTheKindsTable) {
    // Entry 2 is stored before entry 1, so the ascending order expected below has to come from the
    // reader and not from the order of insertion.
    AddPosting("J04/001", 2004, "S", 2, "P");
    AddPosting("J04/001", 2004, "S", 1);  // TrnSubType Null
    AddPosting("J04/001", 2005, "S", 1, "P");
    AddPosting("J04/001", 2004, "J", 3, "P");
    AddPosting("", 2004, "S", 4, "P");
    // Without separators these two would both be keyed "J04/00113".
    AddPosting("J04/0011", 2004, "S", 3, "P");
    AddPosting("J04/00", 2004, "S", 113, "P");
    auto reader = Reader();

    auto lines = reader.GetTransaction("J04/001", 2004, "S");
    // KeysInOrder leaves the rows as they were read, since the order is part of the check here.
    // ASSERT stops the test on a mismatch, because the lines below fetch rows by position.
    ASSERT_EQ(KeysInOrder(lines), (Keys{K({"J04/001", "2004", "S", "1"}), K({"J04/001", "2004", "S", "2"})}));
    // A number given to Item is a position counted from 1. It meets entry 1 here because the rows
    // come sorted by entry number.
    const daTransaction& t = lines.Item(1);
    EXPECT_EQ(t.voucherno, "J04/001");
    EXPECT_EQ(t.Year, 2004);
    EXPECT_EQ(t.EntryNo, 1);
    EXPECT_EQ(t.Detailentryno, 10);
    EXPECT_EQ(t.TransactionDate, "31/03/2005");
    EXPECT_EQ(t.AccountNo, "CK1");
    EXPECT_EQ(t.amount, 100.5);
    EXPECT_TRUE(t.crdr);
    EXPECT_EQ(t.TransactionType, "S");
    EXPECT_EQ(t.Cummulativesum, 0.0);  // left Null by this writer
    // A Null sub-type reads as "-" and not as an empty text, so a caller can't take "-" as proof
    // that something was stored. A stored one comes back unchanged, as P does in the next row.
    EXPECT_EQ(t.TrnSubType, "-");
    EXPECT_EQ(lines.Item(2).TrnSubType, "P");

    // Year 0 and an empty voucher or type set no condition. The order is by entry number across
    // vouchers, years and types, so the seven postings give 1, 1, 2, 3, 3, 4, 113. Where two share
    // a number it makes no difference to the list which comes first. Note the voucher argument: an
    // empty text means any voucher, blanks mean the voucher whose number is empty.
    struct Case {
        const char* voucher;
        int year;
        const char* type;
        std::vector<int> entries;  // in the order read
    } cases[] = {
        {"", 0, "", {1, 1, 2, 3, 3, 4, 113}},  // every posting, none lost to a shared key
        {"", 0, " J ", {3}},                  // the type alone, trimmed
        {"   ", 0, "", {4}},                  // blanks select the empty voucher number
        {" J04/001 ", 0, "S", {1, 1, 2}},     // the voucher number is trimmed; both years
        {"J04/001", 2005, "", {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("voucher='") + c.voucher + "' year=" + std::to_string(c.year) + " type='" + c.type +
                     "'");
        std::vector<int> entries;
        for (const auto& p : reader.GetTransaction(c.voucher, c.year, c.type)) entries.push_back(p.EntryNo);
        EXPECT_EQ(entries, c.entries);
    }
}

// Each engine has only its own posting table, so a provider name that says
// otherwise ("SQLOLEDB.1" on the file kind, a name without "SQL" on the
// server kind) would send the reader to a table that does not exist.
TEST_P(AccountReaders, PostingTableFollowsTheConnectionKindNotTheProviderName) {
    AddPosting("J04/001", 2004, "S", 1);
    std::string cs = Company()->ConnectionString();
    const auto providerEnd = cs.find(';');
    // The replacement below cuts from the first character to the first semicolon, which is the
    // provider entry only if the string starts with it.
    ASSERT_EQ(cs.rfind("Provider=", 0), 0u);
    // Each kind is given a provider name that suggests the other one, while the rest of the string
    // still leads to the same database.
    cs.replace(0, providerEnd, GetParam() == DbKind::File ? "Provider=SQLOLEDB.1" : "Provider=Microsoft.Jet.OLEDB.4.0");
    // A holder of its own keeps the altered string away from the one Company() returns, whose
    // connection the fixture goes on using.
    auto holder = std::make_shared<daCommon>();
    holder->SetConnectionString(cs);
    auto lines = ReaderOn(holder).GetTransaction("J04/001", 2004, "S");
    // The connection is closed before the count is taken, so the collection must hold its rows
    // itself and not fetch them later.
    holder->CloseConnection();
    EXPECT_EQ(lines.Count(), 1u);
}

TEST_P(AccountReaders, PostingWithoutDateFailsWithItsLocation) {
    // The sub-type is passed just to reach the date parameter behind it. A Null date has no
    // default, unlike a Null sub-type.
    AddPosting("J04/001", 2004, "S", 1, "P", Value());
    Error e = ErrorOf([&] { Reader().GetTransaction("", 0, ""); });
    EXPECT_EQ(e.Number(), kDataAccessError);
    EXPECT_EQ(e.Description(), "Data Acces:daReadAll . Function: GetTransaction.\r\nInvalid use of Null");
}

TEST_P(AccountReaders, MaxVoucherNoIsOneMoreThanTheLargestMatchingCounter) {
    AddCounter(4, 2004, "J", 12);
    AddCounter(5, 2004, "J", 3);
    AddCounter(4, 2004, "C", 40);
    AddCounter(4, 2005, "J", 2);
    auto reader = Reader();
    // Month 0, year 0 and a blank type each drop their condition. Month 0 of 2004 with type J
    // compares 12 and 3 and gives 13; with nothing set, the C counter of 40 wins and gives 41. No
    // matching counter gives 1, the first serial. Letter case is ignored but the type is not
    // trimmed, so " J" matches nothing, whereas GetTransaction does trim its type.
    struct Case {
        int month, year;
        const char* type;
        int next;
    } cases[] = {
        {4, 2004, "J", 13}, {4, 2004, "j", 13}, {6, 2004, "J", 1}, {0, 2004, "J", 13},
        {4, 0, "J", 13},    {0, 0, "  ", 41},   {4, 2004, " J", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.year) + "/'" + c.type + "'");
        EXPECT_EQ(reader.GetMaxVoucherNo(c.month, c.year, c.type), c.next);
    }

    // Added after the cases because the open ones, such as month 0 of 2004, would reach this
    // counter too and overflow.
    AddCounter(7, 2004, "J", 2147483647);
    Error e = ErrorOf([&] { reader.GetMaxVoucherNo(7, 2004, "J"); });
    EXPECT_EQ(e.Number(), kDataAccessError);
    EXPECT_EQ(e.Description(), "Data Acces:daReadAll . Function: GetMaxVoucherNo.\r\nOverflow");
}

TEST_P(AccountReaders, JournalVouchersAndLinesReadAsTheWritersStoredThem) {
    // Three vouchers with 3, 1 and 1 lines: 3 headers and 5 lines in all, the totals the table of
    // cases below relies on. J04/001 exists in two years, so the year has to be part of the key.
    AddJournal("J04/001", 2004, 3);
    AddJournal("J04/001", 2005, 1, "Rent for April");
    AddJournal("J04/002", 2004, 1);
    auto reader = Reader();

    auto headers = reader.GetJournalHeader("J04/001", 0);
    EXPECT_EQ(SortedKeys(headers), Sorted({K({"J04/001", "2004"}), K({"J04/001", "2005"})}));
    const daJournalHeader& h = headers.Item(K({"J04/001", "2004"}));
    EXPECT_EQ(h.voucherdate, "01/04/2004");
    EXPECT_EQ(h.TrnType, "J");
    EXPECT_EQ(h.Narration, "  ");  // the writer's two blanks for an empty narration
    EXPECT_EQ(h.Year, 2004);
    EXPECT_EQ(headers.Item(K({"J04/001", "2005"})).Narration, "Rent for April");

    auto lines = reader.GetJournalDetail("J04/001", 2004);
    EXPECT_EQ(SortedKeys(lines), Sorted({K({"J04/001", "2004", "1"}), K({"J04/001", "2004", "2"}),
                                         K({"J04/001", "2004", "3"})}));
    const daJournalDetail& d = lines.Item(K({"J04/001", "2004", "1"}));
    EXPECT_EQ(d.voucherdate, "01/04/2004");
    EXPECT_EQ(d.Narration, " ");
    EXPECT_EQ(d.AccountNo, "CK1");
    EXPECT_EQ(d.amount, 250.5);
    EXPECT_TRUE(d.crdr);
    // Entry 2 is even and was stored with a false Crdr; next to entry 1 it shows that the flag is
    // read from each row.
    EXPECT_FALSE(lines.Item(K({"J04/001", "2004", "2"})).crdr);
    EXPECT_EQ(d.EntryNo, 1);
    EXPECT_EQ(d.PVoucherNo, " ");
    EXPECT_EQ(d.PVYear, 0);
    EXPECT_EQ(d.TDSChallan, " ");
    EXPECT_EQ(d.TDSBankBranch, " ");
    EXPECT_EQ(d.TDSPercent, 2.0);
    EXPECT_EQ(d.TDSSCPercent, 0.5);
    EXPECT_EQ(d.TDSEDCessPercent, 0.25);
    EXPECT_EQ(d.TDSSHEDCessPercent, 0.125);

    // Blanks as the voucher set no condition here, unlike in GetTransaction: for 2004 they bring
    // J04/001 and J04/002, so 2 headers and 3 + 1 = 4 lines. A year of -1 counts as not given,
    // just like 0. The type filters headers and lines alike, and C matches neither.
    struct Case {
        const char* voucher;
        int year;
        const char* type;
        std::size_t headers, lines;
    } cases[] = {
        {"", 0, "", 3, 5}, {"  ", 2004, "", 2, 4}, {"", 0, "J", 3, 5}, {"", 0, "C", 0, 0}, {"J04/002", -1, "", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("voucher='") + c.voucher + "' year=" + std::to_string(c.year) + " type='" + c.type +
                     "'");
        EXPECT_EQ(reader.GetJournalHeader(c.voucher, c.year, c.type).Count(), c.headers);
        EXPECT_EQ(reader.GetJournalDetail(c.voucher, c.year, c.type).Count(), c.lines);
    }
}

TEST_P(AccountReaders, JournalRowsWithNullTextsFailWithTheirLocation) {
    // Zero lines leaves the header alone, with Null in place of the usual two blanks. The line is
    // inserted by hand with nothing but its key, as the helper would fill its texts.
    AddJournal("J04/001", 2004, 0, Value());
    Insert(*Company(), "JournalDetail", {{"VoucherNo", "J04/001"}, {"Year", 2004}, {"EntryNo", 1}});
    auto reader = Reader();
    Error e = ErrorOf([&] { reader.GetJournalHeader("J04/001", 2004); });
    EXPECT_EQ(e.Number(), kDataAccessError);
    EXPECT_EQ(e.Description(), "Data Acces:daReadAll . Function: GetJournalHeader.\r\nInvalid use of Null");
    e = ErrorOf([&] { reader.GetJournalDetail("J04/001", 2004); });
    EXPECT_EQ(e.Number(), kDataAccessError);
    EXPECT_EQ(e.Description(), "Data Acces:daReadAll . Function: GetJournalDetail.\r\nInvalid use of Null");
}

// The column tables the writers will build their statements from name real
// columns, spelled as the server spells them (it compares quoted names exactly).
TEST_P(AccountReaders, ColumnTablesNameTheTablesColumns) {
    auto& db = *Company()->Connection();
    SelectsEveryColumn<daCategory>(db, daCategory::kTable);
    SelectsEveryColumn<daAccount>(db, daAccount::kTable);
    // The posting table has no fixed name to take from the class; it depends on the kind of
    // connection, so the dialect supplies it.
    SelectsEveryColumn<daTransaction>(db, Dialect(db).PostingTable());
    SelectsEveryColumn<daJournalHeader>(db, daJournalHeader::kTable);
    SelectsEveryColumn<daJournalDetail>(db, daJournalDetail::kTable);
}

DA_ON_BOTH_ENGINES(AccountReaders);

// The location texts keep their own spelling ("daReadall", "daReadAll." with
// no blank, "NewTaxCode ."): callers and logs match on them.
TEST(AccountAndItemMembers, EveryMemberFailsWithItsOwnLocation) {
    // A plain TEST is enough, since the failure comes before a connection is needed. The lambdas
    // below hold this reader by reference, so it must outlive the loop.
    daReadAll reader;  // no holder: every member fails inside
    struct Case {
        const char* location;
        std::function<void()> call;
    } cases[] = {
        {"Data Acces:daReadAll. Function: GetCategories.", [&] { reader.GetCategories(""); }},
        {"Data Acces:daReadAll . Function: GetAccounts.", [&] { reader.GetAccounts(""); }},
        {"Data Acces:daReadall . Function: GetMaxAccountNo.", [&] { reader.GetMaxAccountNo("", ""); }},
        {"Data Acces:daReadall . Function: GetLastAccountNo.", [&] { reader.GetLastAccountNo("", ""); }},
        {"Data Acces:daReadAll . Function: GetTransaction.", [&] { reader.GetTransaction("", 0, ""); }},
        {"Data Acces:daReadAll . Function: GetMaxVoucherNo.", [&] { reader.GetMaxVoucherNo(0, 0, ""); }},
        {"Data Acces:daReadAll . Function: GetJournalHeader.", [&] { reader.GetJournalHeader("", 0); }},
        {"Data Acces:daReadAll . Function: GetJournalDetail.", [&] { reader.GetJournalDetail("", 0); }},
        {"Data Acces:daReadAll . Function: GetAttributes.", [&] { reader.GetAttributes(0); }},
        {"Data Acces:daReadAll . Function: GetExcise.", [&] { reader.GetExcise(0); }},
        {"Data Acces:daReadAll . Function: GetItem.", [&] { reader.GetItem(""); }},
        {"Data Acces:daReadAll . Function: GetItemClass.", [&] { reader.GetItemClass(0); }},
        {"Data Acces:daReadAll . Function: GetSalesTax.", [&] { reader.GetSalesTax(""); }},
        {"Data Acces:daReadAll . Function: NewTaxCode .", [&] { reader.NewTaxCode("VAT"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        try {
            c.call();
            // ADD_FAILURE records the miss without leaving the test, so one member that raises
            // nothing does not keep the remaining cases from running.
            ADD_FAILURE() << "no error raised";
        } catch (const Error& e) {
            EXPECT_EQ(e.Number(), kDataAccessError);
            // The whole description is compared, since the message after the line break is the
            // same for each member; just the location differs.
            EXPECT_EQ(e.Description(), std::string(c.location) + "\r\nObject variable or With block variable not set");
        }
    }
}

}  // namespace
}  // namespace veltrano::test
