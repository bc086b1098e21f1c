// The wizard's analysis and import run over a real return database and main archive.
#include "exchange/device/FImpPPCLogic.h"

#include "RientroFixture.h"

#include "support/ArchiveFixture.h"

#include "platform/db/Field.h"
#include "platform/db/Recordset.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace ordivo::exchange::device {
namespace {

// Tests the wizard's steps without its window, in the order they depend on each other. A text is
// loaded into a return database, CreaListaTabelle supplies the entries, AnalizzaVoci counts and
// ticks them, and vociDaImportare keeps those worth importing. ImportaDatiRientro then writes them
// into the main archive, m_db, and reports the outcome per entry along with errors and notices.
// The tests separate a database error, which undoes everything, from a refused order or incomplete
// collection, which leaves the rest in place.
class WizardLogicTest : public ordivo::test::ArchiveTest {
protected:
    // Queries the main archive, not the return database, so it shows what the import wrote.
    QStringList colonna(const char* sql) { return test::colonna(m_db, sql); }
    // "caption tag count ticked" per entry.
    static QStringList stato(const QList<VoceRientro>& voci)
    {
        QStringList out;
        // An empty tag prints as "-", so an entry that was counted stands apart from one marked
        // ERR.
        for (const VoceRientro& v : voci)
            out << QStringLiteral("%1 %2 %3 %4").arg(v.testo, v.tag.isEmpty() ? "-" : v.tag,
                                                     v.conteggio, v.spuntata ? "x" : "_");
        return out;
    }
};

TEST_F(WizardLogicTest, AnalysisCountsFirstTablesAndMarksMissingOnes)
{
    // Two headers and one order row give "Ordini - 2": the entry covers both tables but counts the
    // first. The header with a blank state counts as well.
    db::Database rientro = test::caricaRientro(
        m_dir.path(), "[VENDITE]\r\n(ID_KEY;STATO_ESPORTAZIONE)\r\n1;N;\r\n2;;\r\n"
                      "[DETT_ORD]\r\n(ID_KEY;RIGA)\r\n1;1;\r\n");
    // ERR has two causes, each set up once: a table that is missing, and a table without its
    // STATO_ESPORTAZIONE field.
    rientro.dropTable(QStringLiteral("RUBRICA"));
    rientro.dropField(QStringLiteral("RILPREZZI"), QStringLiteral("STATO_ESPORTAZIONE"));
    QList<VoceRientro> voci = CreaListaTabelle();
    // With the ticks cleared first, the one on Ordini can come from nothing but the analysis.
    for (VoceRientro& v : voci) v.spuntata = false;
    AnalizzaVoci(rientro, voci);
    EXPECT_EQ(stato(voci), QStringList({"Clienti 0 0 _", "Agenti 0 0 _", "Agenzie 0 0 _",
                                        "Fornitori 0 0 _", "Ordini - 2 x", "Attività 0 0 _",
                                        "Interessa prodotti 0 0 _", "Contatti 0 0 _",
                                        "Rubrica ERR 0 _", "Incassi 0 0 _",
                                        "Rilev. Prezzi ERR 0 _"}));
    voci[0].spuntata = true;  // ticked by hand, but nothing to import
    // Clienti is ticked but has a count of 0, so a tick alone does not get an entry imported.
    EXPECT_EQ(vociDaImportare(voci).size(), 1);
    EXPECT_EQ(vociDaImportare(voci).value(0).chiave, QStringLiteral("VENDITE|DETT_ORD"));
}

// The orders' preview heads its columns as its statement names them, not as the table spells
// its fields.
TEST_F(WizardLogicTest, TheOrdersPreviewHeadsItsColumnsByTheirOwnNames)
{
    db::Database rientro = test::caricaRientro(
        m_dir.path(), "[VENDITE]\r\n(ID_KEY;NUMORD;DATA;CODCLI;DITTA;IMPORTO)\r\n"
                      "1;10;15/01/2025;C1;F1;100;\r\n");
    db::Recordset rs = apriAnteprima(rientro, QLatin1String(kChiaveOrdini));
    QStringList nomi;
    for (int i = 0; i < rs.fieldCount(); ++i) nomi << rs.field(i).name;
    EXPECT_EQ(nomi, QStringList({"Numero", "Data", "Cod_Cliente", "Ditta", "Importo"}));
    // Values are also looked up by the heading, here "Ditta" for the field the file calls DITTA.
    EXPECT_EQ(rs.value(QStringLiteral("Ditta")).toString(), QStringLiteral("F1"));
}

// Clients come before agents in the entry list, so a failure among the agents finds the client
// already processed.
const char* const kClientiEAgenti = "[CLIENTI]\r\n(CODICE;RAGSOC)\r\nC1;Rossi;\r\n"
                                    "[AGENTI]\r\n(CODAGE;RAGSOC)\r\nA1;Verdi;\r\n";

TEST_F(WizardLogicTest, ChosenEntriesImportTogether)
{
    db::Database rientro = test::caricaRientro(m_dir.path(), kClientiEAgenti);
    QList<VoceRientro> voci = CreaListaTabelle();
    AnalizzaVoci(rientro, voci);
    QList<int> passi;
    // The callback receives the entry's position counted from 1, hence 1 and 2 for two entries.
    const EsitoImportazione esito = ImportaDatiRientro(m_db, rientro, vociDaImportare(voci), {},
                                                       [&](int n) { passi << n; });
    EXPECT_TRUE(esito.ok) << esito.errore.toStdString();
    EXPECT_EQ(esito.fatte, QList<bool>({true, true}));
    EXPECT_EQ(passi, QList<int>({1, 2}));
    EXPECT_EQ(colonna("SELECT RAGSOC FROM CLIENTI WHERE CODICE = 'C1'"), QStringList({"Rossi"}));
    EXPECT_EQ(colonna("SELECT RAGSOC FROM AGENTI WHERE CODAGE = 'A1'"), QStringList({"Verdi"}));
}

// A database error in a later entry takes back the entries before it and says where it was.
TEST_F(WizardLogicTest, ErrorInAnEntryRollsTheWholeImportBack)
{
    db::Database rientro = test::caricaRientro(m_dir.path(), kClientiEAgenti);
    db::Field estraneo;
    estraneo.name = QStringLiteral("SOLO_PDA");
    // The field exists in the return database but not in the archive, so copying the agent's row
    // fails there.
    rientro.addField(QStringLiteral("AGENTI"), estraneo);
    QList<VoceRientro> voci = CreaListaTabelle();
    AnalizzaVoci(rientro, voci);
    const EsitoImportazione esito = ImportaDatiRientro(m_db, rientro, vociDaImportare(voci));
    EXPECT_FALSE(esito.ok);
    // The client entry had gone through, yet its flag is false too, matching the rollback.
    EXPECT_EQ(esito.fatte, QList<bool>({false, false}));
    // The message must lead back to the row: entry caption, key condition and offending field.
    for (const char* parte : {"Agenti", "CODAGE = 'A1'", "SOLO_PDA"})
        EXPECT_TRUE(esito.errore.contains(QLatin1String(parte))) << esito.errore.toStdString();
    EXPECT_EQ(colonna("SELECT CODICE FROM CLIENTI WHERE CODICE = 'C1'"), QStringList());
}

// Orders and collections run in the same import: their notices come back in entry order, a
// collection's missing due date fails the import without undoing it.
TEST_F(WizardLogicTest, OrdersAndCollectionsImportWithTheirNotices)
{
    m_db.execute(QStringLiteral("INSERT INTO FORNIT (COD, ULTNUM) VALUES ('F1', '5')"));
    // Orders 1 and 2 share number 8 for the same firm, order 3 names a firm missing from FORNIT,
    // and the collection points to due date 77, which no table holds.
    db::Database rientro = test::caricaRientro(
        m_dir.path(),
        "[VENDITE]\r\n(ID_KEY;NUMORD;DATA;CODCLI;DITTA;STATO_ESPORTAZIONE)\r\n"
        "1;8;15/01/2025;C1;F1;N;\r\n2;8;16/01/2025;C1;F1;N;\r\n3;9;17/01/2025;C1;ZZ;N;\r\n"
        "[RISOLTI]\r\n(IDRIS;STATO_ESPORTAZIONE;DATAASS;CODCLI;DITTA;IMPORTO_VAL)\r\n"
        "1;N;05/02/2025;C1;F1;10;\r\n[PAGAM_RISOLTI]\r\n(IDRIS;IDPAG;IMPORTO)\r\n1;77;10;\r\n");
    QList<VoceRientro> voci = CreaListaTabelle();
    AnalizzaVoci(rientro, voci);
    OpzioniOrdiniDispositivo opzioni;
    // Keeps the device's own numbers, which is what lets the two 8s collide.
    opzioni.numerazionePda = true;
    QList<std::pair<int, int>> righe;
    const EsitoImportazione esito =
        ImportaDatiRientro(m_db, rientro, vociDaImportare(voci), opzioni, {},
                           [&](int fatti, int totale) { righe << std::pair{fatti, totale}; });
    // Unlike after a database error, ok is false while both entries are flagged as done: what
    // could be imported stays.
    EXPECT_FALSE(esito.ok);
    EXPECT_EQ(esito.fatte, QList<bool>({true, true}));
    ASSERT_EQ(esito.errori.size(), 1);
    EXPECT_TRUE(esito.errori[0].contains(QLatin1String("Ditta:ZZ")));
    ASSERT_EQ(esito.avvisi.size(), 2);
    EXPECT_TRUE(esito.avvisi[0].startsWith(
        QLatin1String("Attenzione numerazione ordini duplicata! \rI nuovi documenti")));
    EXPECT_EQ(esito.avvisi[1],
              QStringLiteral("Attenzione problemi durante l'importazione degli incassi."));
    // The second 8 is stored as "##8", and the order of the unknown firm is absent.
    EXPECT_EQ(colonna("SELECT NUMORD FROM VENDITE ORDER BY DATA"), QStringList({"8", "##8"}));
    EXPECT_EQ(colonna("SELECT IMPORTO FROM RISOLTI"), QStringList({"10"}));
    // Each entry reports 0 before its first row and then every row up to its total. The refused
    // order still counts, so the orders reach 3 of 3 before the collection starts again at 0 of 1.
    EXPECT_EQ(righe, (QList<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}, {0, 1}, {1, 1}}));
}

}  // namespace
}  // namespace ordivo::exchange::device
