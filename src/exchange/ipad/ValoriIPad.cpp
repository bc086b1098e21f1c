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

#include <algorithm>
#include <cmath>

namespace ordivo::exchange::ipad {

namespace {

// Turns archive values into SQL text literals and whole rows into INSERT lines for the app's
// tables. A table's map rows first go through CampiLettiIPad, which gives the select list; a
// LettoreRigaIPad built on the opened recordset then fixes each field's index and type, and its
// riga writes one line per current row. Values pass through aggiungiValore, whether they come from
// riga or from ValoreIPad, so the rules by type stand in one place. The lines carry no column
// names, so the order of the map rows must match the app's columns.
QString literal(const QString& testo) { return QLatin1Char('\'') + testo + QLatin1Char('\''); }

// Must list the same types as the switch in aggiungiValore: a type accepted here but not there
// would fail only at the first row instead of in the constructor.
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

// The calendar date as 'YYYY-MM-DD', written straight into the line.
void aggiungiData(QString& out, const QVariant& valore) {
    QDate d;
    // A text value is read as an ISO date. A value that gives no valid date adds nothing, which
    // leaves '' in the line.
    if (valore.typeId() == QMetaType::QDate) d = valore.toDate();
    else if (valore.typeId() == QMetaType::QDateTime) d = valore.toDateTime().date();
    else d = QDateTime::fromString(valore.toString(), Qt::ISODate).date();
    if (!d.isValid()) return;
    // The digit writer below has room for four digits and no sign, so years outside 1 to 9999 are
    // left to Qt.
    if (d.year() < 1 || d.year() > 9999) {
        out += d.toString(QStringLiteral("yyyy-MM-dd"));
        return;
    }
    // Fills the digits from the right and pads with zeros: month 3 with quante 2 gives "03".
    // quante may not exceed the 4 places of c.
    const auto cifre = [&out](int n, int quante) {
        char c[4];
        for (int i = quante - 1; i >= 0; --i, n /= 10) c[i] = char('0' + n % 10);
        for (int i = 0; i < quante; ++i) out += QLatin1Char(c[i]);
    };
    cifre(d.year(), 4);
    out += QLatin1Char('-');
    cifre(d.month(), 2);
    out += QLatin1Char('-');
    cifre(d.day(), 2);
}

// Whether the text needs the SQL cleaning: an apostrophe, a carriage return or a double quote.
bool daPulire(const QString& testo) {
    for (const QChar c : testo)
        if (c == QChar(39) || c == QChar(13) || c == QChar(34)) return true;
    return false;
}

// Appended, with its leading and trailing blanks left out when rifila (blanks only, as the run
// time's Trim takes them).
void aggiungiTesto(QString& out, QStringView testo, bool rifila) {
    if (rifila) {
        // For "  ab " inizio stops at 2 and fine at 4, which leaves "ab". A text of blanks alone
        // ends with both equal and gives an empty text.
        qsizetype inizio = 0, fine = testo.size();
        while (inizio < fine && testo.at(inizio) == QLatin1Char(' ')) ++inizio;
        while (fine > inizio && testo.at(fine - 1) == QLatin1Char(' ')) --fine;
        testo = testo.sliced(inizio, fine - inizio);
    }
    out += testo;
}

// A whole number below 10^15 has no other text of its own.
void aggiungiNumero(QString& out, double v) {
    // The bound also keeps the value well inside qint64, so the cast is exact: 12.0 gives "12",
    // while 12.5 goes on to numberText.
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
        out += QString::number(qint64(v));
        return;
    }
    out += vb::numberText(v);
}

// One value between apostrophes appended to out; false for a type the rules do not cover.
bool aggiungiValore(QString& out, db::FieldType tipo, bool booleanoX, bool rifila,
                    const QVariant& valore) {
    using db::FieldType;
    const bool vuoto = valore.isNull() || !valore.isValid();
    // Written before the type is known, so out keeps a lone apostrophe when the result is false.
    // Both callers then throw and drop the string.
    out += QLatin1Char('\'');
    switch (tipo) {
    case FieldType::Boolean:
        // Here an empty value and false both give ''. In the other tables they differ: an empty
        // one gives '0', false gives 'False'.
        if (booleanoX) out += !vuoto && valore.toBool() ? QLatin1String("X") : QLatin1String("");
        else if (vuoto) out += QLatin1Char('0');
        else out += valore.toBool() ? QLatin1String("True") : QLatin1String("False");
        break;
    case FieldType::Integer: case FieldType::Long:
        if (vuoto) out += QLatin1Char('0');
        else out += QString::number(valore.toLongLong());
        break;
    case FieldType::Single:
        if (vuoto) out += QLatin1Char('0');
        else out += vb::singleText(valore.toFloat());
        break;
    case FieldType::Double: case FieldType::Currency:
        if (vuoto) out += QLatin1Char('0');
        else aggiungiNumero(out, valore.toDouble());
        break;
    case FieldType::Text: case FieldType::Memo:
        if (vuoto) break;
        if (valore.typeId() == QMetaType::QString) {
            // The type was checked just above, so the cast is valid, and it reads the text without
            // copying it.
            const QString& testo = *static_cast<const QString*>(valore.constData());
            if (!daPulire(testo)) {
                aggiungiTesto(out, testo, rifila);
                break;
            }
        }
        // Trimming comes after the cleaning, so blanks the cleaning leaves at either end go too.
        aggiungiTesto(out, common::PulisciTestoSQL(vb::Variant::fromQVariant(valore)), rifila);
        break;
    case FieldType::Date:
        if (!vuoto) aggiungiData(out, valore);
        break;
    default:
        return false;
    }
    out += QLatin1Char('\'');
    return true;
}

// Trims the fields of VENDITE except DITTA, whose blanks stay as the archive holds them.
bool rifilaIn(const QString& tabella, const QString& campo) {
    return tabella.compare(QLatin1String("VENDITE"), Qt::CaseInsensitive) == 0 &&
           campo.compare(QLatin1String("DITTA"), Qt::CaseInsensitive) != 0;
}

[[noreturn]] void rigaNonValida(const RigaStruttura& r, const QString& motivo) {
    throw Error(vb::err::InvalidProcedureCall,
                QStringLiteral("Mappa dei campi IPADSTRUCT, tabella %1 riga %2 (%3): %4")
                    .arg(r.tabella).arg(r.riga).arg(r.campoOrdivo, motivo).toStdString());
}

}  // namespace

QString ValoreIPad(const QString& tabella, const QString& campo, db::FieldType tipo,
                   const QVariant& valore) {
    QString out;
    if (!aggiungiValore(out, tipo, booleanoX(tabella), rifilaIn(tabella, campo), valore))
        throw Error(vb::err::TypeMismatch,
                    QStringLiteral("Tipo del campo %1.%2 non esportabile").arg(tabella, campo)
                        .toStdString());
    return out;
}

// Net 10 and VAT 2.5 give '12,5'; with both empty the total is 0.
QString TotaleOrdineIPad(const QVariant& importo, const QVariant& iva) {
    const double totale = (importo.isNull() ? 0.0 : importo.toDouble()) +
                          (iva.isNull() ? 0.0 : iva.toDouble());
    return literal(vb::numberText(totale));
}

QString RigaSvuotaIPad(const QString& tabellaIPad) {
    return QStringLiteral("DELETE FROM ") + tabellaIPad + QLatin1Char(';');
}

// The values are joined as they come, so each must already be a literal such as ValoreIPad
// returns, one per column of the table and in column order.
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
        // Compared without regard to case, so a field named by a map row and again in extra is
        // read once, at its first place.
        if (!campi.contains(campo, Qt::CaseInsensitive)) campi << campo;
    };
    for (const RigaStruttura& r : righe) {
        // The marker names no field. For VENDITE, IMPORTO_VAL and IVA_VAL must therefore come in
        // through other map rows or extra, or the LettoreRigaIPad constructor throws.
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

// Field positions are taken from rs here and used again by riga, so the recordset passed to riga
// must have the same select list in the same order.
LettoreRigaIPad::LettoreRigaIPad(const QString& tabella, const QList<RigaStruttura>& righe,
                                 const db::Recordset& rs, const QString& codAge)
    : m_tabella(tabella), m_tabellaIPad(TabellaIPad(tabella)), m_codAge(codAge),
      m_agente(literal(common::PulisciTestoSQL(vb::Variant(codAge)))),
      m_booleanoX(booleanoX(tabella)) {
    if (righe.isEmpty()) senzaRighe(tabella);
    const bool vendite = tabella.compare(QLatin1String("VENDITE"), Qt::CaseInsensitive) == 0;
    const bool agenzia = tabella.compare(QLatin1String("AGENZIA"), Qt::CaseInsensitive) == 0;
    for (const RigaStruttura& r : righe) {
        if (r.campoOrdivo == QLatin1String(kMarcatore)) {
            if (!vendite && !agenzia)
                rigaNonValida(r, QStringLiteral("il segnaposto *** vale solo in AGENZIA e VENDITE"));
            m_posizioni.append({-1, db::FieldType::Text, r.campoOrdivo, false});
            continue;
        }
        const int i = rs.fieldIndex(r.campoOrdivo);
        if (i < 0) rigaNonValida(r, QStringLiteral("il campo non esiste nella tabella"));
        const db::FieldType tipo = rs.field(i).type;
        if (!coperto(tipo)) rigaNonValida(r, QStringLiteral("il tipo del campo non è esportabile"));
        m_posizioni.append({i, tipo, r.campoOrdivo, rifilaIn(tabella, r.campoOrdivo)});
    }
    // Looked up for VENDITE alone, so an m_importo of 0 or more later tells riga that the marker
    // stands for the order total.
    if (vendite) {
        m_importo = rs.fieldIndex(QStringLiteral("IMPORTO_VAL"));
        m_iva = rs.fieldIndex(QStringLiteral("IVA_VAL"));
        if (m_importo < 0 || m_iva < 0)
            rigaNonValida(righe.first(), QStringLiteral("IMPORTO_VAL e IVA_VAL mancano"));
    }
}

QString LettoreRigaIPad::riga(const db::Recordset& rs) const {
    // One string per line, grown once: a row's values are appended where they go.
    QString out;
    out.reserve(m_lunghezza + 64);
    out += QStringLiteral("INSERT INTO ") + m_tabellaIPad + QStringLiteral(" VALUES(");
    bool primo = true;
    for (const Posizione& p : m_posizioni) {
        if (!primo) out += QLatin1Char(',');
        primo = false;
        if (p.indice >= 0) {
            // A false result cannot be written, so ValoreIPad is called with the same type just to
            // throw the error that names the field.
            if (!aggiungiValore(out, p.tipo, m_booleanoX, p.rifila, rs.value(p.indice)))
                out += ValoreIPad(m_tabella, p.campo, p.tipo, rs.value(p.indice));  // throws
        } else if (m_importo >= 0) {
            out += TotaleOrdineIPad(rs.value(m_importo), rs.value(m_iva));
        } else {
            // Only AGENZIA gets here: the constructor refuses the marker in other tables, and
            // VENDITE took the branch above.
            out += m_agente;
        }
    }
    out += QStringLiteral(");");
    // Changed inside a const method without a lock, so one reader must not serve two threads at
    // once.
    m_lunghezza = std::max(m_lunghezza, out.size());
    return out;
}

}  // namespace ordivo::exchange::ipad
