// The order-sending run on real archives: the firm list, the file names of each format (read
// back with unzip and pdftotext), mails through a real SMTP server and the desktop, the fax
// list of the driver path byte for byte, user scripts, the stamp and a stop.
#include "sending/FInvioOrdLogicRun.h"

#include "sending/FFaxingXPLogic.h"

#include "common/ScriviListaFax.h"
#include "reports/FpreviewReportLogic.h"

#include "platform/mail/SmtpTestServer.h"

#include "platform/db/Recordset.h"
#include "platform/mail/Desktop.h"
#include "platform/mail/Mailer.h"
#include "platform/script/ScriptControl.h"
#include "platform/settings/ProgramFolders.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/RigaTabella.h"
#include "support/ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>

#include <gtest/gtest.h>

namespace ordivo::sending {
namespace {

// A file that cannot be opened gives a marker, so it is never mistaken for an empty one.
QByteArray leggi(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<manca>");
}

// Only standard output comes back. A program that cannot be started gives an empty string, and the
// wait ends after 30 seconds at most.
QString uscita(const QString& programma, const QStringList& argomenti)
{
    QProcess p;
    p.start(programma, argomenti);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Takes the place of the desktop mail program: each message is kept for the test to inspect, and
// true reports it as composed.
class ComposingDesktop : public mail::Desktop {
public:
    bool openUrl(const QUrl&) override { return true; }
    bool composeMail(const mail::MailMessage& m) override
    {
        composed.push_back(m);
        return true;
    }
    std::vector<mail::MailMessage> composed;
};

// Two databases hold the orders: m_db is the main archive with firms, clients and order heads, and
// m_stampe is the staged copy with heads and lines. SetUp fills both and loads the firm rows; a
// test then ticks rows, picks options, queues the expected messages and calls invia.
class InvioTest : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        for (const char* n : {"staord.rpt", "Staordtcf.rpt"})
            QFile::copy(QString(ORDIVO_SOURCE_DIR "/resources/reports/") + n,
                        settings::PathProgramma + n);
        using test::RigaTabella;
        RigaTabella(m_db, "FORNIT", {{"COD", "F1"}, {"RAGSOC", "Alfa"}, {"FAX", "0211"},
                                     {"EMAIL", "alfa@ditta.it"}});
        // This address is the one the SMTP test expects to be refused; the other firms' mail goes
        // through.
        RigaTabella(m_db, "FORNIT", {{"COD", "F2"}, {"RAGSOC", "Beta"}, {"FAX", "0222"},
                                     {"EMAIL", "refuse@beta.it"}});
        RigaTabella(m_db, "FORNIT", {{"COD", "F3"}, {"RAGSOC", "Gamma"}, {"FAX", "0333"},
                                     {"EMAIL", "gamma@ditta.it"}});
        const char* clienti[][4] = {{"C1", "Rossi", "rossi@cli.it", "0511"},
                                    {"C2", "Verdi", "verdi@cli.it", "0522"},
                                    {"C3", "Bianchi", "bianchi@cli.it", "0533"}};
        for (const auto& c : clienti)
            RigaTabella(m_db, "CLIENTI",
                        {{"CODICE", c[0]}, {"RAGSOC", c[1]}, {"EMAIL", c[2]}, {"FAX", c[3]}});
        // The same scratchFile() path goes to CaricaDitte and to the run as fileStampe, so the
        // rows written through this handle are the ones they work on.
        m_stampe = db::Database::open(scratchFile());
        // Orders 1, 2 of Alfa (Rossi, Verdi), 3 of Beta (Rossi), 4-6 of Gamma (all three).
        const std::pair<const char*, const char*> ordini[] = {
            {"F1", "C1"}, {"F1", "C2"}, {"F2", "C1"}, {"F3", "C1"}, {"F3", "C2"}, {"F3", "C3"}};
        // The index counts from zero while keys and numbers count from one: i = 3 gives ID_KEY 4,
        // NUMORD "004", firm F3, client C1, "Articolo 4" and product "P-03".
        for (int i = 0; i < 6; ++i) {
            const QVariantMap testa{{"ID_KEY", i + 1}, {"NUMORD", QString("00%1").arg(i + 1)},
                                    {"CODCLI", ordini[i].second}, {"DITTA", ordini[i].first},
                                    {"TIPODEP", "Ordine"}};
            // The head goes into both databases under the same ID_KEY, which ties a staged order
            // to the archive row whose SPEDITO is checked later.
            RigaTabella(m_db, "VENDITE", testa);
            RigaTabella(m_stampe, "VENDITE", testa);
            RigaTabella(m_stampe, "DETT_ORD",
                        {{"ID_KEY", i + 1}, {"RIGA", 1}, {"CODPRO", "P-0" + QString::number(i)},
                         {"DESCR", "Articolo " + QString::number(i + 1)}, {"QTA", 2},
                         {"DITTA", ordini[i].first}, {"CODCLI", ordini[i].second}});
        }
        m_cartella = settings::PathArchivi + "export";
        QDir().mkpath(m_cartella);
        // Loaded last, because the rows carry order counts and those need the orders in place.
        m_righe = CaricaDitte(m_db, scratchFile());
    }
    void TearDown() override
    {
        // This handle is the fixture's own, so it is closed before the base class tears the
        // archive down.
        m_stampe.close();
        ArchiveTest::TearDown();
    }
    // Also unticks the other firms, so a second call replaces the first choice. A code not in the
    // list leaves nothing ticked.
    void soloDitta(const QString& cod)
    {
        for (RigaDitta& r : m_righe)
            r.spuntata = r.cod == cod;
    }
    // Builds the environment anew for each run. m_eventi is copied here, so a test must set it
    // before calling; m_prosegui is passed by address, so a callback can change it while the run
    // is going. Without a mailer or a script control the pointers stay null.
    EsitoInvio invia(const OpzioniInvio& o, mail::Mailer* mailer = nullptr,
                     script::ScriptControl* wsc = nullptr)
    {
        AmbienteInvio a;
        a.db = m_db;
        a.fileStampe = scratchFile();
        a.report = &m_report;
        a.prompter = &m_prompter;
        a.prosegui = &m_prosegui;
        a.eventi = m_eventi;
        // Keeps description, number and bare file name, so expectations do not depend on where the
        // archive folder lies.
        a.aggiungiFax = [this](const QString& d, const QString& n, const QString& f) {
            m_fax << d + "|" + n + "|" + QFileInfo(f).fileName();
        };
        a.mailer = mailer;
        a.wsc = wsc;
        return EseguiInvio(m_righe, o, a);
    }
    // Options for writing files to m_cartella, optionally mailing them. The sending moment is
    // fixed so that the stamp can be compared to the second.
    OpzioniInvio esporta(int formato, bool perEmail = false) const
    {
        OpzioniInvio o;
        o.modo = ModoInvio::Esportazione;
        o.formato = formato;
        o.perEmail = perEmail;
        o.cartella = m_cartella;
        o.opzioniStampa = opz::StampaDett;
        o.dataInvio = QDateTime(QDate(2026, 6, 1), QTime(9, 15, 0));
        return o;
    }
    QStringList files() const { return QDir(m_cartella).entryList(QDir::Files, QDir::Name); }
    // Reads the stamp from the main archive, not from the staged copy; a null value means the
    // order was not stamped.
    QVariant spedito(int id)
    {
        db::Recordset rs = m_db.openRecordset("SELECT SPEDITO FROM VENDITE WHERE ID_KEY = ?",
                                              db::RecordsetType::Snapshot, {id});
        return rs.value("SPEDITO");
    }

    db::Database m_stampe;
    QString m_cartella;
    std::vector<RigaDitta> m_righe;
    reports::FpreviewReportLogic m_report;
    test::ScriptedPrompter m_prompter;
    // Starts false and no test raises it, yet the runs proceed; the stop test only clears it
    // again.
    bool m_prosegui = false;
    std::function<void()> m_eventi;
    QStringList m_fax;
};

// The first column is one editable field shared by three modes, so a change of mode has to save
// what was typed before showing something else. The test goes Fax, Email and back to Fax to see
// the edited number return.
TEST_F(InvioTest, FirmsByNameWithCountsAndTheListModesKeepEdits)
{
    ASSERT_EQ(m_righe.size(), 3u);
    EXPECT_EQ(m_righe[0].ragsoc, "Alfa");
    EXPECT_EQ(m_righe[0].totOrdini, "2");
    EXPECT_EQ(m_righe[2].totOrdini, "3");
    // The same variable goes into each call and is not reassigned here: AggiornaLista reads the
    // mode being left from it and leaves the new one in it.
    ModoLista modo = ModoLista::Codice;
    AggiornaLista(m_righe, modo, ModoLista::Fax);
    EXPECT_EQ(m_righe[0].primaColonna, "0211");
    m_righe[0].primaColonna = "0299";  // typed in the list
    AggiornaLista(m_righe, modo, ModoLista::Email);
    EXPECT_EQ(m_righe[0].primaColonna, "alfa@ditta.it");
    AggiornaLista(m_righe, modo, ModoLista::Fax);
    EXPECT_EQ(m_righe[0].primaColonna, "0299");
    // The list is still in Fax mode when this is typed. The first call moves it to Codice, the
    // second goes from Codice to Codice, and the column must show the firm's real code, F1.
    m_righe[0].primaColonna = "F9";  // code mode copies nothing back
    AggiornaLista(m_righe, modo, ModoLista::Codice);
    AggiornaLista(m_righe, modo, ModoLista::Codice);
    EXPECT_EQ(m_righe[0].primaColonna, "F1");
    EXPECT_EQ(IntestazionePrimaColonna(ModoLista::Fax), "Num.Fax");
}

// One export format and how to check it. The id becomes part of the test name, so it must be
// unique and made of letters, digits or underscores. The tool only selects a branch in the test:
// "rtf" and "xlsx" are not names of programs.
struct FormatCase {
    const char* id;
    int formato;
    const char* file;
    const char* tool;  // how a second program reads it
};
// The numbers are the values of OpzioniInvio::formato. Two extensions differ from their content:
// the .doc is checked as RTF and the .xls as a zipped workbook.
const FormatCase kFormats[] = {
    {"pdf", 1, "Ordini_F1.pdf", "pdftotext"},
    {"zip", 2, "Ordini_F1.zip", "unzip"},
    {"rtf", 0, "Ordini_F1.rtf", "rtf"},
    {"word", 3, "Ordini_F1.doc", "rtf"},
    {"excel", 4, "Ordini_F1.xls", "xlsx"},
};

// Each case runs the fixture's SetUp again, so it starts from an empty export folder and unstamped
// orders.
class ExportNames : public InvioTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(ExportNames, OneFileNamedForTheFirmAndNothingStamped)
{
    const FormatCase& c = GetParam();
    soloDitta("F1");
    m_prompter.expectMsgBox(ui::vbOK, "Creazione file terminata correttamente");
    const EsitoInvio e = invia(esporta(c.formato));
    EXPECT_TRUE(e.falliti.isEmpty());
    // Compares the whole folder, so a leftover would fail too, such as the PDF that went into the
    // zip. It is an assertion because the checks below open this file.
    ASSERT_EQ(files(), QStringList{c.file});
    const QString path = m_cartella + "/" + c.file;
    const QString tool = c.tool;
    if (tool == "pdftotext") {
        // The "-" makes pdftotext write the text to standard output, where uscita picks it up.
        const QString text = uscita("pdftotext", {path, "-"});
        EXPECT_TRUE(text.contains("Articolo 1")) << text.toStdString();
        EXPECT_TRUE(text.contains("Articolo 2"));
        EXPECT_FALSE(text.contains("Articolo 3"));  // Beta's order
    } else if (tool == "unzip") {
        // -Z1 prints bare entry names, one per line, so equality also proves that the archive
        // holds a single file.
        EXPECT_EQ(uscita("unzip", {"-Z1", path}).trimmed(), "Ordini_F1.pdf");
    } else if (tool == "xlsx") {
        // xl/workbook.xml is a part of an Office Open XML workbook, so finding it shows that the
        // file is such a package whatever its extension.
        EXPECT_TRUE(uscita("unzip", {"-Z1", path}).contains("xl/workbook.xml"));
    } else {
        EXPECT_TRUE(leggi(path).startsWith("{\\rtf"));
    }
    // Writing a file is not sending it: without perEmail the order keeps its null stamp.
    EXPECT_TRUE(spedito(1).isNull());
}

INSTANTIATE_TEST_SUITE_P(Invio, ExportNames, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.id); });

// The settings are copied into the callback, so the mailer keeps no reference to the server
// object. The server must still be alive when mail is sent.
mail::Mailer mailerPer(const test::SmtpTestServer& server, const QString& cartella)
{
    const mail::SmtpSettings smtp = server.plainSettings();
    return mail::Mailer([smtp] { return smtp; }, cartella + "/bozze", cartella + "/inviati.log");
}

// Alfa goes through, Beta is refused by the server and Gamma is unticked. One run thus shows the
// three outcomes for the stamp: set, withheld after a failure, and untouched.
TEST_F(InvioTest, MailRunSendsFirmAndCopiesAndARefusalNamesTheFirmUnstamped)
{
    test::SmtpTestServer server(settings::PathLocale + "/server");
    mail::Mailer mailer = mailerPer(server, settings::PathLocale);
    ModoLista modo = ModoLista::Codice;
    // Email mode puts each firm's address in the first column, as a user would choose in the list.
    AggiornaLista(m_righe, modo, ModoLista::Email);
    m_righe[2].spuntata = false;  // Gamma
    OpzioniInvio o = esporta(1, true);
    // Adds a message for each client of the firm, carrying only that client's orders:
    // Ordini_F1_C1.pdf for Rossi next to the firm's Ordini_F1.pdf.
    o.copiaCC = true;
    o.clientEmail = 1;
    o.modoEmailOffice = 2;  // send
    m_prompter.expectMsgBox(ui::vbOK, "Invio E-Mail terminato con errori");
    const EsitoInvio e = invia(o, &mailer);
    EXPECT_EQ(e.falliti, QStringList{"Beta"});
    EXPECT_FALSE(m_prompter.messages().back().contains("correttamente"));
    EXPECT_TRUE(m_prompter.messages().back().contains("Beta"));

    const auto got = server.messages();
    // Alfa, its two clients, then Beta's client (Beta itself refused).
    ASSERT_EQ(got.size(), 4u);
    // Both helpers read only the first recipient and the first attachment of a message.
    auto rcpt = [&](size_t i) { return got[i]["rcpt"].toArray()[0].toString(); };
    auto att = [&](size_t i) {
        return got[i]["attachments"].toArray()[0].toObject()["name"].toString();
    };
    EXPECT_EQ(rcpt(0), "alfa@ditta.it");
    EXPECT_EQ(got[0]["headers"].toObject()["Subject"].toString(), "Invio Ordini");
    EXPECT_EQ(got[0]["texts"].toObject()["plain"].toString().trimmed(),
              "L'allegato contiene copia degli ordini");
    EXPECT_EQ(att(0), "Ordini_F1.pdf");
    EXPECT_EQ(rcpt(1), "rossi@cli.it");
    EXPECT_EQ(got[1]["texts"].toObject()["plain"].toString().trimmed(),
              "L'allegato contiene copia degli ordini per la ditta Alfa");
    EXPECT_EQ(att(1), "Ordini_F1_C1.pdf");
    EXPECT_EQ(att(2), "Ordini_F1_C2.pdf");
    // Rossi appears again because order 3, Beta's only one, is his. The refusal of the firm's own
    // mail does not hold back the client's copy.
    EXPECT_EQ(rcpt(3), "rossi@cli.it");
    // The bytes that left are the export's: a PDF.
    EXPECT_TRUE(QByteArray::fromBase64(got[0]["attachments"].toArray()[0].toObject()["data"]
                                           .toString()
                                           .toLatin1())
                    .startsWith("%PDF"));
    EXPECT_TRUE(spedito(1).toDateTime().isValid());
    // Order 2 carries the run's dataInvio, not the time at which the test runs.
    EXPECT_EQ(spedito(2).toDateTime().toString("dd/MM/yyyy hh:mm:ss"), "01/06/2026 09:15:00");
    // Beta's order stays unstamped although its client did get a copy: the stamp follows the
    // firm's own message.
    EXPECT_TRUE(spedito(3).isNull());
    EXPECT_TRUE(spedito(4).isNull());
    EXPECT_TRUE(files().isEmpty());  // everything that left went whole
}

TEST_F(InvioTest, DesktopMailOneMessagePerFirmAndTheFilesStay)
{
    ComposingDesktop desktop;
    // Installs the recording desktop for this scope. It is declared after the object it refers to,
    // so it is destroyed first.
    mail::ScopedDesktop uso(desktop);
    ModoLista modo = ModoLista::Codice;
    AggiornaLista(m_righe, modo, ModoLista::Email);
    OpzioniInvio o = esporta(2, true);  // the zipped PDF
    o.clientEmail = 0;
    m_prompter.expectMsgBox(ui::vbOK, "Invio E-Mail terminato correttamente");
    // No mailer is passed, and none is needed here: with clientEmail 0 the messages end up at the
    // desktop.
    invia(o);
    ASSERT_EQ(desktop.composed.size(), 3u);
    EXPECT_EQ(desktop.composed[0].to, QStringList{"alfa@ditta.it"});
    ASSERT_EQ(desktop.composed[0].attachments.size(), 1u);
    EXPECT_EQ(desktop.composed[0].attachments[0].displayName, "Ordini_F1.zip");
    // The SMTP run leaves this folder empty; here the attachments must still be on disk
    // afterwards.
    EXPECT_EQ(files(), (QStringList{"Ordini_F1.zip", "Ordini_F2.zip", "Ordini_F3.zip"}));
}

// File names come from the position in the list. Gamma is the third row, so its own fax is
// fax0003.pdf, and its clients get faxC0300, faxC0301 and faxC0302: row 03, then the copy counted
// from 00. The number stays 3 even though only one firm is ticked.
TEST_F(InvioTest, DriverPathThirdRowWithThreeCopiesListsFourFaxesInOrder)
{
    soloDitta("F3");
    ModoLista modo = ModoLista::Codice;
    AggiornaLista(m_righe, modo, ModoLista::Fax);
    OpzioniInvio o;
    o.modo = ModoInvio::Fax;
    o.copiaCC = true;
    o.dataInvio = QDateTime(QDate(2026, 6, 1), QTime(9, 15, 0));
    // The earlier run's page is cleared first.
    QDir().mkpath(CartellaFax());
    // Two names belong to the driver path and must be replaced or removed; Ordini_F9.pdf follows
    // the naming of the service path and must survive.
    for (const char* n : {"fax0001.pdf", "faxlist.txt", "Ordini_F9.pdf"}) {
        QFile vecchia(CartellaFax() + "/" + n);
        ASSERT_TRUE(vecchia.open(QIODevice::WriteOnly));
    }
    // The missing module is reported, but the run carries on: the list is written and the orders
    // are stamped.
    m_prompter.expectMsgBox(ui::vbOK, "Modulo Faxing non installato. Errore.")
        .expectMsgBox(ui::vbOK, "Invio Fax terminato correttamente");
    invia(o);
    // The sort is by character code, which puts the capital O before the f and the digit 0 before
    // the capital C.
    EXPECT_EQ(QDir(CartellaFax()).entryList({"*.pdf"}, QDir::Files, QDir::Name),
              (QStringList{"Ordini_F9.pdf", "fax0003.pdf", "faxC0300.pdf", "faxC0301.pdf",
                           "faxC0302.pdf"}));  // another window's file stays
    const QString c = CartellaFax() + "/";
    // One line per fax, with number, name and full path parted by "#|#" and ended by CR LF. The
    // firm comes first, then its clients in order.
    const QByteArray attesa = ("0333#|#Gamma#|#" + c + "fax0003.pdf\r\n" +
                               "0511#|#Rossi#|#" + c + "faxC0300.pdf\r\n" +
                               "0522#|#Verdi#|#" + c + "faxC0301.pdf\r\n" +
                               "0533#|#Bianchi#|#" + c + "faxC0302.pdf\r\n")
                                  .toUtf8();
    EXPECT_EQ(leggi(common::percorsoListaFax()), attesa);
    EXPECT_TRUE(spedito(6).toDateTime().isValid());
    EXPECT_TRUE(spedito(1).isNull());
}

// With faxServizio set, nothing goes through a list file: each fax is handed to aggiungiFax, here
// recorded in m_fax.
TEST_F(InvioTest, ServicePathHandsFirmAndCopiesToTheFaxWindow)
{
    soloDitta("F1");
    OpzioniInvio o;
    o.modo = ModoInvio::Fax;
    o.faxServizio = true;
    o.copiaCC = true;
    o.nodit = true;  // only the clients
    invia(o);
    EXPECT_EQ(m_fax, (QStringList{"Cliente:Rossi|0511|Ordini_F1_C1.pdf",
                                  "Cliente:Verdi|0522|Ordini_F1_C2.pdf"}));
    // With nodit the firm's own file is not even left in the folder, besides being absent from the
    // batch.
    EXPECT_FALSE(QFile::exists(CartellaFax() + "/Ordini_F1.pdf"));
}

// A script file starts with a description, then the marker line, then the code. The assertion
// leaves only this helper, so the calling test goes on after a failure.
void scriviScript(const QString& nome, const QString& codice)
{
    QDir().mkpath(CartellaScriptInvio());
    QFile f(CartellaScriptInvio() + "/" + nome + ".vbs");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("Esporta gli ordini in un file di testo\r\n[INIZIO CODICE]\r\n" + codice).toUtf8());
}

// Main receives the firm code and the path of the file without extension, and returns the name it
// wrote. The script picks its own extension, so the result is a .txt although the options ask for
// format 1.
TEST_F(InvioTest, ScriptWritesItsFileFromTheStagedOrders)
{
    scriviScript("Testo", "Function Main(ditta, base)\r\n"
                          "  Set rs = OpenRecordset(\"SELECT NUMORD FROM VENDITE WHERE DITTA = '\" & ditta & \"' ORDER BY NUMORD\")\r\n"
                          "  Set fso = CreateObject(\"Scripting.FileSystemObject\")\r\n"
                          "  Set f = fso.CreateTextFile(base & \".txt\", True)\r\n"
                          "  Do While Not rs.EOF\r\n"
                          "    f.WriteLine rs(\"NUMORD\")\r\n"
                          "    rs.MoveNext\r\n"
                          "  Loop\r\n"
                          "  f.Close\r\n"
                          "  Main = base & \".txt\"\r\n"
                          "End Function\r\n");
    // Scripts are listed by file name without the .vbs extension.
    EXPECT_EQ(ScriptInvioOrdini(), QStringList{"Testo"});
    script::ScriptControl wsc;
    // The script must be loaded into the control before the run, and the same control is then
    // passed to invia.
    ASSERT_TRUE(PreparaScript(wsc, "Testo", nullptr, scratchFile(), m_prompter));
    soloDitta("F1");
    OpzioniInvio o = esporta(1);
    o.script = "Testo";
    m_prompter.expectMsgBox(ui::vbOK, "Creazione file terminata correttamente");
    invia(o, nullptr, &wsc);
    // F1 has orders 001 and 002, and WriteLine ends each with CR LF.
    EXPECT_EQ(leggi(m_cartella + "/Ordini_F1.txt"), "001\r\n002\r\n");
}

// The script's own error text reaches the user after "Errore", and the run then closes with the
// same message as a stop by the user.
TEST_F(InvioTest, AFailingScriptIsToldAndStopsTheRun)
{
    scriviScript("Rotto", "Function Main(ditta, base)\r\n"
                          "  Err.Raise 5, , \"Ditta non gestita\"\r\n"
                          "End Function\r\n");
    script::ScriptControl wsc;
    ASSERT_TRUE(PreparaScript(wsc, "Rotto", nullptr, scratchFile(), m_prompter));
    // All three firms stay ticked, so a run that went on after the error would add Beta and Gamma
    // to the failures.
    OpzioniInvio o = esporta(1);
    o.script = "Rotto";
    m_prompter.expectMsgBox(ui::vbOK, "Errore Ditta non gestita")
        .expectMsgBox(ui::vbOK, "Creazione file terminata su richiesta dell'utente");
    const EsitoInvio e = invia(o, nullptr, &wsc);
    EXPECT_EQ(e.falliti, QStringList{"Alfa"});  // the other firms were never reached
    EXPECT_TRUE(files().isEmpty());
}

// The callback clears the flag the first time the run serves events. The firm in hand is finished,
// its file stays, and the next one is not begun.
TEST_F(InvioTest, AStopAfterTheFirstFirmEndsOnRequest)
{
    m_eventi = [this] { m_prosegui = false; };  // the stop button, served between firms
    m_prompter.expectMsgBox(ui::vbOK, "Creazione file terminata su richiesta dell'utente");
    invia(esporta(1));
    EXPECT_EQ(files(), QStringList{"Ordini_F1.pdf"});
}

TEST_F(InvioTest, EseguiStampsTheTickedFirmsAtOnce)
{
    soloDitta("F3");
    // Short forms are accepted: a day and month of one digit, a year of two and a dot in the time.
    // This reads as 01/06/2026 09:15:00.
    const auto quando = LeggiDataInvio("1/6/26", "9.15", m_prompter);
    ASSERT_TRUE(quando);
    MarcaSpedito(m_db, scratchFile(), m_righe, *quando);
    EXPECT_EQ(spedito(5).toDateTime().toString("dd/MM/yyyy hh:mm:ss"), "01/06/2026 09:15:00");
    EXPECT_TRUE(spedito(1).isNull());
    // Queued only now, since the valid input above must raise no message.
    m_prompter.expectMsgBox(ui::vbOK, "Data non valida.").expectMsgBox(ui::vbOK, "Ora non valida.");
    // In each call just one half is wrong, so the message tells which check refused it: February
    // has no 31st, and no hour has a minute 75.
    EXPECT_FALSE(LeggiDataInvio("31/02/2026", "9:15", m_prompter));
    EXPECT_FALSE(LeggiDataInvio("01/06/2026", "9:75", m_prompter));
}

}  // namespace
}  // namespace ordivo::sending
