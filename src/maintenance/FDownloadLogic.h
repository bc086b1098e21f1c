// The program update: the numbered steps posted to the update server, the download of the
// updater into the program folder's Upgrade folder, and its start.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QEventLoop;

namespace ordivo::ftp { class HttpTransfer; }
namespace ordivo::ui { class Prompter; }

namespace ordivo::maintenance {

inline constexpr const char* kProdId = "OVAGE18";

// How long each step waits for the server, in milliseconds, and where the certificates of an
// https server are checked; tests shorten the waits and name their own certificate.
struct OpzioniDownload {
    int attesaPasso0 = 60000;
    int attesaPasso5 = 10000;
    int attesaPasso2 = 10000;
    int attesaPasso3 = 10000;
    int attesaPasso4 = 30000;
    int stalloSecondi = 60;  // a download with no byte for this long ends
    QString caFile;          // empty: the system's certificates
};
OpzioniDownload& opzioniDownload();

// The server address from the URL_BRIVEL setting: empty stays empty, an address without
// "http://" or "https://" gets "http://", trailing separators go.
QString IndirizzoServer(const QString& urlBrivel);
// The page every step is posted to.
QString PaginaPassi(const QString& indirizzo);
// The updater's address, its name as the server gave it, encoded as a path.
QString IndirizzoFile(const QString& indirizzo, const QString& nome);
// "Passo=<n>", then "&" and the field with its value form-encoded; fieldName empty: no data.
QByteArray CorpoPasso(int passo, const QString& fieldName = {}, const QString& value = {});
// Step 0's answer: its first seven characters are "ON_LINE", as written.
bool RispostaInLinea(const QString& risposta);
// Step 2's answer: its first four characters form a number.
bool VersioneValida(const QString& risposta);
// The program's own version, major.minor.revision, and the same with its comment.
QString VersioneInstallata();
QString VersioneInstallataConCommento();
// The status line during the download; a size the server did not give is left out.
QString TestoProgresso(qint64 ricevuti, qint64 totale);
// The Upgrade folder of the program folder, ending with a separator.
QString CartellaUpgrade();

enum class EsitoScarica {
    Fallito,      // a message was shown; the wizard is back on page 2
    Interrotto,   // the user stopped it: nothing renamed, nothing started, no message
    Conservato,   // downloaded, but not started (plain http, or it would not start)
    Avviato,      // the updater runs: the program is to end now
};

// What the session shows; every member may be left empty.
struct VistaDownload {
    std::function<void(int)> impostaPasso;
    std::function<void(const QString&)> stato;         // the status label's text
    std::function<void(bool)> mostraStato;             // the status label shown or hidden
    std::function<void(bool)> clessidra;               // the hourglass
    std::function<void(qint64 ricevuti, qint64 totale)> progresso;  // totale -1: unknown
    std::function<void(const QString&)> versioneScaricabile;
};

// The transfer state of one open update window: one step or download at a time, waited for
// while the event loop keeps the windows responsive.
class SessioneDownload : public QObject {
    Q_OBJECT

public:
    // urlBrivel as read from the settings; pIva the agency's identifier.
    SessioneDownload(const QString& urlBrivel, const QString& pIva, ui::Prompter& prompter,
                     VistaDownload vista);
    ~SessioneDownload() override;

    QString indirizzo() const { return m_indirizzo; }
    bool occupato() const { return m_occupato; }

    // "Connetti": steps 0, 5 and 2; true when the downloadable version is shown (page 2).
    bool ConnettiServer();
    // "Scarica ed installa": step 3, the download, step 4 and the updater's start.
    EsitoScarica ScaricaAggiornamento();
    // "Chiudi" confirmed during a transfer: it stops and what it received is not used.
    void Interrompi();
    // Posts one step and waits for its reply (empty after the wait ran out or on failure).
    QString InviaPasso(int passo, int attesaMs, const QString& fieldName = {},
                       const QString& value = {});

private:
    struct Download;

    // Steps 0, 5 and 2: the error to show; empty when page 2 is reached or the user stopped.
    QString accedi();
    void attendi(int attesaMs);
    void fineAttesa();
    QString scaricaFile(const QString& nome, QString& dettaglio);
    EsitoScarica installa();
    void erroreScarica(const QString& testo, const QString& dettaglio);
    void passo(int numero);

    QString m_indirizzo;
    QString m_pIva;
    ui::Prompter& m_prompter;
    VistaDownload m_vista;
    std::unique_ptr<ftp::HttpTransfer> m_http;
    QEventLoop* m_loop = nullptr;
    bool m_occupato = false;
    bool m_interrotto = false;
    QString m_risposta;
    QString m_erroreInvio;  // the transport's words when a step could not be delivered
    bool m_verificato = false;  // the download came over https with a verified certificate
};

// Makes Agg.exe executable for its owner and starts it on its own; false when it did not start.
bool AvviaAggiornamento(const QString& percorso);

}  // namespace ordivo::maintenance
