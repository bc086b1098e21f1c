// Legacy forms had their grid columns from the designer; here a caller's first call makes them.
#include "common/ImpostaColonnaGriglia.h"

#include "platform/ui/BoundGrid.h"

namespace ordivo::common {

void ImpostaColonnaGriglia(ui::BoundGrid& griglia, int indice, const QString& intestazione,
                           const QString& campo, int larghezza, const QString& formato,
                           bool modificabile, bool pulsante, int allineamento, bool aCapo) {
    Q_ASSERT(indice >= 0);
    QList<ui::GridColumn> columns = griglia.columns();
    if (indice >= columns.size()) {
        columns.resize(indice + 1);
        griglia.setColumns(columns);
    }
    ui::GridColumn c = columns[indice];
    c.caption = intestazione;
    c.field = campo;
    c.numberFormat = formato;
    c.wrap = aCapo;
    c.alignment = allineamento >= 0 && allineamento <= 3
                      ? static_cast<ui::GridAlignment>(allineamento)
                      : ui::GridAlignment::General;
    c.locked = !modificabile;
    c.button = pulsante;
    if (larghezza != 0) c.width = larghezza;
    c.visible = larghezza != 0;
    griglia.setColumn(indice, c);
}

}  // namespace ordivo::common
