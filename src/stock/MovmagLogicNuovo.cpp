// A new stock document: number, checks, header.
#include "stock/MovmagLogicNuovo.h"

#include "common/ContatoriDocumenti.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"

#include <QDateTime>
#include <QTimeZone>

namespace ordivo::stock {

namespace {

// Checks what was typed for a new document, writes its header through the list's recordset and
// keeps the delivery-note counter in step. ControllaNuovoDocumento has to pass first, since
// ScriviNuovoDocumento uses the parsed dates without testing them again. The counter is advanced
// by a separate call, meant for after the header is stored, so a refused document does not move
// it.
bool dataFacoltativaErrata(const QString& t) { return !t.trimmed().isEmpty() && !dataDaTesto(t); }

EsitoNuovo rifiuto(const char* messaggio, int icona = 0) {
    return {false, QString::fromUtf8(messaggio), icona};
}

}  // namespace

QString NumeroProposto(const QString& ini) {
    return common::nextAgencyNumber(ini, QString::fromLatin1(kSezioneDeposito),
                                    QString::fromLatin1(kChiaveUltimaBolla), QStringLiteral("0"));
}

void AggiornaUltimaBolla(const QString& ini, const QString& numero) {
    common::advanceAgencyCounter(ini, QString::fromLatin1(kSezioneDeposito),
                                 QString::fromLatin1(kChiaveUltimaBolla), numero.trimmed());
}

bool EsisteDoc(db::Database& db, const QString& cod, const QString& nDoc, const QVariant& data,
               const QString& caus) {
    // The key's values go in the order date, causal, code, number, which differs from the order of
    // this function's parameters.
    return !db.openRecordset(
                  QStringLiteral("SELECT TOP 1 NDOC FROM DETT_MAG WHERE ") + condizioneChiave(),
                  db::RecordsetType::Snapshot, valoriChiave({data, caus, cod, nDoc}))
                .eof();
}

bool EsisteTestata(db::Database& db, const ChiaveDoc& chiave) {
    return !db.openRecordset(
                  QStringLiteral("SELECT TOP 1 NDOC FROM MOVMAG WHERE ") + condizioneChiave(),
                  db::RecordsetType::Snapshot, valoriChiave(chiave))
                .eof();
}

// Stops at the first failed check, so one message is shown at a time. The queries come last and
// run only on a complete key.
EsitoNuovo ControllaNuovoDocumento(db::Database& db, const NuovoDocumento& d) {
    if (d.numero.trimmed().isEmpty()) return rifiuto("Numero documento non valido", ui::vbInformation);
    // The registration date is required because it is part of the key; the document and transport
    // dates may be blank, but not unreadable.
    const std::optional<QDate> giorno = dataDaTesto(d.data);
    if (!giorno) return rifiuto("Data non corretta");
    const QVariant data = valoreData(*giorno);
    if (dataFacoltativaErrata(d.dataDoc)) return rifiuto("Data documento non corretta");
    if (dataFacoltativaErrata(d.dataIni)) return rifiuto("Data inizio trasporto non corretta");
    if (d.codice.isEmpty())
        return rifiuto("Non è stato definito un cliente o fornitore per il movimento");
    if (!d.causale.valida()) return rifiuto("Non è stata definita una causale corretta");
    const ChiaveDoc chiave{data, d.causale.COD, d.codice, d.numero};
    // Both tables are searched: a header may stand without rows, and rows alone also occupy the
    // key.
    if (EsisteDoc(db, d.codice, d.numero, data, d.causale.COD) || EsisteTestata(db, chiave))
        return rifiuto("Riferimento al documento gia' esistente !", ui::vbCritical);
    return {};
}

double NumeroColli(const QString& t) { return vb::Val(t); }

QString VettoreMemorizzato(const QString& vettore) { return vettore.left(40); }

void ScriviNuovoDocumento(db::Recordset& lista, const NuovoDocumento& d) {
    lista.addNew();
    lista.setValue("CAUS", d.causale.COD);
    lista.setValue("SEGNO", d.causale.SEGNO);
    lista.setValue("DESCR", d.causale.DESCR);
    lista.setValue("DATA", valoreData(*dataDaTesto(d.data)));
    // "N" marks the document as not posted; DocumentoContabilizzato looks for "S".
    lista.setValue("STATO", QStringLiteral("N"));
    lista.setValue("CF", d.cliente ? QStringLiteral("C") : QStringLiteral("F"));
    lista.setValue("DEST", 0);
    lista.setValue("COD", d.codice);
    lista.setValue("NDOC", d.numero);
    // A blank optional date leaves the field unset rather than storing a made-up date. The same
    // goes for DATAINI.
    if (!d.dataDoc.trimmed().isEmpty()) lista.setValue("DATADOC", valoreData(*dataDaTesto(d.dataDoc)));
    lista.setValue("CAUSTRASP", d.causTrasp);
    lista.setValue("ASPETTO", d.aspetto);
    // The box is free text but the field takes a number: "3 scatole" stores 3, and an empty box
    // stores 0.
    lista.setValue("NCOLLI", NumeroColli(d.nColli));
    // The panel sets no length limit on this box, so the cut to 40 characters happens here.
    lista.setValue("VETTORE", VettoreMemorizzato(d.vettore));
    if (!d.dataIni.trimmed().isEmpty()) lista.setValue("DATAINI", valoreData(*dataDaTesto(d.dataIni)));
    lista.setValue("ORAINI", d.oraIni);
    lista.setValue("AGENZIA", d.agenzia);
    lista.setValue("STAMPATO", false);
    lista.update();
    // Puts the list on the new header; okNuovo relies on this when it calls edit() and opens the
    // detail window on the current record.
    lista.setBookmark(lista.lastModified());
}

}  // namespace ordivo::stock
