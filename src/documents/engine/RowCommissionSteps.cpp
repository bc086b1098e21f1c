// Agency and sub-agent commissions of a row, and the header's fixed amounts spread over rows.
#include "documents/engine/RowCommissionSteps.h"

#include "common/ArrotondaValore.h"
#include "common/LeggiValoreNumerico.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Currency.h"

namespace ordivo::documents {

namespace {

// A Currency holds four decimals, so 1.23456 becomes 1.2346.
double toCurrency(double value) { return vb::Currency::fromDouble(value).toDouble(); }

// The agency starts from the whole margin, the sub-agent from headerSubRate of it. A net of 100
// with a cost of 6 on 10 pieces leaves 40, and a sub rate of 0.05 gives 2. A Null cost becomes 0,
// which makes the whole net margin. Needs IMPNETTO_VAL from calcolaImportiRiga.
void margin(RowState& s, const RecalcContext& c)
{
    if (s.row.isNull("COSTO_VAL"))
        s.row.set("COSTO_VAL", 0);
    s.work.margin = s.row.number("IMPNETTO_VAL") - s.row.number("COSTO_VAL") * s.work.pieces;
    s.work.agency = s.work.margin;
    if (c.marginSub)
        s.work.sub = common::ArrotondaValore(s.work.margin * c.headerSubRate, 2);
}

// Picks the commission rule. A row that takes no header discount is handled as "S" whatever the
// document's mode, and any mode not named here ends in the same last branch.
void byMode(RowState& s, const RecalcContext& c)
{
    const QString mode = s.work.takesHeaderDiscount ? c.mode : QStringLiteral("S");
    const double base = s.work.amount * s.work.statFactor(c);
    // margin() runs only with marginAgency, so marginSub alone leaves no sub-agent margin to keep,
    // and the last branch must still compute one.
    const bool bothMargins = c.marginAgency && c.marginSub;
    if (mode == QLatin1String("CS")) {
        // Receives the row itself and can change its rates, so it has to run before PROVV and
        // PROVSUBP are read below.
        if (c.applicaClassi)
            c.applicaClassi(s.row, float(s.work.unitNet * c.headerDiscountFactor),
                            c.marginAgency);
        if (!c.marginAgency)
            s.work.agency = base * (s.row.number("PROVV") / 100 + c.headerAgencyRate);
        s.work.sub = base * (s.row.number("PROVSUBP") / 100 + c.headerSubRate);
    } else if (mode == QLatin1String("C") || mode == QLatin1String("D")
               || (mode == QLatin1String("CD") && !s.row.isNull("NOPROVTOT")
                   && !s.row.flag("NOPROVTOT"))) {
        // In "CD" a row comes here only when NOPROVTOT is present and false; Null or true leads to
        // the row's own rates in the next branch.
        s.work.agency = base * c.headerAgencyRate;
        s.work.sub = base * c.headerSubRate;
    } else if (mode == QLatin1String("CD")) {
        s.work.agency = base * s.row.number("PROVV") / 100;
        s.work.sub = base * s.row.number("PROVSUBP") / 100;
    } else if (mode == QLatin1String("P")) {
        const double weight = s.work.pieces * s.row.number("PESO");
        s.work.agency = weight * s.row.number("PROVV_PESO_AGZ");
        s.work.sub = weight * s.row.number("PROVV_PESO_AGE");
    } else {
        // Header rates are fractions while the row's are percentages: PROVV 5 with a header rate
        // of 0.02 makes 0.07, so a base of 200 pays 14. Rows outside the header discount use their
        // own rate alone.
        const double h = s.work.takesHeaderDiscount ? c.headerAgencyRate : 0;
        const double k = s.work.takesHeaderDiscount ? c.headerSubRate : 0;
        if (!c.marginAgency)
            s.work.agency = base * (s.row.number("PROVV") / 100 + h);
        if (!bothMargins)
            s.work.sub = base * (s.row.number("PROVSUBP") / 100 + k);
    }
}

void byWeight(RowState& s, const RecalcContext& c)
{
    // Most rows carry no weight rate: a Null one ends the step as reading it would, without
    // the run-time error.
    if (s.row.isNull("PROVV_PESO_AGZ"))
        return;
    const QString mode = s.work.takesHeaderDiscount ? c.mode : QStringLiteral("S");
    const double agz = s.row.number("PROVV_PESO_AGZ");
    // Mode "P" has already paid by weight in byMode; adding it here would count it twice.
    if (agz == 0 || mode == QLatin1String("P"))
        return;
    const double peso = s.row.number("PESO");
    // Without a positive PESO the rate applies per piece: 10 pieces at PESO 2 count 20, at PESO 0
    // they count 10.
    const double per = peso > 0 ? s.work.pieces * peso : s.work.pieces;
    const double extraAgency = per * agz;
    // Both extras are worked out before either is added, so a failed read here leaves commissions
    // and totals untouched.
    const double extraSub = per * s.row.number("PROVV_PESO_AGE");
    s.work.agency += extraAgency;
    s.work.sub += extraSub;
    s.totals.extraWeight += extraAgency;
}

}  // namespace

// The steps build on each other: margin sets starting values, byMode replaces or keeps them,
// byWeight adds to them, and only then are they stored and totalled. It expects pieces,
// work.amount and IMPNETTO_VAL to be ready.
void calcolaProvvigioniRiga(RowState& s, const RecalcContext& c)
{
    if (c.marginAgency)
        attemptStep(s, [&c](RowState& st) { margin(st, c); });
    attemptStep(s, [](RowState& st) {
        for (const char* name : {"PROVV", "PROVSUBP"})
            if (st.row.isNull(name))
                st.row.set(name, 0);
    });
    attemptStep(s, [&c](RowState& st) { byMode(st, c); });
    attemptStep(s, [&c](RowState& st) { byWeight(st, c); });
    attemptStep(s, [](RowState& st) {
        st.row.set("IMPPAGE", st.work.agency);
        st.row.set("IMPPSUBAGE", st.work.sub);
        st.totals.agency += st.work.agency;
        st.totals.sub += st.work.sub;
    });
}

HeaderCommissions leggiProvvigioniTestata(const db::Recordset& header)
{
    // A field the header's table does not have counts as 0.
    auto read = [&header](const char* name) {
        if (header.fieldIndex(name) < 0)
            return 0.0;
        return toCurrency(common::LeggiValoreNumerico(header.value(name), 0.0f));
    };
    return {read("PROVAGEL_VAL"), read("PROVSUBL_VAL"), read("PREMIOAGE_VAL"),
            read("PREMIOSUB_VAL")};
}

void ripartisciProvvigioniRiga(RowRecord& row, const HeaderCommissions& h, double netGoods)
{
    const QVariant code = row.value("CODPRO");
    if (code.isNull() || code.toString().isEmpty()) {
        row.set("PREMIOAGE", 0);
        row.set("PREMIOSUBAGE", 0);
        return;
    }
    // With zero net goods the share stays 0, which avoids a division by zero and sets the bonuses
    // to 0.
    double share = 0;
    if (!row.isNull("IMPNETTO_VAL") && netGoods != 0)
        share = row.number("IMPNETTO_VAL") / netGoods;
    const auto orZero = [&row](const char* name) {
        return row.isNull(name) ? 0.0 : row.number(name);
    };
    // A row with net 250 out of 1000 takes a quarter, so a provAgel of 40 adds 10. The commissions
    // are added to what the first pass stored, while the bonuses are replaced: a second spread
    // without a new first pass would add the commissions again.
    row.set("IMPPAGE", orZero("IMPPAGE") + h.provAgel * share);
    row.set("IMPPSUBAGE", orZero("IMPPSUBAGE") + h.provSubl * share);
    row.set("PREMIOAGE", h.premioAge * share);
    row.set("PREMIOSUBAGE", h.premioSub * share);
}

// Only the first-pass total is rounded: 12.34567 with 5 fixed gives 17.3457.
double totaleProvvigione(double firstPass, double fixed)
{
    return toCurrency(firstPass) + fixed;
}

}  // namespace ordivo::documents
