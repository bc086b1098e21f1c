// The file, fax and print runs of a mailing over a real scratch list: names, the stop question,
// the run's own folder, the fax jobs and the documents handed to the printer.
#include "correspondence/FTesti_ClientiLogicInvio.h"

#include "correspondence/FTesti_ClientiLogicModelli.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/fax/SpoolFaxSender.h"
#include "platform/mail/Desktop.h"
#include "platform/settings/InstallationSettings.h"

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

// Runs a mailing to files, faxes or a printer over recipients that each test inserts into a
// scratch VOZIVURICA table, then checks the files, spool jobs or printer calls that result. A test
// inserts its rows, scripts the message-box answers in the order they will be asked, and only then
// starts the run, which opens its own recordset. FileRunTest holds the folders, template and
// scratch database; FaxRunTest builds on it and adds a spool folder. During file and fax runs this
// desktop replaces the real one and records each folder opened at the end.
class UrlDesktop : public mail::Desktop {
public:
    // The comma operator records the path and then yields true, so the run sees a successful
    // opening. The URL is stored as a local path, which lets tests compare it with m_dir paths
    // directly.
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
        // Emptied so that progressive numbers and progress steps count only the rows the test
        // inserts.
        m_lavoro.execute("DELETE FROM VOZIVURICA");
        QFile f(m_dir.filePath("offerta.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Flushed when f goes out of scope at the end of SetUp, so the template is complete on
        // disk before a test starts its run.
        f.write("Per @(RAGIONE_SOCIALE)");
        m_modello = {m_dir.filePath("offerta.txt"), kModelloTesto};
    }
    // Without extra, EXTRA1 is stored as NULL through an invalid QVariant; with it, the row is a
    // contact sharing the code of its client.
    void destinatario(const char* cod, const char* rag, const char* extra = nullptr) {
        m_lavoro.execute("INSERT INTO VOZIVURICA (CODICE, RAGIONE_SOCIALE, EXTRA1) VALUES (?, ?, ?)",
                         db::ExecuteMode::FailOnError,
                         {cod, rag, extra ? QVariant(extra) : QVariant()});
    }
    // Runs the file mailing with nome choosing how files are named: 0 by CODICE, 1 by
    // RAGIONE_SOCIALE, 2 by progressive number. The order by CODICE and EXTRA1 matters when
    // recipients share a file, because the last one read decides its content.
    bool esegui(int nome, const AndamentoInvio& andamento = {}) {
        db::Recordset rs = m_lavoro.openRecordset("SELECT * FROM VOZIVURICA ORDER BY CODICE, EXTRA1");
        // The blanks around the prefix are trimmed and an underscore joins it to the name: "
        // Documento " with code C1 gives Documento_C1.txt.
        OpzioniFile o{m_dir.filePath("uscita"), "  Documento ", nome};
        // Must stay alive until the run returns, since the output folder is opened at its very
        // end.
        mail::ScopedDesktop desktop(m_desktop);
        return EseguiCreazioneFile(m_prompter, rs, m_db, m_modello, m_dir.filePath("documenti"), o,
                                   andamento);
    }
    // Sorted by name, QDir's default, so expected lists follow the alphabet and not the order of
    // writing.
    QStringList uscita() const { return QDir(m_dir.filePath("uscita")).entryList(QDir::Files); }
    // A file that cannot be opened reads as empty, so a comparison with the expected text fails
    // and the test goes on.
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
    // Steps are reported from 1, one for each recipient. The second callback is left empty, so the
    // run asks no stop question and the closing box is the only one scripted.
    ASSERT_TRUE(esegui(2, {[&](int k) { passi << k; }, {}}));
    EXPECT_EQ(passi, QList<int>({1, 2, 3}));
    EXPECT_EQ(uscita(), QStringList({"Documento_000001.txt", "Documento_000002.txt",
                                     "Documento_000003.txt"}));
    EXPECT_EQ(file("Documento_000002.txt"), "Per Bianchi");
    // Answering Yes to the closing question opens the output folder itself, not the single
    // documents.
    EXPECT_EQ(m_desktop.aperti, QStringList{m_dir.filePath("uscita")});
}

// All three rows yield Documento_C1.txt. Each recipient writes over the one before, in the order
// NULL, "1", "2", so Bruno's text is what remains.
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

// Each slash becomes an underscore and the pair of dots becomes one too, so "../x" ends as "__x"
// and the file stays directly inside uscita.
TEST_F(FileRunTest, ANameCannotLeaveTheFolder) {
    destinatario("C1", "Alfa/Beta ../x");
    m_prompter.expectMsgBox(ui::vbNo);
    ASSERT_TRUE(esegui(1));
    EXPECT_EQ(uscita(), QStringList{"Documento_Alfa_Beta __x.txt"});
}

// Names that renaming makes alike keep their own files; the same name twice shares one.
TEST_F(FileRunTest, NamesMadeAlikeByRenamingNeverReplaceEachOther) {
    // Alfa/Beta is renamed to Alfa_Beta and takes that file first. The real Alfa_Beta of C2 then
    // finds it held by a different name and gets " (2)". C4 and C5 have the same name before any
    // renaming, so they share one file, and four files result from five recipients.
    destinatario("C1", "Alfa/Beta");
    destinatario("C2", "Alfa_Beta");
    destinatario("C3", "Alfa Beta");
    destinatario("C4", "Gamma");
    destinatario("C5", "Gamma");
    m_prompter.expectMsgBox(ui::vbNo);
    ASSERT_TRUE(esegui(1));
    EXPECT_EQ(uscita(), QStringList({"Documento_Alfa Beta.txt", "Documento_Alfa_Beta (2).txt",
                                     "Documento_Alfa_Beta.txt", "Documento_Gamma.txt"}));
    EXPECT_EQ(file("Documento_Alfa_Beta.txt"), "Per Alfa/Beta");
    EXPECT_EQ(file("Documento_Alfa_Beta (2).txt"), "Per Alfa_Beta");
    EXPECT_EQ(file("Documento_Alfa Beta.txt"), "Per Alfa Beta");
    EXPECT_EQ(file("Documento_Gamma.txt"), "Per Gamma");
}

TEST_F(FileRunTest, StopAskedAndConfirmedEndsTheRun) {
    destinatario("C1", "Rossi");
    destinatario("C2", "Bianchi");
    destinatario("C3", "Verdi");
    // Counts how often the run polls for a stop: the first two polls answer true and each brings
    // up the question, later ones would answer false.
    int domande = 0;
    // Pressed while the first recipient is handled: No goes on, pressed again: Yes ends.
    const AndamentoInvio a{{}, [&] { return ++domande <= 2; }};
    m_prompter.expectMsgBox(ui::vbNo, "Interrompere la generazione delle E-Mailfax ?");
    m_prompter.expectMsgBox(ui::vbYes, "Interrompere la generazione delle E-Mailfax ?");
    m_prompter.expectMsgBox(ui::vbNo, "Generazione Files interrotta.");
    // A confirmed stop makes the run return false, yet the closing box still appears, worded as
    // interrupted. The file of the recipient being handled is kept, so two of three exist.
    EXPECT_FALSE(esegui(2, a));
    EXPECT_EQ(uscita(), QStringList({"Documento_000001.txt", "Documento_000002.txt"}));
}

TEST_F(FileRunTest, AFailedCopyIsShownAndEndsTheRun) {
    destinatario("C1", "Rossi");
    // The path is changed after SetUp wrote the real template, so the run starts normally and
    // fails only when it needs the file.
    m_modello.file = m_dir.filePath("manca.txt");
    // The only box scripted: after a failed copy the run ends without the closing question about
    // opening the folder.
    m_prompter.expectMsgBox(ui::vbOK, "manca.txt");
    EXPECT_FALSE(esegui(2));
    EXPECT_TRUE(uscita().isEmpty());
}

TEST_F(FileRunTest, TheRunFolderIsEmptiedAndEachRecipientHasItsOwnDocument) {
    const QString radice = m_dir.filePath("faxing");
    QDir().mkpath(radice + "/invio_testi/000001");
    QFile vecchio(radice + "/invio_testi/000001/TmpFax.txt");
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("di un invio precedente");
    // Closed before the folder is emptied, because Windows does not delete a file that is still
    // open.
    vecchio.close();
    // Returns the invio_testi subfolder of the given root, existing and empty; the leftover 000001
    // folder with its document must be gone.
    const QString run = PreparaCartellaRun(radice);
    EXPECT_EQ(run, radice + "/invio_testi");
    EXPECT_TRUE(QDir(run).isEmpty());
    destinatario("C1", "Rossi");
    destinatario("C2", "Bianchi");
    db::Recordset rs = m_lavoro.openRecordset("SELECT * FROM VOZIVURICA ORDER BY CODICE");
    QStringList documenti;
    // The document name is the same for all, so separation comes from a numbered subfolder for
    // each recipient: 000001/TmpFax.txt, then 000002/TmpFax.txt. With no callbacks in the progress
    // argument, the "?" question is never shown.
    EXPECT_EQ(PercorriDestinatari(m_prompter, rs, m_db, m_modello, run, "TmpFax", {}, "?",
                                  [&](const QString& doc, int) { documenti << doc; }),
              EsitoRun::Completo);
    ASSERT_EQ(documenti.size(), 2);
    EXPECT_EQ(documenti[0], run + "/000001/TmpFax.txt");
    EXPECT_EQ(documenti[1], run + "/000002/TmpFax.txt");
    // Read only after the whole run, when a second recipient using the same path would already
    // have replaced the text.
    QFile primo(documenti[0]);
    ASSERT_TRUE(primo.open(QIODevice::ReadOnly));
    EXPECT_EQ(primo.readAll(), "Per Rossi");  // not overwritten by the second recipient
}

// The missing Word file is reported once, before the recipients are walked, and the run returns
// false with nothing in uscita.
TEST_F(FileRunTest, AWordTemplateThatCannotBePreparedEndsTheRunBeforeAnyRecipient) {
    destinatario("C1", "Rossi");
    m_modello = {m_dir.filePath("manca.docx"), kModelloWord};
    m_prompter.expectMsgBox(ui::vbOK, "Il percorso del documento non è stato trovato");
    EXPECT_FALSE(esegui(2));
    EXPECT_TRUE(uscita().isEmpty());
}

// The fax run hands its jobs to the spool folder a fax service watches.
class FaxRunTest : public FileRunTest {
protected:
    void SetUp() override {
        FileRunTest::SetUp();
        m_spool = m_dir.filePath("spool");
        QDir().mkpath(m_spool);
        // The setting and the sender built in esegui name the same folder, so jobs are written and
        // the queue is opened in one place.
        settings::ScriviParametro("Fax", "CartellaSpool", m_spool);
    }
    // Hides the file version of esegui. The current time is passed in as 10 March 2026, 15:00, so
    // scheduled times in the jobs do not depend on when the test runs.
    bool esegui(const sending::OpzioniFax& opzioni, const AndamentoInvio& andamento = {}) {
        db::Recordset rs = m_lavoro.openRecordset("SELECT * FROM VOZIVURICA ORDER BY CODICE");
        fax::SpoolFaxSender sender(m_spool);
        mail::ScopedDesktop desktop(m_desktop);
        return EseguiInvioFax(m_prompter, rs, m_db, m_modello, m_dir.filePath("run"), opzioni,
                              sender, andamento, QDateTime(QDate(2026, 3, 10), QTime(15, 0)));
    }
    // Gives the text of each job sorted by file name; the tests rely on this being the order in
    // which recipients were handled.
    QStringList lavori() const {
        QStringList testi;
        for (const QString& n : QDir(m_spool).entryList({"*.job"}, QDir::Files, QDir::Name)) {
            QFile f(m_spool + "/" + n);
            testi << (f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString());
        }
        return testi;
    }
    void fax(const char* cod, const char* rag, const char* numero) {
        m_lavoro.execute("INSERT INTO VOZIVURICA (CODICE, RAGIONE_SOCIALE, FAX) VALUES (?, ?, ?)",
                         db::ExecuteMode::FailOnError, {cod, rag, numero});
    }
    QString m_spool;
};

TEST_F(FaxRunTest, SenderScheduleAndCoverPageAndARefusedNumberNamed) {
    fax("C1", "Rossi", "050 123456");
    // This number is refused: the box names Bianchi, no job is written for it, and the run goes on
    // to Verdi and still returns true.
    fax("C2", "Bianchi", "-x");
    fax("C3", "Verdi", "02 9876");
    QFile copertina(m_dir.filePath("copertina.pdf"));
    ASSERT_TRUE(copertina.open(QIODevice::WriteOnly));
    copertina.write("%PDF-1.4");
    copertina.close();
    sending::OpzioniFax o;
    // Of these values, the first is expected back as MittenteNome and the last as IDST.
    o.mittente = fax::FaxSenderData{"Agenzia Alfa", "Via Roma 1", "050 1", "050 2", "a@b.it", "ALFA"};
    // With a fixed hour the date is worked out from the run's current time: 09:30 is earlier than
    // 15:00 on 10 March, so the job says 2026-03-11 09:30.
    o.pianificazione = sending::PianificazioneFax::Alle;
    o.ora = QTime(9, 30);  // already past at 15:00: tomorrow
    o.frontespizio = copertina.fileName();
    m_prompter.expectMsgBox(ui::vbOK, "Problemi durante invio fax a Bianchi\nNumero fax non valido");
    m_prompter.expectMsgBox(ui::vbNo, "Trasferimento fax terminato. Si desidera aprire Windows Fax Console ?");
    ASSERT_TRUE(esegui(o));
    const QStringList l = lavori();
    ASSERT_EQ(l.size(), 2);
    for (const char* riga : {"Numero=050 123456\n", "Destinatario=Rossi\n", "MittenteNome=Agenzia Alfa\n",
                             "IDST=ALFA\n", "Pianificazione=orario\n", "Orario=2026-03-11 09:30\n",
                             "Priorita=alta\n"})
        EXPECT_TRUE(l[0].contains(riga)) << riga << l[0].toStdString();
    EXPECT_FALSE(l[0].contains("Frontespizio=\n"));
    EXPECT_TRUE(l[1].contains("Destinatario=Verdi\n"));
    EXPECT_TRUE(m_desktop.aperti.isEmpty());
}

TEST_F(FaxRunTest, DefaultSenderAndAStopAnsweredYes) {
    fax("C1", "Rossi", "050 123456");
    fax("C2", "Bianchi", "050 654321");
    // Always asks to stop, so the question comes with the first recipient. Its job is already in
    // the spool and stays there; the second never gets one.
    const AndamentoInvio a{{}, [] { return true; }};
    m_prompter.expectMsgBox(ui::vbYes, "Interrompere la generazione dei fax ?");
    m_prompter.expectMsgBox(ui::vbYes, "Trasferimento fax interrotto. Si desidera aprire Windows Fax Console ?");
    EXPECT_FALSE(esegui({}, a));
    const QStringList l = lavori();
    ASSERT_EQ(l.size(), 1);
    EXPECT_TRUE(l[0].contains("Mittente=predefinito\n"));
    EXPECT_TRUE(l[0].contains("Pianificazione=adesso\n"));
    EXPECT_EQ(m_desktop.aperti, QStringList{m_spool});  // the queue opened
}

TEST_F(FileRunTest, PrintRunHandsEachRecipientsOwnDocumentToThePrinter) {
    destinatario("C1", "Rossi");
    destinatario("C2", "Bianchi");
    QStringList stampati;
    // The document is read inside the callback, at the moment of handing over, and the empty
    // string returned tells the run that printing succeeded.
    const StampaDocumentoFn stampa = [&](const QString& doc, const QString& stampante) {
        QFile f(doc);  // present and whole when handed over
        stampati << stampante + ":" + (f.open(QIODevice::ReadOnly) ? f.readAll() : "manca");
        return QString();
    };
    m_prompter.expectMsgBox(ui::vbOK, "Stampa files terminata.");
    db::Recordset rs = m_lavoro.openRecordset("SELECT * FROM VOZIVURICA ORDER BY CODICE");
    EXPECT_TRUE(EseguiStampa(m_prompter, rs, m_db, m_modello, m_dir.filePath("run"), "Ufficio",
                             {}, stampa));
    EXPECT_EQ(stampati, QStringList({"Ufficio:Per Rossi", "Ufficio:Per Bianchi"}));
}

}  // namespace
}  // namespace ordivo::correspondence
