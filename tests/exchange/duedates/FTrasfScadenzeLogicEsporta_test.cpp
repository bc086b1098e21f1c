// The export run with its boxes and folder choices scripted, on a small archive.
#include "exchange/duedates/FTrasfScadenzeLogicEsporta.h"

#include "TrasfArchive.h"

#include "support/ScopedScriptedPrompter.h"
#include "support/ScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ordivo::exchange {
namespace {

// Stands in for the progress bar and records what the run reports. inizio resets the value for
// each run, while stati keeps growing, so a case that runs twice would find the texts of both runs
// in it.
class Video : public AvanzamentoTrasf {
public:
    void inizio(int m) override { massimo = m; valore = 0; aperto = true; }
    void stato(const QString& t) override { stati << t; }
    void avanza(int n) override { valore += n; }
    void fine() override { aperto = false; }
    // The value -1 is kept until inizio is called, which lets a case tell that the bar was never
    // started.
    int massimo = -1;
    int valore = 0;
    bool aperto = false;
    QStringList stati;
};

// These are the texts expected in the boxes. Elsewhere a fragment such as "Interrompere" is
// enough, so the expected text need not be the whole message.
const QString kAvvia = QStringLiteral("Avviare l'esportazione ?");
const QString kScegli =
    QStringLiteral("Indicare la cartella in cui esportare il file <<scadenze.ovy>>");
const QString kFatto = QStringLiteral("Esportazione Completata Correttamente.");

// Prepares a request that succeeds as it stands: one due date, a destination folder that exists
// and ample disk space. A case then changes the one thing it is about and scripts the boxes that
// follow from it.
class EsportaTest : public ordivo::test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        test::seminaScadenzeIncassi(m_db);
        m_dest = m_dir.file("dest");
        QDir().mkpath(m_dest);
        m_r.stato.TipoEsportazione = kTrasfScadenze;
        // A period of a single day selects due date 1 alone from the seeded rows.
        m_r.stato.DataIniziale = QDate(2026, 12, 1);
        m_r.stato.DataFinale = QDate(2026, 12, 1);
        m_r.stato.ValutaRif = m_r.stato.LVal = QStringLiteral("Euro");
        // The count is set by hand and must agree with the period, because the run takes it from
        // the request: with 0 it stops at once, whatever the archive holds.
        m_r.NumRecord = 1;
        m_r.cartellaProgramma = programFolder();
        // Free space comes from this function instead of the real disk, so a case can make a
        // folder look full.
        m_r.spazioDisco = [](const QString&) { return 1e12; };
    }
    bool esegui() { return EseguiEsportazione(m_db, m_r, m_video, m_boxes); }
    // The run builds its file here, in the program folder, and then copies it to the chosen one.
    // The file outlives the run, so it can be examined even when the export is given up.
    QString lavoro() const { return QDir(programFolder()).filePath("scadenze.ovy"); }
    static QStringList chiavi(const QString& file) {
        db::Database f = db::Database::open(file);
        QStringList k;
        // Sorting by key makes the result independent of the order in which the rows were written.
        // A table without rows gives an empty list.
        for (db::Recordset rs = f.openRecordset("SELECT IDPAG FROM PAGAM ORDER BY IDPAG");
             !rs.eof(); rs.moveNext())
            k << rs.value(0).toString();
        return k;
    }
    ordivo::test::ScopedScriptedPrompter m_boxes;
    Video m_video;
    RichiestaTrasf m_r;
    QString m_dest;
};

TEST_F(EsportaTest, ReachesTheChosenFolder) {
    m_boxes.expectMsgBox(ui::vbYes, kAvvia)
        .expectFolder(m_dest, kScegli)
        .expectMsgBox(ui::vbOK, kFatto);
    EXPECT_TRUE(esegui());
    EXPECT_EQ(chiavi(QDir(m_dest).filePath("scadenze.ovy")), QStringList{"1"});
    // The bar: its scale, the listed row, the two statements and the three steps.
    EXPECT_EQ(m_video.massimo, 11);
    // The bar ends at 5 out of 11, so the end of a run is told by fine and not by reaching the
    // maximum.
    EXPECT_EQ(m_video.valore, 1 + 1 + 1 + 2);
    EXPECT_FALSE(m_video.aperto);
    EXPECT_EQ(m_video.stati, (QStringList{"Creazione file in corso ...",
                                          "Esportazione Dati in corso ...",
                                          "Copia file in corso ..."}));
    // The work file stays in the program folder, and nothing else of the run.
    EXPECT_EQ(chiavi(lavoro()), QStringList{"1"});
    // Hidden files are listed too, so that a temporary file left beside the work file would show
    // up.
    EXPECT_EQ(QDir(programFolder()).entryList({"scadenze*"}, QDir::Files | QDir::Hidden),
              QStringList{"scadenze.ovy"});
}

TEST_F(EsportaTest, EveryQuestionGoesToThePrompterGiven) {
    // The program's own prompter (m_boxes) is scripted with nothing: the folder is asked of
    // the one the run was given, like its other questions.
    ordivo::test::ScriptedPrompter data;
    data.expectMsgBox(ui::vbYes, kAvvia)
        .expectFolder(m_dest, kScegli)
        .expectMsgBox(ui::vbOK, kFatto);
    EXPECT_TRUE(EseguiEsportazione(m_db, m_r, m_video, data));
    // Nothing left pending means that the three scripted answers were all asked for, the folder
    // included.
    EXPECT_EQ(data.pending(), 0);
    EXPECT_TRUE(m_boxes.shown().isEmpty());
    EXPECT_EQ(chiavi(QDir(m_dest).filePath("scadenze.ovy")), QStringList{"1"});
}

TEST_F(EsportaTest, AnEmptyListWritesNothing) {
    m_r.NumRecord = 0;
    // This is the single box: an empty list is noticed before the confirmation, the work file and
    // the bar.
    m_boxes.expectMsgBox(ui::vbOK, "Niente da esportare.");
    EXPECT_FALSE(esegui());
    EXPECT_FALSE(QFileInfo::exists(lavoro()));
    EXPECT_EQ(m_video.massimo, -1);
}

TEST_F(EsportaTest, CancellingTheFolderAsksAndMayGiveUp) {
    // A cancelled choice is followed by a question: No brings the folder choice back, Yes ends the
    // run with false.
    m_boxes.expectMsgBox(ui::vbYes, kAvvia)
        .expectFolder(std::nullopt, kScegli)
        .expectMsgBox(ui::vbNo, "Interrompere l'esportazione ?")
        .expectFolder(std::nullopt, kScegli)
        .expectMsgBox(ui::vbYes, "Interrompere l'esportazione ?");
    EXPECT_FALSE(esegui());
    // The work file is filled before the folder is asked, so it is there even though nothing
    // reached the destination.
    EXPECT_EQ(chiavi(lavoro()), QStringList{"1"});
    EXPECT_TRUE(QDir(m_dest).isEmpty());
    EXPECT_FALSE(m_video.aperto);
}

TEST_F(EsportaTest, RefusesTheProgramFolderAndAFolderNotThere) {
    // The work file already lies in the program folder under the same name, so a copy there would
    // land on itself. Both refusals lead back to the folder choice, and the run can still succeed.
    m_boxes.expectMsgBox(ui::vbYes, kAvvia)
        .expectFolder(QDir::cleanPath(programFolder()), kScegli)
        .expectMsgBox(ui::vbOK, QString::fromUtf8("stessa cartella di installazione di Ordivo"))
        .expectFolder(m_dir.file("manca"), kScegli)
        .expectMsgBox(ui::vbOK, "Cartella o Unità specificata non valida.")
        .expectFolder(m_dest, kScegli)
        .expectMsgBox(ui::vbOK, kFatto);
    EXPECT_TRUE(esegui());
}

TEST_F(EsportaTest, AnOlderCopyAnsweredNoKeepsItsBytes) {
    const QString vecchio = QDir(m_dest).filePath("scadenze.ovy");
    {
        // The inner scope closes the file, so its seven bytes are on disk before the run looks at
        // the folder.
        QFile f(vecchio);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("vecchio");
    }
    m_boxes.expectMsgBox(ui::vbYes, kAvvia)
        .expectFolder(m_dest, kScegli)
        .expectMsgBox(ui::vbNo, QString::fromUtf8("già presente nella cartella specificata"));
    // No to replacing the older copy ends the run; the folder is not asked again.
    EXPECT_FALSE(esegui());
    QFile f(vecchio);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("vecchio"));
}

TEST_F(EsportaTest, ShortSpaceNamesTheMissingBytesAndAsksAgain) {
    const QString altra = m_dir.file("altra");
    QDir().mkpath(altra);
    // The size is read when the run calls the function, by which time the work file exists.
    // Reporting 1500 bytes less than that size makes the shortage exactly the 1.500 named in the
    // message, whatever the file's real size. The other folder gets ample room.
    m_r.spazioDisco = [this](const QString& cartella) {
        return cartella == m_dest ? QFileInfo(lavoro()).size() - 1500.0 : 1e12;
    };
    m_boxes.expectMsgBox(ui::vbYes, kAvvia)
        .expectFolder(m_dest, kScegli)
        .expectMsgBox(ui::vbOK, QString::fromUtf8("Liberare almeno 1.500 byte sull'unità di "
                                                  "destinazione o specificarne un'altra."))
        .expectFolder(altra, kScegli)
        .expectMsgBox(ui::vbOK, kFatto);
    EXPECT_TRUE(esegui());
    // The space is compared before anything is written, so the folder that was too small stays
    // empty.
    EXPECT_TRUE(QDir(m_dest).isEmpty());
    EXPECT_EQ(chiavi(QDir(altra).filePath("scadenze.ovy")), QStringList{"1"});
}

TEST_F(EsportaTest, AnOlderCopyAtTheDestinationCountsAsFree) {
    const QString vecchio = QDir(m_dest).filePath("scadenze.ovy");
    {
        QFile f(vecchio);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The run is 1,000 bytes short, but replacing this copy gives back 200,000. The space
        // message must therefore not appear, and the question about the older copy comes instead.
        f.write(QByteArray(200000, 'x'));
    }
    // Free room short of the new file by less than the older copy holds.
    m_r.spazioDisco = [this](const QString&) { return QFileInfo(lavoro()).size() - 1000.0; };
    m_boxes.expectMsgBox(ui::vbYes, kAvvia)
        .expectFolder(m_dest, kScegli)
        .expectMsgBox(ui::vbYes, "Proseguire ?")
        .expectMsgBox(ui::vbOK, kFatto);
    EXPECT_TRUE(esegui());
    // The old content was no database at all, so reading key 1 from this path proves that the file
    // was replaced.
    EXPECT_EQ(chiavi(vecchio), QStringList{"1"});
}

TEST_F(EsportaTest, ASecondExportRebuildsTheWorkFile) {
    // Both runs are scripted in advance and both are given up at the folder choice, which is
    // enough because the work file is complete by then.
    m_boxes.expectMsgBox(ui::vbYes, kAvvia)
        .expectFolder(std::nullopt, kScegli)
        .expectMsgBox(ui::vbYes, "Interrompere")
        .expectMsgBox(ui::vbYes, kAvvia)
        .expectFolder(std::nullopt, kScegli)
        .expectMsgBox(ui::vbYes, "Interrompere");
    EXPECT_FALSE(esegui());
    m_r.stato.DataIniziale = QDate(2026, 12, 4);
    m_r.stato.DataFinale = QDate(2026, 12, 5);
    m_r.NumRecord = 2;
    EXPECT_FALSE(esegui());
    // Keys 4 and 5 without key 1 show that the second run started a new file and did not add to
    // the first one.
    EXPECT_EQ(chiavi(lavoro()), (QStringList{"4", "5"}));
}

TEST_F(EsportaTest, AFailedFillingIsToldAndLeavesNoWorkFile) {
    // The sort field ends up in the statement that reads the rows, so a field that does not exist
    // makes the filling fail after the confirmation but before the folder choice.
    m_r.stato.CampoOrdinamento = QStringLiteral("CAMPO_CHE_NON_CE");
    m_boxes.expectMsgBox(ui::vbYes, kAvvia)
        .expectMsgBox(ui::vbOK, "Problemi durante la creazione del file da eportare...");
    EXPECT_FALSE(esegui());
    EXPECT_FALSE(QFileInfo::exists(lavoro()));
    // The pattern also catches hidden or partly written files, which a failed filling must not
    // leave behind.
    EXPECT_TRUE(
        QDir(programFolder()).entryList({"scadenze*"}, QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_FALSE(m_video.aperto);
}

TEST_F(EsportaTest, AFailedCopyNamesTheFolder) {
    // A folder standing where the file should go: the copy cannot replace it.
    QDir().mkpath(QDir(m_dest).filePath("scadenze.ovy"));
    // The folder standing there counts as an older copy, so the question comes first and the
    // failure shows only when the copy is tried.
    m_boxes.expectMsgBox(ui::vbYes, kAvvia)
        .expectFolder(m_dest, kScegli)
        .expectMsgBox(ui::vbYes, "Proseguire ?")
        .expectMsgBox(ui::vbOK, "nella cartella " + m_dest);
    EXPECT_FALSE(esegui());
    EXPECT_EQ(m_boxes.shown().last().icon(), ui::vbCritical);
}

}  // namespace
}  // namespace ordivo::exchange
