// The invoice's staged rows as the row grid edits them: the check of a typed cell, the next row
// number, the order of the rows, renumbering and deletion.
#pragma once

#include "documents/linetools/ControllaCella.h"

#include "platform/db/Forward.h"

#include <QString>
#include <QtGlobal>

#include <functional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::documents {

// Grid columns the rules name.
namespace colonnaFattura {
inline constexpr int Riga = 0, Codice = 1, Tipoconf = 7, Qta = 8, Qomag = 9, Prezzo = 11,
                     Importo = 12, Sconto = 14, Iva = 16, Natura = 17, CalcoloAltriDati = 25;
}

// What the cell check reads of the window.
struct ContestoCellaFattura {
    bool notaCredito = false;  // the document type is "Nota Credito"
    // The typed product code completes the row (true) or is not in the list (false).
    std::function<bool(const QString& codice)> completa;
    // The row's product enters the client's purchase history.
    std::function<void()> aggiornaStorico;
};

// The checks of a typed cell, in order; `row` stands on the edited row. True when the edit is
// accepted, with `cella.testo` what the cell stores. Rows written by an earlier step stay
// written when a later one refuses.
bool ControllaCellaFattura(CellaRiga& cella, db::Recordset& row, const ContestoCellaFattura& x,
                           ui::Prompter& prompter);

// An exemption nature of the e-invoice schema (N1 ... N7 and their sub-codes), any case.
bool naturaIvaValida(const QString& natura);

// The staged rows of the invoice ordered by a grid column's field and direction ("", "ASC",
// "DESC").
db::Recordset righeOrdinate(db::Database& scratch, qint32 idFattura, const QString& campo,
                            const QString& verso);

// A click on a column header: the same column turns the direction, another takes the order.
struct Ordinamento {
    int ColonnaOrdinamento = 0;
    QString VersoOrdinamento;
};
Ordinamento ordinamentoDopoClick(const Ordinamento& o, int colonna);

// Deletes the current row and stands on the one before (the first when it was the first).
void cancellaRigaCorrente(db::Recordset& rows);

}  // namespace ordivo::documents
