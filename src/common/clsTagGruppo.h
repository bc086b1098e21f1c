// One grouping field: where it lives, how a report formula names it, where its values come from.
#pragma once

#include <QString>

namespace ordivo::common {

struct clsTagGruppo {
    QString Campo_CR;          // "{TABLE.FIELD}"
    QString DESCR;             // caption shown in selectors
    QString Tabella_Ordivo;
    QString Campo_Ordivo;
    QString Tabella_Codifica;  // empty: values come from the field's own table
    QString Campo_Codifica;
    bool Distinct = false;
};

}  // namespace ordivo::common
