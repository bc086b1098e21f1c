// Making a document window's controls under the names its code finds them by.
#pragma once

#include <QString>
#include <QWidget>

namespace ordivo::documents {

template <class W> W* named(QWidget* parent, const QString& name) {
    auto* w = new W(parent);
    w->setObjectName(name);
    return w;
}

}  // namespace ordivo::documents
