// The size-by-colour rows of one product in a document: the values taken from the row the grid
// was opened on, and the writing of one row per colour with its sizes and conditions.
#pragma once

#include "platform/db/Forward.h"
#include "platform/db/Recordset.h"
#include "platform/settings/InstallationSettings.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace ordivo::documents {

// The source row's values; empty text for a Null text, 0 for a Null number.
struct SorgenteRiga {
    QString CODPRO;
    qint32 ID_KEY = 0;
    QString CODCLI, NUMORD;
    QVariant DATA;
    QString DESCR, UNM, CODAGENZIA;
    double PREZZO = 0, PREZZO_VAL = 0;
    QString DITTA;
    double CONFEZIONE = 0, PESO = 0;
    QString TAGLIA, LINEA;
    qint16 NOSCONTO = 0;
    double LIB1 = 0, COSTO_VAL = 0;
};
SorgenteRiga leggiSorgente(const db::Recordset& dataD);

// What the calling document window knows and the rows need.
struct CondizioniDocumento {
    bool scontoFisso = false;    // "Sconto Fisso" ticked
    QString testoScontoFisso;
    bool clienteDirezionale = false;  // CLIDIREZ of the client
    QDate dataConsegna;               // invalid: none
    QString tipoDocumento = "Ordine";  // LIB3 of a new row: "Ordine" or "Offerta"
    QString listino;                   // the document's price list
    bool cumulaScTrasp = settings::ParametriIni.CUMULA_SC_TRASP;
};

// One colour row of the grid: its colour code and the pieces of sizes 1 to n.
struct RigaColore {
    QString idColore;
    QList<double> pezzi;
    double totale() const;
};

// Writes every colour: a new row numbered from contatoreRiga (a colour at 0 still uses up its
// number), an updated row with new sizes, a stored colour at 0 deleted. All rows or none.
// Answers the next row number.
int ScriviRighe(db::Database& doc, db::Database& main, const SorgenteRiga& sorgente,
                const CondizioniDocumento& condizioni, const QString& idTaglia,
                const QList<RigaColore>& colori, int contatoreRiga);

// The conditions of a row being added or edited (not stored here): price-list discounts,
// commissions, weight and price quantity, then the client's rule for the firm.
void ApplicaCondizioni(db::Database& main, db::Recordset& row, const QString& ditta,
                       const CondizioniDocumento& condizioni);

// The price-list row of the product: the document's list when it has one, else the first list
// by identifier; NoCurrentRecord when the product is in none.
db::Recordset rigaListino(db::Database& main, const QString& codice, const QString& ditta,
                          const QString& listino);

}  // namespace ordivo::documents
