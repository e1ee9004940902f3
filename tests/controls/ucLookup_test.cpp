// The lookup box and its list window on both engines: a single match taken
// without the window, the 1000-row cap and its message, nothing found with
// and without the window, searching inside the window after a header click,
// hidden columns and GetValue, host conditions and search text that stay
// values, the host's own switches (Enabled, LookupCancelled), and the keys
// a clerk uses in the window (Enter searches or takes the row, Esc gives up).
#include "controls/ucLookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "common/Error.h"
#include "common/RecordingPrompt.h"
#include "controls/frmLookup.h"
#include "platform/db/Connection.h"
#include "tests/support/PgTestCluster.h"

namespace veltrano {
namespace {

using Log = std::vector<std::string>;

// Gives each test a real database, a lookup box wired to it and a log of the box's events. The
// lookup blocks while its window is open, so RunLookup uses a timer to act on the window from
// inside.
class Lookup : public testing::TestWithParam<DbKind> {
protected:
    void SetUp() override {
        const bool file = GetParam() == DbKind::File;
        if (file) {
            // mkdtemp fills in the X characters in place and needs a writable array. If it fails,
            // folder_ stays empty and TearDown removes nothing.
            char pattern[] = "/tmp/veltrano-lkp-XXXXXX";
            ASSERT_NE(mkdtemp(pattern), nullptr);
            folder_ = pattern;
            Connection::CreateFileDatabase(folder_ + "/lookup.db");
            db.SetConnectionString("Provider=Veltrano.File;Data Source=" + folder_ + "/lookup.db");
        } else {
            dbName_ = test::SharedPgCluster().UniqueName("ctllookup");
            db.SetConnectionString(test::SharedPgCluster().CreateDatabase(dbName_));
        }
        db.Open();
        // Case does not matter in either type, which lets "banana'S" and "OT" find their rows on
        // both engines.
        const std::string text = file ? "TEXT COLLATE NOCASE" : "citext";
        db.ExecuteScript("CREATE TABLE \"Item\" (\"Code\" " + text + " PRIMARY KEY, \"Name\" " + text +
                         ", \"Grp\" " + text + ", \"Rate\" " + (file ? "REAL" : "double precision") + ")");
        const Value rows[][4] = {
            {"A001", "Apple Red", "FRUIT", 10.0}, {"A002", "Apricot", "FRUIT", 12.5},
            {"B001", "Banana's", "FRUIT", 5.0},   {"C001", "Cabbage", "VEG", Value()},
            {"C002", "Carrot 50%", "VEG", 3.0},
        };
        for (const auto& r : rows)
            db.Execute("INSERT INTO \"Item\" VALUES (?, ?, ?, ?)", {r[0], r[1], r[2], r[3]});
        // Adds the rows X1 to X1001, one more than the list's limit of 1000. Tests that are not
        // about the limit leave them out with a condition on the group BULK.
        db.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1001) "
                   "INSERT INTO \"Item\" SELECT 'X' || CAST(i AS TEXT), 'Bulk ' || CAST(i AS TEXT), 'BULK', i FROM n");

        LookupRequest request;
        request.table = "Item";
        // The last column, Rate, is hidden: it is fetched with the others and can be read with
        // GetValue, but the list does not show it.
        request.columns = {{"Item", "Code", "", "Code", 900, false},
                           {"Item", "Name", "", "Name", 2400, false},
                           {"Item", "Grp", "", "Group", 900, false},
                           {"Item", "Rate", "", "", 0, true}};
        box.SetRequest(request);
        box.SetConnection(&db);
        box.SetReturnField1("Code");
        box.SetReturnField2("Name");
        box.SetCaption("Items");
        box.Handlers().BeforeLookup = [this] { log.push_back("BeforeLookup"); };
        // The argument tells whether the lookup was given up, so the log separates a row taken
        // from a lookup that ended without one.
        box.Handlers().AfterLookup = [this](bool& cancelled) {
            log.push_back(cancelled ? "AfterLookup Cancelled" : "AfterLookup Chosen");
        };
    }

    void TearDown() override {
        // A timer still waiting must not fire while the database is being taken down.
        watcher_.stop();
        db.Close();
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
        if (!dbName_.empty()) test::SharedPgCluster().DropDatabase(dbName_);
    }

    // Runs the lookup; `onWindow` acts on the list window once it is on
    // screen (nothing runs when the window never appears). The window is
    // cancelled afterwards unless the action closed it.
    void RunLookup(std::function<void(frmLookup&)> onWindow = {}) {
        windowShown = false;
        // A zero timer fires once an event loop runs. ShowLookup gets to its window's own loop
        // before it returns, and that is when the function below gets its turn.
        watcher_.setSingleShot(true);
        watcher_.setInterval(0);
        // Drops the connection of an earlier call. Otherwise a second RunLookup in the same test
        // would also run the first one's action, on the new window.
        QObject::disconnect(&watcher_, nullptr, nullptr, nullptr);
        QObject::connect(&watcher_, &QTimer::timeout, [this, onWindow] {
            auto* window = qobject_cast<frmLookup*>(QApplication::activeModalWidget());
            if (!window) return;
            windowShown = true;
            if (onWindow) onWindow(*window);
            // Ends the window's loop if the action did not, for example after a failed ASSERT left
            // it early. Without this ShowLookup would never return and the test would hang.
            if (window->isVisible()) window->reject();
        });
        watcher_.start();
        box.ShowLookup();
        // When no window came up the timer may still be waiting; stopping it keeps the action from
        // running later.
        watcher_.stop();
    }

    // Adds to the box's own request, so conditions pile up over calls within a test until they are
    // cleared.
    void Where(LookupOp op, const char* field, Value value) {
        box.Request().where.push_back({"Item", field, op, std::move(value)});
    }

    // These helpers find the window's widgets by object name, so renaming one in the window makes
    // them return null.
    static QTreeWidget* List(frmLookup& w) { return w.findChild<QTreeWidget*>("lvwList"); }
    static QPushButton* Btn(frmLookup& w, const char* name) { return w.findChild<QPushButton*>(name); }
    static QString LabelText(frmLookup& w, const char* name) { return w.findChild<QLabel*>(name)->text(); }

    // The order of these members matters, since they are destroyed from last to first: the prompt
    // outlives the scope that uses it, and the connection outlives the box that holds a pointer to
    // it.
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    Connection db;
    ucLookup box;
    Log log;
    bool windowShown = false;
    QTimer watcher_;
    std::string folder_;
    std::string dbName_;
};

// One matching row is taken at once: the two events still come in order, the return fields are
// filled and no window appears.
TEST_P(Lookup, SingleMatchIsTakenWithoutTheWindow) {
    // Columns are counted from 1 here, so 2 is Name. The request builder and the list's header
    // count from 0.
    box.SetOrderByCol(2);
    box.SetSearchString("banana'S");  // an apostrophe is just a character; case ignored
    RunLookup();
    EXPECT_FALSE(windowShown);
    EXPECT_EQ(log, (Log{"BeforeLookup", "AfterLookup Chosen"}));
    EXPECT_EQ(box.ReturnValue1(), "B001");
    EXPECT_EQ(box.ReturnValue2(), "Banana's");
    EXPECT_EQ(box.RecordCount(), 1);
    // The whole row is kept, not just the two return fields.
    EXPECT_DOUBLE_EQ(box.GetValue("Rate").AsDouble(), 5.0);  // hidden column
    EXPECT_EQ(box.GetValue("Grp").AsText(), "FRUIT");
    // A name is found as the end of a field's name, its case and all.
    for (const char* missing : {"Price", "rate", "Grp2"}) EXPECT_THROW(box.GetValue(missing), Error) << missing;

    // A connection the host left closed is opened for the search.
    db.Close();
    box.SetOrderByCol(1);
    box.SetSearchString("A002");
    RunLookup();
    EXPECT_TRUE(db.IsOpen());
    EXPECT_EQ(box.ReturnValue1(), "A002");
}

// The limit is tested from both sides: 1001 matches list nothing and bring a message, 1000 are all
// listed without one.
TEST_P(Lookup, MoreThanAThousandRowsListNothingAndSayWhy) {
    Where(LookupOp::Eq, "Grp", "BULK");
    box.SetSearchString("%");  // search at once with an empty search box
    RunLookup([](frmLookup& w) {
        // The list stays empty instead of showing the first 1000, and OK is off because there is
        // no row to take. The count label still shows that there were too many.
        EXPECT_EQ(List(w)->topLevelItemCount(), 0);
        EXPECT_FALSE(Btn(w, "cmdOK")->isEnabled());
        EXPECT_EQ(LabelText(w, "lblCount"), "1001");
        EXPECT_TRUE(w.findChild<QLineEdit*>("txtSearch")->text().isEmpty());
    });
    EXPECT_TRUE(windowShown);
    ASSERT_EQ(prompt.Entries().size(), 1u);
    EXPECT_EQ(prompt.Entries()[0].text,
              "Search result exceeded 1000 entries\rPlease give a more specific search criteria");
    EXPECT_EQ(prompt.Entries()[0].icon, Icon::Information);
    // The window was closed by RunLookup without a choice, which the host sees as cancelled.
    EXPECT_EQ(log.back(), "AfterLookup Cancelled");

    // Exactly 1000 rows remain in the group, the most that are still listed.
    db.Execute("DELETE FROM \"Item\" WHERE \"Code\" = 'X1001'");
    prompt.Clear();
    RunLookup([](frmLookup& w) {
        EXPECT_EQ(List(w)->topLevelItemCount(), 1000);
        EXPECT_TRUE(Btn(w, "cmdOK")->isEnabled());
    });
    EXPECT_TRUE(windowShown);
    EXPECT_EQ(prompt.Entries().size(), 0u);
    EXPECT_EQ(box.RecordCount(), 1000);
}

TEST_P(Lookup, NothingFoundSkipsTheWindowUnlessTheHostWantsIt) {
    // A value set beforehand shows that a lookup which finds nothing leaves the host's field
    // alone.
    box.SetReturnValue1("kept");
    box.SetSearchString("no such item");
    RunLookup();
    EXPECT_FALSE(windowShown);
    // The events alone cannot tell this from a user who gave up, as both report cancelled;
    // NothingFound makes the difference.
    EXPECT_TRUE(box.NothingFound());
    EXPECT_EQ(box.ReturnValue1(), "kept");
    EXPECT_EQ(log.back(), "AfterLookup Cancelled");

    box.SetShowLookupIfNoRecords(true);
    RunLookup([](frmLookup& w) {
        EXPECT_EQ(List(w)->topLevelItemCount(), 0);
        EXPECT_FALSE(Btn(w, "cmdOK")->isEnabled());
    });
    EXPECT_TRUE(windowShown);
    // Once the window has been shown the outcome is the user's, so this is false again even though
    // the list was empty.
    EXPECT_FALSE(box.NothingFound());
    EXPECT_EQ(box.ReturnValue1(), "kept");
}

// Follows a search from start to end: choose a column by its header, type, refresh, pick a row and
// press OK.
TEST_P(Lookup, WindowSearchesTheClickedColumnAnywhereAndTakesTheChosenRow) {
    Where(LookupOp::Ne, "Grp", "BULK");
    RunLookup([](frmLookup& w) {
        QTreeWidget* list = List(w);
        EXPECT_EQ(list->topLevelItemCount(), 0);  // no search string: no search yet
        EXPECT_TRUE(list->isColumnHidden(3));
        EXPECT_EQ(LabelText(w, "lblFieldName"), "Search on: Code");
        // The header counts from 0, so 1 is Name. The signal is sent directly, which saves working
        // out where to click.
        emit list->header()->sectionClicked(1);
        EXPECT_EQ(LabelText(w, "lblFieldName"), "Search on: Name");
        // The capitals and the position both matter: the text is found at the end of Apricot and
        // in the middle of Carrot 50%, whatever the case.
        w.findChild<QLineEdit*>("txtSearch")->setText("OT");
        Btn(w, "cmdRefresh")->click();
        // A failed ASSERT here leaves just this lambda, not the test. RunLookup then closes the
        // window, and the checks after it still run.
        ASSERT_EQ(list->topLevelItemCount(), 2);  // Apricot, Carrot 50%: not only at the start
        EXPECT_EQ(list->topLevelItem(1)->text(1), "Carrot 50%");
        // The second row is chosen on purpose: code that took the first row regardless would
        // return A002.
        list->setCurrentItem(list->topLevelItem(1));
        Btn(w, "cmdOK")->click();
    });
    EXPECT_TRUE(windowShown);
    EXPECT_EQ(box.ReturnValue1(), "C002");
    EXPECT_EQ(box.ReturnValue2(), "Carrot 50%");
    // The hidden column has to come from the same chosen row, C002, whose rate is 3.
    EXPECT_DOUBLE_EQ(box.GetValue("Rate").AsDouble(), 3.0);
    EXPECT_EQ(log.back(), "AfterLookup Chosen");
}

// A clerk at the keyboard: Enter in the search box searches, Enter in the
// list takes the highlighted row, Esc in a fresh window gives up.
TEST_P(Lookup, EnterSearchesFromTheBoxAndTakesTheRowFromTheListEscCancels) {
    auto press = [](QWidget* widget, int key) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &up);
    };
    Where(LookupOp::Ne, "Grp", "BULK");
    box.SetOrderByCol(2);  // search in the names
    RunLookup([&](frmLookup& w) {
        // Active window and focus are settled through events, so they are processed before keys
        // are sent; which widget has the focus decides what Enter does.
        w.activateWindow();
        auto* search = w.findChild<QLineEdit*>("txtSearch");
        search->setFocus();
        QApplication::processEvents();
        search->setText("ap");
        press(search, Qt::Key_Return);
        QTreeWidget* list = List(w);
        ASSERT_EQ(list->topLevelItemCount(), 2);  // Apple Red and Apricot, by code
        // Enter in the search box must search and nothing else. A dialog commonly gives Enter to
        // its default button, which would close the window here.
        ASSERT_TRUE(w.isVisible());
        list->setFocus();
        QApplication::processEvents();
        // Moves to the second row, so the result A002 shows that Enter took the highlighted row
        // and not the first.
        list->setCurrentItem(list->topLevelItem(1));
        press(list, Qt::Key_Return);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_TRUE(windowShown);
    EXPECT_EQ(box.ReturnValue1(), "A002");
    EXPECT_EQ(log.back(), "AfterLookup Chosen");

    // No search string was ever set, so this window opens without a search and Esc finds nothing
    // typed or listed.
    RunLookup([&](frmLookup& w) {
        press(&w, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(box.ReturnValue1(), "A002");  // a lookup given up keeps the earlier choice
    EXPECT_EQ(log.back(), "AfterLookup Cancelled");
}

// Each search must end without the window, with one row or none, so a character treated as SQL or
// as a wildcard shows up as a different result.
TEST_P(Lookup, ConditionsAndSearchTextAreValuesNotSql) {
    struct Case {
        const char* why;
        LookupOp op;
        const char* field;
        const char* value;
        const char* search;
        const char* expectCode;  // empty: nothing found
    };
    // The quote case would match all rows if its text became SQL. With _ as a wildcard, a_p would
    // fit the "App" of Apple Red. In the screen pattern * stands for any run and ? for one
    // character, so *pp?e* fits Apple but not Apricot.
    const Case cases[] = {
        {"quote in a condition", LookupOp::Eq, "Grp", "x' OR '1'='1", "%", ""},
        {"percent in the search is itself", LookupOp::Ne, "Grp", "BULK", "50%", "C002"},
        {"underscore in the search is itself", LookupOp::Ne, "Grp", "BULK", "a_p", ""},
        {"starts with", LookupOp::StartsWith, "Name", "cab", "%", "C001"},
        {"screen pattern", LookupOp::Like, "Name", "*pp?e*", "%", "A001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Clears the last case's condition, which would otherwise be combined with this one.
        box.Request().where.clear();
        Where(c.op, c.field, c.value);
        box.SetSearchString(c.search);
        box.SetOrderByCol(2);
        RunLookup();
        EXPECT_FALSE(windowShown);
        if (*c.expectCode) {
            EXPECT_EQ(box.ReturnValue1(), c.expectCode);
        } else {
            EXPECT_TRUE(box.NothingFound());
        }
    }
}

// Item and ItemGroup both have a column Grp, so an unqualified name would be ambiguous and the
// query would fail on either engine.
TEST_P(Lookup, JoinedColumnsAreQualifiedAndKnownByTheirAlias) {
    const bool file = GetParam() == DbKind::File;
    db.ExecuteScript(std::string("CREATE TABLE \"ItemGroup\" (\"Grp\" ") + (file ? "TEXT" : "citext") +
                     " PRIMARY KEY, \"Title\" " + (file ? "TEXT" : "citext") + ")");
    db.Execute("INSERT INTO \"ItemGroup\" VALUES ('FRUIT', 'Fruits'), ('VEG', 'Vegetables')");
    LookupRequest request;
    request.table = "Item";
    request.joins = {{"ItemGroup", "Grp", "Item", "Grp"}};
    request.columns = {{"Item", "Code", "", "Code", 900, false},
                       {"ItemGroup", "Grp", "", "Group", 900, false},
                       {"ItemGroup", "Title", "GroupTitle", "Group name", 1800, false}};
    request.sortBy = {{"Item", "Code"}};
    box.SetRequest(request);
    // Title is known to the host by its alias, GroupTitle, and the return field is found under
    // that name.
    box.SetReturnField2("GroupTitle");
    box.SetSearchString("C002");
    RunLookup();
    EXPECT_FALSE(windowShown);
    EXPECT_EQ(box.ReturnValue1(), "C002");
    EXPECT_EQ(box.ReturnValue2(), "Vegetables");
    EXPECT_EQ(box.GetValue("Grp").AsText(), "VEG");
    // The first field whose name ends with the one asked for.
    EXPECT_EQ(box.GetValue("Title").AsText(), "Vegetables");
    EXPECT_EQ(box.GetValue("e").AsText(), "C002");  // Code comes before GroupTitle
}

// Two ways for a host to stop a lookup. A disabled box raises no event at all; one called off in
// BeforeLookup still raises AfterLookup, as cancelled.
TEST_P(Lookup, HostSwitchesSuppressTheLookup) {
    box.SetSearchString("A001");
    box.SetEnabled(false);
    RunLookup();
    box.Button()->click();
    EXPECT_TRUE(log.empty());

    box.SetEnabled(true);
    // This handler replaces the one that logged, so BeforeLookup is missing from the log although
    // it was raised.
    box.Handlers().BeforeLookup = [this] { box.SetLookupCancelled(true); };
    box.SetReturnValue1("kept");
    RunLookup();
    EXPECT_FALSE(windowShown);
    EXPECT_EQ(box.ReturnValue1(), "kept");
    EXPECT_EQ(log, Log{"AfterLookup Cancelled"});
    // No row has been taken in this test, so there is nothing to read and the call throws instead
    // of returning an empty value.
    EXPECT_THROW(box.GetValue("Code"), Error);
}

// Deleting the host also destroys the box, a child of it, while the box is still inside its own
// event. After that call returns the box must not use its members, neither to store a result nor
// to reach its window.
TEST_P(Lookup, HostClosedInAfterLookupTakesTheBoxAndWindowWithIt) {
    auto* host = new QWidget;
    auto* hosted = new ucLookup(host);
    hosted->SetRequest(box.Request());
    hosted->SetConnection(&db);
    hosted->SetReturnField1("Code");
    hosted->SetSearchString("A002");
    QPointer<QWidget> watch(host);
    hosted->Handlers().AfterLookup = [host](bool& cancelled) {
        EXPECT_FALSE(cancelled);
        delete host;
    };
    // Goes through the button because that path shows failures as messages; the empty prompt below
    // proves that none occurred.
    hosted->Button()->click();
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(prompt.Entries().size(), 0u);
}

// The same failure is handled by who asked. Code that calls ShowLookup can catch the error, while
// a click has no caller to catch it, so the box shows it.
TEST_P(Lookup, QueryFailureFromAClickIsShownAndFromCodePassedOn) {
    box.Request().columns[1].field = "NoSuchColumn";
    box.SetSearchString("%");
    EXPECT_THROW(box.ShowLookup(), Error);
    box.Button()->click();
    // One entry for two failures: the call from code threw without also showing a message.
    EXPECT_EQ(prompt.Entries().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Engines, Lookup, testing::Values(DbKind::File, DbKind::Server),
                         [](const auto& info) { return info.param == DbKind::File ? "File" : "Server"; });

}  // namespace
}  // namespace veltrano

namespace veltrano {
namespace {

// The setting for an empty result starts as false in a new box, but reads as true when it is
// absent from stored settings.
TEST(LookupLayout, StoredSettingsRoundTripAndAnAbsentShowFlagReadsTrue) {
    ucLookup placed;
    EXPECT_FALSE(placed.ShowLookupIfNoRecords());
    const QVariantMap fresh = placed.WriteProperties();
    // False therefore has to be written out even though nobody changed it; left out, it would come
    // back as true.
    EXPECT_EQ(fresh.value("ShowLookupIfNoRecords"), QVariant(false));  // differs from the stored default
    EXPECT_EQ(fresh.size(), 1);

    placed.SetOrderByCol(2);
    placed.SetReturnField1("Code");
    placed.SetCaption("Items");
    // A mix of number, texts and switch is changed, so that a setting lost or mixed up on the way
    // shows in the checks below.
    placed.SetEnabled(false);
    ucLookup loaded;
    loaded.ReadProperties(placed.WriteProperties());
    EXPECT_EQ(loaded.OrderByCol(), 2);
    EXPECT_EQ(loaded.ReturnField1(), "Code");
    EXPECT_EQ(loaded.Caption(), "Items");
    EXPECT_FALSE(loaded.Enabled());
    EXPECT_FALSE(loaded.ShowLookupIfNoRecords());
    // The tool tip was never changed, and loading settings without it must leave its standard text
    // in place.
    EXPECT_EQ(loaded.ToolTipText(), "Click to open lookup");

    ucLookup bare;
    // Empty settings are the plain case of an absent flag: the same box that started as false now
    // reads true.
    bare.ReadProperties({});
    EXPECT_TRUE(bare.ShowLookupIfNoRecords());
}

}  // namespace
}  // namespace veltrano
