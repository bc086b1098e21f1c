// Making a document window's controls under the names its code finds them by.
#pragma once

#include <QLayout>
#include <QString>
#include <QWidget>

namespace ordivo::documents {

template <class W> W* named(QWidget* parent, const QString& name) {
    auto* w = new W(parent);
    w->setObjectName(name);
    return w;
}

// A button or check box with its caption, added to the layout when one is given.
template <class W>
W* captioned(QWidget* parent, const QString& name, const char* caption, QLayout* layout = nullptr) {
    auto* w = named<W>(parent, name);
    w->setText(QString::fromUtf8(caption));
    if (layout) layout->addWidget(w);
    return w;
}

}  // namespace ordivo::documents
