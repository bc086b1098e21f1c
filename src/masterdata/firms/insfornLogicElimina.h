// Deleting a represented firm with every order, offer, invoice, due date, collection, product
// and other row that carries its code.
#pragma once

#include <QString>

#include <functional>

namespace ordivo::db {
class Database;
}

namespace ordivo::masterdata {

// The word the panel asks for before a firm is deleted.
inline constexpr auto kParolaConfermaDitta = "NAFKFC";

// Told before each step (from 1 to totale); a step may throw to stop the deletion, which then
// leaves every row as it was.
using AvanzamentoEliminazione = std::function<void(int passo, int totale)>;

// The firm's documents, rows, due dates and collections with their links, commission records,
// client terms, its contacts, stock movements, products, price-list rows, texts, price
// surveys, purchase history, linked documents and the FORNIT row; its price lists stay, with no
// firm. Documents of several firms that keep their header are recalculated without the firm's
// rows. All in one transaction: a refused statement raises the engine's error and leaves
// everything as it was.
void EliminaTuttoilResto(db::Database& db, const QString& codice,
                         const AvanzamentoEliminazione& avanzamento = {});

}  // namespace ordivo::masterdata
