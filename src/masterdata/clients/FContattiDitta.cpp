// The contacts window: the shared contacts panel under a toolbar of its own.
#include "masterdata/clients/FContattiDitta.h"

#include "masterdata/clients/FClientiLogicDestinazioni.h"
#include "masterdata/clients/PannelloContatti.h"
#include "common/ComandiScheda.h"
#include "common/ApriGuida.h"
#include "common/CentraForm.h"
#include "common/ProgramState.h"
#include "common/UcTxtAutoCall.h"

#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Error.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::masterdata {

FContattiDitta& FContattiDitta::instance() { return ui::SharedInstance<FContattiDitta>::get(); }

FContattiDitta::FContattiDitta(db::Database* database, QWidget* parent)
    : QDialog(parent), m_db(database) {
    setObjectName(QStringLiteral("FContattiDitta"));
    resize(760, 520);
    m_toolbar = common::createKeyedToolbar(
        this,
        {{"Aggiungi", "Aggiungi", "Aggiungi nuovo contatto"},
         {"Modifica", "Modifica", "Modifica contatto selezionato"},
         {"Elimina", "Elimina", "Elimina contatto selezionato"},
         {"Help", "Help", "Help"},
         {"Exit", "Exit", "Exit"}},
        [](const QString&) { return true; },
        [this](const QString& chiave) { Toolbar1_ButtonClick(chiave); }, std::nullopt);
    m_pannello = new PannelloContatti(db(), 0, 1, this);
    for (int i = 0; i < 4; ++i) {
        // TEL, FAX, CELL, EMAIL
        m_chiamate << common::attachAutoCall(m_pannello->casella(7 + i),
                                             i == 3 ? 1 : 0, i, this);
    }
    auto* refresh = new QPushButton(QStringLiteral("Refresh"), this);
    refresh->setObjectName(QStringLiteral("Refresh"));
    connect(refresh, &QPushButton::clicked, this, [this] {
        try {
            m_pannello->rileggi(false);
        } catch (const ordivo::Error&) {
            // A failed re-read leaves the list as it was.
        }
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Menu Contatti per ditta"), this));
    layout->addWidget(m_toolbar);
    layout->addWidget(refresh, 0, Qt::AlignRight);
    layout->addWidget(m_pannello, 1);
    common::CentraForm(*this);
}

db::Database& FContattiDitta::db() { return m_db ? *m_db : common::DbPrincipale; }

void FContattiDitta::Apri(const QString& codice, const QString& tipo) {
    const QString kind = tipo == u"D" ? QStringLiteral("D") : QStringLiteral("C");
    const std::optional<QString> nome = NomeProprietario(db(), codice, kind);
    if (!nome) return;
    setWindowTitle((kind == u"D" ? QStringLiteral("Contatti per la ditta [")
                                 : QStringLiteral("Contatti per il cliente [")) + *nome + u']');
    m_pannello->Carica(codice, kind);
    EditMode(false);
    exec();
}

void FContattiDitta::EditMode(bool attiva) {
    m_inModifica = attiva;
    m_pannello->impostaModifica(attiva);
    for (common::UcTxtAutoCall* c : m_chiamate) c->setVisible(!attiva);
    m_toolbar->findChild<QAction*>("Aggiungi")->setText(attiva ? QStringLiteral("Conferma")
                                                               : QStringLiteral("Aggiungi"));
    m_toolbar->findChild<QAction*>("Modifica")->setText(attiva ? QStringLiteral("Annulla")
                                                               : QStringLiteral("Modifica"));
    for (const char* k : {"Elimina", "Help", "Exit"})
        m_toolbar->findChild<QAction*>(QString::fromLatin1(k))->setVisible(!attiva);
}

void FContattiDitta::Toolbar1_ButtonClick(const QString& chiave) {
    db::Recordset& rs = m_pannello->contatti();
    if (chiave == u"Aggiungi" && !m_inModifica) {
        if (!rs.isOpen()) return;
        NuovoContatto(rs, m_pannello->codice(), m_pannello->tipo());
        m_pannello->mostra();
        EditMode(true);
        m_pannello->casella(0)->setFocus();
    } else if (chiave == u"Aggiungi") {
        m_pannello->scrivi();
        if (!ConfermaContatto(db(), rs, ui::prompter(), vb::Clock::instance().now())) {
            m_pannello->casella(0)->setFocus();
            return;
        }
        EditMode(false);
        m_pannello->rileggi(true);
    } else if (chiave == u"Modifica" && !m_inModifica) {
        if (!m_pannello->haCorrente()) return;
        rs.edit();
        EditMode(true);
        m_pannello->casella(0)->setFocus();
    } else if (chiave == u"Modifica") {
        rs.cancelUpdate();
        EditMode(false);
        m_pannello->mostra();
    } else if (chiave == u"Elimina") {
        if (EliminaContatto(rs, ui::prompter())) m_pannello->rileggi(false);
    } else if (chiave == u"Help") {
        common::ApriGuida(QStringLiteral("mandanti.htm"));
    } else if (chiave == u"Exit") {
        accept();
    }
}

// The close box drops a pending contact: nothing half-typed is written.
void FContattiDitta::reject() {
    if (m_inModifica) {
        m_pannello->contatti().cancelUpdate();
        EditMode(false);
    }
    QDialog::reject();
}

}  // namespace ordivo::masterdata
