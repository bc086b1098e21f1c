// The card's destinations tab.
#include "masterdata/clients/FClientiDestinazioni.h"

#include "masterdata/clients/GrigliaDestinazioni.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ordivo::masterdata {

// Gives the destinations grid its buttons and search box and passes each action on to it; the tab
// keeps no client code or rows itself. Carica hands the client to the grid, and the clicks then
// act on whatever the grid has loaded. Search text and search field are read when "Cerca" is
// clicked, so changing them alone moves nothing.
FClientiDestinazioni::FClientiDestinazioni(db::Database& db, QWidget* parent) : QWidget(parent) {
    m_griglia = new GrigliaDestinazioni(db, true, this);
    m_aggiungi = new QPushButton(QStringLiteral("Aggiungi"), this);
    m_aggiungi->setObjectName(QStringLiteral("AddNew"));
    m_elimina = new QPushButton(QStringLiteral("Elimina"), this);
    m_elimina->setObjectName(QStringLiteral("Elimina"));
    m_ricerca = new QLineEdit(this);
    m_ricerca->setObjectName(QStringLiteral("TxtRic"));
    // Radio buttons with the same parent exclude each other, so m_perLocalita alone tells the
    // choice: unchecked means a search by name, which is how the tab starts.
    auto* perNome = new QRadioButton(QStringLiteral("Ricerca denominazione"), this);
    perNome->setChecked(true);
    m_perLocalita = new QRadioButton(QStringLiteral("Ricerca località"), this);
    m_perLocalita->setObjectName(QStringLiteral("OptLocalita"));
    auto* cerca = new QPushButton(QStringLiteral("Cerca"), this);
    cerca->setObjectName(QStringLiteral("btCercaDest"));
    connect(m_aggiungi, &QPushButton::clicked, this, [this] { m_griglia->Aggiungi(); });
    connect(m_elimina, &QPushButton::clicked, this, [this] { m_griglia->Elimina(); });
    connect(cerca, &QPushButton::clicked, this,
            [this] { m_griglia->Cerca(m_ricerca->text(), m_perLocalita->isChecked()); });
    auto* riga = new QHBoxLayout;
    riga->addWidget(m_aggiungi);
    riga->addWidget(m_elimina);
    riga->addStretch(1);
    riga->addWidget(perNome);
    riga->addWidget(m_perLocalita);
    riga->addWidget(m_ricerca);
    riga->addWidget(cerca);
    auto* l = new QVBoxLayout(this);
    l->addLayout(riga);
    l->addWidget(m_griglia, 1);
}

void FClientiDestinazioni::Carica(const QString& codCli) { m_griglia->Carica(codCli); }

// Covers only adding and deleting; the search controls are left as they are, so a client's
// destinations can still be looked up.
void FClientiDestinazioni::abilitaPulsanti(bool abilita) {
    m_aggiungi->setEnabled(abilita);
    m_elimina->setEnabled(abilita);
}

}  // namespace ordivo::masterdata
