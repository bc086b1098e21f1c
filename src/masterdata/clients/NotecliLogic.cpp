// The client note of the notes dialog.
#include "masterdata/clients/NotecliLogic.h"

#include "platform/db/Recordset.h"

namespace ordivo::masterdata {

QString CampoNotaCliente(bool UtenteLimitato, bool ModalitaRistretta) {
    return UtenteLimitato && ModalitaRistretta ? QStringLiteral("clienti.NOTE") : QStringLiteral("NOTE");
}

QString LeggiNotaCliente(const db::Recordset& clienti, const QString& campo) {
    const QVariant nota = clienti.value(campo);
    return nota.isNull() ? QString() : nota.toString();
}

bool SalvaNotaCliente(db::Recordset& clienti, const QString& campo, const QString& letta,
                      const QString& testo, const QDateTime& adesso) {
    // Leaves before edit(), so an unchanged note neither touches the row nor moves its LASTUPDATE.
    if (testo == letta) return false;
    // The stamp takes the note's table prefix: "clienti.NOTE" has its dot at 7, so left(8) gives
    // "clienti.LASTUPDATE". Without a dot the index is -1, left(0) is empty and the name is plain
    // "LASTUPDATE".
    const qsizetype punto = campo.lastIndexOf(u'.');
    const QString stampa = campo.left(punto + 1) + QStringLiteral("LASTUPDATE");
    clienti.edit();
    try {
        clienti.setValue(campo, testo);
        // A list without the stamp field still gets its note saved.
        if (clienti.fieldIndex(stampa) >= 0) clienti.setValue(stampa, adesso);
        clienti.update();
    } catch (...) {
        clienti.cancelUpdate();  // the caller's row is not left in edit
        throw;
    }
    return true;
}

}  // namespace ordivo::masterdata
