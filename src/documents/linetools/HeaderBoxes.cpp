// Open orders count in the base currency, like the due dates they are added to, and paid amounts
// are read as money: a paid 0,10 must cancel a due 0,10 exactly.
#include "documents/linetools/HeaderBoxes.h"

#include "common/ArrotondaValore.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QVariant>

namespace ordivo::documents {

namespace {

// Turns the text of header boxes into dates, day counts and amounts, and works out a client's
// credit exposure from the database. The text functions keep no state and answer unreadable input
// with an empty result or "0" instead of an error. MostraEsposizioneCliente sums due dates less
// payments, adds open orders when asked, reads the firm's limit and only then decides whether
// there is anything to show. Its database reads run inside ignorandoErrori, so a failed one leaves
// a partial figure and the later steps still run.
QDate leggiData(const QString& testo) {
    const QString t = testo.trimmed();
    for (const char* f : {"dd/MM/yyyy", "d/M/yyyy", "dd/MM/yy", "d/M/yy"}) {
        QDate d = QDate::fromString(t, f);
        if (d.isValid()) {
            // Qt reads a two-digit year as 19xx, so years below 1930 move up a century: "05/03/24"
            // becomes 2024, while "05/03/45" stays 1945. A year typed with four digits is never
            // moved.
            if (QString(f).endsWith("/yy")) d = d.addYears(d.year() < 1930 ? 100 : 0);
            return d;
        }
    }
    return {};
}

// Only ordivo::Error is swallowed; other exceptions still reach the caller. Whatever f changed
// before it failed stays changed.
template <class F> void ignorandoErrori(F&& f) {
    try {
        f();
    } catch (const ordivo::Error&) {
    }
}

// The client's rows, of one firm when one is given.
db::Recordset delCliente(db::Database& main, QString sql, const QString& codCli,
                         const QString& codDitta) {
    QVariantList params{codCli};
    if (!codDitta.isEmpty()) {
        // The statement passed in must end inside its WHERE clause, with the client as its only
        // parameter, for this condition and its value to line up.
        sql += " AND DITTA = ?";
        params << codDitta;
    }
    return main.openRecordset(sql, db::RecordsetType::Snapshot, params);
}

}  // namespace

QString giorniConsegna(const QString& testoConsegna, const QDate& dataDocumento) {
    const QDate consegna = leggiData(testoConsegna);
    if (!consegna.isValid() || !dataDocumento.isValid()) return {};
    // The count is negative when delivery comes before the document: a document of 10/03 delivered
    // on 05/03 gives "-5".
    return QString::number(dataDocumento.daysTo(consegna));
}

std::optional<QDate> consegnaDaGiorni(const QString& giorni, const QDate& dataDocumento) {
    if (!dataDocumento.isValid() || !vb::IsNumeric(vb::Variant(giorni))) return std::nullopt;
    return dataDocumento.addDays(static_cast<qint64>(vb::Val(giorni)));
}

QString importoSpesa(const QString& testo) {
    const vb::Variant v(testo);
    if (!vb::IsNumeric(v)) return "0";
    return vb::CCur(v).toString();
}

QString testoFunzInc(const QString& testo) { return testo.left(kLunghezzaFunzInc); }

Esposizione MostraEsposizioneCliente(db::Database& main, const QString& codCli,
                                     const QString& codDitta, const QVariant& fido,
                                     bool ordiniFido, const QDate& oggi) {
    Esposizione e;
    e.conOrdini = ordiniFido;
    ignorandoErrori([&] { e.fidoTotale = fido.isNull() ? 0 : fido.toDouble(); });
    // Any total limit other than zero drops the firm filter from both the due dates and the orders
    // below.
    const bool tutteDitte = e.fidoTotale != 0;
    vb::Currency dovuto, pagato;
    ignorandoErrori([&] {
        db::Recordset s = delCliente(main, "SELECT IMPORTO, PAGATO, DATPAG FROM PAGAM WHERE "
                                           "CODCLI = ?", codCli, tutteDitte ? QString() : codDitta);
        for (; !s.eof(); s.moveNext()) {
            // Each amount has its own guard, so an unreadable IMPORTO skips that value alone and
            // the row's payment is still counted.
            ignorandoErrori([&] {
                const QVariant imp = s.value("IMPORTO");
                if (!imp.isNull()) dovuto = dovuto + vb::Currency::fromDouble(imp.toDouble());
            });
            ignorandoErrori([&] {
                const QVariant pag = s.value("PAGATO");
                const double p = pag.isNull() ? 0 : pag.toDouble();
                const QVariant dp = s.value("DATPAG");
                // A payment dated after oggi does not count yet, while one with no date counts at
                // once: with 100 due and 40 paid as of tomorrow, the exposure today is still 100.
                if (p != 0 && (dp.isNull() || dp.toDateTime().date() <= oggi))
                    pagato = pagato + vb::Currency::fromDouble(p);
            });
        }
    });
    // Due dates are rounded to two decimals before orders are added: 100 due less 30 paid gives
    // 70, and an open order of 50 makes it 120.
    e.esposizione = common::ArrotondaValore((dovuto - pagato).toDouble(), 2);
    if (ordiniFido) {
        ignorandoErrori([&] {
            db::Recordset o = delCliente(main, "SELECT IMPORTO FROM VENDITE WHERE CODCLI = ? "
                                               "AND STATO = 'A'", codCli,
                                         tutteDitte ? QString() : codDitta);
            for (; !o.eof(); o.moveNext()) {
                const QVariant imp = o.value("IMPORTO");
                if (!imp.isNull()) e.esposizione += imp.toDouble();
            }
        });
    }
    ignorandoErrori([&] {
        // The firm's own limit is read even when the total limit widened the sums to all firms.
        // Should several rows match, the last one read stands.
        db::Recordset r = main.openRecordset("SELECT FIDOBASE FROM CLIDITT WHERE CODCLI = ? AND "
                                             "CODDIT = ?",
                                             db::RecordsetType::Snapshot, {codCli, codDitta});
        for (; !r.eof(); r.moveNext()) {
            const QVariant f = r.value("FIDOBASE");
            e.fidoDitta = f.isNull() ? 0 : f.toDouble();
        }
    });
    e.mostra = e.esposizione > 0 && (e.fidoDitta > 0 || e.fidoTotale > 0);
    return e;
}

QString testoEsposizione(double valore) {
    return vb::Format(vb::Variant(valore), "###,###,###,##0.00");
}

}  // namespace ordivo::documents
