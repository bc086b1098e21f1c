// One recipient's document of a mailing made from its template: the placeholders of plain-text
// and RTF templates filled with the recipient's row, a PDF template copied as it is.
#pragma once

#include "platform/db/Forward.h"

#include <QString>

#include <memory>

namespace ordivo::ui {
class Prompter;
}
namespace ordivo::wordproc {
class MailMerge;
}

namespace ordivo::correspondence {

// The name of a contact of the client for "@(CONTATTO)": the only one, else the first default
// one, else the first; one blank when the client has none.
QString ContattoDestinatario(db::Database& main, const QString& codice);

// The thirteen field placeholders ("@(CODICE)" ... "@(COD_ASSEGNATO)", any case) replaced in order
// by the values of destinatario's current row (a missing one by empty text), then "@(CONTATTO)".
// For an RTF template the values are escaped, so a name with braces cannot break its source.
QString SostituisciCampi(QString testo, const db::Recordset& destinatario, db::Database& main,
                         bool rtf = false);

// The extension of the documents made from a template file: its name's suffix after the last
// dot, the dot included ("lettera.docx" gives ".docx"); empty when it has none.
QString EstensioneDocumento(const QString& modello);

// The merge of a Word template, made once at a run's start in the run's folder. Nothing, after
// "Attenzione! Il percorso del documento non è stato trovato. ..." was shown, when the template
// is missing or a legacy file cannot be converted; the run then stops.
std::unique_ptr<wordproc::MailMerge> PreparaStampaUnione(ui::Prompter& prompter,
                                                         const QString& modello,
                                                         const QString& cartellaRun);

// Writes the document of destinatario's current row into cartella as base + the template's
// extension and answers its path: plain text and RTF (tipo 0 and 3) read as Windows-1252 bytes
// and personalised, PDF (2) copied byte for byte, Word (1) merged by unione with the row's
// fields (a template without merge fields copied as it is). Throws ordivo::Error 75 when the
// template cannot be read or the document written, and for a Word template without unione; an
// earlier document of that name is replaced whole.
QString GeneraDocumento(const QString& modello, int tipo, const QString& cartella,
                        const QString& base, const db::Recordset& destinatario, db::Database& main,
                        const wordproc::MailMerge* unione = nullptr);

}  // namespace ordivo::correspondence
