// The text import wizard apart from its window: the transfer folder with the user's schema.ini
// and data file, the copies into it, and the import of the data file through the merge.
#pragma once

#include "exchange/transfer/FImportaEsportaLogicImporta.h"

#include "platform/db/Forward.h"

#include <QDateTime>
#include <QString>

namespace ordivo::ui { class Prompter; }

namespace ordivo::exchange {

// trasftxt in the program folder, found without regard to case.
QString CartellaTrasfTesto();
// Creates it when missing; false when it cannot be created.
bool PreparaCartellaTrasf(const QString& cartella);

bool SchemaTrovato(const QString& cartella);
bool FileTrovato(const QString& cartella, const QString& nome);

// Whether schema.ini holds the key ColNameHeader with a value in the data file's section; its
// presence alone counts ("False" passes).
bool ControllaSezioneSchema(const QString& cartella, const QString& nomeFileTxt);
QString MessaggioSezioneMancante(const QString& nomeFileTxt);

enum class EsitoCopiaTrasf { Copiato, Rinunciato, Errore };

// The source copied into the folder as nome. A file already there is kept as nome.bkp (one
// backup, the newest) once the user agrees; the new file arrives whole or not at all, so a
// failed copy leaves the present file as it was. The present file picked as the source is used
// as it is.
EsitoCopiaTrasf CopiaFileTrasferimento(const QString& cartella, const QString& sorgente,
                                       const QString& nome, ui::Prompter& prompter);

enum class EsitoTesto { Importato, FileRifiutato, UnioneFallita };

// The data file nomeFileTxt of the folder, read as its schema.ini describes it, into the table
// named like it (without ".txt"). Writes the log's header; a value a field refuses stops it
// before the archive is touched (FileRifiutato); messaggio tells why when not Importato.
EsitoTesto ImportaFileTesto(db::Database& db, const QString& cartella,
                            const QString& nomeFileTxt, int flag, ImportLog& log,
                            const EsecutoreTabella& esegui, const QDateTime& quando,
                            QString& messaggio);

}  // namespace ordivo::exchange
