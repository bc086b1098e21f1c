// The bank accounts of one owner: the list, cell tidying, the default account and what "Exit"
// copies into the agency record.
#pragma once

#include "platform/db/Forward.h"
#include "platform/db/Recordset.h"

#include <QString>

#include <optional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::accounts {

inline constexpr int kColonnaBanca = 1;
inline constexpr int kColonnaIban = 7;
inline const QString kTipoAgenzia = QStringLiteral("AGZ");
inline const QString kNuovaBanca = QStringLiteral("[NOME BANCA]");

// The seven texts of an account that "Exit" hands back; missing values are empty texts.
struct ContoBanca {
    QString banca, agenzia, abi, cab, cin, cc, iban;
    bool operator==(const ContoBanca&) const = default;
};

// The owner's accounts, the default one first.
db::Recordset ApriElencoBanche(db::Database& db, const QString& tipo, const QString& codice);

// The text an edited cell keeps (trimmed, an IBAN tidied, cut to the field's width); nullopt
// when the edit is refused (an empty bank name, after its message).
std::optional<QString> TestoCellaBanca(int colonna, const QString& testo, int ampiezza,
                                       ui::Prompter& prompter);

// Appends "[NOME BANCA]" for the owner and leaves it the current row.
void AggiungiBanca(db::Recordset& rs, const QString& tipo, const QString& codice);

// Makes the current row the only default one; false (after the message) when it has no IBAN.
bool ImpostaPredefinita(db::Recordset& rs, ui::Prompter& prompter);

// Position of the first row without a bank name, nullopt when every row has one.
std::optional<int> PrimaBancaSenzaNome(db::Recordset& rs);

ContoBanca LeggiConto(const db::Recordset& rs);

// Reloads the list and, for an agency, copies its first account into AGENZIA; returns that
// account (empty texts for an empty list).
ContoBanca ConfermaBanche(db::Database& db, const QString& tipo, const QString& codice);

}  // namespace ordivo::accounts
