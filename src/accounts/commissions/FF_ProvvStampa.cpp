// "Stampa" page: print choice, its option frames, and the electronic-invoice panel.
#include "accounts/commissions/FF_ProvvStampa.h"

#include "accounts/commissions/FF_ProvvLogic.h"
#include "accounts/commissions/FF_ProvvLogicStampa.h"

#include "documents/einvoice/FrFattElProvv.h"

#include "common/IntervData.h"

#include "platform/vb/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ordivo::accounts {

namespace {

// Builds a page with four print choices, shows the option frame of the current one and reads the
// boxes back into a plain OpzioniStampaRegistro. It prints nothing itself: the buttons and the
// firm list only emit signals, and the receiver asks opzioni() for the settings. The constructor
// creates all four option panels at once, so opzioni() can read each of them whatever choice is
// showing. Many boxes are not kept in members but found again by object name, so the names given
// in creaOpzioni() and those looked up in opzioni() must stay equal.
QComboBox* comboVoci(const QString& nome, const QStringList& voci, int corrente)
{
    auto* c = new QComboBox;
    c->setObjectName(nome);
    c->addItems(voci);
    c->setCurrentIndex(corrente);
    return c;
}

QCheckBox* casella(const QString& nome, const QString& testo, bool spuntata = false)
{
    auto* c = new QCheckBox(testo);
    c->setObjectName(nome);
    c->setChecked(spuntata);
    return c;
}

}  // namespace

FF_ProvvStampa::FF_ProvvStampa(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Stampa"));
    auto* layout = new QHBoxLayout(this);
    auto* scelte = new QVBoxLayout;
    const char* const voci[] = {"Fattura corrente", "Elenco Fatture", "Riepilogo Fatture ",
                                "Riepilogo veline / fatt. provvigioni"};
    for (int i = 0; i < 4; ++i) {
        OptSelStampa[i] = new QRadioButton(QString::fromLatin1(voci[i]));
        OptSelStampa[i]->setObjectName(QStringLiteral("OptSelStampa%1").arg(i));
        scelte->addWidget(OptSelStampa[i]);
        // Connected to clicked, which answers the user only: setSceltaStampa() calls setChecked()
        // on these same buttons, and that does not emit clicked, so the handler cannot call itself
        // again.
        connect(OptSelStampa[i], &QRadioButton::clicked, this, [this, i] { setSceltaStampa(i); });
    }
    PulsStampa = new QPushButton(QStringLiteral("Stampa"));
    PulsStampa->setObjectName(QStringLiteral("PulsStampa"));
    btFattEl = new QPushButton(QStringLiteral("Genera XML per\r\nFattura elettronica"));
    btFattEl->setObjectName(QStringLiteral("btFattEl"));
    scelte->addWidget(PulsStampa);
    scelte->addWidget(btFattEl);
    scelte->addStretch();
    layout->addLayout(scelte);
    auto* opzioni = new QVBoxLayout;
    // The index ties button, frame and options together: button i shows frame i, filled by
    // creaOpzioni(i). The pass with i = 3 also creates DBCombo1 and IntData, so the connection to
    // DBCombo1 has to come after this loop.
    for (int i = 0; i < 4; ++i) {
        FrmStampa[i] = new QGroupBox;
        FrmStampa[i]->setObjectName(QStringLiteral("FrmStampa%1").arg(i));
        FrmStampa[i]->setLayout(new QVBoxLayout);
        FrmStampa[i]->layout()->addWidget(creaOpzioni(i));
        opzioni->addWidget(FrmStampa[i]);
    }
    opzioni->addStretch();
    layout->addLayout(opzioni, 1);
    FrFattEl = new einvoice::FrFattElProvv;
    layout->addWidget(FrFattEl, 1);
    connect(btFattEl, &QPushButton::clicked, this, [this] { emit fattElRichiesta(); });
    connect(PulsStampa, &QPushButton::clicked, this, [this] { emit stampaRichiesta(m_scelta); });
    // activated fires for a pick by the user, not when caricaDitte() refills the list. Picking the
    // blank first entry emits nothing, because its code is empty.
    connect(DBCombo1, &QComboBox::activated, this,
            [this](int i) {
                if (const QString c = DBCombo1->itemData(i).toString(); !c.isEmpty())
                    emit dittaScelta(c);
            });
    // m_scelta is already 0, but the widgets do not show it yet: this call ticks the first button,
    // makes it bold and hides the other three frames.
    setSceltaStampa(0);
}

// Returns the panel for choice i, where any value other than 0, 1 or 2 gets the period and firm
// panel. The panel has no parent here; the layout of the frame that receives it takes it over.
QWidget* FF_ProvvStampa::creaOpzioni(int i)
{
    auto* w = new QWidget;
    auto* f = new QFormLayout(w);
    f->setContentsMargins(0, 0, 0, 0);
    if (i == 0) {
        f->addRow(casella(QStringLiteral("StCortesia"),
                          QStringLiteral("Stampa la dicitura: \"Copia di cortesia non valida ai fini fiscali\""),
                          true));
        f->addRow(casella(QStringLiteral("StPers"),
                          QStringLiteral("Se disponibile utilizza stampa personalizzata"), true));
        f->addRow(casella(QStringLiteral("CheckInt"), QStringLiteral("Stampa intestazione agenzia")));
    } else if (i == 1) {
        // opzioni() passes on only the index, so the order of the entries carries the meaning.
        // Here Agenzia is 0 and Ditta is 1, while in the summary lists further down Ditta is 0 and
        // Agenzia is 1.
        f->addRow(QStringLiteral("Visualizza:"),
                  comboVoci(QStringLiteral("CmbVis"),
                            {QStringLiteral("Agenzia"), QStringLiteral("Ditta"),
                             QStringLiteral("Mod. Pag.")}, 1));
        f->addRow(QStringLiteral("Raggruppa per:"),
                  comboVoci(QStringLiteral("CmbRaggr"),
                            {QStringLiteral("Agenzia"), QStringLiteral("Ditta"),
                             QStringLiteral("Valuta")}, 0));
    } else if (i == 2) {
        const char* const voci[] = {"Imponibile", "Enasarco", "IVA", "Ritenuta", "Altro"};
        for (int k = 0; k < 5; ++k) {
            ChkPiv[k] = casella(QStringLiteral("ChkPiv%1").arg(k), QString::fromLatin1(voci[k]), true);
            f->addRow(ChkPiv[k]);
            // The five boxes never become all unticked.
            connect(ChkPiv[k], &QCheckBox::clicked, this, [this, k] {
                // The click has already changed the box when this runs. If only box 2 was ticked
                // and the user unticks it, none is left and box 2 is ticked again. Code that
                // unticks boxes with setChecked() does not pass through this check.
                if (std::none_of(std::begin(ChkPiv), std::end(ChkPiv),
                                 [](QCheckBox* c) { return c->isChecked(); }))
                    ChkPiv[k]->setChecked(true);
            });
        }
        const QStringList piv{QStringLiteral("Ditta"), QStringLiteral("Agenzia"),
                              QStringLiteral("Mese"), QStringLiteral("Trimestre"),
                              QStringLiteral("Quadrimestre"), QStringLiteral("Anno")};
        for (int k = 0; k < 2; ++k) {
            auto* riga = new QHBoxLayout;
            // The lists open on entry 0, Ditta, for the first and entry 4, Quadrimestre, for the
            // second, the same pair as the defaults of OpzioniStampaRegistro::piv.
            riga->addWidget(comboVoci(QStringLiteral("cmbPiv%1").arg(k), piv, k == 0 ? 0 : 4));
            riga->addWidget(casella(QStringLiteral("ChkTot%1").arg(k), QStringLiteral("Totale")));
            f->addRow(riga);
        }
    } else {
        IntData = new common::IntervData;
        IntData->setObjectName(QStringLiteral("IntData"));
        IntData->setDataIniziale(QDate(vb::today().year(), 1, 1));
        IntData->setDataFinale(vb::today());
        f->addRow(IntData);
        DBCombo1 = new QComboBox;
        DBCombo1->setObjectName(QStringLiteral("DBCombo1"));
        f->addRow(QStringLiteral("Per la Ditta Mandante:"), DBCombo1);
    }
    return w;
}

void FF_ProvvStampa::caricaDitte(const QList<VoceElenco>& ditte)
{
    // Clearing first lets the list be loaded again without duplicates. The blank entry, added to
    // an empty box, becomes the current one, so a reload also drops the firm picked before.
    DBCombo1->clear();
    DBCombo1->addItem(QString(), QString());  // no firm shown: the statement takes them all
    for (const VoceElenco& v : ditte)
        DBCombo1->addItem(v.testo, v.codice);
}

// Serves both the user's clicks and callers in code. It expects 0 to 3: with another value no
// frame would be visible, yet m_scelta would still hold it and go out with stampaRichiesta.
void FF_ProvvStampa::setSceltaStampa(int scelta)
{
    m_scelta = scelta;
    for (int i = 0; i < 4; ++i) {
        // Qt does not let the ticked button of an exclusive group be unticked directly, so the old
        // choice goes off when the loop ticks the new one.
        OptSelStampa[i]->setChecked(i == scelta);
        QFont f = OptSelStampa[i]->font();
        f.setBold(i == scelta);
        OptSelStampa[i]->setFont(f);
        FrmStampa[i]->setVisible(i == scelta);
    }
}

OpzioniStampaRegistro FF_ProvvStampa::opzioni() const
{
    const auto casella = [this](const char* nome) {
        // The search covers nested children too, and the result is used without a null check, so a
        // box renamed in creaOpzioni() must be renamed here as well.
        return findChild<QCheckBox*>(QLatin1String(nome))->isChecked();
    };
    const auto indice = [this](const QString& nome) {
        // A list with nothing selected has index -1, which is read as entry 0.
        return std::max(0, findChild<QComboBox*>(nome)->currentIndex());
    };
    OpzioniStampaRegistro o;
    o.stPers = casella("StPers");
    o.stCortesia = casella("StCortesia");
    o.checkInt = casella("CheckInt");
    o.cmbRaggr = indice(QStringLiteral("CmbRaggr"));
    o.cmbVis = indice(QStringLiteral("CmbVis"));
    // These entries count from 0, while CampoRiepilogo() numbers its positions from 1 to 6.
    for (int k = 0; k < 2; ++k)
        o.piv[k] = indice(QStringLiteral("cmbPiv%1").arg(k));
    for (int k = 0; k < 5; ++k)
        o.chkPiv[k] = ChkPiv[k]->isChecked();
    o.periodoDa = IntData->DataIniziale();
    o.periodoA = IntData->DataFinale();
    // Before caricaDitte() has run the list is empty and its index is -1; dittaVeline then stays
    // empty, as it does for the blank entry, and that stands for all firms.
    if (DBCombo1->currentIndex() >= 0)
        o.dittaVeline = DBCombo1->currentData().toString();
    return o;
}

}  // namespace ordivo::accounts
