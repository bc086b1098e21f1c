// The app sends numbers as the Italian run time prints them ("12,5") and flags as the export
// wrote them, so both are read back by those rules before the leading-number fallback.
#include "exchange/ipad/CopiaCampiIPad.h"

#include "exchange/ipad/StrutturaIPad.h"

#include "platform/db/Field.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

#include <QDateTime>

namespace ordivo::exchange::ipad {

namespace {

using db::FieldType;

bool numerico(FieldType tipo) {
    switch (tipo) {
    case FieldType::Integer: case FieldType::Long: case FieldType::Single:
    case FieldType::Double: case FieldType::Currency: case FieldType::Boolean:
        return true;
    default:
        return false;
    }
}

bool testo(const QVariant& v) {
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
}

// The export writes flags as "True"/"False", and as "X"/"" for destinations and contacts: read
// as the leading number they would all come back false.
std::optional<bool> parolaBooleana(const QString& t) {
    const QString s = t.trimmed();
    if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
        s.compare(QLatin1String("X"), Qt::CaseInsensitive) == 0)
        return true;
    if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    return std::nullopt;
}

QVariant letto(const QVariant& valore, FieldType tipo) {
    if (!testo(valore)) return valore;
    const QString t = valore.toString();
    if (tipo == FieldType::Boolean)
        if (const std::optional<bool> b = parolaBooleana(t)) return QVariant(*b ? -1 : 0);
    if (const std::optional<double> n = vb::parseNumber(t)) return QVariant(*n);
    return QVariant(vb::Val(t));
}

// Converted as the field would store it; nothing when the value is out of its range.
std::optional<QVariant> numero(const QVariant& valore, FieldType tipo) {
    const vb::Variant v = vb::Variant::fromQVariant(letto(valore, tipo));
    try {
        switch (tipo) {
        case FieldType::Integer: return QVariant(int(vb::CInt(v)));
        case FieldType::Long: return QVariant(vb::CLng(v));
        case FieldType::Single: return QVariant(vb::CSng(v));
        case FieldType::Currency: return QVariant(vb::CCur(v).toDouble());
        case FieldType::Boolean: return QVariant(vb::CBool(v) ? -1 : 0);
        default: return QVariant(vb::CDbl(v));
        }
    } catch (const Error&) {
        return std::nullopt;
    }
}

QString comeTesto(const QVariant& valore) {
    if (testo(valore)) return valore.toString();
    return vb::CStr(vb::Variant::fromQVariant(valore));
}

bool escluso(const QString& tabella, const QString& campo) {
    for (const char* c : {kMarcatore, "ULTNUM", "ID_KEY"})
        if (campo.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return true;
    // A product's price is the agency's own, never the app's.
    return tabella.compare(QLatin1String("PRODOTTI"), Qt::CaseInsensitive) == 0 &&
           campo.compare(QLatin1String("PREZZO"), Qt::CaseInsensitive) == 0;
}

}  // namespace

std::optional<QDate> DataDaIPad(const QVariant& valore) {
    if (valore.isNull() || !valore.isValid()) return std::nullopt;
    if (valore.typeId() == QMetaType::QDate) return valore.toDate();
    if (valore.typeId() == QMetaType::QDateTime) return valore.toDateTime().date();
    if (!testo(valore)) return std::nullopt;
    const QString t = valore.toString().trimmed();
    if (const QDateTime d = QDateTime::fromString(t, Qt::ISODate); d.isValid()) return d.date();
    if (const QDate d = QDate::fromString(t, Qt::ISODate); d.isValid()) return d;
    if (const std::optional<double> serial = vb::parseDate(t))
        return vb::dateOf(*serial);
    return std::nullopt;
}

std::optional<QVariant> ValoreDaIPad(const QVariant& valore, FieldType tipo, int dimensione) {
    const bool vuoto = valore.isNull() || !valore.isValid();
    if (numerico(tipo)) {
        if (vuoto) return std::nullopt;
        return numero(valore, tipo);
    }
    switch (tipo) {
    case FieldType::Text:
        if (vuoto) return QVariant(QString());
        return QVariant(comeTesto(valore).left(dimensione));
    case FieldType::Memo:
        return valore;
    case FieldType::Date:
        if (const std::optional<QDate> d = DataDaIPad(valore)) return QVariant(*d);
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

std::optional<QVariant> ValoreDaIPad(const QVariant& valore, FieldType tipo, int dimensione,
                                     const QString& campo, FuoriLimiti fuori) {
    std::optional<QVariant> v = ValoreDaIPad(valore, tipo, dimensione);
    // A number reads as one whatever its text: nothing back means the field cannot hold it.
    if (!v && fuori == FuoriLimiti::Rifiuta && numerico(tipo) && !valore.isNull() &&
        valore.isValid())
        throw vb::Error(vb::err::Overflow,
                        QStringLiteral("valore %1 fuori dai limiti del campo %2")
                            .arg(comeTesto(valore), campo)
                            .toStdString());
    return v;
}

void CopiaCampiIPad(const db::Recordset& ipad, db::Recordset& principale, const QString& tabella,
                    const StrutturaIPad& struttura, FuoriLimiti fuori) {
    for (int i = 0; i < ipad.fieldCount(); ++i) {
        const QString campo = struttura.campoOrdivo(tabella, ipad.field(i).name);
        if (campo.isEmpty() || escluso(tabella, campo)) continue;
        const int indice = principale.fieldIndex(campo);
        if (indice < 0) continue;  // the map names a field the table lacks
        const db::Field& f = principale.field(indice);
        const std::optional<QVariant> v =
            ValoreDaIPad(ipad.value(i), f.type, f.size, campo, fuori);
        if (!v) continue;
        // An empty text the field refuses would fail the whole row on saving.
        if (f.type == FieldType::Text && !f.allowZeroLength && v->toString().isEmpty()) continue;
        try {
            principale.setValue(indice, *v);
        } catch (const Error&) {
            if (fuori == FuoriLimiti::Rifiuta && numerico(f.type)) throw;
            // Out of the field's range or not its type: the field keeps its value.
        }
    }
}

}  // namespace ordivo::exchange::ipad
