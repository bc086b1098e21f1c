// The totals panel: read-only boxes the recount fills.
#include "documents/orders/FDettOrdTotali.h"

#include "documents/linetools/HeaderSave.h"
#include "documents/linetools/NamedWidget.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace ordivo::documents {

FDettOrdTotali::FDettOrdTotali(QWidget* parent) : QWidget(parent) {
    auto* g = new QGridLayout(this);
    int i = 0;
    // Adds a caption and its box at the next slot, five pairs to a row, and returns both. Slot 7,
    // the weight, lands in row 7 / 5 = 1, with the caption in column 4 and the box in column 5.
    // Both lambdas advance the same counter, so the order of the calls is the layout.
    auto box = [&](const char* name, const char* caption) {
        auto* b = named<QLineEdit>(this, name);
        b->setReadOnly(true);
        b->setAlignment(Qt::AlignRight);
        auto* l = new QLabel(QString::fromUtf8(caption), this);
        g->addWidget(l, i / 5, (i % 5) * 2);
        g->addWidget(b, i / 5, (i % 5) * 2 + 1);
        ++i;
        return std::pair{b, l};
    };
    TxtNettoMerce = box("TxtNettoMerce", "Netto merce:").first;
    TxtSconti = box("TxtSconti", "Sconti:").first;
    TxtTotSpese = box("TxtTotSpese", "Spese:").first;
    TxtImpfabb = box("TxtImpfabb", "Imp. fabb.:").first;
    TxtTotNetto = box("TxtTotNetto", "Imponibile:").first;
    TxtTotIva = box("TxtTotIva", "IVA:").first;
    TxtTotLordo = box("TxtTotLordo", "Totale:").first;
    TxtPeso = box("TxtPeso", "Peso:").first;
    TxtPezzi = box("TxtPezzi", "Pezzi:").first;
    auto agz = box("TxtPAgz", "Provv.agenzia:");
    TxtPAgz = agz.first;
    Label16_4 = agz.second;
    Label16_4->setObjectName("Label16_4");
    TxtPAge = box("TxtPAge", "Provv.sub-ag.:").first;
    // Takes a whole slot but fills only the box column, leaving the caption column empty.
    auto label = [&](const char* name) {
        auto* l = named<QLabel>(this, name);
        g->addWidget(l, i / 5, (i % 5) * 2 + 1);
        ++i;
        return l;
    };
    LValuta_9 = label("LValuta_9");
    LValuta_10 = label("LValuta_10");
    LValuta_11 = label("LValuta_11");
    LMediaA = label("LMediaA");
    LMediaS = label("LMediaS");
    TraspPerc = label("TraspPerc");
    // Part of the agency's commission: in its column, under its average rate.
    i = 19;
    // Slot 19 is row 3, columns 8 and 9: straight below TxtPAgz in slot 9 and LMediaA in slot 14.
    // Slots 17 and 18 stay free, and more than two further labels above would run into this one.
    auto peso = box("TxTPPeso", "di cui Provv.peso:");
    TxTPPeso = peso.first;
    LPPeso = peso.second;
}

// Copies texts that arrive already formatted; nothing is computed here. TxtNettoMerce and the
// three LValuta labels are not written and keep what they hold. Read-only boxes refuse typing but
// still accept setText.
void FDettOrdTotali::mostra(const TotaliTestata& t) {
    const std::pair<QLineEdit*, QString> boxes[] = {
        {TxtPAgz, t.TxtPAgz},         {TxtPAge, t.TxtPAge},       {TxtSconti, t.TxtSconti},
        {TxtImpfabb, t.TxtImpfabb},   {TxtTotSpese, t.TxtTotSpese}, {TxtTotIva, t.TxtTotIva},
        {TxtTotNetto, t.TxtTotNetto}, {TxtTotLordo, t.TxtTotLordo}, {TxtPeso, t.TxtPeso},
        {TxtPezzi, t.TxtPezzi},       {TxTPPeso, t.TxTPPeso}};
    for (const auto& [box, text] : boxes) box->setText(text);
    LMediaA->setText(t.LMediaA);
    LMediaS->setText(t.LMediaS);
    TraspPerc->setText(t.TraspPerc);
}

}  // namespace ordivo::documents
