// The correction window end to end, offscreen through its opener: a standard file chosen, run
// with one failing statement after the safety copy, and an advanced file whose script runs.
#include "maintenance/FrmQuery.h"

#include "UpkeepRows.h"
#include "WhenShown.h"

#include "common/ProgramState.h"

#include "support/ArchiveFixture.h"
#include "support/TestBackend.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/settings/ProgramFolders.h"
#include "platform/ui/WindowRegistry.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace ordivo::maintenance {
namespace {

class FrmQueryWindowTest : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        common::DbPrincipale = m_db;
        test::seed(m_db, "CLIENTI", {{"CODICE", "C1"}, {"RAGSOC", "Vecchio"}});
    }
    void TearDown() override
    {
        ui::unloadAll();
        QCoreApplication::processEvents();
        common::DbPrincipale = db::Database();
        ArchiveTest::TearDown();
    }
    QString file(const char* name, const QByteArray& testo)
    {
        const QString path = m_dir.file(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testo);
        return path;
    }
    QString ragSoc()
    {
        db::Recordset rs = m_db.openRecordset(
            QStringLiteral("SELECT RAGSOC FROM CLIENTI WHERE CODICE = 'C1'"),
            db::RecordsetType::Snapshot);
        return rs.value(0).toString();
    }
    static void click(QWidget& w, const char* name)
    {
        w.findChild<QPushButton*>(QString::fromLatin1(name))->click();
    }
};

TEST_F(FrmQueryWindowTest, AStandardFileRunsEveryStatementAfterTheCopy)
{
    const QString ovc = file(
        "correzione.OVC",
        "[ID]\r\nNumero=12\r\nData=05/01/2026\r\nTitolo=Sistema i nomi\r\n"
        "[Query1]\r\nDescrizione=Nome\r\nSQL=UPDATE CLIENTI SET RAGSOC = 'Nuovo'\r\n"
        "[Query2]\r\nDescrizione=Tabella che non c'è\r\nSQL=DELETE FROM NESSUNA\r\n"
        "[Query3]\r\nDescrizione=Secondo cliente\r\nSQL=INSERT INTO CLIENTI (CODICE) "
        "VALUES ('C2')\r\n");
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("Prima di eseguire qualsiasi operazione"));
    boxes.expectOpenFile(ovc);
    boxes.expectMsgBox(ui::vbYes, QStringLiteral("Proseguire con l'esecuzione ?"));
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("Errore durante l'esecuzione:"));
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("Problemi durante l'esecuzione."));
    QStringList prima, dopo;
    bool disattivato = false;
    test::whenShown<FrmQuery>([&](FrmQuery& w) {
        click(w, "PulsSfoglia");
        auto* lista = w.findChild<QTreeWidget*>(QStringLiteral("LstVw"));
        for (int i = 0; i < lista->topLevelItemCount(); ++i)
            prima << lista->topLevelItem(i)->text(2);
        EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("LblTitolo"))->text(),
                  QStringLiteral("Sistema i nomi"));
        click(w, "PulsEsegui");
        for (int i = 0; i < lista->topLevelItemCount(); ++i)
            dopo << lista->topLevelItem(i)->text(2);
        disattivato = !w.findChild<QPushButton*>(QStringLiteral("PulsEsegui"))->isEnabled();
        click(w, "PulsChiudi");
    });
    FrmQuery::Apri();
    EXPECT_EQ(prima, QStringList({"Da Eseguire", "Da Eseguire", "Da Eseguire"}));
    EXPECT_EQ(dopo, QStringList({"OK", "Errore", "OK"}));
    EXPECT_TRUE(disattivato);
    EXPECT_EQ(ragSoc(), QStringLiteral("Nuovo"));
    EXPECT_EQ(test::count(m_db, "SELECT COUNT(*) FROM CLIENTI"), 2);
    const QString copia = settings::fileInFolder(settings::PathArchivi, "OLDDATA.BAK");
    ASSERT_TRUE(QFileInfo(copia).isFile());
    if (!test::archivesOnServer()) {
        db::Database vecchio = db::Database::open(copia);
        EXPECT_EQ(test::count(vecchio, "SELECT COUNT(*) FROM CLIENTI WHERE RAGSOC = 'Vecchio'"),
                  1);
    }
}

TEST_F(FrmQueryWindowTest, AnAdvancedFileShowsItsDescriptionAndRunsMain)
{
    const QString ovz = file(
        "script.ovz",
        "Cambia il nome del cliente C1\r\n[INIZIO CODICE]\r\nSub Main\r\n"
        "  Db.Execute \"UPDATE CLIENTI SET RAGSOC = 'Da script' WHERE CODICE = 'C1'\"\r\n"
        "  Frm.LstStato.AddItem \"fatto\"\r\nEnd Sub\r\n");
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("Prima di eseguire qualsiasi operazione"));
    boxes.expectOpenFile(ovz);
    boxes.expectMsgBox(ui::vbYes, QStringLiteral("Proseguire con l'esecuzione ?"));
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("Esecuzione correzione archivi terminata."));
    QString descrizione;
    bool riattivato = false;
    test::whenShown<FrmQuery>([&](FrmQuery& w) {
        click(w, "PulsSfoglia");
        descrizione = w.findChild<QPlainTextEdit*>(QStringLiteral("TxtDescr"))->toPlainText();
        click(w, "PulsEsegui");
        riattivato = w.findChild<QPushButton*>(QStringLiteral("PulsEsegui"))->isEnabled();
        click(w, "PulsChiudi");
    });
    FrmQuery::Apri();
    EXPECT_TRUE(descrizione.contains(QStringLiteral("Cambia il nome del cliente C1")));
    EXPECT_TRUE(riattivato);
    EXPECT_EQ(ragSoc(), QStringLiteral("Da script"));
}

}  // namespace
}  // namespace ordivo::maintenance
