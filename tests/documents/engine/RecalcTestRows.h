// A document row with every field the recalculation reads, at neutral values, for step tests.
#pragma once

#include "documents/engine/RecalcState.h"

#include <QVariantMap>

namespace ordivo::documents::test {

// Builds in-memory rows for the step tests: a map of neutral values is overlaid with the fields a
// test names, then wrapped in a RowState, so no archive is opened. Null stands apart from zero
// here, as PRERIF and COSTO_VAL start Null while PREZZO starts at 0.0.
inline QVariantMap neutralRow()
{
    return {{"CODPRO", "P1"},        {"NOSCONTO", 0},        {"MODMANUALE", 0},
            {"PREZZO_VAL", 0.0},     {"PREZZO", 0.0},        {"PRERIF", QVariant()},
            {"SCLIRE_VAL", QVariant()}, {"SCONTOTESTO", QVariant()}, {"CONFEZIONE", 1.0},
            {"PESO", 0.0},           {"QTA", 0.0},           {"QOMAG", 0.0},
            {"LIB2", 0.0},           {"TIPOCONF", "Confezioni"}, {"STRATI", 0.0},
            {"PALLET", 0.0},         {"RICHIESTA", QVariant()}, {"IMPORTO_VAL", 0.0},
            {"IMPORTO", 0.0},        {"IMPNETTO_VAL", 0.0},  {"NETTOXSTAT", 0.0},
            {"IMPFAB_VAL", QVariant()}, {"LIB1", 0.0},       {"IVA", 0.0},
            {"TRASPORTO_PERC", 0.0}, {"TRASP", 0.0},         {"COSTO_VAL", QVariant()},
            {"PROVV", 0.0},          {"PROVSUBP", 0.0},      {"NOPROVTOT", 0},
            {"PROVV_PESO_AGZ", 0.0}, {"PROVV_PESO_AGE", 0.0}, {"IMPPAGE", 0.0},
            {"IMPPSUBAGE", 0.0},     {"PREMIOAGE", 0.0},     {"PREMIOSUBAGE", 0.0}};
}

// The neutral row with some fields replaced.
inline RowState rowState(const QVariantMap& fields)
{
    QVariantMap all = neutralRow();
    // Inserting under a name already present replaces its value. Map keys are case-sensitive, so
    // "qta" would be added beside "QTA" instead of replacing it.
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        all.insert(it.key(), it.value());
    return RowState{RowRecord(all), RowWork{}, RecalcTotals{}};
}

}  // namespace ordivo::documents::test
