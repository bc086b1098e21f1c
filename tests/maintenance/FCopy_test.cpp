// The backup copy window offscreen: options that enable each other, the span size checked
// before anything is written, and the restore mode's result and per-group overwrite choice.
#include "maintenance/FCopy.h"

#include "MaintenanceFiles.h"
#include "WhenShown.h"

#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"
#include "support/TempFolder.h"

#include "platform/settings/ProgramFolders.h"
#include "platform/zip/ZipPieces.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>

namespace ordivo::maintenance {
namespace {

using test::readAll;
using test::writeFile;

template <class T>
T* child(FCopy& w, const char* name)
{
    return w.findChild<T*>(QString::fromLatin1(name));
}

void press(FCopy& w, int index)
{
    w.findChild<QPushButton*>(QStringLiteral("Puls%1").arg(index))->click();
}

class FCopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeFile(dati("ordivo.db"), "archivio");
        settings::setProgramFolder(m_dir.file("programma"));
        QDir().mkpath(m_dir.file("programma"));
    }
    QString dati(const QString& rel = {}) const
    {
        return rel.isEmpty() ? m_dir.file("dati") : m_dir.file("dati/" + rel);
    }
    QString copie(const QString& rel = {}) const
    {
        return rel.isEmpty() ? m_dir.file("copie") : m_dir.file("copie/" + rel);
    }

    test::TempFolder m_dir;
    test::ScopedScriptedPrompter boxes;
};

TEST_F(FCopyTest, OptionsEnableSpanningOnlyForTheZip)
{
    test::whenShown<FCopy>([](FCopy& w) {
        auto* span = child<QCheckBox>(w, "ChkSpan");
        auto* size = child<QComboBox>(w, "CmbDim");
        EXPECT_TRUE(child<QRadioButton>(w, "OptSc1")->isChecked());
        EXPECT_TRUE(span->isEnabled());
        EXPECT_FALSE(size->isEnabled());
        span->setChecked(true);
        EXPECT_TRUE(size->isEnabled());
        size->setCurrentIndex(3);
        child<QRadioButton>(w, "OptSc0")->setChecked(true);
        EXPECT_FALSE(span->isChecked());
        EXPECT_FALSE(span->isEnabled());
        EXPECT_FALSE(size->isEnabled());
        EXPECT_EQ(size->currentIndex(), 0);
        press(w, 1);
    });
    EXPECT_FALSE(FCopy::Salva(dati() + "/", "ordivo.db"));
}

TEST_F(FCopyTest, BadSpanSizeStopsTheCopyAndALaterGoodOneMakesIt)
{
    boxes.expectMsgBox(ui::vbOK, "Dimensione non valida")
        .expectMsgBox(ui::vbYes, "non esiste e verrà creata")
        .expectMsgBox(ui::vbOK, "Copia effettuata con successo");
    test::whenShown<FCopy>([this](FCopy& w) {
        child<QLineEdit>(w, "txtPath")->setText(copie());
        child<QCheckBox>(w, "ChkSpan")->setChecked(true);
        child<QComboBox>(w, "CmbDim")->setEditText("0 KB");
        press(w, 0);
        EXPECT_FALSE(QFileInfo::exists(copie()));  // nothing written, not even the folder
        child<QComboBox>(w, "CmbDim")->setCurrentIndex(1);
        press(w, 0);
        press(w, 1);
    });
    EXPECT_TRUE(FCopy::Salva(dati(), "Ordivo.db"));
    EXPECT_TRUE(QFileInfo::exists(copie("ordivo.zip")));
}

TEST_F(FCopyTest, SizeListIsNotReadWhileSpanningIsOff)
{
    boxes.expectMsgBox(ui::vbYes, "non esiste").expectMsgBox(ui::vbOK, "Copia effettuata");
    test::whenShown<FCopy>([this](FCopy& w) {
        child<QLineEdit>(w, "txtPath")->setText(copie());
        child<QCheckBox>(w, "ChkSpan")->setChecked(true);
        child<QComboBox>(w, "CmbDim")->setEditText(" niente");
        child<QCheckBox>(w, "ChkSpan")->setChecked(false);
        press(w, 0);
        press(w, 1);
    });
    EXPECT_TRUE(FCopy::Salva(dati(), "ordivo.db"));
    EXPECT_EQ(zip::pieceFiles(copie("ordivo.zip")).size(), 1);
}

TEST_F(FCopyTest, RestoreClosedWithoutAnAttemptKeepsTheArchive)
{
    writeFile(copie("Ordivo.zip"), "zip");
    boxes.expectMsgBox(ui::vbOK, "La cartella specificata non contiene una copia valida");
    test::whenShown<FCopy>([this](FCopy& w) {
        EXPECT_EQ(w.windowTitle(), "Ripristino Archivi");
        EXPECT_EQ(child<QLineEdit>(w, "txtPath")->text(), dati() + "/");
        child<QLineEdit>(w, "txtPath")->setText(copie());
        child<QRadioButton>(w, "OptSc0")->setChecked(true);  // plain, but only a zip is there
        press(w, 0);
        press(w, 1);
    });
    EXPECT_TRUE(FCopy::Ripristina(dati() + "/", "ordivo.db"));
    EXPECT_EQ(readAll(dati("ordivo.db")), "archivio");
}

TEST_F(FCopyTest, RowSwitchedToKeepLeavesExistingDocuments)
{
    writeFile(dati("Documenti_Collegati/a.txt"), "a salvato");
    writeFile(dati("Documenti_Collegati/b.txt"), "b salvato");
    boxes.expectMsgBox(ui::vbYes, "non esiste").expectMsgBox(ui::vbOK, "Copia effettuata");
    test::whenShown<FCopy>([this](FCopy& w) {
        child<QLineEdit>(w, "txtPath")->setText(copie());
        child<QTreeWidget>(w, "LVwExtra")->topLevelItem(0)->setCheckState(0, Qt::Checked);
        press(w, 0);
        press(w, 1);
    });
    ASSERT_TRUE(FCopy::Salva(dati(), "ordivo.db"));

    writeFile(dati("ordivo.db"), "cambiato");
    writeFile(dati("Documenti_Collegati/a.txt"), "a attuale");
    QFile::remove(dati("Documenti_Collegati/b.txt"));
    boxes.expectMsgBox(ui::vbOK, "Ripristino effettuato con successo.");
    test::whenShown<FCopy>([this](FCopy& w) {
        child<QLineEdit>(w, "txtPath")->setText(copie());
        auto* list = child<QTreeWidget>(w, "LVwExtra");
        auto* toggle = child<QToolButton>(w, "PulsToggle");
        list->setCurrentItem(list->topLevelItem(0));
        EXPECT_FALSE(toggle->isVisible());  // only for a ticked row
        list->topLevelItem(0)->setCheckState(0, Qt::Checked);
        EXPECT_TRUE(toggle->isVisible());
        toggle->click();
        EXPECT_EQ(list->topLevelItem(0)->text(1), "Mantieni esistenti");
        press(w, 0);
        press(w, 1);
    });
    EXPECT_TRUE(FCopy::Ripristina(dati(), "ordivo.db"));
    EXPECT_EQ(readAll(dati("ordivo.db")), "archivio");
    EXPECT_EQ(readAll(dati("Documenti_Collegati/a.txt")), "a attuale");
    EXPECT_EQ(readAll(dati("Documenti_Collegati/b.txt")), "b salvato");
}

}  // namespace
}  // namespace ordivo::maintenance
