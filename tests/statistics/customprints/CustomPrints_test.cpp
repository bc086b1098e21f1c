// Custom layouts and packages on temporary folders: slots, package checks with archives made by
// python3's zipfile, the guarded folder deletion, the layout import and the lookup after it.
#include "statistics/customprints/FStampePersLogic.h"

#include "common/LeggiParametroComando.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include "platform/settings/ProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace ordivo::statistics {
namespace {

// A failed ASSERT leaves this helper but not the test that called it. The file is closed, and so
// written out, when f goes out of scope.
void scrivi(const QString& percorso, const QByteArray& testo)
{
    QDir().mkpath(QFileInfo(percorso).absolutePath());
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(testo);
}

// The marker tells a missing file from an empty one, which would give an empty array.
QByteArray leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// A package archive written by python3's zipfile: entries "name=content", or "name->target"
// for a symbolic link entry.
void pacchetto(const QString& archivio, const QStringList& voci)
{
    // Names are written as given, so climbing and absolute paths do get into the archive. System 3
    // is Unix, which makes the upper 16 bits of the attributes a file mode; 0o120777 is a symbolic
    // link, whose content is its target. Other entries are split at the first "=", so
    // "config.ini=[PARAMETRI]\nDESCRIZIONE=X" keeps the later signs in the content.
    QString py = QStringLiteral(
        "import sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1], 'w')\n"
        "for v in sys.argv[2:]:\n"
        "    if '->' in v:\n"
        "        n, t = v.split('->', 1)\n"
        "        i = zipfile.ZipInfo(n)\n"
        "        i.create_system = 3\n"
        "        i.external_attr = (0o120777 << 16)\n"
        "        z.writestr(i, t)\n"
        "    else:\n"
        "        n, c = v.split('=', 1)\n"
        "        z.writestr(n, c)\n"
        "z.close()\n");
    QProcess p;
    // The entries go to python3 as separate arguments without a shell, so line breaks, ">" and
    // brackets arrive unchanged.
    p.start("python3", QStringList{"-c", py, archivio} + voci);
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

// The entry that makes a package acceptable: config.ini at the top level with a filled DESCRIZIONE
// under [PARAMETRI].
const QString kConfig = "config.ini=[PARAMETRI]\nDESCRIZIONE=Statistica agenti\n";

// Gives each test a program folder of its own inside a temporary one.
class CustomPrints : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_prog = m_dir.path() + "/programma/";
        QDir().mkpath(m_prog + "Stampe_Personalizzate");
        m_vecchio = settings::PathProgramma;
        // CartellaBase() builds on this global, so it has to be set before m_base is taken.
        // TearDown puts the old value back for the tests that follow in the same process.
        settings::PathProgramma = m_prog;
        m_base = CartellaBase();
    }
    void TearDown() override { settings::PathProgramma = m_vecchio; }
    QString slot(int n) const { return m_base + "/__PERS_" + QString::number(n); }
    // The least that counts as a valid slot: a description in config.ini and a ui.exe, whose
    // content does not matter.
    void slotValido(int n)
    {
        scrivi(slot(n) + "/config.ini", "[PARAMETRI]\nDESCRIZIONE=Pacchetto " + QByteArray::number(n) + "\n");
        scrivi(slot(n) + "/ui.exe", "x");
    }
    test::TempFolder m_dir;
    QString m_prog;
    QString m_base;
    QString m_vecchio;
    test::ScriptedPrompter m_boxes;
};

TEST_F(CustomPrints, NewPackageTakesTheFirstFreeSlot)
{
    EXPECT_EQ(m_base, m_prog + "Stampe_Personalizzate");
    slotValido(1);
    slotValido(3);
    // With 1 and 3 in use the gap is filled before a new number is taken at the end.
    EXPECT_EQ(PrimoSlotLibero(m_base), 2);
    const QString ovk = m_dir.file("p.ovk");
    pacchetto(ovk, {kConfig, "ui.exe=prog", "rpt/Agenti.rpt=<report/>"});
    const Installazione r = InstallaPacchetto(m_base, ovk);
    ASSERT_EQ(r.esito, EsitoPacchetto::Installato) << r.errore.toStdString();
    EXPECT_EQ(r.pacchetto.descrizione, "Statistica agenti");
    EXPECT_EQ(r.pacchetto.cartella, slot(2));
    EXPECT_EQ(leggi(slot(2) + "/rpt/Agenti.rpt"), "<report/>");
    // Listed in slot order, a gap allowed.
    QDir().rename(slot(1), slot(5));
    // After the rename, slots 2, 3 and 5 are in use. The order comes from the slot number, so the
    // former slot 1 is now last.
    const QList<Pacchetto> elenco = ElencoPacchetti(m_base, m_boxes);
    ASSERT_EQ(elenco.size(), 3);
    EXPECT_EQ(elenco[0].descrizione, "Statistica agenti");
    EXPECT_EQ(elenco[1].descrizione, "Pacchetto 3");
    EXPECT_EQ(elenco[2].descrizione, "Pacchetto 1");
    EXPECT_EQ(elenco[2].cartella, slot(5));
}

TEST_F(CustomPrints, AllSlotsTakenRefusesAndCreatesNothing)
{
    for (int n = 1; n <= kSlotPacchetti; ++n)
        QDir().mkpath(slot(n));
    // 0 stands for "no slot free", as numbering starts at 1. Empty folders count as taken: a slot
    // is in use as soon as its folder exists.
    EXPECT_EQ(PrimoSlotLibero(m_base), 0);
    const QString ovk = m_dir.file("p.ovk");
    pacchetto(ovk, {kConfig, "ui.exe=prog"});
    EXPECT_EQ(InstallaPacchetto(m_base, ovk).esito, EsitoPacchetto::SlotEsauriti);
    EXPECT_FALSE(QFileInfo::exists(slot(21)));
}

TEST_F(CustomPrints, InvalidPackagesAreRejectedAndTheirSlotRemoved)
{
    struct Case {
        // The id also selects the expected message: the cases whose name ends in "_entry" must
        // fail with "Voce non ammessa" and the others must not, so a new case has to be named
        // accordingly.
        const char* id;
        QStringList voci;
        const char* fuori;  // a file that must not appear, relative to the test folder
    } const cases[] = {
        {"no_description", {"config.ini=[PARAMETRI]\nALTRO=1\n", "ui.exe=x"}, ""},
        {"empty_description", {"config.ini=[PARAMETRI]\nDESCRIZIONE=\n", "ui.exe=x"}, ""},
        {"config_in_subfolder", {"sub/config.ini=[PARAMETRI]\nDESCRIZIONE=X\n", "ui.exe=x"}, ""},
        {"no_program", {kConfig}, ""},
        {"climbing_entry", {kConfig, "ui.exe=x", "../fuori.txt=x"}, "programma/fuori.txt"},
        {"absolute_entry", {kConfig, "ui.exe=x", "/tmp/ordivo-pers-fuori.txt=x"}, ""},
        {"link_entry", {kConfig, "ui.exe=x", "dati->/etc"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const QString ovk = m_dir.file(QString(c.id) + ".ovk");
        pacchetto(ovk, c.voci);
        const Installazione r = InstallaPacchetto(m_base, ovk);
        EXPECT_EQ(r.esito, EsitoPacchetto::Corrotto);
        // Slot 1 would have been the target. It must be gone after a refusal, or it would block a
        // place and be reported as corrupt at the next opening.
        EXPECT_FALSE(QFileInfo::exists(slot(1)));
        // The three unsafe entries are refused before anything is written.
        EXPECT_EQ(r.errore.startsWith("Voce non ammessa"), QString(c.id).endsWith("_entry"))
            << r.errore.toStdString();
        if (*c.fuori) {
            EXPECT_FALSE(QFileInfo::exists(m_dir.file(c.fuori)));
        }
    }
    EXPECT_FALSE(QFileInfo::exists("/tmp/ordivo-pers-fuori.txt"));
    // Looks at the whole base folder, so leftovers under another name would be found too.
    EXPECT_EQ(QDir(m_base).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(CustomPrints, CorruptSlotAtOpeningIsDeletedOnlyWhenAsked)
{
    // Two forms of corruption: an empty folder, and a description without a program.
    QDir().mkpath(slot(1));
    scrivi(slot(2) + "/config.ini", "[PARAMETRI]\nDESCRIZIONE=Senza programma\n");
    // The questions come in slot order, and the answers are matched to them: No keeps slot 1 on
    // disk, Yes deletes slot 2. Neither gets into the list, so a slot that is kept will be asked
    // about again.
    m_boxes.expectMsgBox(ui::vbNo, "__PERS_1 risulta essere corrotta.\rSi desidera eliminarla ?");
    m_boxes.expectMsgBox(ui::vbYes, "__PERS_2 risulta essere corrotta.");
    EXPECT_TRUE(ElencoPacchetti(m_base, m_boxes).isEmpty());
    EXPECT_TRUE(QFileInfo(slot(1)).isDir());
    EXPECT_FALSE(QFileInfo::exists(slot(2)));
}

TEST_F(CustomPrints, FolderDeletionStaysInsideTheBase)
{
    // Outside, though its path holds the folder's name.
    const QString fuori = m_dir.path() + "/altro/Stampe_Personalizzate/x";
    scrivi(fuori + "/a.rpt", "a");
    EXPECT_FALSE(CancellaCartella(m_base, fuori));
    // Begins with the base path but leads to the same outside folder once the ".." parts are
    // resolved; comparing the start of the text would not be enough.
    EXPECT_FALSE(CancellaCartella(m_base, m_base + "/../../altro/Stampe_Personalizzate/x"));
    EXPECT_EQ(leggi(fuori + "/a.rpt"), "a");
    // The base itself is refused too, since deleting it would take all the packages along.
    EXPECT_FALSE(CancellaCartella(m_base, m_base));
    // Nested folders and read-only files go; a link to a folder outside goes as a link.
    scrivi(slot(1) + "/a/b/c.rpt", "c");
    scrivi(slot(1) + "/r.rpt", "r");
    QFile::setPermissions(slot(1) + "/r.rpt", QFileDevice::ReadOwner);
    QFile::setPermissions(slot(1) + "/a/b/c.rpt", QFileDevice::ReadOwner);
    // The link leads to the folder that holds a.rpt. A deletion that followed links would remove
    // that file, which is read again below.
    ASSERT_TRUE(QFile::link(m_dir.path() + "/altro", slot(1) + "/collegamento"));
    EXPECT_TRUE(CancellaCartella(m_base, slot(1)));
    EXPECT_FALSE(QFileInfo::exists(slot(1)));
    EXPECT_EQ(leggi(fuori + "/a.rpt"), "a");
    // A slot that is itself a link: the link goes, its target stays.
    ASSERT_TRUE(QFile::link(m_dir.path() + "/altro", slot(2)));
    EXPECT_TRUE(CancellaCartella(m_base, slot(2)));
    EXPECT_EQ(leggi(fuori + "/a.rpt"), "a");
}

TEST_F(CustomPrints, ImportRefusesItselfAsksAndKeepsTheOldCopyOnFailure)
{
    const StampaSostituibile& ordine = kStampeSostituibili[0];
    // The firm's code comes with blanks around it and is trimmed before it names the folder.
    const QString ditta = CartellaStampe(m_base, QString(" F01 "));
    EXPECT_EQ(ditta, m_base + "/F01");
    const QString nuovo = m_dir.file("nuovo.rpt");
    scrivi(nuovo, "nuovo");
    QString errore;
    // The firm folder is made when missing.
    ASSERT_EQ(ImportaStampa(nuovo, ditta, ordine, m_boxes, errore), EsitoImportazione::Importata)
        << errore.toStdString();
    // The copy takes the name that belongs to the kind of print, not the name of the chosen file.
    EXPECT_EQ(leggi(m_base + "/F01/staord.rpt"), "nuovo");
    EXPECT_TRUE(StampaAttiva(ditta, "STAORD.rpt"));
    // The very file that would be written, in another letter case.
    EXPECT_EQ(ImportaStampa(m_base + "/f01/STAORD.RPT", ditta, ordine, m_boxes, errore),
              EsitoImportazione::Coincidenti);
    // Both calls end before a question is put: no answer is scripted for them. Copying a file over
    // itself could destroy the one copy there is.
    EXPECT_EQ(ImportaStampa(m_base + "/F01/staord.rpt", ditta, ordine, m_boxes, errore),
              EsitoImportazione::Coincidenti);
    // "No" keeps the copy.
    const QString altro = m_dir.file("altro.rpt");
    scrivi(altro, "altro");
    m_boxes.expectMsgBox(ui::vbNo, "Sovrascrivere la precedente impostazione della Stampa Ordine "
                                   "personalizzata ?");
    EXPECT_EQ(ImportaStampa(altro, ditta, ordine, m_boxes, errore), EsitoImportazione::Annullata);
    EXPECT_EQ(leggi(m_base + "/F01/staord.rpt"), "nuovo");
    // A copy that fails (the chosen file gone; tests run as root, so a read-only folder would
    // not stop it) keeps the previous copy and says why.
    m_boxes.expectMsgBox(ui::vbYes, "Sovrascrivere");
    EXPECT_EQ(ImportaStampa(m_dir.file("sparito.rpt"), ditta, ordine, m_boxes, errore),
              EsitoImportazione::Fallita);
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_EQ(leggi(m_base + "/F01/staord.rpt"), "nuovo");
    // Neither a half-written file nor a backup stays beside the old copy after the failure.
    EXPECT_EQ(QDir(ditta).entryList(QDir::Files), QStringList{"staord.rpt"});
    m_boxes.expectMsgBox(ui::vbYes, "Sovrascrivere");
    EXPECT_EQ(ImportaStampa(altro, ditta, ordine, m_boxes, errore), EsitoImportazione::Importata);
    EXPECT_EQ(leggi(m_base + "/F01/staord.rpt"), "altro");
    // A code that would climb out of the base gets no folder.
    EXPECT_EQ(CartellaStampe(m_base, QString("..")), "");
    // A refused code gives an empty folder name, and the import has to report a failure instead of
    // writing to a path built from it.
    EXPECT_EQ(ImportaStampa(altro, CartellaStampe(m_base, QString("../x")), ordine, m_boxes, errore),
              EsitoImportazione::Fallita);
}

TEST_F(CustomPrints, LookupAfterImportTakesFirmThenGeneralThenProgramCopy)
{
    scrivi(m_prog + "staord.rpt", "programma");
    // With no imported copy the lookup falls back to the program folder. The code is passed with
    // its blanks here as well and must still find the folder F01 later on.
    EXPECT_EQ(leggi(common::RicavaPercorsoStampa("staord.rpt", " F01 ")), "programma");
    QString errore;
    const StampaSostituibile& ordine = kStampeSostituibili[0];
    scrivi(m_dir.file("g.rpt"), "generale");
    // Without a firm code the copy goes to the general place, which serves the firms that have no
    // copy of their own.
    ASSERT_EQ(ImportaStampa(m_dir.file("g.rpt"), CartellaStampe(m_base, std::nullopt), ordine,
                            m_boxes, errore),
              EsitoImportazione::Importata);
    EXPECT_EQ(leggi(common::RicavaPercorsoStampa("staord.rpt", " F01 ")), "generale");
    scrivi(m_dir.file("d.rpt"), "ditta");
    ASSERT_EQ(ImportaStampa(m_dir.file("d.rpt"), CartellaStampe(m_base, QString(" F01 ")), ordine,
                            m_boxes, errore),
              EsitoImportazione::Importata);
    EXPECT_EQ(leggi(common::RicavaPercorsoStampa("staord.rpt", " F01 ")), "ditta");
    // F02 never got a copy, so it still receives the general one: the import for F01 must not
    // affect other firms.
    EXPECT_EQ(leggi(common::RicavaPercorsoStampa("staord.rpt", "F02")), "generale");
}

}  // namespace
}  // namespace ordivo::statistics
