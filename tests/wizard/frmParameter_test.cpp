// The settings step offscreen on both engines: the proposed year, the three
// refusals with nothing written, and a company made from the step's fields.
#include "wizard/frmParameter.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QDateEdit>
#include <QStackedWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "platform/ui/KeyboardEntry.h"
#include "tests/support/ScreenControls.h"
#include "tests/support/SettingsPages.h"
#include "tests/wizard/WizardFixture.h"

namespace veltrano::test {
namespace {

class ParameterScreenTest : public WizardTest {
protected:
    std::unique_ptr<wizard::frmParameter> Screen(bool serverInstallation = false) {
        wizard::WizardSetup setup;
        setup.system = System();
        setup.templatesFolder = VELTRANO_TEMPLATES_DIR;
        setup.emptyTemplate = FileTemplatePath(DbContent::Company);
        setup.systemFolder = folder_;
        setup.server = Request().server;
        setup.today = [] { return *Date::FromParts(2008, 2, 15); };
        setup.serverInstallation = serverInstallation;
        return std::make_unique<wizard::frmParameter>(setup);
    }
    // The step shown and taking the keys, its company's name and alias typed.
    std::unique_ptr<wizard::frmParameter> NamedOnTheKeys() {
        InstallKeyboardEntry();
        auto screen = Screen();
        screen->show();
        QApplication::setActiveWindow(screen.get());
        Type(*screen, "txtParameter(20)", "Acme Traders");
        Type(*screen, "txtAbbr", "ACME");
        return screen;
    }
};

TEST_P(ParameterScreenTest, ProposesTheYearAndRefusesEmptyFieldsWritingNothing) {
    auto screen = Screen();
    EXPECT_EQ(Child<QDateEdit>(*screen, "DTPickFromDate")->date(), QDate(2007, 4, 1));
    EXPECT_EQ(Child<QDateEdit>(*screen, "DTPickToDate")->date(), QDate(2008, 3, 31));
    EXPECT_EQ(Child(*screen, "txtFY")->text(), "0708");

    Click(*screen, "cmdOK");
    EXPECT_EQ(prompt.LastMessage(), "Please enter Company Name.");
    Type(*screen, "txtParameter(20)", "Acme Traders");
    Click(*screen, "cmdOK");
    EXPECT_EQ(prompt.LastMessage(), "Please enter Abbriviation.");
    Type(*screen, "txtAbbr", "ACME");
    Click(*screen, "cmdOK");
    EXPECT_EQ(prompt.LastMessage(), "Please select location to store database.");
    EXPECT_EQ(Boxes(), 3u);
    EXPECT_EQ(prompt.Entries().back().title, wizard::kWizardTitle);

    // Leaving the database kind empties the location, as choosing it does.
    Type(*screen, "txtLocation", "/tmp/ACME0708.mdb");
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(Child<QComboBox>(*screen, "cmbDBType"), &leave);
    EXPECT_EQ(Child(*screen, "txtLocation")->text(), "");
    EXPECT_FALSE(screen->Created());
    EXPECT_EQ(CountOf("MstComp"), 0u);
    EXPECT_EQ(CountOf("MstFY"), 0u);
}

TEST_P(ParameterScreenTest, NextMakesTheCompanyFromTheFields) {
    auto screen = Screen();
    Type(*screen, "txtParameter(20)", "Acme Traders");
    Type(*screen, "txtAbbr", QString::fromStdString(alias_));
    Type(*screen, "txtParameter(27)", "Pune");
    Child<QComboBox>(*screen, "CmbCompType")->setCurrentIndex(1);
    if (GetParam() == DbKind::Server) {
        Child<QComboBox>(*screen, "cmbDBType")->setCurrentIndex(1);
    } else {
        prompt.QueueFile(folder_ + "/ACME0708");
    }
    Click(*screen, "cmdLookup(0)");
    const QString location = Child(*screen, "txtLocation")->text();
    if (GetParam() == DbKind::File) {
        EXPECT_EQ(location.toStdString(), folder_ + "/ACME0708.mdb");
    } else {
        EXPECT_TRUE(location.endsWith(QString::fromStdString(" / " + alias_ + "0708"))) << location.toStdString();
    }
    EXPECT_EQ(NextThroughSettings(*screen), 11);
    ASSERT_TRUE(screen->Created()) << prompt.LastMessage();
    if (GetParam() == DbKind::Server) made_.push_back(AddressOf(screen->Created()->ConnectionString).database);
    EXPECT_EQ(screen->result(), QDialog::Accepted);
    EXPECT_EQ(Register(), (Lines{"CF0001|C200708001|F200708001|" + std::string(KindCode(GetParam())) +
                                 "|Acme Traders"}));
    daCommon company;
    company.SetConnectionString(wizard::CompanyConnectionOf(*screen->Created(), Request().server));
    company.OpenConnection();
    EXPECT_EQ(RowsOn(company, "SELECT \"name\", \"CompanyType\", \"City\" FROM \"Par\"", {}),
              (Lines{"Acme Traders|PAR|Pune"}));
    company.CloseConnection();
}

// The page in front and the tree's current node, as the user sees them.
struct ShownPage {
    QString panel;
    QString node;
    bool operator==(const ShownPage&) const = default;
    friend void PrintTo(const ShownPage& page, std::ostream* out) {
        *out << page.panel.toStdString() << " / " << page.node.toStdString();
    }
};
ShownPage Shown(QWidget& screen) {
    auto* tree = Child<QTreeWidget>(screen, "tvwPar");
    return {screen.findChild<QStackedWidget*>()->currentWidget()->objectName(),
            tree->currentItem() ? tree->currentItem()->text(0) : QString()};
}

// Next leads through every page in the tree's order, the tree open on all of
// them and its node following; the financial year is a page of its own that
// Next stops on, where the year typed there is the year made. A page is
// checked as it is left, and the company is made only after the last page.
TEST_P(ParameterScreenTest, NextLeadsThroughEveryPageAndTheYearIsChosenOnItsOwn) {
    auto screen = Screen();
    screen->show();
    auto* tree = Child<QTreeWidget>(*screen, "tvwPar");
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->childCount() > 0) {
            EXPECT_TRUE((*it)->isExpanded()) << (*it)->text(0).toStdString();
        }
    }
    Type(*screen, "txtParameter(20)", "Acme Traders");
    Type(*screen, "txtAbbr", QString::fromStdString(alias_));
    if (GetParam() == DbKind::Server) {
        Child<QComboBox>(*screen, "cmbDBType")->setCurrentIndex(1);
    } else {
        prompt.QueueFile(folder_ + "/ACME0708");
    }
    Click(*screen, "cmdLookup(0)");

    const ShownPage order[] = {{"picParPanel(1)", "Address"},       {"picParPanel(2)", "Contact"},
                               {"picParPanel(3)", "Financial Year"}, {"picParPanel(4)", "Local"},
                               {"picParPanel(5)", "Central"},        {"picParPanel(6)", "Registration"},
                               {"picParPanel(7)", "Range"},          {"picParPanel(8)", "Division"},
                               {"picParPanel(9)", "Collectorate"},   {"picParPanel(10)", "Income Tax"},
                               {"picParPanel(11)", "Service Tax"}};
    for (const ShownPage& page : order) {
        SCOPED_TRACE(page.node.toStdString());
        Click(*screen, "cmdOK");
        EXPECT_EQ(Shown(*screen), page);
        EXPECT_FALSE(screen->Created());
        if (page.node == "Financial Year") {
            // The proposal is in view, and the year the user types replaces it.
            auto* from = Child<QDateEdit>(*screen, "DTPickFromDate");
            EXPECT_EQ(from->date(), QDate(2007, 4, 1));
            EXPECT_EQ(screen->focusWidget(), from);
            from->setDate(QDate(2008, 4, 1));
            Child<QDateEdit>(*screen, "DTPickToDate")->setDate(QDate(2009, 3, 31));
            if (GetParam() == DbKind::File) {
                prompt.QueueFile(folder_ + "/ACME0809");
                Click(*screen, "cmdLookup(0)");
            }
        }
    }
    EXPECT_EQ(CountOf("MstComp"), 0u);
    Click(*screen, "cmdOK");
    ASSERT_TRUE(screen->Created()) << prompt.LastMessage();
    if (GetParam() == DbKind::Server) made_.push_back(AddressOf(screen->Created()->ConnectionString).database);
    EXPECT_EQ(screen->Created()->from, *Date::FromParts(2008, 4, 1));
    EXPECT_EQ(screen->Created()->to, *Date::FromParts(2009, 3, 31));
    EXPECT_EQ(Boxes(), 0u) << prompt.LastMessage();
}

// A page's refusal keeps Next on it; a click on a node jumps there and Next
// goes on to the pages not yet shown.
TEST_P(ParameterScreenTest, ARefusalKeepsTheFirstPageAndAClickedNodeIsPassedOnce) {
    auto screen = Screen();
    screen->show();
    Click(*screen, "cmdOK");
    EXPECT_EQ(prompt.LastMessage(), "Please enter Company Name.");
    EXPECT_EQ(Shown(*screen).panel, "picParPanel(0)");
    Type(*screen, "txtParameter(20)", "Acme Traders");
    Type(*screen, "txtAbbr", "ACME");
    prompt.QueueFile(folder_ + "/ACME0708");
    Click(*screen, "cmdLookup(0)");
    auto* tree = Child<QTreeWidget>(*screen, "tvwPar");
    const auto tax = tree->findItems("Service Tax", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(tax.size(), 1);
    tree->scrollToItem(tax.front());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tax.front()).center());
    EXPECT_EQ(Shown(*screen).panel, "picParPanel(11)");
    Click(*screen, "cmdOK");
    EXPECT_EQ(Shown(*screen).panel, "picParPanel(1)");  // from the start again: Address was not yet shown
}

// The tree by the keys: each node the arrows reach shows its page as a
// click does (the step opens on Name), and Alt+N from the tree presses
// Next, which goes on to the next page in the tree's order, and from the
// last page to the first page not yet shown, with the keyboard in its first
// field.
TEST_P(ParameterScreenTest, TheTreesArrowsShowThePagesAndAltNPressesNext) {
    InstallKeyboardEntry();
    auto screen = Screen();
    screen->show();
    QApplication::setActiveWindow(screen.get());
    auto* tree = Child<QTreeWidget>(*screen, "tvwPar");
    tree->setFocus();
    QCoreApplication::processEvents();
    const struct {
        Qt::Key key;
        ShownPage shown;
    } steps[] = {{Qt::Key_Up, {"picParPanel(26)", "Company"}},
                 {Qt::Key_Down, {"picParPanel(0)", "Name"}},
                 {Qt::Key_Down, {"picParPanel(1)", "Address"}},
                 {Qt::Key_Down, {"picParPanel(2)", "Contact"}},
                 {Qt::Key_End, {"picParPanel(11)", "Service Tax"}},
                 {Qt::Key_Up, {"picParPanel(10)", "Income Tax"}}};
    for (const auto& step : steps) {
        QTest::keyClick(QApplication::focusWidget(), step.key);
        EXPECT_EQ(Shown(*screen), step.shown) << step.shown.node.toStdString();
    }
    ASSERT_EQ(QApplication::focusWidget(), tree);
    QTest::keyClick(tree, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(Shown(*screen), (ShownPage{"picParPanel(11)", "Service Tax"}));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), "txtParameter(24)");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(Shown(*screen), (ShownPage{"picParPanel(3)", "Financial Year"}));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), "DTPickFromDate");
    EXPECT_EQ(Boxes(), 0u) << prompt.LastMessage();
    EXPECT_FALSE(screen->Created());
}

// A page seen a second time leads on to the page after it: the arrows
// passing over Range and Division in the tree do not count them read.
TEST_P(ParameterScreenTest, NextFromAPageSeenTwiceGoesToTheNextPageInOrder) {
    auto screen = NamedOnTheKeys();
    Type(*screen, "txtLocation", QString::fromStdString(folder_ + "/ACME0708.mdb"));
    for (int page = 1; page <= 6; ++page) Click(*screen, "cmdOK");
    ASSERT_EQ(Shown(*screen).node, "Registration");
    auto* tree = Child<QTreeWidget>(*screen, "tvwPar");
    tree->setFocus();
    QCoreApplication::processEvents();
    for (const char* passed : {"Range", "Division", "Collectorate"}) {
        QTest::keyClick(tree, Qt::Key_Down);
        EXPECT_EQ(Shown(*screen).node, passed);
    }
    for (int up = 0; up < 3; ++up) QTest::keyClick(tree, Qt::Key_Up);
    ASSERT_EQ(Shown(*screen).node, "Registration");
    for (const char* next : {"Range", "Division", "Collectorate", "Income Tax"}) {
        Click(*screen, "cmdOK");
        EXPECT_EQ(Shown(*screen).node, next);
    }
    EXPECT_FALSE(screen->Created());
}

// The file's location by the keys: typed as a name alone it is kept in the
// system database's folder with the file's extension; Insert or F4 in the
// box opens the browse. A server's location is proposed and cannot be typed.
TEST_P(ParameterScreenTest, TheLocationIsTypedOrChosenByItsKeys) {
    auto screen = NamedOnTheKeys();
    auto* location = Child(*screen, "txtLocation");
    // The box says it takes the company's file, not a folder.
    location->clear();
    EXPECT_EQ(location->placeholderText(), "The company file: a name (kept in the data folder) or a full path");
    EXPECT_EQ(Child<QPushButton>(*screen, "cmdLookup(0)")->toolTip(), "Name the company file and choose its folder");
    location->setFocus();
    QTest::keyClicks(location, "ACME0708");
    QTest::keyClick(location, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(location->text().toStdString(), folder_ + "/ACME0708.mdb");
    EXPECT_EQ(Shown(*screen).panel, "picParPanel(1)");
    EXPECT_EQ(Boxes(), 0u) << prompt.LastMessage();

    for (const Qt::Key key : {Qt::Key_Insert, Qt::Key_F4}) {
        SCOPED_TRACE(key == Qt::Key_F4 ? "F4" : "Insert");
        const std::string chosen = folder_ + (key == Qt::Key_F4 ? "/ByF4" : "/ByInsert");
        prompt.QueueFile(chosen);
        location->setFocus();
        QTest::keyClick(location, key);
        EXPECT_EQ(location->text().toStdString(), chosen + ".mdb");
    }

    auto* kind = Child<QComboBox>(*screen, "cmbDBType");
    kind->setCurrentIndex(1);
    emit kind->activated(1);
    EXPECT_TRUE(location->isReadOnly());
    EXPECT_TRUE(location->text().endsWith(" / ACME0708")) << location->text().toStdString();
    EXPECT_EQ(location->placeholderText(), "The server and the database, from the alias and the year");
}

DA_ON_BOTH_ENGINES(ParameterScreenTest);

// On a desk whose system database is on the server, the step proposes a
// server company, named for the alias and year as they are typed, with no
// "..." to press.
class ServerInstallationSettingsTest : public ParameterScreenTest {};

TEST_P(ServerInstallationSettingsTest, AServerInstallationProposesItsServerNamedForTheAlias) {
    auto screen = Screen(true);
    EXPECT_EQ(Child<QComboBox>(*screen, "cmbDBType")->currentText(), wizard::kServerKindText);
    EXPECT_EQ(Child(*screen, "txtLocation")->text(), "");
    Type(*screen, "txtAbbr", "ACME");
    EXPECT_TRUE(Child(*screen, "txtLocation")->text().endsWith(" / ACME0708")) << Child(*screen, "txtLocation")->text().toStdString();
    Child<QDateEdit>(*screen, "DTPickFromDate")->setDate(QDate(2008, 4, 1));
    Child<QDateEdit>(*screen, "DTPickToDate")->setDate(QDate(2009, 3, 31));
    EXPECT_TRUE(Child(*screen, "txtLocation")->text().endsWith(" / ACME0809"));
    EXPECT_EQ(Boxes(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Server, ServerInstallationSettingsTest, testing::Values(DbKind::Server));

}  // namespace
}  // namespace veltrano::test
