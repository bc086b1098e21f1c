// A find criterion with its compared literals taken out, so criteria that differ only in the
// values they look for share one translation and one prepared statement.
#pragma once

#include <QVariant>

#include <functional>
#include <string>
#include <string_view>

namespace ordivo::db::internal::sql {

struct CriterionShape {
    std::string text;       // the criterion with each lifted literal written as '?'
    QVariantList literals;  // their values, in the order of the '?' marks
};

// Lifts a string or number literal only where it stands alone as the right side of a
// comparison ("CODICE = 'x'", "(NUM >= 5 AND …)"), where a bound value compares the same. A
// criterion with '?' marks of its own, or one that does not split into tokens, stays as it is.
CriterionShape liftComparedLiterals(std::string_view criterion);

// The same, lifting only a string literal compared with a field alone on the left side that
// textField accepts ("CODICE = 'x'", not "T.CODICE = 'x'" nor "ID = 3"): a server types a bound
// value by the column it meets, so only a text field compares a bound text as its literal.
CriterionShape liftComparedText(std::string_view criterion,
                                const std::function<bool(std::string_view field)>& textField);

}  // namespace ordivo::db::internal::sql
