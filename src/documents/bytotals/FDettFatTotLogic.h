// The invoice entered by totals without its window: its new header and summary row, the first
// storage, the checks, the write-back with its counter, "Annulla", the header edit, the amount
// commands and the due dates it shows.
#pragma once

#include "documents/linetools/HeaderChecks.h"
#include "documents/linetools/HeaderLists.h"
#include "documents/linetools/StagedWriteBack.h"

#include "platform/db/Forward.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <QString>

#include <optional>

namespace ordivo::common { struct LoginState; }
namespace ordivo::settings { class UserStore; }
namespace ordivo::ui { class Prompter; }

namespace ordivo::documents::bytotals {

inline constexpr const char* kCodiceTotale = "$$TOT$$";
inline constexpr const char* kDescrizioneTotale = "Fattura inserita a totale";

// One set per opening.
struct StatoFatturaTot {
    qint32 IdFattura = 0;
    QString CodiceCliente;
    qint16 Destinazione = 0;
    QString CodiceDitta;
    QString CodiceValuta;
    QString CodiceAgenzia;
    bool EsenteIva = false;
    double FattoreConversione = 1;
    bool InCaricamento = false;
    bool ModoNuovoDocumento = false;
    bool ModificaTestataInCorso = false;
    bool ContatoreDaAvanzare = false;  // a new invoice not yet confirmed: ULTFAT still to move
};

struct ContestoNuova {
    QString ivaBase;  // ParametriFiscali.IVA
    QDate oggi;
    settings::UserStore* registry = nullptr;  // OrdivoWin
};

// Empties the staging and adds the new header there with its defaults: MODO "T", one firm
// ("VARIE" stays a code, PIUDITTE "N"), every amount 0. Fills st.CodiceAgenzia when empty.
void InizializzaFattura(db::Database& main, db::Database& scratch, StatoFatturaTot& st,
                        HeaderLists& lists, const ContestoNuova& ctx);

// What the summary row is created with.
struct RigaTotale {
    qint32 idFattura = 0;
    QString codCli, ditta, numero, agenzia, iva;
    QDate data;
};
// Appends the summary row to the staged rows.
void InizializzaFattura2(db::Database& scratch, const RigaTotale& riga);

// The taxable box on the staged summary row: as typed, and in the base currency.
void RegistraImponibile(db::Database& scratch, qint32 idFattura, double imponibile,
                        double fattConv);
// The taxable as typed, read back from the staged summary row; none without the row.
std::optional<double> ImponibileRegistrato(db::Database& scratch, qint32 idFattura);

// Adds the staged header to the archive as a new invoice, MODO "T" at once, in one transaction;
// the staged header and rows take the key, which is answered. Throws with nothing stored.
qint32 SalvaTestata(db::Database& main, db::Database& scratch);

// The header as the user left it; entry.dittaTestata is the COD of the firm list's current row.
// The number must be free among the firm's invoices of the date's year at every check (the
// invoice itself excluded).
Verdict ValidaTestata(db::Database& main, const common::LoginState& login,
                      const HeaderEntry& entry, qint32 idFattura);
// "Attenzione !!! Dati non validi:" and the check's text.
QString testoVerdetto(const Verdict& v);

// What the write-back refreshes besides the staged copy.
struct Riporto {
    qint32 idFattura = 0;
    double fattConv = 1;
    double imponibile = 0;   // the taxable box: the summary row's PREZZO_VAL and PREZZO
    QString codCli, ditta, numero, iva, agenzia;
    QDate data;
    bool avanzaContatore = false;  // first confirmation of a new invoice
};
// Refreshes the staged header's base amounts and the summary row (recreated when missing),
// then writes the header by field name and replaces the rows in one archive transaction, with
// the number checked free and the firm's ULTFAT moved to it when asked. Throws with the archive
// as it was; db::err::NoCurrentRecord when the archive header is gone.
void RiportaFatturaInArchivio(db::Database& main, db::Database& scratch, const Riporto& r,
                              const WriteProbe& probe = {});

// "Annulla": the invoice's header, rows and due dates leave the archive together.
void AnnullaFattura(db::Database& main, qint32 idFattura);

// Whether the invoice's due dates were generated or exist: no question at confirmation then.
bool haScadenze(db::Database& main, db::Database& scratch, qint32 idFattura);

// The end of a header edit: number, date and type carried to the staged rows (signs flipped
// across a credit note), and to its due dates and settled order rows in the archive (one
// transaction), after the number was checked free.
void ChiudiModificaTestata(db::Database& main, db::Database& scratch, qint32 idFattura,
                           const QString& numero, const QDate& data, int tipoPrima,
                           int tipoDopo);

// btCalcIva: the proposed VAT over taxable, packing and transport, or none when the taxable
// or the rate box does not hold a number. The rate takes the Italian comma.
std::optional<double> propostaIva(const QString& imponibile, const QString& imballo,
                                  const QString& trasporto, const QString& aliquota);

// btCalcola over the boxes' texts.
struct Totale {
    std::optional<double> totale;  // none: the taxable is not a number (the total shows "0")
    bool ivaNonValida = false;     // "Valore iva non corretto": the VAT was left out
};
Totale calcolaTotale(const QString& imponibile, const QString& iva, const QString& imballo,
                     const QString& trasporto, const QString& art15);

// A date box's date, completed as typed dates are ("5" the 5th of this month); none when the
// text is not a date.
std::optional<QDate> dataBox(const QString& text);

// "Reimposta numeri riga": the invoice's staged rows numbered 1, 2, 3 in their order.
void reimpostaNumeriRiga(db::Database& scratch, qint32 idFattura);

// A box's number in the regional format, none when it is not one.
std::optional<double> numero(const QString& text);
// An amount as the boxes show it.
QString testoImporto(double v);

// The due dates of the invoice by firm, client, number and the calendar day of its date.
db::Recordset CaricaPagamenti(db::Database& main, const QString& ditta, const QString& codCli,
                              const QString& numfat, const QDate& data);

// TIPO_COND_EC and TIPO_CALCOLO_PROVV by the lists' positions and back.
QString condEcPerIndice(int index);
QString calcPerIndice(int index);

}  // namespace ordivo::documents::bytotals
