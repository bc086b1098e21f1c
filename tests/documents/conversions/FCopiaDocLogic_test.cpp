// Document copy: the proposals, the checks, the client warning and the copy with its counter.
#include "documents/conversions/FCopiaDocLogic.h"

#include "OffertaTestArchive.h"

#include "support/ScriptedPrompter.h"

#include "common/ContatoriDocumenti.h"
#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

using ordivo::test::ScriptedPrompter;

// Works on two source orders: 70 belongs to firm F1 and carries history a copy must drop, 80 holds
// rows of F1 and F2. The helpers build a request and read the resulting copy back by its number.
class CopiaDocTest : public test::OffertaArchiveTest {
protected:
    void SetUp() override
    {
        OffertaArchiveTest::SetUp();
        insert("PRODOTTI", {{"CODICE", "P1"}, {"FORNITORE", "F1"}, {"DESCR", "Uno"}});
        insert("PRODOTTI", {{"CODICE", "P2"}, {"FORNITORE", "F2"}, {"DESCR", "Due"}});
        // Both counters hold the last number used: the next order of F1 is 0011 and its next offer
        // OF06.
        m_db.execute("UPDATE FORNIT SET ULTNUM='0010', ULTOFF='OF05' WHERE COD='F1'");
        // A single-firm order with its history filled in.
        documento(70, "0009", "F1", "Ordine",
                  {{"NUMFAT", "F77"}, {"STATO", "C"}, {"ABI", "01234"}, {"DEST", 3},
                   {"SCFIN", 2}});
        // Two packs of 12 pieces each, a figure the allocation test relies on. LIB2, NUMFAT and
        // ID_OFF are filled so that their loss in the copy can be seen.
        riga(70, 1, "F1", 2, 2, 0, {{"CONFEZIONE", 12}, {"NUMFAT", "F77"}, {"ID_OFF", 50},
                                    {"SC2", 5}});
        riga(70, 2, "F1", 1, 0, 0, {{"CODCLI", "C9"}});  // not the header's client: left out
        // A document of several firms.
        documento(80, "V3", "VARIE", "Ordine");
        riga(80, 1, "F1", 1, 0);
        riga(80, 2, "F2", 4, 0);
    }
    RichiestaCopia richiesta(qint32 id, const QString& numero, const QString& scelta)
    {
        // The values follow the field order of RichiestaCopia: type O, a fixed date, client C2
        // rather than the source's C1, and no filter by firm.
        return {id, "O", numero, "10/03/2026", "C2", scelta, false, {}};
    }
    qint32 copia(const QString& numero)
    {
        // The sources have keys 70 and 80, so a higher key can only be a copy. Without a match the
        // result is 0, which the tests read as no copy.
        return campo("SELECT ID_KEY FROM VENDITE WHERE NUMORD=? AND ID_KEY>80", {numero}).toInt();
    }
    QVariant diCopia(const QString& numero, const QString& campoTestata)
    {
        // The column name is put into the text, as it cannot be bound; the key found by copia is
        // bound.
        return campo(QString("SELECT %1 FROM VENDITE WHERE ID_KEY=?").arg(campoTestata),
                     {copia(numero)});
    }
};

TEST_F(CopiaDocTest, OpensOnlyForOrdersAndOffersWithRows)
{
    // Three refusals are told apart below: type F, a header without rows (90) and a key that does
    // not exist (99).
    documento(90, "X", "F1", "Ordine");  // no rows
    EXPECT_TRUE(CopiaPossibile(m_db, 70, "O"));
    EXPECT_TRUE(CopiaPossibile(m_db, 70, "P"));
    EXPECT_FALSE(CopiaPossibile(m_db, 70, "F"));
    EXPECT_FALSE(CopiaPossibile(m_db, 90, "O"));
    EXPECT_FALSE(CopiaPossibile(m_db, 99, "O"));
}

TEST_F(CopiaDocTest, ProposesTheFirmsOrTheAgencysNextNumber)
{
    // The agency's counter is kept in the ini file and not in the archive, so it is written there.
    settings::ProfileFile(datiIni()).writeString(common::kUltProgOffAgenzia, "Num", "P0004");
    const PreparazioneCopia p = PreparaCopia(m_db, 70, "O", datiIni());
    EXPECT_FALSE(p.sorgenteVarie);
    EXPECT_EQ(p.ragSocDitta, "Ditta Uno");
    EXPECT_EQ(p.prossimoDitta, "0011");
    EXPECT_EQ(p.codCli, "C1");
    EXPECT_EQ(p.data, "10/03/2026");
    // Raising a number keeps its prefix and its zeros: OF05 gives OF06, as P0004 gives P0005
    // below.
    EXPECT_EQ(PreparaCopia(m_db, 70, "P", datiIni()).prossimoDitta, "OF06");
    const PreparazioneCopia v = PreparaCopia(m_db, 80, "P", datiIni());
    EXPECT_TRUE(v.sorgenteVarie);
    EXPECT_EQ(v.prossimoAgenzia, "P0005");
}

TEST_F(CopiaDocTest, SingleFirmCopyStartsWithoutHistoryAndAdvancesTheCounter)
{
    ScriptedPrompter p;
    p.expectMsgBox(ui::vbOK, "Documento correttamente generato");
    // The number is passed with spaces around it and has to be stored without them, or copia would
    // not find it.
    ASSERT_TRUE(EseguiCopia(m_db, richiesta(70, " 0011 ", "F1"), datiIni(), p));
    const qint32 id = copia("0011");
    ASSERT_GT(id, 0);
    EXPECT_EQ(diCopia("0011", "CODCLI").toString(), "C2");
    EXPECT_EQ(diCopia("0011", "DATA").toDate(), QDate(2026, 3, 10));
    EXPECT_EQ(diCopia("0011", "DITTA").toString(), "F1");
    EXPECT_EQ(diCopia("0011", "PIUDITTE").toString(), "N");
    // Conditions such as the final discount are carried over, while the invoice number and the
    // bank code start empty.
    EXPECT_EQ(diCopia("0011", "SCFIN").toDouble(), 2);
    EXPECT_TRUE(diCopia("0011", "NUMFAT").isNull());
    EXPECT_TRUE(diCopia("0011", "ABI").isNull());
    // Another client: the old client's destination stays behind.
    EXPECT_EQ(diCopia("0011", "DEST").toInt(), 0);
    // The source has two rows, but the one for client C9 is left behind.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DETT_ORD WHERE ID_KEY=?", {id}), 1);
    const QVariantList k{id};
    EXPECT_EQ(campo("SELECT SC2 FROM DETT_ORD WHERE ID_KEY=?", k).toDouble(), 5);
    EXPECT_EQ(campo("SELECT CODCLI FROM DETT_ORD WHERE ID_KEY=?", k).toString(), "C2");
    EXPECT_EQ(campo("SELECT NUMORD FROM DETT_ORD WHERE ID_KEY=?", k).toString(), "0011");
    // Nz lets the test accept either Null or 0 as nothing delivered yet; the source row had 2.
    EXPECT_EQ(campo("SELECT Nz(LIB2,0) FROM DETT_ORD WHERE ID_KEY=?", k).toDouble(), 0);
    EXPECT_TRUE(campo("SELECT NUMFAT FROM DETT_ORD WHERE ID_KEY=?", k).isNull());
    EXPECT_EQ(campo("SELECT Nz(ID_OFF,0) FROM DETT_ORD WHERE ID_KEY=?", k).toInt(), 0);
    EXPECT_EQ(common::firmCounter(m_db, "ULTNUM", "F1"), "0011");
}

TEST_F(CopiaDocTest, ClientBoundConditionsWarnOnlyForAnotherClient)
{
    // This value marks conditions bound to the client, which is what raises the warning when the
    // copy goes to C2.
    m_db.execute("UPDATE VENDITE SET TIPO_COND_EC='D' WHERE ID_KEY=70");
    {
        // Each block has its own prompter, so an answer left over in one cannot serve the next.
        ScriptedPrompter p;
        p.expectMsgBox(ui::vbNo, "Proseguire ?");
        EXPECT_FALSE(EseguiCopia(m_db, richiesta(70, "0011", "F1"), datiIni(), p));
        EXPECT_EQ(copia("0011"), 0);
        // Answering No also leaves the counter alone, so 0011 stays free for the next attempt.
        EXPECT_EQ(common::firmCounter(m_db, "ULTNUM", "F1"), "0010");
    }
    {
        ScriptedPrompter p;
        // The warning has to come before the completion notice, and Yes lets the copy go on.
        p.expectMsgBox(ui::vbYes, "legate al cliente").expectMsgBox(ui::vbOK, "generato");
        EXPECT_TRUE(EseguiCopia(m_db, richiesta(70, "0011", "F1"), datiIni(), p));
    }
    {
        RichiestaCopia same = richiesta(70, "0012", "F1");
        // With the source's own client no warning is queued, and the destination 3 is kept instead
        // of being reset to 0.
        same.cliente = "C1";
        ScriptedPrompter p;
        p.expectMsgBox(ui::vbOK, "generato");
        EXPECT_TRUE(EseguiCopia(m_db, same, datiIni(), p));
        EXPECT_EQ(diCopia("0012", "DEST").toInt(), 3);
    }
}

TEST_F(CopiaDocTest, SeveralFirmsAndOneFirmOfThem)
{
    settings::ProfileFile(datiIni()).writeString(common::kUltProgOrdAgenzia, "Num", "V9");
    ScriptedPrompter p;
    p.expectMsgBox(ui::vbOK, "generato").expectMsgBox(ui::vbOK, "generato");
    // A single-firm order becomes one of several firms.
    ASSERT_TRUE(EseguiCopia(m_db, richiesta(70, "V10", "VARIE"), datiIni(), p));
    EXPECT_EQ(diCopia("V10", "DITTA").toString(), "VARIE");
    EXPECT_EQ(diCopia("V10", "PIUDITTE").toString(), "S");
    // A copy for several firms moves the agency's counter from V9 to V10 and leaves that of F1 at
    // 0010.
    EXPECT_EQ(agenzia(common::kUltProgOrdAgenzia), "V10");
    EXPECT_EQ(common::firmCounter(m_db, "ULTNUM", "F1"), "0010");
    // One firm's products of a document of several firms.
    RichiestaCopia r = richiesta(80, "V11", "VARIE");
    // The choice stays VARIE, but the filter narrows the rows to F2. The copy then belongs to that
    // one firm and is marked N.
    r.filtroDitta = true;
    r.dittaFiltro = "F2";
    ASSERT_TRUE(EseguiCopia(m_db, r, datiIni(), p));
    EXPECT_EQ(diCopia("V11", "DITTA").toString(), "F2");
    EXPECT_EQ(diCopia("V11", "PIUDITTE").toString(), "N");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DETT_ORD WHERE ID_KEY=?", {copia("V11")}), 1);
    EXPECT_EQ(campo("SELECT CODPRO FROM DETT_ORD WHERE ID_KEY=?", {copia("V11")}).toString(), "P2");
    // The number still comes from the agency's series, although the copy has a single firm.
    EXPECT_EQ(agenzia(common::kUltProgOrdAgenzia), "V11");
}

TEST_F(CopiaDocTest, ChecksStopAtTheFirstFailure)
{
    struct Case { const char* id; const char* numero; const char* data; const char* scelta;
                  const char* msg; VerificaCopia::Campo campo; };
    // Number 0009 is taken only for the same firm in the same year: F1 in December 2026 is
    // refused, while F2, or F1 in 2025, may use it. The spaces in the third case show that the
    // number is trimmed before the lookup.
    const Case cases[] = {
        {"empty", "  ", "10/03/2026", "F1", "Specificare il numero.", VerificaCopia::Numero},
        {"date", "1", "32/03/2026", "F1", "Data non valida.", VerificaCopia::Data},
        {"taken", " 0009 ", "01/12/2026", "F1", "Riferimento al documento già esistente",
         VerificaCopia::Numero},
        {"other_firm", "0009", "01/12/2026", "F2", "", VerificaCopia::Nessuno},
        {"other_year", "0009", "01/12/2025", "F1", "", VerificaCopia::Nessuno},
    };
    for (const Case& k : cases) {
        const VerificaCopia v = ControllaDatiCopia(m_db, "O", k.numero, k.data, k.scelta);
        // An empty expected text stands for no message at all, so the prefix is added only to real
        // ones.
        EXPECT_EQ(v.messaggio, k.msg[0] ? QString("Attenzione!!!\r") + k.msg : QString()) << k.id;
        EXPECT_EQ(v.campo, k.campo) << k.id;
    }
}

TEST_F(CopiaDocTest, ACopiedOrderTakesItsPiecesFromTheAllocation)
{
    // The fixture's own P1 has no allocation, so it makes way for one with 100 pieces.
    m_db.execute("DELETE * FROM PRODOTTI WHERE CODICE='P1'");
    assegnato("P1", "F1", 100);
    ScriptedPrompter p;
    p.expectMsgBox(ui::vbOK, "generato").expectMsgBox(ui::vbOK, "generato");
    ASSERT_TRUE(EseguiCopia(m_db, richiesta(70, "0011", "F1"), datiIni(), p));
    // Two packs of 12 take 24 pieces: 100 - 24 = 76.
    EXPECT_EQ(campo("SELECT QTA_DISPONIBILE FROM PRODOTTI WHERE CODICE='P1'").toDouble(), 76);
    // An offer never takes it.
    RichiestaCopia offerta = richiesta(70, "OF06", "F1");
    // The type also selects the counter: an offer advances ULTOFF, checked at the end.
    offerta.tipo = "P";
    ASSERT_TRUE(EseguiCopia(m_db, offerta, datiIni(), p));
    EXPECT_EQ(campo("SELECT QTA_DISPONIBILE FROM PRODOTTI WHERE CODICE='P1'").toDouble(), 76);
    EXPECT_EQ(common::firmCounter(m_db, "ULTOFF", "F1"), "OF06");
}

TEST_F(CopiaDocTest, AnErrorLeavesNoHalfCopyAndTheNextAttemptStartsAfresh)
{
    // A number too long for NUMORD fails inside the copy.
    RichiestaCopia r = richiesta(70, "1234567890123456", "F1");
    ScriptedPrompter p;
    p.expectMsgBox(ui::vbOK, "Errore duranete la duplicazione.");
    EXPECT_FALSE(EseguiCopia(m_db, r, datiIni(), p));
    // What remains are the two source headers and their two rows each, so neither a header nor a
    // row of the failed copy was kept.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM VENDITE"), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DETT_ORD"), 4);
    EXPECT_EQ(common::firmCounter(m_db, "ULTNUM", "F1"), "0010");
    p.expectMsgBox(ui::vbOK, "generato");
    // The same request is used again with only the number changed, which shows that the failure
    // left nothing behind to block it.
    r.numero = "0011";
    ASSERT_TRUE(EseguiCopia(m_db, r, datiIni(), p));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DETT_ORD WHERE ID_KEY=?", {copia("0011")}), 1);
}

}  // namespace
}  // namespace ordivo::documents
