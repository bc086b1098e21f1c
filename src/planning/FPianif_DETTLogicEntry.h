// Entering one activity apart from the window: the time and cost box rules, the state box, the
// panel's checks, the new row, the save, and the deletion of the selected rows.
#pragma once

#include "planning/FTabAttivitaLogic.h"

#include "platform/db/Forward.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace ordivo::common { struct LoginState; }

namespace ordivo::planning {

// The outcome picker's list.
QString QueryEsitiElenco();

// A time as typed into a time box, as "HH.MM".
QString FormattaOra(const QString& s);
// The repeat panel's time box on leaving: "HH.MM", or empty when it reads as no time.
QString OraRipetizione(const QString& s);
// A time box's text ("HH.MM", "hh:mm") as a time; nullopt when it reads as none.
std::optional<QTime> LeggiOra(const QString& testo);
// A date box's text as a date; invalid when it reads as none.
QDate LeggiData(const QString& testo);
// A cost or amount box read with the Italian comma; nullopt when it is no number.
std::optional<double> LeggiImporto(const QString& testo);
// The cost box on leaving: a text that reads as no cost, or as 0, becomes "0".
QString CostoLasciato(const QString& testo);

// The state box: its caption, and the day count it leaves (nullopt: the box keeps its text).
struct StatoSvolta {
    QString caption, dataEsec;
    std::optional<int> giorni;
};
StatoSvolta ChkStato(bool svolta, const QString& data, const QString& dataEsec,
                     const QDate& oggi);

// The detail panel as typed: the pickers' codes (empty when none is chosen).
struct DettaglioAttivita {
    QString data, ora, tipo, agente, codcli, ditta2, note, costo, dataEsec, giorni, priorita,
        esito;
    bool svolta = false;
};

// The boxes ValidaDati sends the focus to.
enum CasellaDettaglio {
    kCasData = 0, kCasOra = 1, kCasCliente, kCasDitta, kCasTipo, kCasAgente
};
std::optional<ProblemaDati> ValidaDati(const DettaglioAttivita& d, const QString& TipoAttElenco);

// CREATOR of the rows a user adds: the restricted user's agent, else the administrator's marker
// (five letters: agent codes have four).
inline const QString kCreatoreAmministratore = QStringLiteral("ADMIN");
QString CreatoreAttivita(const common::LoginState& login);

// What "Aggiungi" gives a new activity.
struct NuovaRiga {
    QString TipoAttElenco, DefaultCliente, CodDitta, DefaultAgente, DefaultTipo, CodPiano;
};
// Writes the new row and returns its ID_ATTIV.
int AggiungiAttivita(db::Database& db, const NuovaRiga& n, const common::LoginState& login,
                     const QDateTime& adesso);
// Writes a validated panel into its row.
void SalvaAttivita(db::Database& db, int idAttiv, const DettaglioAttivita& d,
                   const QDateTime& adesso);
void CancellaAttivita(db::Database& db, int idAttiv);
// One activity's row, for the panel.
db::Recordset ApriAttivita(db::Database& db, int idAttiv);
// The selected rows, last selected first, all or none; a restricted user's rows created by
// someone else stay. Returns how many went.
int EliminaAttivita(db::Database& db, const QList<int>& selezione,
                    const common::LoginState& login);

}  // namespace ordivo::planning
