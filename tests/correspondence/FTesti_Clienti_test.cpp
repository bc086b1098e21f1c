// The mailing wizard offscreen, answers scripted: an e-mail batch walked from the first page to
// the send page, the pages' own rules, and templates edited in a stub word processor.
#include "correspondence/FTesti_Clienti.h"

#include "common/ChiudiFinestraPerTitolo.h"
#include "common/CorrespondenceHooks.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/mail/SmtpTestServer.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/BoundGrid.h"
#include "platform/wordproc/DocumentEditing.h"

#include "support/ArchiveFixture.h"
#include "support/ModalWindows.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "support/StubEditor.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QThread>
#include <QTimer>
#include <QJsonObject>

#include <functional>

namespace ordivo::correspondence {
namespace {

template <class T>
T* figlio(QWidget& w, const char* nome) {
    return test::childNamed<T>(w, nome);
}

void premi(QWidget& w, const char* nome) { figlio<QPushButton>(w, nome)->click(); }
void avanti(QWidget& w) { premi(w, "PulsGen1"); }
void indietro(QWidget& w) { premi(w, "PulsGen0"); }
int pagina(QWidget& w) { return figlio<QStackedWidget>(w, "SSTab")->currentIndex(); }
QString testo(QWidget& w, const char* nome) { return figlio<QLabel>(w, nome)->text(); }
bool visibile(QWidget& w, const char* nome) { return figlio<QWidget>(w, nome)->isVisibleTo(&w); }

class WizardTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        m_cartella = settings::PathProgramma + "template";
        QDir().mkpath(m_cartella);
        m_lavoro = db::Database::open(scratchFile());
        m_lavoro.execute("DELETE FROM VOZIVURICA");
        destinatario("C1", "Rossi Spa", "rossi@cli.it");
        destinatario("C2", "Bianchi", "bianchi@cli.it");
        destinatario("C3", "Verdi", "");
        const QString editore = QDir(m_cartella).filePath("../editore.sh");
        ASSERT_TRUE(test::writeStubEditor(editore));
        wordproc::setEditorProgram(editore);
    }
    void TearDown() override {
        wordproc::setEditorProgram({});
        m_lavoro.close();
        ArchiveTest::TearDown();
    }
    void destinatario(const char* cod, const char* rag, const char* mail) {
        m_lavoro.execute("INSERT INTO VOZIVURICA (CODICE, RAGIONE_SOCIALE, EMAIL) VALUES (?, ?, ?)",
                         db::ExecuteMode::FailOnError,
                         {cod, rag, *mail ? QVariant(mail) : QVariant()});
    }
    void modello(const char* titolo, const char* tipo, const char* file, bool crea = true) {
        m_db.execute("INSERT INTO TESTI (TITOLO, TIPO_DOC, PATH) VALUES (?, ?, ?)",
                     db::ExecuteMode::FailOnError, {titolo, tipo, file});
        if (!crea) return;
        QFile f(QDir(m_cartella).filePath(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QString file(const QString& nome) const { return QDir(m_cartella).filePath(nome); }
    int righeLavoro() {
        return m_lavoro.openRecordset("SELECT COUNT(*) FROM VOZIVURICA").value(0).toInt();
    }
    // Opens the wizard and runs act inside it; a window act leaves open is closed.
    void apri(std::function<void(QWidget&)> act) {
        FTesti_Clienti finestra(&m_db);
        test::whenOpen("FTesti_Clienti", [act](QWidget& w) {
            act(w);
            if (w.isVisible()) w.close();
        });
        finestra.Apri();
    }
    // The stub editor the wizard started.
    static QProcess* editore(QWidget& w) { return w.findChild<QProcess*>(); }

    QString m_cartella;
    db::Database m_lavoro;
    test::ScopedScriptedPrompter m_boxes;
};

TEST_F(WizardTest, AnEmailBatchFromTheFirstPageToTheSendPage) {
    apri([&](QWidget& w) {
        EXPECT_EQ(testo(w, "LTit"), "Gestione invio testi ai clienti");
        EXPECT_TRUE(figlio<QLabel>(w, "LTit")->alignment() & Qt::AlignHCenter);
        EXPECT_FALSE(visibile(w, "LHelp"));
        indietro(w);
        EXPECT_EQ(pagina(w), 0);
        avanti(w);
        ASSERT_EQ(pagina(w), 1);
        EXPECT_EQ(testo(w, "LHelp"), "Impostare il modello da utilizzare.");

        // A new plain-text template: "Avanti" waits until it is saved.
        premi(w, "PulsDoc0");
        EXPECT_FALSE(visibile(w, "PulsGen1"));
        figlio<QLineEdit>(w, "txtDoc0")->setText("Offerta primavera");
        figlio<QLineEdit>(w, "txtDoc1")->setText("offerta");
        premi(w, "PulsDoc0");
        EXPECT_TRUE(visibile(w, "PulsGen1"));
        EXPECT_TRUE(QFileInfo::exists(file("offerta.txt")));
        EXPECT_EQ(figlio<QLineEdit>(w, "txtDoc1")->text(), "offerta.txt");
        avanti(w);
        ASSERT_EQ(pagina(w), 2);

        // The batch left from before is listed; e-mail is the kind at load.
        EXPECT_EQ(testo(w, "LNCli"), "3");
        EXPECT_EQ(figlio<QComboBox>(w, "CmbTipoOp")->currentIndex(), 1);
        auto* griglia = figlio<ui::BoundGrid>(w, "DbGCli");
        EXPECT_FALSE(griglia->isColumnHidden(2));
        EXPECT_TRUE(griglia->isColumnHidden(3));

        // A typed recipient needs a company name.
        premi(w, "PulsCli0");
        EXPECT_TRUE(visibile(w, "FrmDettCli"));
        m_boxes.expectMsgBox(ui::vbOK, "Ragione sociale nulla");
        premi(w, "PulsCli0");
        EXPECT_TRUE(visibile(w, "FrmDettCli"));
        figlio<QLineEdit>(w, "TxtFldCli0")->setText("X9");
        figlio<QLineEdit>(w, "TxtFldCli1")->setText("Nuovo Srl");
        figlio<QLineEdit>(w, "TxtFldCli10")->setText("nuovo@cli.it");
        premi(w, "PulsCli0");
        EXPECT_FALSE(visibile(w, "FrmDettCli"));
        EXPECT_EQ(testo(w, "LNCli"), "4");

        // The one without an address goes when the user agrees.
        m_boxes.expectMsgBox(ui::vbYes, "l'indirizzo E-mail non è impostato su tutti");
        avanti(w);
        ASSERT_EQ(pagina(w), 4);
        EXPECT_EQ(testo(w, "LNCli"), "3");
        EXPECT_EQ(figlio<QLineEdit>(w, "txtMail0")->text(), "Offerta primavera");
        EXPECT_EQ(figlio<QLineEdit>(w, "txtMail2")->text(), "offerta.txt");
        figlio<QLineEdit>(w, "txtMail0")->clear();
        m_boxes.expectMsgBox(ui::vbOK, "Attenzione !!!\n\nOccorre specificare  l'oggetto del messaggio");
        avanti(w);
        EXPECT_EQ(pagina(w), 4);
        figlio<QLineEdit>(w, "txtMail0")->setText("Novità");
        avanti(w);
        ASSERT_EQ(pagina(w), 6);

        EXPECT_EQ(testo(w, "LTit"), "Passo 4 di 4 - Invio ");
        EXPECT_TRUE(visibile(w, "InviaMail"));
        EXPECT_TRUE(figlio<QPushButton>(w, "InviaMail")->isEnabled());
        EXPECT_FALSE(visibile(w, "PulsMerge"));
        EXPECT_FALSE(visibile(w, "LPrinter"));
        avanti(w);
        EXPECT_EQ(pagina(w), 6);
        indietro(w);
        EXPECT_EQ(pagina(w), 4);

        m_boxes.expectMsgBox(ui::vbNo, "Si desidera uscire ?");
        premi(w, "PulsGen2");
        EXPECT_TRUE(w.isVisible());
        m_boxes.expectMsgBox(ui::vbYes, "Si desidera uscire ?");
        premi(w, "PulsGen2");
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(righeLavoro(), 3);  // the batch stays for the next opening
    db::Recordset rs = m_db.openRecordset("SELECT PATH, TIPO_DOC FROM TESTI");
    EXPECT_EQ(rs.value(0).toString(), "offerta.txt");
    EXPECT_EQ(rs.value(1).toString(), "T");
}

// A print batch has no options page either way; the file page is left without a question.
TEST_F(WizardTest, PrintBatchGoesStraightToTheSendPageAndBack) {
    apri([&](QWidget& w) {
        avanti(w);
        avanti(w);
        ASSERT_EQ(pagina(w), 2);
        auto* tipo = figlio<QComboBox>(w, "CmbTipoOp");
        tipo->setCurrentIndex(3);
        emit tipo->activated(3);
        avanti(w);
        ASSERT_EQ(pagina(w), 6);
        EXPECT_TRUE(visibile(w, "LPrinter"));
        EXPECT_TRUE(visibile(w, "PulsMerge"));
        indietro(w);
        EXPECT_EQ(pagina(w), 2);
        tipo->setCurrentIndex(2);
        emit tipo->activated(2);
        avanti(w);
        ASSERT_EQ(pagina(w), 5);
        m_boxes.expectMsgBox(ui::vbOK, "La cartella specificata non è valida.");
        avanti(w);
        EXPECT_EQ(pagina(w), 5);
        premi(w, "PulsGen2");  // no question on this page
        EXPECT_FALSE(w.isVisible());
    });
}

TEST_F(WizardTest, WordStillEditingIsAskedAboutOnlyWhileItRuns) {
    modello("Lettera", "W", "lettera.doc");
    apri([&](QWidget& w) {
        avanti(w);
        premi(w, "PulsDoc3");
        QProcess* p = editore(w);
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(test::stubEditorReady(file("lettera.doc")));
        ASSERT_EQ(p->state(), QProcess::Running);
        m_boxes.expectMsgBox(ui::vbNo, "Word è ancora in esecuzione. Si desidera chiudere");
        avanti(w);
        EXPECT_EQ(pagina(w), 1);
        // The user quits the word processor: nothing is asked any more.
        QFile(file("lettera.doc.fine")).open(QIODevice::WriteOnly);
        ASSERT_TRUE(p->waitForFinished(5000));
        avanti(w);
        EXPECT_EQ(pagina(w), 2);
    });
    EXPECT_FALSE(QFileInfo::exists(file("lettera.doc.chiuso")));
}

TEST_F(WizardTest, YesClosesTheWordProcessorAndTheWizardClosesItUnasked) {
    modello("Lettera", "W", "lettera.doc");
    apri([&](QWidget& w) {
        avanti(w);
        premi(w, "PulsDoc3");
        ASSERT_TRUE(test::stubEditorReady(file("lettera.doc")));
        m_boxes.expectMsgBox(ui::vbYes, "Word è ancora in esecuzione.");
        avanti(w);
        EXPECT_EQ(pagina(w), 2);
        EXPECT_TRUE(QFileInfo::exists(file("lettera.doc.chiuso")));
        QFile::remove(file("lettera.doc.chiuso"));
        QFile::remove(file("lettera.doc.pronto"));
        indietro(w);
        premi(w, "PulsDoc3");
        ASSERT_NE(editore(w), nullptr);
        ASSERT_TRUE(test::stubEditorReady(file("lettera.doc")));
        w.close();
    });
    EXPECT_TRUE(QFileInfo::exists(file("lettera.doc.chiuso")));
}

TEST_F(WizardTest, MissingWordTemplateIsReported) {
    modello("Lettera", "W", "manca.doc", false);
    apri([&](QWidget& w) {
        avanti(w);
        m_boxes.expectMsgBox(ui::vbOK, "Problemi durante l'apertura del file.\nImpossibile trovare il file");
        premi(w, "PulsDoc3");
        EXPECT_EQ(editore(w), nullptr);
        avanti(w);
        EXPECT_EQ(pagina(w), 2);
    });
}

// A text template opens in the desktop's program, tracked by its title, with the palette.
TEST_F(WizardTest, TextTemplateOpensWithTheFieldPalette) {
    modello("Offerta", "T", "offerta.txt");
    apri([&](QWidget& w) {
        avanti(w);
        bool palette = false;
        test::whenOpen("FInsCampi", [&](QWidget& p) {
            palette = true;
            QString nome = QStringLiteral("offerta.txt");
            EXPECT_NE(common::TrovaFinestraPerFile(nome), common::kNessunaFinestra);
            p.close();
        });
        premi(w, "PulsDoc3");
        EXPECT_TRUE(palette);
        QFile(file("offerta.txt.fine")).open(QIODevice::WriteOnly);
    });
}

// A template kept in the register itself: its text is edited in the template text editor and
// saved back into TESTO when the editor is confirmed.
TEST_F(WizardTest, TemplateOfNoKindEditsItsTextInTheRegister) {
    m_db.execute("INSERT INTO TESTI (TITOLO, TESTO) VALUES ('Vecchio', '{\\rtf1\\ansi Caro cliente}')");
    apri([&](QWidget& w) {
        avanti(w);
        test::whenOpen("Editor2", [](QWidget& e) { e.findChild<QPushButton*>("Fine")->click(); });
        premi(w, "PulsDoc3");
    });
    const QString testo = m_db.openRecordset("SELECT TESTO FROM TESTI").value(0).toString();
    EXPECT_TRUE(testo.startsWith("{\\rtf1"));
    EXPECT_NE(testo.indexOf("Caro cliente"), -1);
    EXPECT_NE(testo, "{\\rtf1\\ansi Caro cliente}");  // written again by the editor
}

// A mailing sent from the send page: each recipient's message through a real SMTP server, the
// log written, and the wizard back on the template page; its grid lists who got the template.
TEST_F(WizardTest, AnEmailRunSendsEachRecipientAndEndsOnTheTemplatePage) {
    test::SmtpTestServer server(settings::PathLocale + "/smtp");
    settings::ScriviParametro("Parametri", "SMTP", "127.0.0.1");
    settings::ScriviParametro("Parametri", "EMAIL", "agenzia@esempio.it");
    settings::ScriviParametro("Parametri", "PORTASMTP", QString::number(server.port()));
    m_db.execute("DELETE FROM INVIO_TESTI");
    modello("Auguri", "T", "auguri.txt");
    QFile f(file("auguri.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Caro @(RAGIONE_SOCIALE)");
    f.close();
    QStringList elencati;
    common::ApriInvio_Testi = [&](const QString& nome) { elencati << nome; };
    apri([&](QWidget& w) {
        avanti(w);
        avanti(w);
        ASSERT_EQ(pagina(w), 2);
        m_boxes.expectMsgBox(ui::vbYes, "l'indirizzo E-mail non è impostato su tutti");
        avanti(w);
        ASSERT_EQ(pagina(w), 4);
        avanti(w);
        ASSERT_EQ(pagina(w), 6);
        EXPECT_TRUE(visibile(w, "TxtWait"));
        figlio<QLineEdit>(w, "TxtWait")->setText("0");
        m_boxes.expectMsgBox(ui::vbOK, "Il messaggio è stato inviato correttamente");
        premi(w, "InviaMail");
        EXPECT_EQ(pagina(w), 1);
        EXPECT_EQ(testo(w, "LHelp"), "Impostare il modello da utilizzare.");
        EXPECT_FALSE(visibile(w, "Label"));
        EXPECT_EQ(figlio<QProgressBar>(w, "PBar")->value(), 0);
        w.findChild<QAction*>("MnInviati")->trigger();
    });
    common::ApriInvio_Testi = nullptr;
    const auto posta = server.messages();
    ASSERT_EQ(posta.size(), 2u);
    EXPECT_EQ(posta[0]["headers"].toObject()["Subject"].toString(), "Auguri");
    EXPECT_EQ(m_db.openRecordset("SELECT COUNT(*) FROM INVIO_TESTI WHERE NOMEFILE = 'auguri.txt' "
                                 "AND ESITO = 'INVIATO'").value(0).toInt(), 2);
    EXPECT_EQ(elencati, QStringList{"auguri.txt"});
}

// A file run started by "Avvia fax": during it the exit button only asks the run to stop.
TEST_F(WizardTest, AFileRunStartedFromTheSendPageStopsWhenTheExitIsPressed) {
    modello("Listino", "T", "listino.txt");
    const QString uscita = settings::PathLocale + "/uscita";
    QDir().mkpath(uscita);
    apri([&](QWidget& w) {
        avanti(w);
        avanti(w);
        auto* tipo = figlio<QComboBox>(w, "CmbTipoOp");
        tipo->setCurrentIndex(2);
        emit tipo->activated(2);
        avanti(w);
        ASSERT_EQ(pagina(w), 5);
        figlio<QLineEdit>(w, "txtPath")->setText(uscita);
        avanti(w);
        ASSERT_EQ(pagina(w), 6);
        // Pressed while the first recipient is handled: the run asks, and Yes ends it.
        QTimer::singleShot(0, &w, [&w] { premi(w, "PulsGen2"); });
        m_boxes.expectMsgBox(ui::vbYes, "Interrompere la generazione delle E-Mailfax ?");
        m_boxes.expectMsgBox(ui::vbNo, "Generazione Files interrotta.");
        premi(w, "PulsMerge");
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(visibile(w, "PulsInterompi"));
    });
    EXPECT_EQ(QDir(uscita).entryList(QDir::Files).size(), 1);
}

}  // namespace
}  // namespace ordivo::correspondence
