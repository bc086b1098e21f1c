// The e-invoice panel of the invoice window: opening checks and proposals, generation checks,
// the file, and the marks written together in the archive and the staged copy.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace ordivo::db {
class Database;
}
namespace ordivo::ui {
class Prompter;
}

namespace ordivo::einvoice {

// What the invoice window hands the panel.
struct ContestoFattEl {
    db::Database* db = nullptr;      // the main archive
    db::Database* stampe = nullptr;  // the staged copy of the invoice
    QString tipoDocumento;           // the text of CmbTipoDoc
    int tipoDocIndice = 0;           // 0 "Fattura", 1 "Nota Credito", later entries refused
    bool multiDitta = false;         // FatturaMultiDitta
    QString datiIni;                 // Dati.INI of the data folder
};

// The panel's boxes.
struct ValoriFattEl {
    QString progressivo;          // NumProgr
    QString proposto;             // the progressive proposed at the opening
    QString codDest;
    QString pec;                  // PecDitta
    QString cartella;             // txtPath
    QString modPag;               // Combo1
    bool modPagDaCliDitta = false;
    int esigIva = 0;
    QString tipoDocumento;        // Combo3
    bool causaleVisibile = false;
    QString causale;              // Combo2, empty when none chosen
    bool ddt = false;             // Check4
    QString numDDT;
    QDate dataDDT;
    bool bollo = false;           // Check1
    double importoBollo = 0;
    QString naturaBollo;          // CmbNatEsBollo
    QString focus;                // the box a refusal sends the focus to, else empty
};

QStringList VociModalitaPagamento();
QStringList VociTipoDocumento();
QStringList VociNaturaBollo();

// Checks the invoice and fills the panel's proposals; false (message shown) when it must not open.
bool ApriFattEl(const ContestoFattEl& c, ValoriFattEl& v, ui::Prompter& prompter);

// Checks, writes the file and records the generation; true once all of it stands.
bool GeneraFattEl(const ContestoFattEl& c, ValoriFattEl& v, ui::Prompter& prompter);

// The transport document's date left (changed or not, empty included): its message when the
// text is no date; the text stays as typed.
bool controllaDataDdt(const QString& testo, ui::Prompter& prompter);

}  // namespace ordivo::einvoice
