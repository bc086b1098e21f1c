// The operation choice of the order window's "Gestione Documento" tab: which panel shows and
// what its boxes propose.
#pragma once

#include "documents/linetools/ConvertiOfferta.h"

#include "platform/db/Forward.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace ordivo::documents {

enum OperazioneDocumento { OpFatturazione = 0, OpConversione = 1, OpGeneraBolla = 2,
                           OpPromozioni = 3, OpStampa = 4 };

// What differs between the windows that host the tab: the order window and the textile one.
struct RegoleGestione {
    const char* fatturazione;     // caption of option 0
    bool fatturaNonOfferte;       // invoicing every kind but offers, not "Ordine" only
    bool promozioniRestaScelta;   // option 3 stays chosen after it ran
    bool conversioneSoloOfferte;  // the conversion panel for an offer only, with the proposal given
};
inline constexpr RegoleGestione kRegoleOrdine{"Fatturazione", false, false, false};
inline constexpr RegoleGestione kRegoleTessile{"Fattutazione", true, true, true};

struct ContestoGestione {
    bool inserimentoTestata = false;  // a new header not yet saved
    QString tipoDocumento;            // "Ordine" or "Offerta"
    bool docMultiDitta = false;
    QString stato;                    // the staged header's STATO
    QString ditta;
    QString numeroConversione;        // with conversioneSoloOfferte: the order number proposed
    RegoleGestione regole = kRegoleOrdine;
};

struct SceltaGestione {
    bool selezionata = false;  // the option stays chosen (panels 0 and 1 only)
    bool panFatt = false, panConvOrd = false, frmConvOff = false;
    // Invoicing panel.
    bool fatturaAbilitata = false;
    std::optional<QString> numeroFattura;  // only proposed for a several-firm order
    QString dataFattura;
    // Conversion frame.
    std::optional<PropostaConversione> conversione;
    // One-shot operations the window then runs ("Genera Bolla" only for an order).
    bool esegui = false;
};

SceltaGestione ScegliOperazione(int opzione, const ContestoGestione& c, db::Database& main,
                                const QString& datiIni);

// "Stampa" of the tab before the print itself: the client's transport notes are stored (even
// when the print is then cancelled), the price list's decimals taken and the print options asked
// (chiedi: document letter, sizes-and-colours flag, decimals in and out; -1 when cancelled).
struct OpzioniStampaDocumento {
    std::int16_t opzioni = -1;
    std::int16_t decimali = 0;
};
using ChiediOpzioniStampa = std::function<std::int16_t(const QString& doc, bool taglieColori,
                                                       std::int16_t& decimali)>;
OpzioniStampaDocumento PreparaStampa(db::Database& main, const QString& codcli,
                                     const QString& noteTrasporto, const QString& idListino,
                                     const QString& tipoDocumento, bool taglieColori,
                                     const ChiediOpzioniStampa& chiedi);

inline const QString kNessunaPromozione = QString::fromUtf8(
    "Nessuna promozione sugli articoli in ordine è attiva per il cliente selezionato oppure a "
    "tutti gli articoli è già stata applicata una promozione.");

}  // namespace ordivo::documents
