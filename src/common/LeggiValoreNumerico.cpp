// Loosely typed values read as numbers with a fallback.
#include "common/LeggiValoreNumerico.h"

#include "platform/vb/Convert.h"

namespace ordivo::common {
namespace {

// Null, dates and text that is no number fall back; Empty is numeric and reads 0.
bool readsAsNumber(const vb::Variant& value)
{
    return !value.isNull() && value.type() != vb::VarType::Date && vb::IsNumeric(value);
}

}  // namespace

float LeggiValoreNumerico(const vb::Variant& value, float predefinito)
{
    return readsAsNumber(value) ? vb::CSng(value) : predefinito;
}

float LeggiValoreNumerico(const QVariant& value, float predefinito)
{
    return LeggiValoreNumerico(vb::Variant::fromQVariant(value), predefinito);
}

double readNumberExact(const vb::Variant& value, double fallback)
{
    return readsAsNumber(value) ? vb::CDbl(value) : fallback;
}

double readNumberExact(const QVariant& value, double fallback)
{
    return readNumberExact(vb::Variant::fromQVariant(value), fallback);
}

double wholeFigure(double single, const QVariant& whole)
{
    if (whole.isNull() || !whole.isValid()) return single;
    bool ok = false;
    const double figure = whole.toDouble(&ok);
    return ok && float(figure) == float(single) ? figure : single;
}

}  // namespace ordivo::common
