// Two data fixes that belong to single upgrade steps.
#pragma once

#include "platform/db/Forward.h"

namespace ordivo::schema {

// Firms, orders and invoices without CALC_IVAFABB take it from CALC_OMAGGI of the same row, on
// the run's connection inside its block.
void InizializzaCalcIvaFabb(db::Database& main);

// Fills STATI with one row per distinct non-empty client state, in ascending order; states
// are compared exactly, so two spellings differing in case give two rows. On the run's
// connection, inside its block.
void CaricaTabellaStati(db::Database& main);

}  // namespace ordivo::schema
