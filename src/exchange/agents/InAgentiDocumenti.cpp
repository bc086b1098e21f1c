// Documents are only ever added: a received one the main archive already holds (by number, by
// amount, or by the agent's own number once renumbered) is skipped whole, rows and all.
#include "exchange/agents/InAgentiDocumenti.h"

#include "exchange/agents/InAgentiDocumentiCopia.h"

#include "common/ArrotondaValore.h"
#include "common/ContatoriDocumenti.h"
#include "common/IncrementaCodice.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

#include <initializer_list>
#include <optional>

namespace ordivo::exchange {

namespace {

struct DocumentKind {
    const char* header;
    const char* rows;
    const char* firm;
    const char* number;
    const char* amount;
    bool orders;
};
constexpr DocumentKind kOrders{"VENDITE", "DETT_ORD", "DITTA", "NUMORD", "IMPORTO", true};
constexpr DocumentKind kInvoices{"FATTURE", "DETT_FAT", "CODDITTA", "NUMFAT", "IMP1", false};

// Row fields naming another document by its key: a package's key means nothing here.
struct LinkField {
    const char* field;
    bool toOrders;  // VENDITE.ID_KEY, else FATTURE.ID_KEY
};
constexpr LinkField kOrderRowLinks[] = {{"ID_OFF", true}, {"ID_KEY_GREGGIO", true}};
constexpr LinkField kOrderRowInvoice{"ID_FAT", false};
constexpr LinkField kInvoiceRowOrder{"ID_ORD", true};

// "field = ?", or for a blank text the field empty or Null: texts are stored without Nulls,
// so a document an earlier receive added holds "" where the package holds Null.
void sameText(QString& where, QVariantList& params, const char* field, const QVariant& v)
{
    const QString f = QLatin1String(field);
    if (isBlank(v)) {
        where += QStringLiteral(" AND (%1 IS NULL OR %1 = '')").arg(f);
    } else {
        where += QStringLiteral(" AND %1 = ?").arg(f);
        params << v;
    }
}

bool cents(const QVariant& a, const QVariant& b)
{
    return common::ArrotondaValore(a.toDouble(), 2) == common::ArrotondaValore(b.toDouble(), 2);
}

// A link as this archive must hold it: the key of the document added for it, none when that
// document was not added by this receive; the values that name no document (0, -1) stay.
bool namesDocument(const QVariant& v)
{
    return !v.isNull() && v.toLongLong() > 0;
}

QVariant translated(const QVariant& v, const QHash<qint64, qint64>& keys)
{
    if (!namesDocument(v))
        return v;
    const auto it = keys.constFind(v.toLongLong());
    return it == keys.cend() ? QVariant() : QVariant(*it);
}

// Sets the links of the rows of the documents added from the keys of this receive. Each row
// is walked once, so a key already set is never taken for a package's key.
void translateRowLinks(db::Database& main, const char* table, const QList<qint64>& documents,
                       std::initializer_list<LinkField> links, const ReceivedDocumentKeys& keys)
{
    QStringList fields;
    for (const LinkField& l : links)
        fields << QLatin1String(l.field);
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE ID_KEY = ?")
                            .arg(fields.join(QStringLiteral(", ")), QLatin1String(table));
    for (const qint64 document : documents) {
        db::Recordset rs = main.openRecordset(sql, db::RecordsetType::Dynaset, {document});
        for (; !rs.eof(); rs.moveNext()) {
            bool named = false;
            for (int i = 0; i < rs.fieldCount(); ++i)
                named = named || namesDocument(rs.value(i));
            if (!named)
                continue;
            rs.edit();
            int i = 0;
            for (const LinkField& l : links) {
                const QHash<qint64, qint64>& added = l.toOrders ? keys.orders : keys.invoices;
                rs.setValue(i, translated(rs.value(i), added));
                ++i;
            }
            rs.update();
        }
    }
}

class DocumentImport {
public:
    DocumentImport(db::Database& received, db::Database& main, const DocumentKind& kind,
                   const DocumentImportOptions& options, ReceivedDocumentKeys& keys)
        : m_received(received), m_main(main), m_kind(kind), m_options(options), m_keys(keys),
          m_renumber(options.renumber && kind.orders)
    {
    }
    DocumentImportCount run();

private:
    bool skipped(const db::Recordset& h);
    bool sameNumber(const db::Recordset& h);
    bool sameAmount(const db::Recordset& h);
    bool agentNumberTaken(const db::Recordset& h);
    bool firmKnown(const QVariant& firm);
    QString nextNumber(const QString& firm);
    void add(const db::Recordset& h);
    qint64 storeHeader(const db::Recordset& h, const std::optional<QString>& number);
    void storeSummary(const db::Recordset& h);
    bool storeRows(const QVariant& receivedKey, qint64 key, const std::optional<QString>& number);
    QHash<qint64, qint64>& keysOf(bool orders) { return orders ? m_keys.orders : m_keys.invoices; }

    db::Database& m_received;
    db::Database& m_main;
    const DocumentKind& m_kind;
    DocumentImportOptions m_options;
    ReceivedDocumentKeys& m_keys;
    bool m_renumber;
    db::Recordset m_headers, m_rows;
    std::optional<ReceivedFields> m_headerFields, m_rowFields;
    QList<qint64> m_withOrderLinks;  // added orders whose rows name an order of the package
    DocumentImportCount m_count;
};

bool DocumentImport::sameNumber(const db::Recordset& h)
{
    QString where = QStringLiteral("DATA = ?");
    QVariantList params{h.value("DATA")};
    sameText(where, params, "CODCLI", h.value("CODCLI"));
    sameText(where, params, m_kind.number, h.value(m_kind.number));
    sameText(where, params, m_kind.firm, h.value(m_kind.firm));
    if (m_kind.orders)
        sameText(where, params, "TIPODEP", h.value("TIPODEP"));
    db::Recordset rs = m_main.openRecordset(
        QStringLiteral("SELECT ID_KEY FROM %1 WHERE ").arg(QLatin1String(m_kind.header)) + where,
        db::RecordsetType::ForwardOnly, params);
    return !rs.eof();
}

// Compared to the cent: the same order sent again carries its amount through two archives.
bool DocumentImport::sameAmount(const db::Recordset& h)
{
    const QVariant amount = h.value(m_kind.amount);
    if (amount.isNull())
        return false;
    const QString field = QLatin1String(m_kind.amount);
    QString where = QStringLiteral("DATA = ? AND %1 IS NOT NULL").arg(field);
    QVariantList params{h.value("DATA")};
    sameText(where, params, "CODCLI", h.value("CODCLI"));
    sameText(where, params, m_kind.firm, h.value(m_kind.firm));
    if (m_kind.orders)
        sameText(where, params, "TIPODEP", h.value("TIPODEP"));
    db::Recordset rs = m_main.openRecordset(
        QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(field, QLatin1String(m_kind.header)) +
            where,
        db::RecordsetType::ForwardOnly, params);
    for (; !rs.eof(); rs.moveNext())
        if (cents(rs.value(0), amount))
            return true;
    return false;
}

// A renumbered order keeps the agent's number nowhere but in COD_AGENTE: an order or offer
// of that client, day and firm already bearing either number is taken as this one.
bool DocumentImport::agentNumberTaken(const db::Recordset& h)
{
    QVariantList numbers;
    for (const char* f : {"NUMORD", "COD_AGENTE"})
        if (!isBlank(h.value(f)))
            numbers << h.value(f);
    if (numbers.isEmpty())
        return false;
    QString where = QStringLiteral("DATA = ?");
    QVariantList params{h.value("DATA")};
    sameText(where, params, "CODCLI", h.value("CODCLI"));
    sameText(where, params, "DITTA", h.value("DITTA"));
    where += numbers.size() == 1 ? QStringLiteral(" AND NUMORD = ?")
                                 : QStringLiteral(" AND (NUMORD = ? OR NUMORD = ?)");
    params << numbers;
    db::Recordset rs =
        m_main.openRecordset(QStringLiteral("SELECT ID_KEY FROM VENDITE WHERE ") + where,
                             db::RecordsetType::ForwardOnly, params);
    return !rs.eof();
}

bool DocumentImport::firmKnown(const QVariant& firm)
{
    db::Recordset rs = m_main.openRecordset(QStringLiteral("SELECT COD FROM FORNIT WHERE COD = ?"),
                                            db::RecordsetType::ForwardOnly, {firm});
    return !rs.eof();
}

QString DocumentImport::nextNumber(const QString& firm)
{
    const QString last = common::firmCounter(m_main, "ULTNUM", firm);
    const QString next = common::IncrementaCodice(last);
    // An order without a number could be neither found nor printed.
    if (next.isEmpty())
        throw db::Error(db::err::InvalidOperation,
                        QStringLiteral("Tabella FORNIT, ditta %1, campo ULTNUM: il numero \"%2\" "
                                       "non ha un successivo.")
                            .arg(firm, last));
    return next;
}

bool DocumentImport::skipped(const db::Recordset& h)
{
    if (isBlank(h.value(m_kind.firm)))
        return true;
    if (h.value("DATA").isNull())  // nothing to test it by
        return true;
    if (sameNumber(h) || sameAmount(h))
        return true;
    return m_renumber && (agentNumberTaken(h) || !firmKnown(h.value("DITTA")));
}

qint64 DocumentImport::storeHeader(const db::Recordset& h, const std::optional<QString>& number)
{
    if (!m_headerFields)
        m_headerFields.emplace(m_main, QLatin1String(m_kind.header), h,
                               QStringList{"ID_KEY", "NUMORD", "COD_AGENTE"});
    const QVariant receivedKey = h.value("ID_KEY");
    ReceivedRowWriter row(m_headers, QLatin1String(m_kind.header),
                          QStringLiteral("ID_KEY ") + receivedKey.toString());
    m_headers.addNew();
    row.copy(*m_headerFields, h, true);
    row.set("NUMORD", number ? QVariant(*number) : textOrEmpty(h.value("NUMORD")));
    row.set("COD_AGENTE", textOrEmpty(h.value("NUMORD")));
    // Read before storing: moving to the stored row would read the whole table.
    const qint64 key = row.value("ID_KEY").toLongLong();
    row.store();
    return key;
}

void DocumentImport::storeSummary(const db::Recordset& h)
{
    m_main.execute(QStringLiteral("INSERT INTO RIEPORD (DATA, CODCLI, CODDIT, CODAGE, IMPORTO) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   db::ExecuteMode::FailOnError,
                   {h.value("DATA"), textOrEmpty(h.value("CODCLI")), h.value(m_kind.firm),
                    h.value("CODAGE"), h.value(m_kind.amount)});
}

// Returns whether a row names another order of the package, to be set once all are added.
bool DocumentImport::storeRows(const QVariant& receivedKey, qint64 key,
                               const std::optional<QString>& number)
{
    db::Recordset from = m_received.openRecordset(
        QStringLiteral("SELECT * FROM %1 WHERE ID_KEY = ?").arg(QLatin1String(m_kind.rows)),
        db::RecordsetType::ForwardOnly, {receivedKey});
    if (from.eof())
        return false;
    if (!m_rowFields) {
        QStringList leftOut{"ID_KEY"};
        if (m_renumber)
            leftOut << "NUMORD";
        m_rowFields.emplace(m_main, QLatin1String(m_kind.rows), from, leftOut);
    }
    if (!m_rows.isOpen())
        m_rows = m_main.openRecordset(QLatin1String(m_kind.rows), db::RecordsetType::Table);
    bool orderLinks = false, invoiceLinks = false;
    const QString rowName = QStringLiteral("ID_KEY ") + receivedKey.toString();
    for (; !from.eof(); from.moveNext()) {
        ReceivedRowWriter row(m_rows, QLatin1String(m_kind.rows), rowName);
        m_rows.addNew();
        row.copy(*m_rowFields, from, true);
        row.set("ID_KEY", key);
        if (number)
            row.set("NUMORD", *number);
        if (m_kind.orders) {
            for (const LinkField& l : kOrderRowLinks)
                orderLinks = orderLinks || namesDocument(from.value(l.field));
            // The invoices come after the orders; without an invoice run there is none to name.
            const QVariant invoice = from.value(kOrderRowInvoice.field);
            if (!m_options.invoicesFollow)
                row.set(kOrderRowInvoice.field, translated(invoice, m_keys.invoices));
            invoiceLinks = invoiceLinks || namesDocument(invoice);
        } else {
            const char* f = kInvoiceRowOrder.field;
            row.set(f, translated(from.value(f), m_keys.orders));
        }
        row.store();
    }
    if (invoiceLinks && m_options.invoicesFollow)
        m_keys.ordersNamingInvoices << key;
    return orderLinks;
}

void DocumentImport::add(const db::Recordset& h)
{
    std::optional<QString> number;
    const QString firm = h.value(m_kind.firm).toString();
    if (m_renumber)
        number = nextNumber(firm);
    const qint64 key = storeHeader(h, number);
    storeSummary(h);
    if (number)
        common::advanceFirmCounter(m_main, "ULTNUM", firm, *number);
    const QVariant receivedKey = h.value("ID_KEY");
    keysOf(m_kind.orders).insert(receivedKey.toLongLong(), key);
    if (storeRows(receivedKey, key, number))
        m_withOrderLinks << key;
    ++m_count.added;
}

DocumentImportCount DocumentImport::run()
{
    if (m_options.emptySummary)
        m_main.execute(QStringLiteral("DELETE FROM RIEPORD"), db::ExecuteMode::FailOnError);
    db::Recordset received = m_received.openRecordset(QLatin1String(m_kind.header),
                                                      db::RecordsetType::Snapshot);
    m_count.received = received.recordCount();
    m_headers = m_main.openRecordset(QLatin1String(m_kind.header), db::RecordsetType::Table);
    for (; !received.eof(); received.moveNext())
        if (!skipped(received))
            add(received);
    if (m_kind.orders) {
        // An offer may follow the order made from it in the package.
        translateRowLinks(m_main, m_kind.rows, m_withOrderLinks,
                          {kOrderRowLinks[0], kOrderRowLinks[1]}, m_keys);
    } else {
        translateRowLinks(m_main, kOrders.rows, m_keys.ordersNamingInvoices, {kOrderRowInvoice},
                          m_keys);
        m_keys.ordersNamingInvoices.clear();
    }
    return m_count;
}

}  // namespace

DocumentImportCount ImportaDocumentiRicevuti(db::Database& ricevuto, db::Database& principale,
                                             const QString& tipo,
                                             const DocumentImportOptions& opzioni,
                                             ReceivedDocumentKeys& chiavi)
{
    const DocumentKind& kind = tipo == QLatin1String(kTipoFatture) ? kInvoices : kOrders;
    return DocumentImport(ricevuto, principale, kind, opzioni, chiavi).run();
}

PassoIntegrazione passoDocumenti(const QString& tipo, std::shared_ptr<ReceivedDocumentKeys> chiavi)
{
    return [tipo, chiavi](db::Database& ricevuto, db::Database& principale,
                          const OpzioniRicezione& opzioni, const Progresso&) {
        const bool ordini = tipo != QLatin1String(kTipoFatture);
        DocumentImportOptions o;
        o.renumber = opzioni.rinumera && ordini;
        // Emptied once per receive, so the summary lists orders and invoices alike.
        o.emptySummary = ordini || !opzioni.gruppi.at(kOrdini);
        o.invoicesFollow = ordini && opzioni.gruppi.at(kFatture);
        ImportaDocumentiRicevuti(ricevuto, principale, tipo, o, *chiavi);
    };
}

namespace {

int rowsIn(db::Database& db, const char* table)
{
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT COUNT(*) AS N FROM %1").arg(QLatin1String(table)),
        db::RecordsetType::ForwardOnly);
    return rs.value(0).toInt();
}

}  // namespace

QString testoImportati(db::Database& ricevuto, db::Database& principale,
                       const OpzioniRicezione& opzioni)
{
    const bool ordini = opzioni.gruppi.at(kOrdini), fatture = opzioni.gruppi.at(kFatture);
    if (!ordini && !fatture)
        return {};
    // Every run of the receive stood or fell together: RIEPORD holds one row per document added.
    const int added = rowsIn(principale, "RIEPORD");
    const int received = (ordini ? rowsIn(ricevuto, kOrders.header) : 0) +
                         (fatture ? rowsIn(ricevuto, kInvoices.header) : 0);
    return QStringLiteral("\r\rImportati %1 documenti su %2.").arg(added).arg(received);
}

bool riepilogoDaMostrare(db::Database& principale, const OpzioniRicezione& opzioni)
{
    if (!opzioni.gruppi.at(kOrdini) && !opzioni.gruppi.at(kFatture))
        return false;
    return rowsIn(principale, "RIEPORD") > 0;
}

}  // namespace ordivo::exchange
