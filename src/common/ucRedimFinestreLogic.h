// The proportional rescaling rules: resize factors, which controls keep their height, and the
// scaled geometry; no widgets here.
#pragma once

#include <QRect>
#include <QString>

namespace ordivo::common {

// The kinds of control the rescaling tells apart, tested in this order.
enum class TipoControlloRedim {
    Label, TextBox, CheckBox, ComboBox, DBCombo, UpDown, CommandButton, OptionButton, Data,
    ListView, Altro
};

// new / last, kept in single precision as the stored factor always was; 1 for a zero base.
float FattoreRedim(int nuovo, int ultimo);
// Labels, text boxes, check boxes, combos, up-downs, buttons and data controls keep their
// height; one check box of one window is the exception its layout needed.
bool ScalaAltezza(TipoControlloRedim tipo, const QString& nomeControllo,
                  const QString& nomeFinestra);
QRect RiscalaGeometria(const QRect& r, float fx, float fy, bool scaleHeight);

}  // namespace ordivo::common
