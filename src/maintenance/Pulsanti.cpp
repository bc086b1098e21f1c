// One way to make the buttons, so the small windows look and behave alike.
#include "maintenance/Pulsanti.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace ordivo::maintenance {

QPushButton* pulsante(QWidget* parent, const char* nome, const QString& testo)
{
    auto* button = new QPushButton(testo, parent);
    button->setObjectName(QString::fromLatin1(nome));
    button->setAutoDefault(false);
    return button;
}

QHBoxLayout* rigaPulsanti(std::initializer_list<QPushButton*> pulsanti)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : pulsanti)
        row->addWidget(button);
    return row;
}

}  // namespace ordivo::maintenance
