// The document browser's state and the texts built from it: period, caption, the list query
// with its conditions and order, the totals, the selection lists and the "Seleziona" pick.
// No widgets.
#pragma once

#include "platform/db/Forward.h"
#include "platform/ui/GridColumn.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>

namespace ordivo::documents {

// The selections, as their boxes and lists are numbered; the season is switched by ChkOpz(7).
inline constexpr int kSelCliente = 0;
inline constexpr int kSelDitta = 1;
inline constexpr int kSelAgente = 2;
inline constexpr int kSelAgenzia = 3;
inline constexpr int kSelValuta = 4;
inline constexpr int kSelDestinazione = 5;
inline constexpr int kSelStagione = 6;
inline constexpr int kNumSelezioni = 7;

// The option boxes ChkOpz(0..7).
inline constexpr int kOpzPeriodo = 0;
inline constexpr int kOpzNumero = 4;
inline constexpr int kOpzNonInviati = 5;
inline constexpr int kOpzProdotto = 6;
inline constexpr int kOpzStagione = 7;

// The fixed grid slots; the custom columns follow them.
inline constexpr int kSlotFissi = 22;

// One selection: its tick and its list's current row (key and shown text).
struct SelezioneDoc {
    bool spuntata = false;
    bool haRiga = false;
    QString chiave;
    QString mostrato;
};

// One active free field of the order header: a column after the fixed ones.
struct ColonnaExtra {
    QString campo;
    QString nome;
};

struct StatoVisDoc {
    QString TipoDocumento = QStringLiteral("O");
    std::array<SelezioneDoc, kNumSelezioni> sel;
    // "Seleziona periodo" on, then the state boxes: partly and not invoiced shown.
    std::array<bool, 8> opz{true, false, true, true, false, false, false, false};
    bool opzF = false;      // with a commission invoice (invoices)
    bool opzNF = false;     // without one (invoices)
    bool noNoteCr = false;  // leave credit notes out (invoices)
    // The period boxes as typed (or as AggiornaData wrote them) and the number and product boxes.
    QString dataDal, dataAl;
    QString numDal, numAl;
    QString prodotto;
    int anno = 0;  // the year picker, for the caption
    bool valutaOriginale = true;
    QString valutaRiferimento;
    QString FiltroCella;
    int ColonnaOrdine = 2;
    QString VersoOrdine = QStringLiteral("ASC");
    bool utenteLimitato = false;
    QString agenteUtente;
    bool settoreTessile = false;

    bool fatture() const { return TipoDocumento == u"F"; }
    bool attiva(int i) const { return sel[i].spuntata && sel[i].haRiga; }
};

// What the document type decides of the list.
struct DatiTipo {
    QString tabella;       // VENDITE or FATTURE
    QString righe;         // DETT_ORD or DETT_FAT
    QString campoDitta;    // DITTA or CODDITTA
    QString campoNumero;   // NUMORD or NUMFAT
    QString condizione;    // the type condition
    QString chiaveLayout;  // LC_VisOrdini, LC_VisOfferte, LC_VisFatture
};
DatiTipo DatiTipoDocumento(const QString& tipo);

// The first and last day of the year, or of one month (1-12) of it, as "dd/mm/yyyy".
std::pair<QString, QString> DatePeriodo(int anno, std::optional<int> mese);

// The window caption.
QString TitoloVisDoc(const StatoVisDoc& s);

// A document number's sort key: the leading number written with 20 digits, then the text, so
// that "5" comes before "12" and "007/2024" counts as 7. The SQL form for a field and the
// literal for a typed number.
QString ChiaveNumeroSql(const QString& campo);
QString ChiaveNumeroLetterale(const QString& numero);

// Unticks the client, firm, agent and agency selections whose list has no current row.
void SpuntaSoloConRiga(StatoVisDoc& s);
// The WHERE body of the list and its totals (after SpuntaSoloConRiga).
QString CondizioniVisDoc(StatoVisDoc& s);
// FROM and WHERE, shared by the list and its totals.
QString CorpoQueryVisDoc(StatoVisDoc& s);
// " ORDER BY ..." for the field of the sort slot, empty when that slot has no field.
QString OrdinamentoVisDoc(const StatoVisDoc& s, const QList<ui::GridColumn>& colonne);
QString QueryVisDoc(StatoVisDoc& s, const QList<ui::GridColumn>& colonne);
// One row: amount, commission and paid-commission sums and the row count.
QString QueryTotaliVisDoc(StatoVisDoc& s);

struct TotaliVisDoc {
    double importo = 0;
    double provvigione = 0;
    double pagate = 0;  // invoices only
    int documenti = 0;
};
TotaliVisDoc LeggiTotaliVisDoc(db::Database& db, StatoVisDoc& s);
// LTot(0..3), each followed by one blank.
QStringList TestiTotaliVisDoc(const TotaliVisDoc& t);

// The fixed slots the type sets up: 22 for orders and offers, 21 for invoices, which leave
// slot 21 as an earlier list set it.
QList<ui::GridColumn> ColonneVisDoc(const StatoVisDoc& s);
// The forced-column text for the layout manager.
QString ColonneFisseVisDoc(const StatoVisDoc& s);
// The active free fields of VENDITE, in field order; a field without its properties is skipped.
QList<ColonnaExtra> LeggiColonneExtra(db::Database& db);

// A header click: the same slot reverses the direction, another one keeps it.
void ClickIntestazioneVisDoc(StatoVisDoc& s, int colonna);

// The selection lists 0 to 4 and 6, for the user the state describes.
QString QuerySelezione(const StatoVisDoc& s, int i);
// Key and shown fields of a selection list.
QString CampoChiaveSelezione(int i);
QString CampoMostratoSelezione(int i);
// The destinations of a client.
QString QueryDestinazioni(const QString& codCli);

// The selection a grid column stands for, by its data field; none for any other column.
std::optional<int> SelezioneDiCampo(const StatoVisDoc& s, const QString& campo);

}  // namespace ordivo::documents
