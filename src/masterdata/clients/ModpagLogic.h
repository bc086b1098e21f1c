// The payment methods (MODPAGAM): the row as the window edits it, its checks and its writing.
#pragma once

#include "platform/db/Forward.h"

#include <QString>

#include <array>

namespace ordivo::masterdata {

inline constexpr int kMaxScadenze = 12;
inline const QString kSqlModpag = QStringLiteral("SELECT * FROM MODPAGAM ORDER BY COD");

// The boxes of the window as texts, the yes/no boxes as flags.
struct DatiModpag {
    QString COD, DES, DES2, NSCA, GG_EXTRA, Scf;
    std::array<QString, kMaxScadenze> SC;  // SC[0] is instalment 1
    bool MODO = false, TIPO = false, IVANT = false, PRIMA_SOLO_IVA = false, RIBA = false,
         AUTOPAG = false;
};

// The control a refusal puts the focus on.
enum class CampoModpag { Nessuno, Codice, Descrizione, NumeroScadenze, Giorni };

struct EsitoControllo {
    bool ok = true;
    QString messaggio;  // the whole text of the box, empty when ok
    CampoModpag campo = CampoModpag::Nessuno;
    int scadenza = 0;   // 1 to 12 with CampoModpag::Giorni
};

// The values a new method starts from.
DatiModpag NuovaModalita();

// The checks in their order. The boxes are tidied as the user sees them afterwards: a discount or
// extra days that are not a number become "0" whatever else fails, and once the count holds, the
// days beyond it become "0".
EsitoControllo ControllaDati(DatiModpag& dati);

DatiModpag LeggiModalita(const db::Recordset& rs);
// Into the row in AddNew or Edit; the caller updates it. Days and counts have passed ControllaDati.
void ScriviModalita(db::Recordset& rs, const DatiModpag& dati);

// A write refused by the engine: the duplicate code keeps its own words, anything else says
// what the engine said.
QString MessaggioScritturaModpag(int numero, const QString& descrizione);

// "3/17": the position from 1 and the row count; empty with no rows or no current row.
QString PosizioneModpag(const db::Recordset& rs);

}  // namespace ordivo::masterdata
