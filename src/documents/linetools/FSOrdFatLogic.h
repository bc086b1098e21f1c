// The print options asked before a document is printed: their stored ticks, the words shown
// for each kind of document and the answer the dialog gives back.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace ordivo::settings { class UserStore; }

namespace ordivo::documents {

inline constexpr int kOpzioniStampa = 10;
using OpzioniStampa = std::array<bool, kOpzioniStampa>;

// The per-user key holding the ticks of orders and offers; invoices read it, never write it.
inline const QString kSezioneLayoutStampa = QStringLiteral("Parametri");
inline const QString kChiaveLayoutStampa = QStringLiteral("LayoutStampaOrd");
inline const QString kLayoutStampaPredefinito = QStringLiteral("100000");

struct ParoleDocumento {
    QString finestra;  // "Ordine"
    QString articolo;  // "l'ordine"
};
ParoleDocumento paroleDocumento(const QString& documento);

// Box i ticked exactly when character i + 1 is "1"; a short text counts as padded with "0".
OpzioniStampa opzioniDaLayout(const QString& layout);
QString layoutDaOpzioni(const OpzioniStampa& opzioni);

OpzioniStampa CaricaLayout(const settings::UserStore& store);
// Stores nothing for an invoice ("F").
void SalvaLayout(settings::UserStore& store, const QString& documento, const OpzioniStampa& opzioni);

// 2 to the power i for every ticked box, hidden ones included.
std::int16_t sommaOpzioni(const OpzioniStampa& opzioni);

// The decimals box as it is committed: a text that is no number becomes "2" (so does one beyond
// a 16-bit integer, which could not be read back at all).
struct DecimaliStampa {
    QString testo;
    std::int16_t valore = 2;
};
DecimaliStampa committaDecimali(const QString& testo);

// The boxes an invoice shows (0-based): agency data, custom print, perishables, client notes.
bool visibilePerFattura(int box);

}  // namespace ordivo::documents
