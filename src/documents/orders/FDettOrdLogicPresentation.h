// How the order window presents an order or an offer: captions, grid layout key and the
// columns always shown or always hidden.
#pragma once

#include <QString>

namespace ordivo::documents {

struct Presentazione {
    QString caption;          // the window's
    QString layoutKey;        // the grid's saved views, per user
    QString ColonneFisse;     // "*n|" always shown, "*nX" always hidden
    QString tab4;             // "Note" or "Testi Offerta"
    QString filtro;           // the custom fields' duplicate check
    QString col10, col13;     // quantity column captions
    QString LDescrOff;        // over the linked documents
    QString PulsOk;
    bool offerta = false;
};

// Anything but "Offerta" is presented as an order.
Presentazione ImpostaTipoDocumento(const QString& tipo, bool disVar);

}  // namespace ordivo::documents
