// The wizards' frame without windows: range addresses, the step checks, the outcomes written
// into the sheet and saved as a copy, and the navigation between steps.
#include "exchange/spreadsheet/ImportWizardLogic.h"
#include "exchange/spreadsheet/ImportWizardLogicLinks.h"

#include "platform/sheet/Worksheet.h"
#include "platform/sheet/XlsxWriter.h"

#include "platform/sheet/SheetFiles.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>

namespace ordivo::exchange {
namespace {

using sheet::CellArea;

// Corners count from 0, row before column: $C$5:$F$9 is block(4, 2, 8, 5). A single cell has two
// equal corners.
CellArea block(int r1, int c1, int r2, int c2) {
    return {{r1, c1, true, true}, {r2, c2, true, true}};
}

struct AddressCase {
    const char* id;
    const char* address;
    // The areas are compared whole and in order, and an empty list stands for an address that
    // gives none.
    SheetArea expected;
};

// A range drawn from its lower right corner comes out with its corners in the usual order. A
// half-written address such as "$C$5:" gives no area at all, not the one cell that could be read.
const AddressCase kAddresses[] = {
    {"block", "$C$5:$F$9", {block(4, 2, 8, 5)}},
    {"one_cell", "$A$1", {block(0, 0, 0, 0)}},
    {"two_blocks", "$A$1:$B$2,$D$4", {block(0, 0, 1, 1), block(3, 3, 3, 3)}},
    {"drawn_upwards", "$F$9:$C$5", {block(4, 2, 8, 5)}},
    {"empty", "", {}},
    {"not_an_address", "Foglio1", {}},
    {"half_an_address", "$C$5:", {}},
};

class AddressTable : public ::testing::TestWithParam<AddressCase> {};

TEST_P(AddressTable, GivesTheAreasOfThePickersAddress) {
    EXPECT_EQ(areaFromAddress(QString::fromLatin1(GetParam().address)), GetParam().expected);
}

// The id becomes part of the test's name, so ids must be unique and keep to ASCII letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Addresses, AddressTable, ::testing::ValuesIn(kAddresses),
                         [](const auto& info) { return std::string(info.param.id); });

// Step 1.

struct Step1Case {
    const char* id;
    WizardKind kind;
    // Book and sheet are set separately, so that a case can lack the book alone and show which
    // check comes first.
    bool book;
    bool sheet;
    const char* address;
    const char* message;  // nullptr: the step may be left
};

// Only the start of the message, which the cases share; the hint that follows it is compared in
// full by its own test below.
const char* const kInvalid = "Area di importazione non valida.";
// The checks run in the order book, sheet, area. Price lists and invoices need three columns and
// clients two: A to B passes for clients only. In two_blocks each block has three columns, so it
// is the second block that is refused. The last case has more rows than a 16-bit number can count.
const Step1Case kStep1[] = {
    {"no_book", WizardKind::Clients, false, false, "", "File Excel non caricato."},
    {"no_book_first", WizardKind::Clients, false, true, "$A$1:$C$3", "File Excel non caricato."},
    {"no_sheet", WizardKind::Clients, true, false, "$A$1:$C$3", "Foglio di lavoro non caricato."},
    {"no_area", WizardKind::Clients, true, true, "",
     "Area di importazione non correttamente specificata."},
    {"two_blocks", WizardKind::Clients, true, true, "$A$1:$C$3,$E$1:$G$3", kInvalid},
    {"two_columns_prices", WizardKind::PriceList, true, true, "$A$1:$B$9", kInvalid},
    {"two_columns_invoices", WizardKind::Invoices, true, true, "$A$1:$B$9", kInvalid},
    {"two_columns_clients", WizardKind::Clients, true, true, "$A$1:$B$9", nullptr},
    {"one_column_clients", WizardKind::Clients, true, true, "$A$1:$A$9", kInvalid},
    {"three_columns_prices", WizardKind::PriceList, true, true, "$C$5:$E$40000", nullptr},
};

class Step1Table : public ::testing::TestWithParam<Step1Case> {};

TEST_P(Step1Table, ReportsTheFirstMissingPiece) {
    const Step1Case& c = GetParam();
    test::ScriptedPrompter boxes;
    // The box is queued only when one is expected, so a passing case starts with nothing scripted.
    if (c.message) boxes.expectMsgBox(ui::vbOK, QString::fromUtf8(c.message));
    const bool ok = ControllaPasso1(c.kind, c.book, c.sheet,
                                    areaFromAddress(QString::fromLatin1(c.address)), boxes);
    EXPECT_EQ(ok, c.message == nullptr);
    if (c.message) {
        // ASSERT and not EXPECT, because the next line reads the first box and must not run
        // without one.
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].icon(), ui::vbInformation);
    }
}

INSTANTIATE_TEST_SUITE_P(Step1, Step1Table, ::testing::ValuesIn(kStep1),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(ControllaPasso1, TheRefusalCarriesTheWizardsHint) {
    test::ScriptedPrompter boxes;
    // No text is given here, since the whole prompt is compared below, including the carriage
    // return before the hint.
    boxes.expectMsgBox(ui::vbOK);
    ControllaPasso1(WizardKind::Clients, true, true, areaFromAddress("$A$1:$A$2"), boxes);
    EXPECT_EQ(boxes.shown()[0].prompt,
              "Area di importazione non valida.\r( Deve essere un unica area con almeno 2 "
              "colonne per importare almeno i campi obbligatori Codice, Ragione Sociale )");
}

// Step 3: the result column. The range is B2:C5; the result column is D.

struct ResultColumnCase {
    const char* id;
    const char* letter;
    bool headings;
    int valueRow;  // from 0; -1 for none
    // A fragment of the expected text, nullptr when no box may appear; the answer is then 0 and
    // unused.
    const char* box;
    int answer;
    // For the overwrite question this follows the answer: Yes goes on, No stays.
    bool expected;
};

const char* const kOverwrite = "contiene dei valori che verranno sovrascritti.";
// Counted from 0, the range's rows are 1 to 4. Row 1 matters only when it is data and not
// headings; row 4, the last, still counts; rows 0 and 5 lie outside and raise no question. With no
// column chosen the box only informs, and the step is refused.
const ResultColumnCase kResultColumn[] = {
    {"none_chosen", "", false, -1,
     "Occorre specificare la colonna in cui riportare i risultati dell'importazione.", ui::vbOK,
     false},
    {"empty_column", "D", true, -1, nullptr, 0, true},
    {"heading_row_only", "D", true, 1, nullptr, 0, true},
    {"heading_row_is_data", "D", false, 1, kOverwrite, ui::vbNo, false},
    {"data_row_yes", "D", true, 3, kOverwrite, ui::vbYes, true},
    {"data_row_no", "D", true, 4, kOverwrite, ui::vbNo, false},
    {"below_the_range", "D", true, 5, nullptr, 0, true},
    {"above_the_range", "D", true, 0, nullptr, 0, true},
};

class ResultColumnTable : public ::testing::TestWithParam<ResultColumnCase> {};

TEST_P(ResultColumnTable, AsksOnlyAboutValuesTheAnalysisWouldOverwrite) {
    const ResultColumnCase& c = GetParam();
    sheet::Worksheet sheet(QStringLiteral("Dati"));
    // Column B gets text in the range's four rows, so the sheet is not empty even when column D
    // is.
    for (int r = 1; r <= 4; ++r) sheet.setText(r, 1, QStringLiteral("C%1").arg(r));
    // Column 3 counted from 0 is D, the letter passed in every case that chooses a column.
    if (c.valueRow >= 0) sheet.setText(c.valueRow, 3, QStringLiteral("vecchio"));
    test::ScriptedPrompter boxes;
    if (c.box) boxes.expectMsgBox(c.answer, QString::fromUtf8(c.box));
    EXPECT_EQ(ControllaColonnaRisultati(sheet, areaFromAddress("$B$2:$C$5"), c.headings,
                                        QString::fromLatin1(c.letter), boxes),
              c.expected);
    // Counting the boxes also catches a question asked where none was expected.
    EXPECT_EQ(boxes.shown().size(), c.box ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(ResultColumn, ResultColumnTable, ::testing::ValuesIn(kResultColumn),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(ColonnaRisultati, OnlyTheLettersAToZ) {
    EXPECT_EQ(colonnaRisultati("A"), 0);
    EXPECT_EQ(colonnaRisultati("Z"), 25);
    // "[" is the character right after "Z", so it catches an upper bound that is one too high.
    // "AA" is refused as well: a result column cannot lie beyond Z.
    for (const char* bad : {"", "AA", "a", "1", "["}) EXPECT_EQ(colonnaRisultati(bad), -1) << bad;
}

struct ProposedColumnCase {
    // The sheet is the same in every case; only the range changes.
    const char* id;
    const char* address;
    const char* expected;
};

// The sheet holds B2:C5, a note in E3 and one in F9 below every range.
const ProposedColumnCase kProposedColumn[] = {
    {"next_to_the_range", "$B$2:$C$5", "D"},
    {"data_beside_skipped", "$B$2:$B$5", "D"},
    {"a_note_in_the_rows_skipped", "$B$2:$D$5", "F"},
    {"below_the_rows_ignored", "$B$2:$E$5", "F"},
    {"ends_at_z", "$B$2:$Y$5", "Z"},
    {"none_left", "$B$2:$Z$5", ""},
    {"no_range", "", ""},
};

class ProposedColumnTable : public ::testing::TestWithParam<ProposedColumnCase> {};

// The search starts right of the range and looks only at the range's rows. For B2:B5 column C is
// full, so D is proposed; for B2:D5 the note in E3 rules out E, so F is.
TEST_P(ProposedColumnTable, TheFirstColumnRightOfTheRangeEmptyInItsRows) {
    sheet::Worksheet sheet(QStringLiteral("Dati"));
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 2; ++c) sheet.setText(r, c, QStringLiteral("x"));
    // Counted from 0, this is E3, within the rows 2 to 5 of the ranges, while the next one is F9,
    // below them, and must not rule out F.
    sheet.setText(2, 4, QStringLiteral("nota"));
    sheet.setText(8, 5, QStringLiteral("sotto"));
    // An empty string means no proposal: either there is no range, or it ends at Z and no single
    // letter is left.
    EXPECT_EQ(colonnaRisultatiProposta(sheet, areaFromAddress(GetParam().address)),
              QString::fromLatin1(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(ResultColumn, ProposedColumnTable, ::testing::ValuesIn(kProposedColumn),
                         [](const auto& info) { return std::string(info.param.id); });

// Step 4.

TEST(ValidaAnalisi, NothingAnalysedIsRefused) {
    test::ScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, "Analisi non effettuata o nulla da importare");
    // All counts are zero, which is refused with a plain message and no way to go on.
    EXPECT_FALSE(ValidaAnalisi({0, 0, 0, 0, 0}, boxes));
}

TEST(ValidaAnalisi, EveryRowAddedOrModifiedGoesOnWithoutAQuestion) {
    test::ScriptedPrompter boxes;
    // The first count is the total: 30000 added and 10000 modified make up the 40000 rows, so
    // nothing is left to ask about.
    EXPECT_TRUE(ValidaAnalisi({40000, 30000, 10000, 0, 0}, boxes));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST(ValidaAnalisi, AMismatchAsksWithNoAsTheDefault) {
    // Each answer gets its own prompter, so the first box shown is always the one of this pass.
    for (const int answer : {ui::vbNo, ui::vbYes}) {
        test::ScriptedPrompter boxes;
        boxes.expectMsgBox(answer,
                           "L'importazione non avverrà per tutto l'intervallo selezionato.");
        // Of 5 rows, 2 were added and 1 modified, so 2 would not be imported and the question is
        // asked. The result follows the answer.
        EXPECT_EQ(ValidaAnalisi({5, 2, 1, 1, 1}, boxes), answer == ui::vbYes);
        // The second button is No, so pressing Enter without reading does not start a partial
        // import.
        EXPECT_EQ(boxes.shown()[0].defaultButton(), 2);
    }
}

// Outcomes.

struct OutcomeCase {
    const char* kind;
    // The whole text expected in the cell: the kind's word, " - " and the message.
    const char* text;
    // The colour as the sheet's index, while rgb is the same colour as it is read back from the
    // saved file. The two must be changed together.
    int colour;
    const char* rgb;
};

// The save test writes these in this order to rows 2, 3 and 4, so reordering them changes the
// cells it expects.
const OutcomeCase kOutcomes[] = {{"E", "Errore - Codice mancante", 38, "FF99CC"},
                                 {"O", "Ok - Aggiunto", 35, "CCFFCC"},
                                 {"S", "Scartato - Già presente", 36, "FFFF99"}};

// Takes what follows the first " - ", so "Errore - Codice mancante" gives "Codice mancante".
// ScriviLog must then add the kind's word itself.
QString outcomeMessage(const OutcomeCase& c) {
    return QString::fromUtf8(c.text).section(QStringLiteral(" - "), 1);
}

TEST(ScriviLog, WritesTheKindsTextAndColourAndFitsTheColumn) {
    sheet::Worksheet sheet(QStringLiteral("Dati"));
    int row = 2;
    for (const OutcomeCase& c : kOutcomes) {
        // ScriviLog counts rows and columns from 1, the sheet's own methods from 0: row 2, column
        // 4 is read back at (1, 3), which is D2.
        ScriviLog(sheet, row, 4, QString::fromLatin1(c.kind), outcomeMessage(c));
        EXPECT_EQ(sheet.text(row - 1, 3), QString::fromUtf8(c.text));
        EXPECT_EQ(sheet.fillColour(row - 1, 3), c.colour);
        ++row;
    }
    // Checked after all three rows: the column must hold this text's 23 characters however many
    // outcomes were written.
    EXPECT_GE(sheet.columnWidth(3), double(QStringLiteral("Scartato - Già presente").size()));
    // The kind is compared exactly.
    ScriviLog(sheet, row, 4, QStringLiteral("e"), QStringLiteral("x"));
    // A kind that matches none of the three leaves the message without a word in front and the
    // cell without a fill.
    EXPECT_EQ(sheet.text(row - 1, 3), "x");
    EXPECT_EQ(sheet.fillColour(row - 1, 3), 0);
}

// Row 40000 does not fit a signed 16-bit number, so a narrower row type on the way would write
// elsewhere or not at all.
TEST(ScriviLog, RowsBeyond32767AreWritten) {
    sheet::Worksheet sheet;
    ScriviLog(sheet, 40000, 1, QStringLiteral("O"), QStringLiteral("Aggiunto"));
    EXPECT_EQ(sheet.text(39999, 0), "Ok - Aggiunto");
}

// Reads the copy with openpyxl, so that the file is judged by a reader other than the program's
// own. Each line is cell|value|colour, with cells that have neither value nor fill skipped. The
// colour keeps the last six digits, dropping the alpha pair, and is empty without a solid fill.
const char* const kReadBack = R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
for row in ws.iter_rows():
    for c in row:
        if c.value is None and c.fill.fill_type is None:
            continue
        rgb = c.fill.fgColor.rgb if c.fill.fill_type == 'solid' else ''
        print('%s|%s|%s' % (c.coordinate, c.value, str(rgb)[-6:]))
print('width|%s' % ws.column_dimensions['D'].width)
)";

// Compares content and not file times. A file that cannot be opened gives an empty result.
QByteArray fileHash(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

TEST(SalvaCopiaFoglio, TheCopyHoldsTheOutcomesAndTheSourceIsUntouched) {
    test::TempFolder dir;
    const QString source = dir.file(QStringLiteral("clienti.xlsx"));
    {
        sheet::XlsxWriter book(source);
        book.writeText(0, 0, QStringLiteral("CODICE"));
        book.writeText(0, 1, QStringLiteral("RAGSOC"));
        for (int r = 1; r <= 3; ++r) {
            book.writeNumber(r, 0, r);
            book.writeText(r, 1, QStringLiteral("Ditta %1").arg(r));
        }
        // The book is closed before the hash is taken, so that the hash covers the finished file.
        book.close();
    }
    const QByteArray before = fileHash(source);
    OpenWorkbook workbook(source);
    // The pointer is not freed here, and the workbook stays in scope to the end of the test,
    // beyond its last use.
    sheet::Worksheet* sheet = workbook.sheet(workbook.sheetNames().front());
    // The outcomes go to D2, D3 and D4, beside the three data rows; row 1 holds the headings.
    for (int i = 0; i < 3; ++i)
        ScriviLog(*sheet, i + 2, 4, QString::fromLatin1(kOutcomes[i].kind),
                  outcomeMessage(kOutcomes[i]));

    EXPECT_FALSE(salvaCopiaFoglio(*sheet, source, source));
    // The same file under another spelling: comparing the two paths as plain text would miss it
    // and overwrite the source.
    EXPECT_FALSE(salvaCopiaFoglio(*sheet, source, dir.file(QStringLiteral("./clienti.xlsx"))));
    const QString copy = dir.file(QStringLiteral("clienti - risultati.xlsx"));
    ASSERT_TRUE(salvaCopiaFoglio(*sheet, source, copy));
    // Covers both refused attempts and the successful copy: writing outcomes into the open sheet
    // must not reach the source either.
    EXPECT_EQ(fileHash(source), before);

    QProcess python;
    // With "-c" the script's first argument is the copy's path, sys.argv[1]. The test needs this
    // interpreter with openpyxl installed.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromLatin1(kReadBack), copy});
    ASSERT_TRUE(python.waitForFinished(60000));
    // A failure inside Python, such as a missing module, is reported with its own error text and
    // not as a row of missing lines.
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).split(u'\n');
    // The third part is empty because the original cells have no fill. These checks show that the
    // source's data came over along with the outcomes.
    EXPECT_TRUE(lines.contains("A1|CODICE|")) << lines.join(u';').toStdString();
    EXPECT_TRUE(lines.contains("A2|1|"));
    EXPECT_TRUE(lines.contains("B4|Ditta 3|"));
    EXPECT_TRUE(lines.contains("D2|Errore - Codice mancante|FF99CC"));
    EXPECT_TRUE(lines.contains("D3|Ok - Aggiunto|CCFFCC"));
    EXPECT_TRUE(lines.contains(QStringLiteral("D4|Scartato - Già presente|FFFF99")));
    // If the width line is missing, value(0) gives an empty string, which converts to 0 and fails
    // the check below without reading past the list.
    const QString width = lines.filter(QStringLiteral("width|")).value(0).section(u'|', 1);
    EXPECT_GE(width.toDouble(), 20.0);
}

// Fixed values by the field's type.

struct FixedCase {
    const char* id;
    // The name of the field's type, as the link rows carry it in tipo.
    const char* tipo;
    const char* typed;
    bool ok;
    const char* expected;  // the value, or a fragment of the refusal
};

// The same "1.500,50" becomes 1500,5 for a numeric type and stays as typed for a text. Yes and no
// are stored as Vero and Falso, and any other word is refused, not taken as no.
const FixedCase kFixed[] = {
    {"number_italian", "Num.Prec.Doppia", "1.500,50", true, "1500,5"},
    {"number_plain", "Valuta", "12", true, "12"},
    {"number_refused", "Num.Intero", "dodici", false, "Occorre immettere un valore numerico."},
    {"date", "Data", "31/12/2024", true, "31/12/2024"},
    {"date_refused", "Data", "domani", false, "una data"},
    {"yes", "Logico", "Sì", true, "Vero"},
    {"no", "Logico", "no", true, "Falso"},
    {"yes_no_refused", "Logico", "forse", false, "Sì o No"},
    {"text_as_typed", "Testo", "1.500,50", true, "1.500,50"},
    {"memo_as_typed", "Memo", "nota", true, "nota"},
};

class FixedTable : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedTable, ReadsTheValueByItsFieldsType) {
    const FixedCase& c = GetParam();
    // Both strings go through fromUtf8 because a typed value such as "Sì" is not plain ASCII.
    const ValoreVagliato v =
        vagliaValoreFisso(QString::fromUtf8(c.tipo), QString::fromUtf8(c.typed));
    EXPECT_EQ(v.ok, c.ok);
    // Only one of value and refusal is checked, the one that ok says applies.
    if (c.ok)
        EXPECT_EQ(v.value, QString::fromUtf8(c.expected));
    else
        EXPECT_TRUE(v.refusal.contains(QString::fromUtf8(c.expected))) << v.refusal.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Fixed, FixedTable, ::testing::ValuesIn(kFixed),
                         [](const auto& info) { return std::string(info.param.id); });

// Navigation.

class RecordingSteps : public WizardSteps {
public:
    void CaricaCampiExcel() override { calls << "campi"; }
    // The comma operator logs the call first and then returns the flag, so a check appears in
    // calls even when it fails.
    bool ControllaPasso1() override { return calls << "passo1", passo1; }
    bool ValidaAssociazioni() override { return calls << "associazioni", associazioni; }
    void CaricaListaRiepilogo() override { calls << "riepilogo"; }
    bool ControllaColonnaRisultati() override { return calls << "colonna", colonna; }
    void azzeraContatori() override { calls << "contatori"; }
    bool ValidaAnalisi() override { return calls << "analisi", analisi; }
    // Kept apart from calls, so that the expected call lists hold only checks and loads.
    void mostraPasso(int step) override { shown = step; }

    QStringList calls;
    // Every check passes unless a test clears its flag.
    bool passo1 = true, associazioni = true, colonna = true, analisi = true;
    // No step has this number, so it shows whether the flow has displayed one yet.
    int shown = -1;
};

enum class Button { Back, Next, Exit };

struct NavCase {
    const char* id;
    int from;
    Button button;
    const char* box;  // the question asked, nullptr for none
    int answer;
    int to;
    // The names RecordingSteps logs, joined by commas in the order of the calls.
    const char* calls;
    // What uscita() returns; for the other two buttons it stays false.
    bool leaves;
};

const char* const kLost = "Tutti i collegamenti impostati verranno persi.";
const char* const kExit = "Si desidera uscire dall'importazione ?";
// Going back asks only from step 2, where the links would be lost. Going forward runs the step's
// check first and then what prepares the next step, as in "passo1,campi". Leaving asks on steps 1
// and 4 but not on 0 or 5, and the step shown does not change even when the answer is Yes.
const NavCase kNav[] = {
    {"back_on_0", 0, Button::Back, nullptr, 0, 0, "", false},
    {"back_from_2_no_keeps_links", 2, Button::Back, kLost, ui::vbNo, 2, "", false},
    {"back_from_2_yes", 2, Button::Back, kLost, ui::vbYes, 1, "", false},
    {"back_from_3_keeps_links", 3, Button::Back, nullptr, 0, 2, "", false},
    {"back_from_5", 5, Button::Back, nullptr, 0, 4, "", false},
    {"next_from_0", 0, Button::Next, nullptr, 0, 1, "", false},
    {"next_from_1_loads_columns", 1, Button::Next, nullptr, 0, 2, "passo1,campi", false},
    {"next_from_2_loads_summary", 2, Button::Next, nullptr, 0, 3, "associazioni,riepilogo", false},
    {"next_from_3_resets_counters", 3, Button::Next, nullptr, 0, 4, "colonna,contatori", false},
    {"next_from_4", 4, Button::Next, nullptr, 0, 5, "analisi", false},
    {"next_on_5", 5, Button::Next, nullptr, 0, 5, "", false},
    {"exit_on_0", 0, Button::Exit, nullptr, 0, 0, "", true},
    {"exit_on_5", 5, Button::Exit, nullptr, 0, 5, "", true},
    {"exit_on_1_no", 1, Button::Exit, kExit, ui::vbNo, 1, "", false},
    {"exit_on_4_yes", 4, Button::Exit, kExit, ui::vbYes, 4, "", true},
};

class NavTable : public ::testing::TestWithParam<NavCase> {};

TEST_P(NavTable, ActsOnTheStepShown) {
    const NavCase& c = GetParam();
    RecordingSteps steps;
    test::ScriptedPrompter boxes;
    WizardFlow flow(WizardKind::Clients, steps, &boxes);
    // Walks through every step up to the starting one, as a user would, rather than jumping to it.
    for (int s = 0; s <= c.from; ++s) flow.ImpostaPasso(s);
    // Whatever the walk recorded is dropped, so that only the button's own calls are compared.
    steps.calls.clear();
    if (c.box) boxes.expectMsgBox(c.answer, QString::fromUtf8(c.box));
    bool left = false;
    switch (c.button) {
    case Button::Back: flow.indietro(); break;
    case Button::Next: flow.avanti(); break;
    case Button::Exit: left = flow.uscita(); break;
    }
    EXPECT_EQ(flow.PassoCorrente(), c.to);
    // The flow's own number and the step displayed must agree, also when the button did nothing.
    EXPECT_EQ(steps.shown, c.to);
    EXPECT_EQ(steps.calls.join(u','), QString::fromLatin1(c.calls));
    EXPECT_EQ(left, c.leaves);
    EXPECT_EQ(boxes.shown().size(), c.box ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Navigation, NavTable, ::testing::ValuesIn(kNav),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(WizardFlow, AFailedCheckStaysOnTheStep) {
    RecordingSteps steps;
    steps.passo1 = false;
    // No prompter is given, so this path must reach its end without asking anything.
    WizardFlow flow(WizardKind::Clients, steps, nullptr);
    flow.ImpostaPasso(1);
    flow.avanti();
    EXPECT_EQ(flow.PassoCorrente(), 1);
    // "campi" must not follow: the columns are loaded only after the check has passed.
    EXPECT_EQ(steps.calls, QStringList{"passo1"});
}

TEST(WizardFlow, BackToStep3AndForwardResetsTheCountersAgain) {
    RecordingSteps steps;
    WizardFlow flow(WizardKind::PriceList, steps, nullptr);
    for (int s = 0; s <= 4; ++s) flow.ImpostaPasso(s);
    steps.calls.clear();
    // Going back adds no call; both entries expected below come from going forward again, so an
    // analysis never continues from old counters.
    flow.indietro();
    flow.avanti();
    EXPECT_EQ(steps.calls, (QStringList{"colonna", "contatori"}));
}

// The clients' wizard asks with a shorter text; here the prompt also mentions the Excel sheet, so
// it is compared whole.
TEST(WizardFlow, TheInvoiceWizardWarnsOfTheSheetsLinks) {
    RecordingSteps steps;
    test::ScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbYes);
    WizardFlow flow(WizardKind::Invoices, steps, &boxes);
    flow.ImpostaPasso(1);
    flow.ImpostaPasso(2);
    flow.indietro();
    EXPECT_EQ(boxes.shown()[0].prompt,
              "Tutti i collegamenti impostati col foglio Excel verranno persi.\rProseguire ?");
}

}  // namespace
}  // namespace ordivo::exchange
