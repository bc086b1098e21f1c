// Recalculation of an order, offer or invoice: every row's prices, amounts and commissions,
// then the header totals.
#include "documents/engine/RicalcolaDocumento.h"

#include "documents/engine/ApplicaClassiProvvigione.h"
#include "documents/engine/DocumentTotalsSteps.h"
#include "documents/engine/RowAmountSteps.h"
#include "documents/engine/RowCommissionSteps.h"
#include "documents/engine/RowPriceSteps.h"

#include "common/ArrotondaValore.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/RecountHooks.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

namespace ordivo::documents {

namespace {

// Header reads that fail leave the value as it was, as every step of the run does.
template <typename F>
void tryRead(F&& read)
{
    try {
        read();
    } catch (const ordivo::Error&) {
    }
}

// A header number handed to use, as headerNumber reads it. A missing or Null field fails that
// read: it is left out before any error is made, as most headers leave their rates empty.
template <typename F>
void readNumber(const db::Recordset& h, const char* name, F&& use)
{
    const int i = h.fieldIndex(QLatin1String(name));
    if (i < 0)
        return;
    const QVariant v = h.value(i);
    if (v.isNull())
        return;
    tryRead([&] { use(vb::CDbl(vb::Variant::fromQVariant(v))); });
}

// The fields of a document row the steps read or write (the commission classes' own included):
// the rows are opened with these only, in the table's order, as reading the others costs most
// of the opening and no step asks for them.
const char* const kRowFields[] = {
    "CODCLI", "CODPRO", "CONFEZIONE", "COSTO_VAL", "DITTA", "IMPFAB_VAL", "IMPNETTO_VAL",
    "IMPORTO", "IMPORTO_VAL", "IMPPAGE", "IMPPSUBAGE", "IVA", "LIB1", "LIB2", "LINEA",
    "MODMANUALE", "NETTOXSTAT", "NOPROVTOT", "NOSCONTO", "PALLET", "PESO", "PREMIOAGE",
    "PREMIOSUBAGE", "PRERIF", "PREZZO", "PREZZO_VAL", "PROVSUBP", "PROVV", "PROVV_PESO_AGE",
    "PROVV_PESO_AGZ", "QOMAG", "QTA", "RICHIESTA", "SCLIRE_VAL", "SCONTOTESTO", "STRATI",
    "TIPOCONF", "TRASP", "TRASPORTO_PERC"};

// The statement the document's rows are opened with. A hook of the caller's own for the
// commission classes may read any field: the rows come whole then.
QString makeRowsStatement(const db::Database& db, bool invoice, const RicalcoloAmbiente& env)
{
    const QString table = invoice ? QStringLiteral("DETT_FAT") : QStringLiteral("DETT_ORD");
    if (env.applicaClassi || !db.hasTable(table))
        return "SELECT * FROM " + table + " WHERE ID_KEY=?";
    QStringList columns;
    for (const db::Field& f : db.tableDef(table).fields) {
        const QByteArray name = f.name.toUpper().toLatin1();
        const auto wanted = std::find_if(std::begin(kRowFields), std::end(kRowFields),
                                         [&](const char* n) { return name == n; });
        if (wanted != std::end(kRowFields))
            columns << f.name;
    }
    if (columns.isEmpty())
        return "SELECT * FROM " + table + " WHERE ID_KEY=?";
    return "SELECT " + columns.join(", ") + " FROM " + table + " WHERE ID_KEY=?";
}

const QString& rowsStatement(const db::Database& db, bool invoice, const RicalcoloAmbiente& env)
{
    QString& kept = env.istruzioniRighe[invoice ? 1 : 0];
    if (kept.isEmpty())
        kept = makeRowsStatement(db, invoice, env);
    return kept;
}

// A header joined with the firm table names the order's own options by table.
bool joinedWithFirms(const db::Recordset& h)
{
    QString last;  // fields of one table come together: each table is looked at once
    for (int i = 0; i < h.fieldCount(); ++i) {
        const QString& table = h.field(i).sourceTable;
        if (table.constData() == last.constData())
            continue;
        if (table.contains(QLatin1String("FORNIT")))
            return true;
        last = table;
    }
    return false;
}

double discountFactor(const db::Recordset& h, const QString& name, double current)
{
    double factor = current;
    tryRead([&] {
        if (h.fieldIndex(name) < 0)
            campoMancante(name);
        const QVariant v = h.value(name);
        factor = v.isNull()
                     ? 1.0
                     : 1 - common::CalcolaScontoComposto(vb::Variant::fromQVariant(v)) / 100;
    });
    return factor;
}

// The value kept for code, read by read the first time; a read that fails is not kept, so it
// fails again the next time, as it would.
template <typename Read>
int kept(QHash<QString, int>& values, const QString& code, Read&& read)
{
    if (const auto it = values.constFind(code); it != values.constEnd())
        return *it;
    const int value = read();
    values.insert(code, value);
    return value;
}

RecalcContext readContext(db::Database& archive, const QString& kind, const db::Recordset& h,
                          const RicalcoloAmbiente& env)
{
    RecalcContext c;
    c.invoice = kind == QLatin1String("F");
    c.rowVatField = c.invoice ? "IVA" : "LIB1";
    c.settoreTessile = env.settoreTessile;
    c.tipoRichiestaCorrente = env.tipoRichiestaCorrente;
    tryRead([&] {
        const QString valuta = h.value("VALUTA").toString();
        c.currencyDecimals = kept(env.decimaliValute, valuta, [&] {
            return common::RicavaDecimaliValuta(archive, valuta);
        });
        c.lire = valuta == QLatin1String("Lire") || valuta == QLatin1String("L.")
                 || valuta == QLatin1String("l.");
    });
    c.priceDecimals = c.currencyDecimals;
    tryRead([&] {
        const QString listino = h.value("LISTINO").toString();
        const int list = kept(env.decimaliListini, listino, [&] {
            return common::RicavaDecimaliListino(archive, listino);
        });
        c.priceDecimals = std::max(c.currencyDecimals, list);
    });
    readNumber(h, "FATTCONV", [&](double v) { c.conversion = v; });
    const QString prefix = joinedWithFirms(h) ? "VENDITE." : "";
    tryRead([&] { c.usaPeso = headerFlag(h, prefix + "USAPESO"); });
    tryRead([&] { c.scontiLp = headerFlag(h, prefix + "SCONTILP"); });
    tryRead([&] { c.calcOmaggi = headerFlag(h, prefix + "CALC_OMAGGI"); });
    tryRead([&] { c.calcIvaFabb = headerFlag(h, prefix + "CALC_IVAFABB"); });
    tryRead([&] { c.calcFabbOmaggi = headerFlag(h, prefix + "CALC_FABB_OMAGGI"); });
    tryRead([&] { c.scProd = headerFlag(h, "SCPROD"); });
    tryRead([&] { c.mode = h.value("TIPO_CALCOLO_PROVV").toString(); });
    tryRead([&] { c.marginAgency = h.value("PROVVSURICAVO").toString() == QLatin1String("S"); });
    tryRead([&] {
        c.marginSub = c.marginAgency
                      && h.value("PROVVSURICAVOSUB").toString() == QLatin1String("S");
    });
    tryRead([&] {
        const QVariant v = h.value("ESEIVA");
        c.eseIva = v.isNull() || vb::CDbl(vb::Variant::fromQVariant(v)) != 0;
    });
    return c;
}

void readFactors(db::Recordset& h, const QString& kind, RecalcContext& c)
{
    c.headerDiscountFactor = discountFactor(h, "SCONTOTESTO", 0);
    if (c.headerDiscountFactor == 0)
        c.headerDiscountFactor = discountFactor(
            h, kind == QLatin1String("F") ? "FATTURE.SCONTOTESTO" : "VENDITE.SCONTOTESTO", 0);
    readNumber(h, "SCFIN", [&](double v) { c.financialFactor = 1 - v / 100; });
    readNumber(h, "PROVPERC", [&](double v) { c.headerAgencyRate = v / 100; });
    readNumber(h, "PROVSUBP", [&](double v) { c.headerSubRate = v / 100; });
    tryRead([&] {
        if (h.value("NOPERC_TRASP").isNull())
            h.setValue("NOPERC_TRASP", false);
        c.noPercTrasp = headerFlag(h, "NOPERC_TRASP");
    });
}

bool hasProduct(const db::Recordset& rows)
{
    const QVariant code = rows.value("CODPRO");
    return !code.isNull() && !code.toString().isEmpty();
}

using Layout = std::shared_ptr<const RowRecord::Layout>;

// A row that fails to be written keeps what it held.
void writeRow(db::Recordset& rows, const RowChanges& changes)
{
    try {
        if (RowRecord::writeChanges(rows, changes))
            rows.update();
    } catch (const ordivo::Error&) {
        if (rows.editMode() != db::EditMode::None)
            rows.cancelUpdate();
    }
}

// held: where the row's first-pass changes are kept for the spreading pass, or null to write
// them now.
void recalcRow(db::Recordset& rows, const Layout& layout, const RecalcContext& c,
               RecalcTotals& totals, RowChanges* held)
{
    RowState s{RowRecord::read(rows, layout), RowWork{}, totals};
    calcolaPrezzoUnitario(s, c);
    calcolaPezzi(s, c);
    calcolaImportiRiga(s, c);
    calcolaProvvigioniRiga(s, c);
    if (held)
        *held = s.row.changes();
    else
        writeRow(rows, s.row.changes());
    totalizzaNettoRiga(s, c);
    calcolaIvaRiga(s, c);
    totals = s.totals;
}

void spreadAlone(db::Recordset& rows, const Layout& layout, const HeaderCommissions& h,
                 double netGoods)
{
    RowRecord row = RowRecord::read(rows, layout);
    try {
        ripartisciProvvigioniRiga(row, h, netGoods);
    } catch (const ordivo::Error&) {
        return;
    }
    writeRow(rows, row.changes());
}

// The row's held first-pass changes and the spreading's in one write. The spreading reads the
// edit buffer, which holds the first pass's values as the table stores them, so it sees what it
// would have read back. Should anything fail, the row is written in two steps as before, which
// give the same result or failure: a failed update leaves the row as it was.
void spreadRow(db::Recordset& rows, const Layout& layout, const HeaderCommissions& h,
               double netGoods, const RowChanges& held)
{
    if (held.empty()) {
        spreadAlone(rows, layout, h, netGoods);
        return;
    }
    try {
        bool editing = RowRecord::setDiffering(rows, held, false);
        RowRecord row = RowRecord::read(rows, layout);
        bool spread = true;
        try {
            ripartisciProvvigioniRiga(row, h, netGoods);
        } catch (const ordivo::Error&) {
            spread = false;
        }
        if (spread)
            editing = RowRecord::setDiffering(rows, row.changes(), editing);
        if (editing)
            rows.update();
        return;
    } catch (const ordivo::Error&) {
        if (rows.editMode() != db::EditMode::None)
            rows.cancelUpdate();
    }
    writeRow(rows, held);
    spreadAlone(rows, layout, h, netGoods);
}

// Both passes over the rows. Each row is written once, with both passes' values, unless the
// recordset orders its rows by an index: a written row may move then, so each pass writes.
RecalcTotals recalcRows(db::Recordset& rows, const db::Recordset& header,
                        const RecalcContext& c)
{
    RecalcTotals t;
    if (rows.recordCount() == 0)
        return t;
    t.hadRows = true;
    const Layout layout = RowRecord::layoutOf(rows);
    const bool hold = rows.type() != db::RecordsetType::Table || rows.index().isEmpty();
    std::vector<RowChanges> held;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        if (hold)
            held.emplace_back();
        if (hasProduct(rows))
            recalcRow(rows, layout, c, t, hold ? &held.back() : nullptr);
    }
    t.transport = chiudiTotaleTrasporto(t.transport, c);
    const HeaderCommissions h = leggiProvvigioniTestata(header);
    std::size_t at = 0;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext(), ++at) {
        if (hold && at < held.size())
            spreadRow(rows, layout, h, t.netGoods, held[at]);
        else
            spreadAlone(rows, layout, h, t.netGoods);
    }
    return t;
}

HeaderExpenses writeHeader(db::Recordset& header, const QString& kind, const RecalcContext& c,
                           const RecalcTotals& t)
{
    const HeaderExpenses e = leggiSpese(header, t.transport);
    const double vat = calcolaIvaDocumento(header, c, t, e.expenses);
    scriviTotaliTestata(header, c, t, e, vat);
    if (kind == QLatin1String("O"))
        tryRead([&] { header.setValue("LIB4", t.percTransport); });
    try {
        header.update();
    } catch (const ordivo::Error&) {
        header.cancelUpdate();
    }
    return e;
}

}  // namespace

void RicalcolaDocumento(db::Database& db, const QString& kind, db::Recordset* header,
                        db::Recordset* rows, double& totaleSconti, double& totaleSpese,
                        double& totalePezzi, const RicalcoloAmbiente& ambiente)
{
    if (header == nullptr || !header->isOpen() || header->recordCount() == 0 || header->eof()
        || header->bof())
        return;
    const bool invoice = kind == QLatin1String("F");
    qint32 key = -1;
    tryRead([&] {
        const QVariant v = header->value("ID_KEY");
        if (!v.isNull())
            key = qint32(v.toLongLong());
    });
    // An invoice by totals has only its summary row: counted from its products it would come
    // out zero, so its own recount takes it, from the totals typed on its header.
    if (invoice) {
        QString modo;
        tryRead([&] { modo = header->value("MODO").toString(); });
        if (modo == QLatin1String("T")) {
            if (common::ContaFatturaPerTotali && key >= 0)
                common::ContaFatturaPerTotali(db, key);
            return;
        }
    }
    db::Database& archive = ambiente.archivio ? *ambiente.archivio : db;
    // Rows and header stand together: an unexpected error leaves the document as it was. The
    // lookups read inside it too, so they need no read lock of their own.
    std::optional<db::Transaction> tx;
    if (!ambiente.nellaTransazioneDelChiamante || db.transactionLevel() == 0)
        tx.emplace(db);
    RecalcContext c = readContext(archive, kind, *header, ambiente);
    c.applicaClassi = ambiente.applicaClassi;
    if (!c.applicaClassi)
        c.applicaClassi = [&archive](RowRecord& row, float netPrice, bool keep) {
            ApplicaClassiProvvigione(archive, row, netPrice, keep);
        };
    ValoreOmaggiDoc = 0;
    totalePezzi = 0;
    tryRead([&] { header->edit(); });
    tryRead([&] {
        if (header->value("SCFIN").isNull())
            header->setValue("SCFIN", 0);
    });
    readFactors(*header, kind, c);

    db::Recordset opened;
    if (rows == nullptr) {
        opened = db.openRecordset(rowsStatement(db, invoice, ambiente),
                                  db::RecordsetType::Dynaset, {key});
        rows = &opened;
    }
    const RecalcTotals t = recalcRows(*rows, *header, c);
    totalePezzi = t.pieces;
    rows->close();

    const HeaderExpenses e = writeHeader(*header, kind, c, t);
    if (tx)
        tx->commit();
    ValoreOmaggiDoc = t.freeGoods * c.conversion;
    totaleSconti = t.discounts;
    totaleSpese = e.expenses + e.otherExpenses;
    if ((invoice || kind == QLatin1String("O")) && ambiente.mostraNettoMerce)
        ambiente.mostraNettoMerce(kind, vb::Format(t.netStat, "###,###,###,##0.00"));
}

}  // namespace ordivo::documents
