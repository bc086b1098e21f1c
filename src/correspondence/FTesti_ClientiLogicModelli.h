// The register of mailing templates (TESTI) without its page: kinds, the template folder, the
// check of a row being saved, the file a new row gets, and deleting a row with its file.
#pragma once

#include "platform/db/Forward.h"

#include <QString>

namespace ordivo::ui {
class Prompter;
}

namespace ordivo::correspondence {

// Kinds of template, the list index of CmbTipoDoc; -1 none.
enum TipoModelloInvio { kModelloTesto = 0, kModelloWord = 1, kModelloPdf = 2, kModelloRtf = 3 };

// The TIPO_DOC of a kind ("T", "W", "P", "R"), empty for none.
QString CodiceTipoModello(int tipo);
// The kind a TIPO_DOC stands for; -1 for any other value.
int TipoModelloDaCodice(const QString& codice);
// ".txt", ".doc", ".pdf", ".rtf"; empty for none.
QString EstensioneModello(int tipo);
// The combo's captions, in list order.
QStringList DescrizioniTipiModello();

// The template folder, "template" in the program folder, made when missing.
QString CartellaModelli();

// The name a new row's file gets: trimmed; when it does not end with the kind's extension,
// every "." is dropped and the extension appended ("lettera.txt" as Word: "letteratxt.doc").
QString NomeFileModello(const QString& nome, int tipo);

// Makes the file of a new row in cartella: an empty file for text and RTF, a copy of the
// shipped blank "WordOrdivo.docx" for Word, nothing for PDF. An existing file is overwritten
// only when the user agrees. False, with the message shown, when nothing was made.
bool CreaFileModello(ui::Prompter& prompter, const QString& cartella, const QString& nome, int tipo);

// The fields of the page for the row being saved.
struct DatiModello {
    QString titolo;
    QString categoria;
    QString file;
};

// Checks the row being saved: a title, a bare file name. A new row gets its file (the name
// completed by NomeFileModello, written back into dati.file). A modified row whose file name
// changed has its file renamed with it, so the register never points to nothing.
bool ValidaModello(ui::Prompter& prompter, const QString& cartella, DatiModello& dati, int tipo,
                   bool nuovo, const QString& fileRegistrato);

// "Ok" of the page: checks, then writes TITOLO, PATH, CATEGORIA and TIPO_DOC into a new row
// (nuovo) or the current one of testi, which stays on the saved row. An engine error is shown,
// the row is left as it was and a file made for it removed; false then, as when the check fails.
bool SalvaModello(ui::Prompter& prompter, db::Recordset& testi, const QString& cartella,
                  DatiModello& dati, int tipo, bool nuovo);

// The register's statement in the chosen order (column of the grid: TITOLO, CATEGORIA,
// TIPO_DOC, PATH; "ASC" or "DESC").
QString SqlModelli(int colonna, const QString& verso);
// The template text editor confirmed: the current row of testi keeps the text in TESTO. An
// engine error is shown and the row is left as it was; false then.
bool SalvaTestoModello(ui::Prompter& prompter, db::Recordset& testi, const QString& testo);

// The categories already used, for the category combo.
QStringList CategorieModelli(db::Database& main);

// Deletes the current row of testi, and its file, after the user agrees. A file that cannot be
// removed keeps the row. Afterwards the register stands on the row before the deleted one (no
// row when the first was deleted), or on the first when it stood before it. True when deleted.
bool EliminaModello(ui::Prompter& prompter, db::Recordset& testi, const QString& cartella);

}  // namespace ordivo::correspondence
