// The update protocol against a local update server: what each step sends, which replies are
// accepted, and every way the download can fail without leaving half a file or starting one.
#include "maintenance/FDownloadLogic.h"

#include "DownloadFixture.h"

#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"
#include "support/TestCertificate.h"

namespace ordivo::maintenance {
namespace {

// What the session showed, in order.
struct Schermo {
    QList<int> pagine;
    QString versione;
    QList<qint64> totali;
    QString stato;
    std::function<void()> allArrivo;  // run when the first download bytes arrive

    VistaDownload vista()
    {
        VistaDownload v;
        v.impostaPasso = [this](int p) { pagine << p; };
        v.versioneScaricabile = [this](const QString& t) { versione = t; };
        v.stato = [this](const QString& t) { stato = t; };
        v.progresso = [this](qint64 ricevuti, qint64 totale) {
            totali << totale;
            if (ricevuti > 0 && allArrivo)
                std::exchange(allArrivo, nullptr)();
        };
        return v;
    }
};

class FDownloadLogicTest : public DownloadFixture {
protected:
    std::unique_ptr<SessioneDownload> sessione(const QString& pIva = "IT01234567890")
    {
        const QString url = m_server ? m_server->url() : QString();
        return std::make_unique<SessioneDownload>(url, pIva, m_boxes, m_schermo.vista());
    }
    test::ScopedScriptedPrompter m_boxes;
    Schermo m_schermo;
};

struct AddressCase {
    const char* id;
    const char* setting;
    const char* server;
};
const AddressCase kAddress[] = {
    {"scheme_added", "example.test", "http://example.test"},
    {"http_kept", "http://example.test", "http://example.test"},
    {"https_kept", "https://example.test:8443", "https://example.test:8443"},
    {"scheme_any_case", "HTTPS://example.test", "HTTPS://example.test"},
    {"trailing_separator", "example.test/", "http://example.test"},
    {"empty", "  ", ""},
};

TEST(IndirizzoServer, SchemeAddedOnlyWhereMissing)
{
    for (const AddressCase& c : kAddress) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(IndirizzoServer(c.setting), c.server);
    }
    EXPECT_EQ(PaginaPassi("http://example.test"),
              "http://example.test/download/autenticazione.asp");
    EXPECT_EQ(IndirizzoFile("http://e.test", "Agg 2024.exe"), "http://e.test/download/Agg%202024.exe");
}

TEST(TestoProgresso, PercentOnlyWhenTheSizeIsKnown)
{
    EXPECT_EQ(TestoProgresso(512, 2048), "Scaricati 512 [ 25% ] di 2048 byte");
    EXPECT_EQ(TestoProgresso(2047, 2048), "Scaricati 2047 [ 99% ] di 2048 byte");
    EXPECT_EQ(TestoProgresso(700, -1), "Scaricati 700 byte");
}

TEST_F(FDownloadLogicTest, WholeUpdateOverTlsSendsEveryStepAndStartsTheUpdater)
{
    serverFunzionante(Tls::SelfSigned);
    scrivi(upgrade("Agg.exe"), "vecchio");
    auto s = sessione("A&B=1");
    ASSERT_TRUE(s->ConnettiServer());
    EXPECT_EQ(m_schermo.versione, "2024.1");
    EXPECT_EQ(s->ScaricaAggiornamento(), EsitoScarica::Avviato);

    EXPECT_EQ(richieste(), QStringList({"Passo=0", "Passo=5&PIVAORDIVO=A%26B%3D1",
                                        "Passo=2&ProdId=OVAGE18", "Passo=3&Tipo_DownLoad=",
                                        "GET /download/Agg.bin", "Passo=4"}));
    const auto requests = m_server->requests();
    EXPECT_EQ(requests[1]["form"]["PIVAORDIVO"].toArray().at(0).toString(), "A&B=1");
    for (const QJsonObject& r : requests) {
        if (r["method"].toString() == "POST") {
            EXPECT_EQ(r["path"].toString(), "/download/autenticazione.asp");
            EXPECT_EQ(r["headers"]["content-type"].toString(),
                      "application/x-www-form-urlencoded");
        }
    }
    EXPECT_EQ(m_schermo.pagine, QList<int>({2, 3, 4}));
    EXPECT_EQ(leggi(upgrade("Agg.exe")), leggi(stub()));
    EXPECT_FALSE(QFileInfo::exists(upgrade("Agg.xxx")));
    EXPECT_TRUE(QFileInfo(upgrade("Agg.exe")).permissions() & QFileDevice::ExeOwner);
    EXPECT_EQ(m_schermo.totali.last(), leggi(stub()).size());
    EXPECT_TRUE(stubAvviato());
    EXPECT_TRUE(m_boxes.shown().isEmpty());
}

TEST_F(FDownloadLogicTest, PlainValuesTravelUnchanged)
{
    serverFunzionante(Tls::None);
    ASSERT_TRUE(sessione()->ConnettiServer());
    EXPECT_EQ(richieste().value(1), "Passo=5&PIVAORDIVO=IT01234567890");
}

// One row per way the connection can end: the replies of steps 0, 5 and 2 (nullptr: the step
// gets no answer at all), the message, and how many steps went out before it.
struct ConnectCase {
    const char* id;
    const char* passo0;
    const char* passo5;
    const char* passo2;
    const char* message;  // empty: connected
    int sent;
};
const ConnectCase kConnect[] = {
    {"online_and_more", "ON_LINE xyz", "OK", "2024.1", "", 3},
    {"online_lower_case", "on_line", "OK", "2024.1",
     "Errore durante il tentativo di accedere al server. Timeout.", 1},
    {"step0_silent", nullptr, "OK", "2024.1",
     "Errore durante il tentativo di accedere al server. Timeout.", 1},
    {"credentials_refused", "ON_LINE", "KO", "2024.1",
     "Dati autenticazione non riconosciuti o accesso sospeso per motivi amministrativi.", 2},
    {"ok_must_be_exact", "ON_LINE", "OK\n", "2024.1",
     "Dati autenticazione non riconosciuti o accesso sospeso per motivi amministrativi.", 2},
    {"version_with_letter", "ON_LINE", "OK", "v2024",
     "Il server ha risposto in maniera non corretta. Impossibile determinare la versione.", 3},
    {"version_silent", "ON_LINE", "OK", nullptr,
     "Il server ha risposto in maniera non corretta. Impossibile determinare la versione.", 3},
};

TEST_F(FDownloadLogicTest, RepliesOfTheConnectionSteps)
{
    avviaServer(Tls::None);
    opzioniDownload().attesaPasso0 = opzioniDownload().attesaPasso2 = 1000;
    for (const ConnectCase& c : kConnect) {
        SCOPED_TRACE(c.id);
        const auto answer = [](const char* body) {
            return body ? testo(body) : QJsonObject{{"silent", true}};
        };
        QFile::remove(m_dir.file("srv/requests.jsonl"));
        rispondi({{"0", answer(c.passo0)}, {"5", answer(c.passo5)}, {"2", answer(c.passo2)}},
                 {});
        m_schermo = {};
        if (*c.message)
            m_boxes.expectMsgBox(ui::vbOK, QString("Errore :\t") + c.message);
        EXPECT_EQ(sessione()->ConnettiServer(), !*c.message);
        EXPECT_EQ(m_server->requests().size(), size_t(c.sent));
        EXPECT_EQ(m_schermo.pagine, *c.message ? QList<int>{} : QList<int>{2});
        EXPECT_EQ(m_schermo.versione, *c.message ? "" : "2024.1");
    }
}

TEST_F(FDownloadLogicTest, NothingIsSentWithoutServerOrAgencyIdentifier)
{
    m_boxes.expectMsgBox(ui::vbOK, "Nessun server di aggiornamento impostato");
    EXPECT_FALSE(sessione()->ConnettiServer());

    serverFunzionante(Tls::None);
    m_boxes.expectMsgBox(ui::vbOK, "Manca dato identificativo utente in scheda agenzia");
    EXPECT_FALSE(sessione("")->ConnettiServer());
    EXPECT_TRUE(m_server->requests().empty());
}

TEST_F(FDownloadLogicTest, ServerDownIsAnAccessError)
{
    avviaServer(Tls::None);
    const QString url = m_server->url();
    m_server.reset();
    m_boxes.expectMsgBox(ui::vbOK, "Errore :\tErrore durante l'accesso al server\r");
    EXPECT_FALSE(SessioneDownload(url, "IT1", m_boxes, {}).ConnettiServer());
}

TEST_F(FDownloadLogicTest, UntrustedCertificateIsAnAccessError)
{
    serverFunzionante(Tls::SelfSigned);
    ASSERT_TRUE(QDir().mkpath(m_dir.file("altro")));
    ASSERT_TRUE(test::makeCertificate(m_dir.file("altro")));
    opzioniDownload().caFile = m_dir.file("altro/cert.pem");  // another server's certificate
    m_boxes.expectMsgBox(ui::vbOK, "Errore durante l'accesso al server");
    EXPECT_FALSE(sessione()->ConnettiServer());
    EXPECT_TRUE(m_server->requests().empty());
}

// One row per failed download: step 3's reply, the updater's answer, the message.
struct FailCase {
    const char* id;
    const char* nome;     // step 3's reply
    QJsonObject file;     // the GET's answer; "file" is filled with the stub
    const char* message;
    const char* detail;
};

TEST_F(FDownloadLogicTest, FailedDownloadLeavesNothingAndStartsNothing)
{
    const FailCase cases[] = {
        {"no_file_name", "", {}, "Problemi durante l'accesso al file", ""},
        {"not_found", "Agg.bin", {{"status", 404}}, "Errore durante il download del file",
         "404"},
        {"server_error", "Agg.bin", {{"status", 500}}, "Errore durante il download del file",
         "500"},
        {"redirect", "Agg.bin", {{"status", 302}}, "Errore durante il download del file", "302"},
        {"stalled", "Agg.bin", {{"stall_after", 10}}, "Errore durante il download del file",
         "Nessun dato ricevuto dal server per 1 secondi."},
        {"cut_short", "Agg.bin", {{"cut_after", 10}}, "Errore durante il download del file",
         "incompleto"},
        // Ended by the connection's close, cut or not: it cannot be told whole.
        {"cut_without_length", "Agg.bin", {{"length", false}, {"cut_after", 30}},
         "Errore durante il download del file", "incompleto"},
        {"whole_without_length", "Agg.bin", {{"length", false}},
         "Errore durante il download del file", "incompleto"},
        {"chunked_cut", "Agg.bin", {{"chunked", true}, {"cut_after", 30}},
         "Errore durante il download del file", "incompleto"},
        {"partial_content", "Agg.bin", {{"status", 206}}, "Errore durante il download del file",
         "206"},
    };
    avviaServer(Tls::SelfSigned);
    scrivi(upgrade("Agg.exe"), "vecchio");
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.id);
        QJsonObject file = c.file;
        file["file"] = stub();
        rispondi({{"3", testo(c.nome)}, {"4", testo("")}}, file);
        QFile::remove(m_dir.file("srv/requests.jsonl"));
        m_schermo = {};
        m_boxes.expectMsgBox(ui::vbOK, QString("Errore : \t") + c.message);
        EXPECT_EQ(sessione()->ScaricaAggiornamento(), EsitoScarica::Fallito);
        ASSERT_FALSE(m_boxes.shown().isEmpty());
        EXPECT_TRUE(m_boxes.shown().last().text().contains(c.detail))
            << m_boxes.shown().last().text().toStdString();
        EXPECT_EQ(m_schermo.pagine, QList<int>({3, 2}));
        EXPECT_FALSE(QFileInfo::exists(upgrade("Agg.xxx")));
        EXPECT_EQ(leggi(upgrade("Agg.exe")), "vecchio");
        EXPECT_FALSE(richieste().contains("Passo=4"));
    }
    EXPECT_FALSE(QFileInfo::exists(marker()));
}

TEST_F(FDownloadLogicTest, DiskErrorsAreReportedAndLeaveNoPartialFile)
{
    serverFunzionante(Tls::SelfSigned, {{"file", stub()}, {"length", false}});
    scrivi(upgrade("Agg.exe"), "vecchio");

    ASSERT_TRUE(QDir().mkpath(upgrade("Agg.xxx")));  // the name is taken by a folder
    m_boxes.expectMsgBox(ui::vbOK, "Errore : \tImpossibile creare il file " + upgrade("Agg.xxx"));
    EXPECT_EQ(sessione()->ScaricaAggiornamento(), EsitoScarica::Fallito);
    EXPECT_TRUE(QFileInfo(upgrade("Agg.xxx")).isDir());
    ASSERT_TRUE(QDir().rmdir(upgrade("Agg.xxx")));

    ASSERT_TRUE(QFile::link("/dev/full", upgrade("Agg.xxx")));  // a disk with no room left
    m_boxes.expectMsgBox(ui::vbOK, "Errore : \tErrore durante il download del file");
    EXPECT_EQ(sessione()->ScaricaAggiornamento(), EsitoScarica::Fallito);
    EXPECT_FALSE(QFileInfo(upgrade("Agg.xxx")).exists() || QFileInfo(upgrade("Agg.xxx")).isSymLink());
    EXPECT_EQ(leggi(upgrade("Agg.exe")), "vecchio");
    EXPECT_FALSE(richieste().contains("Passo=4"));
}

TEST_F(FDownloadLogicTest, WithoutContentLengthTheSizeStaysUnknown)
{
    serverFunzionante(Tls::SelfSigned, {{"file", stub()}, {"chunked", true}});
    EXPECT_EQ(sessione()->ScaricaAggiornamento(), EsitoScarica::Avviato);
    EXPECT_EQ(m_schermo.totali.count(-1), m_schermo.totali.size());
    EXPECT_EQ(m_schermo.stato, QString("Scaricati %1 byte").arg(leggi(stub()).size()));
    EXPECT_TRUE(stubAvviato());
}

TEST_F(FDownloadLogicTest, OverPlainHttpTheUpdaterIsKeptButNotStarted)
{
    serverFunzionante(Tls::None);
    m_boxes.expectMsgBox(ui::vbOK, "non è stato avviato.\rSi trova in: " + upgrade("Agg.exe"));
    EXPECT_EQ(sessione()->ScaricaAggiornamento(), EsitoScarica::Conservato);
    EXPECT_EQ(leggi(upgrade("Agg.exe")), leggi(stub()));
    EXPECT_FALSE(QFileInfo(upgrade("Agg.exe")).permissions() & QFileDevice::ExeOwner);
    EXPECT_TRUE(richieste().contains("Passo=4"));
    EXPECT_EQ(m_schermo.pagine.last(), 4);
    QThread::msleep(300);
    EXPECT_FALSE(QFileInfo::exists(marker()));
}

TEST_F(FDownloadLogicTest, StoppedDownloadRenamesNothingAndSendsNothingMore)
{
    QByteArray big(200000, 'x');
    scrivi(m_dir.file("big.bin"), big);
    serverFunzionante(Tls::SelfSigned, {{"file", m_dir.file("big.bin")}, {"stall_after", 1000}});
    scrivi(upgrade("Agg.exe"), "vecchio");
    auto s = sessione();
    m_schermo.allArrivo = [&s] { s->Interrompi(); };
    EXPECT_EQ(s->ScaricaAggiornamento(), EsitoScarica::Interrotto);
    EXPECT_TRUE(m_boxes.shown().isEmpty());
    EXPECT_EQ(leggi(upgrade("Agg.exe")), "vecchio");
    EXPECT_FALSE(QFileInfo::exists(upgrade("Agg.xxx")));
    EXPECT_FALSE(richieste().contains("Passo=4"));
}

}  // namespace
}  // namespace ordivo::maintenance
