// Where linked documents' files live and how they are named, made from templates, associated
// and deleted; no widgets here, questions through the prompter.
#pragma once

#include "common/DocumentiCollegati.h"

#include "platform/db/Forward.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace ordivo::ui { class Prompter; }

namespace ordivo::correspondence {

// The folder's rules live in common: the activity panel shares them.
using common::ApriFile;
using common::CartellaDocumenti;
using common::EliminaFile;
using common::NomeNonAmmesso;
using common::PercorsoDocumento;

// Day, month and year as DDMMYY, the seconds since midnight rounded (six digits) and casuale
// (0..9999, four digits): sixteen digits, no extension.
QString NomeFileAutomatico(const QDateTime& adesso, int casuale);
// The same with the program clock and a fresh random number.
QString NomeFileAutomatico();

// name with "." + the type's extension in upper case appended, unless it already ends so in
// any letter case.
QString NomeConEstensione(const QString& nome, const QString& estensione);

// A document's bytes read whole and written whole (a failed write leaves the old file); both
// throw ordivo::Error 75 with the file's name.
QByteArray readDocumentBytes(const QString& path);
void writeDocumentBytes(const QString& path, const QByteArray& bytes);

// The template names (file name without its last four characters) of the program folder's
// files of the extension, the user's copies first, then the shipped ones, extension and
// duplicates compared without case.
QStringList ElencoModelli(const QString& estensione);
// The path of a template by name and extension, as the program folder finds it.
QString PercorsoModello(const QString& nome, const QString& estensione);

// What the window hands to the file operations: the owner codes its selectors show.
struct ProprietariDocumento {
    QString codCli, codDit, codAge;
};

// The "&Nuovo" operation: the template copied into the agent's sub-folder and its placeholders
// filled. Returns the file name now linked, empty when nothing was made (after a message).
// nomeDigitato takes the name with its extension.
QString CreaDaModello(db::Database& db, ui::Prompter& prompter, QString& nomeDigitato,
                      int tipo, const QString& modello, const ProprietariDocumento& proprietari);

// The "&Associa esistente" operation: a file the user picks copied to the folder's root.
// Returns the file name now linked, empty when nothing was linked.
QString AssociaFileEsistente(ui::Prompter& prompter, int tipo);

}  // namespace ordivo::correspondence
