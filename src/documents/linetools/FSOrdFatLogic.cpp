// One layout serves orders and offers; invoices read it and never write it.
#include "documents/linetools/FSOrdFatLogic.h"

#include "platform/vb/Convert.h"

namespace ordivo::documents {

OpzioniStampa CaricaLayout(const QString& layout) {
    QString testo = layout.left(10);
    while (testo.size() < 10) testo += '0';
    OpzioniStampa o{};
    for (int i = 0; i < 10; ++i) o[size_t(i)] = testo.at(i) == '1';
    return o;
}

QString SalvaLayout(const OpzioniStampa& opzioni) {
    QString testo;
    for (bool on : opzioni) testo += on ? '1' : '0';
    return testo;
}

qint16 risultatoStampa(const OpzioniStampa& opzioni) {
    qint16 somma = 0;
    for (int i = 0; i < 10; ++i)
        if (opzioni[size_t(i)]) somma = qint16(somma + (1 << i));
    return somma;
}

QString decimaliConfermati(const QString& testo) {
    return vb::IsNumeric(vb::Variant(testo)) ? testo : QString("2");
}

ParoleDocumento paroleDocumento(const QString& pDoc) {
    if (pDoc == "O") return {"Ordine", "l'ordine"};
    if (pDoc == "P") return {"Offerta", "l'offerta"};
    return {"Fattura", "la fattura"};
}

bool nascostaPerFattura(int box) {
    return box == 0 || box == 2 || box == 3 || box == 4 || box == 5 || box == 7;
}

}  // namespace ordivo::documents
