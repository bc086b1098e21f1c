// Collections linked to due dates: shared collections, applying and undoing a collection,
// deleting a due date.
#include "common/StornaRisoluzionePagamento.h"

#include "common/ArrotondaValore.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Dates.h"

#include <QDateTime>

#include <utility>
#include <vector>

namespace ordivo::common {
namespace {

using db::RecordsetType;

// Only asks whether the query yields a row; no field is read.
bool anyRow(db::Database& db, const QString& sql, const QVariantList& parameters) {
    return !db.openRecordset(sql, RecordsetType::ForwardOnly, parameters).eof();
}

double amount(const db::Recordset& rs, const char* field) {
    return rs.value(QString::fromLatin1(field)).toDouble();  // Null counts 0
}

// Document-currency fields of a due date whose base-currency twin is the field x FATTCONV.
constexpr const char* kTwinFields[] = {"IMPORTO", "PAGATO", "VALPROV", "VALPROVSUB",
                                       "TOTPROV", "TOTPROVSUB", "PARTESALDATA", "PARTEAPERTA"};

// The latest collection date among the due date's other collections; today when none has one.
QVariant lastPaymentDate(db::Database& db, int idPag, int idRis) {
    // The collection being undone is left out by its key because its link row still exists at this
    // point. Max without matching rows still returns one row holding Null, hence the test for both
    // cases.
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT Max(RISOLTI.DATAASS) AS ULTIMA FROM RISOLTI INNER JOIN "
                       "PAGAM_RISOLTI ON RISOLTI.IDRIS = PAGAM_RISOLTI.IDRIS "
                       "WHERE PAGAM_RISOLTI.IDPAG = ? AND PAGAM_RISOLTI.IDRIS <> ?"),
        RecordsetType::Snapshot, {idPag, idRis});
    if (!rs.eof() && !rs.value(0).isNull()) return rs.value(0);
    return vb::toDateTime(vb::Date());
}

// Takes the linked part off in document currency, then derives commissions, state, date and base
// amounts from the result. With a total of 1000, 600 paid and 200 linked, paid becomes 400 and the
// ratio 0.4, so a full commission of 50 gives 20 and the state is "P".
void restoreDueDate(db::Database& db, db::Recordset& due, int idPag, int idRis, double linked) {
    due.edit();
    const double paid = amount(due, "PAGATO_VAL") - linked;
    const double total = amount(due, "IMPORTO_VAL");
    due.setValue("PAGATO_VAL", paid);
    due.setValue("PARTESALDATA_VAL", amount(due, "PARTESALDATA_VAL") - linked);
    due.setValue("PARTEAPERTA_VAL", amount(due, "PARTEAPERTA_VAL") + linked);
    // A zero total has no ratio, so the commission amounts then stay as they are.
    if (total != 0) {
        const double ratio = paid / total;
        due.setValue("VALPROV_VAL", amount(due, "TOTPROV_VAL") * ratio);
        due.setValue("VALPROVSUB_VAL", amount(due, "TOTPROVSUB_VAL") * ratio);
    }
    due.setValue("SALDATA", StatoSaldata(total, paid));
    // With nothing left paid the date is cleared to Null; otherwise it falls back to the remaining
    // collections.
    due.setValue("DATPAG", paid != 0 ? lastPaymentDate(db, idPag, idRis) : QVariant());
    const double factor = amount(due, "FATTCONV");
    // This comes last because it reads back the "_VAL" fields set above; run earlier, it would
    // convert the old amounts.
    for (const char* field : kTwinFields) {
        const QString name = QString::fromLatin1(field);
        due.setValue(name, due.value(name + QStringLiteral("_VAL")).toDouble() * factor);
    }
    due.update();
}

// Lowers a collection's amount by the part it paid on a due date; its base twin follows.
void reduceCollection(db::Database& db, int idRis, double linked) {
    db::Recordset collection = db.openRecordset(
        QStringLiteral("SELECT * FROM RISOLTI WHERE IDRIS = ?"), RecordsetType::Dynaset, {idRis});
    // A link whose collection row is gone is passed over, so the due date can still be put right.
    if (collection.eof()) return;
    collection.edit();
    const double remaining = amount(collection, "IMPORTO_VAL") - linked;
    collection.setValue("IMPORTO_VAL", remaining);
    collection.setValue("IMPORTO", remaining * amount(collection, "FATTCONV"));
    collection.update();
}

}  // namespace

QString StatoSaldata(double importoVal, double pagatoVal) {
    // The sign turns negative totals round so that both kinds compare alike. For -100 with -40
    // paid, 40 is below 100 but above 0, giving "P". A zero total with nothing paid gives "S", and
    // a payment of the opposite sign gives "N".
    const double s = importoVal < 0 ? -1 : 1;
    if (s * pagatoVal >= s * importoVal) return QStringLiteral("S");
    return s * pagatoVal > 0 ? QStringLiteral("P") : QStringLiteral("N");
}

// Works the other way round from restoreDueDate: importo is in base currency and the "_VAL" fields
// are derived by division. It needs due on an updatable row, and touches neither RISOLTI nor
// PAGAM_RISOLTI and opens no transaction, so those are left to the caller.
void ApplicaRisoluzionePagamento(db::Recordset& due, vb::Currency importo,
                                 const QVariant& datPag) {
    const auto money = [&](const char* field) {
        return vb::Currency::fromDouble(amount(due, field));
    };
    const auto cents = [](vb::Currency c) { return ArrotondaValore(c.toDouble(), 2); };
    // Every amount is worked out before edit(), so none is computed from a field already changed.
    const vb::Currency total = money("IMPORTO");
    const vb::Currency paid = money("PAGATO") + importo;
    const vb::Currency zero;
    // Commission is recalculated from the whole amount paid so far, not added to the earlier
    // share: 300 paid of 1000 with a TOTPROV of 50 gives 15. A zero total gives 0 and avoids the
    // division.
    const vb::Currency agency = total == zero ? zero : paid * money("TOTPROV") / total;
    const vb::Currency sub = total == zero ? zero : paid * money("TOTPROVSUB") / total;
    const std::pair<const char*, vb::Currency> parts[] = {
        {"PAGATO", paid},
        {"PARTESALDATA", money("PARTESALDATA") + importo},
        {"PARTEAPERTA", money("PARTEAPERTA") - importo},
        {"VALPROV", agency},
        {"VALPROVSUB", sub}};
    // Twins of a due date without a factor are the base amounts themselves.
    const double stored = amount(due, "FATTCONV");
    // With a factor of 0.5, a base amount of 100 is stored as 200 in its "_VAL" field.
    const double factor = stored == 0 ? 1 : stored;
    due.edit();
    due.setValue("SALDATA", StatoSaldata(cents(total), cents(paid)));
    due.setValue("DATPAG", datPag);
    for (const auto& [field, value] : parts) {
        const QString name = QString::fromLatin1(field);
        due.setValue(name, value.toDouble());
        due.setValue(name + QStringLiteral("_VAL"),
                     factor == 1 ? value.toDouble() : value.toDouble() / factor);
    }
    due.update();
}

// True when a due date other than idPag is also linked to the collection; idPag's own link does
// not count.
bool ControllaRisoluzioneCondivisa(db::Database& db, int idPag, int idRis) {
    return anyRow(db,
                  QStringLiteral("SELECT IDPAG FROM PAGAM_RISOLTI WHERE IDRIS = ? AND IDPAG <> ?"),
                  {idRis, idPag});
}

bool ControllaPagamentoRisolto(db::Database& db, int idPag) {
    return anyRow(db, QStringLiteral("SELECT IDPAG FROM PAGAM_RISOLTI WHERE IDPAG = ?"), {idPag});
}

// Undoes one link between a due date and a collection. A missing link or due date throws before
// any row is changed, and the commit is reached only when all three changes have succeeded.
void StornaRisoluzionePagamento(db::Database& db, int idPag, int idRis) {
    db::Transaction tx(db);
    db::Recordset link = db.openRecordset(
        QStringLiteral("SELECT * FROM PAGAM_RISOLTI WHERE IDPAG = ? AND IDRIS = ?"),
        RecordsetType::Dynaset, {idPag, idRis});
    if (link.eof())
        throw db::Error(db::err::NoCurrentRecord, QStringLiteral("Nessun record corrente."));
    // The amount must be read before the link is deleted, since both the due date and the
    // collection are reduced by it.
    const double linked = amount(link, "IMPORTO_VAL");

    db::Recordset due = db.openRecordset(QStringLiteral("SELECT * FROM PAGAM WHERE IDPAG = ?"),
                                         RecordsetType::Dynaset, {idPag});
    if (due.eof())
        throw db::Error(db::err::NoCurrentRecord, QStringLiteral("Nessun record corrente."));
    restoreDueDate(db, due, idPag, idRis, linked);
    // The collection row stays even if its amount falls to 0; only EliminaScadenza deletes
    // collections.
    reduceCollection(db, idRis, linked);
    db.execute(QStringLiteral("DELETE * FROM PAGAM_RISOLTI WHERE IDPAG = ? AND IDRIS = ?"),
               db::ExecuteMode::FailOnError, {idPag, idRis});
    tx.commit();
}

void EliminaScadenza(db::Database& db, int idPag) {
    db::Transaction tx(db);
    // The links are copied out and the recordset ends with its block, so no cursor is open on
    // PAGAM_RISOLTI while the rows are changed.
    std::vector<std::pair<int, double>> links;
    {
        db::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT IDRIS, IMPORTO_VAL FROM PAGAM_RISOLTI WHERE IDPAG = ?"),
            RecordsetType::Snapshot, {idPag});
        for (; !rs.eof(); rs.moveNext())
            links.emplace_back(rs.value(0).toInt(), rs.value(1).toDouble());
    }
    // A collection of 500 that pays 200 here and 300 elsewhere is lowered to 300, while one that
    // pays only this due date is deleted. Without links the loop does nothing.
    for (const auto& [idRis, linked] : links) {
        // A collection that also pays other due dates stays for them.
        if (ControllaRisoluzioneCondivisa(db, idPag, idRis))
            reduceCollection(db, idRis, linked);
        else
            db.execute(QStringLiteral("DELETE * FROM RISOLTI WHERE IDRIS = ?"),
                       db::ExecuteMode::FailOnError, {idRis});
    }
    // The links go before the due date, so no link row is left naming a deleted one.
    db.execute(QStringLiteral("DELETE * FROM PAGAM_RISOLTI WHERE IDPAG = ?"),
               db::ExecuteMode::FailOnError, {idPag});
    db.execute(QStringLiteral("DELETE * FROM PAGAM WHERE IDPAG = ?"),
               db::ExecuteMode::FailOnError, {idPag});
    tx.commit();
}

}  // namespace ordivo::common
