// The invoice wizard without windows: the sheet loaded into the scratch TMP_IMPFATTURE, the
// seven checks over it, leaving step 4, and the writing of the accepted rows as invoices.
#pragma once

#include "exchange/spreadsheet/FImpFatExcelLogicLinks.h"
#include "exchange/spreadsheet/ImportWizardLogic.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace ordivo::db {
class Database;
struct TableDef;
}  // namespace ordivo::db
namespace ordivo::sheet {
class Worksheet;
}
namespace ordivo::ui {
class Prompter;
}

namespace ordivo::exchange {

// The import options, as the list indexes of their combos and the ticks.
struct OpzioniFatture {
    int CmbIdCli = 0;   // 0 code at the firm, 1 client code, 2 VAT number
    int CmbModPag = 0;  // 0 client-firm terms, 1 from the sheet
    int CmbImp = 0;     // 0 net of VAT, 1 VAT included
    int CmbIva = 0;     // 0 a rate, 1 an amount
    int CmbProvv = 0;   // 0 rates, 1 amounts
    bool CkIva = false;
    bool ChkScad = false;
    bool ChkDett = false;
};

// One line of the checks list.
struct LineaAnalisi {
    QString controllo;
    QString stato;
    QString note;
};
using LineeAnalisi = std::array<LineaAnalisi, 7>;
// The seven checks as first shown: "Da Eseguire".
LineeAnalisi lineeAnalisiIniziali();

// The work table as an analysis makes it: the header fields, the row fields with rows imported,
// then RIF_RIGAEXCEL, RIF_EXTRA and ESITO_VERIFICA.
db::TableDef tabellaImportazione(const std::vector<CampoImportazione>& testata,
                                 const std::vector<CampoImportazione>& dettaglio, bool dettaglioOn);

struct ContestoAnalisi {
    db::Database& archivio;
    QString fileStampe;  // the scratch database
    sheet::Worksheet& foglio;
    SheetArea area;
    bool intestazioni = false;
    const std::vector<CampoImportazione>& testata;
    const std::vector<CampoImportazione>& dettaglio;
    OpzioniFatture opzioni;
    QString codiceDitta;
    int colonnaRisultati = 1;  // from 1
    // After each loaded row: the rows loaded so far; false ends the load as stopped.
    std::function<bool(int caricate)> avanzamento;
    // A line whose state changed.
    std::function<void(int linea, const LineaAnalisi&)> mostraLinea;
    // The progress bar of the checks: value and maximum.
    std::function<void(int valore, int massimo)> barra;
};

// Loads the area into a TMP_IMPFATTURE made anew; false when a value was refused or the user
// stopped. rows receives the number of rows loaded.
bool CaricaFoglioinRecordset(ContestoAnalisi& ctx, int& righe);
// The seven lines; true when none failed.
bool AnalisiFatture(ContestoAnalisi& ctx, LineeAnalisi& linee, int& righe);

// Leaving step 4: righeAnalizzate is LStat(0), analisiOk the Tag "OK" of the last analysis.
bool ValidaAnalisiFatture(int righeAnalizzate, bool analisiOk, const QString& fileStampe,
                          ui::Prompter& prompter);

struct EsitoTrasferimento {
    bool ok = false;      // at least one valid row, and every one written
    int fatture = 0;
    QStringList scadenzeRifiutate;  // "invoice: the routine's text"
};
// Writes the valid rows as invoices, with their due dates when asked, in one transaction: a
// refusal of the database or a failure of the due dates rolls every invoice back and reaches
// the caller. Due dates the routine declines to make are named in the result.
EsitoTrasferimento TrasferisciFatture(db::Database& archivio, const QString& fileStampe,
                                      const OpzioniFatture& opzioni, ui::Prompter& prompter);
// The closing message of a transfer that wrote its invoices.
QString messaggioTrasferimento(const EsitoTrasferimento& esito);

}  // namespace ordivo::exchange
