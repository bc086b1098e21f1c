// The proportional rescaling rules.
#include "common/ucRedimFinestreLogic.h"

#include <cmath>

namespace ordivo::common {

float FattoreRedim(int nuovo, int ultimo)
{
    if (ultimo == 0)
        return 1.0f;
    return static_cast<float>(static_cast<double>(nuovo) / ultimo);
}

bool ScalaAltezza(TipoControlloRedim tipo, const QString& nomeControllo,
                  const QString& nomeFinestra)
{
    switch (tipo) {
    case TipoControlloRedim::CheckBox:
        return nomeControllo == QLatin1String("ChkMod")
               && nomeFinestra == QLatin1String("FDettFatTot");
    case TipoControlloRedim::Label:
    case TipoControlloRedim::TextBox:
    case TipoControlloRedim::ComboBox:
    case TipoControlloRedim::DBCombo:
    case TipoControlloRedim::UpDown:
    case TipoControlloRedim::CommandButton:
    case TipoControlloRedim::OptionButton:
    case TipoControlloRedim::Data:
        return false;
    case TipoControlloRedim::ListView:
    case TipoControlloRedim::Altro:
        return true;
    }
    return true;
}

QRect RiscalaGeometria(const QRect& r, float fx, float fy, bool scaleHeight)
{
    const auto scaled = [](int v, float f) {
        return static_cast<int>(std::lround(static_cast<float>(v) * f));
    };
    return QRect(scaled(r.x(), fx), scaled(r.y(), fy), scaled(r.width(), fx),
                 scaleHeight ? scaled(r.height(), fy) : r.height());
}

}  // namespace ordivo::common
