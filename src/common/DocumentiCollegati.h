// The shared folder of linked documents: where a linked file lives, which names may go there,
// the document types, and the copy of a picked file into the folder. The linked-documents
// window and the activity panel both keep to these rules.
#pragma once

#include "platform/db/Forward.h"

#include <QList>
#include <QString>

#include <optional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::common {

// PathArchivi + "Documenti_Collegati/".
QString CartellaDocumenti();

// The linked file of a row: the folder's root first, then the agent's sub-folder; empty when
// the name is empty or neither holds the file.
QString PercorsoDocumento(const QString& nomeFile, const QString& codAge);

// A name or an agent code that would leave the documents folder (a separator, "..", a
// character file systems refuse): the message to show, empty when the name is fit.
QString NomeNonAmmesso(const QString& nome);

// Deletes a file, giving the system's description of a failure; true when it is gone.
bool EliminaFile(const QString& percorso, QString& errore);

// Opens the file with the desktop's program; false when there is none to open.
bool ApriFile(const QString& percorso);

// One row of the document-type table: what the type selector shows, the files' extension and
// the code stored in TIPO.
struct TipoDocumento {
    QString descrizione;
    QString estensione;  // lower case, without the dot
    QString codice;
};

const QList<TipoDocumento>& TipiDocumento();
// The row whose code equals codice exactly, letter case included; -1 when none.
int IndiceTipoDocumento(const QString& codice);
// "Testo semplice (*.txt)": the type selector's entry of row i.
QString VoceTipoDocumento(int i);
// The type code a file name's last four characters give ("a.docx" -> "DOC"); empty for a kind
// the table does not know.
QString TipoDaNomeFile(const QString& nomeFile);

// Whether a LINK_DOCUMENTI row other than idLink names the file (idLink 0: any row).
bool FileNominatoAltrove(db::Database& db, const QString& nomeFile, int idLink);

// Copies da to a, asking before overwriting a file there; false when the user refused or the
// deletion or the copy failed (after its message).
bool CopiaConConferma(ui::Prompter& prompter, const QString& da, const QString& a);

// A picked file brought into the folder's root under its bare name.
struct FileCollegato {
    QString nome;       // the bare name, as NOME_FILE stores it
    QString percorso;   // where it lies now
    bool copiato = false;  // false when the picked file was that very one
};

// Asks before linking a file from inside the folder and before overwriting a stored one, then
// copies; nothing when the user refused or a step failed (after its message).
std::optional<FileCollegato> PortaInCartella(ui::Prompter& prompter, const QString& scelto);

}  // namespace ordivo::common
