// Receiving an agent package: its names, fetching it from the cloud folder or the exchange
// server, and unpacking it with the checks an outside file needs.
#pragma once

#include "platform/db/Forward.h"

#include <QString>

#include <functional>
#include <vector>

namespace ordivo::ui { class Prompter; }

namespace ordivo::exchange {

// The largest package database accepted, uncompressed.
inline constexpr qint64 kDimensioneMassimaPacchetto = qint64(4) << 30;

// "Q7" + VAT number + "_" + agent code, the stem of both package files.
QString nomeBasePacchetto(const QString& partitaIva, const QString& codiceAgente);
QString nomePacchetto(const QString& partitaIva, const QString& codiceAgente);    // .zip
QString nomeArchivioPacchetto(const QString& partitaIva, const QString& codiceAgente);  // .mdb
// Why no package name can be formed from these (empty, or a name that would leave its folder);
// empty when it can.
QString verificaNomePacchetto(const QString& partitaIva, const QString& codiceAgente);

// The rows of the window's agent and agency lists.
struct AgenteRicezione {
    QString CODAGE;
    QString RAGSOC;  // empty when Null
};
struct AgenziaRicezione {
    QString COD;
    QString RAG;
    QString PIVA;
};
// Agents by RAGSOC, agencies by COD (the first is the one "Tutte" takes).
std::vector<AgenteRicezione> caricaAgenti(db::Database& db);
std::vector<AgenziaRicezione> caricaAgenzie(db::Database& db);
// The first agent whose name is exactly nome, any character it holds included; -1 when none.
int cercaAgentePerNome(const std::vector<AgenteRicezione>& agenti, const QString& nome);

struct EsitoRicezione {
    bool ok = false;
    QString messaggio;  // what the user reads when !ok
};

// The package files of an earlier receive, deleted from the program folder.
void CancellaPacchettoLocale(const QString& cartellaProgramma, const QString& base);

// Unpacks zip's one archive as archivio (both in the program folder) and checks it: the zip must
// hold exactly that entry (letter case aside), bare, within maxSize; the database must open,
// be sound, carry AGENZIA.VERSDB and be no newer than this program. On failure nothing is left
// under archivio.
EsitoRicezione EstraiPacchetto(const QString& zip, const QString& archivio,
                               qint64 maxSize = kDimensioneMassimaPacchetto);

// The checks of an unpacked package database alone.
EsitoRicezione verificaArchivioRicevuto(const QString& archivio);

// The package from the cloud folder into the program folder, unpacked.
EsitoRicezione PrelevaPacchettoCloud(const QString& cartellaCloud,
                                     const QString& cartellaProgramma, const QString& partitaIva,
                                     const QString& codiceAgente);

// What the exchange server is reached with.
struct ConnessioneScambio {
    QString host;
    QString utente;
    QString password;
    QString cartella;
    int porta = 0;  // 0: the FTP port
    static ConnessioneScambio fromSettings();
};

// Downloads the package into the program folder and unpacks it; a failed download shows its
// report (MostraErroreRicezione) and gives false; a failed unpacking gives its message.
// stato receives the texts of LblResponse.
EsitoRicezione ScaricaPacchettoFtp(const ConnessioneScambio& server,
                                   const QString& cartellaProgramma, const QString& partitaIva,
                                   const QString& codiceAgente, ui::Prompter& prompter,
                                   const std::function<void(const QString&)>& stato = {});

// Deletes the file from the exchange folder; a failure passes unnoticed.
void CancellaPacchettoRemoto(const ConnessioneScambio& server, const QString& nomeFile);

// The transfer failure box: the text and two line breaks, the critical icon.
void MostraErroreRicezione(const QString& testo, ui::Prompter& prompter);

}  // namespace ordivo::exchange
