// The pricing rules of one client and firm: what the window reads, the check of a rule before
// it is stored, the write, the product look-ups and the print's selection.
#pragma once

#include "platform/db/Forward.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace ordivo::ui { class Prompter; }

namespace ordivo::pricing {

inline constexpr auto kNonTrovato = "???";
inline constexpr auto kArticoloNonTrovato = "Articolo non trovato !!!";
inline constexpr auto kReportRegole = "StRegole.rpt";

// The firm's and the client's names, "???" when not found.
QString NomeDitta(db::Database& db, const QString& ditta);
QString NomeCliente(db::Database& db, const QString& cliente);

// The rules of the relation, in the order the database keeps them.
db::Recordset ApriRegole(db::Database& db, const QString& ditta, const QString& cliente);

struct Linea {
    QString codice, descr;
};
std::vector<Linea> LineeProdotti(db::Database& db);  // by description

struct ProdottoDitta {
    QString codice, descr;
    QVariant prezzo;  // the main list's price, as stored
};
// The firm's products by description, with the look-ups the window makes on them.
class ProdottiDitta {
public:
    ProdottiDitta() = default;
    ProdottiDitta(db::Database& db, const QString& ditta);
    const std::vector<ProdottoDitta>& elenco() const { return m_elenco; }
    // The first product whose code is the text, without regard to case.
    const ProdottoDitta* conCodice(const QString& codice) const;
    // The first product, in description order, whose code begins with the text.
    const ProdottoDitta* codiceIniziaCon(const QString& inizio) const;
    // The first product whose description begins with the text.
    const ProdottoDitta* descrizioneIniziaCon(const QString& inizio) const;

private:
    std::vector<ProdottoDitta> m_elenco;
};

// "###,###,##0." and as many zeros as the reference currency has decimals.
QString FormatoPrezzoNetto(int decimali);

// A value of the detail: its tick and what its entry box holds.
struct ValoreDettaglio {
    bool spuntato = false;
    QString testo;
};

// The detail frame as the user left it.
struct DettaglioRegola {
    QString testoLinea;     // the line list's text
    QString codLinea;       // the chosen line's code
    QString testoProdotto;  // the product list's text
    QString codProdotto;    // the product code box
    ValoreDettaglio provvAgz, provvAge, trasporto, prezzo;
    ValoreDettaglio sconti;
    bool cumulaSconti = false;
};

// The values stored in the rule's fields; Null means the rule does not set that value.
struct ValoriRegola {
    QVariant provvAgz, provvAge, trasporto, prezzo, scontoTesto;
    bool cumulaSconti = false;
    QString codLinea, codProdotto;
};

// Empties every numeric box that does not hold a number (the caller shows the cleaned texts),
// then checks in order: a value is ticked, a line or product is chosen, a new rule's product has
// no rule yet. A refusal shows its message and gives nothing.
std::optional<ValoriRegola> ValidaCampiRegola(db::Database& db, const QString& ditta,
                                              const QString& cliente, DettaglioRegola& d,
                                              bool nuova, ui::Prompter& prompter);

// Writes the rule into the record being added or edited and stores it.
void ScriviRegola(db::Recordset& regola, const QString& ditta, const QString& cliente,
                  const ValoriRegola& v, const QDateTime& adesso);

// A stored value shown in its entry box: the number in the Italian way, 0 for Null.
QString TestoValore(const QVariant& valore);

// The print's record selection, the codes written as report-formula text.
QString SelezioneStampaRegole(const QString& ditta, const QString& cliente);

}  // namespace ordivo::pricing
