// Building and delivering an agent package: names, checks, the steps from the archive's copy
// to the zip, and the delivery by FTP or into the cloud folder.
#pragma once

#include "exchange/agents/OutAgentiLogicFiltri.h"

#include "platform/db/Forward.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

namespace ordivo::settings { struct ServerScambio; }

namespace ordivo::exchange::agents {

inline const QString kTrasmissioneFallita = QStringLiteral("Errore nella trasmissione dei dati.");
inline const QString kCompressioneFallita =
    QStringLiteral("Problemi durante la fase di compressione");
inline const QString kGenerazioneFallita =
    QStringLiteral("Errore durante la generazione del pacchetto dati.");

struct VoceAgenzia {
    QString COD;
    QString RAG;
    QString PIVA;
};
struct VoceAgente {
    QString CODAGE;
    QString RAGSOC;
};
// The agencies by code and the agents by name, as the pickers list them (Null as empty).
QList<VoceAgenzia> elencoAgenzie(db::Database& archivio);
QList<VoceAgente> elencoAgenti(db::Database& archivio);
// The code of the first agent by name whose name is nome; a null text when none is.
QString codiceAgente(db::Database& archivio, const QString& nome);

// "Q7" + VAT number + "_" + agent code, both as stored.
struct NomiPacchetto {
    QString base;
    QString database() const { return base + QStringLiteral(".MDB"); }
    QString archivio() const { return base + QStringLiteral(".zip"); }
};
NomiPacchetto nomiPacchetto(const QString& piva, const QString& codAgente);
// The working copy's name in the program folder.
inline const QString kCopiaDiLavoro = QStringLiteral("APPO.db");

// The message that stops an export before anything is written; empty when it may go on.
QString verificaInvio(const QString& piva, bool cloud, const QString& cartellaCloud);

// The body of a failure box: the text, a blank line, the error's description and, when it has
// one, its number in parentheses.
QString testoErrore(const QString& testo, const QString& descrizione, int numero);

// What a step of the build shows.
struct Avanzamento {
    std::function<void(const QString&)> stato;
    std::function<void(int)> passo;          // the step bar, 0 to 15
    std::function<void(int)> compressione;   // the zip's percentage; -1 hides the bar
};

struct RichiestaPacchetto {
    QString archivio;          // the main archive's location (file or server)
    QString cartella;          // the program folder, where the package files go
    QString codAgenzia;
    QString piva;
    QString codAgente;
    OpzioniPacchetto opzioni;
    QDate oggi;
};

// A failure of the build: the box's own text, the description and number of the error.
struct ErrorePacchetto {
    QString testo;
    QString descrizione;
    int numero = 0;
};

// Copies, prunes, compacts and zips; the archive's path in the program folder. On a failure
// every file of this package is removed and ErrorePacchetto thrown.
QString GeneraPacchetto(db::Database& principale, const RichiestaPacchetto& r,
                        const Avanzamento& avanzamento);

// Uploads the archive; the FTP client's report, empty on success. port 0 is the FTP port.
QString consegnaFtp(const settings::ServerScambio& server, int porta, const QString& cartella,
                    const QString& nomeArchivio);
// Copies the archive into the cloud folder over one of that name; empty on success.
QString consegnaCloud(const QString& cartella, const QString& nomeArchivio,
                      const QString& cartellaCloud);

}  // namespace ordivo::exchange::agents
