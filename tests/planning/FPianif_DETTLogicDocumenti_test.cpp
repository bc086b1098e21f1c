// The file linked to an activity on a real archive: the copy into the shared folder, the link
// row, opening, and removal that spares files other links name.
#include "planning/FPianif_DETTLogicDocumenti.h"

#include "planning/FPianif_DETTLogic.h"

#include "common/DocumentiCollegati.h"
#include "common/ProgramState.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/RecordingDesktop.h"
#include "support/ScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/mail/Desktop.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace ordivo;
using namespace ordivo::planning;

namespace {

// A file name and the type code expected for it; an empty code means the extension is not a known
// one.
struct TipoCase {
    const char* id;
    const char* nome;
    const char* tipo;
};
// Four characters cover both lengths of extension: "a.docx" ends in "docx" and "d.pdf" in ".pdf".
// Upper and lower case count the same, "jpeg" is not in the list, and "x" shows that a name
// shorter than four characters must not fail.
const TipoCase kTipi[] = {
    {"docx", "a.docx", "DOC"}, {"xlsx_upper", "b.XLSX", "XLS"}, {"jpeg", "c.jpeg", ""},
    {"no_extension", "noext", ""}, {"pdf", "d.pdf", "PDF"},     {"txt_upper", "e.TXT", "TXT"},
    {"rtf", "f.Rtf", "RTF"},     {"doc", "g.doc", "DOC"},       {"xls", "h.xls", "XLS"},
    {"short", "x", ""},
};

class DocumentType : public ::testing::TestWithParam<TipoCase> {};

TEST_P(DocumentType, ComesFromTheLastFourCharacters)
{
    EXPECT_EQ(common::TipoDaNomeFile(QString::fromUtf8(GetParam().nome)), GetParam().tipo);
}

INSTANTIATE_TEST_SUITE_P(Tipi, DocumentType, ::testing::ValuesIn(kTipi),
                         [](const auto& info) { return std::string(info.param.id); });

// Works on real files in two places: the shared folder, where linked documents are kept, and
// "fuori", which stands for any other folder the user may pick from. One activity is ready for
// links, and a recording desktop notes which files are opened.
class ActivityDocuments : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        QDir().mkpath(common::CartellaDocumenti());
        // mkpath creates the missing parents too, so "fuori" and "fuori/sotto" both exist
        // afterwards.
        QDir().mkpath(m_dir.file("fuori/sotto"));
        m_db.execute("INSERT INTO NOTECLI (CODCLI, TIPOATT, AGENTE, TIPO, DATA) VALUES "
                     "('C1', 'C', 'A01', 'VIS', ?)",
                     db::ExecuteMode::FailOnError, {QDateTime(QDate(2025, 3, 7), QTime(9, 5))});
        m_id = m_db.openRecordset("SELECT MAX(ID_ATTIV) FROM NOTECLI", db::RecordsetType::Snapshot)
                   .value(0)
                   .toInt();
    }
    // Creates the file or replaces its content, and hands back the path so it can go straight into
    // the scripted file dialog. The file is closed when the function ends, so its content is on
    // disk before the logic reads it.
    QString scrivi(const QString& percorso, const QByteArray& testo)
    {
        QFile f(percorso);
        // An ASSERT cannot be used here, since it returns without a value and this function must
        // return one.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testo);
        return percorso;
    }
    // The marker for a file that cannot be opened keeps it apart from an empty file.
    static QByteArray leggi(const QString& percorso)
    {
        QFile f(percorso);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Complete data for a link, owned by client C1 and no firm unless a test passes other owners.
    // Tests that need a gap clear a field in their copy.
    DatiAssociazione dati(const ProprietariLink& proprietari = {QStringLiteral("C1"), {}}) const
    {
        return {m_id, QDate(2025, 3, 7), proprietari, QStringLiteral("VIS"), QStringLiteral("A01")};
    }
    int righe()
    {
        return m_db.openRecordset("SELECT COUNT(*) FROM LINK_DOCUMENTI",
                                  db::RecordsetType::Snapshot)
            .value(0)
            .toInt();
    }
    // Joins folder and name directly, so it relies on the folder's path ending with a separator.
    static QString stored(const QString& nome) { return common::CartellaDocumenti() + nome; }

    int m_id = 0;
    // Must stay above m_scoped, which is built from it: members are destroyed in reverse order, so
    // the desktop outlives the object that refers to it.
    test::RecordingDesktop m_desktop;
    mail::ScopedDesktop m_scoped{m_desktop};
};

TEST_F(ActivityDocuments, LinkCopiesTheFileAndWritesItsRow)
{
    const QString scelto = scrivi(m_dir.file("fuori/Offerta.docx"), "nuova");
    test::ScriptedPrompter p;
    // "Yes" to the final message also opens the document, which is why one opened file is expected
    // below; tests that are not about opening answer "No".
    p.expectOpenFile(scelto).expectMsgBox(ui::vbYes, "correttamente associato");
    const auto doc = AssociaDocumento(m_db, p, dati());
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->nomeFile, "Offerta.docx");
    EXPECT_EQ(leggi(stored("Offerta.docx")), "nuova");
    ASSERT_EQ(m_desktop.opened.size(), 1u);
    // The copy in the shared folder is opened, not the file the user picked.
    EXPECT_EQ(m_desktop.opened[0].toLocalFile(), stored("Offerta.docx"));
    db::Recordset rs = m_db.openRecordset("SELECT * FROM LINK_DOCUMENTI", db::RecordsetType::Snapshot);
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value("ID_LINK").toInt(), doc->idLink);
    // The link carries the activity's date, without its time of 09:05, and not the day of linking.
    EXPECT_EQ(rs.value("DATA").toDate(), QDate(2025, 3, 7));
    EXPECT_EQ(rs.value("TITOLO").toString(), "Associato ad attività");
    EXPECT_EQ(rs.value("CODCLI").toString(), "C1");
    EXPECT_EQ(rs.value("NOME_FILE").toString(), "Offerta.docx");
    EXPECT_EQ(rs.value("TIPO").toString(), "DOC");
    EXPECT_EQ(rs.value("CODAGE").toString(), "A01");
    EXPECT_EQ(rs.value("ID_ATTIV").toInt(), m_id);
    // With a client as the only owner the firm's column stays null.
    EXPECT_TRUE(rs.value("CODDIT").isNull());
    // The linked-documents window of clients, firms and agents finds the file.
    EXPECT_EQ(common::PercorsoDocumento("Offerta.docx", "A01"), stored("Offerta.docx"));
    EXPECT_EQ(DocumentoDiAttivita(m_db, m_id)->idLink, doc->idLink);
}

TEST_F(ActivityDocuments, MissingTypeOrAgentOrCancelledDialogLinksNothing)
{
    // Each copy lacks one required field, so the two messages can be told apart.
    DatiAssociazione senzaTipo = dati();
    senzaTipo.tipoAttivita.clear();
    DatiAssociazione senzaAgente = dati();
    senzaAgente.codAge.clear();
    test::ScriptedPrompter p;
    // The answers are scripted in the order of the three calls. The file dialog comes last because
    // a missing type or agent must stop the work before any file is asked for.
    p.expectMsgBox(ui::vbOK, "Tipo attivita non definita")
        .expectMsgBox(ui::vbOK, "Agente non definito")
        .expectOpenFile(std::nullopt);
    EXPECT_FALSE(AssociaDocumento(m_db, p, senzaTipo));
    EXPECT_FALSE(AssociaDocumento(m_db, p, senzaAgente));
    EXPECT_FALSE(AssociaDocumento(m_db, p, dati()));
    // Checks the title of the first box, the one about the missing type.
    EXPECT_EQ(p.shown().at(0).shownTitle(), "Attenzione");
    EXPECT_EQ(righe(), 0);
}

TEST_F(ActivityDocuments, FileAlreadyInTheFolderIsLinkedWithoutCopying)
{
    // The file picked is already the stored one, so source and target are the same path. Copying
    // it onto itself, or clearing the target first, would lose the content checked below.
    const QString gia = scrivi(stored("Listino.pdf"), "stesso");
    test::ScriptedPrompter p;
    p.expectOpenFile(gia)
        .expectMsgBox(ui::vbYes, "documento collegato con un altro testo")
        .expectMsgBox(ui::vbNo, "correttamente associato");
    const auto doc = AssociaDocumento(m_db, p, dati());
    ASSERT_TRUE(doc);
    EXPECT_EQ(leggi(gia), "stesso");
    EXPECT_EQ(p.shown().size(), 3);  // no overwrite question
    EXPECT_EQ(righe(), 1);
}

TEST_F(ActivityDocuments, FileFromASubFolderIsCopiedToTheFolderItself)
{
    // A folder named after the agent, inside the shared one. A file there still raises the
    // question about another text, but it is not yet at the path where links are stored.
    QDir().mkpath(stored("A01"));
    const QString sotto = scrivi(stored("A01/Nota.txt"), "agente");
    test::ScriptedPrompter p;
    p.expectOpenFile(sotto)
        .expectMsgBox(ui::vbYes, "documento collegato con un altro testo")
        .expectMsgBox(ui::vbNo, "correttamente associato");
    ASSERT_TRUE(AssociaDocumento(m_db, p, dati()));
    // The file now exists twice: the link uses the copy in the shared folder, and the original
    // stays where it was.
    EXPECT_EQ(leggi(stored("Nota.txt")), "agente");
    EXPECT_EQ(leggi(sotto), "agente");
}

TEST_F(ActivityDocuments, StoredNameIsOverwrittenOnlyAfterConfirmation)
{
    // Same name as the file picked but other content, so each check can tell which of the two is
    // stored.
    scrivi(stored("Offerta.doc"), "vecchia");
    const QString scelto = scrivi(m_dir.file("fuori/sotto/Offerta.doc"), "nuova");
    test::ScriptedPrompter p;
    p.expectOpenFile(scelto).expectMsgBox(ui::vbNo, "già esiste e verrà sovrascritto");
    // Refusing the overwrite ends the whole operation: the old content stays and no link row is
    // written.
    EXPECT_FALSE(AssociaDocumento(m_db, p, dati()));
    EXPECT_EQ(leggi(stored("Offerta.doc")), "vecchia");
    EXPECT_EQ(righe(), 0);
    // The same prompter goes on with a second round, this time accepting the overwrite.
    p.expectOpenFile(scelto)
        .expectMsgBox(ui::vbYes, "già esiste e verrà sovrascritto")
        .expectMsgBox(ui::vbNo, "correttamente associato");
    ASSERT_TRUE(AssociaDocumento(m_db, p, dati()));
    EXPECT_EQ(leggi(stored("Offerta.doc")), "nuova");
    EXPECT_EQ(righe(), 1);
}

TEST_F(ActivityDocuments, RowThatCannotBeWrittenTakesBackItsCopy)
{
    const QString scelto = scrivi(m_dir.file("fuori/Offerta.pdf"), "nuova");
    // Without its table the link row cannot be inserted, which makes the registration fail after a
    // valid file has been chosen.
    m_db.execute("DROP TABLE LINK_DOCUMENTI");
    test::ScriptedPrompter p;
    p.expectOpenFile(scelto).expectMsgBox(ui::vbOK, "Problemi durante la registrazione");
    EXPECT_FALSE(AssociaDocumento(m_db, p, dati()));
    // A copy left behind would be a file that no link names, and would raise the overwrite
    // question at the next attempt.
    EXPECT_FALSE(QFile::exists(stored("Offerta.pdf")));
}

TEST_F(ActivityDocuments, RemovalKeepsAFileAnotherLinkNames)
{
    const QString scelto = scrivi(m_dir.file("fuori/Comune.txt"), "c");
    test::ScriptedPrompter p;
    p.expectOpenFile(scelto).expectMsgBox(ui::vbNo, "correttamente associato");
    const auto doc = AssociaDocumento(m_db, p, dati());
    ASSERT_TRUE(doc);
    // A second link to the same file, for another client and with no activity, so removing the
    // first must not take the file away.
    m_db.execute("INSERT INTO LINK_DOCUMENTI (CODCLI, NOME_FILE, TIPO) VALUES ('C2', 'Comune.txt', "
                 "'TXT')");
    p.expectMsgBox(ui::vbNo, "Eliminare il documento associato ?");
    EXPECT_FALSE(EliminaDocumento(m_db, p, *doc));
    EXPECT_EQ(righe(), 2);
    // The second button is the default, so confirming without choosing does not delete.
    EXPECT_EQ(p.shown().back().defaultButton(), 2);
    p.expectMsgBox(ui::vbYes, "Eliminare il documento associato ?");
    EXPECT_TRUE(EliminaDocumento(m_db, p, *doc));
    // Only the activity's own row is gone. The row of C2 still names the file, so the file has to
    // stay.
    EXPECT_EQ(righe(), 1);
    EXPECT_TRUE(QFile::exists(stored("Comune.txt")));
    // The last link takes its file with it.
    m_db.execute("UPDATE LINK_DOCUMENTI SET ID_ATTIV = ?", db::ExecuteMode::FailOnError, {m_id});
    // The update gave the remaining row the activity's id, so DocumentoDiAttivita can find it. No
    // other row names the file now, and this removal deletes both.
    p.expectMsgBox(ui::vbYes, "Eliminare il documento associato ?");
    EXPECT_TRUE(EliminaDocumento(m_db, p, *DocumentoDiAttivita(m_db, m_id)));
    EXPECT_FALSE(QFile::exists(stored("Comune.txt")));
    EXPECT_EQ(righe(), 0);
}

TEST_F(ActivityDocuments, RemovalOfAVanishedFileRemovesTheLink)
{
    // A link row whose file was never created on disk.
    m_db.execute("INSERT INTO LINK_DOCUMENTI (NOME_FILE, ID_ATTIV) VALUES ('Sparito.txt', ?)",
                 db::ExecuteMode::FailOnError, {m_id});
    test::ScriptedPrompter p;
    p.expectMsgBox(ui::vbYes, "Eliminare il documento associato ?");
    // Removal counts as done even with no file to delete; otherwise such a link could never be
    // cleared.
    EXPECT_TRUE(EliminaDocumento(m_db, p, *DocumentoDiAttivita(m_db, m_id)));
    EXPECT_FALSE(DocumentoDiAttivita(m_db, m_id));
}

// The owners follow the window's opening: no client from a plan or an agent card, the firm's
// code from a firm card, where the firm also owns it so the firm's documents list it.
TEST_F(ActivityDocuments, LinkOwnersFollowTheWindowsOpening)
{
    // How the list was opened, with the client and firm codes the link must store. On the firm
    // card F1 goes into both columns, while the plan and the agent card fill neither.
    const struct {
        AperturaElenco apertura;
        const char* codCli;
        QVariant codDit;
    } casi[] = {{{"P1", "", "", "", ""}, "", QVariant()},
                {{"", "", "A01", "", "C"}, "", QVariant()},
                {{"", "F1", "", "F1", "D"}, "F1", QVariant("F1")},
                {{"", "C1", "", "", "C"}, "C1", QVariant()}};
    test::ScriptedPrompter p;
    for (const auto& c : casi) {
        // The query below has no condition, so the row of the previous round has to go first.
        m_db.execute("DELETE FROM LINK_DOCUMENTI");
        const QString scelto = scrivi(m_dir.file("fuori/Doc.txt"), "d");
        // Each round stores the same name. A copy left from the round before would bring up the
        // overwrite question, for which no answer is scripted.
        QFile::remove(stored("Doc.txt"));
        p.expectOpenFile(scelto).expectMsgBox(ui::vbNo, "correttamente associato");
        const StatoElenco stato = StatoDaApertura(c.apertura, common::LoginState{});
        // The path under test runs from the opening to the list's state, from the state to the
        // owners, and from the owners to the row.
        ASSERT_TRUE(AssociaDocumento(m_db, p, dati(ProprietariDaElenco(stato))));
        db::Recordset rs = m_db.openRecordset("SELECT CODCLI, CODDIT FROM LINK_DOCUMENTI",
                                              db::RecordsetType::Snapshot);
        EXPECT_EQ(rs.value(0).toString(), c.codCli) << c.apertura.pIdPiano.toStdString();
        EXPECT_EQ(rs.value(1), c.codDit) << c.apertura.pCodDitta.toStdString();
    }
}

}  // namespace
