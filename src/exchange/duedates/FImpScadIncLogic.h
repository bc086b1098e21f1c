// The due-date and collection import window's set-up by mode, the received file's working copy
// and checks, the list with its count and total, and the anomalies staged for printing. No widgets.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Forward.h"
#include "platform/ui/GridColumn.h"

#include <QColor>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QTemporaryDir;

namespace ordivo::ui { class Prompter; }

namespace ordivo::exchange {

inline constexpr int kImpIncassi = 0;
inline constexpr int kImpScadenze = 1;

// The scratch table the anomaly prints read.
inline constexpr const char* kTabellaAnomalie = "TMP_ANOMIMPORT";

// Told the rows done out of the whole, (0, whole) first.
using ProgressoImport = std::function<void(int fatti, int totale)>;
inline void avanza(const ProgressoImport& p, int fatti, int totale) {
    if (p) p(fatti, totale);
}

struct AspettoImportazione {
    QString titolo;
    QString titoloGriglia;
    QColor sfondo;
    QString descrTotale;
    bool anomaliaVisibile = true;  // the anomaly grid's code column and the legend button
    QString report;
    QString nessunElemento;
};
AspettoImportazione AspettoImportazioneDi(int tipo);
QList<ui::GridColumn> ColonneRisultati(int tipo);
QList<ui::GridColumn> ColonneAnomalie(int tipo);

// The received file copied into the per-user folder and opened there: the verification and the
// import write the copy, never the peer's file, so one on read-only media imports too.
class FileImportazione {
public:
    // Raises db::Error: the engine's own for a file that is no database, 3265 for a missing
    // table, 3270 without the notes.
    static FileImportazione apri(const QString& ricevuto, const QString& cartellaLavoro);

    db::Database& db() { return m_db; }
    QString percorso() const { return m_db.name(); }
    const QString& note() const { return m_note; }

private:
    std::shared_ptr<QTemporaryDir> m_cartella;  // outlives the database opened in it
    db::Database m_db;
    QString m_note;
};

// Opens and checks percorso; on failure tells "File di importazione non valido..." with the
// engine's text and gives none.
std::optional<FileImportazione> ApriFileImportazione(const QString& percorso,
                                                     const QString& cartellaLavoro,
                                                     ui::Prompter& prompter);

// The work table's index on the collection, which the due-date import rewrites the table by;
// the collection check writes the table whole and does without it.
void IndicizzaAppoggioScadenze(db::Database& file);

// The folder's entry named nome without regard to case; empty when there is none.
QString FileNellaCartella(const QString& cartella, const QString& nome);

struct ElencoImportazione {
    int NumRecord = 0;
    QString didascalia;
    QString LTotInc;
};
// campo is one of the result grid's fields.
QString QueryRisultati(int tipo, const QString& campo);
ElencoImportazione LeggiElenco(db::Database& file, int tipo);

// The summary both imports end with.
struct RiepilogoImport {
    int aggiunti = 0;
    int modificati = 0;
    int scartati = 0;
    QString testo() const;
};

// Every row of anomalie, from its first, into the scratch work table, emptied first; returns
// the rows staged.
int StagingAnomalie(db::Recordset& anomalie, const QString& scratchPath);

}  // namespace ordivo::exchange
