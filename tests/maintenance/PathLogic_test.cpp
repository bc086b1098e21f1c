// The archive folder choice as text and files: the checks of a typed folder, the ten recent
// folders of [PATH_DATI], what "OK" writes, and the access code of the SQL editor.
#include "maintenance/PathLogic.h"

#include "support/TempFolder.h"

#include "platform/settings/ProfileFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace ordivo::maintenance {
namespace {

// Gives each test three folders under one temporary root: one with an archive, one empty, one with
// only an old archive. Beside them is a settings file that does not exist until something writes
// to it. The tests hand the folders over as typed text, then check both the returned result and
// what the settings file now holds.
class PathLogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_buona = folder("buona", "ORDIVO.DB");  // the name in any letter case
        m_vuota = folder("vuota", nullptr);
        m_vecchia = folder("vecchia", "Ordivo.MDB");  // only an old archive: the switch imports it
    }
    // The file is left at zero bytes and the "good" rows still pass, so the check depends on the
    // file being there and not on its content. The path comes back without a trailing separator.
    QString folder(const char* name, const char* file)
    {
        const QString path = m_dir.file(QString::fromLatin1(name));
        QDir().mkpath(path);
        if (file) {
            QFile f(path + u'/' + QString::fromLatin1(file));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        }
        return path;
    }
    QStringList recenti() { return LeggiPercorsiRecenti(m_ini); }

    // Must stay above m_ini: members are built in declaration order, and m_ini asks this folder
    // for its path.
    test::TempFolder m_dir;
    settings::ProfileFile m_ini{m_dir.file(QStringLiteral("ordivo.ini"))};
    QString m_buona;
    QString m_vuota;
    QString m_vecchia;
};

struct CheckCase {
    const char* id;
    QString testo;
    // Just the middle of the message, in UTF-8; the test adds the fixed start and end.
    const char* messaggio;  // nullptr: passes
};

TEST_F(PathLogicTest, TypedFoldersAreCheckedInOrder)
{
    // Local to the test because the rows need the fixture's folders. Text that is wrong in form
    // gets its own message, while a missing folder gets the same one as a folder without an
    // archive.
    const CheckCase kCases[] = {
        {"empty", QString(), "Inserire un percorso valido"},
        {"drive_form", QStringLiteral("C:\\dati"), "Unità disco non valida"},
        {"drive_letter_only", QStringLiteral("d:"), "Unità disco non valida"},
        {"relative", QStringLiteral("dati/x"), "Sintassi non corretta"},
        {"no_archive", m_vuota, "Percorso archivi non valido"},
        {"missing_folder", m_vuota + QStringLiteral("/manca"), "Percorso archivi non valido"},
        {"good", m_buona, nullptr},
        {"good_blanks_and_slash", QStringLiteral("  ") + m_buona + QStringLiteral("/ "), nullptr},
        {"old_archive_only", m_vecchia, nullptr},
        {"old_archive_name_as_folder", m_vuota + QStringLiteral("/ordivo.mdb"),
         "Percorso archivi non valido"},
    };
    for (const CheckCase& c : kCases) {
        SCOPED_TRACE(c.id);
        // The "empty" row, for example, expects "Attenzione : \r\rInserire un percorso valido!!!".
        // A row that passes expects an empty string.
        const QString atteso = c.messaggio ? QStringLiteral("Attenzione : \r\r")
                                                 + QString::fromUtf8(c.messaggio)
                                                 + QStringLiteral("!!!")
                                           : QString();
        EXPECT_EQ(VerificaPercorso(c.testo), atteso);
    }
}

TEST_F(PathLogicTest, ConfirmingTheFolderInUseOnlyListsIt)
{
    const QString inUso = m_buona + u'/';
    // The two flags tell whether other windows are open and whether the archive is on a server.
    EsitoPath esito = ConfermaPercorso(m_ini, inUso, inUso, false, false);
    EXPECT_EQ(esito.azione, AzionePath::Chiudi);
    EXPECT_EQ(recenti().at(0), inUso);
    // The empty default comes back, so the key was not written: only the recent list changed.
    EXPECT_TRUE(m_ini.readString("Path", "Archivi", QString()).isEmpty());
    // Without its separator it is another text: checked and switched to.
    esito = ConfermaPercorso(m_ini, m_buona, inUso, false, false);
    EXPECT_EQ(esito.azione, AzionePath::Cambia);
    EXPECT_EQ(esito.cartella, inUso);
    EXPECT_EQ(m_ini.readString("Path", "Archivi", QString()), inUso);
    // The separator is added before the folder is listed, so the second spelling finds the first
    // one's slot and makes no duplicate.
    EXPECT_EQ(recenti().count(inUso), 1);
}

TEST_F(PathLogicTest, OtherWindowsDeferTheSwitchButTheFolderIsStored)
{
    // The folder in use is only compared as text here, so it need not exist on disk.
    const EsitoPath esito =
        ConfermaPercorso(m_ini, m_buona, QStringLiteral("/altrove/"), true, false);
    EXPECT_EQ(esito.azione, AzionePath::Differito);
    EXPECT_EQ(esito.messaggio, QStringLiteral("Ci sono altre finestre attive sui dati. Il path "
                                              "sarà reimpostato al prossimo riavvio del "
                                              "programma."));
    // The switch waits, but the file already names the new folder for the restart that the message
    // announces.
    EXPECT_EQ(m_ini.readString("Path", "Archivi", QString()), m_buona + u'/');
    EXPECT_EQ(recenti().at(0), m_buona + u'/');
}

TEST_F(PathLogicTest, AFailedCheckOrAServerArchiveWritesNothing)
{
    EXPECT_EQ(ConfermaPercorso(m_ini, m_vuota, QStringLiteral("/altrove/"), false, false).azione,
              AzionePath::Errore);
    const QString server = QStringLiteral("postgresql://u@h:5432/ordivo");
    EXPECT_EQ(ConfermaPercorso(m_ini, server, server, false, true).azione, AzionePath::Chiudi);
    // The folder itself would pass the check, so the refusal comes from the server flag alone.
    const EsitoPath esito = ConfermaPercorso(m_ini, m_buona, server, false, true);
    EXPECT_EQ(esito.azione, AzionePath::Rifiutato);
    EXPECT_TRUE(esito.messaggio.contains(QStringLiteral("ordivo_sposta_archivio")));
    // Covers all three calls: even confirming the location in use, which lists a folder, lists
    // nothing for a server.
    EXPECT_FALSE(m_ini.exists());
}

TEST_F(PathLogicTest, TheEleventhFolderDropsTheOldestAndAListedOneKeepsItsSlot)
{
    for (int i = 1; i <= 11; ++i)
        AggiornaPercorsiRecenti(m_ini, QStringLiteral("/dati/%1/").arg(i));
    QStringList attesi;
    // Newest first: /dati/11/ down to /dati/2/, with /dati/1/ pushed out.
    for (int i = 11; i >= 2; --i)
        attesi << QStringLiteral("/dati/%1/").arg(i);
    EXPECT_EQ(recenti(), attesi);
    // Already listed at index 6, and it stays there instead of moving to the top.
    AggiornaPercorsiRecenti(m_ini, QStringLiteral("/dati/5/"));
    EXPECT_EQ(recenti(), attesi);
    // Compared as typed: another letter case is another folder.
    AggiornaPercorsiRecenti(m_ini, QStringLiteral("/DATI/5/"));
    EXPECT_EQ(recenti().at(0), QStringLiteral("/DATI/5/"));
    // The new entry shifts the others down by one, so /dati/2/ drops out and /dati/3/ becomes the
    // last.
    EXPECT_EQ(recenti().at(9), QStringLiteral("/dati/3/"));
}

TEST_F(PathLogicTest, EmptySlotsAreKeptAndReadTrimmedUpToTheirBuffer)
{
    // Keys count from 1 and the list from 0, so PATH_2 is read at index 1.
    m_ini.writeString("PATH_DATI", "PATH_2", QStringLiteral("  /b/  "));
    m_ini.writeString("PATH_DATI", "PATH_4", QString(300, u'x'));
    const QStringList slot = recenti();
    ASSERT_EQ(slot.size(), kSlotRecenti);
    EXPECT_EQ(slot.at(0), QString());
    EXPECT_EQ(slot.at(1), QStringLiteral("/b/"));
    EXPECT_EQ(slot.at(3).size(), 254);
    AggiornaPercorsiRecenti(m_ini, QStringLiteral("/nuova/"));
    // Empty slots shift down like any other: the empty first slot is now second and /b/ third.
    // Adding a folder does not close the gaps.
    EXPECT_EQ(recenti().mid(0, 3), QStringList({QStringLiteral("/nuova/"), QString(),
                                                QStringLiteral("/b/")}));
}

TEST_F(PathLogicTest, TheAccessCodeIsAHashAnsweredInAnyCase)
{
    EXPECT_FALSE(CodiceEditorValido(m_ini, QStringLiteral("*ABCDEF*")));  // none set
    m_ini.writeString("Parametri", "CodiceEditorSQL", QStringLiteral("*ABCDEF*"));
    // The stored value is compared as a hash, so a code written by hand into the file does not
    // open the editor even when the answer is the same text.
    EXPECT_FALSE(CodiceEditorValido(m_ini, QStringLiteral("*ABCDEF*")));  // in clear: refused
    ImpostaCodiceEditor(m_ini, QStringLiteral("*ABCDEF*"));
    EXPECT_FALSE(m_ini.readString("Parametri", "CodiceEditorSQL", QString()).contains("ABCDEF"));
    EXPECT_TRUE(CodiceEditorValido(m_ini, QStringLiteral("*abcdef*")));
    EXPECT_TRUE(CodiceEditorValido(m_ini, QStringLiteral("*ABCDEF*")));
    EXPECT_FALSE(CodiceEditorValido(m_ini, QStringLiteral("*ABCDEG*")));
    EXPECT_FALSE(CodiceEditorValido(m_ini, QString()));
    for (const char* forma : {"*abcdef*", "*ABCDEF*"})
        EXPECT_TRUE(FormaCodiceEditor(QString::fromLatin1(forma))) << forma;
    // In turn: no asterisks, five letters, a digit among the letters, seven letters, nothing. The
    // accepted form is six letters between two asterisks.
    for (const char* forma : {"ABCDEFGH", "*ABCDE*", "*ABCDE1*", "*ABCDEFG*", ""})
        EXPECT_FALSE(FormaCodiceEditor(QString::fromLatin1(forma))) << forma;
}

}  // namespace
}  // namespace ordivo::maintenance
