// The file linked to an activity in the detail panel: one LINK_DOCUMENTI row per activity, its
// file in the shared documents folder, linked, opened and removed without a window.
#pragma once

#include "planning/FPianif_DETTLogic.h"

#include "platform/db/Forward.h"

#include <QDate>
#include <QString>

#include <optional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::planning {

struct DocumentoAttivita {
    int idLink = 0;
    QString nomeFile;
};

// The activity's first link; none when it has no row.
std::optional<DocumentoAttivita> DocumentoDiAttivita(db::Database& db, int idAttiv);

// The owner codes a link of the window's activities carries: the window's client or firm code
// as CODCLI, and for a firms' list the firm as CODDIT too, so the firm's documents list it.
struct ProprietariLink {
    QString codCli, codDit;
};
ProprietariLink ProprietariDaElenco(const StatoElenco& stato);

// What the panel shows when "Associa documento" is pressed.
struct DatiAssociazione {
    int idAttiv = 0;
    QDate data;           // the panel's date box
    ProprietariLink proprietari;
    QString tipoAttivita, codAge;  // the panel's type and agent
};

// Asks for the file, brings it into the folder and writes its row: a row that cannot be
// written takes back the copy it made. Offers to open it at the end. The link made, or none.
std::optional<DocumentoAttivita> AssociaDocumento(db::Database& db, ui::Prompter& prompter,
                                                  const DatiAssociazione& dati);

// Opens the linked file with the desktop's program; false after a message when it could not.
bool VisualizzaDocumento(ui::Prompter& prompter, const DocumentoAttivita& doc);

// After the question, removes the link and its file: a file another link names stays, a file
// already gone takes its link with it, a file that cannot be deleted keeps the link. True when
// the link is gone.
bool EliminaDocumento(db::Database& db, ui::Prompter& prompter, const DocumentoAttivita& doc);

}  // namespace ordivo::planning
