// The ordered-against-delivered window.
#include "statistics/sales/StCons.h"

#include "statistics/sales/StConsLogic.h"
#include "statistics/frame/StatisticsFrame.h"

#include "common/EsisteNumeroDocumento.h"
#include "common/ProgramState.h"
#include "common/ctlSelDate.h"

#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::statistics {

// Collects the choices for a report of ordered against delivered goods in a modeless window and
// sends them to print. The constructor builds the controls and their connections, and Form_Load
// fills them from the database and resets the choices. StampaStatistica checks the input, copies
// it into a SceltaStCons and lets StampaStCons build the selection. The delivery states and the
// periods are matched by position with the tables in the logic, so their order is shared.
StCons& StCons::instance() { return ui::SharedInstance<StCons>::get(); }

void StCons::Apri()
{
    StCons& w = instance();
    // A window already on screen is not reloaded, because Form_Load clears the lists and would
    // discard what the user has chosen.
    if (!w.isVisible())
        w.Form_Load();
    w.show();
    w.raise();
    w.activateWindow();
}

StCons::StCons()
{
    setObjectName(QStringLiteral("StCons"));
    setWindowTitle(QStringLiteral("Statistiche di vendita"));
    // Closing destroys the window with its child widgets, so the choices do not survive to the
    // next opening.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    QToolBar* barra = CreaToolbarStatistiche(this, QString::fromLatin1(kGuidaOrdini),
                                             [this] { StampaStatistica(); });
    auto* titolo = Nominato(new QLabel(QStringLiteral("Menu statistiche - Ordini e consegne del "
                                                      "cliente"), this), "Label1");

    auto* frStag = new QGroupBox(QStringLiteral("Stagione"), this);
    auto* tutteStag = Nominato(new QRadioButton(QStringLiteral("Tutte"), frStag), "Optutstag");
    m_opStag = Nominato(new QRadioButton(QStringLiteral("Seleziona Stagione"), frStag), "OpStag");
    m_comboStag = Nominato(new QComboBox(frStag), "ComboStag");
    tutteStag->setChecked(true);
    // Set by hand because toggled is emitted only on a change, and m_opStag starts unchecked;
    // without this line the list would be enabled while "Tutte" is selected.
    m_comboStag->setEnabled(false);
    connect(m_opStag, &QRadioButton::toggled, m_comboStag, &QWidget::setEnabled);
    auto* ls = new QVBoxLayout(frStag);
    ls->addWidget(tutteStag);
    ls->addWidget(m_opStag);
    ls->addWidget(m_comboStag);

    auto* frDitta = new QGroupBox(QStringLiteral("Ditta"), this);
    // Radio buttons exclude each other among those with the same parent. Creating these inside
    // frDitta keeps the firm choice independent of the season choice.
    auto* tutteDitte = Nominato(new QRadioButton(QStringLiteral("Tutte"), frDitta), "Optutditte");
    m_opDitta = Nominato(new QRadioButton(QStringLiteral("Seleziona Ditta"), frDitta), "Opditta");
    auto* comboDitta = Nominato(new QComboBox(frDitta), "ComboDitta");
    tutteDitte->setChecked(true);
    // The firm needs a code to filter on and a name to show, so it goes through FiltroLista; a
    // season is filtered by its own description, and a plain combo box is enough.
    m_ditta = new FiltroLista(m_opDitta, comboDitta, this);
    auto* ld = new QVBoxLayout(frDitta);
    ld->addWidget(tutteDitte);
    ld->addWidget(m_opDitta);
    ld->addWidget(comboDitta);

    m_clienti = Nominato(new QListWidget(this), "List1");
    m_escludi = Nominato(new QCheckBox(QStringLiteral("Considera solo articoli"), this),
                         "ChkEscludi");
    m_stato = Nominato(new QComboBox(this), "cmbSel");
    m_perc = Nominato(new QLineEdit(this), "TxtPerc");
    m_percLabel = new QLabel(QStringLiteral("%"), this);
    connect(m_escludi, &QCheckBox::toggled, this, [this] { aggiornaPercentuale(); });
    // Filling the list in Form_Load also triggers this, so the percentage field and its label must
    // exist before the connection is made.
    connect(m_stato, &QComboBox::currentIndexChanged, this, [this] { aggiornaPercentuale(); });
    m_valuta = Nominato(new QComboBox(this), "DbCmbVal");
    m_periodi = Nominato(new common::ctlSelDate(this), "SelDate");

    auto* filtri = new QHBoxLayout;
    filtri->addWidget(frStag);
    filtri->addWidget(frDitta);
    auto* stato = new QHBoxLayout;
    stato->addWidget(m_escludi);
    stato->addWidget(m_stato, 1);
    stato->addWidget(m_perc);
    stato->addWidget(m_percLabel);
    auto* valuta = new QHBoxLayout;
    valuta->addWidget(new QLabel(QStringLiteral("Valuta:"), this));
    valuta->addWidget(m_valuta, 1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(barra);
    l->addWidget(titolo);
    l->addLayout(filtri);
    l->addWidget(m_clienti, 1);
    l->addLayout(stato);
    l->addWidget(m_periodi, 1);
    l->addLayout(valuta);
    resize(640, 620);
}

void StCons::aggiornaPercentuale()
{
    // Enabling follows the tick, visibility follows the chosen state, and the two are independent:
    // with state 2 and no tick the field is shown greyed. StampaStatistica reads the percentage
    // only when both hold.
    m_stato->setEnabled(m_escludi->isChecked());
    m_perc->setEnabled(m_escludi->isChecked());
    // Positions 2 and 3 in StatiConsegnaStCons are "at least" and "less than" a percentage, the
    // two states whose condition uses the number.
    const bool vedi = m_stato->currentIndex() == 2 || m_stato->currentIndex() == 3;
    m_perc->setVisible(vedi);
    m_percLabel->setVisible(vedi);
}

void StCons::Form_Load()
{
    ui::WaitCursor attesa;
    db::Database& db = common::DbPrincipale;
    const auto periodi = PeriodiStCons(vb::today());
    QVariantList terne;
    // The control takes one flat list of name, start and end for each period, so the three periods
    // give nine values in this order.
    for (const common::Periodo& p : periodi)
        terne << p.nome << p.inizio << p.fine;
    m_periodi->Inizializza(terne);
    m_periodi->setSelezionata(1, true);
    m_stato->clear();
    m_stato->addItems(StatiConsegnaStCons());
    m_stato->setCurrentIndex(0);
    m_escludi->setChecked(false);
    // Called directly because the signals fire only when a value changes, and a box that was
    // already unchecked sends none.
    aggiornaPercentuale();
    CaricaValute(m_valuta, db, QStringLiteral("SELECT * FROM VALUTE WHERE TIPO='F'"),
                 common::RicavaValutaRiferimento(db));
    // Each name carries its client's code, so two clients of one name stay apart.
    m_clienti->clear();
    for (const VoceLista& v : LeggiVoci(db, QStringLiteral("SELECT CODICE, RAGSOC FROM CLIENTI "
                                                           "ORDER BY RAGSOC, CODICE"),
                                        QStringLiteral("CODICE"), QStringLiteral("RAGSOC"))) {
        auto* item = new QListWidgetItem(v.nome, m_clienti);
        item->setData(Qt::UserRole, v.chiave);
    }
    m_ditta->carica(LeggiVoci(db, QStringLiteral("SELECT * FROM FORNIT ORDER BY RAGSOC"),
                              QStringLiteral("COD"), QStringLiteral("RAGSOC")));
    m_comboStag->clear();
    for (const VoceLista& v : LeggiVoci(db, QStringLiteral("SELECT DESCR FROM STAGIONI"),
                                        QStringLiteral("DESCR"), QStringLiteral("DESCR")))
        m_comboStag->addItem(v.nome);
}

void StCons::StampaStatistica()
{
    SceltaStCons s;
    s.escludi = m_escludi->isChecked();
    s.statoConsegna = m_stato->currentIndex();
    // A percentage that does not apply is not checked, so leftover text in a hidden or disabled
    // field cannot block the print.
    if (m_perc->isEnabled() && m_perc->isVisible()) {
        const auto perc = LeggiPercentuale(m_perc->text());
        if (!perc) {
            ui::prompter().msgBox(QString::fromLatin1(kMsgValoreNonNumerico), ui::vbInformation);
            m_perc->setFocus();
            return;
        }
        s.percentuale = *perc;
        // Shows the value really used: an entry of 12.5 is rounded to 12 and appears as 12.
        m_perc->setText(QString::number(*perc));
    }
    s.ditta = m_ditta->scelta(QStringLiteral("Ditta"));
    // A message here stops the print before the conversion factor is looked up.
    if (const auto msg = FiltroSenzaVoci({&s.ditta})) {
        ui::prompter().msgBox(*msg, ui::vbInformation);
        return;
    }
    // The array counts from 0 and the control from 1: periodi[0] is the order date, number 1 in
    // the control.
    for (int i = 0; i < 3; ++i)
        s.periodi[std::size_t(i)] = m_periodi->Dati(i + 1);
    // In Qt an item can be current without being selected, so both are tested. With no selected
    // client s.cliente stays empty and the report covers all clients.
    if (const QListWidgetItem* item = m_clienti->currentItem(); item && item->isSelected())
        s.cliente = item->data(Qt::UserRole).toString();
    if (m_opStag->isChecked())
        s.stagione = m_comboStag->currentText();
    s.valuta = m_valuta->currentText();
    // The widgets have been read by now; the database lookup of the factor is left to the
    // callback, so it runs under StampaConAttesa like the building of the print. The callback
    // refers to the local s and must finish before this method returns.
    StampaConAttesa(this, [&] {
        s.fattore = float(common::RicavaFattoreConversione(common::DbPrincipale, s.valuta));
        return StampaStCons(s);
    });
}

}  // namespace ordivo::statistics
