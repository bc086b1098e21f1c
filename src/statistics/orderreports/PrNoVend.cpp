// The products-not-sold window.
#include "statistics/orderreports/PrNoVend.h"

#include "statistics/orderreports/PrNoVendLogic.h"
#include "statistics/frame/StatisticsFrame.h"

#include "common/IntervData.h"
#include "common/ProgramState.h"

#include "schema/ArchivePaths.h"

#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/vb/Clock.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::statistics {

// Runs a modal dialog that lists a firm's products absent from the orders or invoices of a period.
// Apri refills the controls through Form_Load and then blocks in exec until the window closes.
// Stampa checks the choices, has EstraiPrNoVend write the products into the scratch file and only
// then builds the report that reads them. When the login is restricted, Form_Load locks the agent
// filter on the user's own agent, and Stampa simply reads the locked controls.
PrNoVend& PrNoVend::instance() { return ui::SharedInstance<PrNoVend>::get(); }

void PrNoVend::Apri()
{
    PrNoVend& w = instance();
    w.Form_Load();
    w.exec();
}

PrNoVend::PrNoVend()
{
    setObjectName(QStringLiteral("PrNoVend"));
    // Closing the dialog also deletes it, so the reference held in Apri must not be used once exec
    // has returned.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Statistiche di vendita"));
    QToolBar* barra = CreaToolbarStatistiche(this, QStringLiteral("prodotti_invenduti.htm"),
                                             [this] { Stampa(); });
    auto* titolo = Nominato(
        new QLabel(QStringLiteral("Menu statistiche - Stampa prodotti non venduti "), this),
        QStringLiteral("Label3"));
    auto* spiega = Nominato(
        new QLabel(QStringLiteral("Questa funzione consente di verificare quali prodotti di una "
                                  "determinata azienda NON siano stati venduti in un certo "
                                  "periodo."),
                   this),
        QStringLiteral("Label1"));
    spiega->setWordWrap(true);
    DBCombo1 = Nominato(new QComboBox(this), QStringLiteral("DBCombo1"));
    DBCombo1->setEditable(true);
    // Without a check box the firm filter cannot be switched off, unlike the agent filter below,
    // which Check1 governs.
    m_ditta = new FiltroLista(nullptr, DBCombo1, this);
    Check1 = Nominato(new QCheckBox(QStringLiteral("Solo per agente"), this),
                      QStringLiteral("Check1"));
    DBCombo2 = Nominato(new QComboBox(this), QStringLiteral("DBCombo2"));
    DBCombo2->setEditable(true);
    m_agente = new FiltroLista(Check1, DBCombo2, this);
    auto* ordini = Nominato(new QRadioButton(QStringLiteral("Ordini"), this),
                            QStringLiteral("TipoDoc1"));
    Fatture = Nominato(new QRadioButton(QStringLiteral("Fatture"), this),
                       QStringLiteral("TipoDoc2"));
    auto* tipo = new QButtonGroup(this);
    tipo->addButton(ordini);
    tipo->addButton(Fatture);
    // Orders are the default. Only Fatture is kept as a member, because its being unchecked
    // already means orders.
    ordini->setChecked(true);
    IntData = Nominato(new common::IntervData(this), QStringLiteral("IntData"));
    auto* g = new QGridLayout;
    g->addWidget(Nominato(new QLabel(QStringLiteral("Ditta:")), QStringLiteral("Label2")), 0, 0);
    g->addWidget(DBCombo1, 0, 1);
    g->addWidget(Check1, 1, 0);
    g->addWidget(DBCombo2, 1, 1);
    g->addWidget(ordini, 2, 0);
    g->addWidget(Fatture, 2, 1);
    g->addWidget(IntData, 3, 0, 1, 2);
    auto* l = new QVBoxLayout(this);
    l->addWidget(barra);
    l->addWidget(titolo);
    l->addWidget(spiega);
    l->addLayout(g);
    l->addStretch();
    resize(500, 340);
}

void PrNoVend::Form_Load()
{
    db::Database& db = common::DbPrincipale;
    const QDate oggi = vb::today();
    IntData->setDataFinale(oggi);
    // The default period runs from 1 January of the current year to today.
    IntData->setDataIniziale(QDate(oggi.year(), 1, 1));
    // The list stands on the first firm while the text stays empty until one is picked.
    m_ditta->carica(LeggiVoci(db, QStringLiteral("select cod, ragsoc from fornit order by ragsoc"),
                              QStringLiteral("cod"), QStringLiteral("ragsoc")),
                    false);
    // Stampa tests this text for emptiness, so blanking it is what forces the user to name a firm
    // before printing.
    DBCombo1->setEditText(QString());
    // Both login flags are needed; with just one of them set the user sees all agents and may
    // leave the filter off.
    const bool ristretto = common::Login.UtenteLimitato && common::Login.ModalitaRistretta;
    // In restricted mode the query returns only the user's own agent, with the code bound to the ?
    // instead of being pasted into the SQL.
    m_agente->carica(
        ristretto ? LeggiVoci(db, QStringLiteral("select codage, ragsoc from agenti where codage=? "
                                                 "order by ragsoc"),
                              QStringLiteral("codage"), QStringLiteral("ragsoc"),
                              {common::Login.CodAgenteUtente})
                  : LeggiVoci(db,
                              QStringLiteral("select codage, ragsoc from agenti order by ragsoc"),
                              QStringLiteral("codage"), QStringLiteral("ragsoc")),
        ristretto);
    // A restricted user keeps the agent's name on show; for the others the box starts blank.
    if (!ristretto)
        DBCombo2->setEditText(QString());
    // Ticked and disabled together: the tick puts the agent filter in use and the disabling keeps
    // the user from removing it. Dropping either line would let a restricted user print for all
    // agents.
    Check1->setChecked(ristretto);
    Check1->setEnabled(!ristretto);
    // Appears before the dialog itself, since Apri calls Form_Load ahead of exec.
    if (ristretto)
        ui::prompter().msgBox(QString::fromUtf8(kAvvisoUtenteLimitato), ui::vbInformation);
}

void PrNoVend::Stampa()
{
    // The text is tested, not the list position, because the list already stands on the first firm
    // while nothing has been picked.
    if (DBCombo1->currentText().isEmpty()) {
        ui::prompter().msgBox(QStringLiteral("Non è stata definita la ditta"), ui::vbOKOnly);
        return;
    }
    SceltaPrNoVend s;
    // The structure's default nome ("Ditta", "Solo per agente") is passed in as the filter's
    // label, so the wording lives in SceltaPrNoVend alone.
    s.ditta = m_ditta->scelta(s.ditta.nome);
    s.agente = m_agente->scelta(s.agente.nome);
    // Past this point the firm's entry is dereferenced with no further test, and the agent's
    // whenever that filter is in use.
    if (const auto msg = FiltroSenzaVoci({&s.ditta, &s.agente})) {
        ui::prompter().msgBox(*msg, ui::vbInformation);
        return;
    }
    s.fatture = Fatture->isChecked();
    s.dal = IntData->DataIniziale();
    s.al = IntData->DataFinale();
    StampaConErrore(this, [&] {
        // The extraction has to finish before the report is described, as the report reads the
        // rows it leaves in APPO1. If it throws, the return below is never reached and no old list
        // is printed.
        EstraiPrNoVend(common::DbPrincipale, schema::scratchPath(), s);
        return StampaPrNoVend(s);
    });
}

}  // namespace ordivo::statistics
