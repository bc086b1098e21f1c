// A firm's commission classes: the 150 band boxes, their two checks, copy and paste, class
// files, and the CLASSIPROV rows behind them; no widgets here.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace ordivo::db {
class Database;
}
namespace ordivo::ui {
class Prompter;
}

namespace ordivo::accounts {

inline constexpr int kBandeClassi = 30;
inline constexpr int kColonneClassi = 5;  // min discount, max discount, net price, agency, agent
inline constexpr int kCaselleClassi = kBandeClassi * kColonneClassi;
enum ColonnaClasse { kScMin, kScMax, kPrezzo, kPrvAgenzia, kPrvAgente };

// The texts of boxes 101 to 250: entry k - 1 is box 100 + k.
using CaselleClassi = std::array<QString, kCaselleClassi>;
using CopiaClassi = std::array<double, kCaselleClassi>;

// Box 101 + 5 x (band - 1) + column, counted from 0.
constexpr int IndiceCasella(int banda, int colonna) { return (banda - 1) * kColonneClassi + colonna; }
// The CLASSIPROV field of entry i ("S7MIN", "PRE7", "PRVS9").
QString CampoCasella(int i);
// A box's number with the Italian comma; empty or not a number counts 0.
double ValoreCasella(const QString& testo);
// A box left with a text that is neither empty nor a number.
bool CasellaNonNumerica(const QString& testo);
inline const QString kMsgNonNumerico = QStringLiteral("Valore del campo non numerico");

// The band checks: one message per failing band, none when the bands are acceptable.
QStringList VerificaFasceSconto(const CaselleClassi& c);
QStringList VerificaPrezziNetti(const CaselleClassi& c);
inline const QString kMsgSalvataggioErrato = QStringLiteral(
    "Si cerca di salvare una impostazione errata. Salvataggio non effettuato");

CopiaClassi CopiaCaselle(const CaselleClassi& c);
// The buffer back as box texts: "0" for zero, the Italian comma.
CaselleClassi IncollaCaselle(const CopiaClassi& copia);

// The class file: 150 lines in Windows-1252, each ended by CR LF.
QByteArray TestoFileClassi(const CaselleClassi& c);
// Nothing for a file of fewer than 150 lines; lines after the 150th are not read.
std::optional<CaselleClassi> LeggiTestoFileClassi(const QByteArray& testo);
// Writes the file whole or not at all; the reason when it could not.
std::optional<QString> SalvaFileClassi(const QString& percorso, const CaselleClassi& c);
inline const QString kFiltroFileClassi =
    QStringLiteral("Suddivisione classi di sconto (*.clx)|*.clx");
inline const QString kTitoloFileClassi = QStringLiteral("Classi di sconto");
// A name typed without extension gets ".clx".
QString NomeFileClassi(const QString& nome);

// The kind of the selection: "Per Ditta", "Per Linea", "Per Prodotto".
enum class TipoClassi { Ditta, Linea, Prodotto };
// The selection's class row: firm, kind and code.
struct ChiaveClassi {
    QString ditta;
    TipoClassi tipo = TipoClassi::Ditta;
    QString codice;
};
// The row's TIPO; a product row by net prices is "N".
QString TipoRiga(TipoClassi tipo, bool prezziNetti);
// The firm's CLASSIPROV: a single blank with the switch off.
QString ClassiProvDitta(bool attive, TipoClassi tipo);
TipoClassi TipoDaClassiProv(const QString& valore);
bool ClassiAttive(const QString& valore);

struct RigaClassi {
    QString tipo;  // as stored
    CaselleClassi caselle;
};
std::optional<RigaClassi> CercaClassi(db::Database& db, const ChiaveClassi& k);
bool DittaHaClassi(db::Database& db, const QString& ditta);
void CreaClassi(db::Database& db, const ChiaveClassi& k, bool prezziNetti);
void EliminaClassi(db::Database& db, const ChiaveClassi& k);
void EliminaTutteClassi(db::Database& db, const QString& ditta);

// The save of the row shown: the mode's check (and the net-price check whenever band 1 has a
// net price), each failure shown and then the refusal; nothing is written then. A product row
// with a net price in band 1 becomes "N". The TIPO stored, or nothing when refused.
std::optional<QString> SalvaClassi(db::Database& db, const ChiaveClassi& k, const CaselleClassi& c,
                                   bool prezziNetti, ui::Prompter& prompter);

// Entries of the selector: code and description.
struct VoceSelettore {
    QString codice, descr;
};
QList<VoceSelettore> ElencoLinee(db::Database& db);
QList<VoceSelettore> ElencoProdottiDitta(db::Database& db, const QString& ditta);
inline const QString kMsgNessunProdotto =
    QStringLiteral("Non è stato definito alcun prodotto per la ditta selezionata");
inline const QString kDomandaAzzeraTutto = QStringLiteral(
    "Attenzione !!!    Tutte le classi impostate per questa mandante verranno eliminate.\r\r"
    "Proseguire ?");
inline const QString kDomandaRecupera = QStringLiteral(
    "Attenzione, i dati a video verranno sostituiti da quelli prelevati dal file. Continuare ?");
inline const QString kAvvisoPrezziNetti = QStringLiteral(
    "Attenzione: sono già impostate provvigioni su classi di sconto. Per proseguire e lavorare "
    "a prezzi netti cliccare il bottone 'Annulla classi', ma i dati inseriti VERRANNO "
    "CANCELLATI IN MODO NON RECUPERABILE");

}  // namespace ordivo::accounts
