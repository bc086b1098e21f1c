/*
 * Collects the criteria for the stock level report and launches it. The user picks a threshold
 * (the minimum stock or a percentage of it), all suppliers or one, and optionally a condition on
 * the last movement. The option buttons and the check box enable the fields that depend on them.
 * When printing, stampa calls CreaReport, which takes the widgets' state through scelta as one
 * SceltaGiacenze and derives both the report's name and its formula from it. The window frame, the
 * list loading and the report display come from the base class.
 */
#include "stock/FGiacenzaProd_Qel.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>

namespace ordivo::stock {

// Order matters here: widgets first, then the lists, then the initial choices. Checking a button
// fires its toggled handler at once, and those handlers use fields created further down than the
// connections.
FGiacenzaProd_Qel::FGiacenzaProd_Qel(db::Database* database, QWidget* parent)
    : FinestraReportMagazzino(database, QStringLiteral("Statistiche di magazzino"),
                              QStringLiteral("Menu Magazzino - Analisi giacenza"), parent) {
    setObjectName(QStringLiteral("FGiacenzaProd_Qel"));
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Ricerca i prodotti la cui giacenza e' inferiore o uguale ....."), this), 0, 0, 1, 4);
    auto* soglia = new QButtonGroup(this);
    m_optSelez[0] = new QRadioButton(QStringLiteral("....alla scorta minima"), this);
    m_optSelez[1] = new QRadioButton(QStringLiteral("....Al"), this);
    for (int i = 0; i < 2; ++i) {
        m_optSelez[i]->setObjectName(QStringLiteral("OptSelez_%1").arg(i));
        soglia->addButton(m_optSelez[i]);
        // Changing the choice toggles both buttons, so the handler runs twice. That does no harm,
        // because it only reads the current state.
        connect(m_optSelez[i], &QRadioButton::toggled, this, [this] { sceltaSoglia(); });
    }
    // clicked, unlike toggled, is emitted for a user's action and not for setChecked, so choosing
    // the option from code does not move the focus.
    connect(m_optSelez[1], &QRadioButton::clicked, this, [this] { m_txtPerc->setFocus(); });
    m_txtPerc = new QLineEdit(QStringLiteral("100"), this);
    m_txtPerc->setObjectName(QStringLiteral("TxtPerc"));
    m_txtPerc->setToolTip(QStringLiteral("Imposta la selezione dei prodotti la cui giacenza e' minore o "
                                         "uguale alla percentuale immessa della scorta minima"));
    // Digits only: the report reads the number the box holds.
    m_txtPerc->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_txtPerc));
    m_txtPerc->installEventFilter(this);
    m_upDown = new QSpinBox(this);
    m_upDown->setObjectName(QStringLiteral("UpDown"));
    // The limits apply to the arrows only. The text box takes any run of digits, or none, so a
    // typed 250 reaches the report as it stands.
    m_upDown->setRange(0, 200);
    m_upDown->setValue(100);
    m_upDown->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    m_upDown->setMaximumWidth(20);
    // The arrows write into the text box, and scelta reads the text box alone, so this connection
    // is what makes a step of the arrows count.
    connect(m_upDown, &QSpinBox::valueChanged, this, [this](int v) { m_txtPerc->setText(QString::number(v)); });
    auto* l1 = new QLabel(QStringLiteral("% della scorta minima"), this);
    l1->setObjectName(QStringLiteral("L1"));
    // A label has no click signal, so its mouse release is caught in eventFilter. The object name
    // set above is what identifies it there.
    l1->installEventFilter(this);
    g->addWidget(m_optSelez[0], 1, 0, 1, 4);
    g->addWidget(m_optSelez[1], 2, 0);
    g->addWidget(m_txtPerc, 2, 1);
    g->addWidget(m_upDown, 2, 2);
    g->addWidget(l1, 2, 3);
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("FrameForn"));
    auto* hf = new QHBoxLayout(frame);
    auto* ditte = new QButtonGroup(this);
    m_optForn[0] = new QRadioButton(QStringLiteral("Tutti"), frame);
    m_optForn[1] = new QRadioButton(QStringLiteral("Scegli Fornitore"), frame);
    m_dbCmbForn = casellaElenco(m_dataForn, "DbCmbForn");
    m_dbCmbForn->setToolTip(QStringLiteral("Seleziona un fornitore specifico"));
    for (int i = 0; i < 2; ++i) {
        m_optForn[i]->setObjectName(QStringLiteral("OptForn_%1").arg(i));
        ditte->addButton(m_optForn[i]);
        hf->addWidget(m_optForn[i]);
        // The supplier list is usable only while the second option is checked.
        connect(m_optForn[i], &QRadioButton::toggled, this,
                [this] { m_dbCmbForn->setEnabled(m_optForn[1]->isChecked()); });
    }
    hf->addWidget(m_dbCmbForn, 1);
    g->addWidget(frame, 3, 0, 1, 4);
    m_chkDat = new QCheckBox(QStringLiteral("Visualizza solo i prodotti per i quali l'ultimo"), this);
    m_chkDat->setObjectName(QStringLiteral("ChkDat"));
    m_chkDat->setToolTip(QStringLiteral("Abilita l'inclusione dei dati relativi all'ultimo ordine effettuato per ogni prodotto"));
    auto* l2 = new QLabel(QStringLiteral("movimento e' stato fatto con la seguente causale"), this);
    l2->setObjectName(QStringLiteral("L2"));
    l2->installEventFilter(this);
    m_dbCmbCaus = casellaElenco(m_datacaus, "DbCmbCaus");
    // The causal list follows the check box directly. The signal is sent only on a change, which
    // is why the list's initial state is set by hand at the end.
    connect(m_chkDat, &QCheckBox::toggled, m_dbCmbCaus, &QWidget::setEnabled);
    g->addWidget(m_chkDat, 4, 0, 1, 2);
    g->addWidget(l2, 4, 2, 1, 2);
    g->addWidget(m_dbCmbCaus, 5, 0, 1, 4);
    corpo()->addLayout(g);

    caricaElenco(m_dataForn, m_dbCmbForn, QStringLiteral("Select * from FORNIT order by RAGSOC"),
                 QStringLiteral("RAGSOC"));
    const bool causali = caricaElenco(m_datacaus, m_dbCmbCaus,
                                      QStringLiteral("Select * from CAUSMAG order by DESCR"),
                                      QStringLiteral("DESCR"));
    // If the causal list reports failure, the option stays disabled, and the click on its second
    // label respects that too.
    m_chkDat->setEnabled(causali);
    m_optSelez[0]->setChecked(true);
    m_optForn[0]->setChecked(true);
    m_dbCmbForn->setEnabled(false);
    m_dbCmbCaus->setEnabled(false);
    sceltaSoglia();
}

// The window is a local object, so it and its choices end with this call and each opening starts
// from the defaults.
void FGiacenzaProd_Qel::Apri() {
    FGiacenzaProd_Qel finestra;
    finestra.Mostra();
}

// The percentage and its arrows matter only for the second option, so both are disabled under the
// first.
void FGiacenzaProd_Qel::sceltaSoglia() {
    const bool al = m_optSelez[1]->isChecked();
    m_txtPerc->setEnabled(al);
    m_upDown->setEnabled(al);
}

// Makes the two labels act like the captions of their buttons. The event is not consumed: it goes
// on to the base class, and the widget still gets its normal handling unless the base stops it.
bool FGiacenzaProd_Qel::eventFilter(QObject* oggetto, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonRelease) {
        // Checking the option fires toggled, which enables the percentage field, but leaves the
        // focus where it is.
        if (oggetto->objectName() == u"L1") m_optSelez[1]->setChecked(true);
        if (oggetto->objectName() == u"L2" && m_chkDat->isEnabled()) m_chkDat->toggle();
    }
    // Three characters cover the largest value the arrows can set, 200, so typing replaces the
    // number.
    if (oggetto == m_txtPerc && evento->type() == QEvent::FocusIn) m_txtPerc->setSelection(0, 3);
    return FinestraReportMagazzino::eventFilter(oggetto, evento);
}

// The percentage stays text and may be empty. The supplier's code is read from the list's current
// row whichever option is set; unaDitta records whether one supplier was asked for.
SceltaGiacenze FGiacenzaProd_Qel::scelta() {
    SceltaGiacenze s;
    s.percentuale = m_optSelez[1]->isChecked();
    s.testoPercentuale = m_txtPerc->text();
    s.ultimoMovimento = m_chkDat->isChecked();
    s.unaDitta = m_optForn[1]->isChecked();
    s.ditta = corrente(m_dataForn, QStringLiteral("COD"));
    return s;
}

// One message covers the possible causes: no supplier to choose from, a report that could not be
// shown, or a database error.
void FGiacenzaProd_Qel::stampa() {
    if (!CreaReport())
        ui::prompter().msgBox(QStringLiteral("Problemi con la creazione del report!"),
                              ui::vbCritical, QStringLiteral("Errore"));
}

bool FGiacenzaProd_Qel::CreaReport() {
    ui::WaitCursor attesa;
    // Name and formula are both computed from this one copy of the choices, so they cannot
    // disagree.
    const SceltaGiacenze s = scelta();
    // A firm asked for without any firm to take it from.
    if (s.unaDitta && m_dataForn.position() < 0) return false;
    // Only the program's own error type is turned into false; any other exception passes through
    // to the caller.
    try {
        return mostraReport(NomeReportGiacenze(s), QString(), FormulaGiacenze(s),
                            QStringLiteral("Report Analisi Giacenza Prodotti"));
    } catch (const ordivo::Error&) {
        return false;
    }
}

}  // namespace ordivo::stock
