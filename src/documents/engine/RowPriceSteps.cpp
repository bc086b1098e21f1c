// A row's unit net price, neutral quantities and piece count.
#include "documents/engine/RowPriceSteps.h"

#include "common/ArrotondaValore.h"
#include "common/LeggiValoreNumerico.h"
#include "platform/vb/Variant.h"

namespace ordivo::documents {

namespace {

// The price a row of one piece was given whole: an amount that the Single price cannot hold to
// the cent (a sheet's 1,234,567.89) is also in the row's IMPORTO_VAL, and counts from there.
double prezzoIntero(const RowRecord& row)
{
    const double prezzo = row.number("PREZZO_VAL");
    return row.has("IMPORTO_VAL") ? common::wholeFigure(prezzo, row.value("IMPORTO_VAL"))
                                  : prezzo;
}

// Takes the compound percentage off the price as it stands at this point: 14.5 percent of 200 is
// 29, leaving 171. The 29 is also added to unitDiscount, so price and discount stay in step.
void discountChain(RowState& s)
{
    if (s.row.isNull("SCONTOTESTO"))
        s.row.set("SCONTOTESTO", QStringLiteral("0"));
    const double p =
        common::CalcolaScontoComposto(vb::Variant::fromQVariant(s.row.value("SCONTOTESTO")));
    if (p != 0) {
        const double d = s.work.unitNet * p / 100;
        s.work.unitNet -= d;
        s.work.unitDiscount += d;
    }
}

void valueDiscount(RowState& s)
{
    if (s.row.isNull("SCLIRE_VAL"))
        return;
    const double v = s.row.number("SCLIRE_VAL");
    s.work.unitNet -= v;
    s.work.unitDiscount += v;
}

void neutralValues(RowState& s)
{
    // Each field gets its own step, so a failure on one does not keep the others from their
    // neutral value.
    auto orValue = [&s](const char* name, double neutral, bool zeroToo) {
        attemptStep(s, [&](RowState& st) {
            if (st.row.isNull(name) || (zeroToo && st.row.number(name) == 0))
                st.row.set(name, neutral);
        });
    };
    // CONFEZIONE multiplies the pieces, so a zero here would wipe out the row; the other fields
    // may stay zero.
    orValue("CONFEZIONE", 1, true);
    orValue("PESO", 0, false);
    // rowAmount divides a manual row's amount by QTA, so a zero becomes 1. A Null is not caught
    // here and becomes 0 just below.
    if (s.work.manual)
        attemptStep(s, [](RowState& st) {
            if (!st.row.isNull("QTA") && st.row.number("QTA") == 0)
                st.row.set("QTA", 1);
        });
    orValue("QTA", 0, false);
    orValue("QOMAG", 0, false);
    orValue("LIB2", 0, false);
}

// The pieces a packaging kind stands for. A kind the windows do not offer counts as
// packages, so a row never inherits the count of the row before it.
double piecesByPackaging(const RowRecord& row)
{
    // With QTA 4, CONFEZIONE 6 and STRATI 5, "Strati" gives 120 pieces; "Confezioni" gives 24.
    const QString kind = row.value("TIPOCONF").toString();
    const double packs = row.number("QTA") * row.number("CONFEZIONE");
    if (kind == QLatin1String("Strati"))
        return packs * row.number("STRATI");
    if (kind == QLatin1String("Pallet") || kind == QLatin1String("Forme"))
        return packs * row.number("PALLET");
    return packs;
}

void countPieces(RowState& s, const RecalcContext& c)
{
    if (c.settoreTessile) {
        const QVariant req = s.row.value("RICHIESTA");
        if (req.isNull() || req.toString().isEmpty())
            s.row.set("RICHIESTA", c.tipoRichiestaCorrente);
        // A "Tipo/c.c." row counts no pieces, so its calculated amount is zero. Other textile rows
        // count QTA alone, without CONFEZIONE.
        s.work.pieces = s.row.value("RICHIESTA").toString() == QLatin1String("Tipo/c.c.")
                            ? 0
                            : s.row.number("QTA");
        return;
    }
    const QVariant kind = s.row.value("TIPOCONF");
    if (kind.isNull() || kind.toString().isEmpty())
        s.row.set("TIPOCONF", QStringLiteral("Confezioni"));
    s.work.pieces = piecesByPackaging(s.row);
}

}  // namespace

void calcolaPrezzoUnitario(RowState& s, const RecalcContext& c)
{
    // The discount steps add to this value, so it must start from zero for each row.
    s.work.unitDiscount = 0;
    attemptStep(s, [](RowState& st) {
        // A Null NOSCONTO counts as no header discount; only a value present and false lets the
        // row take it.
        st.work.takesHeaderDiscount = !st.row.isNull("NOSCONTO") && !st.row.flag("NOSCONTO");
        st.work.manual = st.row.flag("MODMANUALE");
    });
    attemptStep(s, [](RowState& st) {
        if (st.row.isNull("PREZZO_VAL"))
            st.row.set("PREZZO_VAL", 0);
        st.work.unitNet = prezzoIntero(st.row);
    });
    // A manual row takes no unit discounts, since rowAmount uses its stored amount.
    if (s.work.manual)
        return;
    attemptStep(s, [](RowState& st) {
        // PRERIF is the quantity the price refers to: 250 with PRERIF 100 makes 2.5 per unit. Null
        // leaves the price whole.
        if (!st.row.isNull("PRERIF"))
            st.work.unitNet = divide(prezzoIntero(st.row), st.row.number("PRERIF"));
    });
    // scontiLp decides whether the value discount comes before or after the chain, which changes
    // the result. From 100, with 10 off and 20 percent, first gives 72 and last gives 70.
    if (c.scontiLp)
        attemptStep(s, valueDiscount);
    if (c.scProd)
        attemptStep(s, discountChain);
    if (!c.scontiLp)
        attemptStep(s, valueDiscount);
}

// Runs after calcolaPrezzoUnitario, whose unitDiscount it scales, and before the amounts, which
// need work.pieces.
void calcolaPezzi(RowState& s, const RecalcContext& c)
{
    neutralValues(s);
    attemptStep(s, [&c](RowState& st) { countPieces(st, c); });
    attemptStep(s, [](RowState& st) {
        // Free goods count in the piece and weight totals but not in work.pieces, so they are not
        // charged. QTA 10, CONFEZIONE 2 and QOMAG 1 give 20 charged pieces and 22 in the total.
        const double free = st.row.number("QOMAG") * st.row.number("CONFEZIONE");
        st.totals.pieces += st.work.pieces + free;
    });
    attemptStep(s, [](RowState& st) {
        const double free = st.row.number("QOMAG") * st.row.number("CONFEZIONE");
        st.totals.weight += st.row.number("PESO") * (st.work.pieces + free);
    });
    // Turns the discount per unit into that of the row, so this function must run just once per
    // price calculation.
    s.work.unitDiscount *= s.work.pieces;
}

}  // namespace ordivo::documents
