// The card's search menu with its recent clients.
#include "masterdata/clients/FClientiMenuRicerca.h"

#include "masterdata/clients/FClientiLogicElenco.h"

#include "platform/settings/UserStore.h"

namespace ordivo::masterdata {

FClientiMenuRicerca::FClientiMenuRicerca(std::function<void()> ricerca,
                                         std::function<void(const QString&)> mostraCliente,
                                         QWidget* parent)
    : QMenu(QStringLiteral("Ricerca"), parent) {
    setObjectName(QStringLiteral("MNRicGen"));
    QAction* ric = addAction(QStringLiteral("Ricerca "));
    ric->setObjectName(QStringLiteral("MNRic"));
    connect(ric, &QAction::triggered, this, [ricerca] { ricerca(); });
    QAction* av = addAction(QStringLiteral("Ricerca avanzata"));
    av->setObjectName(QStringLiteral("MNRicAv"));
    av->setEnabled(bool(ApriRicercaAvanzata));
    // The card unloads itself first, then the search opens as a browser.
    connect(av, &QAction::triggered, this, [this] {
        const std::function<void()> apri = ApriRicercaAvanzata;
        if (QWidget* scheda = parentWidget() ? parentWidget()->window() : nullptr) scheda->close();
        if (apri) apri();
    });
    m_mnRicUlt = addMenu(QStringLiteral("Ricerca ultimi nominativi"));
    m_mnRicUlt->menuAction()->setObjectName(QStringLiteral("MNRicUlt"));
    for (int i = 0; i < 5; ++i) {
        QAction* a = m_mnRicUlt->addAction(QString());
        a->setObjectName(QStringLiteral("mnCli_%1").arg(i));
        a->setVisible(false);
        connect(a, &QAction::triggered, this, [a, mostraCliente] { mostraCliente(a->data().toString()); });
        m_mnCli << a;
    }
    connect(m_mnRicUlt, &QMenu::aboutToShow, this, [this] { riempiRecenti(); });
}

// A list that does not exist leaves the entries as they are.
void FClientiMenuRicerca::riempiRecenti() {
    const auto voci = LeggiRecenti(settings::UserStore::forCurrentUser());
    if (!voci) return;
    for (int i = 0; i < 5; ++i) {
        m_mnCli[i]->setVisible((*voci)[i].visibile);
        m_mnCli[i]->setText((*voci)[i].didascalia);
        m_mnCli[i]->setData((*voci)[i].codice);
    }
}

}  // namespace ordivo::masterdata
