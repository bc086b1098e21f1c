// "Filtri && Conteggi" page: the boxes behind the register's filter and the FIRR panel.
#include "accounts/commissions/FF_ProvvFiltri.h"

#include "accounts/commissions/FF_ProvvLogicImporti.h"

#include "common/ctlSelDate.h"

#include "platform/settings/InstallationSettings.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Format.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::accounts {

// Builds the page that gathers the register's filter criteria and displays its totals and the FIRR
// figures. Clicks on the boxes run through the private handlers, which keep the controls
// consistent and emit filtroCambiato; a listener can then collect the criteria with filtri() and
// hand the computed totals back through mostraTotali(). Index 0 means agency and index 1 means
// firm throughout ChkFlt, dbCmbFlt and their handlers. The two current codes are shared state that
// callers can move without touching the combos, which catch up in onChkFlt. The combos must be
// filled by caricaElenchi before impostaAgenzia can find a code.
FF_ProvvFiltri::FF_ProvvFiltri(db::Database& db, QWidget* parent) : QWidget(parent), m_db(db)
{
    setObjectName(QStringLiteral("Filtri"));
    auto* layout = new QHBoxLayout(this);
    auto* filtri = new QGridLayout;
    const char* const etichette[] = {"Agenzia", "Ditta"};
    for (int i = 0; i < 2; ++i) {
        ChkFlt[i] = new QCheckBox(QString::fromLatin1(etichette[i]));
        ChkFlt[i]->setObjectName(QStringLiteral("ChkFlt%1").arg(i));
        dbCmbFlt[i] = new QComboBox;
        dbCmbFlt[i]->setObjectName(QStringLiteral("dbCmbFlt%1").arg(i));
        dbCmbFlt[i]->setEnabled(false);
        filtri->addWidget(ChkFlt[i], i, 0);
        filtri->addWidget(dbCmbFlt[i], i, 1);
        // QCheckBox::clicked fires for the user's clicks and not for setChecked, so code that
        // ticks a box must call the handler itself, as impostaAgenzia does.
        connect(ChkFlt[i], &QCheckBox::clicked, this, [this, i] { onChkFlt(i); });
        // QComboBox::activated reports only a choice made by the user, so the setCurrentIndex
        // calls in this class do not come back through onCmbFlt.
        connect(dbCmbFlt[i], &QComboBox::activated, this, [this, i](int k) { onCmbFlt(i, k); });
    }
    const char* const pagate[] = {"Solo Provvigioni Pagate", "Solo Provvigioni Non Pagate"};
    for (int i = 0; i < 2; ++i) {
        ChkFltProvv[i] = new QCheckBox(QString::fromLatin1(pagate[i]));
        ChkFltProvv[i]->setObjectName(QStringLiteral("ChkFltProvv%1").arg(i));
        // Both boxes start ticked, a state in which FiltroRegistro adds no payment condition.
        ChkFltProvv[i]->setChecked(true);
        filtri->addWidget(ChkFltProvv[i], 2 + i, 0, 1, 2);
        connect(ChkFltProvv[i], &QCheckBox::clicked, this, [this, i] { onChkFltProvv(i); });
    }
    ChkFltProForma = new QCheckBox(QStringLiteral("Includi fatture \"Pro Forma\""));
    ChkFltProForma->setObjectName(QStringLiteral("ChkFltProForma"));
    filtri->addWidget(ChkFltProForma, 4, 0, 1, 2);
    connect(ChkFltProForma, &QCheckBox::clicked, this, [this] { emit filtroCambiato(); });
    SelDate = new common::ctlSelDate;
    SelDate->setObjectName(QStringLiteral("SelDate"));
    // Both periods start as 1 January of the current year up to today: on 15 March 2024 that is
    // 01/01/2024 to 15/03/2024.
    const QString inizio = QStringLiteral("01/01/") + QString::number(vb::today().year());
    const QDate oggi = vb::today();
    // The order of the two groups fixes the period numbers used elsewhere: 1 is the issue period
    // and 2 the competence period.
    SelDate->Inizializza({QStringLiteral("Periodo Emissione"), inizio, oggi,
                          QStringLiteral("Periodo Competenza"), inizio, oggi});
    SelDate->setSelezionata(1, true);
    filtri->addWidget(SelDate, 5, 0, 1, 2);
    connect(SelDate, &common::ctlSelDate::SelezioneModificata, this,
            [this] { emit filtroCambiato(); });
    // The filter widgets were created without a parent; adding their grid to the page's layout is
    // what makes the page own them.
    layout->addLayout(filtri, 2);

    auto* destra = new QVBoxLayout;
    m_totali = new QGroupBox(QStringLiteral("Totali"));
    m_totali->setObjectName(QStringLiteral("FrmTotali"));
    auto* righeTotali = new QFormLayout(m_totali);
    const char* const testiTotali[kRigheTotali] = {
        "Num. Documenti :", "Imponibile :", "Iva:", "Ritenuta :", "Enasarco :", "Lordo :",
        "Tot. Pagato", "Differenza da massimale Enasarco:"};
    // Captions and values are paired by position, so this order must match the pointer array in
    // mostraTotali.
    for (int i = 0; i < kRigheTotali; ++i) {
        m_etichetteTotali[i] = new QLabel(QString::fromUtf8(testiTotali[i]));
        m_valoriTotali[i] = new QLabel;
        m_valoriTotali[i]->setObjectName(QStringLiteral("LblTot%1").arg(i));
        m_valoriTotali[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        righeTotali->addRow(m_etichetteTotali[i], m_valoriTotali[i]);
    }
    destra->addWidget(m_totali);
    btFirr = new QPushButton(QStringLiteral("Calcolo Firr e indennità clientela"));
    btFirr->setObjectName(QStringLiteral("btFirr"));
    // onChkFlt enables the button once both agency and firm are ticked, because the calculation is
    // for one pair of them.
    btFirr->setEnabled(false);
    destra->addWidget(btFirr);
    Frame2 = new QGroupBox(QStringLiteral("Firr e Indennità per tutte le fatture della ditta"));
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* firr = new QFormLayout(Frame2);
    const char* const righe[] = {"Totale imponibile", "Importo FIRR", "Indennità di clientela"};
    for (int i = 0; i < 3; ++i) {
        Tf1[i] = new QLineEdit;
        // The index is appended to a name already ending in 1, giving Tf10, Tf11 and Tf12.
        Tf1[i]->setObjectName(QStringLiteral("Tf1%1").arg(i));
        Tf1[i]->setReadOnly(true);
        Tf1[i]->setAlignment(Qt::AlignRight);
        firr->addRow(QString::fromUtf8(righe[i]), Tf1[i]);
    }
    btOkFirr = new QPushButton(QStringLiteral("Ok"));
    btOkFirr->setObjectName(QStringLiteral("btOkFirr"));
    firr->addRow(btOkFirr);
    // The explicit hide keeps the panel closed when the page is shown; onFirr opens it and
    // btOkFirr closes it again.
    Frame2->hide();
    destra->addWidget(Frame2);
    destra->addStretch();
    layout->addLayout(destra, 1);
    connect(btFirr, &QPushButton::clicked, this, [this] { onFirr(); });
    connect(btOkFirr, &QPushButton::clicked, Frame2, &QWidget::hide);
}

// The firms come first in the parameters but go into combo 1. Each combo is cleared before
// filling, so a second call replaces the entries. An empty list leaves the corresponding current
// code as it was.
void FF_ProvvFiltri::caricaElenchi(const QList<VoceElenco>& ditte, const QList<VoceElenco>& agenzie)
{
    dbCmbFlt[0]->clear();
    for (const VoceElenco& v : agenzie)
        dbCmbFlt[0]->addItem(v.testo, v.codice);
    dbCmbFlt[1]->clear();
    for (const VoceElenco& v : ditte)
        dbCmbFlt[1]->addItem(v.testo, v.codice);
    // The lists start on their first rows.
    if (!ditte.isEmpty())
        m_dittaCorrente = ditte.first().codice;
    if (!agenzie.isEmpty())
        m_agenziaCorrente = agenzie.first().codice;
}

// Codes and dates are copied even when their box is unticked; the flags beside them tell
// FiltroRegistro which ones count.
FiltriRegistro FF_ProvvFiltri::filtri() const
{
    FiltriRegistro f;
    f.agenzia = ChkFlt[0]->isChecked();
    f.codAgenzia = agenziaFiltro();
    f.ditta = ChkFlt[1]->isChecked();
    f.codDitta = dittaFiltro();
    f.emissione = SelDate->Selezionata(1);
    f.emissioneDa = SelDate->DataIni(1);
    f.emissioneA = SelDate->DataFine(1);
    f.competenza = SelDate->Selezionata(2);
    f.competenzaDa = SelDate->DataIni(2);
    f.competenzaA = SelDate->DataFine(2);
    f.pagate = ChkFltProvv[0]->isChecked();
    f.nonPagate = ChkFltProvv[1]->isChecked();
    f.proForma = ChkFltProForma->isChecked();
    return f;
}

bool FF_ProvvFiltri::impostaAgenzia(const QString& codice)
{
    // An empty code counts as not found without searching, so an entry with an empty code cannot
    // be picked this way. On false nothing on the page has changed.
    const int i = codice.isEmpty() ? -1 : dbCmbFlt[0]->findData(codice);
    if (i < 0)
        return false;
    dbCmbFlt[0]->setCurrentIndex(i);
    // The code must be stored before onChkFlt runs, since that handler moves the combo back to the
    // row of m_agenziaCorrente. That call also refreshes btFirr and emits filtroCambiato.
    m_agenziaCorrente = codice;
    ChkFlt[0]->setChecked(true);
    onChkFlt(0);
    return true;
}

void FF_ProvvFiltri::setDittaCorrente(const QString& codice)
{
    m_dittaCorrente = codice;
}

void FF_ProvvFiltri::setAgenziaCorrente(const QString& codice)
{
    m_agenziaCorrente = codice;
}

bool FF_ProvvFiltri::agenziaSpuntata() const
{
    return ChkFlt[0]->isChecked();
}

bool FF_ProvvFiltri::dittaSpuntata() const
{
    return ChkFlt[1]->isChecked();
}

// Reads the combo's row and not m_agenziaCorrente, so a call to setAgenziaCorrente shows up here
// only after onChkFlt has aligned the combo.
QString FF_ProvvFiltri::agenziaFiltro() const
{
    return dbCmbFlt[0]->currentData().toString();
}

QString FF_ProvvFiltri::dittaFiltro() const
{
    return m_dittaCorrente;
}

void FF_ProvvFiltri::spuntaPeriodoEmissione()
{
    SelDate->setSelezionata(1, true);
}

// Runs on ticking and unticking alike. The combo is realigned with the current code here because
// the setters change the code alone; a code missing from the list leaves the row where it is.
void FF_ProvvFiltri::onChkFlt(int i)
{
    dbCmbFlt[i]->setEnabled(ChkFlt[i]->isChecked());
    const QString corrente = i == 0 ? m_agenziaCorrente : m_dittaCorrente;
    const int k = dbCmbFlt[i]->findData(corrente);
    if (k >= 0)
        dbCmbFlt[i]->setCurrentIndex(k);
    btFirr->setEnabled(ChkFlt[0]->isChecked() && ChkFlt[1]->isChecked());
    emit filtroCambiato();
}

// Unticking the last ticked box ticks the other: with only the paid box on, clearing it switches
// the filter to unpaid. setChecked does not fire clicked, so the listener gets one signal per
// click.
void FF_ProvvFiltri::onChkFltProvv(int i)
{
    // The two boxes never stay both unticked.
    if (!ChkFltProvv[i]->isChecked() && !ChkFltProvv[1 - i]->isChecked())
        ChkFltProvv[1 - i]->setChecked(true);
    emit filtroCambiato();
}

// The choice is remembered in any case, but the signal goes out only when the matching box is
// ticked, since otherwise the filter has not changed.
void FF_ProvvFiltri::onCmbFlt(int i, int indice)
{
    const QString codice = dbCmbFlt[i]->itemData(indice).toString();
    if (i == 0)
        m_agenziaCorrente = codice;
    else
        m_dittaCorrente = codice;
    if (ChkFlt[i]->isChecked())
        emit filtroCambiato();
}

void FF_ProvvFiltri::onFirr()
{
    Frame2->show();
    // The figures cover the current agency and firm and take no account of the period, payment or
    // pro-forma boxes on this page.
    const RisultatoFirr r = CalcolaFirr(LeggiFattureFirr(m_db, m_agenziaCorrente, m_dittaCorrente),
                                        settings::ParametriIni.Monomand);
    const double valori[] = {r.imponibile, r.firr, r.indennita};
    for (int i = 0; i < 3; ++i)
        Tf1[i]->setText(vb::Format(vb::Variant(valori[i]), QStringLiteral("###,###,##0.00")));
}

void FF_ProvvFiltri::mostraTotali(const PannelloTotali& p)
{
    // The pointers refer to members of p and are used only during this call. Raising kRigheTotali
    // without adding an entry here would leave a null pointer for the loop to dereference.
    const QString* testi[kRigheTotali] = {&p.documenti, &p.imponibile, &p.iva, &p.ritenuta,
                                          &p.enasarco, &p.netto, &p.pagato, &p.differenza};
    for (int i = 0; i < kRigheTotali; ++i)
        m_valoriTotali[i]->setText(*testi[i]);
    // Caption and value are separate labels, so both must be switched or half of the ceiling row
    // would stay visible.
    m_etichetteTotali[kRigheTotali - 1]->setVisible(p.mostraDifferenza);
    m_valoriTotali[kRigheTotali - 1]->setVisible(p.mostraDifferenza);
}

}  // namespace ordivo::accounts
