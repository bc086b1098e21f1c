/*
 * Builds a window's row of push buttons from a list of captions, filling the caller's array and
 * layout.
 */
#include "accounts/collections/RigaPulsanti.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QString>

namespace ordivo::accounts {

void CreaPulsanti(QWidget* finestra, QHBoxLayout* riga, std::span<QPushButton*> puls,
                  std::span<const char* const> titoli) {
    // The shorter span sets the count; slots past it keep their old value.
    for (std::size_t i = 0; i < puls.size() && i < titoli.size(); ++i) {
        puls[i] = new QPushButton(QString::fromLatin1(titoli[i]), finestra);
        puls[i]->setObjectName(QStringLiteral("Puls_%1").arg(i));
        puls[i]->setAutoDefault(false);
        riga->addWidget(puls[i]);
    }
}

}  // namespace ordivo::accounts
