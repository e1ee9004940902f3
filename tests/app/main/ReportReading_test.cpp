// The report readers over a small company on both engines: the wizard's
// company (capital 150,000.00 against cash 50,000.00 and a bank of
// 100,000.00), the supplier's bill for 100 bolts at 40.00 and a challan cum
// invoice of 40 of them at 150.00 with VAT 4 % to the customer, typed
// through the screens; every report is read back from the file its screen
// writes and compared with figures the test works out from what it typed.
// The year end is proved on the wizard's company with a journal alone.

#include <QPushButton>

#include "app/accounts/JournalRules.h"
#include "app/reports/ReportCriteria.h"
#include "app/stock/StockOutwardGrid.h"
#include "data/accounts/LedgerPosting.h"
#include "platform/config/ConfigFolders.h"
#include "platform/db/TransactionGuard.h"
#include "platform/report/QtReportOutput.h"
#include "platform/report/ReportExport.h"
#include "tests/app/main/ReportReading.h"
#include "tests/support/ExportedFiles.h"

namespace veltrano::test {
namespace {

class ReportReadingTest : public ReportReading<JourneyTest> {
protected:
    // What the documents typed here put on the books: amounts by account,
    // debit positive.
    struct Posting {
        std::string account;
        double amount;
    };

    static constexpr double kBoughtQty = 100, kBoughtRate = 40;
    static constexpr double kSoldQty = 40, kSoldRate = 150, kVatRate = 4;
    // The account the wizard makes for its head "VAT 4%", the first of its
    // tax accounts.
    static constexpr const char* kVatAccount = "DT1";

    // The customer's challan cum invoice for the bolts, drawn from the main
    // godown, with the VAT head picked through its lookup on the charges tab.
    void SaleWithVat(ModalSteps& steps) {
        Menu("mnuTSChallan_cum_Invoice");
        QWidget* screen = Screen("frmStockOutward");
        ASSERT_NE(screen, nullptr);
        StartDespatchToBuyer(*screen, "12/04/2007");
        TypeAndLeave(*screen, "txtaccount", "SD1");
        ChooseHolding(*Child<QComboBox>(*screen, "cmbSalesAccount"), "Sales");
        ClickTab(*screen, "tabSD", "&2 Item");
        auto& items = *Child<GridView>(*screen, "ssStkDspth");
        TypeInCell(items, socol::kItemCode, 1, "BOLT10");
        TypeInCell(items, socol::kQty, 1, QString::fromStdString(Amount(kSoldQty)));
        TypeInCell(items, socol::kRate, 1, QString::fromStdString(Amount(kSoldRate)));
        const QModelIndex stockCell = items.IndexOf(socol::kStock, 1);
        items.scrollTo(stockCell);
        QTest::mouseClick(items.viewport(), Qt::LeftButton, {}, items.visualRect(stockCell).center());
        QCoreApplication::processEvents();
        EXPECT_EQ(items.Model().Text(socol::kView, 1), "A") << "the stock was not allocated";

        ClickTab(*screen, "tabSD", "&4 Charges");
        steps.On("frmExtLookup", [](QDialog& lookup) {
            // The heads' lookup starts its Look In on the rate: the head is looked for by its name.
            Choose(*Child<QComboBox>(lookup, "cmbFindWhat"), "Sales Tax");
            PickInLookup(lookup, "VAT 4%");
        });
        QPushButton* taxLookup = screen->findChild<QPushButton*>("cmdlkupcode(2)");
        ASSERT_NE(taxLookup, nullptr);
        const std::size_t seenBefore = steps.Seen().size();
        QTest::mouseClick(taxLookup, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(steps.Seen().size(), seenBefore + 1) << "the tax head lookup did not open";
        prompt.Clear();
        // Asked whether to go on with a head other than the customer's own.
        prompt.QueueAnswer(Answer::Yes);
        Click(*screen, "cmdOK");
        prompt.Clear();
        CancelAsked(*screen);
    }

    // A journal of `amount` on `day` from `credit` to `debit`, numbered `number`.
    void Journal(const char* debit, const char* credit, const QString& amount, const QDate& day,
                 const std::string& number) {
        QWidget* screen = SaveTwoLineJournal(debit, credit, amount, day, number);
        ASSERT_NE(screen, nullptr);
        CancelAsked(*screen);
    }

    // The wizard's openings: the capital against the cash and the bank.
    static std::vector<Posting> Openings() { return {{"CP1", -150000}, {"CA1", 50000}, {"BK1", 100000}}; }

    // What a report's screen said on the way to its file; a report that
    // comes out says nothing.
    static std::string Said(const ReportFile& report) {
        std::string said;
        for (const std::string& m : report.messages) said += (said.empty() ? "" : " | ") + m;
        return said;
    }

    static AccountBalances Balances(const std::vector<Posting>& postings) {
        AccountBalances out;
        for (const Posting& p : postings) out[p.account] = RoundPaiseHalfAway(out[p.account] + p.amount);
        return out;
    }

    // The bill and the sale, typed; what they come to.
    void BoughtAndSold() {
        ModalSteps steps;
        PurchaseBill(steps);
        CheckStep("purchase bill");
        if (HasFatalFailure()) return;
        SaleWithVat(steps);
        CheckStep("sale");
        EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front() << ": " << prompt.LastMessage();
    }
    // How each export type of the criteria screen's list comes back: read
    // as the program it is written for reads it, or refused.
    enum class Reading { Csv, Workbook, Worksheet, Document, Own, Refused };
    static Reading ReadingOf(int type) {
        switch (ReportRequest::FormatOfPrintFileType(type)) {
            case ExportFormat::Csv: return Reading::Csv;
            case ExportFormat::Xlsx: return Reading::Workbook;
            case ExportFormat::Wk1:
            case ExportFormat::Wks:
            case ExportFormat::Wk3: return Reading::Worksheet;
            case ExportFormat::Docx: return Reading::Document;
            case ExportFormat::None: return Reading::Refused;
            default: return Reading::Own;
        }
    }

    // The sales menu's report screen with the Sales Book clicked in its tree;
    // null when it did not open or the tree lacks it.
    QWidget* OpenSalesBook() {
        Menu("mnuSales");
        QWidget* screen = Screen("frmRptCrit");
        if (!screen) return nullptr;
        auto* tree = Child<QTreeWidget>(*screen, "trvReports");
        const auto found = tree->findItems("Sales Book", Qt::MatchExactly | Qt::MatchRecursive);
        if (found.empty()) return nullptr;
        tree->scrollToItem(found.front());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found.front()).center());
        QCoreApplication::processEvents();
        return screen;
    }

    // ".csv" for CSV: the extension a file of `format` is named with.
    static std::string OwnExtension(ExportFormat format) {
        std::string extension = ExportFileKindOf(format).extension;
        for (char& c : extension)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return "." + extension;
    }

    static ReadRows RowsOf(Reading reading, const std::string& bytes) {
        switch (reading) {
            case Reading::Workbook: return WorkbookRows(bytes);
            case Reading::Worksheet: return WorksheetRows(bytes);
            case Reading::Document: return DocumentTableRows(bytes);
            default: break;
        }
        ReadRows rows;
        for (const auto& record : CsvRecords(bytes)) {
            rows.emplace_back();
            for (const std::string& field : record) rows.back().push_back({field, std::nullopt});
        }
        return rows;
    }

    // The CSV's records against the rows read back from another format:
    // the same rows (blank ones aside), each cell the field's text or, in a
    // number cell, the figure the field shows (a date as its day count).
    // `numeric`: every figure and date is a number cell.
    static void ExpectCsvRows(const std::string& csv, const ReadRows& read, bool numeric, const std::string& what) {
        std::vector<std::vector<std::string>> want;
        for (auto r : CsvRecords(csv)) {
            while (!r.empty() && r.back().empty()) r.pop_back();
            if (!r.empty()) want.push_back(r);
        }
        ReadRows got;
        for (auto r : read) {
            while (!r.empty() && r.back().text.empty() && !r.back().number) r.pop_back();
            if (!r.empty()) got.push_back(r);
        }
        ASSERT_EQ(got.size(), want.size()) << what;
        const QDate dayZero(1899, 12, 30);
        for (std::size_t r = 0; r < want.size(); ++r) {
            ASSERT_EQ(got[r].size(), want[r].size()) << what << " row " << r;
            for (std::size_t c = 0; c < want[r].size(); ++c) {
                const std::string& field = want[r][c];
                const ReadCell& cell = got[r][c];
                const bool figure = CellAmount(field) && field.find('.') != std::string::npos;
                if (cell.number) {
                    if (IsShownDate(field)) {
                        const QDate day = QDate::fromString(QString::fromStdString(TrimmedCell(field)), "dd/MM/yyyy");
                        EXPECT_DOUBLE_EQ(*cell.number, static_cast<double>(dayZero.daysTo(day))) << what << " " << field;
                    } else {
                        ASSERT_TRUE(CellAmount(field)) << what << " row " << r << ": " << field << " read as a number";
                        EXPECT_DOUBLE_EQ(*cell.number, *CellAmount(field)) << what << " row " << r;
                    }
                } else {
                    EXPECT_EQ(cell.text, field) << what << " row " << r << " column " << c;
                    EXPECT_FALSE(numeric && (figure || IsShownDate(field)))
                        << what << " row " << r << ": " << field << " written as text";
                }
            }
        }
    }

    const double bought = RoundPaiseHalfAway(kBoughtQty * kBoughtRate);
    const double taxable = RoundPaiseHalfAway(kSoldQty * kSoldRate);
    const double vat = RoundPaiseHalfAway(taxable * kVatRate / 100);
    const double invoiced = RoundPaiseHalfAway(taxable + vat);
    const double leftQty = kBoughtQty - kSoldQty;
    const double leftValue = RoundPaiseHalfAway(leftQty * kBoughtRate);
};

// The trial balance lists each account with its opening, its turnover and
// its closing balance on the right side, the totals agreeing; the customer's
// ledger closes on the invoice; the ageing holds the invoice in the band of
// its age on each day it is taken to; the sales book and the VAT report show
// the invoice's taxable value, its VAT and its total; the stock statement
// the bolts left in the godown at their cost.
TEST_P(ReportReadingTest, EachReportReadsBackWhatTheDocumentsPutOnTheBooks) {
    FirstRun();
    if (HasFatalFailure()) return;
    BoughtAndSold();
    if (HasFatalFailure()) return;

    // The wizard's VAT head posts its tax to the tax account the wizard
    // made for it; the sale keeps the taxable value.
    std::vector<Posting> postings = Openings();
    postings.insert(postings.end(), {{"PU1", bought}, {"SC1", -bought}, {"SD1", invoiced}, {"SA1", -taxable},
                                     {kVatAccount, -vat}});
    const AccountBalances closing = Balances(postings);
    {
        SCOPED_TRACE("trial balance");
        const TrialBalanceFigures tb = ReadTrialBalance();
        EXPECT_EQ(Said(tb), "");
        Print("trial balance", ExpectTrialBalance(tb, Balances(Openings()), closing));
    }
    {
        SCOPED_TRACE("customer's ledger");
        const LedgerFigures ledger = ReadLedger("Assets", "Sundry Debtors", "Sharma");
        EXPECT_EQ(Said(ledger), "");
        EXPECT_EQ(ledger.account, "SD1  Sharma Stores") << ledger.file;
        ASSERT_EQ(ledger.rows.size(), 1u) << ledger.file;
        EXPECT_EQ(ledger.rows[0].date, "12/04/2007");
        EXPECT_DOUBLE_EQ(ledger.rows[0].debit, invoiced);
        EXPECT_DOUBLE_EQ(ledger.totalDebit, invoiced);
        EXPECT_DOUBLE_EQ(ledger.totalCredit, 0);
        EXPECT_DOUBLE_EQ(ledger.SignedClosing(), closing.at("SD1")) << ledger.file;
        Print("customer's ledger", {"invoice " + Amount(ledger.rows[0].debit) + " Dr", "closing " +
                                                                                         Amount(ledger.closing) + " " +
                                                                                         ledger.closingSide});
    }
    {
        // Due on the day of the invoice, 12/04/2007: the band it stands in
        // moves with the day the ageing is taken up to.
        const struct {
            QDate upto;
            const char* band;
            double AgeingRow::*amount;
        } days[] = {
            {QDate(2007, 4, 30), "0-30", &AgeingRow::upTo30},      {QDate(2007, 5, 20), "31-60", &AgeingRow::upTo60},
            {QDate(2007, 6, 20), "61-90", &AgeingRow::upTo90},     {QDate(2007, 8, 20), "91-180", &AgeingRow::upTo180},
            {QDate(2007, 12, 31), "Over 180", &AgeingRow::over180},
        };
        std::vector<std::string> shown;
        for (const auto& day : days) {
            SCOPED_TRACE(std::string("receivables ageing in ") + day.band);
            const AgeingFigures ageing = ReadReceivablesAgeing(day.upto);
            EXPECT_EQ(Said(ageing), "");
            const AgeingParty* party = ageing.Party("SD1");
            ASSERT_NE(party, nullptr) << ageing.file;
            ASSERT_EQ(party->bills.size(), 1u) << ageing.file;
            const AgeingRow& bill = party->bills[0];
            EXPECT_DOUBLE_EQ(bill.*day.amount, invoiced) << ageing.file;
            EXPECT_DOUBLE_EQ(bill.upTo30 + bill.upTo60 + bill.upTo90 + bill.upTo180 + bill.over180, invoiced)
                << ageing.file;
            EXPECT_DOUBLE_EQ(bill.pending, invoiced);
            EXPECT_DOUBLE_EQ(party->total.*day.amount, invoiced);
            EXPECT_DOUBLE_EQ(ageing.total.pending, invoiced);
            shown.push_back("up to " + day.upto.toString("dd/MM/yyyy").toStdString() + ": " + party->party +
                            " bill " + bill.bill + " " + day.band + " " + Amount(bill.*day.amount) + " pending " +
                            Amount(bill.pending));
        }
        Print("receivables ageing", shown);
    }
    {
        SCOPED_TRACE("sales book");
        const SalesBookFigures book = ReadSalesBook();
        EXPECT_EQ(Said(book), "");
        ASSERT_EQ(book.rows.size(), 1u) << book.file;
        EXPECT_EQ(book.rows[0].party, "Sharma Stores");
        EXPECT_DOUBLE_EQ(book.rows[0].subTotal, taxable);
        EXPECT_DOUBLE_EQ(book.rows[0].tax, vat);
        EXPECT_DOUBLE_EQ(book.rows[0].total, invoiced);
        EXPECT_DOUBLE_EQ(book.total, invoiced);
        Print("sales book", {book.rows[0].invoiceNo + " " + Amount(book.rows[0].subTotal) + " + " +
                             Amount(book.rows[0].tax) + " = " + Amount(book.rows[0].total)});
    }
    {
        SCOPED_TRACE("VAT report");
        const VatFigures report = ReadVatReport();
        EXPECT_EQ(Said(report), "");
        ASSERT_EQ(report.rows.size(), 1u) << report.file;
        EXPECT_EQ(report.rows[0].taxHead, "VAT 4%");
        EXPECT_DOUBLE_EQ(report.rows[0].taxable, taxable);
        EXPECT_DOUBLE_EQ(report.rows[0].tax, vat);
        EXPECT_DOUBLE_EQ(report.tax, vat);
        EXPECT_DOUBLE_EQ(report.total, invoiced);
        Print("VAT report", {"VAT 4% on " + Amount(report.taxable) + ": " + Amount(report.tax)});
    }
    {
        SCOPED_TRACE("stock statement");
        const StockFigures stock = ReadStockStatement();
        EXPECT_EQ(Said(stock), "");
        const StockRow* bolts = stock.Row("BOLT10", "Main Godown");
        ASSERT_NE(bolts, nullptr) << stock.file;
        EXPECT_DOUBLE_EQ(bolts->opening, 0);
        EXPECT_DOUBLE_EQ(bolts->inward, kBoughtQty);
        EXPECT_DOUBLE_EQ(bolts->outward, kSoldQty);
        EXPECT_DOUBLE_EQ(bolts->closing, leftQty);
        EXPECT_DOUBLE_EQ(bolts->value, leftValue);
        EXPECT_DOUBLE_EQ(stock.totalValue, leftValue);
        Print("stock statement", {"BOLT10 Main Godown in " + Amount(bolts->inward) + " out " + Amount(bolts->outward) +
                                  " closing " + Amount(bolts->closing) + " value " + Amount(bolts->value)});
    }
}

// Every type of the report screen's export list over the sales book, and
// the trial balance through its own list and its window's Export: the CSV
// has the column headings and the company's name as typed, not letter
// spaced; the workbook, the 1-2-3 worksheets and the word processor
// document hold the CSV's rows, figures and dates as numbers where the
// format has them; a type that cannot be written says so before any file
// name is asked.
TEST_P(ReportReadingTest, EveryExportTypeHoldsTheRowsOfTheCsv) {
    FirstRun();
    if (HasFatalFailure()) return;
    BoughtAndSold();
    if (HasFatalFailure()) return;

    prompt.Clear();
    QWidget* screen = OpenSalesBook();
    ASSERT_NE(screen, nullptr);
    auto* types = Child<QComboBox>(*screen, "cmbtofile");
    ASSERT_EQ(types->count(), 27);
    std::map<int, std::string> written;
    for (int type = 0; type < types->count(); ++type) {
        SCOPED_TRACE(types->itemText(type).toStdString());
        Choose(*types, types->itemText(type));
        prompt.Clear();
        const std::string path = FreshFile("sales-book-" + std::to_string(type),
                                           OwnExtension(ReportRequest::FormatOfPrintFileType(type)).c_str());
        prompt.QueueFile(path);
        if (type == 5) {  // character separated: the separator and quote asked
            prompt.QueueInput(",");
            prompt.QueueInput("\"");
        }
        Click(*screen, "cmdtofile");
        if (ReadingOf(type) == Reading::Refused) {
            EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::SaveFile), 0u) << "a file name was asked for";
            EXPECT_EQ(prompt.LastMessage(), ReportRequest::UnavailableTypeMessage(type));
            EXPECT_FALSE(std::filesystem::exists(path));
            prompt.Clear();
            continue;
        }
        EXPECT_EQ(Shown(), std::vector<std::string>{}) << prompt.LastMessage();
        written[type] = WrittenFile(path);
        EXPECT_FALSE(written[type].empty());
    }
    CloseScreen(*screen);

    const std::string& csv = written[4];
    const auto records = CsvRecords(csv);
    ASSERT_GE(records.size(), 3u) << csv;
    EXPECT_EQ(TrimmedCell(records[0][0]), kCompanyName) << csv;
    EXPECT_EQ(records[1], (std::vector<std::string>{"Date", "Invoice No", "Party", "Sub Total", "Sales Tax", "Other",
                                                    "Round Off", "Total", "To Sales A/c"}))
        << csv;
    EXPECT_EQ(ReadSalesBookFile(csv).total, invoiced) << csv;
    for (const auto& [type, bytes] : written) {
        const Reading reading = ReadingOf(type);
        if (reading == Reading::Own) continue;
        SCOPED_TRACE("sales book type " + std::to_string(type));
        ReadRows rows;
        ASSERT_NO_THROW(rows = RowsOf(reading, bytes));
        ExpectCsvRows(csv, rows, reading == Reading::Workbook || reading == Reading::Worksheet,
                      "sales book type " + std::to_string(type));
    }
    EXPECT_EQ(written[26].rfind("%PDF", 0), 0u) << "the list's PDF";
    // The workbook's numbers carry the report's picture.
    const auto book = Unzipped(written[19]);
    EXPECT_NE(book.at("xl/styles.xml").find("formatCode=\"#0.00\""), std::string::npos);
    EXPECT_NE(book.at("xl/styles.xml").find("formatCode=\"dd/mm/yyyy\""), std::string::npos);

    // The trial balance: its screen's own list to CSV, then its window's
    // Export to the other programs' formats.
    const TrialBalanceFigures tb = ReadTrialBalance();
    ASSERT_FALSE(tb.rows.empty()) << tb.file;
    const auto tbRecords = CsvRecords(tb.file);
    ASSERT_GE(tbRecords.size(), 2u);
    EXPECT_EQ(TrimmedCell(tbRecords[0][0]), kCompanyName) << tb.file;
    EXPECT_EQ(tbRecords[1], (std::vector<std::string>{"Code", "Account", "Opening Dr", "Opening Cr", "Debit", "Credit",
                                                      "Closing Dr", "Closing Cr"}))
        << tb.file;
    Menu("mnuRTrialBalance");
    QWidget* ledger = Screen("Ledger");
    ASSERT_NE(ledger, nullptr);
    Click(*ledger, "cmdSelectAll");
    Click(*ledger, "cmdledger");
    Click(*ledger, "cmdonscreen");
    QCoreApplication::processEvents();
    ReportViewer* viewer = QtReportOutput::Instance().Viewer();
    ASSERT_NE(viewer, nullptr) << prompt.LastMessage();
    for (const auto& [format, reading] : {std::pair{ExportFormat::Csv, Reading::Csv},
                                          std::pair{ExportFormat::Xlsx, Reading::Workbook},
                                          std::pair{ExportFormat::Wk1, Reading::Worksheet},
                                          std::pair{ExportFormat::Docx, Reading::Document}}) {
        const std::string what = "trial balance " + ExportFileKindOf(format).extension;
        const std::string path = FreshFile("trial-balance-window", OwnExtension(format).c_str());
        ASSERT_TRUE(viewer->ExportTo(path, format).ok) << what;
        ReadRows rows;
        ASSERT_NO_THROW(rows = RowsOf(reading, WrittenFile(path))) << what;
        ExpectCsvRows(tb.file, rows, reading == Reading::Workbook || reading == Reading::Worksheet, what);
    }
    viewer->close();
    CloseScreen(*ledger);
}

// Whatever the type list says, a typed name's extension decides what is
// written, on the File button of a report screen and on its window's
// Export alike; an extension the program does not write is refused in words
// and no file is made; a bare name takes the list's type and its extension.
TEST_P(ReportReadingTest, ATypedNamesExtensionDecidesTheFileOnEveryOutput) {
    FirstRun();
    if (HasFatalFailure()) return;
    BoughtAndSold();
    if (HasFatalFailure()) return;

    enum class Kind { Pdf, Csv, Text, Tab, Html, Workbook, Refused };
    const std::vector<std::string> headings{"Date",  "Invoice No", "Party", "Sub Total", "Sales Tax", "Other",
                                            "Round Off", "Total", "To Sales A/c"};
    const auto expectKind = [&](Kind kind, const std::string& path, const std::string& what) {
        SCOPED_TRACE(what);
        if (kind == Kind::Refused) {
            EXPECT_FALSE(std::filesystem::exists(path));
            EXPECT_NE(prompt.LastMessage().find("cannot be saved as a .xls file"), std::string::npos)
                << prompt.LastMessage();
            EXPECT_NE(prompt.LastMessage().find(".pdf, .csv, .txt, .tsv"), std::string::npos) << prompt.LastMessage();
            return;
        }
        const std::string bytes = WrittenFile(path);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(bytes.rfind("%PDF", 0) == 0, kind == Kind::Pdf);
        EXPECT_EQ(bytes.rfind("PK", 0) == 0, kind == Kind::Workbook);
        EXPECT_EQ(bytes.find("</html>") != std::string::npos, kind == Kind::Html);
        const bool tabbed = bytes.find("Date\tInvoice No\tParty") != std::string::npos;
        EXPECT_EQ(tabbed, kind == Kind::Tab);
        if (kind == Kind::Csv) {
            const auto records = CsvRecords(bytes);
            ASSERT_GE(records.size(), 2u) << bytes;
            EXPECT_EQ(records[1], headings) << bytes;
        }
        if (kind == Kind::Text) {
            EXPECT_NE(bytes.find("Invoice No"), std::string::npos) << bytes;
            EXPECT_EQ(bytes.find("\",\""), std::string::npos) << bytes;
        }
    };
    struct Case {
        const char* extension;
        Kind kind;
    };
    const Case cases[] = {{".pdf", Kind::Pdf},   {".PDF", Kind::Pdf},      {".csv", Kind::Csv},
                          {".txt", Kind::Text},  {".tsv", Kind::Tab},      {".htm", Kind::Html},
                          {".html", Kind::Html}, {".xlsx", Kind::Workbook}, {".xls", Kind::Refused}};

    prompt.Clear();
    QWidget* screen = OpenSalesBook();
    ASSERT_NE(screen, nullptr);
    auto* types = Child<QComboBox>(*screen, "cmbtofile");
    Choose(*types, "2 - Text");
    for (const Case& c : cases) {
        const std::string path = FreshFile("typed-file", c.extension);
        prompt.Clear();
        prompt.QueueFile(path);
        Click(*screen, "cmdtofile");
        EXPECT_EQ(prompt.LastFileRequest().startPath, DataFolder().string()) << "the dialog opens in the data folder";
        if (c.kind != Kind::Refused) {
            EXPECT_EQ(Shown(), std::vector<std::string>{}) << prompt.LastMessage();
        }
        expectKind(c.kind, path, std::string("File as ") + c.extension);
    }
    // A bare name is given the list's type and says so.
    const std::string bare = FreshFile("typed-bare", "");
    prompt.Clear();
    prompt.QueueFile(bare);
    Click(*screen, "cmdtofile");
    EXPECT_FALSE(std::filesystem::exists(bare));
    expectKind(Kind::Text, bare + ".TXT", "File with a bare name");

    // PDF is on the list and writes a PDF under its own extension.
    Choose(*types, "26 - PDF");
    const std::string listed = FreshFile("typed-listed", "");
    prompt.Clear();
    prompt.QueueFile(listed);
    Click(*screen, "cmdtofile");
    expectKind(Kind::Pdf, listed + ".PDF", "the list's PDF");

    prompt.Clear();
    Click(*screen, "cmdonscreen");
    QCoreApplication::processEvents();
    ReportViewer* viewer = QtReportOutput::Instance().Viewer();
    ASSERT_NE(viewer, nullptr) << prompt.LastMessage();
    for (const Case& c : cases) {
        const std::string path = FreshFile("typed-export", c.extension);
        prompt.Clear();
        // The dialog's list says PDF, as it did when a .xlsx came out a PDF.
        EXPECT_EQ(viewer->ExportTo(path, ExportFormat::Pdf).ok, c.kind != Kind::Refused) << c.extension;
        expectKind(c.kind, path, std::string("Export as ") + c.extension);
    }
    viewer->close();
    CloseScreen(*screen);
}

// Openings brought 25,000.00 short on the capital's side after the company
// was made (the wizard makes none that do not tally; the chart of accounts
// keeps each opening as typed): the trial balance's difference line reads
// back on the shorter side, and the totals agree.
TEST_P(ReportReadingTest, OpeningsThatDoNotTallyReadBackWithTheirDifferenceLine) {
    FirstRun();
    if (HasFatalFailure()) return;
    {
        Connection& books = *Current().g.gCompanyDb;
        TransactionGuard edit(books);
        ASSERT_TRUE(ledger::SetOpeningBalance(books, "CP1", 125000, true));
        edit.Commit();
    }
    const TrialBalanceFigures tb = ReadTrialBalance();
    EXPECT_EQ(Said(tb), "");
    ASSERT_TRUE(tb.difference) << tb.file;
    EXPECT_EQ(tb.difference->title, "Difference in Opening Balances");
    EXPECT_DOUBLE_EQ(tb.difference->openingDr, 0);
    EXPECT_DOUBLE_EQ(tb.difference->openingCr, 25000);
    EXPECT_DOUBLE_EQ(tb.difference->closingCr, 25000);
    EXPECT_DOUBLE_EQ(tb.total.openingDr, 150000);
    EXPECT_DOUBLE_EQ(tb.total.openingCr, 150000);
    ASSERT_NE(tb.Row("CP1"), nullptr) << tb.file;
    EXPECT_DOUBLE_EQ(tb.Row("CP1")->Opening(), -125000);
    Print("trial balance of openings that do not tally",
          {tb.difference->title + ": " + Amount(tb.difference->openingCr) + " Cr",
           "totals " + Amount(tb.total.openingDr) + " Dr " + Amount(tb.total.openingCr) + " Cr"});
}

// The final accounts take closing stock as the user posts it: before, each
// statement says that stock valuation puts the bolts left at their
// cost and names the journal that brings it in; once that journal is typed,
// the trading account carries the stock into the gross profit, the profit
// and loss account the profit into the balance sheet, which balances.
TEST_P(ReportReadingTest, TheFinalAccountsCarryTheClosingStockPostedIntoTheProfit) {
    FirstRun();
    if (HasFatalFailure()) return;
    BoughtAndSold();
    if (HasFatalFailure()) return;
    const QDate yearEnd(2008, 3, 31);
    // The VAT goes to its own account, not into the sale.
    const double withoutStock = RoundPaiseHalfAway(taxable - bought);
    const double grossProfit = RoundPaiseHalfAway(taxable + leftValue - bought);
    {
        SCOPED_TRACE("closing stock not posted");
        const FinalAccountsFigures accounts = ReadFinalAccounts(yearEnd);
        EXPECT_FALSE(accounts.closingStock) << accounts.trading.file;
        EXPECT_EQ(accounts.grossProfit, withoutStock) << accounts.trading.file;
        const std::string note = "Closing stock is not posted: stock valuation puts the cost of the stock on hand on " +
                                 yearEnd.toString("dd/MM/yyyy").toStdString() + " at " +
                                 FormatNumber(leftValue, "#,##0.00") + ".";
        for (const StatementFigures* statement : {&accounts.trading, &accounts.profitLoss, &accounts.balanceSheet}) {
            ASSERT_FALSE(statement->notes.empty()) << statement->file;
            EXPECT_EQ(statement->notes.front(), note) << statement->file;
        }
        Print("final accounts without closing stock", {"gross profit " + Amount(accounts.grossProfit.value_or(0)),
                                                       accounts.trading.notes.front()});
    }
    Journal("CK1", "CS1", QString::fromStdString(Amount(leftValue)), yearEnd, "J3/001");
    if (HasFatalFailure()) return;
    const FinalAccountsFigures accounts = ReadFinalAccounts(yearEnd);
    EXPECT_EQ(accounts.closingStock, leftValue) << accounts.trading.file;
    EXPECT_EQ(accounts.grossProfit, grossProfit) << accounts.trading.file;
    EXPECT_FALSE(accounts.grossLoss) << accounts.trading.file;
    EXPECT_EQ(accounts.netProfit, grossProfit) << accounts.profitLoss.file;
    EXPECT_FALSE(accounts.netLoss) << accounts.profitLoss.file;
    EXPECT_FALSE(accounts.balanceSheetDifference) << accounts.balanceSheet.file;
    for (const StatementFigures* statement : {&accounts.trading, &accounts.profitLoss, &accounts.balanceSheet}) {
        EXPECT_TRUE(statement->notes.empty()) << statement->file;
    }
    // Cash, bank, the customer and the stock against the capital, the
    // supplier and the profit.
    const double assets = 50000 + 100000 + invoiced + leftValue;
    EXPECT_DOUBLE_EQ(accounts.balanceSheet.LeftTotal(), assets) << accounts.balanceSheet.file;
    EXPECT_DOUBLE_EQ(accounts.balanceSheet.RightTotal(), assets) << accounts.balanceSheet.file;
    EXPECT_EQ(accounts.balanceSheet.Amount("Net Profit"), grossProfit) << accounts.balanceSheet.file;
    EXPECT_EQ(accounts.balanceSheet.Amount("Closing Stock"), leftValue) << accounts.balanceSheet.file;
    Print("final accounts", {"closing stock " + Amount(accounts.closingStock.value_or(0)),
                             "gross profit " + Amount(accounts.grossProfit.value_or(0)),
                             "net profit " + Amount(accounts.netProfit.value_or(0)),
                             "balance sheet " + Amount(accounts.balanceSheet.LeftTotal()) + " | " +
                                 Amount(accounts.balanceSheet.RightTotal())});
}

// An input-tax credit (a debit on the VAT account, of the liabilities'
// duties and taxes) stands on the balance sheet's assets side under an
// assets heading, never under "Liabilities", and the sides still agree.
TEST_P(ReportReadingTest, AnInputTaxCreditStandsAmongTheAssetsUnderAnAssetsHeading) {
    FirstRun();
    if (HasFatalFailure()) return;
    const QDate yearEnd(2008, 3, 31);
    Journal(kVatAccount, "CP1", "500.00", yearEnd, "J3/001");
    if (HasFatalFailure()) return;
    const FinalAccountsFigures accounts = ReadFinalAccounts(yearEnd);
    const std::vector<StatementLine>& lines = accounts.balanceSheet.lines;
    std::size_t credit = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rightAmount == 500.0 && !lines[i].rightTitle.empty()) credit = i;
    ASSERT_LT(credit, lines.size()) << accounts.balanceSheet.file;
    ASSERT_GT(credit, 0u) << accounts.balanceSheet.file;
    EXPECT_EQ(lines[credit - 1].rightTitle, "Current Assets") << accounts.balanceSheet.file;
    for (const StatementLine& l : lines) EXPECT_NE(l.rightTitle, "Liabilities") << accounts.balanceSheet.file;
    // The cash, the bank and the credit against the capital it was journalled from.
    EXPECT_DOUBLE_EQ(accounts.balanceSheet.RightTotal(), 150500) << accounts.balanceSheet.file;
    EXPECT_DOUBLE_EQ(accounts.balanceSheet.LeftTotal(), 150500) << accounts.balanceSheet.file;
    Print("an input-tax credit on the balance sheet",
          {lines[credit - 1].rightTitle + " / " + lines[credit].rightTitle + " " + Amount(500)});
}

// Next Financial Year through its menu, then the new year opened through the
// chooser: its trial balance opens on the old year's closing balances of the
// balance sheet's accounts, the sales closed into the net profit account.
TEST_P(ReportReadingTest, TheNewYearsTrialBalanceOpensOnTheOldYearsClosingBalances) {
    FirstRun();
    if (HasFatalFailure()) return;
    // A sale on the customer's account.
    Journal("SD1", "SA1", "1000", QDate(2007, 4, 10), "J4/001");
    if (HasFatalFailure()) return;
    std::vector<Posting> postings = Openings();
    postings.insert(postings.end(), {{"SD1", 1000}, {"NP1", -1000}});
    const AccountBalances closing = Balances(postings);

    const std::vector<std::string> lines = RunNextFinancialYear();
    ASSERT_FALSE(lines.empty());
    ASSERT_EQ(lines.back(), "New Financial Year Created") << prompt.LastMessage();
    OpenYear("2008-2009");
    if (HasFatalFailure()) return;
    EXPECT_EQ(Current().g.gFYFrom, *Date::FromParts(2008, 4, 1));

    const TrialBalanceFigures tb = ReadTrialBalance("new-year-trial-balance");
    EXPECT_EQ(Said(tb), "");
    // Opened on the old year's closing balances, with no turnover yet.
    Print("new year's trial balance", ExpectTrialBalance(tb, closing, closing));
}

JOURNEYS_ON_BOTH_ENGINES(ReportReadingTest);

}  // namespace
}  // namespace veltrano::test
