// The corrections of a data task's problem rows: deleted, or linked to another record or to a
// fixed value, all selected rows or none.
#pragma once

#include "tools/mendalo/FrmRepairLogicTask.h"

#include "platform/db/Forward.h"
#include "platform/db/Recordset.h"

#include <QList>
#include <QVariant>

#include <functional>
#include <optional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::mendalo {

class GuardiaModifiche;

enum class SceltaCorrezione { Elimina, Associa, AssociaFisso };

struct Correzione {
    SceltaCorrezione scelta = SceltaCorrezione::Elimina;
    QList<db::Bookmark> selezione;      // the grid's picked rows, in the order picked
    std::optional<QVariant> collegato;  // the key of the entry chosen in the combo
    std::function<void(int fatti, int totale)> avanzamento;
};

struct ContestoCorrezione {
    db::Database& archivio;
    QString cartella;  // where a server archive's copy goes
    GuardiaModifiche& guardia;
    ui::Prompter& prompter;
};

// Nessuna: nothing tried (no selection, no choice, a No); Eseguita: every selected row done;
// Annullata: the engine refused one, and the transaction took back the others. After the
// last two the caller requeries righe.
enum class EsitoCorrezione { Nessuna, Eseguita, Annullata };

// "EN" and "ENC" tasks: the selected rows of righe deleted or relinked.
EsitoCorrezione GestisciCorrezioneEN(const ContestoCorrezione& ctx, const DatiTask& task,
                                     db::Recordset& righe, const Correzione& correzione);
// "ENP" tasks: every record of P(1) whose key fields equal a selected row's goes.
EsitoCorrezione GestisciCorrezioneENP(const ContestoCorrezione& ctx, const DatiTask& task,
                                      db::Recordset& righe, const Correzione& correzione);

// The key filter of an "ENP" row: "TRUE " and one condition per key, values as parameters.
struct FiltroChiavi {
    QString testo;
    QVariantList parametri;
};
FiltroChiavi filtroChiavi(const QStringList& chiavi, const db::Recordset& riga);

}  // namespace ordivo::mendalo
