// A document's rows: picked and typed products, the guards, the stock warning, the firm of the
// document, the totals, the unlock and the date rewrite.
#include "stock/MOVMAGDLogic.h"

#include "StockFixture.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

namespace ordivo::stock {
namespace {

// Twelve fields: code, firm, list, price, currency, description, number, quantity, bar code,
// free quantity, packaging kind, cost.
QStringList scelto(const char* codice, const char* ditta, const char* prezzo, const char* valuta,
                   const char* qta, const char* costo) {
    return {codice, ditta, "PRINCIPALE", prezzo, valuta, "Descr", "1", qta, "800", "0", "", costo};
}

// Rows are handled through open recordsets: m_testata stands on document 7 of causal VEN, m_righe
// on the rows sharing its key. EliminaRiga and CompletaDaCodice act on the current row, and
// VerificaMultiDitta then writes to the header whether the rows belong to one firm or several.
// After rows are inserted by SQL, riapri opens both recordsets again. campoTestata uses a
// recordset of its own, so it shows what was stored and not what m_testata holds.
class RigheTest : public test::StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        exec("INSERT INTO VALUTE (VALUTA, CONV) VALUES ('USD', 2)");
        // The two dates differ by a day, so a row that copied DATA into DATADOC would be noticed.
        documento("VEN", test::giorno(2024, 3, 5), "C1", "7", {{"DATADOC", test::giorno(2024, 3, 4)}});
        m_testata = testataDi("VEN", "7");
        m_righe = ApriRighe(m_db, chiaveDi(m_testata));
    }
    void riapri() {
        m_testata = testataDi("VEN", "7");
        m_righe = ApriRighe(m_db, chiaveDi(m_testata));
    }
    QString campoTestata(const char* campo) { return testo(testataDi("VEN", "7").value(campo)); }
    db::Recordset m_testata, m_righe;
};

TEST_F(RigheTest, PickedProductsTakeTheConvertedPriceAndTheirFirm) {
    // Empty entries in the picker's result are passed over: four entries, two rows added.
    documents::picker::Risultato scelte{{}, scelto("p1", "F1", "10", "USD", "3", "4,5"),
                                        scelto("P2", "F2", "abc", "EUR", "1", "1"), {}};
    EXPECT_EQ(AggiungiDaPicker(m_db, m_righe, testataRiga(m_testata), scelte), 2);
    riapri();
    m_righe.moveFirst();
    // Picked as p1, stored as P1.
    EXPECT_EQ(testo(m_righe.value("CODPRO")), "P1");
    EXPECT_FLOAT_EQ(m_righe.value("PREZZO").toFloat(), 20);  // 10 at factor 2
    // The text "4,5" is read with a decimal comma.
    EXPECT_DOUBLE_EQ(m_righe.value("COSTO").toDouble(), 4.5);  // the cost is not converted
    EXPECT_EQ(m_righe.value("PRERIF").toDouble(), 1);         // QPREZ 0 gives 1
    EXPECT_EQ(m_righe.value("QTA").toDouble(), 3);
    EXPECT_EQ(testo(m_righe.value("STATO")), "N");
    EXPECT_EQ(testo(m_righe.value("SEGNO")), "-");
    EXPECT_EQ(m_righe.value("DATADOC"), test::giorno(2024, 3, 4));
    m_righe.moveNext();
    EXPECT_EQ(m_righe.value("PREZZO").toDouble(), 0);  // a price that is no number
    EXPECT_EQ(m_righe.value("PRERIF").toDouble(), 6);
    // The rows now belong to F1 and F2, so the header is marked S and carries AGENZIA in place of
    // a firm's code.
    EXPECT_TRUE(VerificaMultiDitta(m_righe, m_testata));
    EXPECT_EQ(campoTestata("PIUDITTE"), "S");
    EXPECT_EQ(campoTestata("DITTADDT"), "AGENZIA");
}

TEST_F(RigheTest, APickFailingHalfWayAddsNoRow) {
    documents::picker::Risultato scelte{{}, scelto("P1", "F1", "1", "", "1", "1"),
                                        scelto("P2", "F2", "1", "", "1", "1")};
    // The probe is told the number of each write and throws at the second. The zero count below
    // shows that nothing written before it survives.
    const auto probe = [](int write) {
        if (write == 2) throw ordivo::Error(0, "disco pieno");
    };
    EXPECT_THROW(AggiungiDaPicker(m_db, m_righe, testataRiga(m_testata), scelte, probe),
                 ordivo::Error);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DETT_MAG"), 0);
}

TEST_F(RigheTest, ATypedCodeTakesTheProductAsStored) {
    AggiungiRigaVuota(m_righe, testataRiga(m_testata));
    EXPECT_EQ(m_righe.editMode(), db::EditMode::Edit);  // current and in editing
    // An unknown code returns false and leaves the row usable, so the next call can complete the
    // same one.
    EXPECT_FALSE(CompletaDaCodice(m_db, m_righe, "NONE"));
    EXPECT_TRUE(CompletaDaCodice(m_db, m_righe, "P1"));
    // The row is read back from a new recordset, so CompletaDaCodice has to save it without help
    // from the caller.
    riapri();
    EXPECT_EQ(testo(m_righe.value("DESCR")), "Vite");
    EXPECT_EQ(m_righe.value("PRERIF").toDouble(), 0);  // typed: QPREZ as stored
    EXPECT_EQ(m_righe.value("PREZZO").toDouble(), 10);
    EXPECT_EQ(testo(m_righe.value("DITTA")), "F1");
    // With a single firm left, the header gets N and that firm's code, the reverse of the picker
    // test.
    EXPECT_FALSE(VerificaMultiDitta(m_righe, m_testata));
    EXPECT_EQ(campoTestata("PIUDITTE"), "N");
    EXPECT_EQ(campoTestata("DITTADDT"), "F1");
}

TEST_F(RigheTest, DeletingARowReturnsTheDocumentToOneFirm) {
    riga("VEN", test::giorno(2024, 3, 5), "C1", "7", "P1", "F1", 1);
    riga("VEN", test::giorno(2024, 3, 5), "C1", "7", "P2", "F2", 1);
    riapri();
    EXPECT_TRUE(VerificaMultiDitta(m_righe, m_testata));
    // EliminaRiga removes the current row, so the cursor must be on the one of F2 for F1 to
    // remain.
    m_righe.moveLast();
    ordivo::test::ScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, "Conferma cancellazione voce.");
    EXPECT_EQ(EliminaRiga(m_righe, boxes), EsitoEliminaRiga::Eliminata);
    EXPECT_FALSE(VerificaMultiDitta(m_righe, m_testata));
    EXPECT_EQ(campoTestata("DITTADDT"), "F1");
}

TEST_F(RigheTest, EliminaAfterAnEmptyRowOnlyDropsItsEditing) {
    AggiungiRigaVuota(m_righe, testataRiga(m_testata));
    ordivo::test::ScriptedPrompter boxes;
    // No box is expected here: a row in editing only loses its changes, without a question, and
    // stays stored. The same call repeated finds it out of editing, asks and deletes it.
    EXPECT_EQ(EliminaRiga(m_righe, boxes), EsitoEliminaRiga::ModificaAnnullata);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DETT_MAG"), 1);
    boxes.expectMsgBox(ui::vbOK, "Conferma cancellazione voce.");
    EXPECT_EQ(EliminaRiga(m_righe, boxes), EsitoEliminaRiga::Eliminata);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DETT_MAG"), 0);
    // With no row left there is nothing to confirm, and no box may appear.
    EXPECT_EQ(EliminaRiga(m_righe, boxes), EsitoEliminaRiga::Nessuna);
}

TEST_F(RigheTest, APostedRowIsNeitherDeletedNorEditedInItsFirstColumns) {
    // The final "S" is the row's STATO, which marks it as posted.
    riga("VEN", test::giorno(2024, 3, 5), "C1", "7", "P1", "F1", 1, "S");
    riapri();
    ordivo::test::ScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, "impossibile cancellarlo");
    EXPECT_EQ(EliminaRiga(m_righe, boxes), EsitoEliminaRiga::Contabilizzata);
    // Posting locks code, description and quantity, while price, discount and PRERIF stay open.
    for (int c : {RigaCodice, RigaDescrizione, RigaQuantita}) EXPECT_FALSE(ModificaConsentita("S", c));
    for (int c : {RigaPrezzo, RigaSconto, RigaPrerif}) EXPECT_TRUE(ModificaConsentita("S", c));
    EXPECT_TRUE(ModificaConsentita("N", RigaQuantita));
}

TEST(ControllaCellaRiga, Guards) {
    struct Caso { const char* id; int colonna; QVariant valore; bool ok; const char* messaggio; QVariant memorizzato; };
    const Caso casi[] = {
        {"code_upper", RigaCodice, "p1", true, "", "P1"},
        {"code_blank", RigaCodice, "  ", false, "", {}},
        {"quantity_word", RigaQuantita, "tre", false, kDatoNumerico, {}},
        {"quantity_empty", RigaQuantita, "", false, kDatoNumerico, {}},
        {"quantity_comma", RigaQuantita, "2,5", true, "", "2,5"},
        {"description_cut", RigaDescrizione, "abcdefgh", true, "", "abcde"},
        {"price_blank", RigaPrezzo, " ", false, "", {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.id);
        // The 5 limits the description, cut from abcdefgh to abcde. Bad quantities bring a
        // message, while a blank code or price is refused without one. An accepted quantity keeps
        // its text, comma included.
        const EsitoCellaRiga e = ControllaCellaRiga(c.colonna, c.valore, 5);
        EXPECT_EQ(e.ok, c.ok);
        EXPECT_EQ(e.messaggio, QString::fromUtf8(c.messaggio));
        if (c.ok) { EXPECT_EQ(e.valore, c.memorizzato); }
    }
}

TEST_F(RigheTest, StockWarningAboveTheStockOfAnOutgoingDocument) {
    // The stock is 12, and asking for exactly 12 is still fine; the warning starts at 13.
    EXPECT_FALSE(AvvisoGiacenza(m_db, "-", "F1", "P1", "12"));
    const auto avviso = AvvisoGiacenza(m_db, "-", "F1", "P1", "13");
    ASSERT_TRUE(avviso);
    EXPECT_EQ(*avviso, "Attenzione !!! La quantità immessa per l'articolo supera la giacenza in "
                       "magazzino che è di 12");
    EXPECT_FALSE(AvvisoGiacenza(m_db, "+", "F1", "P1", "13"));  // incoming: never
    EXPECT_TRUE(AvvisoGiacenza(m_db, "-", "F2", "P1", "1"));    // another firm's code: stock 0
}

TEST_F(RigheTest, TotalsRoundEachRow) {
    // A document without rows has no totals at all, which is not the same as totals of zero.
    EXPECT_FALSE(AggiornaTotali(m_righe));
    exec("INSERT INTO DETT_MAG (CAUS, DATA, COD, NDOC, CODPRO, QTA, PREZZO) VALUES "
         "('VEN', ?, 'C1', '7', 'P1', 3, 1.005)", {test::giorno(2024, 3, 5)});
    exec("INSERT INTO DETT_MAG (CAUS, DATA, COD, NDOC, CODPRO, QTA, PREZZO) VALUES "
         "('VEN', ?, 'C1', '7', 'P2', 1000, 1)", {test::giorno(2024, 3, 5)});
    riapri();
    const auto t = AggiornaTotali(m_righe);
    ASSERT_TRUE(t);
    EXPECT_EQ(FormatoTotale(t->pezzi), "1.003,00");
    // Three pieces at 1.005 make 3.015, rounded to 3.02 before the 1000 of the other row is added.
    // The text uses a point for thousands and a comma for decimals.
    EXPECT_EQ(FormatoTotale(t->importo), "1.003,02");
}

TEST_F(RigheTest, SbloccaMarksTheNoteNotInvoiced) {
    exec("UPDATE MOVMAG SET FATTURATA='S', NUMFATT='F9', DATAFAT=#03/10/2024#");
    riapri();
    ordivo::test::ScriptedPrompter boxes;
    // Answering no must leave the header as it was, which the next check on FATTURATA confirms.
    boxes.expectMsgBox(ui::vbNo, "Conferma esecuzione sblocco ?");
    EXPECT_FALSE(Sblocca(m_testata, boxes));
    EXPECT_EQ(campoTestata("FATTURATA"), "S");
    boxes.expectMsgBox(ui::vbYes);
    EXPECT_TRUE(Sblocca(m_testata, boxes));
    EXPECT_EQ(campoTestata("FATTURATA"), "N");
    // The invoice number is reset to a single blank, not to an empty text or Null, and a search
    // for notes without an invoice has to allow for it.
    EXPECT_EQ(campoTestata("NUMFATT"), " ");
    // This is day zero of the Access date type: the date is reset to zero and not to Null.
    EXPECT_EQ(testataDi("VEN", "7").value("DATAFAT"), test::giorno(1899, 12, 30));
    EXPECT_EQ(boxes.shown().at(0).shownTitle(), "Attenzione");
}

TEST_F(RigheTest, ADateChangeRewritesHeaderAndRowsTogether) {
    riga("VEN", test::giorno(2024, 3, 5), "C1", "7", "P1", "F1", 1);
    riga("VEN", test::giorno(2024, 3, 5), "C1", "7", "P2", "F2", 1);
    const auto probe = [](int write) {
        if (write == 2) throw ordivo::Error(0, "disco pieno");
    };
    // DATA is part of the key that ties the rows to their header. If only one side changed, the
    // document would lose its rows, so after the failure both must still read 5 March.
    EXPECT_THROW(CambiaData(m_db, m_testata, "DATA", QDate(2024, 4, 1), probe), ordivo::Error);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DETT_MAG WHERE DATA=#03/05/2024#"), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM MOVMAG WHERE DATA=#03/05/2024#"), 1);
    // The same m_testata is used again after the exception, so a failed change must leave it fit
    // for another try.
    CambiaData(m_db, m_testata, "DATA", QDate(2024, 4, 1));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DETT_MAG WHERE DATA=#04/01/2024#"), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM MOVMAG WHERE DATA=#04/01/2024#"), 1);
    // DATADOC is not part of the key, but the rows carry a copy that has to follow. The header is
    // found even though its key has just moved to 1 April.
    CambiaData(m_db, m_testata, "DATADOC", QDate(2024, 4, 2));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DETT_MAG WHERE DATADOC=#04/02/2024#"), 2);
}

TEST_F(RigheTest, DestinationsOfAClientAndOfAFirm) {
    const QList<Destinazione> c = ElencoDestinazioni(m_db, "C", "C1");
    ASSERT_EQ(c.size(), 2);
    // A client's list opens with number 0, its name marked by a star. The firm's single entry
    // below has no star.
    EXPECT_EQ(c[0].NUM, 0);
    EXPECT_EQ(c[0].RAG, "* Bar Sport");
    EXPECT_EQ(c[1].RAG, "Magazzino Est");
    EXPECT_EQ(c[1].LOC, "Crema");
    const QList<Destinazione> f = ElencoDestinazioni(m_db, "F", "F1");
    ASSERT_EQ(f.size(), 1);
    EXPECT_EQ(f[0].RAG, "Ditta Uno");
}

}  // namespace
}  // namespace ordivo::stock
