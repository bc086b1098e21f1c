// The saved-search store, the pick handed back to a caller and the found-client list that
// prints and exports read in the scratch database.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <optional>

namespace ordivo::masterdata {

struct RicercaSalvata {
    int id = 0;
    QString tipo;
    QString descr;
    QVariant sql;
    QVariant sqlLimitata;
    QString estesa;
    std::array<QString, 5> par;
};

struct GruppoRicerche {
    QString idTipo;
    QString descr;
    QList<RicercaSalvata> ricerche;  // by name
};

inline constexpr int kIdRicercaPredefinita = 2;

// Query.db of the program folder, read only; throws the engine's error when it cannot open.
db::Database ApriArchivioRicerche();
// The groups by POS, each with its searches by name; a search of no group is left out.
QList<GruppoRicerche> CaricaRicerche(db::Database& query);
std::optional<RicercaSalvata> TrovaRicerca(const QList<GruppoRicerche>& gruppi, int id);

// The pick confirmed with "Esporta Lista".
struct EsitoScelta {
    QString messaggio;        // shown instead of handing anything back
    QStringList codici;       // {"S", code...} when confirmed
    QString descrizione;
};
inline constexpr int kMassimoClientiEsportati = 20000;
// The picked rows in click order, or the whole result (codes only) with the filter lines.
EsitoScelta EsportaLista(db::Recordset& risultato, const QList<db::Bookmark>& scelti,
                         const QStringList& righeFiltro,
                         int massimo = kMassimoClientiEsportati);

// The codes of the picked rows in click order, or of every row of the result.
QStringList CodiciRisultato(db::Recordset& risultato, const QList<db::Bookmark>& scelti);

// Rewrites FILTRODOC of the scratch database with the codes, in order, in one transaction;
// avanzamento gets the rows written so far.
void CaricaClienti(const QString& fileStampe, const QStringList& codici,
                   const std::function<void(int)>& avanzamento = {});

// "Esportazione Clienti" and each filter line, every line ended by CR LF.
QString DescrizioneEsportazione(const QStringList& righeFiltro);

}  // namespace ordivo::masterdata
