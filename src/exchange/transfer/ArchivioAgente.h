// The agent transfer file Ordivo.age: its table list, its creation and the export that fills it
// with the agency's base tables and one agent's own rows.
#pragma once

#include "platform/db/Forward.h"

#include <QChar>
#include <QList>
#include <QString>

#include <functional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::exchange {

inline constexpr const char* kNomeArchivioAgente = "Ordivo.age";

// One entry of the file's table list: 'T' copied whole, 'F' only the agent's rows.
struct VoceElenco {
    QString tabella;
    QChar tipo;
};

// The 46 tables of the file, in the order they are created, filled and read back.
const QList<VoceElenco>& CaricaElencoTabelle();

// What a run shows while it works: the status line and the progress bar's value.
struct TransferProgress {
    std::function<void(const QString& stato)> stato;
    std::function<void(int valore)> valore;
    void mostra(const QString& s) const { if (stato) stato(s); }
    void imposta(int v) const { if (valore) valore(v); }
};

// The file of folder, found without regard to case; folder/Ordivo.age when there is none.
QString PercorsoArchivioAgente(const QString& cartella);

// A new file at percorso (replacing one there) with the 46 tables in the archive's current
// shape, counters kept, no index or rule; raises what fails.
void GeneraDatabaseAgente(db::Database& main, const QString& percorso);
// Every table of kind 'T' of main into the file's empty table.
void CopiaTabelleBase(db::Database& main, const QString& percorso);
// The 16 tables of kind 'F': the agent's rows, then his clients, their documents' rows and
// their payments, each step selecting from what the earlier ones wrote into the file.
void CopiaTabelleAgente(db::Database& main, const QString& percorso, const QString& codAge,
                        ui::Prompter& prompter, const TransferProgress& av);
void CopiaClientiAgente(db::Database& main, const QString& percorso, const QString& codAge,
                        ui::Prompter& prompter);
void CopiaDettaglioDocumenti(db::Database& main, const QString& percorso);
void CopiaPagamentiAgente(db::Database& main, const QString& percorso);
// The correspondence texts the agent works with: those of the file's clients, of every firm
// and his own.
void CopiaTestiAgente(db::Database& main, const QString& percorso, const QString& codAge);

// The whole export into folder: the file is built beside its place and moved in only when
// complete, so a failure leaves any earlier file as it was. False with messaggio when it fails.
bool EsportaDatiAgente(db::Database& main, const QString& cartella, const QString& codAge,
                       ui::Prompter& prompter, const TransferProgress& av, QString& messaggio);

}  // namespace ordivo::exchange
