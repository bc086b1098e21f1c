/*
 * Looks up what a client last paid for a product and how much of it was bought this year and last.
 * MostraUltimeCondizioni reads the product's packaging, loads the matching order rows, sorts them
 * with primaDi and takes the last one that is not the document being edited. Only when such a row
 * exists does it call acquisti for the two yearly sums. Amounts are returned as display text. A
 * destination other than 0 switches both lookups to a join with VENDITE, where the destination is
 * stored.
 */
#include "documents/orders/UltimeCondizioni.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

#include <QDate>

#include <algorithm>
#include <vector>

namespace ordivo::documents {

namespace {

QString formato(const QVariant& valore, const QString& pattern) {
    return vb::Format(vb::Variant::fromQVariant(valore), pattern);
}

// The members follow the column order of the two row queries, because the rows are read by
// position: 0 is DATA, 1 NUMORD, up to 5 SCLIRE_VAL. A change to one SELECT must be made in the
// other and here.
struct RigaTrovata {
    QVariant data;
    QString numord;
    QVariant prezzo, qta, sconto, scontoVal;
};

// Orders by date, then by numeric value, so on the same day "9" comes before "10", which a text
// comparison would reverse. Numbers of equal value, such as "10" and "10/A", fall back to the
// text.
bool primaDi(const RigaTrovata& a, const RigaTrovata& b) {
    const QDateTime da = a.data.toDateTime(), db = b.data.toDateTime();
    if (da != db) return da < db;
    const double na = vb::Val(a.numord), nb = vb::Val(b.numord);
    if (na != nb) return na < nb;
    return a.numord < b.numord;
}

// Sums value and quantity for one period, with both end days included. The placeholders are
// positional, so each parameter list must keep the order of the question marks in its own query.
std::pair<QString, QString> acquisti(db::Database& main, const RichiestaUltimeCondizioni& r,
                                     const QDate& da, const QDate& a) {
    const QString sql = r.dest != 0
        ? QStringLiteral("SELECT sum(DETT_ORD.QTA) AS TotQ, sum(DETT_ORD.NETTOXSTAT) AS TotV "
                         "FROM DETT_ORD INNER JOIN VENDITE ON DETT_ORD.ID_KEY = VENDITE.ID_KEY "
                         "WHERE DETT_ORD.CODCLI=? AND VENDITE.DEST=? AND DETT_ORD.CODPRO=? "
                         "AND DETT_ORD.DITTA=? AND VENDITE.TIPODEP=? AND DETT_ORD.DATA BETWEEN ? AND ?")
        : QStringLiteral("SELECT sum(DETT_ORD.QTA) AS TotQ, sum(DETT_ORD.NETTOXSTAT) AS TotV "
                         "FROM DETT_ORD WHERE CODCLI=? AND CODPRO=? AND DITTA=? AND LIB3=? "
                         "AND DATA BETWEEN ? AND ?");
    const QVariantList params = r.dest != 0
        ? QVariantList{r.codcli, r.dest, r.codpro, r.ditta, r.tipo, da, a}
        : QVariantList{r.codcli, r.codpro, r.ditta, r.tipo, da, a};
    db::Recordset rs = main.openRecordset(sql, db::RecordsetType::Snapshot, params);
    // A period without rows shows a plain zero, not the bare ",00" of the format.
    const auto mostra = [&](const char* campo) {
        // A sum without GROUP BY still returns one row when nothing matches, holding null, so the
        // null test is the one that catches an empty period. Rows that cancel out to 0 also print
        // "0,00".
        const QVariant v = rs.eof() ? QVariant() : rs.value(campo);
        return v.isNull() || v.toDouble() == 0 ? QStringLiteral("0,00") : formato(v, ".00");
    };
    // Value first, quantity second: the callers unpack the pair in that order.
    return {mostra("TotV"), mostra("TotQ")};
}

}  // namespace

std::optional<UltimeCondizioni> MostraUltimeCondizioni(db::Database& main,
                                                      const RichiestaUltimeCondizioni& r,
                                                      ui::Prompter& prompter) {
    if (r.codpro.isEmpty()) {
        prompter.msgBox(QString::fromUtf8("Attenzione!! Non è possibile continuare. Per procedere "
                                          "inserire prima il codice del prodotto."));
        return std::nullopt;
    }
    UltimeCondizioni u;
    {
        db::Recordset rs = main.openRecordset("SELECT * FROM PRODOTTI WHERE CODICE=?",
                                              db::RecordsetType::Snapshot, {r.codpro});
        if (!rs.eof()) {
            // A null field becomes an unset optional, distinct from an empty text, which would be
            // displayed. An unknown product code is no error either: the three stay unset and the
            // search goes on.
            auto testo = [&](const char* campo) -> std::optional<QString> {
                const QVariant v = rs.value(campo);
                if (v.isNull()) return std::nullopt;
                return vb::CStr(vb::Variant::fromQVariant(v));
            };
            u.pallets = testo("PALLET");
            u.strati = testo("STRATI");
            u.giacenza = testo("GIACENZA");
        }
    }
    u.titolo = QStringLiteral("Ultime condizioni praticate per il prodotto: ") + r.codpro;

    const QString sql = r.dest != 0
        ? QStringLiteral("SELECT DETT_ORD.DATA, DETT_ORD.NUMORD, DETT_ORD.PREZZO, DETT_ORD.QTA, "
                         "DETT_ORD.SCONTOTESTO, DETT_ORD.SCLIRE_VAL FROM DETT_ORD INNER JOIN VENDITE "
                         "ON DETT_ORD.ID_KEY = VENDITE.ID_KEY WHERE DETT_ORD.CODPRO=? "
                         "AND DETT_ORD.CODCLI=? AND VENDITE.DEST=? AND VENDITE.TIPODEP=?")
        : QStringLiteral("SELECT DETT_ORD.DATA, DETT_ORD.NUMORD, DETT_ORD.PREZZO, DETT_ORD.QTA, "
                         "DETT_ORD.SCONTOTESTO, DETT_ORD.SCLIRE_VAL FROM DETT_ORD WHERE CODCLI=? "
                         "AND CODPRO=? AND DITTA=? AND LIB3=?");
    // The two lists start in opposite order, product before client with a destination and client
    // before product without, just as their queries do.
    const QVariantList params = r.dest != 0 ? QVariantList{r.codpro, r.codcli, r.dest, r.tipo}
                                            : QVariantList{r.codcli, r.codpro, r.ditta, r.tipo};
    std::vector<RigaTrovata> righe;
    {
        db::Recordset rs = main.openRecordset(sql, db::RecordsetType::Snapshot, params);
        for (; !rs.eof(); rs.moveNext())
            righe.push_back({rs.value(0), rs.value(1).toString(), rs.value(2), rs.value(3),
                             rs.value(4), rs.value(5)});
    }
    // Puts the most recent row at the back. Rows equal on all three keys keep the order in which
    // the query returned them.
    std::stable_sort(righe.begin(), righe.end(), primaDi);
    if (!righe.empty()) {
        const RigaTrovata& ultima = righe.back();
        // The time of day is ignored in the comparison. Without the isValid test, a header with no
        // date would match a row with no date, as two invalid dates are equal.
        const bool delDocumento = ultima.numord == r.numDoc && r.dataDoc.isValid() &&
                                  ultima.data.toDate() == r.dataDoc.toDate();
        if (delDocumento) righe.pop_back();
    }
    // Dropping the row may have emptied the list, so this test comes after it. On this path
    // trovato stays false and the yearly figures stay empty.
    if (righe.empty()) {
        u.ultNonTrov = kNonTrovatoInOrdini;
        return u;
    }
    const RigaTrovata& riga = righe.back();
    u.trovato = true;
    u.ultPre = formato(riga.prezzo, ".00") + QLatin1Char(' ');
    u.ultQta = formato(riga.qta, ".00") + QLatin1Char(' ');
    u.ultData = riga.data.isNull() ? QString() : vb::CStr(vb::Variant::fromQVariant(riga.data));
    u.ultSco = riga.sconto.toString();
    u.ultScoVal = formato(riga.scontoVal, "##.00") + QLatin1Char(' ');
    // The day is read once, so both periods agree on the year even around midnight. In March of
    // year Y they run from 1 January of Y to today, and over the whole of Y - 1.
    const QDate oggi = vb::today();
    std::tie(u.valAC, u.qAC) = acquisti(main, r, QDate(oggi.year(), 1, 1), oggi);
    std::tie(u.valAP, u.qAP) = acquisti(main, r, QDate(oggi.year() - 1, 1, 1), QDate(oggi.year() - 1, 12, 31));
    return u;
}

}  // namespace ordivo::documents
