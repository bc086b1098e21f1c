/*
 * Converts the print ticks between a bool array, a stored text of "0" and "1" and a sum of powers
 * of two, and checks the typed decimals. It touches no widget; the dialog calls it when opening,
 * committing and closing.
 */
#include "documents/linetools/FSOrdFatLogic.h"

#include "platform/settings/UserStore.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"

namespace ordivo::documents {

ParoleDocumento paroleDocumento(const QString& documento) {
    if (documento == QLatin1String("O")) return {QStringLiteral("Ordine"), QStringLiteral("l'ordine")};
    if (documento == QLatin1String("P")) return {QStringLiteral("Offerta"), QStringLiteral("l'offerta")};
    return {QStringLiteral("Fattura"), QStringLiteral("la fattura")};
}

OpzioniStampa opzioniDaLayout(const QString& layout) {
    OpzioniStampa opzioni{};
    // The length test comes first so that a short text is not read past its end: "100000" ticks
    // box 0 and leaves 6 to 9 unticked.
    for (int i = 0; i < kOpzioniStampa; ++i) opzioni[i] = i < layout.size() && layout[i] == u'1';
    return opzioni;
}

QString layoutDaOpzioni(const OpzioniStampa& opzioni) {
    QString layout;
    for (bool spuntata : opzioni) layout += spuntata ? u'1' : u'0';
    return layout;
}

OpzioniStampa CaricaLayout(const settings::UserStore& store) {
    return opzioniDaLayout(store.value(kSezioneLayoutStampa, kChiaveLayoutStampa, kLayoutStampaPredefinito));
}

void SalvaLayout(settings::UserStore& store, const QString& documento, const OpzioniStampa& opzioni) {
    if (documento == QLatin1String("F")) return;
    store.save(kSezioneLayoutStampa, kChiaveLayoutStampa, layoutDaOpzioni(opzioni));
}

// Boxes 0 and 5 give 1 + 32 = 33; all ten give 1023, which fits 16 bits and cannot be mistaken for
// the -1 of a cancel.
std::int16_t sommaOpzioni(const OpzioniStampa& opzioni) {
    std::int16_t somma = 0;
    for (int i = 0; i < kOpzioniStampa; ++i)
        if (opzioni[i]) somma = static_cast<std::int16_t>(somma + (1 << i));
    return somma;
}

DecimaliStampa committaDecimali(const QString& testo) {
    if (vb::IsNumeric(vb::Variant(testo))) {
        try {
            // The text is kept as typed beside its value; "40000" is numeric but overflows CInt,
            // so it falls through to "2".
            return {testo, vb::CInt(vb::Variant(testo))};
        } catch (const ordivo::Error&) {
        }
    }
    return {QStringLiteral("2"), 2};
}

bool visibilePerFattura(int box) { return box == 1 || box == 6 || box == 8 || box == 9; }

}  // namespace ordivo::documents
