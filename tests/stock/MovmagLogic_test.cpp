// The register: its order and filters on a real archive, the deletion of a document with its
// rows in one transaction, and the print's selection text.
#include "stock/MovmagLogic.h"

#include "StockFixture.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

namespace ordivo::stock {
namespace {

// Seeds three headers and checks the register's queries by running them on the archive, so the
// order and filters are judged by the rows that come back. Filter values go through
// CondizioneFiltro, whose condition is passed to QueryCaricadati, and the rows found are reduced
// to CAUS/NDOC strings for comparison. A second fixture holds an open recordset on MOVMAG for the
// deletion tests, which count headers and rows after the scripted answers. The print's selection
// is checked as plain text and needs no archive.
class MovmagLogicTest : public test::StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        // The two VEN documents share number 7 and client C1 but differ in year, so only a filter
        // that uses the year can tell them apart. The CAR document has its DATA in 2024 and its
        // DATADOC in 2023, so a period of 2024 gives a different answer depending on which date is
        // compared.
        documento("VEN", test::giorno(2024, 3, 5), "C1", "7", {{"DATADOC", test::giorno(2024, 3, 5)}});
        documento("CAR", test::giorno(2024, 2, 1), "F1", "A1", {{"DATADOC", test::giorno(2023, 12, 30)}});
        documento("VEN", test::giorno(2023, 6, 1), "C1", "7", {{"DATADOC", test::giorno(2023, 6, 1)}});
    }
    // Keeps the order of the query and any duplicates, so comparing two lists checks sequence and
    // count as well as content.
    QStringList causali(const QString& sql) {
        QStringList out;
        for (db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot); !rs.eof();
             rs.moveNext())
            out << testo(rs.value("CAUS")) + "/" + testo(rs.value("NDOC"));
        return out;
    }
};

TEST_F(MovmagLogicTest, LoadsByCausalDescendingAndTheFirstClickTurnsItAscending) {
    Ordinamento o;
    EXPECT_EQ(QueryCaricadati({}, o), "SELECT * FROM MOVMAG ORDER BY CAUS DESC");
    EXPECT_EQ(causali(QueryCaricadati({}, o)).first(), "VEN/7");
    // The click changes o in place, so each step starts from the order the previous one left:
    // DESC, then ASC, then DESC again.
    ClickIntestazione(o, 0);
    EXPECT_EQ(o.direzione, "ASC");
    EXPECT_EQ(causali(QueryCaricadati({}, o)).first(), "CAR/A1");
    ClickIntestazione(o, 0);
    EXPECT_EQ(o.direzione, "DESC");
    ClickIntestazione(o, 5);  // another column keeps the direction
    EXPECT_EQ(QueryCaricadati({}, o), "SELECT * FROM MOVMAG ORDER BY NDOC DESC");
}

// Values not passed stay null strings, so a case names only what its filter uses. The dates are
// text in day/month/year form.
FiltroMovmag filtro(TipoFiltro tipo, QString numero = {}, QString anno = {}, QString dal = {},
                    QString al = {}, bool dataDoc = false, QString causale = {}) {
    FiltroMovmag f;
    f.tipo = tipo;
    f.numero = numero;
    f.anno = anno;
    f.dal = dal;
    f.al = al;
    f.dataDocumento = dataDoc;
    f.causale = causale;
    return f;
}

TEST_F(MovmagLogicTest, FilterConditions) {
    struct Caso {
        const char* id;
        FiltroMovmag filtro;
        bool ok;
        const char* messaggio;
        // Compared only when ok is true; a refused filter has no condition to run.
        QStringList trovati;
    };
    const FiltroMovmag numeroAnno = filtro(TipoFiltro::NumeroAnno, "7", "2024");
    const FiltroMovmag senzaNumero = filtro(TipoFiltro::NumeroAnno, "", "2024");
    // The digits at the start would satisfy a lenient conversion, so this case requires the whole
    // text to be a number.
    const FiltroMovmag annoNonIntero = filtro(TipoFiltro::NumeroAnno, "7", "2024a");
    const FiltroMovmag clienti = filtro(TipoFiltro::Cliente);
    const FiltroMovmag unaData = filtro(TipoFiltro::Cliente, {}, {}, "01/01/2024", "");  // one date: ignored
    const FiltroMovmag periodo = filtro(TipoFiltro::Cliente, {}, {}, "01/01/2024", "31/12/2024");
    // The supplier filter leaves only the CAR document. Its DATA, 1 February 2024, is inside the
    // period, but its DATADOC, 30 December 2023, is not, so the result is empty.
    const FiltroMovmag periodoDoc = filtro(TipoFiltro::Fornitore, {}, {}, "01/01/2024", "31/12/2024", true);
    const FiltroMovmag causale = filtro(TipoFiltro::Fornitore, {}, {}, {}, {}, false, "CAR");
    const Caso casi[] = {
        {"number_year", numeroAnno, true, "", {"VEN/7"}},
        {"no_number", senzaNumero, false, kNumeroObbligatorio, {}},
        {"year_not_whole", annoNonIntero, false, kAnnoObbligatorio, {}},
        {"clients", clienti, true, "", {"VEN/7", "VEN/7"}},
        {"one_date_ignored", unaData, true, "", {"VEN/7", "VEN/7"}},
        {"period", periodo, true, "", {"VEN/7"}},
        {"period_of_document_date", periodoDoc, true, "", {}},  // its DATADOC is 2023
        {"causal", causale, true, "", {"CAR/A1"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.id);
        const EsitoFiltro e = CondizioneFiltro(c.filtro);
        EXPECT_EQ(e.ok, c.ok);
        EXPECT_EQ(e.messaggio, QString::fromUtf8(c.messaggio));
        // The two VEN/7 rows read the same, so the expected lists do not depend on how the
        // database orders rows of equal CAUS.
        if (c.ok) { EXPECT_EQ(causali(QueryCaricadati(e.condizione, {})), c.trovati); }
    }
}

TEST_F(MovmagLogicTest, ANumberWithAnApostropheStaysAValue) {
    // Pasted in raw, the apostrophe would close the literal and OR 1=1 would match other
    // documents. Kept as a value, the text is a number no document has, so nothing is found.
    const EsitoFiltro e = CondizioneFiltro(filtro(TipoFiltro::NumeroAnno, "7' OR 1=1 OR '", "2024"));
    EXPECT_TRUE(causali(QueryCaricadati(e.condizione, {})).isEmpty());
}

TEST_F(MovmagLogicTest, CounterpartName) {
    EXPECT_EQ(NomeControparte(m_db, "C", "C1"), "Bar Sport");
    EXPECT_EQ(NomeControparte(m_db, "F", "F1"), "Ditta Uno");
    // An unknown code gives an empty name, not an error.
    EXPECT_EQ(NomeControparte(m_db, "C", "NONE"), "");
}

class EliminaDocumentoTest : public test::StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        documento("VEN", test::giorno(2024, 3, 5), "C1", "7");
        documento("VEN", test::giorno(2024, 3, 6), "C1", "8");
        // Document 7 gets one row with STATO S and one with N, so a single posted row is enough to
        // bring up the first question.
        riga("VEN", test::giorno(2024, 3, 5), "C1", "7", "P1", "F1", 2, "S");
        riga("VEN", test::giorno(2024, 3, 5), "C1", "7", "P2", "F2", 1);
        riga("VEN", test::giorno(2024, 3, 6), "C1", "8", "P2", "F2", 1);
        // Ordering by NDOC leaves the recordset standing on document 7, the one EliminaDocumento
        // is expected to remove.
        m_lista = m_db.openRecordset("SELECT * FROM MOVMAG ORDER BY NDOC", db::RecordsetType::Dynaset);
    }
    int righe() { return conta("SELECT COUNT(*) FROM DETT_MAG"); }
    int testate() { return conta("SELECT COUNT(*) FROM MOVMAG"); }
    db::Recordset m_lista;
};

TEST_F(EliminaDocumentoTest, PostedRowsAskFirstThenTheDocumentGoesWithItsRows) {
    ordivo::test::ScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbNo, "già stati contabilizzati");
    // Answering No to the first question ends the call before the confirmation, so only one box is
    // scripted.
    EXPECT_EQ(EliminaDocumento(m_db, m_lista, boxes), EsitoElimina::Rinunciato);
    boxes.expectMsgBox(ui::vbYes, "già stati contabilizzati")
        .expectMsgBox(ui::vbCancel, "Conferma cancellazione documento");
    EXPECT_EQ(EliminaDocumento(m_db, m_lista, boxes), EsitoElimina::Rinunciato);
    EXPECT_EQ(righe(), 3);
    boxes.expectMsgBox(ui::vbYes).expectMsgBox(ui::vbOK, "Conferma cancellazione documento");
    EXPECT_EQ(EliminaDocumento(m_db, m_lista, boxes), EsitoElimina::Eliminato);
    // Two headers become one, and the three rows lose the two of document 7.
    EXPECT_EQ(testate(), 1);
    EXPECT_EQ(righe(), 1);  // the other document keeps its row
    EXPECT_EQ(boxes.shown().at(0).shownTitle(), "Attenzione");
}

TEST_F(EliminaDocumentoTest, AFailureLeavesHeaderAndRowsAsTheyWere) {
    // When the failure comes at the second write, at least one write has already been made, so the
    // counts below hold only if it is rolled back. The second pass also relies on the first having
    // left document 7 in place, since it expects the same two boxes.
    for (int failAt : {1, 2}) {
        SCOPED_TRACE(failAt);
        ordivo::test::ScriptedPrompter boxes;
        boxes.expectMsgBox(ui::vbYes).expectMsgBox(ui::vbOK);
        const auto probe = [failAt](int write) {
            if (write == failAt) throw ordivo::Error(0, "disco pieno");
        };
        EXPECT_THROW(EliminaDocumento(m_db, m_lista, boxes, probe), ordivo::Error);
        EXPECT_EQ(testate(), 2);
        EXPECT_EQ(righe(), 3);
    }
}

TEST_F(EliminaDocumentoTest, AnEmptyListDeletesNothing) {
    db::Recordset vuota = m_db.openRecordset("SELECT * FROM MOVMAG WHERE NDOC='none'",
                                             db::RecordsetType::Dynaset);
    ordivo::test::ScriptedPrompter boxes;
    // No box is scripted: without a current record there is no document to ask about.
    EXPECT_EQ(EliminaDocumento(m_db, vuota, boxes), EsitoElimina::Nessuno);
}

TEST(SelezioneStampaMovmag, SelectionText) {
    StampaMovmag s;
    s.dal = QDate(2024, 3, 5);
    s.al = QDate(2024, 12, 31);
    EXPECT_EQ(SelezioneStampaMovmag(s),
              "{MOVMAG.DATA} >= Date(2024,3,5) and {MOVMAG.DATA} <= Date(2024,12,31)");
    // The same s is changed from here on, so flags set earlier stay in force until they are
    // cleared.
    s.dataDocumento = true;
    s.singolaCausale = true;
    s.causale = "C";  // however short the causal, a ticked box filters on it
    s.soloClienti = true;
    EXPECT_EQ(SelezioneStampaMovmag(s),
              "{MOVMAG.DATADOC} >= Date(2024,3,5) and {MOVMAG.DATADOC} <= Date(2024,12,31)"
              " AND {MOVMAG.CAUS} ='C' and {MOVMAG.CF} ='C'");
    s.singolaCausale = false;
    s.soloClienti = false;
    s.soloFornitori = true;
    // With the causal unticked its clause disappears, and the firm clause follows the period
    // directly.
    EXPECT_TRUE(SelezioneStampaMovmag(s).endsWith("<= Date(2024,12,31) and {MOVMAG.CF} ='F'"));
    s.singolaCausale = true;
    s.causale = "D'X";
    // The apostrophe is doubled inside the literal, so D'X becomes 'D''X'.
    EXPECT_TRUE(SelezioneStampaMovmag(s).contains("{MOVMAG.CAUS} ='D''X'"));
    // The result carries its own quotes because it is a formula holding a text. Day and month are
    // padded here, 05/03, unlike the Date(2024,3,5) of the selection.
    EXPECT_EQ(FormulaPeriodo(QDate(2024, 3, 5), QDate(2024, 12, 31)),
              "'Periodo dal 05/03/2024 al 31/12/2024'");
}

}  // namespace
}  // namespace ordivo::stock
