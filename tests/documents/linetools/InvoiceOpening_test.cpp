// Opening an invoice: the defaults of a new one and the staging of a stored one.
#include "documents/linetools/InvoiceOpening.h"

#include "InvoiceTestArchive.h"

#include "common/ProgramState.h"

#include "platform/db/Error.h"
#include "platform/settings/UserStore.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <memory>

namespace ordivo::documents {
namespace {

// Checks how an invoice reaches the scratch database, either built from defaults or copied from
// the archive with its rows. The first fixture loads the header lists for client C1, fills a
// NuovaFattura, runs InizializzaFattura and hands back the staged header. The second builds on it
// and goes through ApriFattura, which also fills the window state and reports the tab to show.
// Both read settings from an ini file in the test's own folder, so a test saves its flags before
// making the call.
class NuovaFatturaTest : public test::InvoiceArchiveTest {
protected:
    void SetUp() override
    {
        InvoiceArchiveTest::SetUp();
        // NuovaFattura and ApriFattura get only the raw pointer, so the fixture keeps the store
        // alive for the whole test.
        m_store = std::make_unique<settings::UserStore>(m_dir.path() + "/OrdivoWin.ini");
    }
    // An empty string from CaricaElenchiTestata means the lists were loaded. The check is an
    // EXPECT because ASSERT cannot be used in a function that returns a value. The input stays in
    // m_nuova because InizializzaFattura also writes results into it, such as FatturaMultiDitta.
    db::Recordset create(const QString& ditta)
    {
        HeaderLists lists;
        EXPECT_EQ(CaricaElenchiTestata(m_db, {}, "C1", lists), "");
        m_nuova = {};
        m_nuova.CodiceCliente = "C1";
        m_nuova.CodiceDitta = ditta;
        m_nuova.ValutaDocumento = "Euro";
        m_nuova.ivaBase = "22";
        // A fixed day keeps the expected DATA independent of the clock.
        m_nuova.oggi = QDate(2025, 3, 14);
        m_nuova.registry = m_store.get();
        InizializzaFattura(m_db, m_scratch, m_nuova, lists);
        return m_scratch.openRecordset("SELECT * FROM FATTURE");
    }
    std::unique_ptr<settings::UserStore> m_store;
    NuovaFattura m_nuova;
};

TEST_F(NuovaFatturaTest, DefaultsFromTheWindowTheClientAndTheLastInvoice)
{
    insert("DESTINAZ", {{"CODCLI", "C1"}, {"NUM", 1}, {"DEFAULT", 0}});
    // -1 is true in this archive, so destination 2 is the default and must win over destination 1,
    // although that one comes first.
    insert("DESTINAZ", {{"CODCLI", "C1"}, {"NUM", 2}, {"DEFAULT", -1}});
    // Leftovers of an earlier document: afterwards the scratch must hold one header, the new one,
    // and no rows.
    insertInto(m_scratch, "FATTURE", {{"ID_KEY", 5}, {"NUMFAT", "old"}});
    insertInto(m_scratch, "DETT_FAT", {{"ID_KEY", 5}, {"RIGA", 1}});
    m_store->save("Parametri", "Flag_ProvvSub_Ricavo", "S");
    m_store->save("Parametri", "Flag_Imm_Manuale", "S");
    m_store->save("Parametri", "Flag_Sconto_Prod", "S");
    db::Recordset h = create("F1");
    EXPECT_EQ(h.recordCount(), 1);
    EXPECT_EQ(scalar(m_scratch, "SELECT COUNT(*) FROM DETT_FAT").toInt(), 0);
    EXPECT_EQ(m_nuova.CodiceAgenziaIniziale, "AG1");
    // Key 0 marks a header that has not been stored in the archive yet.
    EXPECT_EQ(h.value("ID_KEY").toInt(), 0);
    EXPECT_EQ(h.value("CODAGENZIA").toString(), "AG1");
    EXPECT_EQ(h.value("CODDITTA").toString(), "F1");
    EXPECT_EQ(h.value("DATA").toDate(), QDate(2025, 3, 14));
    EXPECT_EQ(h.value("DEST").toInt(), 2);
    EXPECT_EQ(h.value("TIPOFAT").toInt(), 0);
    EXPECT_EQ(h.value("IVABASE").toString(), "22");
    EXPECT_EQ(h.value("PROVVSURICAVOSUB").toString(), "S");
    EXPECT_TRUE(h.value("MODMANUALE").toBool());
    EXPECT_EQ(h.value("CODAGE").toString(), "");
    // This test adds neither client-firm terms nor a commission class; the next one adds both and
    // gets D.
    EXPECT_EQ(h.value("TIPO_COND_EC").toString(), "C");
    EXPECT_FALSE(m_nuova.FatturaMultiDitta);
}

// The commission mode and the conditions' source come from the rules the order window shares
// (applyFirmDefaults, completeModes), tested with it; one case shows the invoice takes them.
TEST_F(NuovaFatturaTest, FirmClassesCallForClassCommissionsOverTheTerms)
{
    // The firm offers 5 and the terms offer 3, but the class on the firm decides, giving CS.
    m_db.execute("UPDATE FORNIT SET CLASSIPROV='CL1', PROVAGE=5 WHERE COD='F1'");
    insert("CLIDITT", {{"CODCLI", "C1"}, {"CODDIT", "F1"}, {"PROVAGE", 3}});
    db::Recordset h = create("F1");
    EXPECT_EQ(h.value("TIPO_CALCOLO_PROVV").toString(), "CS");
    EXPECT_EQ(h.value("TIPO_COND_EC").toString(), "D");
}

TEST_F(NuovaFatturaTest, VarieIsAnInvoiceOfSeveralFirms)
{
    // F1 gets a class to show that it has no effect when the invoice is for VARIE.
    m_db.execute("UPDATE FORNIT SET CLASSIPROV='X' WHERE COD='F1'");
    db::Recordset h = create("VARIE");
    EXPECT_TRUE(m_nuova.FatturaMultiDitta);
    EXPECT_EQ(h.value("PIUDITTE").toString(), "S");
    EXPECT_EQ(h.value("CODDITTA").toString(), "VARIE");
    // Checked with isNull because toString would give the same empty text for a null and for an
    // empty string.
    EXPECT_TRUE(h.value("TIPO_COND_EC").isNull());
    EXPECT_EQ(h.value("TIPO_CALCOLO_PROVV").toString(), "");
}

TEST_F(NuovaFatturaTest, StagingCopiesTheHeaderAndEveryRowOfThatInvoice)
{
    insert("FATTURE", {{"NUMFAT", "1"}, {"CODDITTA", "F1"}});
    // The archive assigns the key. MAX finds the right one because the fixture emptied FATTURE,
    // leaving this header alone in it.
    const int key = scalar(m_db, "SELECT MAX(ID_KEY) FROM FATTURE").toInt();
    for (int riga = 1; riga <= 3; ++riga)
        insert("DETT_FAT", {{"ID_KEY", key}, {"RIGA", riga}, {"NUMFAT", "1"}});
    // A row under the next key must stay behind, and the scratch row under key 99 must be cleared.
    // The total of 3 and the 3 for this key prove both together.
    insert("DETT_FAT", {{"ID_KEY", key + 1}, {"RIGA", 1}});
    insertInto(m_scratch, "DETT_FAT", {{"ID_KEY", 99}, {"RIGA", 1}});
    CopiaFatturaInStampe(m_db, m_scratch, key);
    EXPECT_EQ(scalar(m_scratch, "SELECT ID_KEY FROM FATTURE").toInt(), key);
    EXPECT_EQ(scalar(m_scratch, "SELECT COUNT(*) FROM DETT_FAT").toInt(), 3);
    EXPECT_EQ(scalar(m_scratch, "SELECT COUNT(*) FROM DETT_FAT WHERE ID_KEY=?", {key}).toInt(), 3);
}

class ApriTest : public NuovaFatturaTest {
protected:
    // The state is reset on each call, so what a test reads in m_st comes from that opening and
    // not from an earlier one in the same test. m_lists is not reset.
    EsitoApertura apri(const AperturaFattura& a)
    {
        m_st = {};
        return ApriFattura(m_db, m_scratch, a, m_st, m_lists,
                           {"22", QDate(2025, 3, 14), m_store.get()});
    }
    FatturaState m_st;
    HeaderLists m_lists;
};

TEST_F(ApriTest, ANewInvoiceWithNothingGivenOpensOnTheConditionsTab)
{
    m_store->save("Parametri", "Modo_Calcolo_Provvigioni", "CS");  // only a firm may call for it
    AperturaFattura a;
    a.p = "N";
    const EsitoApertura e = apri(a);
    EXPECT_TRUE(e.mostra);
    EXPECT_EQ(e.messaggio, "");
    EXPECT_EQ(e.tab, 1);
    // With nothing saved the value is 1; the next test saves "0" and gets 0.
    EXPECT_EQ(e.ChkDatNum, 1);
    EXPECT_TRUE(m_st.ModoInserimento);
    EXPECT_TRUE(m_st.ModificaTestata);
    // Loading is still marked as under way when ApriFattura returns. DtListReposition gives no
    // products while this flag is set.
    EXPECT_TRUE(m_st.InCaricamento);
    EXPECT_EQ(m_st.IdFattura, 0);
    db::Recordset h = m_scratch.openRecordset("SELECT * FROM FATTURE");
    EXPECT_EQ(h.recordCount(), 1);
    EXPECT_EQ(h.value("DATA").toDate(), QDate(2025, 3, 14));
    EXPECT_EQ(h.value("CODCLI").toString(), "");
    EXPECT_EQ(h.value("CODDITTA").toString(), "");
    EXPECT_EQ(h.value("VALUTA").toString(), "");
    // The factor is 1 even though no currency is set yet.
    EXPECT_EQ(h.value("FATTCONV").toDouble(), 1);
    EXPECT_EQ(h.value("TIPOFAT").toInt(), 0);
    EXPECT_EQ(h.value("CODAGENZIA").toString(), "AG1");
    EXPECT_EQ(h.value("TIPO_COND_EC").toString(), "C");
    EXPECT_EQ(h.value("TIPO_CALCOLO_PROVV").toString(), "");
}

TEST_F(ApriTest, AStoredInvoiceOpensOnItsRowsOrInInsertionModeWithout)
{
    m_store->save("Parametri", "ChkDatNum", "0");
    insert("FATTURE", {{"ID_KEY", 7}, {"NUMFAT", "1"}, {"CODCLI", "C1"}, {"CODDITTA", "F1"},
                       {"VALUTA", "Euro"}});
    AperturaFattura a;
    a.p_id_doc = 7;
    // For a stored invoice the client comes from its header, so C1 must replace this value. The
    // exemption flag below is still taken from the request.
    a.pcodcli = "ignored";
    a.p_eseiva = true;
    EsitoApertura e = apri(a);
    EXPECT_TRUE(e.mostra);
    EXPECT_EQ(e.tab, 1);
    EXPECT_EQ(e.ChkDatNum, 0);
    // The stored header has no rows yet, so it opens like a new invoice, on tab 1 and in insertion
    // mode.
    EXPECT_TRUE(m_st.ModoInserimento);
    EXPECT_EQ(m_st.IdFattura, 7);
    EXPECT_EQ(m_st.CodiceCliente, "C1");
    EXPECT_EQ(m_st.CodiceDitta, "F1");
    EXPECT_EQ(m_st.ValutaDocumento, "Euro");
    EXPECT_TRUE(m_st.ClienteEsenteIva);

    // One row is enough to change the outcome: the same request now opens on tab 0 with insertion
    // mode off.
    insert("DETT_FAT", {{"ID_KEY", 7}, {"RIGA", 1}});
    e = apri(a);
    EXPECT_EQ(e.tab, 0);
    EXPECT_FALSE(m_st.ModoInserimento);
    EXPECT_FALSE(m_st.ModificaTestata);
    EXPECT_EQ(scalar(m_scratch, "SELECT COUNT(*) FROM DETT_FAT").toInt(), 1);
}

TEST_F(ApriTest, WhatStopsTheOpening)
{
    AperturaFattura a;
    a.p_id_doc = 404;  // gone from the archive: nothing shown, nothing said
    EsitoApertura e = apri(a);
    EXPECT_FALSE(e.mostra);
    EXPECT_EQ(e.messaggio, "");

    // With every client inactive there is nobody to invoice. p_id_doc still holds 404, yet "N" now
    // brings a message instead of the silent stop.
    m_db.execute("UPDATE CLIENTI SET INATTIVO=1");
    a.p = "N";
    e = apri(a);
    EXPECT_FALSE(e.mostra);
    EXPECT_EQ(e.messaggio, "Nessun cliente definito.");
    // A refused opening leaves no header in the scratch.
    EXPECT_EQ(scalar(m_scratch, "SELECT COUNT(*) FROM FATTURE").toInt(), 0);
}

}  // namespace
}  // namespace ordivo::documents
