// The textile rows over a real archive and scratch database: completion from the list and from
// the client's last price, the cell checks, the date prompt, the totals panel and the greige
// commitments with their schedules.
#include "documents/textile/FDettOrdTLogicGreggio.h"
#include "documents/textile/FDettOrdTLogicRighe.h"

#include "documents/linetools/DocumentOpening.h"
#include "documents/linetools/HeaderBoxes.h"
#include "documents/linetools/RowAdding.h"
#include "documents/orders/OrderTestArchive.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"
#include "support/TestBackend.h"

#include <gtest/gtest.h>

namespace ordivo::documents::textile {
namespace {

using ordivo::documents::test::OrderArchiveTest;

// m_rows is a recordset over the scratch rows, and the functions under test work on the row it
// stands on. Archive tables supply the products, earlier documents and schedules, and m_prompter
// answers the message boxes a test announces beforehand.
class TextileRowsTest : public OrderArchiveTest {
protected:
    // The base archive comes first; then the tables these tests count or search are emptied and
    // one product is put in.
    void SetUp() override
    {
        OrderArchiveTest::SetUp();
        for (const char* t : {"PRODOTTI", "IMPGREG", "STORCLI"})
            m_db.execute(QString("DELETE * FROM %1").arg(t));
        m_scratch.execute("DELETE * FROM DETT_ORD");
        // The values are chosen so that each copied field can be recognised. CONFEZIONE 0 stands
        // for an empty package, which completion has to replace.
        prodotto("TES1", "F1", {{"PREZZO", 10}, {"CONFEZIONE", 0}, {"PALLET", 140},
                                {"SCONTO", 3}, {"SC2", 2}, {"PROVV", 5}, {"PROVSUB", 2},
                                {"IVA", 22}, {"SCONTOLIRE", 1}, {"COSTO", 4}});
    }
    // Takes the fields by value because it adds the code, firm and texts to its own copy. The
    // article code is derived from the product code: TES1 gives ART-TES1.
    void prodotto(const QString& codice, const QString& ditta, QVariantMap f)
    {
        f["CODICE"] = codice;
        f["FORNITORE"] = ditta;
        f["DESCR"] = "Tessuto " + codice;
        f["COD_AGENTE"] = "ART-" + codice;
        insert("PRODOTTI", f);
    }
    // The staged rows, standing on a new row numbered riga.
    db::Recordset& riga(int riga = 1, const QString& tipo = "Ordine")
    {
        // Number 0005 and 4 May 2026 are also what ultimo() gives as the current document; the
        // last-price search must recognise the row's own document by them.
        TestataNuovaRiga t;
        t.ID_KEY = 7;
        t.LIB3 = tipo;
        t.CODCLI = "C1";
        t.NUMORD = "0005";
        t.DATA = QDate(2026, 5, 4).startOfDay();
        t.soloQuantita = true;
        // Opened once and then reused, so several calls add rows to the same recordset and leave
        // it on the row added last.
        if (!m_rows.isOpen()) m_rows = CaricaDettaglio(m_scratch, 7, "RIGA", "ASC");
        scriviRigaVuota(m_rows, t, qint16(riga));
        return m_rows;
    }
    bool completa(const ContestoRigaT& c, const QString& codice = "TES1",
                  const QString& ditta = "F1")
    {
        // The list is opened afresh for each call, over one firm or over several as the context
        // says. The result is false when the product was not found.
        return CompletaInsProdotto(m_db, apriRsListino("PRINCIPALE", "F1", c.multiDitta), m_rows,
                                   codice, ditta, c, m_prompter);
    }
public:
    // An earlier row of the client in the archive with its header.
    void precedente(const QString& numero, const QDate& data, const QVariantMap& campi,
                    const QString& tipo = "Ordine", const QString& valuta = "Euro",
                    double fattConv = 1, bool testata = true)
    {
        // Grows over all the tests of a run, so two earlier documents never share a key and a
        // later insertion has the higher one.
        static int key = 100;
        ++key;
        // Without the header the row has no currency or factor to be read, the situation one
        // last-price case needs.
        if (testata)
            insert("VENDITE", {{"ID_KEY", key}, {"CODCLI", "C1"}, {"NUMORD", numero},
                               {"DATA", data.startOfDay()}, {"TIPODEP", tipo},
                               {"VALUTA", valuta}, {"FATTCONV", fattConv}});
        // The caller's fields go in first and the identifying ones after, so the latter win if
        // both name the same field.
        QVariantMap r = campi;
        r["ID_KEY"] = key;
        r["RIGA"] = 1;
        r["CODCLI"] = "C1";
        r["CODPRO"] = "TES1";
        r["DITTA"] = "F1";
        r["LIB3"] = tipo;
        r["NUMORD"] = numero;
        r["DATA"] = data.startOfDay();
        insert("DETT_ORD", r);
    }
protected:
    // Describes the document that riga() creates, in euro and without a date limit; a test changes
    // only what it is about.
    ContestoUltimoPrezzo ultimo() const
    {
        ContestoUltimoPrezzo u;
        u.CodCli = "C1";
        u.TxtNum = "0005";
        u.TxtData = QDate(2026, 5, 4);
        u.valutaDocumento = "Euro";
        return u;
    }

    // Closed until riga() is first called, so a test that needs rows must call that before
    // anything else touches them.
    db::Recordset m_rows;
    ordivo::test::ScriptedPrompter m_prompter;
};

// --- completion -----------------------------------------------------------------------------

TEST_F(TextileRowsTest, CompletionConvertsTheListPriceOnceIntoEachCurrency)
{
    riga();
    ContestoRigaT c;
    c.fattConvListino = 2;      // the list's currency at 2, the document's at 4
    c.rapportoListinoDoc = 0.5;
    c.tipoRichiesta = "Tirelle";
    ASSERT_TRUE(completa(c));
    // PREZZO is in the base currency, 10 x 2 = 20. PREZZO_VAL is in the document's and comes
    // straight from the list price, 10 x 0.5 = 5; applying the ratio to the converted 20 would
    // give 10.
    EXPECT_DOUBLE_EQ(m_rows.value("PREZZO").toDouble(), 20);
    EXPECT_DOUBLE_EQ(m_rows.value("PREZZO_VAL").toDouble(), 5);
    // The absolute discount of 1 goes the same two ways, to 2 and to 0.5, and the cost of 4
    // becomes 4 x 0.5 = 2.
    EXPECT_DOUBLE_EQ(m_rows.value("SCLIRE").toDouble(), 2);
    EXPECT_DOUBLE_EQ(m_rows.value("SCLIRE_VAL").toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(m_rows.value("COSTO_VAL").toDouble(), 2);
    EXPECT_EQ(m_rows.value("CONFEZIONE").toDouble(), 1) << "an empty package is one piece";
    EXPECT_EQ(m_rows.value("T01").toDouble(), 140);
    EXPECT_EQ(m_rows.value("COD_AGENTE").toString(), "ART-TES1");
    // The type comes from the context and replaces the "Ordine" the row was created with.
    EXPECT_EQ(m_rows.value("RICHIESTA").toString(), "Tirelle");
    EXPECT_EQ(m_rows.value("SCONTO").toDouble(), 3);
    EXPECT_EQ(m_rows.value("PROVSUBP").toDouble(), 2);
    EXPECT_FALSE(m_rows.value("MODMANUALE").toBool());
    // Saved in the scratch database, not only in the buffer.
    EXPECT_EQ(scalar(m_scratch, "SELECT CODPRO FROM DETT_ORD WHERE RIGA=1").toString(), "TES1");
}

TEST_F(TextileRowsTest, FixedDiscountsAndADirectClientOverrideTheList)
{
    riga();
    ContestoRigaT c;
    c.scontoFisso = true;
    // With fixed discounts on, all five boxes replace the list's values. An empty box or one
    // without a number counts as 0, so the list's 3 and 2 must not show through anywhere.
    c.scFisso = {"10", "5", "", "0", "abc"};
    c.clienteDiretto = true;
    ASSERT_TRUE(completa(c));
    const double attesi[] = {10, 5, 0, 0, 0};
    const char* campi[] = {"SCONTO", "SC2", "SC3", "SC4", "SC5"};
    for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(m_rows.value(campi[i]).toDouble(), attesi[i]) << campi[i];
    // The product has PROVSUB 2; for a direct client it is set to zero.
    EXPECT_EQ(m_rows.value("PROVSUBP").toDouble(), 0);
}

TEST_F(TextileRowsTest, AMissingProductLeavesTheRowAndACodeOfTwoFirmsWarns)
{
    riga();
    // The message quotes the description of the price list, taken from the context.
    m_prompter.expectMsgBox(ui::vbOK, "Prodotto inesistente nel listino <<Base>>");
    ContestoRigaT c;
    c.descrListino = "Base";
    EXPECT_FALSE(completa(c, "NOPE"));
    // A refused code leaves the row unwritten, so it can still be corrected.
    EXPECT_TRUE(m_rows.value("CODPRO").isNull());

    insert("FORNIT", {{"COD", "F2"}, {"RAGSOC", "Ditta Due"}, {"INATTIVO", 0}});
    // The same code now exists for two firms at different prices.
    prodotto("TES1", "F2", {{"PREZZO", 99}});
    c.multiDitta = true;
    m_prompter.expectMsgBox(ui::vbOK, "esiste + di un prodotto");
    // No firm is given, so the code alone is ambiguous. This only warns: the row is still
    // completed, and with a firm filled in. Which of the two it is stays open here.
    EXPECT_TRUE(completa(c, "TES1", QString()));
    EXPECT_FALSE(m_rows.value("DITTA").toString().isEmpty());
}

// --- last price -----------------------------------------------------------------------------

struct UltimoCase {
    const char* id;
    // These functions are written outside the fixture, which is why precedente() is public there.
    std::function<void(TextileRowsTest&)> archivio;
    // May be null, and then the context of ultimo() is used unchanged.
    std::function<void(ContestoUltimoPrezzo&)> contesto;
    bool trovato;
    double prezzoVal;  // when found
};

class LastPriceTest : public TextileRowsTest, public ::testing::WithParamInterface<UltimoCase> {};

TEST_P(LastPriceTest, TheLatestEarlierRowOfTheKindIsCopied)
{
    const UltimoCase& k = GetParam();
    k.archivio(*this);
    riga();
    // Product and firm, which the search goes by, are written directly and not through completion.
    // PREZZO_VAL therefore starts out null, and a search without result can be seen to have left
    // it so.
    m_rows.edit();
    m_rows.setValue("CODPRO", "TES1");
    m_rows.setValue("DITTA", "F1");
    m_rows.update();
    ContestoUltimoPrezzo u = ultimo();
    // An empty std::function tests false, and calling one would throw.
    if (k.contesto) k.contesto(u);
    EXPECT_EQ(RicavaUltimoPrezzo(m_db, m_rows, u), k.trovato);
    // A small tolerance, since a price from another currency goes through a multiplication and a
    // division.
    if (k.trovato)
        EXPECT_NEAR(m_rows.value("PREZZO_VAL").toDouble(), k.prezzoVal, 1e-6);
    else
        EXPECT_TRUE(m_rows.value("PREZZO_VAL").isNull());
}

// One shared date, so that documents using it can be told apart only by their number.
const QDate kMarzo(2026, 3, 2);

// In the date-limit case the only earlier row is of 2 March and the limit is 1 April, so nothing
// is found rather than an outdated price.
INSTANTIATE_TEST_SUITE_P(
    Cases, LastPriceTest,
    ::testing::Values(
        UltimoCase{"None", [](TextileRowsTest&) {}, nullptr, false, 0},
        UltimoCase{"BeforeTheDateLimit",
                   [](TextileRowsTest& t) { t.precedente("0001", kMarzo, {{"PREZZO_VAL", 8}}); },
                   [](ContestoUltimoPrezzo& u) { u.DataUltOrd = "01/04/2026"; }, false, 0},
        UltimoCase{"OwnDocumentSkipped",
                   [](TextileRowsTest& t) {
                       t.precedente("0001", kMarzo, {{"PREZZO_VAL", 8}});
                       // The latest row of all, but it has the number and date of the current
                       // document. The price must be 8, from the row before it.
                       t.precedente("0005", QDate(2026, 5, 4), {{"PREZZO_VAL", 99}});
                   },
                   nullptr, true, 8},
        UltimoCase{"OnlyOwnDocument",
                   [](TextileRowsTest& t) {
                       // With only its own document in the archive the search finds nothing; a
                       // document is no source for itself.
                       t.precedente("0005", QDate(2026, 5, 4), {{"PREZZO_VAL", 99}});
                   },
                   nullptr, false, 0},
        UltimoCase{"TenFollowsNine",
                   [](TextileRowsTest& t) {
                       // Same date, so the number decides. As text "9" would come after "10";
                       // compared as numbers 10 is the later one. It is also inserted first, so
                       // insertion order would give the wrong price.
                       t.precedente("10", kMarzo, {{"PREZZO_VAL", 10}});
                       t.precedente("9", kMarzo, {{"PREZZO_VAL", 9}});
                   },
                   nullptr, true, 10},
        UltimoCase{"OtherCurrency",
                   [](TextileRowsTest& t) {
                       // Converted through the two factors: 8 x 3 / 2 = 12 in the document's
                       // currency.
                       t.precedente("0001", kMarzo, {{"PREZZO_VAL", 8}}, "Ordine", "Dollaro", 3);
                   },
                   [](ContestoUltimoPrezzo& u) { u.FattConvDocumento = 2; }, true, 12},
        UltimoCase{"HeaderMissingFactorOne",
                   [](TextileRowsTest& t) {
                       // No header is stored, so there is nothing to convert from and the price is
                       // taken as it is: 8, although the document's factor is 2.
                       t.precedente("0001", kMarzo, {{"PREZZO_VAL", 8}}, "Ordine", "Euro", 1, false);
                   },
                   [](ContestoUltimoPrezzo& u) { u.FattConvDocumento = 2; }, true, 8},
        UltimoCase{"OffersNeverFromOrders",
                   [](TextileRowsTest& t) {
                       // The only earlier row belongs to an offer, and the document is an order,
                       // so it is not used.
                       t.precedente("0001", kMarzo, {{"PREZZO_VAL", 8}}, "Offerta");
                   },
                   nullptr, false, 0}),
    [](const auto& info) { return std::string(info.param.id); });

TEST_F(TextileRowsTest, LastPriceTakesFixedBoxesAndKeepsAFreeQuantityThatWasNull)
{
    // The earlier row has three discounts, a quantity and no package, and says nothing about
    // QOMAG.
    precedente("0001", kMarzo, {{"PREZZO_VAL", 8}, {"SCONTO", 4}, {"SC2", 6}, {"SC3", 7},
                                {"QTA", 33}, {"CONFEZIONE", QVariant()}});
    riga();
    m_rows.edit();
    m_rows.setValue("CODPRO", "TES1");
    m_rows.setValue("DITTA", "F1");
    m_rows.setValue("QOMAG", 2);
    m_rows.update();
    ContestoUltimoPrezzo u = ultimo();
    // Here a box overrides only when it holds something other than zero: "0" and "" leave the
    // copied 4 and 6, while "3" replaces the copied 7.
    u.scFisso = {"0", "", "3", "0", "0"};
    ASSERT_TRUE(RicavaUltimoPrezzo(m_db, m_rows, u));
    EXPECT_EQ(m_rows.value("SCONTO").toDouble(), 4);
    EXPECT_EQ(m_rows.value("SC2").toDouble(), 6);
    EXPECT_EQ(m_rows.value("SC3").toDouble(), 3);
    EXPECT_EQ(m_rows.value("QTA").toDouble(), 33);
    // The earlier row has no value for this field, so the 2 already on the row survives instead of
    // being overwritten with nothing.
    EXPECT_EQ(m_rows.value("QOMAG").toDouble(), 2);
    // A null package is read as one piece, as in completion.
    EXPECT_EQ(m_rows.value("CONFEZIONE").toDouble(), 1);
}

// --- cell checks ----------------------------------------------------------------------------

struct CellaCase {
    const char* id;
    QString tipo;
    int colonna;
    QString digitato;
    bool accettato;
    QString memorizzato;    // the text the cell stores, when accepted
    QString messaggio;      // a box expected, when any
};

class CellCheckTest : public TextileRowsTest, public ::testing::WithParamInterface<CellaCase> {};

// One function decides for all columns, so a single body serves every case. The kind goes both
// into the row and into the context.
TEST_P(CellCheckTest, TheColumnDecides)
{
    const CellaCase& k = GetParam();
    riga(1, k.tipo);
    m_rows.edit();
    // A minimum of 50 lies on every row; it matters only to the cases that type a quantity of 10.
    m_rows.setValue("QTAMIN", 50);
    m_rows.update();
    if (!k.messaggio.isEmpty()) m_prompter.expectMsgBox(ui::vbOK, k.messaggio);
    CellaRiga cella{k.colonna, k.digitato, QVariant()};
    ContestoCellaT x;
    x.tipoDocumento = k.tipo;
    EXPECT_EQ(ControllaColonna(cella, m_rows, x, m_prompter), k.accettato);
    // ControllaColonna rewrites the typed text into the one to store. After a refusal that text
    // has no meaning and is not compared.
    if (k.accettato) { EXPECT_EQ(cella.testo, k.memorizzato); }
}

// A quantity under the minimum warns on an order but is still accepted, and an offer does not
// warn. A cancellation stores a negative quantity whichever sign is typed: 10 and -10 both give
// -10. An emptied delivery date is refused, while eight digits are completed to 15/03/2026. Yes is
// stored as -1, and anything not understood as yes as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, CellCheckTest,
    ::testing::Values(
        CellaCase{"EmptyQuantity", "Offerta", cQta, " ", true, "0", {}},
        CellaCase{"EmptyDescription", "Ordine", 4, "", true, "", {}},
        CellaCase{"EmptiedDate", "Ordine", cDataConsegna, "", false, {}, {}},
        CellaCase{"CompletedDate", "Ordine", cDataConferma, "15032026", true, "15/03/2026", {}},
        CellaCase{"LettersInPrice", "Ordine", cPrezzo, "abc", false, {}, "Il dato deve essere numerico"},
        CellaCase{"BelowMinimumOnOrder", "Ordine", cQta, "10", true, "10", "quantità minima"},
        CellaCase{"BelowMinimumOnOffer", "Offerta", cQta, "10", true, "10", {}},
        CellaCase{"CancellationNegative", "Annullamento", cQta, "10", true, "-10", {}},
        CellaCase{"CancellationStaysNegative", "Annullamento", cQta, "-10", true, "-10", {}},
        CellaCase{"YesFromSi", "Ordine", cCalcolo, "si", true, "-1", {}},
        CellaCase{"NoFromX", "Ordine", cCalcolo, "x", true, "0", {}},
        CellaCase{"RowNumberLetters", "Ordine", cRiga, "x", false, {}, {}}),
    [](const auto& info) { return std::string(info.param.id); });

TEST_F(TextileRowsTest, ATypedRowNumberSwapsWithTheRowHoldingIt)
{
    // After the second call the recordset stands on row 5, the one being edited.
    riga(3);
    riga(5);
    // The last value is the number the cell held before typing. The row that now has the typed
    // number receives it.
    CellaRiga cella{cRiga, "3", 5};
    ContestoCellaT x;
    ASSERT_TRUE(ControllaColonna(cella, m_rows, x, m_prompter));
    EXPECT_EQ(cella.testo, "3");
    EXPECT_EQ(scalar(m_scratch, "SELECT COUNT(*) FROM DETT_ORD WHERE RIGA=5").toInt(), 2)
        << "the former row 3 took 5; the edited row gets 3 when the grid writes it";

    // No row holds 9, so there is nothing to swap. The check itself does not write the new number,
    // so none is found in the table afterwards either.
    CellaRiga nove{cRiga, "9", 5};
    ASSERT_TRUE(ControllaColonna(nove, m_rows, x, m_prompter));
    EXPECT_EQ(scalar(m_scratch, "SELECT COUNT(*) FROM DETT_ORD WHERE RIGA=9").toInt(), 0);
}

TEST_F(TextileRowsTest, ATypedNetAmountClearsTheDiscountsAndLocksPriceAndPercentages)
{
    riga();
    m_rows.edit();
    // Percentages and absolute discounts all start from 5, so that any field the typed amount
    // fails to clear can be seen.
    for (const char* f : {"SCONTO", "SC2", "SC5", "SCLIRE", "SCLIRE_VAL"}) m_rows.setValue(f, 5);
    m_rows.update();
    ContestoCellaT x;
    // The net amount goes from 100 to 80 by hand. Price and discounts would no longer explain it,
    // so the discounts are cleared and MODMANUALE records that the amount was typed.
    CellaRiga netto{cImportoNetto, "80", 100};
    ASSERT_TRUE(ControllaColonna(netto, m_rows, x, m_prompter));
    for (const char* f : {"SCONTO", "SC2", "SC5", "SCLIRE", "SCLIRE_VAL"})
        EXPECT_EQ(m_rows.value(f).toDouble(), 0) << f;
    EXPECT_TRUE(m_rows.value("MODMANUALE").toBool());
    // While the mark is set these columns would alter the typed amount, so each is refused with a
    // box of its own; the expectation must therefore be renewed in every pass.
    for (int col : {cPrezzo, cSconto1, cSconto5}) {
        m_prompter.expectMsgBox(ui::vbOK, "immissione manuale dell'imponibile");
        CellaRiga c{col, "3", QVariant()};
        EXPECT_FALSE(ControllaColonna(c, m_rows, x, m_prompter)) << col;
    }
    EXPECT_EQ(m_prompter.shown().last().title, "Errore di immisssione");
    // The absolute discount is the exception and can still be typed on such a row.
    CellaRiga assoluto{cScAssoluto, "2", QVariant()};
    EXPECT_TRUE(ControllaColonna(assoluto, m_rows, x, m_prompter));
}

TEST_F(TextileRowsTest, ATypedCodeIsUpperCasedAndRefusedWhenNotCompleted)
{
    riga();
    ContestoCellaT x;
    int storico = 0;
    // Accepts only the upper-case form, so the typed "tes1" passes only if it is converted before
    // the call.
    x.completa = [](db::Recordset&, const QString& codice) { return codice == "TES1"; };
    x.storico = [&](db::Recordset&) { ++storico; };
    CellaRiga ok{cCodice, "tes1", QVariant()};
    EXPECT_TRUE(ControllaColonna(ok, m_rows, x, m_prompter));
    EXPECT_EQ(ok.testo, "TES1");
    CellaRiga no{cCodice, "nope", QVariant()};
    EXPECT_FALSE(ControllaColonna(no, m_rows, x, m_prompter));
    // The history is told of both codes, the refused one included.
    EXPECT_EQ(storico, 2);
}

// --- request types and the date prompt ------------------------------------------------------

TEST_F(TextileRowsTest, RequestTypesFollowTheKindAndChoosingAnotherUnlinks)
{
    EXPECT_EQ(tipiRichiesta("Ordine"), QStringList({"Ordine", "Disp. Ordine", "Opzione"}));
    EXPECT_EQ(tipiRichiesta("Ord. Campionario").size(), 4);
    EXPECT_TRUE(tipiRichiesta("Altro").isEmpty());
    // A type that is not in the list shows the first entry, at index 0, so the box never stands
    // empty.
    EXPECT_EQ(tipoMostrato(tipiRichiesta("Ordine"), "Tirelle"), 0);
    EXPECT_EQ(tipoMostrato(tipiRichiesta("Ordine"), "Opzione"), 2);
    // On a cancellation the kind wins over the type chosen; on an order the choice is kept.
    EXPECT_EQ(richiestaScelta("Annullamento", "Ordine"), "Annullamento");
    EXPECT_EQ(richiestaScelta("Ordine", "Opzione"), "Opzione");

    riga();
    // Linked to row 2 of commitment 44 first, so that the unlinking has something to remove.
    m_rows.edit();
    m_rows.setValue("ID_KEY_GREGGIO", 44);
    m_rows.setValue("RIGA_GREGGIO", 2);
    m_rows.setValue("NUM_ORD_GREGGIO", "0003");
    m_rows.update();
    scollegaGreggio(m_rows);
    // Unlinking stores -1 in both key fields instead of null, while the commitment's date becomes
    // null. It is read from the table, so the change has been saved as well.
    EXPECT_EQ(scalar(m_scratch, "SELECT ID_KEY_GREGGIO FROM DETT_ORD").toInt(), -1);
    EXPECT_EQ(scalar(m_scratch, "SELECT RIGA_GREGGIO FROM DETT_ORD").toInt(), -1);
    EXPECT_TRUE(scalar(m_scratch, "SELECT DATA_ORD_GREGGIO FROM DETT_ORD").isNull());
}

TEST_F(TextileRowsTest, TheDatePromptClearsOneRowAllRowsOrDatesThemAll)
{
    // Three rows with three different dates. The recordset ends on row 3, and the single clearing
    // below depends on that.
    for (int r = 1; r <= 3; ++r) {
        riga(r);
        m_rows.edit();
        m_rows.setValue("DATCONS", QDate(2026, 1, r).startOfDay());
        m_rows.update();
    }
    // An empty answer means no change and is kept apart from an impossible date such as 31
    // February, which is an error.
    EXPECT_EQ(leggiRispostaData("").tipo, RispostaData::Niente);
    EXPECT_EQ(leggiRispostaData("31/02/2024").tipo, RispostaData::NonValida);
    // "-" clears the date of the current row only, row 3; the other two keep theirs.
    ASSERT_TRUE(applicaRispostaData(m_rows, "DATCONS", leggiRispostaData("-")));
    EXPECT_EQ(scalar(m_scratch, "SELECT COUNT(*) FROM DETT_ORD WHERE DATCONS IS NULL").toInt(), 1);
    EXPECT_TRUE(scalar(m_scratch, "SELECT DATCONS FROM DETT_ORD WHERE RIGA=3").isNull());

    // A day alone is completed with the current month, so the expectation is built from today's
    // date.
    const RispostaData quindici = leggiRispostaData("15");
    ASSERT_EQ(quindici.tipo, RispostaData::ImpostaTutte);
    EXPECT_EQ(quindici.data.day(), 15);
    EXPECT_EQ(quindici.data.month(), QDate::currentDate().month());
    // Dates every row, including the one just cleared.
    ASSERT_TRUE(applicaRispostaData(m_rows, "DATCONS", quindici));
    EXPECT_EQ(scalar(m_scratch, "SELECT COUNT(*) FROM DETT_ORD WHERE DATCONS = ?",
                     {quindici.data.startOfDay()}).toInt(), 3);
    // "-*" is the form of "-" that reaches every row.
    ASSERT_TRUE(applicaRispostaData(m_rows, "DATCONS", leggiRispostaData("-*")));
    EXPECT_EQ(scalar(m_scratch, "SELECT COUNT(*) FROM DETT_ORD WHERE DATCONS IS NULL").toInt(), 3);
}

// --- totals ---------------------------------------------------------------------------------

TEST_F(TextileRowsTest, ThePanelShowsAveragesAndThreeOfTheFourExpenses)
{
    m_scratch.execute("DELETE * FROM VENDITE");
    // Every amount is different, so a total that takes in or leaves out a field can be recognised
    // by its value.
    insertInto(m_scratch, "VENDITE",
               {{"ID_KEY", 7}, {"IMPORTO_VAL", 1000}, {"PROVLIRE_VAL", 55},
                {"TOTPROVSUBL_VAL", 12.5}, {"SPIMBALLO_VAL", 10}, {"SPTRASPORTO_VAL", 20},
                {"SPDIFFIVA_VAL", 5}, {"SPVARIE_VAL", 7}, {"IVA_VAL", 220},
                {"IMPFABB_VAL", 3}});
    db::Recordset h = m_scratch.openRecordset("VENDITE");
    const TotaliTestata t = totaliPannello(h, 0);
    // The averages are shares of the net amount: 55 / 1000 = 5.50% and 12.5 / 1000 = 1.25%.
    EXPECT_EQ(t.LMediaA, "5,50%");
    EXPECT_EQ(t.LMediaS, "1,25%");
    // 10 + 20 + 7 = 37; the 5 in SPDIFFIVA_VAL is left out. The gross is 1000 + 220 + 37 + 3 =
    // 1260 and leaves it out too.
    EXPECT_EQ(t.TxtTotSpese, "37,00");
    EXPECT_EQ(t.TxtTotLordo, "1.260,00");

    m_scratch.execute("UPDATE VENDITE SET IMPORTO_VAL = 0");
    // The header was changed by SQL past the open recordset, which would otherwise go on showing
    // the old amount.
    h.requery();
    // With a net amount of zero there is nothing to divide by. The average shows as zero, without
    // a digit before the comma.
    EXPECT_EQ(totaliPannello(h, 0).LMediaA, ",00%");
    m_scratch.execute("UPDATE VENDITE SET IMPORTO_VAL = 1234567.89");
    h.requery();
    EXPECT_EQ(totaliPannello(h, 0).TxtTotNetto, "1.234.567,89");
    EXPECT_EQ(formatoPrezzi(3, 2), "###,###,###,##0.000");
    // An expense is reduced to its shortest form, so "12,50" loses the final zero, and text that
    // is no number becomes "0".
    EXPECT_EQ(importoSpesa("12,50"), "12,5");
    EXPECT_EQ(importoSpesa("abc"), "0");
}

// --- greige commitments ---------------------------------------------------------------------

TEST_F(TextileRowsTest, TheScheduleIsCreatedOnceAndItsTotalBecomesTheQuantity)
{
    // Opening a schedule that does not exist creates it, so the recordset is never empty. The
    // second opening must find that same row and not add another.
    db::Recordset ig = apriImpGreg(m_db, 7, 1);
    ASSERT_FALSE(ig.eof());
    db::Recordset ancora = apriImpGreg(m_db, 7, 1);
    EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM IMPGREG").toInt(), 1);
    // Creating the schedule fills in no metres; they remain null until it is saved.
    EXPECT_TRUE(ancora.value("METRO1").isNull());

    EXPECT_DOUBLE_EQ(totaleMetri({"100", "", "lettere"}), 100);
    LineeImpegno l;
    l.metri[0] = "100";
    l.metri[2] = "lettere";
    l.entro[0] = "01/06/2026";
    double totale = 0;
    // Checks the lines and also tidies them in place: empty or unreadable metres become "0", and
    // the total comes back through the second argument. An absent error means that the lines may
    // be saved, so salvaImpGreg() follows it.
    ASSERT_FALSE(controllaLinee(l, totale).presente());
    EXPECT_DOUBLE_EQ(totale, 100);
    EXPECT_EQ(l.metri[1], "0");
    EXPECT_EQ(l.metri[2], "0");
    salvaImpGreg(ig, l);
    EXPECT_EQ(scalar(m_db, "SELECT METRO1 FROM IMPGREG").toDouble(), 100);
    // Reading the schedule back gives the date in the form in which it was typed.
    EXPECT_EQ(lineeDa(apriImpGreg(m_db, 7, 1)).entro[0], "01/06/2026");

    riga();
    m_rows.edit();
    // A price is set beforehand to show that applying the metres removes it.
    m_rows.setValue("PREZZO_VAL", 9);
    m_rows.update();
    applicaMetri(m_rows, totale);
    // Saves what applicaMetri() put on the row, before the table is read.
    m_rows.update();
    EXPECT_EQ(scalar(m_scratch, "SELECT QTA FROM DETT_ORD").toDouble(), 100);
    EXPECT_EQ(scalar(m_scratch, "SELECT PREZZO_VAL FROM DETT_ORD").toDouble(), 0);

    LineeImpegno errata;
    errata.metri[0] = "5";
    // The fourth line, reported as index 3 because lines count from zero. consegna false tells
    // that the bad date is in entro.
    errata.entro[3] = "31/02/2024";
    const DataErrata e = controllaLinee(errata, totale);
    EXPECT_EQ(e.linea, 3);
    EXPECT_FALSE(e.consegna);
}

TEST_F(TextileRowsTest, DispositionsCountByCommitmentProductAndFirm)
{
    // With no disposition at all the sum is reported as "0" and not as an empty text.
    EXPECT_EQ(RicavaDispOrdine(m_db, 7, "TES1", "F1"), "0");
    // The quantity doubles as the row number, which keeps the two rows apart: 30 + 20 = 50.
    for (double q : {30.0, 20.0})
        insert("DETT_ORD", {{"ID_KEY", 9}, {"RIGA", q}, {"ID_KEY_GREGGIO", 7}, {"CODPRO", "TES1"},
                            {"DITTA", "F1"}, {"QTA", q}});
    // Linked to the same commitment but for another product, so its 5 must not enter the sum.
    insert("DETT_ORD", {{"ID_KEY", 9}, {"RIGA", 3}, {"ID_KEY_GREGGIO", 7}, {"CODPRO", "ALTRO"},
                        {"DITTA", "F1"}, {"QTA", 5}});
    EXPECT_EQ(RicavaDispOrdine(m_db, 7, "TES1", "F1"), "50");
    // Of 100 metres committed, 50 are disposed of, which leaves 50.
    EXPECT_EQ(differenzaMetri(100, "50"), "50");
}

TEST_F(TextileRowsTest, ADispositionLinksToTheClientsCommitmentOfItsArticle)
{
    // The higher number goes in first, so finding "0001" at the head of the result shows that the
    // commitments are sorted by number.
    for (const auto& [key, numero] : {std::pair{21, "0002"}, std::pair{20, "0001"}})
        insert("DETT_ORD", {{"ID_KEY", key}, {"RIGA", 1}, {"CODCLI", "C1"}, {"CODPRO", "TES1"},
                            {"COD_AGENTE", "ART-TES1"}, {"DITTA", "F1"},
                            {"RICHIESTA", "Impegno di greggio"}, {"NUMORD", numero},
                            {"DATA", QDate(2026, 2, 1).startOfDay()}});
    // Same client, product and firm but another article code; that alone keeps it out of the
    // result.
    insert("DETT_ORD", {{"ID_KEY", 22}, {"RIGA", 1}, {"CODCLI", "C1"}, {"CODPRO", "TES1"},
                        {"COD_AGENTE", "ALTRO"}, {"DITTA", "F1"},
                        {"RICHIESTA", "Impegno di greggio"}, {"NUMORD", "0003"}});
    db::Recordset impegni = impegniCliente(m_db, "C1", "TES1", "ART-TES1", "F1");
    ASSERT_EQ(impegni.recordCount(), 2);
    EXPECT_EQ(impegni.value("NUMDOC").toString(), "0001");
    // Positions count from zero and key 21 is the second commitment. A key that is not there, such
    // as the -1 of an unlinked row, falls back to the first.
    EXPECT_EQ(posizioneImpegno(impegni, 21), 1);
    EXPECT_EQ(posizioneImpegno(impegni, -1), 0);
    EXPECT_EQ(impegniCliente(m_db, "C1", "TES1", "ART-X", "F1").recordCount(), 0);

    riga();
    // The link is taken from the commitment the recordset stands on, so it is moved to the second
    // one, key 21 and number 0002, first.
    impegni.setAbsolutePosition(1);
    collegaGreggio(m_rows, impegni);
    EXPECT_EQ(scalar(m_scratch, "SELECT ID_KEY_GREGGIO FROM DETT_ORD").toInt(), 21);
    EXPECT_EQ(scalar(m_scratch, "SELECT NUM_ORD_GREGGIO FROM DETT_ORD").toString(), "0002");
    EXPECT_EQ(scalar(m_scratch, "SELECT RIGA_GREGGIO FROM DETT_ORD").toInt(), 1);
}

TEST_F(TextileRowsTest, TheWriteBackDropsOnlySchedulesOfRowsNoLongerThere)
{
    // Two schedules each for documents 7 and 8, created simply by opening them.
    for (int r : {1, 2}) {
        apriImpGreg(m_db, 7, r);
        apriImpGreg(m_db, 8, r);
    }
    // Only row 1 of document 7 exists in the archive. The clean-up compares with the stored rows,
    // so it belongs after they have been written.
    insert("DETT_ORD", {{"ID_KEY", 7}, {"RIGA", 1}});
    eliminaSchedeOrfane(m_db, 7);
    EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM IMPGREG WHERE ID_KEY=7").toInt(), 1);
    // Document 8 has no rows at all, yet its schedules stay, because the clean-up is confined to
    // the key it is given.
    EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM IMPGREG WHERE ID_KEY=8").toInt(), 2);
}

// The large archive's look-ups stand on an index.
TEST_F(TextileRowsTest, LookUpsOfLastPriceDispositionsAndCommitmentsUseAnIndex)
{
    if (ordivo::test::archivesOnServer())
        GTEST_SKIP() << "the server's planner reads a table this small whole";
    // The statements are written out here and not taken from the functions, so a look-up whose
    // conditions change must be changed here too for this test to go on covering it.
    const struct { const char* sql; QVariantList params; } casi[] = {
        {"SELECT * FROM DETT_ORD WHERE CODCLI = ? AND CODPRO = ? AND DITTA = ? AND LIB3 = ?",
         {"C1", "TES1", "F1", "Ordine"}},
        {"SELECT SUM(QTA) AS TOTALE FROM DETT_ORD WHERE ID_KEY_GREGGIO = ? AND CODPRO = ? "
         "AND DITTA = ? GROUP BY ID_KEY_GREGGIO",
         {7, "TES1", "F1"}},
        {"SELECT DISTINCT ID_KEY, RIGA, DATA AS DATADOC, NUMORD AS NUMDOC FROM DETT_ORD "
         "WHERE CODCLI = ? AND CODPRO = ? AND DITTA = ? AND RICHIESTA = 'Impegno di greggio' "
         "AND COD_AGENTE = ? ORDER BY NUMORD, DATA",
         {"C1", "TES1", "F1", "ART"}},
    };
    for (const auto& c : casi) {
        const QString plan = m_db.queryPlan(c.sql, c.params).join(' ');
        // A covering index answers from the index alone and is reported in other words, so both
        // forms are accepted.
        EXPECT_TRUE(plan.contains("USING INDEX") || plan.contains("USING COVERING INDEX"))
            << plan.toStdString();
        // Needed besides the check above, since a plan can name an index and still walk through
        // all of it, which is reported as a scan.
        EXPECT_FALSE(plan.contains("SCAN DETT_ORD")) << plan.toStdString();
    }
}

}  // namespace
}  // namespace ordivo::documents::textile
