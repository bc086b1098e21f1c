// What the conversion windows share: grid columns from a table, and the guard of an event
// handler that shows an escaping error and ends only that action.
#pragma once

#include "platform/ui/GridColumn.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/UnhandledError.h"

#include <QList>
#include <QString>

#include <exception>
#include <initializer_list>

namespace ordivo::documents {

struct ColonnaGriglia {
    const char* caption;
    const char* field;
    const char* format;
    bool locked;
};

inline QList<ui::GridColumn> colonneGriglia(std::initializer_list<ColonnaGriglia> colonne) {
    QList<ui::GridColumn> out;
    for (const ColonnaGriglia& c : colonne) {
        ui::GridColumn g;
        g.caption = QString::fromUtf8(c.caption);
        g.field = QString::fromUtf8(c.field);
        g.numberFormat = QString::fromUtf8(c.format);
        g.locked = c.locked;
        out << g;
    }
    return out;
}

template <class F>
void protetto(F&& azione) {
    try {
        azione();
    } catch (const std::exception&) {
        ui::reportUnhandledError(std::current_exception(), ui::prompter());
    }
}

}  // namespace ordivo::documents
