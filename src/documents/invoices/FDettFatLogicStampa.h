// The invoice print and the address label: the report file, its formulas and the label filter.
#pragma once

#include "platform/db/Forward.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

namespace ordivo::documents {

// Bits of the print options an invoice reads.
inline constexpr int kBitIntestazione = 1, kBitPersonalizzata = 6, kBitArt62 = 8,
                     kBitNoteCliente = 9;

struct DatiStampaFattura {
    int opzioni = 0;            // the print-options answer
    QVariant IVABASE;           // the staged header's base VAT rate
    QString ivaPredefinita;     // the fiscal parameters' rate, for a header without one
    int decimali = 2;
    double ValoreOmaggiDoc = 0;
    QString tipoDocumento;      // the document type list's text
};
// The report's formulas, in the order they are set, as formula texts.
QList<std::pair<QString, QString>> formuleStampaFattura(const DatiStampaFattura& d);

// The customised "Stafat1.rpt" when the options ask for it and it exists, else the standard.
QString reportStampaFattura(int opzioni);

// The label of the client's address, or of the destination's when there is one.
QString reportEtichetta(int destinazione);
// FILTRODOC of the scratch database holds only the invoice's client and destination.
void preparaFiltroEtichetta(db::Database& scratch, const QString& codCli, int destinazione);

}  // namespace ordivo::documents
