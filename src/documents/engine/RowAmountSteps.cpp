// A row's amounts in both currencies, its nets, excise and transport, and their totals.
#include "documents/engine/RowAmountSteps.h"

#include "common/ArrotondaValore.h"
#include "common/LeggiValoreNumerico.h"
#include "platform/vb/Convert.h"

#include <cmath>

namespace ordivo::documents {

using common::ArrotondaValore;

namespace {

// Sets work.amount, which calcolaImportiRiga and the commission steps build on. A manual row goes
// backwards: its stored amount fixes PREZZO_VAL, so 120 over a QTA of 4 gives 30. Other rows
// multiply pieces by unit net, and by PESO when usaPeso is set: 10 pieces at 3 with PESO 0.5 give
// 15. Only the manual amount is rounded here.
void rowAmount(RowState& s, const RecalcContext& c)
{
    if (s.work.manual) {
        s.work.amount = ArrotondaValore(
            double(common::LeggiValoreNumerico(s.row.value("IMPORTO_VAL"), 0.0f)),
            c.currencyDecimals);
        s.row.set("PREZZO_VAL", divide(s.work.amount, s.row.number("QTA")));
    } else if (c.usaPeso) {
        s.work.amount = s.work.pieces * s.work.unitNet * s.row.number("PESO");
    } else {
        s.work.amount = s.work.pieces * s.work.unitNet;
    }
}

void excise(RowState& s, const RecalcContext& c)
{
    // A row with no excise rate adds nothing to either excise total.
    if (s.row.isNull("IMPFAB_VAL"))
        return;
    double units = s.row.number("QTA") * s.row.number("CONFEZIONE");
    if (c.calcFabbOmaggi)
        units += s.row.number("QOMAG") * s.row.number("CONFEZIONE");
    const double rowExcise = units * s.row.number("IMPFAB_VAL");
    if (c.calcIvaFabb) {
        const double vat = rowExcise * s.row.number(c.rowVatField) / 100;
        // In lire the VAT goes up to the next whole unit once its fraction reaches 0.1: 12.3 gives
        // 13, while 12.05 stays 12.
        s.totals.exciseVat += c.lire ? vb::Int(vat + 0.9) : vat;
    }
    s.totals.excise += rowExcise;
}

// Reads the NETTOXSTAT that calcolaImportiRiga has just written, so it has to run after that step.
void transport(RowState& s, const RecalcContext& c)
{
    attemptStep(s, [](RowState& st) {
        for (const char* name : {"TRASPORTO_PERC", "TRASP"})
            if (st.row.isNull(name))
                st.row.set(name, 0);
    });
    // Keeps the percentage within -100 and 100: 150 becomes 100 and -120 becomes -100.
    attemptStep(s, [](RowState& st) {
        const double perc = st.row.number("TRASPORTO_PERC");
        if (std::abs(perc) > 100)
            st.row.set("TRASPORTO_PERC", perc > 0 ? 100 : -100);
    });
    // With NETTOXSTAT 200, 5 percent, TRASP 0.5 and 10 pieces, percTransport grows by 10 and
    // transport by 15. The running totals are rounded at each row, so the order of rows can matter
    // in the last decimal.
    attemptStep(s, [&c](RowState& st) {
        const double trasp = st.row.number("TRASP");
        const double perPiece = trasp != 0 ? trasp * st.work.pieces : 0;
        const double perc = c.noPercTrasp ? 0 : st.row.number("TRASPORTO_PERC");
        const double byPerc = st.row.number("NETTOXSTAT") * perc / 100;
        st.totals.percTransport =
            ArrotondaValore(st.totals.percTransport + byPerc, c.priceDecimals);
        st.totals.transport =
            ArrotondaValore(st.totals.transport + byPerc + perPiece, c.priceDecimals);
    });
}

}  // namespace

void calcolaImportiRiga(RowState& s, const RecalcContext& c)
{
    attemptStep(s, [&c](RowState& st) { rowAmount(st, c); });
    // Follows rowAmount because a manual row gets its PREZZO_VAL there.
    attemptStep(s, [&c](RowState& st) {
        st.row.set("PREZZO", st.row.number("PREZZO_VAL") * c.conversion);
    });
    attemptStep(s, [&c](RowState& st) { excise(st, c); });
    // A manual row keeps the IMPORTO_VAL it came with, since that was the input of its
    // calculation.
    if (!s.work.manual)
        attemptStep(s, [](RowState& st) { st.row.set("IMPORTO_VAL", st.work.amount); });
    const double amount = s.work.amount;
    attemptStep(s, [&](RowState& st) {
        st.row.set("IMPORTO", ArrotondaValore(amount * c.conversion, c.currencyDecimals));
    });
    attemptStep(s, [&](RowState& st) {
        st.row.set("IMPNETTO_VAL",
                   ArrotondaValore(amount * st.work.netFactor(c), c.currencyDecimals));
    });
    attemptStep(s, [&](RowState& st) {
        const double stat = ArrotondaValore(amount * st.work.statFactor(c), c.currencyDecimals);
        st.row.set("NETTOXSTAT", stat);
        st.totals.netStat += stat;
    });
    transport(s, c);
}

// Overwrites work.amount with the net, so commissions, which start from the amount before this
// discount, must be done first. With amount 200, net factor 0.9 and a row discount of 15,
// discounts grow by 35 and net goods by 180. calcolaPezzi has by then turned unitDiscount into the
// discount of the whole row.
void totalizzaNettoRiga(RowState& s, const RecalcContext& c)
{
    const double netFactor = s.work.netFactor(c);
    s.totals.discounts += s.work.unitDiscount + (1 - netFactor) * s.work.amount;
    s.work.amount = ArrotondaValore(s.work.amount * netFactor, c.currencyDecimals);
    s.totals.netGoods += s.work.amount;
}

double chiudiTotaleTrasporto(double transport, const RecalcContext& c)
{
    return ArrotondaValore(transport * c.financialFactor, 2);
}

}  // namespace ordivo::documents
