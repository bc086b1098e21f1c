// Numbers are written as the Italian run time printed them ("12,5"), because the app reads the
// values the agency's program always sent; Booleans of destinations and contacts as 'X'/''.
#include "exchange/ipad/ValoriIPad.h"

#include "exchange/ipad/MappaTabelleIPad.h"

#include "common/PulisciTestoSQL.h"

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"

#include <QDateTime>

namespace ordivo::exchange::ipad {

namespace {

QString literal(const QString& testo) { return QLatin1Char('\'') + testo + QLatin1Char('\''); }

bool coperto(db::FieldType tipo) {
    using db::FieldType;
    switch (tipo) {
    case FieldType::Integer: case FieldType::Long: case FieldType::Single:
    case FieldType::Double: case FieldType::Currency: case FieldType::Boolean:
    case FieldType::Text: case FieldType::Memo: case FieldType::Date:
        return true;
    default:
        return false;
    }
}

bool booleanoX(const QString& tabella) {
    return tabella.compare(QLatin1String("DESTINAZ"), Qt::CaseInsensitive) == 0 ||
           tabella.compare(QLatin1String("CONTATTI_DITTE"), Qt::CaseInsensitive) == 0;
}

// Blanks only, as the run time's Trim takes them.
QString senzaSpazi(const QString& testo) {
    qsizetype inizio = 0, fine = testo.size();
    while (inizio < fine && testo.at(inizio) == QLatin1Char(' ')) ++inizio;
    while (fine > inizio && testo.at(fine - 1) == QLatin1Char(' ')) --fine;
    return testo.mid(inizio, fine - inizio);
}

QString data(const QVariant& valore) {
    QDate d;
    if (valore.typeId() == QMetaType::QDate) d = valore.toDate();
    else if (valore.typeId() == QMetaType::QDateTime) d = valore.toDateTime().date();
    else d = QDateTime::fromString(valore.toString(), Qt::ISODate).date();
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

[[noreturn]] void rigaNonValida(const RigaStruttura& r, const QString& motivo) {
    throw Error(vb::err::InvalidProcedureCall,
                QStringLiteral("Mappa dei campi IPADSTRUCT, tabella %1 riga %2 (%3): %4")
                    .arg(r.tabella).arg(r.riga).arg(r.campoOrdivo, motivo).toStdString());
}

}  // namespace

QString ValoreIPad(const QString& tabella, const QString& campo, db::FieldType tipo,
                   const QVariant& valore) {
    using db::FieldType;
    const bool vuoto = valore.isNull() || !valore.isValid();
    switch (tipo) {
    case FieldType::Boolean:
        if (booleanoX(tabella)) return literal(!vuoto && valore.toBool() ? "X" : "");
        if (vuoto) return literal(QStringLiteral("0"));
        return literal(valore.toBool() ? "True" : "False");
    case FieldType::Integer: case FieldType::Long:
        return literal(vuoto ? QStringLiteral("0") : QString::number(valore.toLongLong()));
    case FieldType::Single:
        return literal(vuoto ? QStringLiteral("0") : vb::singleText(valore.toFloat()));
    case FieldType::Double: case FieldType::Currency:
        return literal(vuoto ? QStringLiteral("0") : vb::numberText(valore.toDouble()));
    case FieldType::Text: case FieldType::Memo: {
        if (vuoto) return literal({});
        QString testo = common::PulisciTestoSQL(vb::Variant::fromQVariant(valore));
        if (tabella.compare(QLatin1String("VENDITE"), Qt::CaseInsensitive) == 0 &&
            campo.compare(QLatin1String("DITTA"), Qt::CaseInsensitive) != 0)
            testo = senzaSpazi(testo);
        return literal(testo);
    }
    case FieldType::Date:
        return literal(vuoto ? QString() : data(valore));
    default:
        throw Error(vb::err::TypeMismatch,
                    QStringLiteral("Tipo del campo %1.%2 non esportabile").arg(tabella, campo)
                        .toStdString());
    }
}

QString TotaleOrdineIPad(const QVariant& importo, const QVariant& iva) {
    const double totale = (importo.isNull() ? 0.0 : importo.toDouble()) +
                          (iva.isNull() ? 0.0 : iva.toDouble());
    return literal(vb::numberText(totale));
}

QString RigaSvuotaIPad(const QString& tabellaIPad) {
    return QStringLiteral("DELETE FROM ") + tabellaIPad + QLatin1Char(';');
}

QString RigaInserisciIPad(const QString& tabellaIPad, const QStringList& valori) {
    return QStringLiteral("INSERT INTO ") + tabellaIPad + QStringLiteral(" VALUES(") +
           valori.join(QLatin1Char(',')) + QStringLiteral(");");
}

namespace {
[[noreturn]] void senzaRighe(const QString& tabella) {
    throw Error(vb::err::InvalidProcedureCall,
                QStringLiteral("Mappa dei campi IPADSTRUCT: nessuna riga per la tabella %1")
                    .arg(tabella).toStdString());
}
}  // namespace

QString CampiLettiIPad(db::Database& db, const QString& tabella,
                       const QList<RigaStruttura>& righe, const QStringList& extra) {
    if (righe.isEmpty()) senzaRighe(tabella);
    QStringList campi;
    const auto aggiungi = [&](const QString& campo) {
        if (!campi.contains(campo, Qt::CaseInsensitive)) campi << campo;
    };
    for (const RigaStruttura& r : righe) {
        if (r.campoOrdivo == QLatin1String(kMarcatore)) continue;
        // Checked against the table first, so only a field of it is ever named in SQL.
        if (!db.hasField(tabella, r.campoOrdivo))
            rigaNonValida(r, QStringLiteral("il campo non esiste nella tabella"));
        aggiungi(r.campoOrdivo);
    }
    for (const QString& campo : extra) aggiungi(campo);
    QStringList out;
    for (const QString& campo : campi) out << QLatin1Char('[') + campo + QLatin1Char(']');
    return out.join(QStringLiteral(", "));
}

LettoreRigaIPad::LettoreRigaIPad(const QString& tabella, const QList<RigaStruttura>& righe,
                                 const db::Recordset& rs, const QString& codAge)
    : m_tabella(tabella), m_tabellaIPad(TabellaIPad(tabella)), m_codAge(codAge) {
    if (righe.isEmpty()) senzaRighe(tabella);
    const bool vendite = tabella.compare(QLatin1String("VENDITE"), Qt::CaseInsensitive) == 0;
    const bool agenzia = tabella.compare(QLatin1String("AGENZIA"), Qt::CaseInsensitive) == 0;
    for (const RigaStruttura& r : righe) {
        if (r.campoOrdivo == QLatin1String(kMarcatore)) {
            if (!vendite && !agenzia)
                rigaNonValida(r, QStringLiteral("il segnaposto *** vale solo in AGENZIA e VENDITE"));
            m_posizioni.append({-1, db::FieldType::Text, r.campoOrdivo});
            continue;
        }
        const int i = rs.fieldIndex(r.campoOrdivo);
        if (i < 0) rigaNonValida(r, QStringLiteral("il campo non esiste nella tabella"));
        const db::FieldType tipo = rs.field(i).type;
        if (!coperto(tipo)) rigaNonValida(r, QStringLiteral("il tipo del campo non è esportabile"));
        m_posizioni.append({i, tipo, r.campoOrdivo});
    }
    if (vendite) {
        m_importo = rs.fieldIndex(QStringLiteral("IMPORTO_VAL"));
        m_iva = rs.fieldIndex(QStringLiteral("IVA_VAL"));
        if (m_importo < 0 || m_iva < 0)
            rigaNonValida(righe.first(), QStringLiteral("IMPORTO_VAL e IVA_VAL mancano"));
    }
}

QString LettoreRigaIPad::riga(const db::Recordset& rs) const {
    QStringList valori;
    valori.reserve(m_posizioni.size());
    for (const Posizione& p : m_posizioni) {
        if (p.indice >= 0)
            valori << ValoreIPad(m_tabella, p.campo, p.tipo, rs.value(p.indice));
        else if (m_importo >= 0)
            valori << TotaleOrdineIPad(rs.value(m_importo), rs.value(m_iva));
        else
            valori << literal(common::PulisciTestoSQL(vb::Variant(m_codAge)));
    }
    return RigaInserisciIPad(m_tabellaIPad, valori);
}

}  // namespace ordivo::exchange::ipad
