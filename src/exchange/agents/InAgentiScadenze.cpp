// Due dates and collections have keys of their own in each archive: rows are matched by client,
// firm, invoice date, invoice number and due date, and each received key is carried over to
// the main one found or added for it before a link is written.
#include "exchange/agents/InAgentiScadenze.h"

#include "exchange/agents/InAgentiDocumentiCopia.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QHash>

#include <optional>

namespace ordivo::exchange {

namespace {

// Merges received payments in three passes: due dates, collections, then the links between them.
// The first two passes each fill a hash from received key to main key, and the link pass
// translates both ends of a link through these, so it must run last. A received row that gets no
// entry in its hash loses its links too. No error is caught here: a refused value leaves through
// the step to IntegraArchivi, which rolls the whole receive back.
struct MatchFields {
    const char* table;
    const char* key;
    const char* invoiceDate;
    const char* invoiceNumber;
};
// Both tables hold the same invoice date and number under different column names; these two specs
// let matching() serve them both.
constexpr MatchFields kDueDates{"PAGAM", "IDPAG", "DATFAT", "NUMFAT"};
constexpr MatchFields kCollections{"RISOLTI", "IDRIS", "DATAFATTURA", "NFATTURA"};

// Taken over from the agent's copy of a due date, and nothing else of it.
constexpr const char* kPaymentFields[] = {"PAGATO",       "PAGATO_VAL",       "DATPAG",
                                          "ANNOT",        "PARTESALDATA",     "PARTESALDATA_VAL",
                                          "PARTEAPERTA",  "PARTEAPERTA_VAL"};
// Copied as received; the two keys of a link are set apart because they need translating.
constexpr const char* kLinkFields[] = {"IMPORTO", "TIPO", "FATTCONV", "VALUTA", "IMPORTO_VAL"};

using Keys = QHash<qint64, qint64>;  // received key -> main key

// Names a row in error messages by its received key, so it can be found in the agent's package,
// not in the main archive.
QString rowName(const MatchFields& m, const db::Recordset& r)
{
    return QLatin1String(m.key) + QLatin1Char(' ') + r.value(m.key).toString();
}

// The main rows matching the received one, first by key; nothing when a match field is blank.
std::optional<db::Recordset> matching(db::Database& main, const MatchFields& m,
                                      const db::Recordset& r, const QString& columns)
{
    // Two different "nothing" results: nullopt means the row cannot be identified and is to be
    // skipped, while an empty recordset means the main archive has no such row, which makes
    // mergeCollections add it.
    const QVariant client = r.value("CODCLI"), firm = r.value("DITTA");
    const QVariant invoiceDate = r.value(m.invoiceDate), number = r.value(m.invoiceNumber);
    const QVariant due = r.value("SCADENZA");
    for (const QVariant* v : {&client, &firm, &invoiceDate, &number, &due})
        if (isBlank(*v))
            return std::nullopt;
    // Dates as days: a time of day stored by either side does not part two equal due dates.
    const auto day = [](const QVariant& v, int offset) {
        // Midnight of the value's day plus offset. A due date of 31 March 15:20 gives the bounds
        // 31 March 00:00 (included) and 1 April 00:00 (excluded), so any time on 31 March matches.
        return QDateTime(v.toDateTime().date().addDays(offset), QTime(0, 0));
    };
    // Callers read only the first row, so ordering by key makes the lowest key win when several
    // rows match. The columns asked for must include the key, which callers read from the result.
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE CODCLI = ? AND DITTA = ? AND %3 >= ? AND %3 < ? "
                       "AND %4 = ? AND SCADENZA >= ? AND SCADENZA < ? ORDER BY %5")
            .arg(columns, QLatin1String(m.table), QLatin1String(m.invoiceDate),
                 QLatin1String(m.invoiceNumber), QLatin1String(m.key));
    return main.openRecordset(sql, db::RecordsetType::Dynaset,
                              {client, firm, day(invoiceDate, 0), day(invoiceDate, 1), number,
                               day(due, 0), day(due, 1)});
}

// The agent's later payment of a due date both hold; both amounts and dates must be there.
bool paidLater(const db::Recordset& received, const db::Recordset& main)
{
    const QVariant paid = received.value("PAGATO"), paidHere = main.value("PAGATO");
    const QVariant date = received.value("DATPAG"), dateHere = main.value("DATPAG");
    // A due date with no payment date in the main archive therefore keeps its values, even when
    // the agent's copy has one.
    if (paid.isNull() || paidHere.isNull() || date.isNull() || dateHere.isNull())
        return false;
    // Both conditions are needed: 150 paid on 12 March replaces 100 paid on 10 March, but the same
    // amount with a later date, or another amount with an equal date, changes nothing.
    return paid.toDouble() != paidHere.toDouble() && date.toDateTime() > dateHere.toDateTime();
}

Keys mergeDueDates(db::Database& received, db::Database& main, PaymentMergeCount& count)
{
    // Several received keys may lead to one main key, when their rows match the same main row.
    Keys keys;
    QString columns = QStringLiteral("IDPAG");
    for (const char* f : kPaymentFields)
        columns += QStringLiteral(", ") + QLatin1String(f);
    db::Recordset r = received.openRecordset(QStringLiteral("PAGAM"), db::RecordsetType::Snapshot);
    for (; !r.eof(); r.moveNext()) {
        std::optional<db::Recordset> found = matching(main, kDueDates, r, columns);
        if (!found || found->eof())
            continue;
        // Recorded before the payment test, so that a due date whose amounts stay as they are can
        // still receive new links.
        keys.insert(r.value("IDPAG").toLongLong(), found->value("IDPAG").toLongLong());
        if (!paidLater(r, *found))
            continue;
        // The fields written here belong to the dynaset from matching(), which is why its columns
        // list the payment fields besides the key.
        ReceivedRowWriter row(*found, QStringLiteral("PAGAM"), rowName(kDueDates, r));
        found->edit();
        for (const char* f : kPaymentFields)
            row.set(QLatin1String(f), r.value(f));
        row.store();
        ++count.dueDatesUpdated;
    }
    return keys;
}

Keys mergeCollections(db::Database& received, db::Database& main, PaymentMergeCount& count)
{
    Keys keys;
    db::Recordset r =
        received.openRecordset(QStringLiteral("RISOLTI"), db::RecordsetType::Snapshot);
    // Prepared together with the table recordset at the first row to add; a package whose
    // collections are all known opens neither.
    std::optional<ReceivedFields> fields;
    db::Recordset added;
    for (; !r.eof(); r.moveNext()) {
        std::optional<db::Recordset> found = matching(main, kCollections, r, "IDRIS");
        if (!found)
            continue;
        const qint64 receivedKey = r.value("IDRIS").toLongLong();
        if (!found->eof()) {
            // A collection already present is left untouched; only its key is kept for the links.
            keys.insert(receivedKey, found->value("IDRIS").toLongLong());
            continue;
        }
        if (!fields) {
            fields.emplace(main, QStringLiteral("RISOLTI"), r, QStringList{"IDRIS"});
            added = main.openRecordset(QStringLiteral("RISOLTI"), db::RecordsetType::Table);
        }
        ReceivedRowWriter row(added, QStringLiteral("RISOLTI"), rowName(kCollections, r));
        added.addNew();
        row.copy(*fields, r, false);
        // This is the main archive's key for the new row, available once addNew has run; the
        // received IDRIS serves only as the key of the hash.
        const qint64 key = row.value("IDRIS").toLongLong();  // before storing, as for documents
        row.store();
        keys.insert(receivedKey, key);
        ++count.collectionsAdded;
    }
    return keys;
}

// Keeps a repeated receive of the same package from doubling its links. Both arguments are main
// archive keys.
bool linked(db::Database& main, qint64 dueDate, qint64 collection)
{
    db::Recordset rs = main.openRecordset(
        QStringLiteral("SELECT IDPAG FROM PAGAM_RISOLTI WHERE IDPAG = ? AND IDRIS = ?"),
        db::RecordsetType::ForwardOnly, {dueDate, collection});
    return !rs.eof();
}

void mergeLinks(db::Database& received, db::Database& main, const Keys& dueDates,
                const Keys& collections, PaymentMergeCount& count)
{
    db::Recordset r =
        received.openRecordset(QStringLiteral("PAGAM_RISOLTI"), db::RecordsetType::Snapshot);
    db::Recordset added;
    for (; !r.eof(); r.moveNext()) {
        // With 12 -> 340 among the due dates and 7 -> 95 among the collections, the received link
        // 12/7 is written as 340/95.
        const auto dueDate = dueDates.constFind(r.value("IDPAG").toLongLong());
        const auto collection = collections.constFind(r.value("IDRIS").toLongLong());
        // The two end tests must come before linked(), which dereferences both iterators.
        if (dueDate == dueDates.cend() || collection == collections.cend() ||
            linked(main, *dueDate, *collection))
            continue;
        if (!added.isOpen())
            added = main.openRecordset(QStringLiteral("PAGAM_RISOLTI"), db::RecordsetType::Table);
        // The message names the received pair, whereas the row stores the translated one.
        ReceivedRowWriter row(added, QStringLiteral("PAGAM_RISOLTI"),
                              QStringLiteral("IDPAG %1 IDRIS %2")
                                  .arg(r.value("IDPAG").toString(), r.value("IDRIS").toString()));
        added.addNew();
        row.set(QStringLiteral("IDPAG"), *dueDate);
        row.set(QStringLiteral("IDRIS"), *collection);
        for (const char* f : kLinkFields)
            row.set(QLatin1String(f), r.value(f));
        row.store();
        ++count.linksAdded;
    }
}

}  // namespace

PaymentMergeCount IntegraScadenzeIncassi(db::Database& ricevuto, db::Database& principale)
{
    PaymentMergeCount count;
    // The order of these two passes is free, as neither reads the other's keys.
    const Keys dueDates = mergeDueDates(ricevuto, principale, count);
    const Keys collections = mergeCollections(ricevuto, principale, count);
    mergeLinks(ricevuto, principale, dueDates, collections, count);
    return count;
}

PassoIntegrazione passoScadenzeIncassi()
{
    // The options are ignored, so soloNuovi does not hold back the update of known due dates. The
    // counts are dropped here; only direct callers of IntegraScadenzeIncassi see them.
    return [](db::Database& ricevuto, db::Database& principale, const OpzioniRicezione&,
              const Progresso&) { IntegraScadenzeIncassi(ricevuto, principale); };
}

}  // namespace ordivo::exchange
