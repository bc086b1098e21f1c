// The e-invoice panel of a commission invoice: opening checks and proposals, generation checks,
// the file and the marks written together.
#pragma once

#include <QString>

#include <optional>

namespace ordivo::db {
class Database;
}
namespace ordivo::ui {
class Prompter;
}

namespace ordivo::einvoice {

// What the register window hands the panel: the shown invoice and the records behind it.
struct ContestoFattElProvv {
    db::Database* db = nullptr;
    qint64 idRiga = 0;         // FATTPROV.ID_RIGA
    QString codAgenzia;        // AGENZIA.COD
    QString codDitta;          // FORNIT.COD, or CLIENTI.CODICE when the invoice's TIPO is not "D"
    bool clienteAlPostoDellaDitta = false;
    bool bolloVirtuale = false;  // the register's stamp-duty box
    bool monomand = false;
    QString datiIni;           // Dati.INI of the data folder
};

// The panel's boxes.
struct ValoriFattElProvv {
    QString codDest;
    QString pec;
    QString progressivo;
    QString proposto;       // the progressive proposed at the opening
    QString cartella;
    bool causaleAbilitata = false;
    QString causale;        // the selected reason item ("R - provvigioni ...")
    int esigIva = 0;
    QString focus;          // the box a refusal sends the focus to ("txtPath"), else empty
};


// Checks the invoice and fills the panel's proposals; false (message shown) when it must not open.
bool ApriFattElProvv(const ContestoFattElProvv& c, ValoriFattElProvv& v, ui::Prompter& prompter);

// Checks, writes the file and records the generation; true once all of it stands. On a taken
// progressive the next one is put in `v` and nothing is written.
bool GeneraFattElProvv(const ContestoFattElProvv& c, ValoriFattElProvv& v, ui::Prompter& prompter);

}  // namespace ordivo::einvoice
