// What a client was last given for a product, for the order window's last-conditions frame.
#pragma once

#include "platform/db/Forward.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::documents {

struct RichiestaUltimeCondizioni {
    QString codpro;
    QString codcli;     // the window's client
    qint32 dest = 0;    // the working header's destination, 0 for none
    QString tipo;       // LIB3 of the current working row
    QString ditta;      // DITTA of the current working row
    QString numDoc;     // the header's number box
    QVariant dataDoc;   // the header's date
};

// The frame's captions; packaging and stock stay as they were when not known.
struct UltimeCondizioni {
    QString titolo;
    std::optional<QString> pallets, strati, giacenza;
    bool trovato = false;
    QString ultPre, ultQta, ultData, ultSco, ultScoVal;
    QString valAC, qAC, valAP, qAP;
    QString ultNonTrov;
};

inline const QString kNonTrovatoInOrdini = QStringLiteral("Non trovato in ordini precedenti");

// Nothing (after its box) for an empty product code. The latest row is by date, then by
// number read as a number; a row of the document being edited is passed over.
std::optional<UltimeCondizioni> MostraUltimeCondizioni(db::Database& main,
                                                      const RichiestaUltimeCondizioni& r,
                                                      ui::Prompter& prompter);

}  // namespace ordivo::documents
