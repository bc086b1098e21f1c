// A product's values in a price list: where the row lives (the product's own PRODOTTI row for
// the main list, a LISTINI_DETT row for the others), how the values are shown and written back,
// the transport rule, the association check of a list head, and deleting a product with its rows.
#pragma once

#include "platform/db/Forward.h"
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace ordivo::masterdata {

inline constexpr auto kListinoPrincipale = "PRINCIPALE";
inline constexpr int kNumeroValoriListino = 23;
inline constexpr int kValoreIva = 3;
inline constexpr int kValoreProvv = 10;
inline constexpr int kValoreProvSub = 11;
inline constexpr int kValoreTraspPerc = 17;
inline constexpr int kValoreCodProListino = 20;
inline constexpr int kValoreTrasp = 21;

// The field behind each list box, in box order.
QString CampoValoreListino(int indice);
// The decimals a box shows: five for IMPFAB, PESO, the commissions by weight and TRASP, the
// list's own for the others.
int DecimaliValoreListino(int indice, int decimaliListino);
// "###,###,##0" with the decimals, Italian separators; Null and non-numbers show as 0.
QString FormattaValoreListino(const QVariant& valore, int decimali);

using TestiListino = std::array<QString, kNumeroValoriListino>;
TestiListino LeggiValoriListino(const db::Recordset& riga, int decimaliListino);

// Writes into the row the boxes whose text differs from what was shown (a box the user did not
// touch keeps its stored value and precision) and stamps LASTUPDATE; a value the row refuses is
// skipped. A row already in edit is left for its editor to store. The number of values written.
int SalvaValoriListino(db::Recordset& riga, const TestiListino& mostrati,
                       const TestiListino& attuali, const QDateTime& adesso);

// On leaving a numeric box: text that is no number becomes "0".
QString TestoNumericoOZero(const QString& testo);
inline constexpr auto kTrasportoDoppio =
    "Non si può specificare un costo di trasporto sia in percentuale che unitario";
// Both transport costs above 0.
bool ConflittoTrasporto(const QString& percentuale, const QString& unitario);

// The list heads, the main list first.
QString QueryListini();
struct TestataListino {
    QString idInterno, cdDitta, cdLinea, valuta;
};
TestataListino LeggiTestata(const db::Recordset& listini);
// A head bound to a firm and/or a line takes only that firm's and line's products.
bool ListinoAccettaProdotto(const TestataListino& testata, const QString& fornitore,
                            const QString& linea);
QString MessaggioAssociazioneListino();

// The rows of one price list as the card and the price-list manager read them.
class RigheListino {
public:
    explicit RigheListino(db::Database& db);

    // The main list reads the product rows through a clone of prodotti.
    void ImpostaListino(const QString& idInterno, const db::Recordset* prodotti);
    // After the product set was replaced (a new sort) while the main list is current.
    void Riclona(const db::Recordset& prodotti);
    void Chiudi();
    bool principale() const { return m_principale; }
    const QString& idListino() const { return m_id; }

    // Finds the product's row (on the main list its own row, at its bookmark); false when the
    // list holds none.
    bool Posiziona(const QString& codice, const QString& fornitore,
                   std::optional<db::Bookmark> prodotto);
    // The row found by the last Posiziona, nullptr when none.
    db::Recordset* riga();
    const QString& codiceRiga() const { return m_codice; }

    // A new row of a secondary list at its table defaults, written at once, then current.
    void AggiungiRiga(const QString& codice, const QString& fornitore);
    // Deletes the current row of a secondary list.
    void EliminaRiga();

private:
    db::Database& m_db;
    QString m_id;
    bool m_principale = false;
    db::Recordset m_rs;
    bool m_trovata = false;
    QString m_codice;
};

// Deletes a product from every list and the product itself, and its colours and variants (kept
// by code) when no other firm has a product with that code, in one transaction. eliminaProdotto,
// when given, deletes the product row itself (the caller's recordset stays in step).
void EliminaProdotto(db::Database& db, const QString& codice, const QString& fornitore,
                     const std::function<void()>& eliminaProdotto = {});

}  // namespace ordivo::masterdata
