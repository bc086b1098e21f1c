// The update protocol as the update server speaks it: plain-text replies to form posts, then
// the updater fetched into Upgrade/Agg.xxx and renamed Agg.exe once known whole (a 200 whose
// length, or chunked framing, says it all came). Only an updater that came over https with a
// verified certificate is started: over plain http anyone on the path could hand us a program
// to run.
#include "maintenance/FDownloadLogic.h"

#include "schema/AggiornaArchivi.h"

#include "platform/ftp/HttpTransfer.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <QUrl>

#include <filesystem>

namespace ordivo::maintenance {

namespace {

const QString kCr = QStringLiteral("\r");
const QString kTab = QStringLiteral("\t");

QString erroreScaricoFile()
{
    return QStringLiteral("Errore durante il download del file");
}

template <class F, class... A>
void call(const F& f, A&&... args)
{
    if (f)
        f(std::forward<A>(args)...);
}

}  // namespace

OpzioniDownload& opzioniDownload()
{
    static OpzioniDownload opzioni;
    return opzioni;
}

QString IndirizzoServer(const QString& urlBrivel)
{
    QString indirizzo = urlBrivel.trimmed();
    while (indirizzo.endsWith(QLatin1Char('/')))
        indirizzo.chop(1);
    if (indirizzo.isEmpty())
        return {};
    if (!indirizzo.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        && !indirizzo.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        indirizzo.prepend(QLatin1String("http://"));
    return indirizzo;
}

QString PaginaPassi(const QString& indirizzo)
{
    return indirizzo + QStringLiteral("/download/autenticazione.asp");
}

QString IndirizzoFile(const QString& indirizzo, const QString& nome)
{
    return indirizzo + QStringLiteral("/download/")
        + QString::fromLatin1(QUrl::toPercentEncoding(nome, "/"));
}

QByteArray CorpoPasso(int passo, const QString& fieldName, const QString& value)
{
    QByteArray body = "Passo=" + QByteArray::number(passo);
    if (!fieldName.isEmpty())
        body += '&' + fieldName.toUtf8() + '=' + ftp::formValue(value);
    return body;
}

bool RispostaInLinea(const QString& risposta)
{
    return risposta.startsWith(QLatin1String("ON_LINE"));
}

bool VersioneValida(const QString& risposta)
{
    return vb::IsNumeric(vb::Variant(risposta.left(4)));
}

QString VersioneInstallata()
{
    return QStringLiteral("%1.%2.%3")
        .arg(schema::kVersioneProgrammaMajor)
        .arg(schema::kVersioneProgrammaMinor)
        .arg(schema::kVersioneProgrammaRevisione);
}

QString VersioneInstallataConCommento()
{
    return VersioneInstallata() + QLatin1Char(' ')
        + QLatin1String(schema::kVersioneProgrammaCommento);
}

QString TestoProgresso(qint64 ricevuti, qint64 totale)
{
    if (totale <= 0)
        return QStringLiteral("Scaricati %1 byte").arg(ricevuti);
    return QStringLiteral("Scaricati %1 [ %2% ] di %3 byte")
        .arg(ricevuti)
        .arg(ricevuti * 100 / totale)
        .arg(totale);
}

QString CartellaUpgrade()
{
    return settings::PathProgramma + QStringLiteral("Upgrade/");
}

bool AvviaAggiornamento(const QString& percorso)
{
    QFile file(percorso);
    if (!file.setPermissions(file.permissions() | QFileDevice::ReadOwner | QFileDevice::ExeOwner))
        return false;
    return QProcess::startDetached(percorso, {}, QFileInfo(percorso).absolutePath());
}

SessioneDownload::SessioneDownload(const QString& urlBrivel, const QString& pIva,
                                   ui::Prompter& prompter, VistaDownload vista)
    : m_indirizzo(IndirizzoServer(urlBrivel)),
      m_pIva(pIva),
      m_prompter(prompter),
      m_vista(std::move(vista)),
      m_http(std::make_unique<ftp::HttpTransfer>())
{
}

SessioneDownload::~SessioneDownload() = default;

void SessioneDownload::passo(int numero)
{
    call(m_vista.impostaPasso, numero);
}

void SessioneDownload::attendi(int attesaMs)
{
    m_occupato = true;
    QTimer scadenza;
    scadenza.setSingleShot(true);
    connect(&scadenza, &QTimer::timeout, this, [this] {
        m_http->cancel();
        fineAttesa();
    });
    if (attesaMs > 0)
        scadenza.start(attesaMs);
    QEventLoop loop;
    m_loop = &loop;
    if (m_occupato)
        loop.exec();
    m_loop = nullptr;
    m_occupato = false;
}

void SessioneDownload::fineAttesa()
{
    m_occupato = false;
    if (m_loop)
        m_loop->quit();
}

void SessioneDownload::Interrompi()
{
    m_interrotto = true;
    m_http->cancel();
    fineAttesa();
}

QString SessioneDownload::InviaPasso(int passo, int attesaMs, const QString& fieldName,
                                     const QString& value)
{
    ftp::HttpRequest request;
    request.url = PaginaPassi(m_indirizzo);
    request.method = "POST";
    request.body = CorpoPasso(passo, fieldName, value);
    request.headers = {"Content-Type: application/x-www-form-urlencoded"};
    request.caFile = opzioniDownload().caFile;
    m_risposta.clear();
    m_erroreInvio.clear();
    QByteArray ricevuto;
    QObject scope;
    connect(m_http.get(), &ftp::HttpTransfer::dataReceived, &scope,
            [&ricevuto](const QByteArray& chunk) { ricevuto += chunk; });
    connect(m_http.get(), &ftp::HttpTransfer::finished, &scope, [this, &ricevuto](bool ok) {
        if (ok)
            m_risposta = QString::fromUtf8(ricevuto);
        else
            m_erroreInvio = m_http->errorText();
        fineAttesa();
    });
    if (!m_http->start(request)) {
        m_erroreInvio = m_http->errorText();
        return {};
    }
    attendi(attesaMs);
    m_http->cancel();
    return m_interrotto ? QString() : m_risposta;
}

bool SessioneDownload::ConnettiServer()
{
    if (m_pIva.isEmpty()) {
        m_prompter.msgBox(QStringLiteral("Manca dato identificativo utente in scheda agenzia"),
                          ui::vbOKOnly | ui::vbInformation);
        return false;
    }
    if (m_indirizzo.isEmpty()) {
        m_prompter.msgBox(QStringLiteral("Nessun server di aggiornamento impostato: il suo "
                                         "indirizzo va indicato nella chiave URL_BRIVEL della "
                                         "sezione [Parametri] di ordivo.ini."),
                          ui::vbInformation);
        return false;
    }
    m_interrotto = false;
    call(m_vista.stato, QStringLiteral("Accesso al server in corso ..."));
    call(m_vista.mostraStato, true);
    call(m_vista.clessidra, true);
    const QString errore = accedi();
    call(m_vista.clessidra, false);
    if (!errore.isEmpty())
        m_prompter.msgBox(QStringLiteral("Errore :") + kTab + errore, ui::vbInformation);
    return errore.isEmpty() && !m_interrotto;
}

QString SessioneDownload::accedi()
{
    const QString inLinea = InviaPasso(0, opzioniDownload().attesaPasso0);
    if (m_interrotto)
        return {};
    if (!m_erroreInvio.isEmpty())
        return QStringLiteral("Errore durante l'accesso al server") + kCr + m_erroreInvio;
    if (!RispostaInLinea(inLinea))
        return QStringLiteral("Errore durante il tentativo di accedere al server. Timeout.");
    call(m_vista.stato, QStringLiteral("Accesso avvenuto... verifica dati ..."));
    const QString accesso =
        InviaPasso(5, opzioniDownload().attesaPasso5, QStringLiteral("PIVAORDIVO"), m_pIva);
    if (m_interrotto)
        return {};
    if (accesso != QLatin1String("OK"))
        return QStringLiteral("Dati autenticazione non riconosciuti o accesso sospeso per "
                              "motivi amministrativi.");
    const QString versione = InviaPasso(2, opzioniDownload().attesaPasso2,
                                        QStringLiteral("ProdId"), QLatin1String(kProdId));
    if (m_interrotto)
        return {};
    if (!VersioneValida(versione))
        return QStringLiteral("Il server ha risposto in maniera non corretta. Impossibile "
                              "determinare la versione.");
    call(m_vista.versioneScaricabile, versione);
    passo(2);
    return {};
}

void SessioneDownload::erroreScarica(const QString& testo, const QString& dettaglio)
{
    QString messaggio = QStringLiteral("Errore : ") + kTab + testo;
    if (!dettaglio.isEmpty())
        messaggio += kCr + dettaglio;
    m_prompter.msgBox(messaggio, ui::vbInformation);
}

EsitoScarica SessioneDownload::ScaricaAggiornamento()
{
    m_interrotto = false;
    passo(3);
    const QString nome =
        InviaPasso(3, opzioniDownload().attesaPasso3, QStringLiteral("Tipo_DownLoad"), {})
            .trimmed();
    if (m_interrotto)
        return EsitoScarica::Interrotto;
    if (nome.isEmpty()) {
        erroreScarica(QStringLiteral("Problemi durante l'accesso al file"), m_erroreInvio);
        passo(2);
        return EsitoScarica::Fallito;
    }
    call(m_vista.progresso, 0, -1);
    call(m_vista.mostraStato, true);
    call(m_vista.clessidra, true);
    QString dettaglio;
    const QString errore = scaricaFile(nome, dettaglio);
    call(m_vista.clessidra, false);
    if (m_interrotto)
        return EsitoScarica::Interrotto;
    if (!errore.isEmpty()) {
        erroreScarica(errore, dettaglio);
        passo(2);
        return EsitoScarica::Fallito;
    }
    return installa();
}

// What one download gathers while it runs.
struct SessioneDownload::Download {
    QFile file;
    qint64 ricevuti = 0;
    qint64 totale = -1;
    QString errore;
    QString dettaglio;
};

QString SessioneDownload::scaricaFile(const QString& nome, QString& dettaglio)
{
    const QString cartella = CartellaUpgrade();
    QDir().mkpath(cartella);
    Download d;
    d.file.setFileName(cartella + QStringLiteral("Agg.xxx"));
    // Unbuffered, so that a full disk shows at the chunk that did not fit.
    if (!d.file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        dettaglio = d.file.errorString();
        return QStringLiteral("Impossibile creare il file ")
            + QDir::toNativeSeparators(d.file.fileName());
    }
    auto fallito = [this, &d](const QString& detail) {
        d.errore = erroreScaricoFile();
        d.dettaglio = detail;
        m_http->cancel();
        fineAttesa();
    };
    QObject scope;
    connect(m_http.get(), &ftp::HttpTransfer::responseStarted, &scope, [this, &d, fallito] {
        // Only a whole file is an updater: 206 (a part) or any other answer is not.
        if (m_http->statusCode() != 200) {
            fallito(QStringLiteral("Risposta del server: ") + m_http->statusLine());
            return;
        }
        d.totale = m_http->contentLength();
        call(m_vista.progresso, 0, d.totale);
    });
    connect(m_http.get(), &ftp::HttpTransfer::dataReceived, &scope,
            [this, &d, fallito](const QByteArray& chunk) {
                if (d.file.write(chunk) != chunk.size()) {
                    fallito(d.file.errorString());
                    return;
                }
                d.ricevuti += chunk.size();
                call(m_vista.progresso, d.ricevuti, d.totale);
                call(m_vista.stato, TestoProgresso(d.ricevuti, d.totale));
            });
    connect(m_http.get(), &ftp::HttpTransfer::finished, &scope, [this, &d](bool ok) {
        if (ok && !m_http->wholeBody()) {
            d.errore = erroreScaricoFile();
            d.dettaglio = QStringLiteral("Il file potrebbe essere arrivato incompleto: il "
                                         "server non ne ha indicato la lunghezza.");
            ok = false;
        } else if (!ok) {
            d.errore = erroreScaricoFile();
            d.dettaglio = m_http->stalled()
                ? QStringLiteral("Nessun dato ricevuto dal server per %1 secondi.")
                      .arg(opzioniDownload().stalloSecondi)
                : m_http->cutShort() ? QStringLiteral("Il file è arrivato incompleto.")
                                     : m_http->errorText();
        }
        m_verificato = ok && m_http->verifiedTls();
        fineAttesa();
    });
    ftp::HttpRequest request;
    request.url = IndirizzoFile(m_indirizzo, nome);
    request.caFile = opzioniDownload().caFile;
    request.stallSeconds = opzioniDownload().stalloSecondi;
    m_verificato = false;
    if (m_http->start(request))
        attendi(0);
    else
        fallito(m_http->errorText());
    m_http->cancel();
    d.file.close();
    if (d.errore.isEmpty() && d.file.error() != QFileDevice::NoError) {
        d.errore = erroreScaricoFile();
        d.dettaglio = d.file.errorString();
    }
    if (m_interrotto || !d.errore.isEmpty()) {
        d.file.remove();  // never leave half an updater behind
        m_verificato = false;
    }
    dettaglio = d.dettaglio;
    return d.errore;
}

EsitoScarica SessioneDownload::installa()
{
    const QString parziale = CartellaUpgrade() + QStringLiteral("Agg.xxx");
    const QString eseguibile = CartellaUpgrade() + QStringLiteral("Agg.exe");
    // One rename replaces an older Agg.exe, so a failure never leaves neither file.
    std::error_code ec;
    std::filesystem::rename(parziale.toStdString(), eseguibile.toStdString(), ec);
    if (ec) {
        QFile::remove(parziale);
        erroreScarica(QStringLiteral("Impossibile rinominare il file scaricato in ")
                          + QDir::toNativeSeparators(eseguibile),
                      QString::fromStdString(ec.message()));
        passo(2);
        return EsitoScarica::Fallito;
    }
    call(m_vista.mostraStato, false);
    InviaPasso(4, opzioniDownload().attesaPasso4);
    if (m_interrotto)
        return EsitoScarica::Interrotto;
    passo(4);
    if (!m_verificato) {
        m_prompter.msgBox(QStringLiteral("Il file di aggiornamento è stato scaricato senza una "
                                         "connessione protetta (https) e per sicurezza non è "
                                         "stato avviato.")
                              + kCr + QStringLiteral("Si trova in: ")
                              + QDir::toNativeSeparators(eseguibile),
                          ui::vbInformation);
        return EsitoScarica::Conservato;
    }
    if (!AvviaAggiornamento(eseguibile)) {
        m_prompter.msgBox(QStringLiteral("Problemi durante l'esecuzione"), ui::vbInformation);
        return EsitoScarica::Conservato;
    }
    return EsitoScarica::Avviato;
}

}  // namespace ordivo::maintenance
