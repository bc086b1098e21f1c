// The dashboard's lists without a window: the period, the query and columns of each list kind,
// the rows as read, the print rows and the moving of activities to another day.
#pragma once

#include "common/ProgramState.h"

#include "platform/db/Forward.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstddef>
#include <memory>
#include <vector>

namespace ordivo::shell {

inline constexpr const char* kAttNo = "ATT_NO";
inline constexpr const char* kAttOk = "ATT_OK";
inline constexpr const char* kScadenze = "SCADENZE";
inline constexpr const char* kInsoluti = "INSOLUTI";
inline constexpr const char* kTitoloErroreDati = "Problemi durante l'accesso ai dati!!!";

// The CmbPlanning items, in their order.
enum ModoPlanning { Giornaliero = 0, Settimanale = 1, Mensile = 2, Tutto = 3 };

struct PeriodoDashboard {
    QDate inizio;
    QDate fine;
    QString testo;              // " questa settimana", " dal 01/03/2026 al 31/03/2026", …
    bool layoutGiorno = false;  // the day kind hides the date columns
};

// The period k steps (days, weeks or months by modo) away from oggi's own.
PeriodoDashboard CalcolaPeriodo(const QDate& oggi, int scostamento, int modo);

// "ATT_NO" for an empty or unknown kind, as the first reload does.
QString tipoElencoValido(const QString& tipo);
// 0..3 -> "ATT_NO", "ATT_OK", "SCADENZE", "INSOLUTI"; empty for any other index.
QString tipoElencoDaIndice(int indice);
bool elencoAttivita(const QString& tipo);

struct ColonnaDashboard {
    QString caption;
    QString field;          // a field of the list; empty hides the column
    double frazione = 0;    // of the grid's usable width
    QString formato;        // a Format pattern; empty shows the value as read
    bool destra = false;
    bool aCapo = false;
    QString campione;       // a text the column always shows whole ("00:00" for a time)
};

struct RichiestaDashboard {
    QString tipoElenco;
    int modo = Giornaliero;
    int scostamento = 0;
    bool ditte = false;     // firm activities instead of client ones
    QDate oggi;
    common::LoginState login;
};

struct QueryDashboard {
    QString sql;
    QVariantList parametri;
    QString titolo;         // the kind text followed by the period text
    QString campoData;      // "NOTECLI.DATA" or "PAGAM.SCADENZA"
    std::vector<ColonnaDashboard> colonne;  // always eleven; the unused ones hidden
};

QueryDashboard ComponiQueryDashboard(const RichiestaDashboard& richiesta);

// A column's width in twips: the fraction of the grid's width less 300, rounded.
int larghezzaColonna(double frazione, int larghezzaGrigliaTwips);

// Column widths that show every caption: each at least its minimum (what its caption needs);
// when that overflows the space, the columns wider than their minimum give back, in
// proportion to their surplus, until the whole fits or all stand at their minimum.
std::vector<int> adattaLarghezze(const std::vector<int>& proposte, const std::vector<int>& minime,
                                 int disponibile);

// The rows of a list in the list's order, read a block at a time: the grid shows the first
// block and asks for the next as it scrolls; the count is that of the whole list.
inline constexpr int kRigheBloccoDashboard = 256;

// How many rows of a list are read so far. Their values stay in the source's cells, made into
// QVariants only when a cell is asked for: a grid shows a screen of the block it reads.
struct RigheLette {
    int quante = 0;
    std::size_t size() const { return static_cast<std::size_t>(quante); }
    bool empty() const { return quante == 0; }
};

struct ElencoDashboard {
    QStringList campi;
    RigheLette righe;

    int indiceCampo(const QString& nome) const;  // -1 when the list has no such field
    QVariant valore(int riga, const QString& campo) const;  // Null when missing or not read
    int conteggio() const;  // every row of the list
    // The rows up to fine, or fewer where the list ends: the list's whole count is asked only
    // when the rows its source read first end before fine.
    int conteggioFino(int fine) const;
    bool altreDaLeggere() const { return righe.quante < conteggioFino(righe.quante + 1); }
    // The next block (or as many rows as quante).
    void leggiAltre(int quante = kRigheBloccoDashboard);
    // Every row, in one statement when more than a block is left (a print needs them all; page
    // by page the rows far down would cost a page query each).
    void leggiTutte();

    // The list's rows, read a page at a time (after a whole read, all of them). Copies of
    // the list share it: each read places its cursor first.
    std::shared_ptr<db::Recordset> sorgente;
    db::Database* base = nullptr;              // where the list was read, for a whole read
    QString sql;
    QVariantList parametri;
};

// Runs the list's query and reads its first block; engine errors are raised to the caller.
ElencoDashboard CaricaElencoDashboard(db::Database& db, const QueryDashboard& query);

// What a cell shows: the value through the column's format.
QString testoCella(const ColonnaDashboard& colonna, const ElencoDashboard& elenco, int riga);

// The agency's VAT number, or its tax code when the number is missing.
QString LeggiPIvaAgenzia(db::Database& db);

// Print: the layout for the list kind, the title formula, and CONFIG refilled with the rows
// (in one transaction) in the per-user scratch database.
QString reportDashboard(const QString& tipo);
QString formulaTitoloStampa(const QString& tipo);
void ScriviConfigDashboard(db::Database& scratch, const ElencoDashboard& elenco, bool attivita);

// Activities moved to another day keep their own time of day; rows already on that day are
// left alone. Stops at the first failing save (rows moved so far stay moved). Returns how
// many rows were changed.
struct AttivitaDaSpostare {
    QVariant id;            // NOTECLI.ID_ATTIV
    QVariant data;          // NOTECLI.DATA as read
};
int SpostaAttivita(db::Database& db, const std::vector<AttivitaDaSpostare>& righe,
                   const QDate& giorno);

}  // namespace ordivo::shell
