// Entry points of the translator (first cut: every statement is refused).
#include "platform/db/internal/sql/JetTranslator.h"

#include "platform/vb/Error.h"

namespace ordivo::db::internal::sql {

Translation translate(std::string_view, const SchemaLookup&) {
    throw ordivo::Error(3129, "Istruzione SQL non valida");
}

Translation translateCriterion(std::string_view, const QString&, const SchemaLookup&) {
    throw ordivo::Error(3075, "Errore di sintassi nell'espressione");
}

Translation translateSort(std::string_view, const QString&, const SchemaLookup&) {
    throw ordivo::Error(3075, "Errore di sintassi nell'espressione");
}

std::string pivotSql(const TransformPlan&, const std::vector<QVariant>&) { return {}; }

}  // namespace ordivo::db::internal::sql
