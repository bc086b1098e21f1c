// The commission-invoice register: its filter condition and sort, the lists behind its combos,
// and the proposals of a new invoice (number, rates, bank, typed dates); no widgets here.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace ordivo::db {
class Database;
}

namespace ordivo::accounts {

// The filters of "Filtri && Conteggi" as the boxes stand.
struct FiltriRegistro {
    bool agenzia = false;
    QString codAgenzia;
    bool ditta = false;
    QString codDitta;
    bool emissione = false;
    QDate emissioneDa, emissioneA;
    bool competenza = false;
    QDate competenzaDa, competenzaA;
    bool pagate = true;
    bool nonPagate = true;
    bool proForma = false;
};

// The condition over FATTPROV that the list, its totals and its prints share: "TRUE" and the
// conditions of the filters in force, values written as literals.
QString FiltroRegistro(const FiltriRegistro& f);

// The grid's columns: caption, bound field and number format.
struct ColonnaRegistro {
    const char* caption;
    const char* campo;
    const char* formato;
};
extern const ColonnaRegistro kColonneRegistro[19];
inline constexpr int kColonnaNumero = 2;
// The columns every layout shows.
QString ColonneFisse();
inline const QString kChiaveLayout = QStringLiteral("LC_InsFatProv");

struct OrdinamentoRegistro {
    QString campi;      // ORDER BY field list; empty = not set yet
    QString verso;      // "ASC" or "DESC"
    int colonna = -1;
};
// The state after opening: by the number's value, ascending.
OrdinamentoRegistro OrdinamentoIniziale();
// A click on the header of column c.
void OrdinaPerColonna(OrdinamentoRegistro& o, int colonna);
// The list's SELECT; an empty part of the state takes its default and is stored.
QString QueryElenco(const QString& filtro, OrdinamentoRegistro& o);

// One entry of a combo: the text shown and the code stored.
struct VoceElenco {
    QString codice;
    QString testo;
};
QList<VoceElenco> ElencoDitte(db::Database& db);
QList<VoceElenco> ElencoAgenzie(db::Database& db);
QStringList ElencoValute(db::Database& db);
QStringList ElencoModPag(db::Database& db);
// A client recipient's name (the list of every client is never loaded for one invoice).
QString NomeCliente(db::Database& db, const QString& codice);

// The default optional-line descriptions, table properties of FATTPROV (" " when unset).
struct DescrizioniPredefinite {
    QString descr1 = QStringLiteral(" ");
    QString descr2 = QStringLiteral(" ");
};
DescrizioniPredefinite LeggiDescrizioniPredefinite(db::Database& db);
// Inside the caller's transaction; creates the properties the first time.
void ScriviDescrizioniPredefinite(db::Database& db, const DescrizioniPredefinite& d);

// Defaults of a new invoice taken from the agency's latest one.
struct DefaultNuovaFattura {
    QString aliquotaIva;
    QString aliquotaRitenuta;
    std::optional<QString> descrRitenuta;  // only with an earlier invoice
    QString aliquotaEnasarco;
};
DefaultNuovaFattura LeggiDefaultNuovaFattura(db::Database& db, const QString& agenzia);

// An earlier invoice of the year, as the number proposal reads it.
struct CandidatoNumero {
    QString numero;
    QDate emissione;
    QVariant aliquotaRitenuta;
    QString descrRitenuta;
};
// The next number after the candidates of year `anno` (ascending issue dates, no pro-forma).
QString ProssimoNumero(const QList<CandidatoNumero>& candidati, int anno);
struct PropostaNumero {
    QString numero;
    std::optional<QString> aliquotaRitenuta;  // from the year's first invoice
    std::optional<QString> descrRitenuta;
};
// The number proposed when the agency of a new invoice is chosen; the issue-date box gives the
// year when it holds a date.
PropostaNumero ProponiNumero(db::Database& db, const QString& agenzia, const QString& dataEmissione);
// The number of a pro-forma invoice turned into a numbered one: after the agency's latest of
// the current year.
QString NumeroDaProForma(db::Database& db, const QString& agenzia);

// Bank defaults of a firm picked for the invoice: its own bank for invoices, else the agency's
// default bank; nothing when neither exists.
struct BancaProposta {
    QString banca, iban, bic;
    std::optional<QString> modPag;  // the firm's own payment terms
};
std::optional<BancaProposta> ProponiBanca(db::Database& db, const QString& ditta,
                                          const QString& agenzia);
bool DittaEsente(db::Database& db, const QString& ditta);

// A date typed in a date box: "+" or "-" first gives today; otherwise completed. An empty text
// stays empty; nothing when the text is no date.
std::optional<QString> DataDigitata(const QString& testo);
// The advice shown for a number shorter than three characters.
inline const QString kAvvisoNumeroCorto = QStringLiteral(
    "Per una migliore visualizzazione e ordinamento si consiglia una numerazione fatture tipo: "
    "001, 002, 003 ecc.");

}  // namespace ordivo::accounts
