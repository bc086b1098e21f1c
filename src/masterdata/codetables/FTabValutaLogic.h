// The currency table's rules apart from its window: the list, the checks of a currency before
// its save, the save with a new name carried into every table that names the currency, and the
// checks and work of a deletion.
#pragma once

#include "platform/db/Forward.h"

#include <QDate>
#include <QString>

namespace ordivo::ui { class Prompter; }

namespace ordivo::masterdata {

// Reference currency first, then fixed rates, then variable rates, each by name.
QString QueryValute();

struct DatiValuta {
    QString descrizione;  // VALUTA as typed
    bool fisso = false;   // "Cambio Fisso" chosen
    QString conversione;
    QString decimali;
    QString simbolo;
};

// The checks of a confirmation, messages and the fixed-rate question included; false when the
// row may not be saved. tipoAbilitato: the type options can still be changed.
bool ControllaDatiValuta(const DatiValuta& dati, bool tipoAbilitato,
                         const QString& valutaRiferimento, ui::Prompter& prompter);
// Copies the typed values into the row in edit (the factor as typed, not single precision).
void CopiaDatiValuta(db::Recordset& rs, const DatiValuta& dati, const QDate& oggi);

inline constexpr auto kSalvataggioFallito =
    "Attenzione!!! Non e' stato possibile validare le modifiche !!!";
// Stores the row and, when the name changed, carries the new name into every table whose
// VALUTA names a currency; all of it or nothing. Errors reach the caller with the row still in
// edit.
void SalvaValuta(db::Database& db, db::Recordset& rs, const QString& vecchioNome,
                 const QString& nuovoNome);

// The deletion checks with their messages and question; on Yes to the clients' question those
// clients move to the reference currency and the currency row is deleted, in one transaction.
// False when nothing was deleted.
bool EliminaValuta(db::Database& db, db::Recordset& rs, ui::Prompter& prompter);

}  // namespace ordivo::masterdata
