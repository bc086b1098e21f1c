// Prompt texts, code source and the slide-in of the prompt window.
#include "masterdata/products/RicPrLogic.h"

namespace ordivo::masterdata {

QString QueryCodici(const QString& tabella, const QString& campoDescr, const QString& campoCod) {
    return QStringLiteral("SELECT ") + campoDescr + u',' + campoCod + QStringLiteral(" FROM ") +
           tabella + QStringLiteral(" ORDER BY ") + campoDescr;
}

QString TestoRichiesta(const QString& descrizione) {
    return descrizione.isEmpty() ? QStringLiteral("Inserire ...") : descrizione;
}

Comparsa ComparsaDa(int tipoComparsa) {
    if (tipoComparsa == 0) return Comparsa::ScorriRidisegnando;
    if (tipoComparsa == 1) return Comparsa::Scorri;
    return Comparsa::Centrata;
}

int PosizioneScorrimento(int partenza, int arrivo, int passo) {
    const int unita = (arrivo - partenza) / 100;
    return passo >= 100 ? arrivo : partenza + unita * passo;
}

}  // namespace ordivo::masterdata
