// Loading the rows of another price list (of this archive or of a transfer file) into the
// current list: the selection, the refusals, the currency conversion, the merge and the counts.
#pragma once

#include "pricing/pricelists/AggiornaListini.h"

#include "platform/db/Forward.h"

#include <QString>

namespace ordivo::ui { class Prompter; }

namespace ordivo::pricing {

enum OpzioneImport { ImportaTutto, SoloEsistenti, SoloNuovi };

// The head of the list the rows go into (always in the main archive).
struct ListinoCorrente {
    QString idInterno, valuta, cdDitta, cdLinea;
};

struct EsitoTrasferimento {
    bool eseguito = false;       // the run reached its summary
    bool stessoListino = false;  // refused as the same list: the caller focuses the list picker
    int aggiunti = 0, aggiornati = 0;
};

// The discount chain "10+5+0+0+0" from the five discounts, the comma as decimal sign.
QString CatenaSconti(const float (&sconti)[5]);

// Reads the source list (the current row of listinoSorgente, which belongs to sorgente) and
// merges its rows, restricted by condizione (the window's row condition with "#TAB#") and by the
// current list's firm and line, into the current list of db as opzione says. Asks and reports
// through prompter. The rows are written in one transaction. Rows that cannot be saved (a value
// the field refuses, a word or a blob for a number) are named in one "Continuare ?" asked with
// no transaction open: Yes writes the others, No the rows before the first refused one. A
// failure outside the save ends the run with a message and nothing written. annulla, when
// given, stops the reading and the writing (the progress window's cancel): the run ends with
// kTrasferimentoAnnullato and nothing written.
EsitoTrasferimento TrasferisciListino(db::Database& db, db::Database& sorgente,
                                      const db::Recordset& listinoSorgente,
                                      const ListinoCorrente& corrente, int opzione,
                                      const QString& condizione, ui::Prompter& prompter,
                                      const Avanzamento& avanza = {},
                                      db::Interrupt* annulla = nullptr);

inline constexpr auto kTrasferimentoAnnullato =
    "Trasferimento annullato: nessun articolo è stato importato.";

inline constexpr auto kFileNonValido = "File corrotto o non valido";
inline constexpr auto kListinoNonValido = "Il file non contiene un listino valido";
inline constexpr auto kNessunListino = "Il file non contiene nessun listino";

// The transfer file at percorso, opened read-only as a file from outside (one holding views or
// triggers is refused as "File corrotto o non valido"): checked for PRODOTTI, LISTINI and
// LISTINI_DETT, its first LISTINI row (stored order) handed to TrasferisciListino. The file is
// closed on every path.
EsitoTrasferimento CaricaDaFile(db::Database& db, const QString& percorso,
                                const ListinoCorrente& corrente, int opzione,
                                const QString& condizione, ui::Prompter& prompter,
                                const Avanzamento& avanza = {},
                                db::Interrupt* annulla = nullptr);

}  // namespace ordivo::pricing
