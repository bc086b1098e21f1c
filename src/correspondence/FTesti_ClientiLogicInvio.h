// The runs of a mailing over its recipient list, without the send page: the window hands in its
// options as plain data and follows the run through the callbacks.
#pragma once

#include <QString>

#include <functional>

namespace ordivo::db {
class Database;
class Recordset;
}  // namespace ordivo::db
namespace ordivo::ui {
class Prompter;
}

namespace ordivo::correspondence {

// The template of the run: its file in the template folder and its kind (TipoModello).
struct ModelloInvio {
    QString file;
    int tipo = -1;
};

// How a run shows its progress and learns that "Annulla invio fax" was pressed.
struct AndamentoInvio {
    std::function<void(int k)> avanzamento;  // before the k-th recipient, from 1
    std::function<bool()> fermato;           // after each recipient: true once a stop was asked
};

// The file page's options: folder, base name and naming (0 code, 1 company name, 2 progressive).
struct OpzioniFile {
    QString cartella;
    QString base;
    int nome = 2;
};

// The name a recipient's file gets (without extension); characters a file name cannot hold
// (separators, "..") become "_", so a file never lands outside the folder.
QString NomeFileDestinatario(const OpzioniFile& opzioni, const QString& codice,
                             const QString& ragioneSociale, int progressivo);

// "Creazione file nella cartella": each recipient's document, made in cartellaDocumenti (the
// run's own folder), copied into the chosen folder. A stop asked is confirmed with the user
// first. The closing question offers to open the folder through the desktop. False when the
// run was stopped or a copy failed (its message shown).
bool EseguiCreazioneFile(ui::Prompter& prompter, db::Recordset& destinatari, db::Database& main,
                         const ModelloInvio& modello, const QString& cartellaDocumenti,
                         const OpzioniFile& opzioni, const AndamentoInvio& andamento);

}  // namespace ordivo::correspondence
