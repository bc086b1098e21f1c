#include "common/VociDocumenti.h"

#include "common/DocumentBrowserHooks.h"

#include <QAction>
#include <QMenu>

namespace ordivo::common {

namespace {

struct Voce {
    const char* nome;
    const char* testo;
    const char* tipo;
};
constexpr Voce kVoci[] = {
    {"MNOff", "Offerte", "P"}, {"MNOrd", "Ordini", "O"}, {"MNFatt", "Fatture", "F"}};

}  // namespace

void AggiungiVociDocumenti(QMenu* menu, ParteScheda parte, std::function<QString()> codice) {
    for (const Voce& v : kVoci) {
        QAction* a = menu->addAction(QString::fromLatin1(v.testo));
        a->setObjectName(QString::fromLatin1(v.nome));
        a->setEnabled(bool(ApriVisDoc));
        const QString tipo = QString::fromLatin1(v.tipo);
        QObject::connect(a, &QAction::triggered, menu, [tipo, parte, codice] {
            const QString c = codice();
            if (c.isEmpty() || !ApriVisDoc) return;
            QString codici[4];
            codici[int(parte)] = c;
            ApriVisDoc(tipo, codici[0], codici[1], codici[2], codici[3]);
        });
    }
}

bool TastoVociDocumenti(QMenu* menu, int tasto) {
    const int i = tasto - Qt::Key_F2;
    if (i < 0 || i > 2) return false;
    QAction* a = menu->findChild<QAction*>(QString::fromLatin1(kVoci[i].nome));
    if (a && a->isEnabled()) a->trigger();
    return true;
}

}  // namespace ordivo::common
