// A product code typed into the row grid: the duplicate notice, the row filled from the price
// list, and the client's purchase history kept up to date.
#pragma once

#include "documents/linetools/ControllaCella.h"
#include "documents/linetools/ListProducts.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace ordivo::documents {

// The staged header as the client's history records it.
struct TestataStorico {
    QString CODCLI;
    qint16 DEST = 0;       // 0 without a destination
    QDate DATA;            // the document date; an invalid date writes none
    // Orders keep the latest purchase of each destination (quantity and date renewed);
    // invoices and textile orders enter a product once per client and firm, with neither
    // the destination nor the quantity, and leave an existing entry as it is.
    bool ultimoAcquisto = true;
};

struct ContestoCodice {
    db::Database* main = nullptr;
    RsListino listino;
    ContestoCompletamento completamento;
    bool notificaCodiceEsistente = false;  // ordivo.ini NOTIFICA_CODESISTENTE begins with "S"
    TestataStorico testata;
};

// The duplicate-code notice of ordivo.ini, read at every check so a change counts at once: on
// when the value begins with "S" (upper case only).
bool notificaCodiceEsistente();

// True when another staged row (another RIGA) holds the code; the rows do not move.
bool CodiceGiaPresente(const db::Recordset& rows, const QString& codPro, qint16 riga);

// The code-entry stage: the row is filled from the product of the typed code, or the edit is
// refused; the cell then stores the product's own code, upper-cased.
Esito InserisciCodiceProdotto(CellaRiga& cella, db::Recordset& row, const ContestoCodice& x,
                              ui::Prompter& prompter);

// What one purchase records: a document row's own values, or those an import was given.
struct AcquistoStorico {
    QString DITTA;
    QString CODPRO;
    QVariant QTA;
    std::optional<QString> SCONTOTESTO;  // none: the entry's discount stays as it was
};

// Records the current row's product in the client's purchase history as `testata` says. Written
// at once, before the document is saved; a failure is silent.
void AggiornaStoricoCliente(db::Database& main, const db::Recordset& row,
                            const TestataStorico& testata);
void AggiornaStoricoCliente(db::Database& main, const AcquistoStorico& acquisto,
                            const TestataStorico& testata);

}  // namespace ordivo::documents
