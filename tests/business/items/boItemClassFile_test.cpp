// The item-class file: written and read back under a German locale with
// texts that need escaping, matched classes and products keeping what the
// file does not carry, files refused whole before anything is written, and
// an export that ends on a looping tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <locale>
#include <string>
#include <vector>

#include "business/items/boItemClassImportExport.h"
#include "business/items/boItemClasses.h"
#include "tests/business/CompanyFixture.h"
#include "tests/support/TestHelpers.h"

namespace veltrano::test {
namespace {

using ClassFileLines = std::vector<std::string>;

// Runs the scope under de_DE.UTF-8, where a locale-bound number reads and
// writes "12,5".
class GermanNumbers {
public:
    // Calling setlocale with a null pointer only asks for the current name. The result may be
    // overwritten by the next call, so it is copied into a string before the locale changes.
    GermanNumbers() : saved_(std::setlocale(LC_ALL, nullptr)) {
        std::setlocale(LC_ALL, "de_DE.UTF-8");
        // C functions such as strtod follow the C locale, while newly made streams take the global
        // C++ locale; setting both covers number code of either sort.
        std::locale::global(std::locale("de_DE.UTF-8"));
    }
    ~GermanNumbers() {
        std::setlocale(LC_ALL, saved_.c_str());
        std::locale::global(std::locale::classic());
    }

private:
    std::string saved_;
};

// Tests store rows directly, run text through Import or Export, and compare rows read back as
// joined text. This way they see what the tables hold and not what the business objects remember.
class boItemClassFileTest : public CompanyTest {
protected:
    // A tree id has two digits per level, so "0101" lies under "01", and a parent of 0 goes with a
    // top class. The caller must keep parent and treeId in step, as nothing here checks them. No
    // excise number is stored, which Classes() shows as 0.
    void StoreClass(int icNo, int parent, const std::string& treeId, const std::string& name,
                    const std::string& prefix = {}) {
        Insert(*Company(), "ItemMasterClass",
               {{"ICNo", icNo}, {"ParentICNo", parent}, {"Description", name}, {"Prefix", prefix},
                {"TreeID", treeId}, {"LotwiseStkMgmt", "N"}});
    }

    // Writes the text to classes.xml in the scratch folder, replacing the file of an earlier call,
    // and has AddItemClass read it from there. The result is kept before ReadXml is called, so
    // that extra check, made on every import, cannot change the answer.
    bool Import(const std::string& text) {
        boItemClassImportExport file;
        file.Initial(Company());
        file.FilePath = folder_.Write("classes.xml", text).string();
        const bool saved = file.AddItemClass();
        EXPECT_FALSE(file.ReadXml()) << "saving reads the file apart from ReadXml";
        return saved;
    }

    // Returns the GetXml field even when the export fails, which lets a test check that no partial
    // text is left behind. Pass ok to tell an empty export that succeeded from one that failed.
    std::string Export(bool* ok = nullptr) {
        boItemClassImportExport file;
        file.Initial(Company());
        const bool done = file.GenerateExportClassXml();
        if (ok) *ok = done;
        return file.GetXml;
    }

    ClassFileLines Classes() {
        return Rows("SELECT \"ICNo\", \"ParentICNo\", \"Description\", \"Prefix\", \"TreeID\", \"ExciseID\", "
                    "\"LotwiseStkMgmt\" FROM \"ItemMasterClass\" ORDER BY \"ICNo\"");
    }
    // The left join keeps an item whose AttributeNo matches no entry; an inner join would drop it
    // from the result unnoticed. The third column is the item's category text.
    ClassFileLines Items() {
        return Rows("SELECT i.\"ItemCode\", i.\"ICNo\", a.\"AttributeValue\", i.\"UOM\", i.\"Make\", i.\"Price\", "
                    "i.\"PurchasePrice\", i.\"ListPrice\" FROM \"ItemMaster\" i LEFT JOIN \"AttributeDtls\" a "
                    "ON a.\"AttributeNo\" = i.\"AttributeNo\" ORDER BY i.\"ItemCode\"");
    }
    // Sorted here: the engines order letter case differently.
    ClassFileLines Attributes() {
        auto rows = Rows("SELECT \"AttributeType\", \"AttributeValue\" FROM \"AttributeDtls\"");
        // Bytewise order puts capitals first, so "PC|Cooling" comes before "PC|cooling" on both
        // engines.
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // Adds up the rows of the four tables an import can write to, so one number compared before
    // and after shows whether a refused file added anything.
    std::string StoredRowCount() {
        return One("SELECT (SELECT COUNT(*) FROM \"ItemMaster\") + (SELECT COUNT(*) FROM \"ItemMasterClass\") + "
                   "(SELECT COUNT(*) FROM \"AttributeDtls\") + (SELECT COUNT(*) FROM \"ExciseMaster\")");
    }

    ScratchFolder folder_;
};

TEST_P(boItemClassFileTest, RoundTripsEscapedTextsAndPointNumbersUnderAGermanLocale) {
    StoreClass(1, 0, "01", "Appliances");
    StoreClass(2, 1, "0101", "Fans & Coolers 'Deluxe'", "FN");
    Insert(*Company(), "ExciseMaster", {{"ExciseId", 4}, {"ExTariffHeading", "8414<a>"}});
    // The class holds the excise number 4, but the file carries the heading text, so the export
    // has to look it up and the import has to find the number again.
    Db().Execute("UPDATE \"ItemMasterClass\" SET \"ExciseID\" = 4 WHERE \"ICNo\" = 2", {});
    Insert(*Company(), "ItemMaster",
           {{"ItemCode", "FC-1"}, {"ICNo", 2}, {"ItemDesc", "Cooler \"XL\""}, {"UOM", ""}, {"Price", 12.5},
            {"PurchasePrice", 10.25}, {"ListPrice", 13}, {"Make", "Acme & Co"}});
    // PurchasePrice and ListPrice are left out on purpose: the export writes them as '0'.
    Insert(*Company(), "ItemMaster",
           {{"ItemCode", "FC-2"}, {"ICNo", 2}, {"ItemDesc", "Fan"}, {"UOM", ""}, {"Price", 100}, {"Make", "Acme & Co"}});

    // Created after the rows are stored and alive to the end of the test, so the export, the
    // import and the reads all run with a decimal comma.
    GermanNumbers german;
    // Without a decimal comma the test would pass and prove nothing about locale handling.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "de_DE.UTF-8 is not installed (scripts/install-deps.sh)";
    bool ok = false;
    const std::string text = Export(&ok);
    ASSERT_TRUE(ok);
    // Prices keep the point, 12.5 and not 12,5, and the five XML special characters are all
    // escaped somewhere in these texts.
    EXPECT_EQ(text,
              "<Classifications>\r\n"
              "<Classification value='Appliances' Excise='' Lot='N'>\r\n"
              "<Classification value='Fans &amp; Coolers &apos;Deluxe&apos;' Excise='8414&lt;a&gt;' Lot='N'>\r\n"
              "<item code='FC-1' Description ='Cooler &quot;XL&quot;'\r\n"
              " Category='' BasicSpecs = '' UOM=''\r\n"
              " Price='12.5' PurchasePrice='10.25' Make='Acme &amp; Co' ListPrice='13'></item>\r\n"
              "<item code='FC-2' Description ='Fan'\r\n"
              " Category='' BasicSpecs = '' UOM=''\r\n"
              " Price='100' PurchasePrice='0' Make='Acme &amp; Co' ListPrice='0'></item>\r\n"
              "</Classification>\r\n"
              "</Classification>\r\n"
              "</Classifications>\r\n");

    // The file goes back into the database it came from, so each class and item must match its
    // stored row instead of making a second one.
    ASSERT_TRUE(Import(text));
    EXPECT_EQ(Boxes(), 0u) << prompt.LastMessage();
    // Matched under the same root: number, path and prefix kept.
    EXPECT_EQ(Classes(), (ClassFileLines{"1|0|Appliances||01|0|N", "2|1|Fans & Coolers 'Deluxe'|FN|0101|4|N"}));
    // The empty category and unit in the file become Misc and Nos. FC-2 keeps 0 for its purchase
    // and list price because the file says '0'; an empty price would have been filled from Price.
    EXPECT_EQ(Items(), (ClassFileLines{"FC-1|2|Misc|Nos|Acme & Co|12.5|10.25|13", "FC-2|2|Misc|Nos|Acme & Co|100|0|0"}));
    EXPECT_EQ(Attributes(), (ClassFileLines{"MK|Acme & Co", "PC|Misc", "UM|Nos"}));  // each made once
    // The escaped heading 8414<a> was matched to its stored row after unescaping, so no second row
    // was made.
    EXPECT_EQ(One("SELECT COUNT(*) FROM \"ExciseMaster\""), "1");
}

TEST_P(boItemClassFileTest, SavesNewBranchesAndKeepsWhatTheFileDoesNotCarry) {
    StoreClass(1, 0, "01", "Appliances");
    StoreClass(2, 1, "0101", "Fans", "FN");
    StoreClass(3, 0, "02", "Spares");
    // F1 starts in Spares with values the file has no attribute for, and with PerUOM 12, to show
    // which of them survive when the file moves it to Fans.
    Insert(*Company(), "ItemMaster",
           {{"ItemCode", "F1"}, {"ICNo", 3}, {"ItemDesc", "Old"}, {"AddlSpecs", "kept"}, {"Discount", "5%"},
            {"UnitAssVal", 7.5}, {"ReorderLevel", 4}, {"MinOrdQty", 2}, {"PerUOM", 12}});
    Insert(*Company(), "AttributeDtls", {{"AttributeNo", 1}, {"AttributeType", "PC"}, {"AttributeValue", "cooling"}});

    // The file mixes a stored root, a stored subclass and a new one. The root's Excise and Lot
    // differ from the stored values, and an item stands directly under the root, to show that
    // neither is taken over.
    ASSERT_TRUE(Import("<Classifications>\r\n"
                       "<Classification value='Appliances' Excise='IGNORED' Lot='Y'>\r\n"
                       "<item code='ROOT' Description ='not saved' Category='' BasicSpecs = '' UOM=''"
                       " Price='1' PurchasePrice='' Make='' ListPrice=''></item>\r\n"
                       "<Classification value='Fans' Excise='8414' Lot=''>\r\n"
                       "<item code='F1' Description ='Table fan' Category='Cooling' BasicSpecs = 'two&#10;lines'"
                       " UOM='Pcs' Price='12.5' PurchasePrice='' Make='' ListPrice='14'></item>\r\n"
                       "<Classification value='Ceiling' Excise='8414' Lot='Y'>\r\n"
                       "<item code='F2' Description ='Ceiling fan' Category='Cooling' BasicSpecs = '' UOM='Pcs'"
                       " Price='30' PurchasePrice='25' Make='  ' ListPrice=''></item>\r\n"
                       "</Classification>\r\n"
                       "</Classification>\r\n"
                       "</Classification>\r\n"
                       "</Classifications>\r\n"));
    // The item under the root is passed over without a box, and the import still answers true.
    EXPECT_EQ(Boxes(), 0u) << prompt.LastMessage();
    // Fans keeps its number, path, prefix and Lot, and gains excise 1. Ceiling gets number 4, one
    // above the highest stored 3, and path 010101, which is Fans' 0101 plus 01. It shares excise
    // 1, since the heading 8414 was already made for Fans.
    EXPECT_EQ(Classes(), (ClassFileLines{"1|0|Appliances||01|0|N", "2|1|Fans|FN|0101|1|N", "3|0|Spares||02|0|N",
                                         "4|2|Ceiling||010101|1|Y"}));
    // Exact matching: "Cooling" is not the stored "cooling"; a make of blanks
    // names no make. F1 moved out of Spares and kept its other fields, but
    // its prices are now quoted per one unit, as the file's are.
    EXPECT_EQ(Items(), (ClassFileLines{"F1|2|Cooling|Pcs| |12.5|12.5|14", "F2|4|Cooling|Pcs|  |30|25|30"}));
    EXPECT_EQ(Attributes(), (ClassFileLines{"PC|Cooling", "PC|cooling", "UM|Pcs"}));
    // F1 keeps its first five values, but PerUOM goes from 12 to 1; the new F2 starts with blanks,
    // zeros and a PerUOM of 1. The line break in BasicSpecs survives because the file writes it as
    // a character reference; a raw one in an attribute would be read as a space.
    EXPECT_EQ(Rows("SELECT \"AddlSpecs\", \"Discount\", \"UnitAssVal\", \"ReorderLevel\", \"MinOrdQty\", \"PerUOM\", "
                   "\"PurchasePricePerUOM\", \"BasicSpecs\" FROM \"ItemMaster\" ORDER BY \"ItemCode\""),
              (ClassFileLines{"kept|5%|7.5|4|2|1|1|two\nlines", "| |0|0|0|1|1|"}));
    // A heading not stored before gets a new row, with the heading text used as its description
    // too.
    EXPECT_EQ(Rows("SELECT \"ExciseId\", \"ExTariffHeading\", \"ExTariffDesc\" FROM \"ExciseMaster\""),
              (ClassFileLines{"1|8414|8414"}));

    // Two stored classes of one name under one parent: the lookup cannot
    // choose, the import says so and answers false.
    StoreClass(9, 1, "0109", "Fans");
    EXPECT_FALSE(Import("<Classifications><Classification value='Appliances' Excise='' Lot=''>"
                        "<Classification value='Fans' Excise='' Lot=''/></Classification></Classifications>"));
    EXPECT_EQ(LastModule(), "Business Object:boClassImportExport  Method: AddItem");
}

TEST_P(boItemClassFileTest, RefusesABadFileWholeWithOneMessage) {
    // The root must exist, or the cases built by file() would be refused for the missing root and
    // not for their own fault.
    StoreClass(1, 0, "01", "Appliances");
    // Item A is valid by itself and stands ahead of the faulty part, so an import that saved as it
    // read would leave it behind and change the row count.
    const std::string item =
        "<item code='A' Description ='' Category='' BasicSpecs = '' UOM='' Price='1' PurchasePrice='' Make='' "
        "ListPrice=''/>";
    // Puts inner after item A, inside the new class. The "code twice" case can therefore repeat A
    // in a class below and show that a code must be unique across the file, not only within its
    // class.
    auto file = [&](const std::string& inner) {
        return "<Classifications><Classification value='Appliances' Excise='' Lot=''>"
               "<Classification value='New' Excise='' Lot=''>" +
               item + inner + "</Classification></Classification></Classifications>";
    };
    std::string deep = "<Classifications><Classification value='Appliances' Excise='' Lot=''>";
    for (int level = 0; level < 20; ++level) deep += "<Classification value='L' Excise='' Lot=''>";
    // One closing tag more than the 20 opened in the loop, because the Appliances class has to be
    // closed as well.
    for (int level = 0; level < 21; ++level) deep += "</Classification>";
    deep += "</Classifications>";
    std::string hostile;
    // Well-formed but 100,000 levels deep: a reader that called itself for each level without a
    // limit could run out of stack before it reported anything.
    for (int level = 0; level < 100000; ++level) hostile += "<a>";
    for (int level = 0; level < 100000; ++level) hostile += "</a>";
    struct Case {
        const char* name;
        std::string text;
        // Only a part of the message, searched for in the box text, as the full message also
        // carries labels and other details. The width cases go one over the limit: 36 characters
        // against 35, and 101 against 100.
        std::string reason;
    } cases[] = {
        {"item without Make", file("<item code='B' Description ='' Category='' BasicSpecs = '' UOM='' Price='1' "
                                   "PurchasePrice='' ListPrice=''/>"),
         "item \"B\": attribute \"Make\" is missing"},
        {"code too wide", file("<item code='" + std::string(36, 'C') +
                               "' Description ='' Category='' BasicSpecs = '' UOM='' Price='1' PurchasePrice='' "
                               "Make='' ListPrice=''/>"),
         "attribute \"code\" is longer than 35 characters"},
        {"tab in a description", file("<item code='B' Description ='a&#9;b' Category='' BasicSpecs = '' UOM='' "
                                      "Price='1' PurchasePrice='' Make='' ListPrice=''/>"),
         "attribute \"Description\" holds a control character"},
        {"comma price", file("<item code='B' Description ='' Category='' BasicSpecs = '' UOM='' Price='12,5' "
                             "PurchasePrice='' Make='' ListPrice=''/>"),
         "attribute \"Price\": \"12,5\" is not a number"},
        {"empty price", file("<item code='B' Description ='' Category='' BasicSpecs = '' UOM='' Price='' "
                             "PurchasePrice='' Make='' ListPrice=''/>"),
         "attribute \"Price\": \"\" is not a number"},
        {"blank code", file("<item code='  ' Description ='' Category='' BasicSpecs = '' UOM='' Price='1' "
                            "PurchasePrice='' Make='' ListPrice=''/>"),
         "attribute \"code\" is blank"},
        {"code twice", file("<Classification value='Other' Excise='' Lot=''>" + item + "</Classification>"),
         "Classification \"Other\" > item \"A\": the item code stands twice"},
        {"class twice", file("<Classification value='x' Excise='' Lot=''/><Classification value='X' Excise='' Lot=''/>"),
         "Classification \"X\": a class of this name stands twice"},
        {"class name too wide", file("<Classification value='" + std::string(101, 'n') + "' Excise='' Lot=''/>"),
         "attribute \"value\" is longer than 100 characters"},
        {"no stored root", "<Classifications><Classification value='Garden' Excise='' Lot=''/></Classifications>",
         "Classification \"Garden\": no stored root class"},
        {"item outside a class", "<Classifications>" + item + "</Classifications>", "an item stands outside"},
        {"wrong document element", "<Classes/>", "not \"Classifications\""},
        {"deeper than a class path", deep, "deeper than a class path holds"},
        {"100,000 levels", hostile, "nested deeper than 256"},
        {"DOCTYPE with entities",
         "<!DOCTYPE Classifications [<!ENTITY a 'aaaaaaaaaa'><!ENTITY b '&a;&a;&a;&a;&a;'>]>"
         "<Classifications>&b;</Classifications>",
         "DOCTYPE"},
        {"not well-formed", "<Classifications><Classification value='Appliances'>", "line 1"},
        {"Latin-1 bytes", "<Classifications>\n<Classification value='Caf\xe9' Excise='' Lot=''/></Classifications>",
         "Item-class file: Line 2 of " + (folder_ / "classes.xml").string() +
             " holds characters that are not UTF-8 text: nothing was imported."},
    };
    // Taken once before the loop; each refusal must leave this same count, so the cases do not
    // depend on their order.
    const std::string before = StoredRowCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so the count of one and the message belong to this import alone.
        // The count also covers the ReadXml call inside Import, which therefore shows no box.
        prompt.Clear();
        EXPECT_FALSE(Import(c.text));
        EXPECT_EQ(Boxes(), 1u);
        EXPECT_NE(prompt.LastMessage().find(c.reason), std::string::npos) << prompt.LastMessage();
        EXPECT_EQ(StoredRowCount(), before);
    }

    // Far over the size limit: refused before a byte is read.
    const auto huge = folder_.Write("huge.xml", "<Classifications>");
    // Grows the file to 70 MiB, 73,400,320 bytes, without building such a text in memory. It is
    // imported by hand because Import would write its own file.
    std::filesystem::resize_file(huge, 70u << 20);
    boItemClassImportExport big;
    big.Initial(Company());
    big.FilePath = huge.string();
    prompt.Clear();
    EXPECT_FALSE(big.AddItemClass());
    EXPECT_NE(prompt.LastMessage().find("larger than"), std::string::npos) << prompt.LastMessage();
    // A file refused while being read is reported under ImportClassXML; the failed class lookup in
    // the test above, met while saving, is reported under AddItem.
    EXPECT_EQ(LastModule(), "Business Object:boClassImportExport  Method: ImportClassXML");
    EXPECT_FALSE(big.ReadXml());
}

TEST_P(boItemClassFileTest, ExportOfEmptyRootlessAndLoopingTrees) {
    bool ok = false;
    // With no classes stored the text is empty and the answer true, so callers must not take empty
    // text for a failure.
    EXPECT_EQ(Export(&ok), "");
    EXPECT_TRUE(ok);

    // Class 5 names a parent 7 that is not stored and has a second-level path, so there is no root
    // to start from: only the outer element is written, and Orphan is left out without a box.
    StoreClass(5, 7, "0101", "Orphan");
    EXPECT_EQ(Export(&ok), "<Classifications>\r\n</Classifications>\r\n");
    EXPECT_TRUE(ok);

    // A root whose parent number points back into its own branch.
    StoreClass(7, 5, "01", "Loop");
    // Class 7 counts as a root by its path 01, although its parent is not 0. The walk goes from 7
    // to its child 5, whose child is 7 again, so it would never end unless the export noticed. The
    // text begun so far is dropped.
    EXPECT_EQ(Export(&ok), "");
    EXPECT_FALSE(ok);
    // Boxes are not cleared in this test, so a count of one also shows that the two earlier
    // exports raised none.
    EXPECT_EQ(Boxes(), 1u);
    EXPECT_EQ(LastModule(), "Business Object:boClassImportExport  Method: SubClassExport ");

    // Initial is left out, so there is no company to read from: the export answers false and shows
    // error 91 instead of throwing.
    boItemClassImportExport before;
    EXPECT_FALSE(before.GenerateExportClassXml());
    EXPECT_NE(prompt.LastMessage().find("91"), std::string::npos);
}

DA_ON_BOTH_ENGINES(boItemClassFileTest);

}  // namespace
}  // namespace veltrano::test
