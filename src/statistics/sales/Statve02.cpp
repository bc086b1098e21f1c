// The orders-to-deliver window.
#include "statistics/sales/Statve02.h"

#include "statistics/frame/StatisticsFrame.h"
#include "statistics/sales/Statve02Logic.h"

#include "common/CentraForm.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/ProgramState.h"
#include "common/ctlSelDate.h"

#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/vb/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::statistics {

namespace {

// Builds the modal window for orders in delivery, fills it at each opening and collects its
// choices for printing. Apri runs Form_Load and then exec, so the periods, currencies and filter
// lists are in place before the user sees them. The toolbar's print button calls StampaStatistica,
// which copies the widgets into a SceltaStatve02, checks the three filters and lets StampaStatve02
// build the print. The checkboxes and lists work in pairs held by FiltroLista, and the print reads
// the filters through those pairs.
QComboBox* combo(QWidget* parent, const char* nome)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

QCheckBox* check(QWidget* parent, const char* nome, const char* testo)
{
    auto* c = new QCheckBox(QString::fromUtf8(testo), parent);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

}  // namespace

Statve02& Statve02::instance() { return ui::SharedInstance<Statve02>::get(); }

void Statve02::Apri()
{
    // The window deletes itself as exec ends, because of WA_DeleteOnClose, so w is good just for
    // the two calls below.
    Statve02& w = instance();
    w.Form_Load();
    w.exec();
}

Statve02::Statve02()
{
    setObjectName(QStringLiteral("Statve02"));
    setWindowTitle(QStringLiteral("Statistiche di vendita"));
    setAttribute(Qt::WA_DeleteOnClose);
    QToolBar* barra = CreaToolbarStatistiche(this, QString::fromLatin1(kGuidaOrdini),
                                             [this] { StampaStatistica(); });
    auto* titolo = new QLabel(QStringLiteral("Menu statistiche - Ordini in consegna"), this);
    titolo->setObjectName(QStringLiteral("Label1"));
    m_chkDitta = check(this, "ChkDitta", "Ditta:");
    m_chkAgente = check(this, "ChkAgente", "Agente:");
    m_chkMP = check(this, "ChkMP", "Mod. pagam:");
    // The firm filter starts ticked and the other two do not. It is set before FiltroLista
    // receives the box, so the pair is built on the final state.
    m_chkDitta->setChecked(true);
    QComboBox* ditte = combo(this, "DBCombo1");
    QComboBox* agenti = combo(this, "DBComboAge");
    QComboBox* modPag = combo(this, "DBComboMP");
    m_ditta = new FiltroLista(m_chkDitta, ditte, this);
    m_agente = new FiltroLista(m_chkAgente, agenti, this);
    m_modPag = new FiltroLista(m_chkMP, modPag, this);
    m_valuta = combo(this, "DbCmbVal");
    m_periodi = new common::ctlSelDate(this);
    m_periodi->setObjectName(QStringLiteral("ctlSelDate"));

    auto* g = new QGridLayout;
    int r = 0;
    // The row advances in the second addWidget, after the checkbox has used it: the pairs take
    // rows 0, 1 and 2, and r is left at 3 for the currency.
    for (auto [c, lista] : {std::pair{m_chkDitta, ditte}, {m_chkAgente, agenti}, {m_chkMP, modPag}}) {
        g->addWidget(c, r, 0);
        g->addWidget(lista, r++, 1);
    }
    g->addWidget(new QLabel(QStringLiteral("Valuta:"), this), r, 0);
    g->addWidget(m_valuta, r, 1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(barra);
    l->addWidget(titolo);
    l->addLayout(g);
    l->addWidget(m_periodi, 1);
    resize(620, 420);
}

void Statve02::Form_Load()
{
    db::Database& db = common::DbPrincipale;
    const auto periodi = PeriodiStatve02(vb::today());
    // Inizializza takes one flat list, so the order name, start, end must hold for each period.
    QVariantList terne;
    for (const common::Periodo& p : periodi)
        terne << p.nome << p.inizio << p.fine;
    m_periodi->Inizializza(terne);
    // The reference currency is passed as the one to preselect.
    CaricaValute(m_valuta, db, QStringLiteral("SELECT * FROM VALUTE WHERE TIPO='F'"),
                 common::RicavaValutaRiferimento(db));
    // In the three filters the first column named is the key and the second the text shown, so a
    // print selects by code while the user picks by name.
    m_ditta->carica(LeggiVoci(db, QStringLiteral("SELECT * FROM FORNIT ORDER BY RAGSOC"),
                              QStringLiteral("COD"), QStringLiteral("RAGSOC")));
    m_agente->carica(LeggiVoci(db, QStringLiteral("SELECT * FROM AGENTI ORDER BY RAGSOC"),
                               QStringLiteral("CODAGE"), QStringLiteral("RAGSOC")));
    m_modPag->carica(LeggiVoci(db, QStringLiteral("SELECT * FROM MODPAGAM ORDER BY DES"),
                               QStringLiteral("COD"), QStringLiteral("DES")));
    common::CentraForm(*this);
}

void Statve02::StampaStatistica()
{
    SceltaStatve02 s;
    // Dati counts from 1 and the array from 0: i = 0 reads Dati(1), i = 2 reads Dati(3).
    for (int i = 0; i < 3; ++i)
        s.periodi[std::size_t(i)] = m_periodi->Dati(i + 1);
    s.ditta = m_ditta->scelta(QStringLiteral("Ditta"));
    s.agente = m_agente->scelta(QStringLiteral("Agente"));
    s.modPag = m_modPag->scelta(QStringLiteral("Mod. pagam"));
    // All three filters are checked together, and a message ends the method before the currency is
    // read or the rate looked up.
    if (const auto msg = FiltroSenzaVoci({&s.ditta, &s.agente, &s.modPag})) {
        ui::prompter().msgBox(*msg, ui::vbInformation);
        return;
    }
    s.valuta = m_valuta->currentText();
    // The rate is fetched inside the callback, so it belongs to the work StampaConAttesa runs, and
    // it must be set before StampaStatve02 reads s.
    StampaConAttesa(this, [&] {
        s.fattore = float(common::RicavaFattoreConversione(common::DbPrincipale, s.valuta));
        return StampaStatve02(s);
    });
}

}  // namespace ordivo::statistics
