// Amounts are formatted with the fixed Italian separators of the VB layer, as every total of
// the program is shown.
#include "documents/invoices/FDettFatLogicTotali.h"

#include "common/LeggiValoreNumerico.h"

#include "platform/db/Recordset.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

namespace ordivo::documents {

namespace {

// Computes the invoice totals from the recounted header and formats them for display, and works
// out the rounding that brings the total to a typed figure. It writes nothing back: callers get
// values and texts.
const QString kMoney = QStringLiteral("###,###,###,##0.00");

QString fmt(double v, const QString& pattern) { return vb::Format(vb::Variant(v), pattern); }

}  // namespace

TotaliFattura totaliFattura(const db::Recordset& h, double totaleSconti, double totaleSpese) {
    // An empty header field counts as zero, so a new invoice still gives complete totals.
    auto num = [&](const char* f) { return h.value(f).isNull() ? 0.0 : h.value(f).toDouble(); };
    const double imponibile = num("IMP1_VAL");
    const double mediaA = imponibile != 0 ? num("PROVLIRE_VAL") / imponibile * 100 : 0;
    const double mediaS = imponibile != 0 ? num("TOTPROVSUBL_VAL") / imponibile * 100 : 0;
    TotaliFattura t;
    t.totale = num("IVA1_VAL") + (totaleSpese + imponibile) + num("IMPFABB_VAL") +
               common::LeggiValoreNumerico(h.value("ARROTONDAMENTO"), 0);
    t.ImportoRitenuta = num("RITIMP");
    // Net 1000, expenses 50 and VAT 220 give 1270; a withholding of 200 with a rate above zero
    // brings it to 1070. Without a rate the withholding is still shown but not taken off.
    if (!h.value("RITPERC").isNull() && h.value("RITPERC").toDouble() > 0)
        t.totale -= t.ImportoRitenuta;
    t.TxtRitAcc = fmt(t.ImportoRitenuta, kMoney);
    t.TxtPAgz = fmt(num("PROVLIRE_VAL"), kMoney);
    t.TxtPAge = fmt(num("TOTPROVSUBL_VAL"), kMoney);
    t.TxtSconti = fmt(totaleSconti, kMoney);
    t.LMediaA = fmt(mediaA, "##.00") + "%";
    t.LMediaS = fmt(mediaS, "##.00") + "%";
    t.TxtImpfabb = fmt(num("IMPFABB_VAL"), kMoney);
    t.TxtTotSpese = fmt(totaleSpese, kMoney);
    t.TxtTotIva = fmt(num("IVA1_VAL"), kMoney);
    t.TxtTotNetto = fmt(imponibile, kMoney);
    t.TxtTotLordo = fmt(t.totale, kMoney);
    t.TxtPeso = fmt(num("PESO"), "###,##0.00");
    t.TraspPerc = fmt(num("IMP3_VAL"), kMoney);
    return t;
}

std::optional<double> nuovoArrotondamento(const QString& risposta, const QString& totaleMostrato,
                                          double arrotondamentoAttuale, QString& errore) {
    errore.clear();
    if (risposta.isEmpty()) return std::nullopt;
    const QString testo = QString(risposta).replace('.', ',');
    if (!vb::IsNumeric(vb::Variant(testo))) {
        errore = "Valore non numerico";
        return std::nullopt;
    }
    if (testo == "0") return 0.0;
    // The shown total already contains the current rounding, so that is added back. With 122,37
    // shown, 0.37 of it rounding, typing 120 gives 120 - 122.37 + 0.37 = -2.
    return vb::CDbl(vb::Variant(testo)) - vb::CDbl(vb::Variant(totaleMostrato)) +
           arrotondamentoAttuale;
}

QString numeroOZero(const QString& testo) {
    // A valid number comes back exactly as typed, not reformatted.
    return vb::IsNumeric(vb::Variant(testo)) ? testo : QString("0");
}


}  // namespace ordivo::documents
