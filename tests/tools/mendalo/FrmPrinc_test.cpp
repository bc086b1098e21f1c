// The first window offscreen, on a data folder with its archive file: the folder typed, the
// archive opened, its version read and set, and the repair window reached.
#include "tools/mendalo/FrmPrinc.h"

#include "tools/mendalo/FrmRepair.h"

#include "MendaloFixture.h"

#include "schema/ArchiveBuilder.h"
#include "schema/VersioneDB.h"

#include "support/ModalWindows.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"
#include "support/TempFolder.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace ordivo::mendalo {
namespace {

using ordivo::test::childNamed;

// Clicks through the real first window on a temporary folder that holds a master and, below it, a
// data folder with a fresh archive. Each test shapes what it needs on disk, builds the window with
// a folder and the master's version, opens the archive with PulsApri and reads the outcome from
// labels, buttons and the file itself. Boxes come up inside a click or a change of focus, so their
// answers must be scripted before the action that brings them up.
class FrmPrincTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program folder holds the master, as an installed program's shipped files do.
        settings::setProgramFolder(m_dir.path());
        settings::setShippedFolder({});
        QFile::copy(test::masterArchive(), m_dir.file(QStringLiteral("esempio.db")));
        QDir().mkpath(dati());
        schema::createMainArchive(dati() + QStringLiteral("/ordivo.db"));
    }
    QString dati() const { return m_dir.file(QStringLiteral("dati")); }
    // The connection is local and ends with the call, so it is gone before a window opens the same
    // archive. A null variant stores NULL.
    void versione(const QVariant& v)
    {
        db::Database db = db::Database::open(dati() + QStringLiteral("/ordivo.db"));
        db.execute(QStringLiteral("UPDATE AGENZIA SET VERSDB=?"), db::ExecuteMode::FailOnError,
                   {v});
    }
    std::unique_ptr<FrmPrinc> finestra(const QString& cartella, const QString& master)
    {
        auto w = std::make_unique<FrmPrinc>(cartella, master);
        w->show();
        w->activateWindow();
        // The window must be active for its fields to gain and lose focus, which one test relies
        // on. EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }
    template <class T>
    T* w(FrmPrinc& f, const char* nome) { return childNamed<T>(f, nome); }

    ordivo::test::TempFolder m_dir;
    ordivo::test::ScopedScriptedPrompter m_boxes;
};

TEST_F(FrmPrincTest, TheTypedFolderOpensAndItsVersionIsSet)
{
    versione(QStringLiteral("A.A018"));
    auto f = finestra({}, QStringLiteral("A.A018"));
    EXPECT_FALSE(w<QPushButton>(*f, "Puls0")->isEnabled());
    QLineEdit* path = w<QLineEdit>(*f, "TxtPath");
    path->setFocus();
    // Typed with a separator at the end, which must not hinder finding the archive.
    QTest::keyClicks(path, dati() + QStringLiteral("/"));
    QTest::mouseClick(w<QPushButton>(*f, "PulsApri"), Qt::LeftButton);
    EXPECT_EQ(w<QPushButton>(*f, "PulsApri")->text(), QStringLiteral("Chiudi DB"));
    EXPECT_EQ(w<QLabel>(*f, "LDescr1")->text(), QStringLiteral("Versione DB Rilevata --->A.A018"));
    EXPECT_TRUE(w<QPushButton>(*f, "Puls1")->isEnabled());
    EXPECT_FALSE(path->isEnabled());

    // Two boxes in this order from one click: the question for the version, then the notice of the
    // copy made before the write.
    m_boxes.expectInputBox(QStringLiteral("a.43"), QStringLiteral("formato A.XX oppure O"));
    m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("salvata una copia"));
    w<QPushButton>(*f, "Puls1")->click();
    // The label shows the stored text, with the blank that fills a.43 up to five characters.
    EXPECT_EQ(w<QLabel>(*f, "LDescr1")->text(), QStringLiteral("Versione DB Rilevata --->A.43 "));

    w<QPushButton>(*f, "PulsApri")->click();
    EXPECT_EQ(w<QPushButton>(*f, "PulsApri")->text(), QStringLiteral("Apri DB"));
    EXPECT_TRUE(path->isEnabled());
    // Read through a new connection after the window has closed its own, so the version is seen in
    // the file and not just on the label.
    db::Database db = db::Database::open(dati() + QStringLiteral("/ordivo.db"));
    EXPECT_EQ(schema::LeggiVersioneDB(db), QStringLiteral("A.43 "));
}

TEST_F(FrmPrincTest, ANullVersionReadsZeroAndTheRepairWindowOpensAfterTheWarning)
{
    // A null variant that still has the type QString, so that the parameter is bound as NULL and
    // not as an empty text.
    versione(QVariant(QMetaType(QMetaType::QString)));
    auto f = finestra(dati(), QStringLiteral("A.A018"));
    w<QPushButton>(*f, "PulsApri")->click();
    EXPECT_EQ(w<QLabel>(*f, "LDescr1")->text(), QStringLiteral("Versione DB Rilevata --->0"));
    // The advice to make a copy comes first. The version read as 0 sorts before A.A018, so the
    // warning about the archive being behind follows, and the repair window opens after both.
    m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("consigliato di effettuare una copia"));
    m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("eseguire Ordivo almeno una volta"));
    bool aperta = false;
    // Set before the click, since aperta is checked as soon as the click returns. Puls3 is pressed
    // from inside so that the repair window does not stay open and hold up the test.
    ordivo::test::whenShown("FrmRepair", [&](QWidget& repair) {
        aperta = true;
        childNamed<QPushButton>(repair, "Puls3")->click();
    });
    w<QPushButton>(*f, "Puls0")->click();
    EXPECT_TRUE(aperta);
}

TEST_F(FrmPrincTest, AnEmptyAgencyTableGetsItsRowAndReadsZero)
{
    {
        db::Database db = db::Database::open(dati() + QStringLiteral("/ordivo.db"));
        db.execute(QStringLiteral("DELETE * FROM AGENZIA"), db::ExecuteMode::FailOnError);
    }
    auto f = finestra(dati(), QStringLiteral("A.A018"));
    w<QPushButton>(*f, "PulsApri")->click();
    EXPECT_EQ(w<QLabel>(*f, "LDescr1")->text(), QStringLiteral("Versione DB Rilevata --->0"));
    db::Database db = db::Database::open(dati() + QStringLiteral("/ordivo.db"));
    db::Recordset rs = db.openRecordset(QStringLiteral("SELECT COUNT(*) FROM AGENZIA"));
    // Opening the archive has added the one row that the version is later written to; an UPDATE on
    // an empty table would change nothing.
    EXPECT_EQ(rs.value(0).toInt(), 1);
}

TEST_F(FrmPrincTest, WithoutTheMastersVersionTheRepairWindowStaysClosed)
{
    // An empty text stands for a master whose version could not be read. The archive still opens;
    // the refusal comes at the repair button, after the advice to copy.
    auto f = finestra(dati(), QString());
    w<QPushButton>(*f, "PulsApri")->click();
    m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("fortemente consigliato"));
    m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("Impossibile ricavare la versione"));
    w<QPushButton>(*f, "Puls0")->click();
}

TEST_F(FrmPrincTest, AFolderWithoutArchiveIsRefused)
{
    // This folder is never created, so there is no archive to find in it.
    auto f = finestra(m_dir.file(QStringLiteral("vuota")), QStringLiteral("A.A018"));
    m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("Impossibile aprire il database."));
    w<QPushButton>(*f, "PulsApri")->click();
    EXPECT_EQ(w<QPushButton>(*f, "PulsApri")->text(), QStringLiteral("Apri DB"));
    EXPECT_FALSE(w<QPushButton>(*f, "Puls0")->isEnabled());
    // Leaving the box on such a folder says so at once.
    QLineEdit* path = w<QLineEdit>(*f, "TxtPath");
    path->setFocus();
    m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("PathDb non valido!"));
    // Moving the focus away is what starts the check of the typed folder, without a click on
    // PulsApri.
    w<QPushButton>(*f, "PulsDir")->setFocus();
}

}  // namespace
}  // namespace ordivo::mendalo
