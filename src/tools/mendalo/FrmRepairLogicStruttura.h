// The structure check of a table against the master, its problem codes and the rows of the
// structure list they become.
#pragma once

#include "tools/mendalo/FrmRepairLogicTask.h"

#include <QString>

#include <vector>

namespace ordivo::db {
class Database;
struct TableDef;
}

namespace ordivo::mendalo {

// Records one problem code in the task; false when it holds nine already.
bool AggiungiErroreStruttura(DatiTask& task, const QString& COD);

// Compares the row's table of the archive with the master's, one way, and sets the task's
// state, codes and detail text.
void StrutturaTabella(db::Database& master, db::Database& archivio, ElencoTask& elenco,
                      int riga);
// The same on the two definitions read; a is null when the archive lacks the table.
void confrontaStruttura(const db::TableDef& m, const db::TableDef* a, ElencoTask& elenco,
                        int riga);

// The part Cosa ("CODICE", "CAMPO", "INDICE", "ATTRIBUTO", "TIPO", "LUNGHEZZA", "PROPRIETA")
// of a problem code; empty when the code's kind does not carry it.
QString RicavaDatoDaCod(const QString& Cosa, const QString& COD);
// The text of a code's row in the structure list; a missing table is named from tabella.
QString testoRigaStruttura(const QString& COD, const QString& tabella);

// One row of the structure list. dettaglio says why a correction failed.
struct RigaStruttura {
    QString testo;
    QString stato = QStringLiteral("Da Eseguire");
    QString icona = QStringLiteral("DA_ESEGUIRE");
    bool spuntata = true;
    QString codice;  // the tag
    QString dettaglio;
};

inline constexpr const char* kNonCorretto = "Non e' stato possibile correggere";

// The rows of the task's recorded codes, in the order found.
std::vector<RigaStruttura> AttivaCorrezioneStruttura(const DatiTask& task);
// After a new check: rows whose code is still there keep what the correction wrote in them.
void riportaEsiti(std::vector<RigaStruttura>& nuove, const std::vector<RigaStruttura>& vecchie);
// The task's detail text followed by why each failed row could not be corrected.
QString dettaglioConEsiti(const QString& dettaglio, const std::vector<RigaStruttura>& righe);

}  // namespace ordivo::mendalo
