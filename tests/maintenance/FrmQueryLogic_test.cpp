// Archive-correction files: the standard file's reader as text, its statements run on a real
// archive with their states, the safety copy, and an advanced file's script.
#include "maintenance/FrmQueryLogic.h"

#include "UpkeepRows.h"

#include "support/ArchiveFixture.h"
#include "support/TestBackend.h"
#include "support/ScriptedPrompter.h"

#include "platform/script/ScriptControl.h"
#include "platform/script/ScriptError.h"
#include "platform/settings/ProgramFolders.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

namespace ordivo::maintenance {
namespace {

QString scrivi(const QString& path, const QByteArray& testo)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(testo);
    return path;
}

struct ReadCase {
    const char* id;
    const char* testo;  // "~" stands for a NUL
    bool valida;
    const char* numero;
    const char* data;
    QStringList descrizioni;
    QStringList sql;
};

TEST(CaricaLista, ReadsTheHeaderAndTheStatementsUpToTheFirstGap)
{
    const ReadCase kCases[] = {
        {"no_title", "[ID]\r\nNumero=7\r\nData=01/02/2026\r\n", false, "7", "01/02/202", {}, {}},
        {"no_number", "[ID]\r\nData=01/02/2026\r\nTitolo=T\r\n", false, "", "", {}, {}},
        {"date_of_ten_shows_nine", "[ID]\r\nNumero=1234567890\r\nData=01/02/2026\r\nTitolo=T\r\n",
         true, "123456789", "01/02/202", {}, {}},
        {"three", "[ID]\r\nNumero=1\r\nData=d\r\nTitolo=T\r\n[Query1]\r\nDescrizione= uno \r\n"
                  "SQL=UPDATE A SET B=1\r\n[Query2]\r\nDescrizione=due\r\nSQL=DELETE FROM A\r\n"
                  "[Query4]\r\nDescrizione=oltre il vuoto\r\nSQL=X\r\n",
         true, "1", "d", {"uno", "due"}, {"UPDATE A SET B=1", "DELETE FROM A"}},
        {"empty_sql_ends", "[ID]\r\nNumero=1\r\nData=d\r\nTitolo=T\r\n[Query1]\r\n"
                           "Descrizione=a\r\nSQL=S1\r\n[Query2]\r\nDescrizione=b\r\nSQL=\r\n"
                           "[Query3]\r\nDescrizione=c\r\nSQL=S3\r\n",
         true, "1", "d", {"a", "b"}, {"S1", ""}},
        {"nul_dropped", "[ID]\r\nNumero=5~\r\nData=d\r\nTitolo=T\r\n", true, "5", "d", {}, {}},
    };
    test::TempFolder dir;
    for (const ReadCase& c : kCases) {
        SCOPED_TRACE(c.id);
        const QString file = scrivi(dir.file(QString::fromLatin1(c.id) + ".ovc"),
                                    QByteArray(c.testo).replace('~', '\0'));
        const CorrezioneStandard letto = CaricaLista(file);
        EXPECT_EQ(letto.valida, c.valida);
        EXPECT_EQ(letto.numero, QString::fromLatin1(c.numero));
        EXPECT_EQ(letto.data, QString::fromLatin1(c.data));
        QStringList descrizioni, sql;
        for (const VoceCorrezione& v : letto.voci) {
            descrizioni << v.descrizione;
            sql << v.sql;
            EXPECT_EQ(v.stato, QStringLiteral("Da Eseguire"));
        }
        EXPECT_EQ(descrizioni, c.descrizioni);
        EXPECT_EQ(sql, c.sql);
    }
}

TEST(CaricaLista, LongValuesAreCutToTheirBuffers)
{
    test::TempFolder dir;
    const QByteArray sql = "UPDATE A SET B='" + QByteArray(2000, 'x') + "'";
    const CorrezioneStandard letto = CaricaLista(scrivi(
        dir.file("lunghi.ovc"), "[ID]\r\nNumero=1\r\nData=d\r\nTitolo=" + QByteArray(300, 't')
                                    + "\r\n[Query1]\r\nDescrizione=a\r\nSQL=" + sql + "\r\n"));
    EXPECT_EQ(letto.titolo.size(), 254);
    ASSERT_EQ(letto.voci.size(), 1);
    EXPECT_EQ(letto.voci.at(0).sql.size(), 1023);
}

TEST(TipoDelFile, TheExtensionInAnyCase)
{
    EXPECT_EQ(TipoDelFile(QStringLiteral("/a/fix.OVC")), TipoFile::Standard);
    EXPECT_EQ(TipoDelFile(QStringLiteral("/a/fix.ovc")), TipoFile::Standard);
    EXPECT_EQ(TipoDelFile(QStringLiteral("/a/fix.Ovz")), TipoFile::Avanzato);
    EXPECT_EQ(TipoDelFile(QStringLiteral("/a/fix.txt")), TipoFile::Nessuno);
}

class CorrezioniTest : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        test::seed(m_db, "CLIENTI", {{"CODICE", "C1"}, {"RAGSOC", "Vecchio"}});
    }
    QString ragSoc()
    {
        db::Recordset rs = m_db.openRecordset(
            QStringLiteral("SELECT RAGSOC FROM CLIENTI WHERE CODICE = 'C1'"),
            db::RecordsetType::Snapshot);
        return rs.value(0).toString();
    }
    test::ScriptedPrompter m_boxes;
};

TEST_F(CorrezioniTest, AFailingStatementIsToldAndTheOthersRun)
{
    QList<VoceCorrezione> voci(4);
    voci[0].sql = QStringLiteral("UPDATE CLIENTI SET RAGSOC = 'Uno' WHERE CODICE = 'C1'");
    voci[1].sql = QStringLiteral("UPDATE NESSUNA SET X = 1");
    voci[2].sql = QStringLiteral("INSERT INTO CLIENTI (CODICE) VALUES ('C2')");
    voci[3].sql = QString();  // a section without SQL
    m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("Errore durante l'esecuzione:"));
    m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("Errore durante l'esecuzione:\rIstruzione SQL"));
    QStringList visti;
    const EsitoCorrezioni esito =
        EseguiCorrezioni(m_db, voci, m_boxes, [&](int i) { visti << voci.at(i).stato; });
    EXPECT_FALSE(esito.ok);
    QStringList stati;
    for (const VoceCorrezione& v : voci)
        stati << v.stato;
    EXPECT_EQ(stati, QStringList({"OK", "Errore", "OK", "Errore"}));
    EXPECT_EQ(visti.mid(0, 4), QStringList({"In Corso...", "OK", "In Corso...", "Errore"}));
    EXPECT_EQ(ragSoc(), QStringLiteral("Uno"));
    EXPECT_EQ(test::count(m_db, "SELECT COUNT(*) FROM CLIENTI"), 2);
    EXPECT_EQ(m_db.transactionLevel(), 0);
    EXPECT_TRUE(MessaggioFallimento(esito.ultimoErrore, nullptr)
                    .startsWith(QStringLiteral("Problemi durante l'esecuzione.\rIstruzione SQL")));
}

TEST_F(CorrezioniTest, AStatementRefusedOnARowChangesNoRow)
{
    test::seed(m_db, "CLIENTI", {{"CODICE", "C2"}, {"RAGSOC", "Due"}});
    test::seed(m_db, "CLIENTI", {{"CODICE", "C3"}, {"RAGSOC", "Tre"}});
    QList<VoceCorrezione> voci(1);
    voci[0].sql = QStringLiteral(
        "UPDATE CLIENTI SET CODICE = IIF(CODICE = 'C3', 'TROPPOLUNGO1234', CODICE & 'x')");
    m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("Errore durante l'esecuzione:"));
    const EsitoCorrezioni esito = EseguiCorrezioni(m_db, voci, m_boxes);
    EXPECT_FALSE(esito.ok);
    EXPECT_FALSE(esito.ultimoErrore.isEmpty());
    EXPECT_EQ(voci[0].stato, QStringLiteral("Errore"));
    EXPECT_TRUE(m_boxes.messages().value(0).contains(esito.ultimoErrore))
        << m_boxes.messages().value(0).toStdString();
    EXPECT_EQ(test::count(m_db, "SELECT COUNT(*) FROM CLIENTI WHERE CODICE IN ('C1', 'C2', 'C3')"),
              3);
    EXPECT_EQ(m_db.transactionLevel(), 0);
}

// Corrections often change the structure: DDL runs inside each statement's transaction too.
TEST_F(CorrezioniTest, StructureChangesRunAsStatements)
{
    QList<VoceCorrezione> voci(3);
    voci[0].sql = QStringLiteral("ALTER TABLE CLIENTI ADD COLUMN NOTA_FIX TEXT(10)");
    voci[1].sql = QStringLiteral("UPDATE CLIENTI SET NOTA_FIX = 'fatto'");
    voci[2].sql = QStringLiteral("CREATE TABLE FIX_LOG (ID LONG, TESTO TEXT(20))");
    EXPECT_TRUE(EseguiCorrezioni(m_db, voci, m_boxes).ok);
    EXPECT_EQ(test::count(m_db, "SELECT COUNT(*) FROM CLIENTI WHERE NOTA_FIX = 'fatto'"), 1);
    EXPECT_TRUE(m_db.hasTable(QStringLiteral("FIX_LOG")));
}

TEST_F(CorrezioniTest, TheSafetyCopyHoldsTheArchiveAsItWas)
{
    ASSERT_TRUE(CopiaSicurezzaCorrezioni(m_db).isEmpty());
    const QString copia = settings::fileInFolder(settings::PathArchivi, "OLDDATA.BAK");
    ASSERT_TRUE(QFileInfo(copia).isFile());
    if (!test::archivesOnServer()) {
        db::Database vecchio = db::Database::open(copia);
        EXPECT_EQ(test::count(vecchio, "SELECT COUNT(*) FROM CLIENTI WHERE RAGSOC = 'Vecchio'"),
                  1);
    }
}

TEST_F(CorrezioniTest, AnAdvancedFileRunsItsMainOnTheArchive)
{
    const QString file = scrivi(
        m_dir.file("fix.ovz"),
        "Cambia il nome\r\n[INIZIO CODICE]\r\nSub Main\r\n"
        "  Db.Execute \"UPDATE CLIENTI SET RAGSOC = 'Nuovo' WHERE CODICE = 'C1'\"\r\nEnd Sub\r\n");
    script::ScriptControl wsc;
    QString descrizione;
    ASSERT_TRUE(PreparaCorrezioneAvanzata(wsc, file, nullptr, descrizione, m_db));
    EXPECT_TRUE(descrizione.contains(QStringLiteral("Cambia il nome")));
    EXPECT_FALSE(EseguiScript(wsc).has_value());
    EXPECT_EQ(ragSoc(), QStringLiteral("Nuovo"));
}

TEST_F(CorrezioniTest, AScriptWithoutCodeFailsWithTheFinalMessage)
{
    const QString file =
        scrivi(m_dir.file("solo.ovz"), "Solo descrizione\r\nSub Main\r\nEnd Sub\r\n");
    script::ScriptControl wsc;
    QString descrizione;
    ASSERT_TRUE(PreparaCorrezioneAvanzata(wsc, file, nullptr, descrizione, m_db));
    EXPECT_TRUE(descrizione.contains(QStringLiteral("Sub Main")));
    const std::optional<script::ScriptError> errore = EseguiScript(wsc);
    ASSERT_TRUE(errore.has_value());
    EXPECT_TRUE(MessaggioFallimento(errore->description(), &*errore)
                    .startsWith(QStringLiteral("Problemi durante l'esecuzione.\r")));
}

}  // namespace
}  // namespace ordivo::maintenance
