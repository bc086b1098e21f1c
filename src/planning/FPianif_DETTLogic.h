// The activity list apart from its window: the opening modes, the list query with its two
// conditions built from the filters, the sort, the period and week dates, and the rights.
#pragma once

#include "planning/FPianificazioneLogic.h"

#include "platform/db/Forward.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

namespace ordivo::common { struct LoginState; }

namespace ordivo::planning {

enum ModoElenco { kModoPiano = 0, kModoCliente = 1, kModoAgente = 2, kModoGenerale = 3 };

// What the opener hands over.
struct AperturaElenco {
    QString pIdPiano, pcodcli, pCodAge, pCodDitta, pTipo;
};

// The values of the window state the list depends on.
struct StatoElenco {
    QString TipoAttElenco, CodPiano, CodCliente, CodAgenteElenco, CodDitta;
    int Modalita = kModoGenerale;
};

// The opening's values and the mode they settle.
StatoElenco StatoDaApertura(const AperturaElenco& a, const common::LoginState& login);

struct StatoControllo {
    bool enabled = true;
    bool visible = true;
};

// The detail panel's pickers; their labels follow them.
enum PickerElenco { kPickerCli = 0, kPickerDitta = 1, kPickerDitta2 = 2, kPickerAge = 3 };

struct ImpostazioniModo {
    Interrogazione recordPadre;  // empty sql: the general list has none
    QString prefissoTitolo;      // the caption before the name; the whole caption without one
    bool titoloConNome = true;
    QString ChiaveLayout, ColonneFisse, CampoChiave;
    std::array<StatoControllo, 4> picker;
};

ImpostazioniModo ImpostaModalita(const StatoElenco& stato);

// The caption and the defaults for new activities, from the scope's row.
struct DatiScope {
    QString titolo, DefaultCliente, DefaultAgente, DefaultTipo;
    QDate DefaultData;
};

DatiScope LeggiRecordPadre(db::Database& db, const StatoElenco& stato,
                           const ImpostazioniModo& modo, const common::LoginState& login,
                           const QDate& oggi);

// The lookup lists of the detail panel.
Interrogazione QueryAgentiElenco(const common::LoginState& login);
QString QueryClientiElenco();
QString QueryDitteElenco();
QString QueryPrioritaElenco();

// One field filter row; valore is the current row's CAMPO_COD of its value list, none while the
// list has no current row.
struct RigaFiltro {
    bool attiva = false;
    int campo = 0;  // the entry of CmbCampo; -1 none
    QString testo;
    std::optional<QVariant> valore;
};

struct FiltriElenco {
    bool svolte = true;      // "Visualizza solo attività svolte"
    bool daSvolgere = true;  // "Visualizza solo attività da svolgere"
    bool periodo = true;     // "Seleziona periodo"
    QString dal, al;         // the period boxes as they read
    std::array<RigaFiltro, 4> righe;
};

// The entries of the field list: the first ten in rows 2 and 3, all eleven in rows 0 and 1.
inline constexpr int kVociCampo = 11;
QString VoceCampo(int campo);
bool CampoAValori(int campo);
// The value list of a value entry.
QString QueryValoriCampo(int campo);

struct CondizioniElenco {
    QString CondizioneAttivita;
    QString clientiUnite;  // the same client terms on the joined CLIENTI, for the list alone
    QString CondizioneClienti;
};

CondizioniElenco CostruisciCondizioni(const StatoElenco& stato, const FiltriElenco& filtri);

inline constexpr int kColonneElenco = 24;
inline constexpr int kColonnaStato = 15;
// An activity field of a list row: on the join the fields CLIENTI shares come as NOTECLI.<name>.
QVariant CampoAttivita(const db::Recordset& rs, const QString& campo);
// The ORDER BY field of a grid column.
QString CampoOrdine(int colonna);
QString QueryElenco(const CondizioniElenco& c, int ColonnaOrdine, const QString& VersoOrdine);
// The rows the list holds, counted on NOTECLI alone: the joins are on the client's and the
// type's keys, so they neither add rows nor take any away.
int ContaElenco(db::Database& db, const CondizioniElenco& c);
// The list, opening on its first screen with its count already known.
db::Recordset ApriElenco(db::Database& db, const CondizioniElenco& c, int ColonnaOrdine,
                         const QString& VersoOrdine, int righeSchermo);
// A header click: the same column turns the direction, another keeps it.
void ClickIntestazione(int colonna, int& ColonnaOrdine, QString& VersoOrdine);

// The period boxes from the year and the month (1-12, 0 the whole year).
std::pair<QDate, QDate> PeriodoAnnoMese(int anno, int mese);
// From Monday to Sunday of the week before (0), this (1) or after (2) the one of oggi.
std::pair<QDate, QDate> SettimanaRapida(const QDate& oggi, int i);

// The three period boxes: exactly one of "Anno" and "dal" stays ticked.
struct StatoPeriodo {
    bool anno = true, mese = false, dal = false;
    bool annoAttivo = true, meseAttivo = true;  // the boxes themselves
    bool udAnno = true, cmbMese = false, dateAttive = false;
};
void ClickPeriodo(StatoPeriodo& p, int i);

// The day count of the detail panel: for a done activity with an execution date the days it
// took, otherwise the days since it was planned.
std::optional<int> GiorniAttivita(bool svolta, const QDate& data, const QDate& esecuzione,
                                  const QDate& oggi);

// Where the detail panel goes: under the current row, or as low as the grid lets it.
int TopDettaglio(int gridTop, int rowHeight, int headerLines, int visibleRow, int gridHeight,
                 int panelHeight);

// A restricted user deletes only the activities they created; none for any other user, whose
// button keeps its state.
std::optional<bool> PuoEliminare(const common::LoginState& login, const QVariant& creator);

// The agent's name for the grid's tooltip on column 14; empty when there is none.
QString NomeAgente(db::Database& db, const QString& codice);

// The list's rows into the scratch NOTECLI of scratchFile; with fill one bare row for every day
// of the weeks covered.
void CreaDbTemp(const db::Recordset& lista, const QString& scratchFile, bool fill,
                const QDateTime& adesso);

// The planning tab's proposal: the earliest activity to do of the selection, else the plan's
// start (plan mode) or today, at 08:00.
struct DefaultPianificazione {
    QString data, ora;
};
DefaultPianificazione InizializzaDefault(db::Database& db, const CondizioniElenco& c,
                                         const QString& CampoChiave, int modo,
                                         const QDate& DefaultData, const QDate& oggi);

// Resizing, in twips: a direction below its threshold keeps the designed positions.
struct Rettangolo {
    int left = 0, top = 0, width = 0, height = 0;
};
struct PosizioniElenco {
    Rettangolo griglia, pbar, tab, logo, chiudi;
};
PosizioniElenco PosizioniProgettate();
PosizioniElenco RidimensionaElenco(const PosizioniElenco& progetto, int W, int H);

}  // namespace ordivo::planning
