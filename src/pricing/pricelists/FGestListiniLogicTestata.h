// A price-list head: its scope table, the checks before it is written, the clean-up of rows the
// new scope excludes, the write and the deletion of a list with its rows.
#pragma once

#include "platform/db/Forward.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <optional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::pricing {

inline constexpr int kNumeroAssociazioni = 9;
struct Associazione {
    const char* caption;
    const char* campo;      // field of LISTINI
    const char* sorgente;   // query of the picker
    const char* mostrato;   // column shown
    const char* chiave;     // column stored
};
const std::array<Associazione, kNumeroAssociazioni>& AssociazioniListino();
inline constexpr auto kQueryValute = "SELECT * FROM VALUTE ORDER BY VALUTA";

struct TestataListinoEdit {
    QString idInterno, descr, dtDal, dtAl, valuta, numDec;
    std::array<bool, kNumeroAssociazioni> spuntata{};
    std::array<QString, kNumeroAssociazioni> testo{};   // the picker's text
    std::array<QString, kNumeroAssociazioni> chiave{};  // the stored key of the chosen entry
};

enum class CampoTestata { Descr, DtDal, DtAl, Valuta, IdInterno, NumDec };
struct ErroreTestata {
    QString messaggio;  // whole, "Attenzione!  " included
    CampoTestata focus;
};
// Unticks scopes with an empty picker, then the checks in order; the first failure.
std::optional<ErroreTestata> ControllaTestataListino(TestataListinoEdit& t);

inline constexpr auto kCodiceNonUnivoco = "Codice Listino non univoco.";
// Checks, asks about rows outside the new firm or line scope, and writes the head (new or
// changed) with the clean-up in one transaction. A No, a failed check or a failed write leave
// the archive as it was. errore receives the message to show, empty after a No.
bool ValidaTestataListino(db::Database& db, TestataListinoEdit& t, bool nuovo,
                          const QDateTime& adesso, ui::Prompter& prompter,
                          std::optional<ErroreTestata>& errore);

inline constexpr auto kPrincipaleNonEliminabile = "Impossibile rimuovere il listino principale.";
inline constexpr auto kListinoInUso =
    "Il listino è assegnato ad almeno un cliente nelle condizioni per ditta: impossibile "
    "eliminarlo.";
// Asks and deletes the list's rows and head in one transaction; false when refused or declined.
bool EliminaListino(db::Database& db, const QString& idInterno, ui::Prompter& prompter);

}  // namespace ordivo::pricing
