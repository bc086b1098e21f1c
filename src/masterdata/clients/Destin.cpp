// The destinations window: the shared grid under its own toolbar.
#include "masterdata/clients/Destin.h"

#include "masterdata/clients/FClientiLogicDestinazioni.h"
#include "masterdata/clients/GrigliaDestinazioni.h"
#include "common/ApriGuida.h"
#include "common/CentraForm.h"
#include "common/ProgramState.h"

#include "platform/ui/SharedInstance.h"

#include <QAction>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::masterdata {

Destin& Destin::instance() { return ui::SharedInstance<Destin>::get(); }

Destin::Destin(db::Database* database, QWidget* parent) : QDialog(parent), m_db(database) {
    setObjectName(QStringLiteral("Destin"));
    resize(820, 420);
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    // Each chiave becomes both the caption and the object name of its action. The findChild calls
    // below look the actions up by that name, so a key renamed here and not there would give
    // connect a null sender.
    const struct { const char* chiave; const char* suggerimento; } tasti[] = {
        {"Aggiungi", "Aggiungi nuova destinazione"},
        {"Elimina", "Elimina destinazione selezionata"},
        {"Help", "Help"},
        {"Exit", "Exit"}};
    for (const auto& t : tasti) {
        QAction* a = toolbar->addAction(QString::fromLatin1(t.chiave));
        a->setObjectName(QString::fromLatin1(t.chiave));
        a->setToolTip(QString::fromLatin1(t.suggerimento));
    }
    m_griglia = new GrigliaDestinazioni(db(), false, this);
    connect(toolbar->findChild<QAction*>("Aggiungi"), &QAction::triggered, this, [this] { m_griglia->Aggiungi(); });
    connect(toolbar->findChild<QAction*>("Elimina"), &QAction::triggered, this, [this] { m_griglia->Elimina(); });
    connect(toolbar->findChild<QAction*>("Help"), &QAction::triggered, this,
            [] { common::ApriGuida(QStringLiteral("magazzino.htm")); });
    // accept() ends the exec() in Apri, which then returns to its caller.
    connect(toolbar->findChild<QAction*>("Exit"), &QAction::triggered, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Menu destinazione cliente"), this));
    layout->addWidget(toolbar);
    layout->addWidget(m_griglia, 1);
    common::CentraForm(*this);
}

// Falls back to the program's main database when the constructor got none. The constructor already
// relies on it for the grid, which works because m_db is set before the body runs.
db::Database& Destin::db() { return m_db ? *m_db : common::DbPrincipale; }

void Destin::Apri(const QString& CodCli) {
    // The owner is looked up first, as type "C", so an unknown code returns before the title or
    // the grid is touched.
    const std::optional<QString> ragSoc = NomeProprietario(db(), CodCli, QStringLiteral("C"));
    if (!ragSoc) return;
    setWindowTitle(QStringLiteral("Destinazioni del cliente: ") + *ragSoc);
    m_griglia->Carica(CodCli);
    // The grid is filled before exec(), which does not return until the window is closed.
    exec();
}

}  // namespace ordivo::masterdata
