// Client groups: captions, head client, adding and the name checks.
#include "masterdata/clientgroups/InsegneLogic.h"

#include "platform/db/Error.h"

namespace ordivo::masterdata {

namespace {

// Group names are compared as Jet compares text, without regard to case.
bool esisteGruppo(db::Database& db, const QString& nome)
{
    // The name is passed as a parameter, so quotes inside it cannot break the statement.
    db::Recordset rs = db.openRecordset(QStringLiteral("SELECT DESCR FROM INSEGNE WHERE DESCR = ?"),
                                        db::RecordsetType::Snapshot, {nome});
    return !rs.eof();
}

}  // namespace

QString PosizioneGruppo(int posizione, int totale)
{
    return QStringLiteral(" %1/ %2").arg(posizione).arg(totale);
}

db::Recordset ApriCapigruppo(db::Database& db)
{
    return db.openRecordset(QStringLiteral("SELECT CODICE, RAGSOC FROM CLIENTI WHERE CPG=TRUE"),
                            db::RecordsetType::Dynaset);
}

// Scans from the first row and moves the caller's cursor, leaving it on the match or at the end.
// Only the code looked for is trimmed: " c01 " finds "C01".
QString MostraCapogruppo(db::Recordset& capigruppo, const QVariant& codCapo)
{
    const QString codice = codCapo.isNull() ? QString() : codCapo.toString().trimmed();
    if (codice.isEmpty() || (capigruppo.bof() && capigruppo.eof()))
        return QString::fromLatin1(kNonDefinito);
    const int campo = capigruppo.fieldIndex(QStringLiteral("CODICE"));
    for (capigruppo.moveFirst(); !capigruppo.eof(); capigruppo.moveNext()) {
        if (capigruppo.value(campo).toString().compare(codice, Qt::CaseInsensitive) == 0) {
            // A client found without a name gives an empty text, which differs from the "Non
            // definito" of a code not found.
            const QVariant r = capigruppo.value(QStringLiteral("RAGSOC"));
            return r.isNull() ? QString() : r.toString();
        }
    }
    return QString::fromLatin1(kNonDefinito);
}

QString AggiungiGruppo(db::Database& db)
{
    const QString nome = QString::fromLatin1(kNuovoGruppo);
    // The inserted name is fixed, so a second group can be added only after the first has been
    // renamed.
    if (esisteGruppo(db, nome))
        return QStringLiteral("E' già stato inserito un gruppo denominato Nuovo Gruppo. Prima di "
                              "inserirne un altro definire correttamente il precedente");
    db.execute(QStringLiteral("INSERT INTO INSEGNE (DESCR) VALUES (?)"),
               db::ExecuteMode::FailOnError, {nome});
    return {};
}

QString ControllaNomeGruppo(db::Database& db, const QString& nuovo, const QVariant& vecchio)
{
    // 60 characters pass, 61 are refused, before the table is read.
    if (nuovo.size() > kLunghezzaGruppo) return QStringLiteral("Descrizione troppo ampia");
    // Must precede the search: changing "Alfa" to "ALFA" would otherwise find the group's own row
    // and be refused as a duplicate.
    if (!vecchio.isNull() && vecchio.toString().compare(nuovo, Qt::CaseInsensitive) == 0) return {};
    if (esisteGruppo(db, nuovo))
        return QStringLiteral("E' già stato inserito un gruppo denominato %1.").arg(nuovo);
    return {};
}

}  // namespace ordivo::masterdata
