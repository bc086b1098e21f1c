// Linking sheet columns to fields over a real archive: the lists' rows, marks and states, the
// pop-up menu's refusals, code lookups of fixed values, the step-2 check and the link table.
#include "exchange/spreadsheet/ImportWizardLogicLinks.h"

#include "exchange/spreadsheet/Traduz_campi.h"

#include "platform/db/Recordset.h"
#include "platform/settings/ProfileFile.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/sheet/Worksheet.h"
#include "platform/vb/Windows1252.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace ordivo::exchange {
namespace {

// A price list's product and row fields, and the client fields, as the wizards offer some.
const char* const kProdotti[] = {"CODICE", "FORNITORE",         "DESCR",      "LINEA", "STAGIONE",
                                 "PREZZO", "DATA_ASSEGNAZIONE", "COD_AGENTE", "NOTE"};
// PREZZO stands in the product list too, so a PREZZO row is told apart by the list it sits in, 0
// or 1, and not by its field name.
const char* const kListiniDett[] = {"PREZZO", "SCONTO"};
// CODICE comes first here as in the product list, so row 0 of list 0 is the code in both wizards;
// several tests pass a plain 0 and rely on it.
const char* const kClienti[] = {"CODICE", "RAGSOC", "LOC", "PA"};

// Each test gets a fresh archive holding one firm and one line. Models come from prices() or
// clients(), the users' answers from answering(), and the message boxes from m_boxes.
class LinkModelTest : public test::ArchiveTest {
protected:
    // The base class runs first because the inserts need m_db. The shipped folder is a
    // program-wide setting: it is saved before being cleared, and cleared so that a field without
    // a caption in the test's own file shows its bare name.
    void SetUp() override {
        ArchiveTest::SetUp();
        m_shipped = settings::ShippedFolder;
        settings::setShippedFolder({});
        // The apostrophe in the firm's code is deliberate: a lookup that pasted the code into the
        // statement instead of binding it would fail on this row.
        m_db.execute("INSERT INTO FORNIT (COD, RAGSOC) VALUES (?, ?)",
                     db::ExecuteMode::FailOnError, {"F'01", "Tessiture Riunite"});
        m_db.execute("INSERT INTO LINEE (LINEA, DESCR) VALUES (?, ?)",
                     db::ExecuteMode::FailOnError, {"L1", "Primavera"});
    }
    // The shipped folder outlives the test, so it has to be put back, or later tests in the same
    // process would run with an empty one.
    void TearDown() override {
        settings::ShippedFolder = m_shipped;
        ArchiveTest::TearDown();
    }
    // Call it before prices() or clients(), as every test here does, so that the rows can pick up
    // the captions when they are added. The text is written as Windows-1252. A failed ASSERT
    // returns only from this helper, and the test itself goes on.
    void captions(const QString& text) const {
        QFile f(QDir(programFolder()).filePath(QStringLiteral("cmptrad.def")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(vb::toWindows1252(text));
    }
    // Fills list 0 with the product fields and list 1 with the price rows' fields. A firm or line
    // given here becomes a preset: with "F'01" the FORNITORE row starts out marked "*F'01". The
    // textile flag is passed for list 0 only.
    LinkModel prices(const QString& ditta = {}, const QString& linea = {}, bool tessile = false) {
        LinkModel m(WizardKind::PriceList, ditta, linea);
        for (const char* f : kProdotti) m.AggiungiCampoLista(0, m_db, "PRODOTTI", f, tessile);
        for (const char* f : kListiniDett) m.AggiungiCampoLista(1, m_db, "LISTINI_DETT", f, false);
        return m;
    }
    // The clients' wizard uses list 0 alone, so no test may ask this model for rows of list 1.
    LinkModel clients() {
        LinkModel m(WizardKind::Clients);
        for (const char* f : kClienti) m.AggiungiCampoLista(0, m_db, "CLIENTI", f, false);
        return m;
    }
    // A sheet whose range C2:F5 has headings in row 2, the second one empty.
    static sheet::Worksheet headedSheet() {
        // Rows and columns count from 0 here, so (1, 2) is C2. D2 is left unset, E2 holds a number
        // and F2 has blanks around its text, one case each for the heading rules.
        sheet::Worksheet s(QStringLiteral("Dati"));
        s.setText(1, 2, QStringLiteral("Codice"));
        s.setCell(1, 4, {sheet::CellType::Number, 2024.5});
        s.setText(1, 5, QStringLiteral("  Prezzo "));
        return s;
    }
    // The index is the one the model's methods take. It is -1 for a field not in the list, and
    // callers use the result as an index straight away, so ask only for fields that were added.
    static int rowOf(const std::vector<LinkRow>& rows, const char* field) {
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].campo == QLatin1String(field)) return int(i);
        return -1;
    }
    // Builds the two questions fissaValore may ask: a choice from a code table, which returns
    // code, and a free text, which returns text. Both lambdas write to m_asked through this, so
    // the result must not outlive the fixture. Default arguments give null strings, standing for a
    // cancelled question.
    LinkRequests answering(QString code, QString text = {}) {
        LinkRequests r;
        r.richiestaCodice = [this, code](const QString& title, const QString& table,
                                         const QString&, const QString&, QString& descr) {
            // A code question is logged as "title/table" and a text question as its prompt alone,
            // so a test can tell which of the two was asked.
            m_asked << title + u'/' + table;
            // This fixed description matches nothing in the archive. A test that expects the
            // firm's real name thereby shows that the name was read from the table and not taken
            // from this answer.
            descr = QStringLiteral("descrizione");
            return code;
        };
        r.richiestaTesto = [this, text](const QString& prompt) {
            m_asked << prompt;
            return text;
        };
        return r;
    }

    // Answers are queued before the call that opens the box, and shown() keeps the boxes in the
    // order they appeared.
    test::ScriptedPrompter m_boxes;
    // It grows over the whole test, so back() is the latest question, and an empty list proves
    // that nothing was asked.
    QStringList m_asked;
    QString m_shipped;
};

TEST_F(LinkModelTest, DestinationRowsCarryKeysCaptionsAndTypes) {
    captions(
        "[PRODOTTI]\r\nCODICE=Codice articolo\r\n[LISTINI_DETT]\r\nPREZZO=Prezzo listino\r\n");
    // The model is built after the caption file is written; the captions expected below depend on
    // that order.
    const LinkModel m = prices();
    const auto& a = m.destination(0);
    ASSERT_EQ(a.size(), std::size(kProdotti));
    EXPECT_EQ(a[0].key, "A1");
    EXPECT_EQ(a[0].text, "Codice articolo");
    EXPECT_EQ(a[0].tipo, "Testo");
    EXPECT_EQ(a[0].campo, "CODICE");
    EXPECT_EQ(a[2].text, "DESCR");  // no caption: the field's name
    // The type comes from the archive's own definition of the table, since the test passes only
    // table and field names.
    EXPECT_EQ(a[size_t(rowOf(a, "DATA_ASSEGNAZIONE"))].tipo, "Data");
    EXPECT_EQ(a[size_t(rowOf(a, "NOTE"))].tipo, "Memo");
    EXPECT_EQ(a[size_t(rowOf(a, "COD_AGENTE"))].text, "COD_AGENTE");
    const auto& b = m.destination(1);
    // Keys are the list's letter and the row counted from 1: list 1, row 0 is B1. PREZZO takes its
    // caption from the LISTINI_DETT section, not from the products'.
    EXPECT_EQ(b[0].key, "B1");
    EXPECT_EQ(b[0].text, "Prezzo listino");
    EXPECT_EQ(b[1].key, "B2");
}

// No caption file is written here, so "Articolo" can come only from the textile flag; without the
// flag the same field reads COD_AGENTE, as the test above checks.
TEST_F(LinkModelTest, TheTextileSectorShowsArticolo) {
    const LinkModel m = prices({}, {}, true);
    EXPECT_EQ(m.destination(0)[size_t(rowOf(m.destination(0), "COD_AGENTE"))].text, "Articolo");
}

// One run of the same range C2:F5, with its first row taken as headings or as data.
struct SourceCase {
    const char* id;
    bool headings;
    QStringList texts;
};

// With headings, the empty D2 falls back to "Colonna 2", the number 2024.5 reads with a decimal
// comma, and the blanks around "  Prezzo " are trimmed. Without headings the cells' contents play
// no part.
const SourceCase kSources[] = {
    {"positions_not_letters", false, {"Colonna 1", "Colonna 2", "Colonna 3", "Colonna 4"}},
    {"headings", true, {"Codice", "Colonna 2", "2024,5", "Prezzo"}},
};

class SourceTable : public LinkModelTest, public ::testing::WithParamInterface<SourceCase> {};

// Keys and default names count from the left edge of the range, not of the sheet: column C is K1
// and F is K4.
TEST_P(SourceTable, ColumnsCToFAreKeyedByTheirPosition) {
    LinkModel m = clients();
    const sheet::Worksheet s = headedSheet();
    m.CaricaCampiExcel(&s, areaFromAddress("$C$2:$F$5"), GetParam().headings);
    QStringList keys, texts;
    // The comma joins both appends into the one statement of the loop's body, so keys and texts
    // stay in step.
    for (const LinkRow& r : m.source()) keys << r.key, texts << r.text;
    EXPECT_EQ(keys, (QStringList{"K1", "K2", "K3", "K4"}));
    EXPECT_EQ(texts, GetParam().texts);
}

// The id becomes part of the test's name, so ids must be unique and keep to ASCII letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Sources, SourceTable, ::testing::ValuesIn(kSources),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(LinkModelTest, WithoutARangeTheSourceEmptiesAndTheLinksStay) {
    LinkModel m = clients();
    m.CaricaCampiExcel(nullptr, areaFromAddress("$A$1:$B$3"), false);
    // The link has to exist before the range is taken away; the field's mark is then expected to
    // outlive the source row it names.
    ASSERT_TRUE(m.CreaAssociazione(0, 0, 0));
    m.CaricaCampiExcel(nullptr, {}, false);
    EXPECT_TRUE(m.source().empty());
    EXPECT_EQ(m.destination(0)[0].mark, "K1");
}

TEST_F(LinkModelTest, ALinkNamesEachOtherAndTakesNoSecondDrop) {
    LinkModel m = prices();
    m.CaricaCampiExcel(nullptr, areaFromAddress("$A$1:$C$3"), false);
    // The arguments are the destination list, its row and the source row, so this joins A1 to the
    // second column, K2. Each side then carries the other's key as its mark and the other's text.
    ASSERT_TRUE(m.CreaAssociazione(0, 0, 1));
    const LinkRow& dest = m.destination(0)[0];
    const LinkRow& src = m.source()[1];
    EXPECT_EQ(dest.mark, "K2");
    EXPECT_EQ(dest.associato, "Colonna 2");
    EXPECT_EQ(src.mark, "A1");
    EXPECT_EQ(src.associato, "CODICE");
    EXPECT_TRUE(dest.bold && src.bold);
    // A linked field, and a linked column, take no other link; nor does a row that is not there.
    EXPECT_FALSE(m.accettaDrop(0, 0));
    // The source row 2 is free here, so it is the field already linked that causes the refusal;
    // two lines below it is the other way round, a free field and a taken column.
    EXPECT_FALSE(m.CreaAssociazione(0, 0, 2));
    EXPECT_FALSE(m.trascinabile(1));
    EXPECT_FALSE(m.CreaAssociazione(0, 2, 1));
    EXPECT_FALSE(m.accettaDrop(0, 99));
    EXPECT_FALSE(m.CreaAssociazione(0, 99, 2));
    // Row 0 of the second list is still free, although row 0 of the first is linked: the check
    // looks at the row in its own list.
    EXPECT_TRUE(m.accettaDrop(1, 0));
}

TEST_F(LinkModelTest, RemovingFromTheSourceSideFreesTheFieldItsMarkNames) {
    LinkModel m = prices();
    m.CaricaCampiExcel(nullptr, areaFromAddress("$A$1:$C$3"), false);
    ASSERT_TRUE(m.CreaAssociazione(0, 0, 0));  // A1
    ASSERT_TRUE(m.CreaAssociazione(1, 0, 1));  // B1
    EXPECT_TRUE(m.puoEliminare(MenuTag::S, 1));
    // Source row 2 has no link, so the refusal comes from the side of the menu: a fixed value
    // belongs to a field, not to a column.
    EXPECT_FALSE(m.puoFissare(MenuTag::S, 2));
    // The call names only a source row. The mark there, "B1", has to lead to list 1, row 0; taking
    // the row number alone would free A1 instead.
    m.eliminaAssociazione(MenuTag::S, 1, m_boxes);
    EXPECT_TRUE(m.destination(1)[0].free());
    EXPECT_TRUE(m.source()[1].free());
    EXPECT_EQ(m.destination(0)[0].mark, "K1");  // the other list's A1 stays
    // From the field's side, the column is freed too.
    m.eliminaAssociazione(MenuTag::DA, 0, m_boxes);
    EXPECT_TRUE(m.source()[0].free());
    // The bold face goes together with the link, otherwise a free column would still look linked.
    EXPECT_FALSE(m.source()[0].bold);
}

TEST_F(LinkModelTest, PresetsAreRestoredByClearingAndRefusedByRemoval) {
    LinkModel m = prices("F'01", "L1");
    m.CaricaCampiExcel(nullptr, areaFromAddress("$A$1:$C$3"), false);
    const int fornitore = rowOf(m.destination(0), "FORNITORE");
    const int linea = rowOf(m.destination(0), "LINEA");
    // A preset shows its bare code, while a value fixed by the user stands in brackets, as in
    // "Fissato a [1500,5]". The mark has the same "*" form for both.
    EXPECT_EQ(m.destination(0)[size_t(fornitore)].associato, "Fissato a F'01");
    EXPECT_EQ(m.destination(0)[size_t(fornitore)].mark, "*F'01");
    EXPECT_EQ(m.destination(0)[size_t(linea)].mark, "*L1");
    EXPECT_FALSE(m.puoFissare(MenuTag::DA, fornitore));

    // The boxes are queued in the order of the two removals below. Each text names its own preset,
    // so swapping the calls would fail.
    m_boxes.expectMsgBox(ui::vbOK, "associazione per ditta, pertanto tale valore non può");
    m_boxes.expectMsgBox(ui::vbOK, "associazione per linea, pertanto tale valore non può");
    m.eliminaAssociazione(MenuTag::DA, fornitore, m_boxes);
    m.eliminaAssociazione(MenuTag::DA, linea, m_boxes);
    EXPECT_EQ(m.destination(0)[size_t(fornitore)].mark, "*F'01");
    EXPECT_EQ(m.destination(0)[size_t(linea)].mark, "*L1");

    // Clearing drops links and values of the user and puts the presets back.
    const int descr = rowOf(m.destination(0), "DESCR");
    // DESCR is a free text field, so the second answer, "Maglia", is the one used, and it gives a
    // user's value that clearing must remove.
    m.fissaValore(MenuTag::DA, descr, m_db, answering({}, "Maglia"), m_boxes);
    ASSERT_EQ(m.destination(0)[size_t(descr)].mark, "*Maglia");
    ASSERT_TRUE(m.CreaAssociazione(0, 0, 0));
    m.CancellaCollegamenti();
    EXPECT_TRUE(m.destination(0)[size_t(descr)].free());
    EXPECT_TRUE(m.destination(0)[0].free());
    EXPECT_TRUE(m.source()[0].free());
    EXPECT_EQ(m.destination(0)[size_t(fornitore)].mark, "*F'01");
}

TEST_F(LinkModelTest, TheCodeCannotBeFixed) {
    // Both wizards are checked, each on its own copy of the model.
    for (LinkModel m : {prices(), clients()}) {
        m_boxes.expectMsgBox(ui::vbOK, "Impossibile fissare il codice.");
        // Both questions would return "X", so whichever was asked would supply a value; the row
        // stays free because the refusal comes before any question, which the empty m_asked
        // confirms.
        m.fissaValore(MenuTag::DA, 0, m_db, answering("X", "X"), m_boxes);
        EXPECT_TRUE(m.destination(0)[0].free());
    }
    EXPECT_TRUE(m_asked.isEmpty());
}

TEST_F(LinkModelTest, AFirmIsFixedByItsCodeAndShownByItsName) {
    LinkModel m = prices();
    const int fornitore = rowOf(m.destination(0), "FORNITORE");
    // The code is given in small letters and is matched without regard to case; the mark then
    // holds the table's spelling, F'01.
    m.fissaValore(MenuTag::DA, fornitore, m_db, answering("f'01"), m_boxes);
    EXPECT_EQ(m_asked, QStringList{"Scegliere la ditta/FORNIT"});
    EXPECT_EQ(m.destination(0)[size_t(fornitore)].mark, "*F'01");
    // The name in brackets is the firm's RAGSOC in the archive, not the description handed back by
    // answering().
    EXPECT_EQ(m.destination(0)[size_t(fornitore)].associato, "Fissato a [Tessiture Riunite]");
}

TEST_F(LinkModelTest, AVanishedCodeIsRefusedNamingTheCaption) {
    captions("[PRODOTTI]\r\nFORNITORE=Ditta mandante\r\nLINEA=Linea\r\n");
    LinkModel m = prices();
    const int fornitore = rowOf(m.destination(0), "FORNITORE");
    const int linea = rowOf(m.destination(0), "LINEA");
    m_boxes.expectMsgBox(ui::vbOK, "Il codice Ditta mandante immesso non esiste.")
        .expectMsgBox(ui::vbOK, "Il codice Linea immesso non esiste.");
    m.fissaValore(MenuTag::DA, fornitore, m_db, answering("F02"), m_boxes);
    // The whole text, apostrophe included, must be compared as one code. Read as part of a
    // condition it would match the line L1, which exists, and the field would be fixed.
    m.fissaValore(MenuTag::DA, linea, m_db, answering("L' OR 1=1 --"), m_boxes);
    EXPECT_TRUE(m.destination(0)[size_t(fornitore)].free());
    EXPECT_TRUE(m.destination(0)[size_t(linea)].free());
    // The reason follows a carriage return, after a first line that is the same whatever the
    // field; the field is named by its caption, not by FORNITORE.
    EXPECT_EQ(m_boxes.shown()[0].prompt,
              "Impossibile assegnare il valore impostato.\rIl codice Ditta mandante immesso non "
              "esiste.");
}

TEST_F(LinkModelTest, FixedValuesAreReadByTheFieldsType) {
    LinkModel m = prices();
    const int prezzo = rowOf(m.destination(0), "PREZZO");
    const int data = rowOf(m.destination(0), "DATA_ASSEGNAZIONE");
    const int stagione = rowOf(m.destination(0), "STAGIONE");
    // The point groups thousands and the comma marks decimals, so "1.500,50" becomes 1500,5, with
    // no grouping and no trailing zero.
    m.fissaValore(MenuTag::DA, prezzo, m_db, answering({}, "1.500,50"), m_boxes);
    EXPECT_EQ(m.destination(0)[size_t(prezzo)].mark, "*1500,5");
    EXPECT_EQ(m.destination(0)[size_t(prezzo)].associato, "Fissato a [1500,5]");
    EXPECT_EQ(m_asked.back(), "Immettere il valore per PREZZO");

    m_boxes.expectMsgBox(ui::vbOK, "una data");
    // A bare number is not read as a date: the box is shown and the row stays free.
    m.fissaValore(MenuTag::DA, data, m_db, answering({}, "12"), m_boxes);
    EXPECT_TRUE(m.destination(0)[size_t(data)].free());

    // A season is chosen from its table and fixed by its description.
    m.fissaValore(MenuTag::DA, stagione, m_db, answering("Autunno 2024"), m_boxes);
    EXPECT_EQ(m_asked.back(), "Scegliere la stagione/STAGIONI");
    EXPECT_EQ(m.destination(0)[size_t(stagione)].mark, "*Autunno 2024");

    // A cancelled prompt leaves the field free; the second list's rows are fixed through "DB".
    m.fissaValore(MenuTag::DA, rowOf(m.destination(0), "DESCR"), m_db, answering({}, {}), m_boxes);
    EXPECT_TRUE(m.destination(0)[size_t(rowOf(m.destination(0), "DESCR"))].free());
    // Row 1 of the second list is SCONTO, and the menu tag, not the field, selects the list.
    m.fissaValore(MenuTag::DB, 1, m_db, answering({}, "10"), m_boxes);
    EXPECT_EQ(m.destination(1)[1].mark, "*10");
}

struct RequiredCase {
    const char* id;
    WizardKind kind;
    QStringList linked;  // fields linked to a column
    // A fragment of the box's text, or nullptr when the check passes without a box.
    const char* message;
};

// The price list is checked in the order code, firm, description, and the clients in the order
// code, company name. In prices_code both firm and description are missing, and only the firm is
// reported.
const RequiredCase kRequired[] = {
    {"prices_nothing", WizardKind::PriceList, {}, "il codice articolo."},
    {"prices_code", WizardKind::PriceList, {"CODICE"}, "il codice della ditta mandante."},
    {"prices_descr_before_firm_reports_firm",
     WizardKind::PriceList,
     {"CODICE", "DESCR"},
     "il codice della ditta mandante."},
    {"prices_firm", WizardKind::PriceList, {"CODICE", "FORNITORE"}, "la descrizione."},
    {"prices_all", WizardKind::PriceList, {"CODICE", "FORNITORE", "DESCR"}, nullptr},
    {"clients_nothing", WizardKind::Clients, {"RAGSOC"}, "il codice CLIENTE."},
    {"clients_company", WizardKind::Clients, {"CODICE"}, "La Ragione Sociale del cliente"},
    {"clients_all", WizardKind::Clients, {"CODICE", "RAGSOC"}, nullptr},
};

class RequiredTable : public LinkModelTest, public ::testing::WithParamInterface<RequiredCase> {};

TEST_P(RequiredTable, ReportsOnlyTheFirstMissingField) {
    const RequiredCase& c = GetParam();
    // Two fields under one caption, the one checked later first: the check goes by the field,
    // not by what the row reads.
    captions(
        "[PRODOTTI]\r\nFORNITORE=Ditta\r\nDESCR=Ditta\r\n"
        "[CLIENTI]\r\nCODICE=Codice\r\nRAGSOC=Codice\r\n");
    LinkModel m = c.kind == WizardKind::PriceList ? prices() : clients();
    m.CaricaCampiExcel(nullptr, areaFromAddress("$A$1:$F$2"), false);
    // Each field takes a column of its own, because a linked column refuses a second link. The
    // range A1:F2 offers six, and no case needs more than three.
    int column = 0;
    for (const QString& f : c.linked)
        ASSERT_TRUE(
            m.CreaAssociazione(0, rowOf(m.destination(0), f.toLatin1().constData()), column++));
    if (c.message) m_boxes.expectMsgBox(ui::vbOK, QString::fromUtf8(c.message));
    EXPECT_EQ(m.ValidaAssociazioni(m_boxes), c.message == nullptr);
    // One box at most, even when several fields are missing: the check stops at the first.
    EXPECT_EQ(m_boxes.shown().size(), c.message ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Required, RequiredTable, ::testing::ValuesIn(kRequired),
                         [](const auto& info) { return std::string(info.param.id); });

// FORNITORE is never linked here. Its preset "*F'01" counts as filled, so no box is scripted and
// the check must pass silently.
TEST_F(LinkModelTest, APresetFirmSatisfiesTheCheck) {
    LinkModel m = prices("F'01");
    m.CaricaCampiExcel(nullptr, areaFromAddress("$A$1:$C$2"), false);
    m.CreaAssociazione(0, rowOf(m.destination(0), "CODICE"), 0);
    m.CreaAssociazione(0, rowOf(m.destination(0), "DESCR"), 1);
    EXPECT_TRUE(m.ValidaAssociazioni(m_boxes));
}

TEST_F(LinkModelTest, ThePriceListsLinkTableHoldsCodeAndFirmFirst) {
    LinkModel m = prices("F'01");
    m.CaricaCampiExcel(nullptr, areaFromAddress("$A$1:$D$2"), false);
    // Summary order: DESCR? no: rows keep their list order, the second list after the first.
    m.CreaAssociazione(1, 0, 0);                                  // B1 PREZZO, column 1
    m.CreaAssociazione(0, rowOf(m.destination(0), "DESCR"), 1);   // column 2
    // Links are made out of row order on purpose: CODICE comes after DESCR and after the second
    // list's PREZZO, yet it must lead both the summary and the table.
    m.CreaAssociazione(0, rowOf(m.destination(0), "CODICE"), 3);  // column 4
    // PREZZO of the first list is fixed to 3 while PREZZO of the second is linked to column 1, so
    // the same field name appears twice in the result.
    m.fissaValore(MenuTag::DA, rowOf(m.destination(0), "PREZZO"), m_db, answering({}, "3"),
                  m_boxes);
    // The summary is loaded before the link table is asked for, here and in the clients' test,
    // which is also the order the next test's name states.
    m.CaricaListaRiepilogo();
    QStringList summary;
    for (const LinkRow& r : m.summary()) summary << r.campo + u'=' + r.mark;
    EXPECT_EQ(summary,
              (QStringList{"CODICE=K4", "FORNITORE=*F'01", "DESCR=K2", "PREZZO=*3", "PREZZO=K1"}));
    const std::vector<CampoCollegato> t = m.CaricaCampi();
    // The five links stand at positions 1 to 5, so the table has six entries and reading it starts
    // at 1.
    ASSERT_EQ(t.size(), 6u);
    // Renders an entry as field|fixed value|column|second list. The column counts from 1 and is 0
    // for a fixed value; the last part is 1 only for rows of the second list, which is what
    // separates the two PREZZO entries.
    const auto describe = [](const CampoCollegato& c) {
        return QStringLiteral("%1|%2|%3|%4")
            .arg(c.NomeCampo, c.ValoreFisso)
            .arg(c.ColonnaExcel)
            .arg(c.ListinoSecondario);
    };
    EXPECT_EQ(describe(t[1]), "CODICE||4|0");
    EXPECT_EQ(describe(t[2]), "FORNITORE|F'01|0|0");
    EXPECT_EQ(describe(t[3]), "DESCR||2|0");
    EXPECT_EQ(describe(t[4]), "PREZZO|3|0|0");
    EXPECT_EQ(describe(t[5]), "PREZZO||1|1");
}

TEST_F(LinkModelTest, TheClientsLinkTableFollowsTheSummary) {
    LinkModel m = clients();
    m.CaricaCampiExcel(nullptr, areaFromAddress("$A$1:$B$2"), false);
    m.CreaAssociazione(0, rowOf(m.destination(0), "CODICE"), 1);
    m.fissaValore(MenuTag::DA, rowOf(m.destination(0), "PA"), m_db, answering({}, "no"), m_boxes);
    m.CaricaListaRiepilogo();
    const std::vector<CampoCollegato> t = m.CaricaCampi();
    // RAGSOC and LOC have neither link nor value and are left out, so only CODICE and PA follow
    // position 0.
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[1].NomeCampo, "CODICE");
    EXPECT_EQ(t[1].ColonnaExcel, 2);
    EXPECT_EQ(t[2].NomeCampo, "PA");
    // PA is a yes/no field: the typed "no" is stored as "Falso".
    EXPECT_EQ(t[2].ValoreFisso, "Falso");
    EXPECT_EQ(t[2].ColonnaExcel, 0);
}

// The shipped caption file names every field of the three tables the wizards list.
TEST_F(LinkModelTest, TheShippedCaptionsCoverTheTablesFields) {
    const QString shipped = QStringLiteral(ORDIVO_SOURCE_DIR "/resources/templates/cmptrad.def");
    // Stopping here keeps the failures below about captions and not about a wrong path.
    ASSERT_TRUE(QFile::exists(shipped));
    // Keys and stamps the program keeps for itself, and the row's own product and firm.
    const QStringList internal{
        "ID_INTERNO",    "LASTUPDATE",         "TMP",      "ID_KEY", "ID_PREZZO",
        "MESI_SCADENZE", "STATO_ESPORTAZIONE", "RIPETUTO", "SCONTOT"};
    for (const char* table : {"PRODOTTI", "LISTINI_DETT", "CLIENTI"}) {
        // In the price rows CODICE and FORNITORE repeat the product's own and need no caption; in
        // the other tables they do.
        const bool rows = QLatin1String(table) == QLatin1String("LISTINI_DETT");
        QStringList keys;
        // A key with an empty caption does not count as covered. Keys are raised to capitals here
        // and field names below, so case plays no part in the match.
        for (const auto& [key, caption] : settings::ProfileFile(shipped).readSection(table))
            if (!caption.isEmpty()) keys << key.toUpper();
        // The fields come from the archive's definition, not from the short lists at the top, so a
        // new column without a caption fails here until it is given one or added to the internal
        // names.
        for (const db::Field& f : m_db.tableDef(table).fields) {
            if (internal.contains(f.name) ||
                (rows && (f.name == u"CODICE" || f.name == u"FORNITORE")))
                continue;
            // EXPECT lets the loop go on, so one run names every field that lacks a caption.
            EXPECT_TRUE(keys.contains(f.name.toUpper())) << table << "." << f.name.toStdString();
        }
    }
}

}  // namespace
}  // namespace ordivo::exchange
