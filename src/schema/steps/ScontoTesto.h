// The cascaded discount text of the rows that existed before it: the numeric discounts above
// 0 joined by "+".
#pragma once

#include "platform/db/Forward.h"

#include <QString>
#include <QVariantList>

namespace ordivo::schema {

// The text of five discounts (Null counts as 0), each term in the fixed Italian form at the
// field's precision (single: seven digits). zeroRule: a first discount of 0 or Null gives "0".
QString testoSconti(const QVariantList& discounts, bool singlePrecision, bool zeroRule);

// Fills SCONTOTESTO in the six tables that hold discounts. A text longer than the field leaves
// its rows without one (the numeric discounts still stand); returns how many rows were left so.
int ComponiScontoTesto(db::Database& db);

}  // namespace ordivo::schema
