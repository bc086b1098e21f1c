// The widening steps: text fields brought to the width later versions need, never narrowed.
#pragma once

#include "platform/db/Forward.h"

#include <QString>
#include <QStringList>

namespace ordivo::schema {

// One field a widening step brings to a width.
struct WideningRow {
    const char* step;
    const char* table;
    const char* field;
    int width;
};

// Every widening step's rows, each step's in the order it widens them.
const WideningRow* wideningRowsBegin();
const WideningRow* wideningRowsEnd();

// Runs the widening step of that name: each of its fields narrower than its width is rebuilt at
// that width with its values (indexes on it made again); a wider or equal one is left alone.
// A missing table or field ends the step with the engine's error.
void EseguiAllargamento(db::Database& db, const QString& step);

// The widening steps' names, each once, in the order of the rows.
QStringList wideningSteps();

}  // namespace ordivo::schema
