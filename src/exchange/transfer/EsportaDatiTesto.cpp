// Each field by its type: dates as dd/mm/yyyy in 10, texts in their declared size, memos cut
// to 50, the rest as CStr writes it in 15 aligned right; binary fields write nothing.
#include "exchange/transfer/EsportaDatiTesto.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"
#include "platform/vb/Windows1252.h"

#include <QFile>

#include <vector>

namespace ordivo::exchange {

namespace {

constexpr int kLarghezzaData = 10;
constexpr int kLarghezzaMemo = 50;
constexpr int kLarghezzaNumero = 15;

// A value a reader would split at: the separator, a quote or a line break.
bool daVirgolettare(const QString& testo, const QString& separatore) {
    return (!separatore.isEmpty() && testo.contains(separatore)) ||
           testo.contains(QLatin1Char('"')) || testo.contains(QLatin1Char('\r')) ||
           testo.contains(QLatin1Char('\n'));
}

QString virgolettato(QString testo) {
    testo.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + testo + QLatin1Char('"');
}

// In fixed width a row stays one line and its columns stay where the widths put them.
QString suUnaRiga(QString testo) {
    for (const QChar c : {QChar(u'\r'), QChar(u'\n'), QChar(u'\t')})
        testo.replace(c, QLatin1Char(' '));
    return testo;
}

void scrivi(QFile& file, const QString& riga) {
    const QByteArray bytes = vb::toWindows1252(riga + QStringLiteral("\r\n"));
    if (file.write(bytes) != bytes.size())
        throw db::Error(61, QStringLiteral("Impossibile scrivere ") + file.fileName() +
                                QStringLiteral(": ") + file.errorString());
}

}  // namespace

PezzoTesto PezzoCampo(const db::Field& campo, const QVariant& valore) {
    using T = db::FieldType;
    switch (campo.type) {
    case T::Date:
        // An empty date writes nothing, as an empty text does.
        return {valore.isNull() ? QString()
                                : vb::Format(vb::Variant::date(valore.toDateTime()),
                                             QStringLiteral("dd/mm/yyyy")),
                kLarghezzaData, false};
    case T::Text:
        return {valore.isNull() ? QString() : valore.toString(), campo.size, false};
    case T::Memo:
        return {valore.isNull() ? QString() : valore.toString().left(kLarghezzaMemo),
                kLarghezzaMemo, false};
    case T::Binary:
    case T::LongBinary:
    case T::Guid:
        return {QString(), 0, false};  // no text form
    case T::Boolean:  // stored as -1/0, written as the run time writes a Boolean
        return {vb::CStr(vb::Variant::fromQVariant(QVariant(valore.toInt() != 0))),
                kLarghezzaNumero, true};
    default:
        return {valore.isNull() ? QStringLiteral("0")
                                : vb::CStr(vb::Variant::fromQVariant(valore)),
                kLarghezzaNumero, true};
    }
}

QString RigaTesto(const std::vector<PezzoTesto>& pezzi, const FormatoTesto& formato) {
    QString riga;
    for (size_t i = 0; i < pezzi.size(); ++i) {
        const PezzoTesto& p = pezzi[i];
        if (formato.separatore) {
            if (i > 0) riga += formato.carattere;
            riga += daVirgolettare(p.testo, formato.carattere) ? virgolettato(p.testo) : p.testo;
            continue;
        }
        // A number wider than its column is written whole: cutting it would change it.
        const QString t = suUnaRiga(p.testo);
        riga += p.aDestra ? t.rightJustified(p.larghezza) : t.leftJustified(p.larghezza);
    }
    return riga;
}

bool EsportaDatiTesto(db::Database& db, const QString& tabella, const QString& percorso,
                      const FormatoTesto& formato, QString& messaggio) {
    try {
        QFile file(percorso);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw db::Error(75, QStringLiteral("Impossibile creare ") + percorso +
                                    QStringLiteral(": ") + file.errorString());
        if (tabella.isEmpty())
            throw db::Error(db::err::NoSuchTable, QStringLiteral("Nessuna tabella selezionata."));
        // The table's own name from the catalogue, never the list's text.
        db::Recordset rs = db.openRecordset(
            "SELECT * FROM [" + db.tableShape(tabella).name + "]", db::RecordsetType::ForwardOnly);
        std::vector<PezzoTesto> pezzi(size_t(rs.fieldCount()));
        for (; !rs.eof(); rs.moveNext()) {
            for (int i = 0; i < rs.fieldCount(); ++i)
                pezzi[size_t(i)] = PezzoCampo(rs.field(i), rs.value(i));
            scrivi(file, RigaTesto(pezzi, formato));
        }
        if (!file.flush())
            throw db::Error(61, QStringLiteral("Impossibile scrivere ") + percorso);
        return true;
    } catch (const ordivo::Error& e) {
        messaggio = QStringLiteral("Problemi con l'esportazione:\r") + QString::fromUtf8(e.what());
        return false;
    }
}

}  // namespace ordivo::exchange
