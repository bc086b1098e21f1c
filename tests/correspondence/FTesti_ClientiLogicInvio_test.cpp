// The file run of a mailing over a real scratch list: names, the stop question, the folder.
#include "correspondence/FTesti_ClientiLogicInvio.h"

#include "correspondence/FTesti_ClientiLogicModelli.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/mail/Desktop.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

namespace ordivo::correspondence {
namespace {

class UrlDesktop : public mail::Desktop {
public:
    bool openUrl(const QUrl& url) override { return aperti << url.toLocalFile(), true; }
    bool composeMail(const mail::MailMessage&) override { return false; }
    QStringList aperti;
};

class FileRunTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath("documenti");
        QDir(m_dir.path()).mkpath("uscita");
        m_lavoro = db::Database::open(scratchFile());
        m_lavoro.execute("DELETE FROM VOZIVURICA");
        QFile f(m_dir.filePath("offerta.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Per @(RAGIONE_SOCIALE)");
        m_modello = {m_dir.filePath("offerta.txt"), kModelloTesto};
    }
    void destinatario(const char* cod, const char* rag, const char* extra = nullptr) {
        m_lavoro.execute("INSERT INTO VOZIVURICA (CODICE, RAGIONE_SOCIALE, EXTRA1) VALUES (?, ?, ?)",
                         db::ExecuteMode::FailOnError,
                         {cod, rag, extra ? QVariant(extra) : QVariant()});
    }
    bool esegui(int nome, const AndamentoInvio& andamento = {}) {
        db::Recordset rs = m_lavoro.openRecordset("SELECT * FROM VOZIVURICA ORDER BY CODICE, EXTRA1");
        OpzioniFile o{m_dir.filePath("uscita"), "  Documento ", nome};
        mail::ScopedDesktop desktop(m_desktop);
        return EseguiCreazioneFile(m_prompter, rs, m_db, m_modello, m_dir.filePath("documenti"), o,
                                   andamento);
    }
    QStringList uscita() const { return QDir(m_dir.filePath("uscita")).entryList(QDir::Files); }
    QByteArray file(const QString& nome) const {
        QFile f(m_dir.filePath("uscita/" + nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    db::Database m_lavoro;
    ModelloInvio m_modello;
    test::ScriptedPrompter m_prompter;
    UrlDesktop m_desktop;
};

TEST_F(FileRunTest, ByProgressiveEachRecipientHasItsFile) {
    destinatario("C1", "Rossi");
    destinatario("C2", "Bianchi");
    destinatario("C3", "Verdi");
    QList<int> passi;
    m_prompter.expectMsgBox(ui::vbYes, "Generazione Files terminata.\n Si desidera aprire");
    ASSERT_TRUE(esegui(2, {[&](int k) { passi << k; }, {}}));
    EXPECT_EQ(passi, QList<int>({1, 2, 3}));
    EXPECT_EQ(uscita(), QStringList({"Documento_000001.txt", "Documento_000002.txt",
                                     "Documento_000003.txt"}));
    EXPECT_EQ(file("Documento_000002.txt"), "Per Bianchi");
    EXPECT_EQ(m_desktop.aperti, QStringList{m_dir.filePath("uscita")});
}

TEST_F(FileRunTest, ByCodeAClientAndItsContactsShareOneFile) {
    destinatario("C1", "Rossi");
    destinatario("C1", "Anna", "1");
    destinatario("C1", "Bruno", "2");
    m_prompter.expectMsgBox(ui::vbNo, "Generazione Files terminata.");
    ASSERT_TRUE(esegui(0));
    EXPECT_EQ(uscita(), QStringList{"Documento_C1.txt"});
    EXPECT_EQ(file("Documento_C1.txt"), "Per Bruno");  // the last recipient's
    EXPECT_TRUE(m_desktop.aperti.isEmpty());
}

TEST_F(FileRunTest, ANameCannotLeaveTheFolder) {
    destinatario("C1", "Alfa/Beta ../x");
    m_prompter.expectMsgBox(ui::vbNo);
    ASSERT_TRUE(esegui(1));
    EXPECT_EQ(uscita(), QStringList{"Documento_Alfa_Beta __x.txt"});
}

TEST_F(FileRunTest, StopAskedAndConfirmedEndsTheRun) {
    destinatario("C1", "Rossi");
    destinatario("C2", "Bianchi");
    destinatario("C3", "Verdi");
    int domande = 0;
    // Pressed while the first recipient is handled: No goes on, pressed again: Yes ends.
    const AndamentoInvio a{{}, [&] { return ++domande <= 2; }};
    m_prompter.expectMsgBox(ui::vbNo, "Interrompere la generazione delle E-Mailfax ?");
    m_prompter.expectMsgBox(ui::vbYes, "Interrompere la generazione delle E-Mailfax ?");
    m_prompter.expectMsgBox(ui::vbNo, "Generazione Files interrotta.");
    EXPECT_FALSE(esegui(2, a));
    EXPECT_EQ(uscita(), QStringList({"Documento_000001.txt", "Documento_000002.txt"}));
}

TEST_F(FileRunTest, AFailedCopyIsShownAndEndsTheRun) {
    destinatario("C1", "Rossi");
    m_modello.file = m_dir.filePath("manca.txt");
    m_prompter.expectMsgBox(ui::vbOK, "manca.txt");
    EXPECT_FALSE(esegui(2));
    EXPECT_TRUE(uscita().isEmpty());
}

}  // namespace
}  // namespace ordivo::correspondence
