/*
 * Exercises the two ways a client search result leaves the window, against the fixture's sample
 * database. EsportaLista turns a recordset, the picked bookmarks and the filter lines into codes,
 * a description or a refusal message. CodiciRisultato and CaricaClienti instead rewrite the
 * FILTRODOC table of a scratch file, which filtrodoc reads back. An empty list of bookmarks stands
 * for the whole result in both.
 */
#include "masterdata/clientsearch/FRicercaCliLogicElenco.h"
#include "masterdata/clientsearch/FRicercaCliLogic.h"

#include "RicercaFixture.h"

#include "support/QStringPrinter.h"

#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

namespace ordivo::masterdata {
namespace {

using PickTest = test::RicercaTest;

// Moves rs to the row as a side effect, and the bookmark is handed back for use with that same
// recordset. The code goes between the quotes as it stands, so it must hold no apostrophe.
db::Bookmark segno(db::Recordset& rs, const char* codice)
{
    rs.findFirst(QStringLiteral("CODICE = '%1'").arg(QString::fromUtf8(codice)));
    return rs.bookmark();
}

TEST_F(PickTest, OnePickedRowGivesItsCodeAndName)
{
    db::Recordset rs = MotoreRicerca(m_db).ElencoCompleto({});
    const EsitoScelta e = EsportaLista(rs, {segno(rs, "C02")}, {"Nessun Filtro"});
    EXPECT_TRUE(e.messaggio.isEmpty());
    EXPECT_EQ(e.codici, QStringList({"S", "C02"}));
    EXPECT_EQ(e.descrizione, "Il cliente:\r\nO'Brien\r\n");
}

// The codes follow the order of the bookmarks, not that of the recordset, where C01 would come
// before C05. The heading turns plural with the second row.
TEST_F(PickTest, PickedRowsInClickOrder)
{
    db::Recordset rs = MotoreRicerca(m_db).ElencoCompleto({});
    const EsitoScelta e = EsportaLista(rs, {segno(rs, "C05"), segno(rs, "C01")}, {});
    EXPECT_EQ(e.codici, QStringList({"S", "C05", "C01"}));
    EXPECT_EQ(e.descrizione, "I clienti:\r\nEpsilon\r\nAlfa\r\n");
}

TEST_F(PickTest, WholeResultTakesTheFilterLinesButTheFirst)
{
    db::Recordset rs = MotoreRicerca(m_db).ElencoCompleto({});
    const EsitoScelta e = EsportaLista(rs, {}, {"=====", "Clienti per zona", "     Zona = Nord"});
    EXPECT_EQ(e.codici.size(), 12);  // "S" and the 11 active clients
    EXPECT_EQ(e.descrizione, "Clienti per zona\r\n     Zona = Nord\r\n");
}

TEST_F(PickTest, EmptyResultIsRefused)
{
    db::Recordset rs = m_db.openRecordset("SELECT * FROM CLIENTI WHERE CODICE = 'none'");
    const EsitoScelta e = EsportaLista(rs, {}, {});
    EXPECT_EQ(e.messaggio, "Nessun cliente da esportare.");
    EXPECT_TRUE(e.codici.isEmpty());
}

TEST_F(PickTest, AtMostTwentyThousandClients)
{
    {
        db::Transaction tx(m_db);
        // The 11 active sample clients plus 19989 new ones make exactly 20000, the last size that
        // is accepted.
        for (int i = 0; i < 20000 - 11; ++i)
            m_db.execute("INSERT INTO CLIENTI (CODICE, INATTIVO) VALUES (?, 0)",
                         db::ExecuteMode::FailOnError, {QStringLiteral("X%1").arg(i)});
        tx.commit();
    }
    db::Recordset tutti = MotoreRicerca(m_db).ElencoCompleto({});
    const EsitoScelta ok = EsportaLista(tutti, {}, {"Nessun Filtro"});
    // The leading "S" does not count towards the limit, hence 20001 entries for 20000 clients.
    EXPECT_EQ(ok.codici.size(), 20001);
    // The only filter line is the first one, which is dropped, so nothing is left to describe.
    EXPECT_TRUE(ok.descrizione.isEmpty());

    m_db.execute("INSERT INTO CLIENTI (CODICE, INATTIVO) VALUES ('Y', 0)", db::ExecuteMode::FailOnError);
    db::Recordset troppi = MotoreRicerca(m_db).ElencoCompleto({});
    const EsitoScelta no = EsportaLista(troppi, {}, {"Nessun Filtro"});
    EXPECT_EQ(no.messaggio, "E' possibile esportare al massimo 20000 clienti.");
    EXPECT_TRUE(no.codici.isEmpty());
}

using FoundListTest = test::RicercaTest;

// Opens the file on its own and closes it on return, so it sees what CaricaClienti really left in
// the file.
QStringList filtrodoc(const QString& file)
{
    db::Database s = db::Database::open(file);
    db::Recordset rs = s.openRecordset("SELECT CODCLI FROM FILTRODOC", db::RecordsetType::Snapshot);
    QStringList out;
    for (; !rs.eof(); rs.moveNext()) out << rs.value(0).toString();
    return out;
}

TEST_F(FoundListTest, RewrittenInPickOrder)
{
    CaricaClienti(scratchFile(), {"OLD1", "OLD2", "OLD3", "OLD4"});
    db::Recordset rs = MotoreRicerca(m_db).ElencoCompleto({});
    const QStringList scelti = CodiciRisultato(rs, {segno(rs, "C03"), segno(rs, "C01")});
    int ultimo = 0;
    // The callback receives the running count; its last value equals the number of codes written.
    CaricaClienti(scratchFile(), scelti, [&](int n) { ultimo = n; });
    EXPECT_EQ(filtrodoc(scratchFile()), QStringList({"C03", "C01"}));
    EXPECT_EQ(ultimo, 2);
}

TEST_F(FoundListTest, EmptyResultLeavesItEmpty)
{
    CaricaClienti(scratchFile(), {"OLD1"});
    db::Recordset rs = m_db.openRecordset("SELECT * FROM CLIENTI WHERE CODICE = 'none'");
    CaricaClienti(scratchFile(), CodiciRisultato(rs, {}));
    EXPECT_TRUE(filtrodoc(scratchFile()).isEmpty());
}

// The first code is good and the second fails, so the old row survives only if clearing and
// inserting take effect together or not at all.
TEST_F(FoundListTest, ACodeTooLongWritesNothing)
{
    CaricaClienti(scratchFile(), {"OLD1"});
    EXPECT_ANY_THROW(CaricaClienti(scratchFile(), {"C01", "TOOLONGCODE"}));
    EXPECT_EQ(filtrodoc(scratchFile()), QStringList({"OLD1"}));
}

// Unlike EsportaLista, this description keeps the first filter line and puts a fixed heading above
// it.
TEST(ExportDescription, HeaderAndEveryLine)
{
    EXPECT_EQ(DescrizioneEsportazione({"Nessun Filtro"}),
              "Esportazione Clienti\r\nNessun Filtro\r\n");
    EXPECT_EQ(DescrizioneEsportazione({"a", "b"}), "Esportazione Clienti\r\na\r\nb\r\n");
}

}  // namespace
}  // namespace ordivo::masterdata
