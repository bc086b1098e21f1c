// The card's search menu: the order and search dialog, the advanced search and the five
// clients most recently shown, read from the per-user list each time the entry opens.
#pragma once

#include <QList>
#include <QMenu>

#include <functional>

namespace ordivo::masterdata {

class FClientiMenuRicerca : public QMenu {
    Q_OBJECT
public:
    // ricerca: the entry "Ricerca "; mostraCliente: a recent client chosen, by its code.
    FClientiMenuRicerca(std::function<void()> ricerca,
                        std::function<void(const QString&)> mostraCliente, QWidget* parent);

    // The common client search, set by the program (it lives above the card's library); the
    // entry "Ricerca avanzata" stays disabled without it.
    static inline std::function<void()> ApriRicercaAvanzata;

private:
    void riempiRecenti();

    QMenu* m_mnRicUlt = nullptr;
    QList<QAction*> m_mnCli;
};

}  // namespace ordivo::masterdata
