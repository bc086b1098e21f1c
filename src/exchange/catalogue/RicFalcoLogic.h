// The import of the catalogue's order files apart from its window: the folder and method kept
// in the settings file, the folder's check, and the run over the files.
#pragma once

#include "exchange/catalogue/RicFalcoLogicOrdine.h"

#include "platform/db/Forward.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace ordivo::exchange::catalogue {

// The window's timer that ends each wait of a run; tests shorten it.
inline int IntervalloTimer1 = 1500;  // milliseconds

// A file larger than this is no order of the catalogue's.
inline constexpr qint64 kMaxDimensioneFile = 16 * 1024 * 1024;

struct ImpostazioniRicFalco {
    QString cartella;
    int metodoProvv = kEntrambi;
};

// [Falcosoft] Path (its first 254 characters, trimmed) and MetodoProvv ("2" when absent or
// not "0", "1" or "2").
ImpostazioniRicFalco LeggiImpostazioni();
void ScriviImpostazioni(const ImpostazioniRicFalco& impostazioni);

// The order files directly in the folder, by name; or the message that stops the run before
// anything is written.
struct CartellaOrdini {
    QString messaggio;
    QStringList file;  // full paths
};
CartellaOrdini EsaminaCartella(const QString& cartella);

struct OpzioniImportazione {
    int metodoProvv = kEntrambi;
    QString ivaBase;                // ParametriFiscali.IVA
    std::function<void()> attesa;   // after each file: the window lets its events through
};

// A file left out, and where in it the import stopped (line and field 0 when not known).
struct FileScartato {
    QString file;  // its name
    int riga = 0;
    int campo = 0;
    QString motivo;
};

struct EsitoImportazione {
    int righeRiepilogo = 0;  // RIEPORD rows, one per order listed
    QList<FileScartato> scartati;
};

// Empties RIEPORD, then turns each file into an order: the duplicate test, the header and
// rows, the recalculation of the file's last order and its RIEPORD row. One transaction: a
// file that cannot be imported leaves nothing and is listed, and the next file is read.
EsitoImportazione ImportaOrdiniCatalogo(db::Database& db, const QStringList& file,
                                        const OpzioniImportazione& opzioni);

// The closing message on the files left out; empty when none was.
QString MessaggioScartati(const QList<FileScartato>& scartati);

}  // namespace ordivo::exchange::catalogue
