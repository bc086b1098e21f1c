// Document copy: an order or offer copied for a client under a new number, for its firm, for
// several firms or for one firm of a document of several firms.
#pragma once

#include "platform/db/Forward.h"

#include <QString>

namespace ordivo::ui { class Prompter; }

namespace ordivo::documents {

// What the window shows at opening.
struct PreparazioneCopia {
    QString codCli;            // the source's client
    bool sorgenteVarie = false;
    QString dittaSorgente;     // COD of a single-firm source
    QString ragSocDitta;       // caption of the firm option
    QString prossimoDitta;     // number after the firm's counter
    QString prossimoAgenzia;   // number after the agency-wide counter
    QString data;              // today
};

// The lists of the window, by company name: clients (CODICE, RAGSOC) and firms (COD, RAGSOC).
db::Recordset ApriClientiCopia(db::Database& main);
db::Recordset ApriDitteCopia(db::Database& main);

// Whether a copy window can open: kind "O" or "P", the header and at least one row.
bool CopiaPossibile(db::Database& main, qint32 idDoc, const QString& tipo);

PreparazioneCopia PreparaCopia(db::Database& main, qint32 idDoc, const QString& tipo,
                               const QString& datiIni);

struct VerificaCopia {
    enum Campo { Nessuno, Numero, Data };
    QString messaggio;  // "" when the copy may go on
    Campo campo = Nessuno;
};

VerificaCopia ControllaDatiCopia(db::Database& main, const QString& tipo, const QString& numero,
                                 const QString& data, const QString& sceltaDitta);

struct RichiestaCopia {
    qint32 idDoc = 0;
    QString tipo;         // "O" or "P"
    QString numero;
    QString data;
    QString cliente;
    QString sceltaDitta;  // the source firm's code or "VARIE"
    bool filtroDitta = false;
    QString dittaFiltro;
};

// The check, the client warning, the allocation questions, then the copy with its rows,
// allocations, recount and firm counter in one transaction; the agency counter after the commit.
// True when the copy was made; a refusal or an error is shown to the user and writes nothing.
bool EseguiCopia(db::Database& main, const RichiestaCopia& r, const QString& datiIni,
                 ui::Prompter& prompter);

}  // namespace ordivo::documents
