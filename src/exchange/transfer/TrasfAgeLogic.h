// The agent's side of the agent transfer: his archive's tables replaced from Ordivo.age in one
// transaction, his own order numbering per firm kept across it.
#pragma once

#include "exchange/transfer/ArchivioAgente.h"

#include "platform/db/Forward.h"

#include <QString>
#include <QStringList>

namespace ordivo::ui { class Prompter; }

namespace ordivo::exchange {

// The rows of one table that the archive refused.
struct RigheRifiutate {
    QString tabella;
    int righe = 0;
};

// The agents the window offers, by name, as the archive holds them at opening.
struct AgenteElenco {
    QString CODAGE;
    QString RAGSOC;
};
QList<AgenteElenco> CaricaAgenti(db::Database& main);
// Why the export cannot run with no agent to choose.
inline const QString kNessunAgente =
    QStringLiteral("Nessun agente in archivio: l'esportazione non è possibile.");

inline const QString kNessunFileAgente =
    QStringLiteral("Nella cartella indicata non c'è un file dati agente");

// SAVENUMORDAGE rewritten with every firm's ULTNUM; FORNIT.ULTNUM put back for the firms
// found in it.
void SalvaNumerazioneOrdini(db::Database& main);
void RipristinaNumerazioneOrdini(db::Database& main);

// Every table of kind 'T' of main emptied and refilled from the file's (the file's rows whole,
// its fields that main lacks left out). Rows main refuses are added to rifiutate.
void CopiaTabelleBaseDaFile(db::Database& main, const QString& percorso,
                            QList<RigheRifiutate>& rifiutate);
// The 16 tables of kind 'F': AGENTI merged by CODAGE, the others emptied and refilled.
void ImportaTabelleAgente(db::Database& main, const QString& percorso,
                          const TransferProgress& av, QList<RigheRifiutate>& rifiutate);

// The whole import from folder for the chosen agent: the checks that refuse a file before
// anything changes (no file, no agent in it, another schema version, a table missing, the
// question on another agent's file), then every change in one transaction. False with
// messaggio (empty when the user answered No) when nothing was changed; true with messaggio
// naming the refused rows, if any.
bool ImportaDatiAgente(db::Database& main, const QString& cartella, const QString& codAge,
                       ui::Prompter& prompter, const TransferProgress& av, QString& messaggio);

}  // namespace ordivo::exchange
