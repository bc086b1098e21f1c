// Row VAT and free goods, then the document's expenses, VAT, withholding and header totals.
#include "documents/engine/DocumentTotalsSteps.h"

#include "documents/engine/RowCommissionSteps.h"

#include "common/ArrotondaValore.h"
#include "common/LeggiValoreNumerico.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Variant.h"

#include <functional>

namespace ordivo::documents {

using common::ArrotondaValore;

namespace {

// Closes a document's recalculation: each row's amount feeds the running VAT and free goods
// totals, and the finished totals then go into the header. calcolaIvaRiga adds to the totals kept
// in RowState; the expenses that leggiSpese gathers are taxed by calcolaIvaDocumento, and
// scriviTotaliTestata stores the results. The order of the header writes matters, because the
// invoice part reads back the net, VAT and excise fields written just before it. Writes are tried
// one by one, so a failure costs its own field and whatever is computed from it.
double readOrZero(const db::Recordset& header, const char* name)
{
    return double(common::LeggiValoreNumerico(header.value(name), 0.0f));
}

// A header write that fails leaves the field as it was and the others go on.
void tryWrite(const std::function<void()>& write)
{
    try {
        // Only ordivo::Error is absorbed here; any other exception still reaches the caller.
        write();
    } catch (const ordivo::Error&) {
    }
}

void writeCommissionTotals(db::Recordset& header, const RecalcContext& c, const RecalcTotals& t)
{
    // Without rows the header's own commission values are not read and the defaults of
    // HeaderCommissions stand in.
    const HeaderCommissions h = t.hadRows ? leggiProvvigioniTestata(header) : HeaderCommissions{};
    const double agency = totaleProvvigione(t.agency, h.provAgel);
    const double sub = totaleProvvigione(t.sub, h.provSubl);
    tryWrite([&] { header.setValue("PROVLIRE_VAL", agency); });
    tryWrite([&] { header.setValue("TOTPROVSUBL_VAL", sub); });
    tryWrite([&] { header.setValue("PROVLIRE", agency * c.conversion); });
    tryWrite([&] { header.setValue("TOTPROVSUBL", sub * c.conversion); });
    tryWrite([&] {
        header.setValue("CAMPO_LIBERO_10",
                        vb::numberText(ArrotondaValore(t.extraWeight, 2)));
    });
}

void writeInvoiceTotals(db::Recordset& header, const RecalcTotals& t, const HeaderExpenses& e,
                        double conversion)
{
    tryWrite([&] {
        const QVariant perc = header.value("RITPERC");
        double rit = 0;
        // A Null or non-positive RITPERC still writes 0, which clears an earlier withholding. With
        // IMP1_VAL 1000, expenses 50 and RITPERC 20 the result is 1050 * 20 / 100 = 210.
        if (!perc.isNull() && headerNumber(header, "RITPERC") > 0)
            rit = ArrotondaValore((headerNumber(header, "IMP1_VAL") + e.expenses)
                                      * headerNumber(header, "RITPERC") / 100,
                                  2);
        header.setValue("RITIMP", rit);
    });
    tryWrite([&] {
        // RITIMP must be written before this, as it is read back from the header. With net 1000,
        // VAT 231, expenses 50, withholding 210 and the rest 0, the amount due is 1071.
        const double due = headerNumber(header, "IMP1_VAL") + headerNumber(header, "IVA1_VAL")
                           + headerNumber(header, "IMPFABB_VAL") + e.expenses + e.otherExpenses
                           - headerNumber(header, "RITIMP") + readOrZero(header, "ARROTONDAMENTO");
        header.setValue("IMP2_VAL", due);
        header.setValue("IMP2", due * conversion);
    });
    tryWrite([&] { header.setValue("IMP3_VAL", t.percTransport); });
}

}  // namespace

void calcolaIvaRiga(RowState& s, const RecalcContext& c)
{
    attemptStep(s, [&c](RowState& st) {
        const double rate = st.row.number(c.rowVatField);
        // An exempt document leaves here, so its rows add nothing to freeGoods either.
        if (c.eseIva)
            return;
        st.totals.vat += st.work.amount * rate / 100;
        if (!c.calcOmaggi)
            return;
        // QOMAG 2 with CONFEZIONE 6 gives 12 free pieces. If the row's amount is 100 for 50
        // pieces, the unit is 2: freeGoods grows by 24 and, at a rate of 10, VAT by 2.4. A row
        // with amount 0 has no price to derive, so its unit comes from the net unit price and the
        // discount factors.
        const double freePieces = st.row.number("QOMAG") * st.row.number("CONFEZIONE");
        const double unit = st.work.amount != 0 ? divide(st.work.amount, st.work.pieces)
                                                : st.work.unitNet * st.work.netFactor(c);
        st.totals.vat += freePieces * unit * rate / 100;
        st.totals.freeGoods += freePieces * unit;
    });
}

HeaderExpenses leggiSpese(const db::Recordset& header, double transportTotal)
{
    HeaderExpenses e;
    // The sum is assigned as a whole: if one read fails, expenses stays 0.
    tryWrite([&] {
        e.expenses = readOrZero(header, "SPIMBALLO_VAL") + readOrZero(header, "SPTRASPORTO_VAL")
                     + transportTotal;
    });
    tryWrite([&] { e.otherExpenses = readOrZero(header, "SPVARIE_VAL"); });
    return e;
}

double calcolaIvaDocumento(const db::Recordset& header, const RecalcContext& c,
                           const RecalcTotals& t, double expenses)
{
    if (c.eseIva)
        return 0;
    // Only the rows' VAT is rounded to the price decimals; the excise VAT is added as it comes.
    double vat = ArrotondaValore(t.vat, c.priceDecimals) + t.exciseVat;
    tryWrite([&] { vat += readOrZero(header, "SPDIFFIVA_VAL"); });
    tryWrite([&] {
        // A Null IVABASE counts as 20, while a stored 0 is kept and leaves the expenses untaxed.
        const double r = header.value("IVABASE").isNull() ? 20 : headerNumber(header, "IVABASE");
        vat += expenses * r / 100;
    });
    // Lire amounts become whole, going up unless the fraction is very small: 100.25 gives
    // Int(101.15) = 101, but 100.05 gives Int(100.95) = 100.
    if (c.lire)
        vat = vb::Int(vat + 0.9);
    return ArrotondaValore(vat, 2);
}

void scriviTotaliTestata(db::Recordset& header, const RecalcContext& c, const RecalcTotals& t,
                         const HeaderExpenses& e, double vat)
{
    // Invoices keep net and VAT under other field names than the remaining documents; the _VAL
    // suffix is added to the same base name.
    const QString net = c.invoice ? "IMP1" : "IMPORTO";
    const QString tax = c.invoice ? "IVA1" : "IVA";
    tryWrite([&] { header.setValue("IMPFABB_VAL", t.excise); });
    tryWrite([&] { header.setValue("IMPFABB", t.excise * c.conversion); });
    tryWrite([&] { header.setValue("PESO", t.weight); });
    tryWrite([&] {
        header.setValue(net + "_VAL", ArrotondaValore(t.netGoods, c.currencyDecimals));
    });
    // Converted from the unrounded total, so the rounding of the _VAL field is not multiplied by
    // the conversion.
    tryWrite([&] { header.setValue(net, t.netGoods * c.conversion); });
    tryWrite([&] { header.setValue(tax + "_VAL", ArrotondaValore(vat, 2)); });
    tryWrite([&] { header.setValue(tax, vat * c.conversion); });
    writeCommissionTotals(header, c, t);
    if (c.invoice)
        writeInvoiceTotals(header, t, e, c.conversion);
}

}  // namespace ordivo::documents
