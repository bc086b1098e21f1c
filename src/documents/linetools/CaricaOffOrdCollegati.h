// The offers an order was made from, or the orders made from an offer, for the order window's
// conversion panel.
#pragma once

#include "platform/db/Forward.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace ordivo::ui { class Prompter; }

namespace ordivo::documents {

struct OffOrdCollegato {
    QString NUMORD;
    QVariant DATA;
    QString DITTA;
    qint32 ID_KEY = 0;
};

// For an offer ("Offerta") the orders whose rows came from it, otherwise the offers the order's
// rows came from; each once, none for a document not yet stored (key 0).
QList<OffOrdCollegato> CaricaOffOrdCollegati(db::Database& main, qint32 idDocumento,
                                            const QString& tipoDoc);

inline const QString kVisualizzazioneDocumentoAttiva =
    QStringLiteral("E' già attiva una visualizzazione di un'altro documento.");

// "Visualizza" of a linked document: refused, with its box, in a window opened by a caller that
// forbids opening further documents.
bool PuoVisualizzareCollegato(bool impedisciChiamata, ui::Prompter& prompter);

}  // namespace ordivo::documents
