/*
 * Builds the document entries of a card's menu and handles the matching keys. Menu clicks and keys
 * F2 to F4 meet in the same actions, which call the ApriVisDoc hook; F5 goes through the caller's
 * callback, and openCardDueDates calls ApriScadPag. Both hooks receive four party codes, of which
 * only the card's own is filled.
 */
#include "common/VociDocumenti.h"

#include "common/DocumentBrowserHooks.h"
#include "common/DueDateHooks.h"

#include <QAction>
#include <QMenu>

#include <array>

namespace ordivo::common {

namespace {

struct Voce {
    const char* nome;
    const char* testo;
    const char* tipo;
};
// The order fixes both the menu order and the keys, as TastoVociDocumenti indexes this table by
// distance from F2.
constexpr Voce kVoci[] = {
    {"MNOff", "Offerte", "P"}, {"MNOrd", "Ordini", "O"}, {"MNFatt", "Fatture", "F"}};

// The browser and the due dates take the client, firm, agent and agency codes in that order.
std::array<QString, 4> partyCodes(ParteScheda parte, const QString& codice) {
    std::array<QString, 4> codici;
    // The enumerators' order is the position: Agente is 2, so its code goes third and the others
    // stay empty.
    codici[std::size_t(parte)] = codice;
    return codici;
}

}  // namespace

void AggiungiVociDocumenti(QMenu* menu, ParteScheda parte, std::function<QString()> codice) {
    for (const Voce& v : kVoci) {
        QAction* a = menu->addAction(QString::fromLatin1(v.testo));
        a->setObjectName(QString::fromLatin1(v.nome));
        // Read once, while the menu is built, so the hook must be set before then for the entry to
        // be enabled.
        a->setEnabled(bool(ApriVisDoc));
        const QString tipo = QString::fromLatin1(v.tipo);
        QObject::connect(a, &QAction::triggered, menu, [tipo, parte, codice] {
            // Asked at each click, so the entry follows the card's current party; whatever codice
            // captures must outlive the menu's actions.
            const QString c = codice();
            if (c.isEmpty() || !ApriVisDoc) return;
            const auto codici = partyCodes(parte, c);
            ApriVisDoc(tipo, codici[0], codici[1], codici[2], codici[3]);
        });
    }
}

bool TastoVociDocumenti(QMenu* menu, int tasto) {
    // F3 gives 1, the "MNOrd" entry.
    const int i = tasto - Qt::Key_F2;
    if (i < 0 || i > 2) return false;
    QAction* a = menu->findChild<QAction*>(QString::fromLatin1(kVoci[i].nome));
    if (a && a->isEnabled()) a->trigger();
    // The key counts as used even when its entry is disabled or absent.
    return true;
}

void openCardDueDates(ParteScheda parte, const QString& codice) {
    if (codice.isEmpty() || !ApriScadPag) return;
    const auto codici = partyCodes(parte, codice);
    ApriScadPag(QStringLiteral("S"), codici[0], codici[1], codici[2], codici[3],
                QStringLiteral("0"));
}

bool cardDocumentKey(QMenu* menu, int key, const std::function<void()>& openDueDates) {
    if (TastoVociDocumenti(menu, key)) return true;
    // False leaves the key for the caller to handle.
    if (key != Qt::Key_F5 || !ApriScadPag) return false;
    openDueDates();
    return true;
}

}  // namespace ordivo::common
