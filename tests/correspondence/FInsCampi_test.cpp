// The field palette offscreen: a chosen field's placeholder on the clipboard, the palette at
// the screen's top-right corner, and "Chiudi" closing the editor by the name as it stands.
#include "correspondence/FInsCampi.h"

#include "common/ChiudiFinestraPerTitolo.h"

#include "platform/settings/ProgramFolders.h"
#include "platform/vb/Error.h"

#include "support/ArchiveFixture.h"
#include "support/ModalWindows.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <memory>

namespace ordivo::correspondence {
namespace {

// Adds to the archive fixture a template folder holding "lettera.rtf", so opening the palette on
// that letter needs no blank file.
class PaletteTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        m_cartella = settings::PathProgramma + "template";
        QDir().mkpath(m_cartella);
        QFile f(m_cartella + "/lettera.rtf");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\\rtf1 lettera}");
    }
    void TearDown() override {
        // Only one test starts a process. It is killed and waited for before the base fixture is
        // taken down, so none outlives its test.
        if (m_editor) {
            m_editor->kill();
            m_editor->waitForFinished();
        }
        ArchiveTest::TearDown();
    }
    // An editor on the template, as the correspondence window starts one.
    void editor(const QString& titolo) {
        m_editor = std::make_unique<QProcess>();
        // A plain sleep process plays the editor. It has no window of its own; registering it
        // under a title is what lets the palette find it by name. The 30 seconds are well above
        // the 5 that the test waits, so an early end is due to the palette.
        m_editor->start(QStringLiteral("sleep"), {QStringLiteral("30")});
        ASSERT_TRUE(m_editor->waitForStarted());
        common::RegistraFinestraProgramma(m_editor.get(), titolo);
    }
    // Finds the field by its visible caption and then emits activated by hand, since setting the
    // index from code does not. A caption that is not found ends this helper only.
    static void scegli(QWidget& w, const QString& didascalia) {
        auto* campi = w.findChild<QComboBox*>("cmbCampi");
        const int i = campi->findText(didascalia);
        ASSERT_GE(i, 0);
        campi->setCurrentIndex(i);
        emit campi->activated(i);
    }
    QString m_cartella;
    std::unique_ptr<QProcess> m_editor;
};

TEST_F(PaletteTest, AChosenFieldIsOnTheClipboardReadyToPaste) {
    QString appunti, stato;
    QRect dove;
    // Everything is read while the palette is open, as Apri returns only after "PulsEnd" was
    // pressed.
    test::whenOpen("FInsCampi", [&](QWidget& w) {
        scegli(w, QStringLiteral("Località"));
        appunti = QGuiApplication::clipboard()->text();
        stato = w.findChild<QLabel*>("LStato")->text();
        dove = w.frameGeometry();
        w.findChild<QPushButton*>("PulsEnd")->click();
    });
    FInsCampi::instance().Apri(m_cartella, "lettera.rtf", "R");
    EXPECT_EQ(appunti, "@(LOCALITA)");
    EXPECT_EQ(appunti.size(), 11);
    EXPECT_TRUE(stato.startsWith("@(LOCALITA) pronto")) << stato.toStdString();
    // Both right edges come from QRect, which counts the last pixel inside, so they can be
    // compared directly. The frame geometry is used so that a title bar or border counts as well.
    const QRect schermo = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(dove.right(), schermo.right());
    EXPECT_EQ(dove.top(), schermo.top());
    EXPECT_TRUE(FInsCampi::instance().windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(PaletteTest, ChiudiClosesTheEditorByTheFullNameUntilAFieldWasChosen) {
    editor(QStringLiteral("lettera - Editor di testo"));
    auto chiudi = [](QWidget& w) { w.findChild<QPushButton*>("PulsEnd")->click(); };
    // Nothing chosen: the full name "lettera.rtf" matches no title of that editor.
    test::whenOpen("FInsCampi", chiudi);
    // The title begins with "lettera", but the name still carries ".rtf", so there is no match and
    // the process keeps running.
    FInsCampi::instance().Apri(m_cartella, "lettera.rtf", "R");
    EXPECT_EQ(m_editor->state(), QProcess::Running);
    // A field chosen: the name lost its extension and the editor is asked to close.
    test::whenOpen("FInsCampi", [&](QWidget& w) {
        scegli(w, QStringLiteral("Codice"));
        chiudi(w);
    });
    FInsCampi::instance().Apri(m_cartella, "lettera.rtf", "R");
    // The state is tested first because waitForFinished returns false for a process that has
    // already ended.
    EXPECT_TRUE(m_editor->state() == QProcess::NotRunning || m_editor->waitForFinished(5000));
}

TEST_F(PaletteTest, AFailedCopyOfTheBlankTemplateLeavesThePaletteUnshown) {
    settings::setShippedFolder({});
    bool mostrata = false;
    // The timer fires only when events are processed. Had Apri opened the palette, its own event
    // loop would have run this check and found the window.
    QTimer::singleShot(0, [&] { mostrata = test::shownWindow("FInsCampi") != nullptr; });
    EXPECT_THROW(FInsCampi::instance().Apri(m_cartella, "nuova.rtf", "R"), vb::Error);
    // Runs the timer if it is still pending, while the variable it writes to exists.
    QCoreApplication::processEvents();
    EXPECT_FALSE(mostrata);
    EXPECT_FALSE(QFile::exists(m_cartella + "/nuova.rtf"));
}

}  // namespace
}  // namespace ordivo::correspondence
