// "Crea": the invoice made from the order staged by the order form, with its rows, delivery
// note and marks, or nothing at all.
#include "documents/conversions/OkFattLogicCrea.h"
#include "documents/conversions/OrdToFat2Logic.h"

#include "ConversionTestArchive.h"

#include "support/ScriptedPrompter.h"

#include "common/ContatoriDocumenti.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"

#include <QFile>

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

// Drives CreaFattura from an order staged in the scratch database to the stored invoice, and
// checks that it writes everything or nothing. SetUp stages a header with three rows, stores two
// delivery notes in the archive and fills m_ordine with what the form would pass. Each test
// changes that input, announces the expected boxes and calls crea(), whose callback stands for the
// user choosing rows. An idFattura of 0 means that no invoice was made. Invoice, rows and note
// marks are then looked up in the archive, the marks on the order in the scratch database.
constexpr qint32 kOrdine = 3;

class CreaFatturaTest : public test::ConversionArchiveTest {
protected:
    void SetUp() override
    {
        ConversionArchiveTest::SetUp();
        m_db.execute("DELETE * FROM MOVMAG");
        // ZZ is the header's payment code, while the form's state below carries RB. The two differ
        // so that a test can tell which one reaches the invoice.
        insertInto(m_scratch, "VENDITE",
                   {{"ID_KEY", kOrdine}, {"NUMORD", "O-3"}, {"CODCLI", "C1"}, {"DITTA", "F1"},
                    {"DATA", QDate(2025, 1, 3)}, {"VALUTA", "Euro"}, {"TIPODEP", "Ordine"},
                    {"STATO", "A"}, {"MODPAG", "ZZ"}, {"NUMBOL", "B7"},
                    {"DATBOL", QDate(2025, 2, 1)}, {"NOTE", "consegna al mattino"},
                    {"CAMPO_LIBERO_1", "x"}, {"FATTCONV", 1}});
        // Payment terms missing from the archive: the due dates fail, the invoice stays.
        staged(1, 10, 2, 0);
        staged(2, 5, 0, 5);  // already fulfilled
        // One of 4 pieces is already invoiced, so 3 are left.
        staged(3, 4, 0, 1);
        for (int i = 0; i < 2; ++i)  // two matching notes: only the first is marked
            insert("MOVMAG", {{"COD", "C1"}, {"NDOC", "B7"}, {"DATADOC", QDate(2025, 2, 1)},
                              {"FATTURATA", "N"}, {"DITTADDT", QString("F%1").arg(i + 1)}});
        // The spaces around 25 check that the number is trimmed before it is stored.
        m_ordine.stato = {false, " 25 ", QDate(2025, 4, 2), "F1", "RB", 3, 100};
        m_ordine.codCli = "C1";
        m_ordine.idOrdine = kOrdine;
        m_ordine.numOrd = "O-3";
        m_ordine.dataOrd = QDateTime(QDate(2025, 1, 3), {});
        m_ordine.totaleLordo = 122;
        m_ordine.codDitta = "F1";
        m_ordine.datiIni = settings::fileInFolder(dataFolder(), "Dati.INI");
    }
    void staged(int riga, double qta, double qomag, double lib2)
    {
        insertInto(m_scratch, "DETT_ORD",
                   {{"ID_KEY", kOrdine}, {"RIGA", riga}, {"CODCLI", "C1"}, {"NUMORD", "O-3"},
                    {"CODPRO", QString("P%1").arg(riga)}, {"DITTA", "F1"}, {"QTA", qta},
                    {"QOMAG", qomag}, {"LIB2", lib2}, {"LIB1", 22}, {"PREZZO_VAL", 2.5}});
    }
    // The archive and the staged order as text, to tell whether anything was written.
    QString stato()
    {
        QString s;
        for (const char* sql : {"SELECT COUNT(*) FROM FATTURE", "SELECT COUNT(*) FROM DETT_FAT",
                                "SELECT COUNT(*) FROM MOVMAG WHERE FATTURATA='S'"})
            s += scalar(m_db, sql).toString() + "|";
        for (const char* sql : {"SELECT SUM(LIB2) FROM DETT_ORD", "SELECT NUMFAT FROM VENDITE"})
            s += scalar(m_scratch, sql).toString() + "|";
        return s;
    }
    // Without an argument the callback is an empty function, and calling that would throw. The
    // tests that rely on the default therefore also show that no choice is asked for unless the
    // mode is Scelte.
    EsitoCrea crea(const std::function<bool()>& scegli = {})
    {
        return CreaFattura(m_db, m_scratch, m_ordine, m_boxes, scegli);
    }

    OrdineInFattura m_ordine;
    ordivo::test::ScriptedPrompter m_boxes;
};

TEST_F(CreaFatturaTest, EveryOpenRowMakesTheInvoiceAndTheOrderIsMarked)
{
    // The due dates fail on the unknown payment code after the invoice is made, so the box appears
    // and yet an id comes back.
    m_boxes.expectMsgBox(ui::vbOK, "Codice pagamento non presente in archivio");
    const EsitoCrea esito = crea();
    ASSERT_NE(esito.idFattura, 0);
    // The order counts as complete because rows 1 and 3 are invoiced in full and row 2 had nothing
    // left.
    EXPECT_TRUE(esito.ordineCompleto);
    db::Recordset f = m_db.openRecordset("SELECT * FROM FATTURE", db::RecordsetType::Snapshot);
    ASSERT_EQ(f.recordCount(), 1);
    EXPECT_EQ(f.value("ID_KEY").toInt(), esito.idFattura);
    EXPECT_EQ(f.value("NUMFAT").toString(), "25");
    EXPECT_EQ(f.value("CODDITTA").toString(), "F1");
    EXPECT_EQ(f.value("NUMORD").toString(), "O-3");
    // Taken from the staged header, not from the RB in the form's state.
    EXPECT_EQ(f.value("CODMODPAG").toString(), "ZZ");
    EXPECT_EQ(f.value("NUMBOL").toString(), "B7");
    EXPECT_EQ(f.value("NOTEM").toString(), "consegna al mattino");
    EXPECT_EQ(f.value("CAMPO_LIBERO_1").toString(), "x");
    // Never set on the order, so it has to arrive as an empty value and not as Null.
    EXPECT_FALSE(f.value("CAMPO_LIBERO_2").isNull());

    db::Recordset r = m_db.openRecordset("SELECT * FROM DETT_FAT ORDER BY RIGA",
                                         db::RecordsetType::Snapshot);
    ASSERT_EQ(r.recordCount(), 2);
    EXPECT_EQ(r.value("CODPRO").toString(), "P1");
    r.moveNext();
    EXPECT_EQ(r.value("RIGA").toInt(), 2);
    // Staged row 3 becomes invoice row 2 with 4 - 1 = 3 pieces.
    EXPECT_DOUBLE_EQ(r.value("QTA").toDouble(), 3);
    // The marks go to the order form's staged copy, never straight to the archive's order.
    EXPECT_EQ(scalar(m_scratch, "SELECT NUMFAT FROM VENDITE").toString(), "25");
    // STATO goes from A to C because nothing is left to invoice.
    EXPECT_EQ(scalar(m_scratch, "SELECT STATO FROM VENDITE").toString(), "C");
    // 10 paid and 2 free pieces now count as fulfilled.
    EXPECT_DOUBLE_EQ(scalar(m_scratch, "SELECT LIB2 FROM DETT_ORD WHERE RIGA=1").toDouble(), 12);
    EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM DETT_ORD").toInt(), 0);
    db::Recordset note = m_db.openRecordset("SELECT * FROM MOVMAG ORDER BY DITTADDT",
                                            db::RecordsetType::Snapshot);
    // Both notes match by client, number and date, so sorting by DITTADDT fixes which one is read
    // first: F1 is marked, F2 stays N.
    EXPECT_EQ(note.value("FATTURATA").toString(), "S");
    EXPECT_EQ(note.value("NUMFATT").toString(), "25");
    note.moveNext();
    EXPECT_EQ(note.value("FATTURATA").toString(), "N");
}

struct ContatoreCase {
    const char* id;
    bool piuDitte;
    const char* prima;  // Num before; "" when the file has none
    const char* dopo;
};
// The invoice is number 25 in all cases. An order of one firm leaves the agency counter alone, one
// of several firms stores 25, and a counter already at 30 is not lowered.
const ContatoreCase kContatori[] = {
    {"one_firm_leaves_the_counter", false, "", ""},
    {"several_firms_write_it", true, "", "25"},
    {"never_moves_back", true, "30", "30"},
};

class CreaFatturaContatore : public CreaFatturaTest,
                             public ::testing::WithParamInterface<ContatoreCase> {};

TEST_P(CreaFatturaContatore, OnlyAnOrderOfSeveralFirmsMovesTheAgencyCounter)
{
    m_ordine.piuDitte = GetParam().piuDitte;
    // An empty text stands for a file without a counter, so nothing is written then.
    if (*GetParam().prima)
        common::advanceAgencyCounter(m_ordine.datiIni, common::kUltProgFatAgenzia,
                                     GetParam().prima);
    m_boxes.expectMsgBox(ui::vbOK, "Problemi durante la generazione delle scadenze:");
    ASSERT_NE(crea().idFattura, 0);
    // Read back from the file after the call, so the test sees what was stored and not a value
    // kept in memory.
    EXPECT_EQ(common::agencyCounter(m_ordine.datiIni, common::kUltProgFatAgenzia),
              GetParam().dopo);
}

INSTANTIATE_TEST_SUITE_P(Counters, CreaFatturaContatore, ::testing::ValuesIn(kContatori),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(CreaFatturaTest, ChosenRowsArePickedBeforeAnythingIsWritten)
{
    // In this mode the callback runs, and its result decides whether the invoice is made.
    m_ordine.righe = RigheDaFatturare::Scelte;
    const QString prima = stato();
    bool scelta = false;
    EXPECT_EQ(crea([&] {
                  scelta = true;
                  EXPECT_EQ(stato(), prima);  // nothing written while the user chooses
                  // Answering false stands for giving up the choice; the state must be the same
                  // after the call as before it, with no box shown.
                  return false;
              }).idFattura,
              0);
    EXPECT_TRUE(scelta);
    EXPECT_EQ(stato(), prima);

    m_boxes.expectMsgBox(ui::vbOK, "Problemi durante la generazione delle scadenze:");
    const EsitoCrea esito = crea([&] {
        db::Recordset righe = m_scratch.openRecordset("SELECT * FROM DETT_ORD ORDER BY RIGA");
        // Fills TMPORDFAT from the staged rows, as the selection needs, before the quantities of
        // row 1 are lowered.
        CaricaRigheOrdine(m_scratch, righe);
        // Row 1 is cut to 4 paid pieces and no free ones out of 10 and 2. Its LIB2 therefore ends
        // at 4 and the order stays incomplete, while row 3 keeps the quantity it was loaded with.
        m_scratch.execute("UPDATE TMPORDFAT SET QTDAF=4, QTOF=0 WHERE RIGA=1");
        return true;
    });
    ASSERT_NE(esito.idFattura, 0);
    EXPECT_FALSE(esito.ordineCompleto);
    EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM DETT_FAT").toInt(), 2);  // rows 1 and 3
    EXPECT_DOUBLE_EQ(scalar(m_scratch, "SELECT LIB2 FROM DETT_ORD WHERE RIGA=1").toDouble(), 4);
    // A partial invoice still marks the delivery note, and again just one of the two.
    EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM MOVMAG WHERE FATTURATA='S'").toInt(), 1);
}

// Another workstation stores the number between the checks and the writing.
TEST_F(CreaFatturaTest, ANumberTakenMeanwhileWritesNothing)
{
    m_ordine.righe = RigheDaFatturare::Scelte;
    m_boxes.expectMsgBox(ui::vbOK, "Riferimento alla fattura  non  univoco");
    EXPECT_EQ(crea([&] {
                  // Same number, firm and year, but another client and another day: the number
                  // counts as taken all the same. Inserting it inside the callback places it after
                  // the first checks, so it is found only if the number is looked up again before
                  // writing.
                  insert("FATTURE", {{"NUMFAT", "25"}, {"DATA", QDate(2025, 6, 1)},
                                     {"CODDITTA", "F1"}, {"CODCLI", "C9"}});
                  return true;
              }).idFattura,
              0);
    // The one invoice is the row inserted by the callback.
    EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM FATTURE").toInt(), 1);
    EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM DETT_FAT").toInt(), 0);
    // The staged order must not carry the number of an invoice that was never made.
    EXPECT_EQ(scalar(m_scratch, "SELECT NUMFAT FROM VENDITE").toString(), "");
    EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM MOVMAG WHERE FATTURATA='S'").toInt(), 0);
}

TEST_F(CreaFatturaTest, AFailedCheckWritesNothing)
{
    // An empty number is refused by the checks, before anything is written to either database.
    m_ordine.stato.fattNum = "";
    const QString prima = stato();
    m_boxes.expectMsgBox(ui::vbOK, "Il numero di fattura è un dato necessario");
    EXPECT_EQ(crea().idFattura, 0);
    EXPECT_EQ(stato(), prima);
}

}  // namespace
}  // namespace ordivo::documents
