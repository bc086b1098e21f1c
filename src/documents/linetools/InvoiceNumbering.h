// The invoice's types and numbers: the number proposed for a new invoice, the first storage of
// its header with the counters, and carrying a changed number and date to everything that
// repeats them.
#pragma once

#include "documents/linetools/HeaderChecks.h"
#include "documents/linetools/InvoiceState.h"

#include "platform/db/Forward.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace ordivo::common { struct LoginState; }
namespace ordivo::settings { class UserStore; }
namespace ordivo::ui { class Prompter; }

namespace ordivo::documents {

// FATTURE.TIPOFAT: the position in the type list.
enum TipoFattura { Fattura = 0, NotaCredito = 1, NotaDiDebito = 2, Accompagnatoria = 3, ProForma = 4 };
QStringList tipiDocumentoFattura();

inline constexpr const char* kProForma = "Pro Forma";
inline constexpr const char* kSalvataggioFallito =
    "Attenzione !!! Non è stato possibile aggiungere il documento !";

// A document becomes a credit note or stops being one: its rows change sign.
bool cambiaSegnoRighe(int tipoPrima, int tipoDopo);

// The number shown for a new invoice after its firm or the multi-firm box changed: several
// firms take the agency's next number (a pro-forma keeps its own), one firm fills an empty
// number from its ULTFAT.
QString numeroFatturaProposto(db::Database& main, bool multiDitta, int tipo, const QString& ditta,
                              const QString& numeroAttuale, const QString& datiIni);

// Stores the staged header (scratch FATTURE) in the main archive, with the firm's ULTFAT or the
// agency counter of an invoice of several firms, in one transaction; then the staged header and
// rows take the key. A stored invoice without rows (st.IdFattura not 0) is updated in place. A
// number another invoice of the firm and year took meanwhile is refused with db::Error 3022.
// The key goes into st.IdFattura and is answered; throws with nothing stored.
qint32 SalvaTestata(db::Database& main, db::Database& scratch, FatturaState& st,
                    const QString& datiIni);

// A stored invoice's new number and date reach its due dates and the order rows it settles in
// the main archive (one transaction), and its staged rows and any staged order rows in the
// scratch database (one transaction); rows change sign when the type crossed the credit note.
void RiportaNumeroData(db::Database& main, db::Database& scratch, qint32 idFattura,
                       const QString& numero, const QDate& data, int tipoPrima, int tipoDopo);

// The pro-forma conversion: what the window holds.
struct ConversioneProForma {
    bool multiDitta = false;
    std::optional<QString> dittaCorrente;  // COD of the firm list's current row; none: no row
    QString numeroAttuale;                 // kept when the firm list shows no firm
    QDate data;
};
struct EsitoConversione {
    bool ok = false;    // the number, the type "Fattura" and the rows' number are staged
    QString numero;     // for TxtNum
    QString messaggio;  // why it did not convert; "" when there was nothing to do
};
// Gives a pro-forma invoice the next number of its firm or of the agency, when that number is
// free: a stored invoice moves the counter as a first storage does and its due dates and order
// rows take the number; the staged header and rows take number and type "Fattura". The number
// is proposed, checked and its counter moved in one transaction of the archive.
EsitoConversione ConvertiInFattura(db::Database& main, db::Database& scratch, qint32 idFattura,
                                   const ConversioneProForma& conversione,
                                   const QString& datiIni);

// ChkMod unticked: what the header edit ends with.
struct ModificaTestataChiusa {
    FatturaState st;
    common::LoginState const& login;
    HeaderEntry entry;
    int tipoDoc = 0;                  // CmbTipoDoc's position
    std::function<void()> salvaCampi; // the bound fields and SalvaCampi
};
// Checks the header (ValidaTestata with the invoice's own key), saves it and carries number,
// date and type to its rows, due dates and settled order rows. A failed check or write is
// shown and answered not ok: the edit goes on (ChkMod ticked again, focus on verdict.focus).
Verdict ChiudiModificaTestata(db::Database& main, db::Database& scratch,
                              const ModificaTestataChiusa& modifica, ui::Prompter& prompter);

// CmbTipoDoc picked: a pro-forma's number is "Pro Forma", other types keep the number.
QString numeroPerTipo(int tipo, const QString& numero);

// TxtData left: the completed date text, or nothing after "Data fattura non valida.".
std::optional<QString> dataFattura(const QString& typed, ui::Prompter& prompter);

// ChkDatNum clicked: kept for the next opening.
void salvaChkDatNum(settings::UserStore* registry, bool spuntato);

}  // namespace ordivo::documents
