// The company settings screen's rules: every Par column through load and save
// unchanged, the series rules, the item and party codes, the charge and date
// boxes, the stationery file, what a refused or failed OK leaves, and the
// global settings of the system database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/settings/ParameterRules.h"
#include "platform/db/DbErrors.h"
#include "tests/app/settings/SettingsFixture.h"

namespace veltrano::test {
namespace {

// Gives Null a text of its own, so a Null that comes back as an empty string, or the reverse,
// fails a comparison instead of passing as equal.
std::string Shown(const Value& v) { return v.IsNull() ? "<null>" : v.AsText(); }

// A row whose every column holds a value of its own; the Booleans take bit
// `bit` of their position (counted from 1), so that over six rows no two of
// them are always equal and none is always true or always false.
ParValues DistinctRow(int bit) {
    ParValues row;
    // `position` counts all columns and makes the texts and numbers differ; `flag` counts just the
    // Booleans, so their bit patterns don't depend on the other columns between them.
    int position = 0, flag = 0;
    for (const ParColumn& c : ParColumns()) {
        ++position;
        switch (c.kind) {
            case ParKind::Text: row.SetText(c.name, "t" + std::to_string(position)); break;
            // A quarter is exact in binary, so the value can be compared after the round trip
            // without a tolerance, while a column cut to a whole number would still show up.
            case ParKind::Number: row.SetNumber(c.name, position + 0.25); break;
            // The credit lock stays at 0 or 1 because another value is not kept: a stored 2 loads
            // as no entry and is written back as 0, which would break the comparison.
            case ParKind::Whole: row.SetWhole(c.name, c.name == "CreditLockOption" ? (bit & 1) : position); break;
            // The flag number is raised before it is shifted, so the first Boolean is number 1.
            // Number 5 (binary 101) is true for bits 0 and 2 and false for the other four. Six
            // bits tell up to 63 Booleans apart.
            case ParKind::Boolean: row.SetFlag(c.name, (((++flag) >> bit) & 1) != 0); break;
            case ParKind::Date: break;
        }
    }
    // The loop skips the date columns; both are set here to one fixed financial year, since a save
    // with other year dates is refused.
    row.SetDate("financialyearfrom", Date::FromParts(2007, 4, 1));
    row.SetDate("financialyearto", Date::FromParts(2008, 3, 31));
    return row;
}

class ParameterRulesDb : public SettingsTest {
protected:
    // Reads the settings into a fresh object through the fixture's context. A failed load is
    // recorded but does not stop the test, because the fatal ASSERT macros can't be used in a
    // function that returns a value. Tests that expect the load to fail call Load themselves.
    ParameterRules Loaded() {
        ParameterRules rules;
        EXPECT_TRUE(rules.Load(g));
        return rules;
    }
};

TEST_P(ParameterRulesDb, EveryColumnComesBackAsStoredThroughLoadAndSave) {
    for (int bit = 0; bit < 6; ++bit) {
        SCOPED_TRACE("bit " + std::to_string(bit));
        const ParValues row = DistinctRow(bit);
        WriteParRow(Db(), row);
        ParameterRules rules = Loaded();
        ASSERT_EQ(rules.Save(g), ParameterRules::SaveResult::Saved) << prompt.LastMessage();
        const ParValues stored = StoredPar();
        // Compares what was written with the row built above, not with what the rules hold, so an
        // error made the same way in loading and in saving is still seen. The column name in the
        // message tells which one failed.
        for (const ParColumn& c : ParColumns()) EXPECT_EQ(Shown(stored.Bound(c)), Shown(row.Bound(c))) << c.name;
    }
}

TEST_P(ParameterRulesDb, TickedSeriesAreStoredWithTheirFirstStylesAndReopenAsStored) {
    ParValues row = StoredPar();
    row.SetFlag("QUAutoNumbering", true);
    // The quotation series starts with a style other than the proposed one, so the checks can tell
    // a loaded text from a default filled in on load.
    row.SetText("QUNumberStyle", "Q/FY/");
    WriteParRow(Db(), row);

    ParameterRules rules = Loaded();
    EXPECT_EQ(rules.State("cmbQuNumberStyle").text, "Prefix & Serial No.");
    EXPECT_EQ(rules.State("cmbQuPrefixStyle").text, "Q/FY/");  // not the default "Q/Party/FY/"
    EXPECT_TRUE(rules.State("cmbQuPrefixStyle").enabled);
    // Click toggles, so this ticks the four boxes only because the fixture's row has these series
    // switched off.
    for (const char* box : {"chkSCAutoNumber", "chkPOAutoNumber", "chkIMAutoNumber", "chkPMAutoNumber"})
        rules.Click(box);
    ASSERT_EQ(rules.Save(g), ParameterRules::SaveResult::Saved) << prompt.LastMessage();

    const ParValues stored = StoredPar();
    EXPECT_TRUE(stored.Flag("SCAutoNumbering"));
    EXPECT_EQ(stored.Text("SCNumberStyle"), "Serial No. Only");
    EXPECT_EQ(stored.Text("SCNumberFormat"), "0000");
    EXPECT_EQ(stored.Text("PONumberStyle"), "PO/Party/FY/");
    EXPECT_EQ(stored.Text("PONumberFormat"), "0000");
    // The item and party series store a three-letter code where the others store the style's text.
    // PSN reopens below as "Prefix & Serial No." and, for parties, as the prefix "Party Type".
    EXPECT_EQ(stored.Text("IMNumberStyle"), "PSN");
    EXPECT_EQ(stored.Text("IMNumberFormat"), "0000");
    EXPECT_EQ(stored.Text("PMNumberStyle"), "PSN");
    // This series was not clicked, so saving the others must not replace its style with the
    // proposed one.
    EXPECT_EQ(stored.Text("QUNumberStyle"), "Q/FY/");

    // A second object, so that the states below come from the database and not from what the first
    // one still holds.
    ParameterRules again = Loaded();
    EXPECT_TRUE(again.State("chkSCAutoNumber").checked);
    EXPECT_EQ(again.State("cmbSCPrefixStyle").text, "Serial No. Only");
    EXPECT_EQ(again.State("cmbPOPrefixStyle").text, "PO/Party/FY/");
    EXPECT_EQ(again.State("cmbIMNumberStyle").text, "Prefix & Serial No.");
    EXPECT_EQ(again.State("cmbPMPrefixStyle").text, "Party Type");
}

TEST_P(ParameterRulesDb, NameIsTrimmedAndChargesStoreTheirLeadingNumber) {
    ParameterRules rules = Loaded();
    EXPECT_EQ(rules.State("txtCharge(0)").text, "0");  // a stored 0 shows without decimals
    rules.Type("txtParameter(20)", "  Acme  ");
    rules.Type("txtParameter(0)", "  12 Main Road");
    // Reading stops at the first character that can't continue a number, here the comma:
    // "1,250.75" counts as 1, and leaving the box rewrites it as "1.00".
    rules.Type("txtCharge(0)", "1,250.75");
    rules.Leave("txtCharge(0)");
    EXPECT_EQ(rules.State("txtCharge(0)").text, "1.00");
    rules.Type("txtCharge(1)", "18");  // never left: the plain number is stored
    ASSERT_EQ(rules.Save(g), ParameterRules::SaveResult::Saved) << prompt.LastMessage();
    // Saving also puts the trimmed name back into its box. Trimming is for the name alone: the
    // address below keeps its leading blanks.
    EXPECT_EQ(rules.State("txtParameter(20)").text, "Acme");
    const ParValues stored = StoredPar();
    EXPECT_EQ(stored.Text("name"), "Acme");
    EXPECT_EQ(stored.Text("address1"), "  12 Main Road");
    EXPECT_EQ(stored.Number("interestonloan"), 1.0);
    EXPECT_EQ(stored.Number("tds"), 18.0);
    EXPECT_EQ(g.gCompanyName, "Acme");  // the context was reloaded
    EXPECT_EQ(Loaded().State("txtCharge(1)").text, "18");
}

// The first three cases fail the check of the year dates, the last one has valid dates but a telex
// text of 21 characters. All four must give the same result and differ in the message.
TEST_P(ParameterRulesDb, RefusedOrFailedSavesWriteNothing) {
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        const char* telex;
        std::string message;
    } cases[] = {
        {"empty From", "", "31/03/2008", "", kInvalidYearDates},
        {"From after To", "01/04/2008", "31/03/2008", "", kInvalidYearDates},
        {"another year", "01/04/2008", "31/03/2009", "", kInvalidYearDates},
        {"a text too wide for its column", "01/04/2007", "31/03/2008", "123456789012345678901", kTextFieldTooSmall},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case, so that no typed text is carried over from the one before.
        ParameterRules rules = Loaded();
        rules.Type("txtParameter(20)", "Changed");
        rules.Type("txtDate(0)", c.from);
        rules.Type("txtDate(1)", c.to);
        rules.Type("txtParameter(4)", c.telex);
        // Unticks security, which would turn the stored "Y" into "N". With the name typed above,
        // each case thus has a pending change for the company's row and one for the global
        // settings, and neither may be written.
        rules.Click("chkSecurity");
        EXPECT_EQ(rules.Save(g), ParameterRules::SaveResult::Refused);
        EXPECT_EQ(prompt.LastMessage(), c.message);
        EXPECT_EQ(StoredPar().Text("name"), "New Company");
        EXPECT_EQ(SettingValues("SECACT"), std::vector<std::string>{"Y"});
    }
}

TEST_P(ParameterRulesDb, AFailedLoadKeepsSavingOff) {
    // With one expected column gone under its name, the row can't be read and Load has to report
    // failure.
    Exec(*Company(), "ALTER TABLE \"Par\" RENAME COLUMN \"MemoCaption\" TO \"Caption\"");
    ParameterRules rules;
    EXPECT_FALSE(rules.Load(g));
    // `rfind` with position 0 tests for a beginning: the message must start with this text,
    // whatever error follows it.
    EXPECT_EQ(prompt.LastMessage().rfind("Error Number : ", 0), 0u) << prompt.LastMessage();
    EXPECT_FALSE(rules.CanSave(g));
    rules.Type("txtParameter(20)", "Changed");
    // Save refuses by itself, without relying on the caller to ask CanSave first. Otherwise boxes
    // that were never filled could overwrite the stored row.
    EXPECT_EQ(rules.Save(g), ParameterRules::SaveResult::Refused);
    // Asks for the one column it needs, so the check doesn't depend on the column renamed above.
    EXPECT_EQ(Db().Scalar("SELECT \"name\" FROM \"Par\"").AsText(), "New Company");
}

TEST_P(ParameterRulesDb, OnlyLevel99Saves) {
    // A lower level can still load and view the settings; just the saving is refused, with a
    // message of its own.
    g.gUserLevel = 50;
    ParameterRules rules = Loaded();
    EXPECT_FALSE(rules.CanSave(g));
    rules.Type("txtParameter(20)", "Changed");
    EXPECT_EQ(rules.Save(g), ParameterRules::SaveResult::Refused);
    EXPECT_EQ(prompt.LastMessage(), kLevel99Only);
    EXPECT_EQ(StoredPar().Text("name"), "New Company");
}

TEST_P(ParameterRulesDb, GlobalSettingsShowTheLastRowOfEachCodeAndStoreIntoEveryRow) {
    // Gives the code two rows that disagree, "-1" first and then "0" for another company, to show
    // which of them decides the box.
    Sys("UPDATE \"SettingsKeyValue\" SET \"SettingsKeyValue\" = '-1' WHERE \"SettingsKeyId\" = 'INMROFF'");
    Sys("INSERT INTO \"SettingsKeyValue\" (\"SettingsKeyId\", \"SettingsKeyValue\", \"CompanyId\")"
        " VALUES ('INMROFF', '0', 'C2')");
    Sys("UPDATE \"SettingsKeyValue\" SET \"SettingsKeyValue\" = NULL WHERE \"SettingsKeyId\" = 'TFLEDGER'");
    // This value and the next are compared as numbers, so a blank in front or added decimals still
    // mean ticked. SECACT is compared as text, where case matters.
    Sys("UPDATE \"SettingsKeyValue\" SET \"SettingsKeyValue\" = ' -1' WHERE \"SettingsKeyId\" = 'LEDSUMMARY'");
    Sys("UPDATE \"SettingsKeyValue\" SET \"SettingsKeyValue\" = '-1.00' WHERE \"SettingsKeyId\" = 'INVDETDISC'");
    Sys("UPDATE \"SettingsKeyValue\" SET \"SettingsKeyValue\" = 'y' WHERE \"SettingsKeyId\" = 'SECACT'");

    ParameterRules rules = Loaded();
    EXPECT_FALSE(rules.State("chkTFormatLedger").checked);  // Null, and the load went on:
    EXPECT_TRUE(rules.State("chkLedgerSummary").checked);   // " -1", a later row
    EXPECT_FALSE(rules.State("chkMROff").checked);          // "-1" then "0": the later row
    EXPECT_TRUE(rules.State("chkGrossDisc").checked);       // "-1.00"
    EXPECT_FALSE(rules.State("chkSecurity").checked);       // only "Y" is on

    // The box was unticked, so this ticks it, and the save must bring both rows to "-1", the other
    // company's included.
    rules.Click("chkMROff");
    ASSERT_EQ(rules.Save(g), ParameterRules::SaveResult::Saved) << prompt.LastMessage();
    EXPECT_EQ(SettingValues("INMROFF"), (std::vector<std::string>{"-1", "-1"}));
    // Saving rewrites boxes nobody touched in their plain form: " -1" becomes "-1", Null becomes
    // "0", and the "y" that showed as unticked becomes "N".
    EXPECT_EQ(SettingValues("LEDSUMMARY"), std::vector<std::string>{"-1"});
    EXPECT_EQ(SettingValues("TFLEDGER"), std::vector<std::string>{"0"});
    EXPECT_EQ(SettingValues("SECACT"), std::vector<std::string>{"N"});

    // A code without a row is not stored: the box shows unchecked again.
    Sys("DELETE FROM \"SettingsKeyValue\" WHERE \"SettingsKeyId\" = 'LEDSUMMARY'");
    ParameterRules next = Loaded();
    next.Click("chkLedgerSummary");
    // The save still reports success although the tick had no row to go to; it neither inserts one
    // nor warns.
    ASSERT_EQ(next.Save(g), ParameterRules::SaveResult::Saved);
    EXPECT_TRUE(SettingValues("LEDSUMMARY").empty());
    EXPECT_FALSE(Loaded().State("chkLedgerSummary").checked);
}

// TEST_P only defines patterns, which run once they are instantiated here. The tests below use
// plain TEST and need neither engine nor fixture.
DA_ON_BOTH_ENGINES(ParameterRulesDb);

// ---- rules without a database ------------------------------------------------

TEST(ParameterSeries, AutoNumberingProposesTheFirstStyleAndClearingEmptiesIt) {
    struct Case {
        const char* box;
        const char* prefix;
        const char* style;
        const char* numberStyle;  // the order series' list, else null
    } cases[] = {
        {"chkSCAutoNumber", "cmbSCPrefixStyle", "Serial No. Only", nullptr},
        {"chkPCAutoNumber", "cmbPCPrefixStyle", "GRF/", nullptr},
        {"chkMOAutoNumber", "cmbMOPrefixStyle", "DMM/", nullptr},
        {"chkECAutoNumber", "cmbECPrefixStyle", "/FY", nullptr},
        {"chkCMAutoNumber", "cmbCMPrefixStyle", "Serial No. Only", nullptr},
        {"chkDMAutoNumber", "cmbDMPrefixStyle", "DMM/", nullptr},
        {"chkPOAutoNumber", "cmbPOPrefixStyle", "PO/Party/FY/", "cmbPONumberStyle"},
        {"chkQuAutoNumber", "cmbQuPrefixStyle", "Q/Party/FY/", "cmbQuNumberStyle"},
        {"chkSOAutoNumber", "cmbSOPrefixStyle", "SO/Party/FY/", "cmbSONumberStyle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        ParameterRules rules;
        // Takes the two letters after "chk" to find the format box: "chkSCAutoNumber" gives
        // "txtSCNumberFormat". A new row in the table must keep to this naming.
        const std::string format = std::string("txt") + std::string(c.box).substr(3, 2) + "NumberFormat";
        rules.Click(c.box);
        EXPECT_EQ(rules.State(c.prefix).text, c.style);
        EXPECT_TRUE(rules.State(c.prefix).enabled);
        EXPECT_EQ(rules.State(format).text, "0000");
        EXPECT_TRUE(rules.State(format).enabled);
        if (c.numberStyle) {
            // "Serial No. Only" empties the prefix; the style stored is empty.
            rules.Choose(c.numberStyle, 0);
            EXPECT_EQ(rules.State(c.prefix).text, "");
            EXPECT_FALSE(rules.State(c.prefix).enabled);
        }
        // The second click unticks the box. For the three order series the prefix is already empty
        // by now, so there this step mainly proves that the format box is cleared and disabled
        // too.
        rules.Click(c.box);
        EXPECT_EQ(rules.State(c.prefix).text, "");
        EXPECT_FALSE(rules.State(c.prefix).enabled);
        EXPECT_EQ(rules.State(format).text, "");
        EXPECT_FALSE(rules.State(format).enabled);
    }
}

TEST(ParameterSeries, AStoredSeriesWithAutoNumberingOffShowsItsTextsDisabled) {
    ParValues row;
    row.SetText("PCNumberStyle", "GRF/FY/");
    row.SetText("PCNumberFormat", "000");
    ParameterRules rules;
    rules.LoadPar(row);
    EXPECT_EQ(rules.State("cmbPCPrefixStyle").text, "GRF/FY/");
    EXPECT_FALSE(rules.State("cmbPCPrefixStyle").enabled);
    // Disabled does not mean dropped: the texts of a series that is switched off are still written
    // back, so saving an unrelated change keeps them.
    EXPECT_EQ(rules.ToPar().Text("PCNumberFormat"), "000");
    rules.Click("chkPCAutoNumber");  // ticking replaces the stored texts
    EXPECT_EQ(rules.ToPar().Text("PCNumberStyle"), "GRF/");
    EXPECT_EQ(rules.ToPar().Text("PCNumberFormat"), "0000");
}

TEST(ParameterCodes, ItemAndPartyCodesLoadAndFollowTheirRules) {
    // An entry of -1 means that nothing is selected in the list. "sno" gives -1 because codes are
    // matched by exact case; for the item rows the `prefix` column is not checked.
    struct Case {
        const char* column;
        const char* stored;
        int numberStyle;
        const char* partner;  // the join box (items) or the prefix list (parties)
        bool joined;
        int prefix;
    } cases[] = {
        {"IMNumberStyle", "SNO", 0, "chkIMJoinPrefix", false, -1},
        {"IMNumberStyle", "PSN", 1, "chkIMJoinPrefix", false, -1},
        {"IMNumberStyle", "APS", 1, "chkIMJoinPrefix", true, -1},
        {"IMNumberStyle", "sno", -1, "chkIMJoinPrefix", false, -1},
        {"PMNumberStyle", "SNO", 0, "cmbPMPrefixStyle", false, -1},
        {"PMNumberStyle", "1SN", 1, "cmbPMPrefixStyle", false, 0},
        {"PMNumberStyle", "PSN", 1, "cmbPMPrefixStyle", false, 1},
        {"PMNumberStyle", "P1S", 1, "cmbPMPrefixStyle", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.stored);
        ParValues row;
        row.SetFlag(std::string(c.column).substr(0, 2) + "AutoNumbering", true);
        row.SetText(c.column, c.stored);
        ParameterRules rules;
        rules.LoadPar(row);
        // The first two letters of the column lead to its boxes: "PMNumberStyle" uses the flag
        // "PMAutoNumbering" and the list "cmbPMNumberStyle".
        const std::string list = "cmb" + std::string(c.column).substr(0, 2) + "NumberStyle";
        EXPECT_EQ(rules.State(list).entry, c.numberStyle);
        EXPECT_EQ(rules.State(c.partner).checked, c.joined);
        if (c.column[0] == 'P') {
            EXPECT_EQ(rules.State(c.partner).entry, c.prefix);
        }
        // Unchanged, the panel stores what it found, a code in other case included.
        EXPECT_EQ(rules.ToPar().Text(c.column), c.stored);
    }

    ParValues row;
    row.SetFlag("IMAutoNumbering", true);
    row.SetText("IMNumberStyle", "APS");
    row.SetFlag("PMAutoNumbering", true);
    row.SetText("PMNumberStyle", "1SN");
    ParameterRules rules;
    rules.LoadPar(row);
    // Going to serial numbers alone and back does not restore the earlier choice. The join tick is
    // lost, so APS ends as PSN, and the party prefix returns to "Party Type", so 1SN ends as PSN
    // as well.
    rules.Choose("cmbIMNumberStyle", 0);
    EXPECT_FALSE(rules.State("chkIMJoinPrefix").checked);
    EXPECT_FALSE(rules.State("chkIMJoinPrefix").enabled);
    rules.Choose("cmbIMNumberStyle", 1);
    EXPECT_TRUE(rules.State("chkIMJoinPrefix").enabled);
    rules.Choose("cmbPMNumberStyle", 0);
    EXPECT_FALSE(rules.State("cmbPMPrefixStyle").enabled);
    rules.Choose("cmbPMNumberStyle", 1);
    EXPECT_EQ(rules.State("cmbPMPrefixStyle").text, "Party Type");
    EXPECT_EQ(rules.ToPar().Text("IMNumberStyle"), "PSN");
    EXPECT_EQ(rules.ToPar().Text("PMNumberStyle"), "PSN");

    ParValues unknown;
    unknown.SetText("IMNumberStyle", "sno");
    ParameterRules changed;
    changed.LoadPar(unknown);
    // An unrecognised code is kept just as long as the panel is left alone; once the user picks a
    // style, its own code replaces it.
    changed.Click("chkIMAutoNumber");
    changed.Choose("cmbIMNumberStyle", 0);
    EXPECT_EQ(changed.ToPar().Text("IMNumberStyle"), "SNO");
}

TEST(ParameterBoxes, ChargeAndDateBoxesShowWhatTheyStore) {
    struct Charge {
        const char* typed;
        const char* shown;
        double stored;
    } charges[] = {{"12.5", "12.50", 12.5}, {"letters", "0.00", 0}, {"1,250.75", "1.00", 1},
                   {"-2", "-2.00", -2},     {".5", "0.50", 0.5},    {" 7e1", "70.00", 70}};
    for (const Charge& c : charges) {
        SCOPED_TRACE(c.typed);
        ParameterRules rules;
        rules.Type("txtCharge(2)", c.typed);
        // Checked before the box is left, so the stored number comes from the text as typed and
        // not from its rewritten form. " 7e1" shows that a leading blank is skipped and an
        // exponent is read: 70.
        EXPECT_EQ(rules.ToPar().Number("tdsamount"), c.stored);
        rules.Leave("txtCharge(2)");
        EXPECT_EQ(rules.State("txtCharge(2)").text, c.shown);
    }
    // Days come before months, so "1/4/2007" is 1 April, and the year 07 is taken as 2007. A day
    // that doesn't exist, a word or a date with the year in front empties the box.
    struct Day {
        const char* typed;
        const char* shown;
    } days[] = {{"1/4/2007", "01/04/2007"}, {"01-04-07", "01/04/2007"}, {"31/02/2007", ""}, {"April", ""},
                {"2007-04-01", ""}};
    for (const Day& d : days) {
        SCOPED_TRACE(d.typed);
        ParameterRules rules;
        rules.Type("txtDate(0)", d.typed);
        rules.Leave("txtDate(0)");
        EXPECT_EQ(rules.State("txtDate(0)").text, d.shown);
    }
}

TEST(ParameterBoxes, CreditLockAndGraceDays) {
    ParValues row;
    // 2 has no entry in the list. Unlike an unknown item code it is not preserved: the panel
    // stores 0 instead.
    row.SetWhole("CreditLockOption", 2);
    ParameterRules rules;
    rules.LoadPar(row);
    EXPECT_EQ(rules.State("cmbCreditLock").entry, -1);
    EXPECT_EQ(rules.State("txtGraceCreditDays").text, "0");
    // The days are cut, not rounded, and the text after the number is ignored: "12.7 days" gives
    // 12.
    rules.Type("txtGraceCreditDays", "12.7 days");
    EXPECT_EQ(rules.ToPar().Whole("CreditLockOption"), 0);
    EXPECT_EQ(rules.ToPar().Whole("GraceCreditDays"), 12);
}

TEST(ParameterFiles, StationeryFilesAreKeptRelativeToTheReportFolder) {
    // The folder may come with or without its closing slash. Sharing its first letters is not
    // enough ("reportsX"), nor is a path that climbs out through "..", and the folder itself or an
    // empty folder gives no result.
    struct Case {
        const char* folder;
        const char* chosen;
        std::optional<std::string> stored;
    } cases[] = {
        {"/data/reports/", "/data/reports/Bill.rpt", "Bill.rpt"},
        {"/data/reports", "/data/reports/po/PO Form.rpt", "po/PO Form.rpt"},
        {"/data/reports/", "/data/reports/../other/Bill.rpt", std::nullopt},
        {"/data/reports/", "/data/reportsX/Bill.rpt", std::nullopt},
        {"/data/reports/", "/data/reports/", std::nullopt},
        {"", "/data/reports/Bill.rpt", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        EXPECT_EQ(ReportRelativePath(c.folder, c.chosen), c.stored);
    }

    // There is no fixture here to catch messages. The prompt is declared before the guard that
    // refers to it, so it is destroyed after it.
    RecordingPrompt prompt;
    ScopedPrompt scoped(prompt);
    ParameterRules rules;
    rules.ChooseStationeryFile("IN", "/data/reports/", "/data/reports/sales/Invoice.rpt");
    EXPECT_EQ(rules.State("txtINFileName").text, "sales/Invoice.rpt");
    // A file outside the folder leaves the earlier choice in place, and the message names the
    // folder it has to be in.
    rules.ChooseStationeryFile("IN", "/data/reports/", "/tmp/Invoice.rpt");
    EXPECT_EQ(rules.State("txtINFileName").text, "sales/Invoice.rpt");
    EXPECT_EQ(prompt.LastMessage(), std::string(kFileOutsideReportFolder) + "/data/reports/");
}

TEST(ParameterTree, EveryPanelHasANodeAndUnknownKeysShowNone) {
    for (int panel = 0; panel < kPanelCount; ++panel) {
        bool found = false;
        // Goes from the panel numbers to the nodes, so a panel added without a node in the tree
        // fails here. A node without a panel is no error, as an empty result equals no number.
        for (const SettingsNode& node : SettingsTree()) found = found || PanelOfNode(node.text) == panel;
        EXPECT_TRUE(found) << panel;
    }
    EXPECT_EQ(PanelOfNode("Nothing"), std::nullopt);
}

}  // namespace
}  // namespace veltrano::test
