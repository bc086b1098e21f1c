// The textile rows: completion from the price list or the client's last price, the request
// types by document kind, the check of an edited cell, the date prompt, and the totals panel.
#pragma once

#include "documents/linetools/ControllaCella.h"
#include "documents/linetools/GrigliaRighe.h"
#include "documents/linetools/HeaderSave.h"
#include "documents/linetools/ListProducts.h"

#include "platform/db/Forward.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <optional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::documents::textile {

inline constexpr const char* kAnnullamento = "Annullamento";
inline constexpr const char* kDispOrdine = "Disp. Ordine";

// The row grid's columns by position.
enum ColonnaT : int {
    cRiga = 0, cCodice = 1, cRichiesta = 5, cDisegno = 6, cQta = 8, cPrezzo = 9,
    cDataConsegna = 10, cQtaMinima = 11, cDataConferma = 12, cQtaConf = 13, cQtaCons = 14,
    cImportoNetto = 16, cSconto1 = 18, cSconto5 = 22, cScAssoluto = 23, cCalcolo = 30
};
// The 31 columns: caption, field, format.
const std::array<ColonnaGriglia, 31>& colonneGriglia();

// The request types a document kind offers, in the list's order; none for another kind.
QStringList tipiRichiesta(const QString& tipoDocumento);
// The entry the list shows for a row: its own type when listed, else the first.
int tipoMostrato(const QStringList& tipi, const QVariant& richiesta);
// The request type of a picked row before completion.
QString richiestaScelta(const QString& tipoDocumento, const QString& tipoCorrente);

// A row no longer drawing from a greige commitment; written at once.
void scollegaGreggio(db::Recordset& row);

// What completion reads of the window.
struct ContestoRigaT {
    QString descrListino;
    bool multiDitta = false;
    double fattConvListino = 1;          // list currency to base
    double rapportoListinoDoc = 1;       // list currency to document currency
    QVariant txtDatCons;                 // the delivery date box, Null when empty
    QString tipoRichiesta;               // TipoRichiestaCorrente
    bool scontoFisso = false;            // "Sconto Fisso"
    std::array<QString, 5> scFisso;      // its five boxes
    bool clienteDiretto = false;         // the client's terms with the firm say CLIDIREZ
    // "Ultimo prezzo usato": the client's last earlier row copied; false when there is none.
    std::function<bool(db::Recordset& row)> ultimoPrezzo;
};
// Fills the current staged row from the list's product of that code (and firm, unless a
// document of several firms gives none) and saves it. False after telling the user when the
// list has no such product; the row is then untouched.
bool CompletaInsProdotto(db::Database& main, const RsListino& listino, db::Recordset& row,
                         const QString& CdProd, const QString& CdForn, const ContestoRigaT& c,
                         ui::Prompter& prompter);

// What the last-price look-up reads of the window.
struct ContestoUltimoPrezzo {
    QString CodCli;
    QString TxtNum;                  // the open document's number and date
    QDate TxtData;
    QString DataUltOrd;              // only rows dated from it on, when it reads as a date
    QString valutaDocumento;         // the currency box's text
    double FattConvDocumento = 1;
    std::array<QString, 5> scFisso;  // fixed discounts count when not 0
};
// The client's latest earlier row of the same kind, product and firm (by date, then by number
// read as a number), a row of the open document itself stepped over, copied into the row and
// saved. False, row untouched, when there is none.
bool RicavaUltimoPrezzo(db::Database& main, db::Recordset& row, const ContestoUltimoPrezzo& c);

// The check of an edited cell.
struct ContestoCellaT {
    QString tipoDocumento;
    // A typed product code: true when the row was completed from it.
    std::function<bool(db::Recordset& row, const QString& codice)> completa;
    std::function<void(db::Recordset& row)> storico;
};
// The column's checks in order; false refuses the edit. The cell's text may be rewritten
// (the code upper-cased, a date completed, "S" turned into -1).
bool ControllaColonna(CellaRiga& cella, db::Recordset& rows, const ContestoCellaT& c,
                      ui::Prompter& prompter);
// After an accepted edit: whether the document is recounted, whether its rows are read again.
bool riconteggiaDopo(int colonna);
bool rileggiDopo(int colonna, const db::Recordset& row);

// The answer of the date prompt of columns 10 and 12.
struct RispostaData {
    enum Tipo { Niente, NonValida, CancellaRiga, CancellaTutte, ImpostaTutte } tipo = Niente;
    QDate data;
};
RispostaData leggiRispostaData(const QString& risposta);
// Writes the answer into the field of the current row or of every row; false when nothing
// was to change.
bool applicaRispostaData(db::Recordset& rows, const QString& campo, const RispostaData& r);

// The totals panel from the recounted header: three of the four expenses in the total.
double totaleSpese(const db::Recordset& header);
TotaliTestata totaliPannello(const db::Recordset& header, double totaleSconti);

}  // namespace ordivo::documents::textile
