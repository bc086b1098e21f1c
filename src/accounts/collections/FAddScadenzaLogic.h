// Due dates added or corrected by hand: the choice lists' sources, the row read for an edit,
// the checks, the excluded months and the row written through the caller's list. No widgets.
#pragma once

#include "platform/db/Forward.h"

#include <QDate>
#include <QString>

#include <optional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::accounts {

// The choice lists, in the order of the window's list array, then the currencies.
inline constexpr int kListaDitta = 0;
inline constexpr int kListaAgente = 1;
inline constexpr int kListaAgenzia = 2;
inline constexpr int kListaTipo = 3;
inline constexpr int kListaCliente = 4;
inline constexpr int kNumListe = 5;

struct SorgenteLista {
    const char* sql;
    const char* codice;   // the field saved
    const char* mostrato;  // the field shown
};
const SorgenteLista& SorgenteDi(int lista);
db::Recordset ApriSorgente(db::Database& db, int lista);
db::Recordset ApriValute(db::Database& db);

// What the window holds when "&OK" is pressed; codes come from the lists' rows, empty when a
// list has no entry chosen.
struct DatiScadenza {
    QString scadenza;
    QString codcli;
    QString ditta;
    QString agente;
    QString agenzia;
    QString mesiCliente;  // the chosen client's MESI_SCADENZE
    QString tipo;
    QString numFat;
    QString datFat;
    QString valuta;
    QString fattore;
    QString importo;
    QString provvAg;
    QString provvSubAg;
    QString note;
    QString banca;
    QString agenziaBanca;
    QString iban;
};

// The current row of the caller's list as the edit opening shows it.
DatiScadenza LeggiScadenzaDaModificare(const db::Recordset& recSet);

// The factor box and the labels from the currency source's current row; nullopt without one.
struct ValutaScelta {
    QString valuta;
    QString fattore;
    bool fisso = false;  // a fixed-rate currency: the factor may not be overwritten
};
std::optional<ValutaScelta> LeggiValuta(const db::Recordset& valute);

enum class CampoScadenza {
    Nessuno, Scadenza, Cliente, Ditta, Agente, Agenzia, Tipo, NumFat, DatFat, Valuta, Fattore,
    Importo
};

// The checks in order: the first failure's message is shown and its field returned. When all
// pass, a commission that is not a number becomes "0".
CampoScadenza ControllaDatiScadenza(DatiScadenza& d, ui::Prompter& prompter);

// The due date out of the client's excluded months after the question: the date to save, or
// nullopt on Cancel.
std::optional<QDate> DataFuoriMesiEsclusi(const QDate& scadenza, const QString& mesi,
                                          ui::Prompter& prompter);

// Adds the due date through the caller's list, or rewrites its current row, in one update. An
// edit keeps what was paid and brings the open part, the matured commissions and the state into
// line with the new amount.
void ScriviScadenza(db::Database& db, db::Recordset& recSet, bool nuova, const DatiScadenza& d,
                    const QDate& scadenza);

}  // namespace ordivo::accounts
