// The order window's presentation by kind of document.
#include "documents/orders/FDettOrdLogicPresentation.h"

#include "documents/linetools/DocumentWindowState.h"

namespace ordivo::documents {

// Builds the captions, layout key, filter and fixed columns for a document kind from its arguments
// alone. The order branch returns early; what follows it applies to offers only.
Presentazione ImpostaTipoDocumento(const QString& tipo, bool disVar) {
    Presentazione p;
    p.offerta = tipo == QLatin1String(kOfferta);
    // With disVar an order gets "*2|4|5|*10|*15|*17|", without it "*2|*4X*5X*10|*15|*17|".
    p.ColonneFisse = QStringLiteral("*2|") + (disVar ? "4|5|" : "*4X*5X") + "*10|*15|*17|";
    p.caption = "Inserimento / Modifica " + tipo + " con dettaglio";
    if (!p.offerta) {
        p.layoutKey = "LC_InsOrdini";
        p.tab4 = "Note";
        p.filtro = "TIPODEP='Ordine'";
        p.col10 = QString::fromUtf8("Q.ta Ord.");
        p.col13 = "Q.ta Cons";
        p.LDescrOff = "Offerta confermata";
        p.PulsOk = "Ok Ordine";
        return p;
    }
    p.ColonneFisse += "*12X";  // the confirmed quantity means nothing on an offer
    p.layoutKey = "LC_InsOfferte";
    p.tab4 = "Testi Offerta";
    p.filtro = "TIPODEP='Offerta'";
    p.col10 = p.col13 = "Q.ta Off.";
    p.LDescrOff = "Ordini generati";
    p.PulsOk = "Ok Offerta";
    return p;
}

}  // namespace ordivo::documents
