// The RiBa list reprint's number check and selection.
#include "accounts/commissions/RDistLogic.h"

#include <QRegularExpression>

namespace ordivo::accounts {

// Turns the typed text into an outcome and a value; the value then goes into the report's
// selection formula.
NumeroDistinta LeggiNumeroDistinta(const QString& typed) {
    const QString numero = typed.trimmed();
    if (numero.isEmpty()) return {EsitoNumeroDistinta::Mancante};
    // Nine digits always fit a qint64; "007" gives 7, while "-5", "1.5" and ten digits give
    // NonValido.
    static const QRegularExpression intero(QStringLiteral("^[0-9]{1,9}$"));
    if (!intero.match(numero).hasMatch()) return {EsitoNumeroDistinta::NonValido};
    return {EsitoNumeroDistinta::Valido, numero.toLongLong()};
}

QString SelezioneDistintaRiba(qint64 numero) {
    return QStringLiteral("{RIBA.NUMDISP} = ") + QString::number(numero) +
           QStringLiteral(" and {RIBA.FLAG} = 'I'");
}

}  // namespace ordivo::accounts
