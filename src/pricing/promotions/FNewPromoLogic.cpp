// The manager's list, code proposal, header check and save.
#include "pricing/promotions/FNewPromoLogic.h"

#include "common/IncrementaCodice.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Variant.h"

#include <QDateTime>
#include <QSet>
#include <QStringList>

#include <optional>

namespace ordivo::pricing {
namespace {

// The typed prefix matched as it stands: the pattern characters of LIKE are bracketed.
QString prefissoLike(const QString& testo)
{
    QString out;
    for (const QChar c : testo) {
        // A bracketed pattern character matches only itself: "A#1" becomes "A[#]1*" and finds
        // codes that begin with A#1, not A followed by a digit. Empty text gives a bare "*", which
        // lets through any code.
        if (c == '*' || c == '?' || c == '#' || c == '[') out += '[' + QString(c) + ']';
        else out += c;
    }
    return out + '*';
}

// Gives midnight of the day, so a day bound as a filter limit equals the same day as
// SalvaPromozione stores it. An invalid date becomes a Null value instead of an arbitrary day.
QVariant data(const QDate& d)
{
    return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0), Qt::UTC)) : QVariant();
}

// Empty and unreadable text both give nullopt. ControllaDatiPromozione refuses a header on that
// result, which is what lets SalvaPromozione dereference it without a test.
std::optional<QDate> leggiData(const QString& testo)
{
    if (testo.trimmed().isEmpty()) return std::nullopt;
    const std::optional<double> serial = vb::parseDate(testo.trimmed());
    if (!serial) return std::nullopt;
    return vb::dateOf(*serial);
}

}  // namespace

void ClickIntestazione(OrdinamentoPromo& o, int colonna)
{
    // From column 0 descending, a click on column 1 sorts column 1 descending, and a second click
    // there turns it ascending.
    if (colonna != o.colonna) o.colonna = colonna;
    else o.direzione = o.direzione == QLatin1String("ASC") ? "DESC" : "ASC";
}

QueryPromo QueryCaricaPromozioni(const FiltriPromo& f, OrdinamentoPromo& o)
{
    static const char* const kCampi[] = {"CODICE", "DESCR", "SI_DATA_INI", "DATARIFPROMO"};
    // Written back into the caller's sort, not just used here: ClickIntestazione turns only an
    // exact "ASC" into "DESC", so from an empty direction the first click on the same heading
    // would change nothing.
    if (o.direzione.isEmpty()) o.direzione = QStringLiteral("ASC");
    // A column name can't be bound as a parameter, so it is picked from the fixed list. A column
    // outside 0 to 3 sorts by CODICE.
    const QString campo = QLatin1String(kCampi[o.colonna >= 0 && o.colonna < 4 ? o.colonna : 0]);
    QueryPromo q;
    q.sql = QStringLiteral(
        "SELECT PD.*, IIF(ISNULL(PD.SI_DATA_INI) OR ISNULL(PD.SI_DATA_FINE), NULL, 'dal ' & "
        "FORMAT(PD.SI_DATA_INI,'Short Date') & ' al ' & FORMAT(PD.SI_DATA_FINE,'Short Date')) "
        "AS TAG_DT_SI FROM PROMO_DEFINIZIONI PD");
    // The parameters are positional, so each filter adds its condition and its values together.
    // Adding one without the other would shift every later value onto the wrong question mark.
    QStringList dove;
    if (!f.codCliente.isEmpty()) {
        q.sql += QStringLiteral(" INNER JOIN PROMO_CLIENTI PC ON PD.CODICE=PC.CODICE_PROMO");
        // The test is on COD1 alone, so a promotion reaching the client through a "*" rule with no
        // client code isn't listed.
        dove << QStringLiteral("PC.COD1=?");
        q.parametri << f.codCliente;
    }
    if (f.perCodice) {
        dove << QStringLiteral("PD.CODICE LIKE ?");
        q.parametri << prefissoLike(f.prefisso);
    }
    if (f.perData) {
        // An invalid day is bound as Null, and a comparison with Null is never true, so the list
        // comes out empty instead of unfiltered.
        dove << QStringLiteral("PD.DATARIFPROMO>=? AND PD.DATARIFPROMO<=?");
        q.parametri << data(f.dal) << data(f.al);
    }
    if (!dove.isEmpty()) q.sql += " WHERE " + dove.join(" AND ");
    // The direction is also reduced to one of two fixed words before it enters the SQL text.
    q.sql += " ORDER BY PD." + campo + ' ' + (o.direzione == "DESC" ? "DESC" : "ASC");
    return q;
}

QString PropostaCodice(db::Database& db, const QDate& oggi)
{
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT CODICE FROM PROMO_DEFINIZIONI ORDER BY CODICE"),
        db::RecordsetType::Snapshot);
    QSet<QString> esistenti;
    QString ultimo;
    for (; !rs.eof(); rs.moveNext()) {
        ultimo = rs.value(0).toString();
        // Codes are compared in upper case, so a proposal that differs from a stored code only by
        // case counts as taken.
        esistenti.insert(ultimo.toUpper());
    }
    if (esistenti.isEmpty()) return {};
    const QString anno = QString::number(oggi.year()) + QStringLiteral("-0001");
    QString proposta = common::IncrementaCodice(ultimo);
    // An empty result from IncrementaCodice means the code can't be counted up. The year form,
    // such as 2024-0001, then goes through the same search for a free code.
    if (proposta.isEmpty()) proposta = anno;
    // The text order is not the numeric one (A9 after A10): go on to a free code.
    for (int giri = 0; esistenti.contains(proposta.toUpper()) && giri < 100000; ++giri) {
        // With A10 and A9 stored, A9 is last in text order, so the first proposal is A10. That is
        // taken, and the next turn moves on to A11.
        const QString prossima = common::IncrementaCodice(proposta);
        if (prossima.isEmpty()) return {};
        proposta = prossima;
    }
    return proposta;
}

// The order of the checks matters: Sell In has to be chosen and valid before the extra period is
// compared with its dates. SalvaPromozione repeats none of this, so it must be called only after
// an empty result.
QString ControllaDatiPromozione(const TestataPromo& t)
{
    const PeriodoPromo& si = t.periodi[0];
    const PeriodoPromo& extra = t.periodi[1];
    if (t.codice.isEmpty()) return QStringLiteral("Inserire il codice");
    if (t.descr.isEmpty()) return QStringLiteral("Inserire la descrizione");
    if (t.dataRif.isEmpty() || !leggiData(t.dataRif))
        return QStringLiteral("Inserire la data di riferimento");
    if (!si.selezionato) return QStringLiteral("Occorre impostare il periodo di Sell In");
    if (!si.valido()) return QStringLiteral("Periodo Sell In non valido");
    if (!vb::IsNumeric(vb::Variant(t.tolleranza)))
        return QStringLiteral("Giorni tolleranza non validi");
    // With Sell In from 1 to 31 March, an extra period from 10 to 20 March passes, while 25 March
    // to 5 April is refused because it ends too late. Sharing the first or last day is allowed.
    if (extra.selezionato &&
        !(extra.valido() && extra.ini >= si.ini && extra.ini <= si.fine && extra.fine <= si.fine))
        return QString::fromUtf8("Il periodo Sell In Extra deve essere valido e contenuto "
                                 "completamente all'interno del periodo di Sell In");
    // Sell Out and delivery are optional and need only be valid in themselves. They may fall
    // outside Sell In.
    if (t.periodi[2].selezionato && !t.periodi[2].valido())
        return QStringLiteral("Periodo Sell Out non valido");
    if (t.periodi[3].selezionato && !t.periodi[3].valido())
        return QStringLiteral("Periodo Consegna non valido");
    return {};
}

QString SalvaPromozione(db::Database& db, const TestataPromo& t, bool nuova,
                        const QString& codiceOriginale, const QString& codClienteFiltro)
{
    // A period that isn't selected is stored as two Nulls, even if it still holds dates.
    auto periodo = [&](int i, bool fine) {
        const PeriodoPromo& p = t.periodi[size_t(i)];
        return p.selezionato ? data(fine ? p.fine : p.ini) : QVariant();
    };
    // The fifteen values follow the order of kCampi exactly, since both statements bind them by
    // position. The tolerance loses its decimals, so 2.7 is stored as 2.
    const QVariantList valori{t.codice, t.descr, t.note, int(vb::CDbl(vb::Variant(t.tolleranza))),
                              data(*leggiData(t.dataRif)), t.dinamica, periodo(0, false),
                              periodo(0, true), periodo(1, false), periodo(1, true),
                              periodo(2, false), periodo(2, true), periodo(3, false),
                              periodo(3, true), t.cumula != 0};
    // The INSERT uses this text whole and the UPDATE splits it at comma and space, so the
    // separator must stay exactly that, also across the joined pieces.
    static const QString kCampi = QStringLiteral(
        "CODICE, DESCR, NOTE, GG_TOLLERANZA, DATARIFPROMO, DINAMICA, SI_DATA_INI, SI_DATA_FINE, "
        "SI_DATA_INI_EXTRA, SI_DATA_FINE_EXTRA, SO_DATA_INI, SO_DATA_FINE, CONSEGNA_DATA_INI, "
        "CONSEGNA_DATA_FINE, FLAG_CUMULA_SCONTI");
    try {
        db::Transaction tx(db);
        if (nuova) {
            // The header goes in before its rules, because the rule tables are tied to it by
            // relations.
            db.execute("INSERT INTO PROMO_DEFINIZIONI (" + kCampi +
                           ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       db::ExecuteMode::FailOnError, valori);
            // A promotion made from a client's card reaches that client, else every client;
            // every product, with nothing granted until its rules are edited.
            const bool cliente = !codClienteFiltro.isEmpty();
            db.execute(QStringLiteral("INSERT INTO PROMO_CLIENTI (CODICE_PROMO, TIPO_REGOLA, COD1, "
                                      "COD2) VALUES (?, ?, ?, ?)"),
                       db::ExecuteMode::FailOnError,
                       {t.codice, cliente ? "-" : "*", cliente ? codClienteFiltro : QString(""),
                        QString("")});
            db.execute(QStringLiteral(
                           "INSERT INTO PROMO_PRODOTTI (CODICE_PROMO, TIPO_REGOLA, COD1, COD2, "
                           "SC1, SC2, SC3, SC1_EXTRA, SC2_EXTRA, SC3_EXTRA, SC_MERCE_BASE, "
                           "SC_MERCE_OMAGGI, P_NETTO, SC_MERCE_PERC, SC_MERCE_PERC_MIN, "
                           "P_NETTO_QTAMIN, SC_MERCE_VAL, SC_MERCE_VAL_MIN) VALUES (?, '*', "
                           "'', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"),
                       db::ExecuteMode::FailOnError, {t.codice});
        } else {
            QStringList set;
            for (const QString& c : kCampi.split(", ")) set << c + "=?";
            // The original code is bound as a sixteenth value, after the fifteen of the SET list.
            // Renaming P1 to P2 therefore sets CODICE to P2 on the row still stored as P1.
            db.execute("UPDATE PROMO_DEFINIZIONI SET " + set.join(", ") + " WHERE CODICE=?",
                       db::ExecuteMode::FailOnError, QVariantList(valori) << codiceOriginale);
        }
        tx.commit();
    } catch (const db::Error& e) {
        // Only a taken code becomes a message for the user. Any other database error goes up to
        // the caller, and leaving before the commit means no part of the save stays.
        if (e.number() != db::err::DuplicateKey) throw;
        return QString::fromUtf8("Codice già inserito per qualche altra promozione\r\n\r\n") +
               QString::fromUtf8(e.what());
    }
    return {};
}

}  // namespace ordivo::pricing
