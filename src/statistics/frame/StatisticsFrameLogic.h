// What the statistics windows share without a window: the hand-over of a report to the preview
// as plain data, the lists their filters read, currency formulas, help pages and notices.
#pragma once

#include "common/CampiPers.h"

#include "platform/db/Forward.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

namespace ordivo::common { class clsCampiRagg; }

namespace ordivo::statistics {

// One category of the extra filter, in the order of Aggiungi_Categoria's arguments.
struct CategoriaExtra {
    QString tabella;
    QString campo;
    QString descrizione;
    QString tabellaCodifica;
    QString campoCodifica;
    bool distinct = false;
    friend bool operator==(const CategoriaExtra&, const CategoriaExtra&) = default;
};

// The document tables a print reads: FATTURE and DETT_FAT for invoices ("F"), else VENDITE and
// DETT_ORD.
QString TestataDocumenti(const QString& tipo);
QString RigheDocumenti(const QString& tipo);

// The entries a document filter ends with: the header's custom fields in use (only those with a
// name where conNome), then for orders of the textile sector the order kind and the request.
void AggiungiCategorieFinali(QList<CategoriaExtra>& out, const QString& testata,
                             const common::CampiPers& campi, bool conNome, bool ordiniTessili);

// Appends the entries in order, as a window builds its grouping list.
void RiempiElencoGruppi(common::clsCampiRagg& elenco, const QList<CategoriaExtra>& voci);
// The value list of a grouping entry: the code table's field when there is one; with
// codiceDitta a firm-table field brings the firm code along (ordered by both).
QString QueryValoriLivello(const common::clsCampiRagg& elenco, int id, bool codiceDitta = true);
// The field the value list shows (never the firm code).
QString CampoValoriLivello(const common::clsCampiRagg& elenco, int id);
// "Inserisci interruzioni di pagina per ogni " and the first level in lower case.
QString DidascaliaInterruzione(const QString& primoLivello);

// The level ticks after a change: level 2 needs level 1, a level that is off keeps no value
// restriction. Subtotal ticks stay as they are.
struct TickLivelli {
    bool grp[2] = {false, false};  // ChkGrp(0..1): levels 1 and 2
    bool sel[3] = {false, false, false};
    friend bool operator==(const TickLivelli&, const TickLivelli&) = default;
};
TickLivelli NormalizzaLivelli(TickLivelli t);
struct ControlliLivelli {
    bool livello[3] = {true, false, false};  // CmbGrp, ChkSel, ChkTot of each level
    bool chkGrp1 = false;
    bool filtro[3] = {false, false, false};  // DbCmbFiltro
    friend bool operator==(const ControlliLivelli&, const ControlliLivelli&) = default;
};
ControlliLivelli StatoLivelli(const TickLivelli& t);

// A group area's grouping as the preview takes it (condition 14 every change, 4 monthly).
struct GruppoStampa {
    QString area;
    QString campo;
    int condizione = 14;
    int direzione = 0;
    friend bool operator==(const GruppoStampa&, const GruppoStampa&) = default;
};

// Everything one print hands the report window between Apri and Mostra, in that order.
struct StampaOperazione {
    QString report;
    QString tabelleStampe;  // scratch tables, each followed by "|"
    QString selezione;      // record selection formula
    QString titolo;
    QList<std::pair<QString, QString>> formule;  // name, formula text
    QList<GruppoStampa> gruppi;
    QStringList sezioniSoppresse;  // areas such as "GH2"
    QStringList nuovaPaginaDopo;   // areas that start a new page after themselves
    QString dittaMostra;           // firm offered as e-mail and fax recipient
};

// The value of a formula the print sets, or nothing.
std::optional<QString> FormulaDi(const StampaOperazione& s, const QString& nome);

// One entry of a filter's list: the key the selection reads and the name the list shows.
struct VoceLista {
    QString chiave;
    QString nome;
};
// The rows of a fixed query of the window, in its order; Null reads as an empty text.
QList<VoceLista> LeggiVoci(db::Database& db, const QString& sql, const QString& campoChiave,
                           const QString& campoNome, const QVariantList& parametri = {});

// A filter as the print sees it: ticked or not, and the entry it stands on (none when the
// list is empty).
struct FiltroScelto {
    QString nome;  // as the window labels it, for the message
    bool attivo = false;
    std::optional<VoceLista> voce;
    bool usato() const { return attivo && voce.has_value(); }
};
// The message refusing the first ticked filter that has no entry to compare with, or nothing.
std::optional<QString> FiltroSenzaVoci(std::initializer_list<const FiltroScelto*> filtri);

// "'1'" for exactly 1, else the factor with ten decimals, between apostrophes.
QString FormulaFattore(float fattore);
// The same at double precision, so a large total converted by it stays right to the cent.
QString FormulaFattore(double fattore);

// "ExtFattConv" and "DescrValuta" ("Tutti gli importi sono espressi in " and the currency).
QList<std::pair<QString, QString>> FormuleValuta(float fattore, const QString& valuta);
QList<std::pair<QString, QString>> FormuleValuta(double fattore, const QString& valuta);

// Lines a report shows one under the other: each a string in double quotes (a double quote
// inside doubled), joined by +chr(13)+.
QString FormulaRighe(QStringList righe);

// What a statistics print adds below the description of an error that stopped it.
inline constexpr char kMsgErroreReport[] = "Errore durante la creazione del Report.";

inline constexpr char kAvvisoUtenteLimitato[] =
    "Sarà possibile visualizzare solo i documenti relativi all'agente corrente \r"
    "tramite un filtro implicitamente definito.";

inline constexpr char kGuidaOrdini[] = "ordini.htm";
inline constexpr char kGuidaOfferte[] = "offerte.htm";
inline constexpr char kGuidaFatture[] = "fatture.htm";
inline constexpr char kGuidaManuale[] = "manuale.htm";

}  // namespace ordivo::statistics
