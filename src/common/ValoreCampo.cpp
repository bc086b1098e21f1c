// One reading of outside values for the sheet wizards and the text and sheet imports.
#include "common/ValoreCampo.h"

#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/sheet/Worksheet.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"

#include <optional>

namespace ordivo::common {

namespace {

// Converts imported text and sheet cells into values for a database field, choosing the conversion
// by the field's type. A text cell takes the same path as imported text, so both sources follow
// one set of rules. Text that cannot be read as a number, date or yes/no ends here in an exception
// naming the field, so callers never receive a substitute value.
[[noreturn]] void rifiuta(const db::Field& campo) {
    throw db::Error(db::err::ConversionError,
                    QStringLiteral("Errore di conversione del tipo di dati (campo '%1').")
                        .arg(campo.name));
}

bool numerico(db::FieldType t) {
    using T = db::FieldType;
    return t == T::Byte || t == T::Integer || t == T::Long || t == T::Single || t == T::Double ||
           t == T::Currency;
}

// Words are tried before numbers. True is -1 and false 0, and any nonzero number counts as true:
// "2" gives -1. Nothing is returned when neither reading works, leaving the refusal to the caller.
std::optional<int> logico(const QString& testo) {
    const QString t = testo.trimmed().toLower();
    if (t == u"vero" || t == u"true" || t == u"sì" || t == u"si" || t == u"yes") return -1;
    if (t == u"falso" || t == u"false" || t == u"no") return 0;
    if (const auto n = vb::parseNumber(t)) return *n != 0 ? -1 : 0;
    return std::nullopt;
}

}  // namespace

QVariant valoreDaTesto(const db::Field& campo, const QString& testo) {
    using T = db::FieldType;
    if (campo.type == T::Text || campo.type == T::Memo) return testo;
    if (numerico(campo.type)) {
        if (const auto n = vb::parseNumber(testo)) return *n;
        // Does not return, so an unreadable number cannot fall through to the checks below.
        rifiuta(campo);
    }
    if (campo.type == T::Date) {
        if (const auto d = vb::parseDate(testo)) return vb::toDateTime(*d);
        rifiuta(campo);
    }
    if (campo.type == T::Boolean) {
        if (const auto b = logico(testo)) return *b;
        rifiuta(campo);
    }
    // Field types not handled above receive the text unchanged.
    return testo;
}

QVariant valoreDaCella(const db::Field& campo, const sheet::Cell& cella) {
    switch (cella.type) {
    // An invalid QVariant stands for Null, distinct from an empty text.
    case sheet::CellType::Empty: return {};
    case sheet::CellType::Text: return valoreDaTesto(campo, cella.value.toString());
    // Needs no break, since rifiuta always throws.
    case sheet::CellType::Error: rifiuta(campo);
    case sheet::CellType::Boolean:
        // Text fields get the cell's text form; other fields get -1 or 0, the same values logico
        // gives.
        return campo.type == db::FieldType::Text || campo.type == db::FieldType::Memo
                   ? QVariant(sheet::cellText(cella))
                   : QVariant(cella.value.toBool() ? -1 : 0);
    case sheet::CellType::Number:
    case sheet::CellType::Date:
        if (campo.type == db::FieldType::Text || campo.type == db::FieldType::Memo)
            return sheet::cellText(cella);
        // Passed on without conversion, whatever the non-text field's type.
        return cella.value;
    }
    return {};
}

}  // namespace ordivo::common
