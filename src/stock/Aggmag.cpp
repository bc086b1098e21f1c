/*
 * Asks for a period and a recalculation choice, then hands both to AggiornaGiacenze, which does
 * all the database work. The constructor proposes a period and wires the buttons; ok() checks the
 * interval, runs the posting under a wait cursor and closes the window only on success. After a
 * bad interval or an error the window stays open with the user's entries. The database is the one
 * given at construction, else the main archive.
 */
#include "stock/Aggmag.h"

#include "stock/AggmagLogic.h"

#include "common/IntervData.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/UnhandledError.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::stock {

Aggmag::Aggmag(db::Database* database, QWidget* parent) : QDialog(parent), m_db(database) {
    setObjectName(QStringLiteral("Aggmag"));
    setWindowTitle(QStringLiteral("Aggiornamento giacenze di magazzino"));
    auto* spiega = new QLabel(QStringLiteral(
        "Questa funzione esegue l'aggiornamento delle giacenze di magazzino dai movimenti "
        "contabili inseriti nel periodo indicato."), this);
    spiega->setWordWrap(true);
    m_intervData = new common::IntervData(this);
    m_intervData->setObjectName(QStringLiteral("IntervData"));
    // Proposes the current year up to today, both taken from the program's clock.
    m_intervData->setDataIniziale(QDate(vb::today().year(), 1, 1));
    m_intervData->setDataFinale(vb::today());
    m_check1 = new QCheckBox(QStringLiteral(
        "Esegui calcolo dall'inizio azzerando le attuali giacenze (questa opzione azzererà "
        "anche un eventuale valore d'inventario iniziale)"), this);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m_ok = new QPushButton(QStringLiteral("Ok"), this);
    m_ok->setObjectName(QStringLiteral("Ok"));
    auto* annulla = new QPushButton(QStringLiteral("Annulla"), this);
    annulla->setObjectName(QStringLiteral("Annulla"));
    connect(m_ok, &QPushButton::clicked, this, [this] { ok(); });
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_intervData, &common::IntervData::Successivo, this, [this] { m_ok->setFocus(); });
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(m_ok);
    pulsanti->addWidget(annulla);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(spiega);
    layout->addWidget(m_intervData);
    layout->addWidget(m_check1);
    layout->addLayout(pulsanti);
}

void Aggmag::Apri(db::Database* database, QWidget* parent) {
    // The window can be a local variable because exec returns only when it has closed.
    Aggmag finestra(database, parent);
    finestra.exec();
}

db::Database& Aggmag::db() { return m_db ? *m_db : common::DbPrincipale; }

void Aggmag::ok() {
    // The dates are read only in this state; in any other the user is told and nothing is posted.
    if (m_intervData->Stato() != 2) {
        ui::prompter().msgBox(QStringLiteral("Intervallo Immesso non corretto !"), ui::vbCritical,
                              QStringLiteral("Attenzione !"));
        return;
    }
    try {
        // Declared inside the try block, so it is destroyed before the catch runs and the error
        // message appears without the wait cursor.
        ui::WaitCursor attesa;
        AggiornaGiacenze(db(), m_intervData->DataIniziale(), m_intervData->DataFinale(),
                         m_check1->isChecked());
    } catch (...) {
        // Nothing was posted: the window stays for another try.
        ui::reportUnhandledError(std::current_exception(), ui::prompter());
        return;
    }
    accept();
}

}  // namespace ordivo::stock
