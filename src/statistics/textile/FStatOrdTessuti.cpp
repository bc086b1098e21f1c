// The textile order statistics window.
#include "statistics/textile/FStatOrdTessuti.h"

#include "statistics/textile/FStatOrdTessutiLogic.h"
#include "statistics/textile/TessutiStampa.h"
#include "statistics/frame/StatisticsFrame.h"

#include "common/CentraForm.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/ProgramState.h"

#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ordivo::statistics {

namespace {

// Text colours of the LstAtt entries: black when ticked, grey when not.
const QColor kNero(0, 0, 0);
const QColor kGrigio(128, 128, 128);

// Gives a control its base name plus index, such as TxtData0, and hands back the same typed
// pointer so it can be stored in the same statement.
template <typename W>
W* nome(W* w, const QString& base, int i)
{
    return Nominato(w, base + QString::number(i));
}

// A date frame: three options and the two dates they enable.
QGroupBox* frameDate(const QString& nomeFrame, const QString& titolo, const QString& opzione,
                     const QString& seconda, std::array<QRadioButton*, 3>& opt, QLineEdit* dal,
                     QLineEdit* al, QWidget* parent)
{
    auto* f = Nominato(new QGroupBox(titolo, parent), nomeFrame);
    auto* g = new QGridLayout(f);
    const QString testi[3] = {QStringLiteral("Tutti"), seconda, QStringLiteral("Solo dal")};
    auto* gruppo = new QButtonGroup(f);
    // The position in opt is also the button id: 0 takes all, 1 the special case named by seconda,
    // 2 the date range. The click handler below and Stampa both rely on these positions.
    for (int i = 0; i < 3; ++i) {
        opt[i] = nome(new QRadioButton(testi[i], f), opzione, i);
        gruppo->addButton(opt[i], i);
        g->addWidget(opt[i], i, 0);
    }
    // The date boxes were created as children of the window; adding them to this layout makes the
    // frame their parent.
    g->addWidget(dal, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("al"), f), 2, 2);
    g->addWidget(al, 2, 3);
    opt[0]->setChecked(true);
    // idClicked comes from user clicks only, so the setChecked above does not reach this handler.
    // Form_Load has to disable the date boxes itself when it puts the options back to the first
    // one.
    QObject::connect(gruppo, &QButtonGroup::idClicked, f, [dal, al](int id) {
        dal->setEnabled(id == 2);
        al->setEnabled(id == 2);
    });
    return f;
}

}  // namespace

FStatOrdTessuti& FStatOrdTessuti::instance()
{
    return ui::SharedInstance<FStatOrdTessuti>::get();
}

// The window is filled again on each opening, so no choice from an earlier use carries over. Since
// it is deleted on close, w must not be touched after exec().
void FStatOrdTessuti::Apri()
{
    FStatOrdTessuti& w = instance();
    w.Form_Load();
    w.exec();
}

FStatOrdTessuti::FStatOrdTessuti()
{
    setObjectName(QStringLiteral("FStatOrdTessuti"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Statistiche Ordinato - [Settore Tessuti]"));
    SSTab = Nominato(new QTabWidget(this), QStringLiteral("SSTab"));
    // Season combos by tab: 0 and 1 are the two seasons compared on the first tab, then 2, 3 and 4
    // serve the second, third and fourth tabs. They are created before the pages, whose layouts
    // then take them over.
    for (int i = 0; i < 5; ++i)
        DbCmbStag[i] = nome(new QComboBox(this), QStringLiteral("DbCmbStag"), i);
    for (int i = 0; i < 4; ++i) {
        TxtData[i] = nome(new QLineEdit(this), QStringLiteral("TxtData"), i);
        // 0 and 1 are the delivery dates, 2 and 3 the shipping dates. The filter lets eventFilter
        // act on the focus changes of all four boxes.
        TxtData[i]->installEventFilter(this);
    }
    // Tab 0
    auto* t0 = new QWidget(SSTab);
    auto* stag = Nominato(new QGroupBox(QStringLiteral("Stagioni da raffrontare"), t0),
                          QStringLiteral("FrmSel2"));
    auto* gs = new QGridLayout(stag);
    gs->addWidget(new QLabel(QStringLiteral("Prima Stagione"), stag), 0, 0);
    gs->addWidget(DbCmbStag[0], 0, 1);
    gs->addWidget(new QLabel(QStringLiteral("Seconda Stagione"), stag), 1, 0);
    gs->addWidget(DbCmbStag[1], 1, 1);
    (new QVBoxLayout(t0))->addWidget(stag);
    SSTab->addTab(t0, QStringLiteral("Raffronto Stagionale"));
    // Tab 1
    auto* t1 = new QWidget(SSTab);
    auto* g1 = new QGridLayout(t1);
    g1->addWidget(new QLabel(QStringLiteral("Stagione"), t1), 0, 0);
    g1->addWidget(DbCmbStag[2], 0, 1);
    const QString ric[2] = {QStringLiteral("Seleziona solo "), QStringLiteral("con richiesta")};
    for (int i = 0; i < 2; ++i) {
        ChkRic[i] = nome(new QCheckBox(ric[i], t1), QStringLiteral("ChkRic"), i);
        CmbRic[i] = nome(new QComboBox(t1), QStringLiteral("CmbRic"), i);
        g1->addWidget(ChkRic[i], 1 + i, 0);
        g1->addWidget(CmbRic[i], 1 + i, 1);
        // clicked is not emitted by setChecked, so Form_Load can clear these boxes without running
        // ChkRic_Click. For the same reason, ChkRic_Click calls itself when it unticks the second
        // box from code.
        connect(ChkRic[i], &QCheckBox::clicked, this, [this, i] { ChkRic_Click(i); });
    }
    connect(CmbRic[0], &QComboBox::activated, this, [this] { CmbRic_Click(); });
    g1->addWidget(new QLabel(QStringLiteral("Data Consegna"), t1), 3, 0);
    g1->addWidget(frameDate(QStringLiteral("FrmDtCons"), QString(), QStringLiteral("OptDtCons"),
                            QStringLiteral("Senza data"), OptDtCons, TxtData[0], TxtData[1], t1),
                  3, 1);
    g1->addWidget(new QLabel(QStringLiteral("Data Spedizione"), t1), 4, 0);
    g1->addWidget(frameDate(QStringLiteral("FrmDtSped"), QString(), QStringLiteral("OptDtSped"),
                            QStringLiteral("Non consegnati"), OptDtSped, TxtData[2], TxtData[3],
                            t1),
                  4, 1);
    SSTab->addTab(t1, QStringLiteral("Dettaglio Consegnato"));
    // Tab 2
    auto* t2 = new QWidget(SSTab);
    auto* g2 = new QGridLayout(t2);
    g2->addWidget(new QLabel(QStringLiteral("Stagione"), t2), 0, 0);
    g2->addWidget(DbCmbStag[3], 0, 1);
    g2->setRowStretch(1, 1);
    SSTab->addTab(t2, QStringLiteral("Impegni di greggio"));
    // Tab 3
    auto* t3 = new QWidget(SSTab);
    auto* g3 = new QGridLayout(t3);
    g3->addWidget(new QLabel(QStringLiteral("Stagione"), t3), 0, 0);
    g3->addWidget(DbCmbStag[4], 0, 1);
    g3->addWidget(new QLabel(QStringLiteral("Tipi Richiesta"), t3), 1, 0);
    LstAtt = Nominato(new QListWidget(t3), QStringLiteral("LstAtt"));
    g3->addWidget(LstAtt, 1, 1);
    connect(LstAtt, &QListWidget::itemChanged, this, [](QListWidgetItem* it) {
        // Setting the colour emits itemChanged again. The nested call sets the same colour, which
        // changes nothing, so the chain ends there.
        it->setForeground(it->checkState() == Qt::Checked ? kNero : kGrigio);
    });
    SSTab->addTab(t3, QStringLiteral("Selezione per Richiesta"));
    // Connected only after the last addTab, because adding the first page already emits
    // currentChanged. SSTab_Click would then use ChkDett, LDescr2 and DbCmbVal, which are created
    // further down and are still null at this point.
    connect(SSTab, &QTabWidget::currentChanged, this, [this] { SSTab_Click(); });

    // Options shared by every tab
    auto* opz = Nominato(new QGroupBox(QStringLiteral("Opzioni di Stampa"), this),
                         QStringLiteral("FrmOpz"));
    auto* go = new QGridLayout(opz);
    go->addWidget(new QLabel(QStringLiteral("Raggruppa per ..."), opz), 0, 0);
    LstGrp = Nominato(new QListWidget(opz), QStringLiteral("LstGrp"));
    go->addWidget(LstGrp, 1, 0, 2, 1);
    for (int i = 0; i < 2; ++i) {
        // Index 0 moves the selected group up and 1 moves it down, as PulsOrd_Click expects.
        auto* b = nome(new QPushButton(i == 0 ? QStringLiteral("▲") : QStringLiteral("▼"), opz),
                       QStringLiteral("PulsOrd"), i);
        go->addWidget(b, 1 + i, 1);
        connect(b, &QPushButton::clicked, this, [this, i] { PulsOrd_Click(i); });
    }
    ChkRaggr[0] = nome(new QCheckBox(QStringLiteral("Raggruppa per [ Articolo - Disegno ]"), opz),
                       QStringLiteral("ChkRaggr"), 0);
    ChkRaggr[1] = nome(new QCheckBox(QStringLiteral("Raggruppa per [ Articolo - Variante ]"), opz),
                       QStringLiteral("ChkRaggr"), 1);
    ChkDett = Nominato(new QCheckBox(QStringLiteral("Includi Dettaglio Articoli"), opz),
                       QStringLiteral("ChkDett"));
    ChkOpz = Nominato(new QCheckBox(QStringLiteral("Interruzioni di pagina sul primo gruppo"), opz),
                      QStringLiteral("ChkOpz"));
    LDescr2 = Nominato(new QLabel(QStringLiteral("Mostra importi in  ..."), opz),
                       QStringLiteral("LDescr2"));
    DbCmbVal = Nominato(new QComboBox(opz), QStringLiteral("DbCmbVal"));
    DbCmbVal->setToolTip(QStringLiteral("Selezione della valuta di stampa"));
    go->addWidget(ChkRaggr[0], 0, 2);
    go->addWidget(ChkRaggr[1], 1, 2);
    go->addWidget(ChkDett, 2, 2);
    go->addWidget(ChkOpz, 3, 2);
    go->addWidget(LDescr2, 4, 0);
    go->addWidget(DbCmbVal, 4, 2);

    auto* selezioni = new QHBoxLayout;
    const QString titoli[2] = {QStringLiteral("Clienti"), QStringLiteral("Fornitori")};
    for (int i = 0; i < 2; ++i) {
        auto* f = nome(new QGroupBox(titoli[i], this), QStringLiteral("FrmSel"), i);
        auto* l = new QHBoxLayout(f);
        ChkSel[i] = nome(new QCheckBox(QStringLiteral("Seleziona solo..."), f),
                         QStringLiteral("ChkSel"), i);
        DbCmbSel[i] = nome(new QComboBox(f), QStringLiteral("DbCmbSel"), i);
        DbCmbSel[i]->setEnabled(false);
        // toggled, unlike clicked, also follows changes made from code, so the combo is enabled
        // exactly when the tick changes to on, whoever changes it.
        connect(ChkSel[i], &QCheckBox::toggled, DbCmbSel[i], &QWidget::setEnabled);
        l->addWidget(ChkSel[i]);
        l->addWidget(DbCmbSel[i], 1);
        selezioni->addWidget(f);
    }
    auto* puls = CreaFrmPuls(this, [this] { Stampa(); });

    auto* l = new QVBoxLayout(this);
    l->addWidget(SSTab);
    l->addWidget(opz);
    l->addLayout(selezioni);
    l->addWidget(puls);
    resize(640, 560);
}

// Refills every database-backed combo and sets its starting row. The texts shown are the values
// Stampa later passes on, so changing the column loaded here also changes what the print selects
// by.
void FStatOrdTessuti::CaricaTabelle()
{
    db::Database& db = common::DbPrincipale;
    // The same column serves as key and as name, since only the name goes into the combo. The list
    // ends with nothing selected; the code after each call decides which row to start on.
    const auto carica = [&db](QComboBox* c, const QString& sql, const char* campo) {
        c->clear();
        for (const VoceLista& v : LeggiVoci(db, sql, QLatin1String(campo), QLatin1String(campo)))
            c->addItem(v.nome);
        c->setCurrentIndex(-1);
    };
    carica(DbCmbSel[0], QStringLiteral("SELECT CODICE,RAGSOC FROM CLIENTI ORDER BY RAGSOC"),
           "RAGSOC");
    carica(DbCmbSel[1], QStringLiteral("SELECT COD,RAGSOC FROM FORNIT ORDER BY RAGSOC"), "RAGSOC");
    // An empty table leaves the index at -1, and the combo's text is then empty.
    for (QComboBox* c : DbCmbSel)
        c->setCurrentIndex(c->count() ? 0 : -1);
    for (QComboBox* c : DbCmbStag)
        carica(c, QStringLiteral("SELECT DESCR FROM STAGIONI ORDER BY DESCR"), "DESCR");
    // The second season starts on the second row; the request analysis starts empty.
    for (int i : {0, 2, 3})
        DbCmbStag[i]->setCurrentIndex(DbCmbStag[i]->count() ? 0 : -1);
    // With fewer than two seasons the second combo stays unselected instead of repeating the first
    // season. Combo 4 is in neither step and keeps the -1 set by carica.
    DbCmbStag[1]->setCurrentIndex(DbCmbStag[1]->count() > 1 ? 1 : -1);
    CaricaValute(DbCmbVal, db, QStringLiteral("SELECT * FROM VALUTE WHERE TIPO='F'"),
                 common::RicavaValutaRiferimento(db));
}

// Puts the whole window back to its defaults: tables, group order, dates, request types, ticks and
// first tab. Most signals here react to the user only, so the states that depend on a tick or a
// choice are set by hand.
void FStatOrdTessuti::Form_Load()
{
    common::CentraForm(*this);
    ui::ImpostaClessidra(true);
    CaricaTabelle();
    LstGrp->clear();
    // Takes the default group order from a freshly built SceltaStatOrdTessuti. The loop may run
    // over a member of that temporary because binding to a data member keeps the whole object
    // alive until the loop ends.
    for (const VoceGruppoTessuti& g : SceltaStatOrdTessuti{}.gruppi) {
        auto* it = new QListWidgetItem(g.testo, LstGrp);
        // The group's code travels with its row, so it stays attached to the text when the user
        // reorders the list, and Stampa reads both back.
        it->setData(Qt::UserRole, g.dato);
    }
    const QDate oggi = vb::today();
    // Both periods start as 1 January to today, written day first with four-digit years, for
    // example 01/01/2026. Stampa parses the boxes with the same dd/MM/yyyy pattern.
    const QString inizio = QStringLiteral("01/01/") + QString::number(oggi.year());
    const QString adesso = oggi.toString(QStringLiteral("dd/MM/yyyy"));
    TxtData[0]->setText(inizio);
    TxtData[2]->setText(inizio);
    TxtData[1]->setText(adesso);
    TxtData[3]->setText(adesso);
    {
        // Every flag, tick and colour set below would otherwise emit itemChanged. The colour is
        // therefore set directly rather than left to the handler.
        const QSignalBlocker b(LstAtt);
        LstAtt->clear();
        for (const QString& t : TipiRichiestaTessuti()) {
            auto* it = new QListWidgetItem(t, LstAtt);
            it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
            it->setCheckState(Qt::Checked);
            it->setForeground(kNero);
        }
    }
    CmbRic[0]->clear();
    CmbRic[0]->addItems(TipiDocumentoTessuti());
    CmbRic[0]->setCurrentIndex(0);
    // Setting the index from code does not emit activated, so the second list is filled by this
    // direct call. It must follow the filling of the first list, whose current text it reads.
    CmbRic_Click();
    for (auto* opt : {OptDtCons[0], OptDtSped[0]})
        opt->setChecked(true);
    for (QLineEdit* t : TxtData)
        t->setEnabled(false);
    // Only the first box starts enabled; ticking it makes ChkRic_Click enable the second.
    ChkRic[0]->setEnabled(true);
    ChkRic[1]->setEnabled(false);
    for (int i = 0; i < 2; ++i) {
        ChkRic[i]->setChecked(false);
        CmbRic[i]->setEnabled(false);
        ChkSel[i]->setChecked(false);
        // Needed besides the toggled connection: when the box was already unticked,
        // setChecked(false) emits nothing and would leave the combo's state untouched.
        DbCmbSel[i]->setEnabled(false);
        ChkRaggr[i]->setChecked(false);
    }
    ChkDett->setChecked(false);
    ChkOpz->setChecked(false);
    ui::ImpostaClessidra(false);
    SSTab->setCurrentIndex(0);
    // Called directly because currentChanged is not emitted when the first tab is already the
    // current one, and the ticks reset above affect what is visible.
    SSTab_Click();
}

// Rebuilds the second request list from the type chosen in the first and selects its first entry,
// so an earlier choice there is dropped. Without a type the list stays as it is.
void FStatOrdTessuti::CmbRic_Click()
{
    if (CmbRic[0]->currentIndex() < 0)
        return;
    CmbRic[1]->clear();
    CmbRic[1]->addItems(RichiestePerTipo(CmbRic[0]->currentText()));
    if (CmbRic[1]->count())
        CmbRic[1]->setCurrentIndex(0);
}

// Keeps each combo enabled only while its box is ticked, and makes the second box depend on the
// first.
void FStatOrdTessuti::ChkRic_Click(int i)
{
    const bool on = ChkRic[i]->isChecked();
    CmbRic[i]->setEnabled(on);
    if (i == 0) {
        if (on) {
            ChkRic[1]->setEnabled(true);
        } else if (ChkRic[1]->isChecked()) {
            // Unticking the first box also unticks the second. The nested call disables the second
            // combo, and it goes no deeper because the index is 1.
            ChkRic[1]->setChecked(false);
            ChkRic_Click(1);
        }
    } else if (on && CmbRic[1]->count()) {
        CmbRic[1]->setCurrentIndex(0);
    }
    // Runs for either box, since the article grouping options need both ticked.
    AggiornaRaggrArticolo();
}

void FStatOrdTessuti::SSTab_Click()
{
    const int t = SSTab->currentIndex();
    // Article detail is offered on the season comparison and the selection by request; the
    // currency is offered everywhere except on the third tab.
    ChkDett->setVisible(t == 0 || t == 3);
    LDescr2->setVisible(t != 2);
    DbCmbVal->setVisible(t != 2);
    AggiornaRaggrArticolo();
}

// Shows the two article groupings only on the second tab with both request boxes ticked. It is
// called on tab changes and request clicks alike, because either can alter the result. Only
// visibility changes here, while the ticks stay as they are.
void FStatOrdTessuti::AggiornaRaggrArticolo()
{
    const bool vedi = SSTab->currentIndex() == 1 && ChkRic[0]->isChecked() && ChkRic[1]->isChecked();
    for (QCheckBox* c : ChkRaggr)
        c->setVisible(vedi);
}

void FStatOrdTessuti::PulsOrd_Click(int i)
{
    // The row is -1 when nothing is selected. The first row cannot go up nor the last one down, so
    // the target passed to Sposta is always an existing position.
    const int r = LstGrp->currentRow();
    if (r < 0)
        return;
    if (i == 0 && r > 0)
        Sposta(r, r - 1);
    else if (i == 1 && r < LstGrp->count() - 1)
        Sposta(r, r + 1);
}

void FStatOrdTessuti::Sposta(int da, int a)
{
    // takeItem removes the row without deleting it, so the item belongs to this method until
    // insertItem gives it back. The target counts rows after the removal: in A, B, C, D moving row
    // 1 to 2 leaves A, C, D and then gives A, C, B, D.
    QListWidgetItem* it = LstGrp->takeItem(da);
    LstGrp->insertItem(a, it);
    // The selection follows the moved row, so pressing the button again moves the same group
    // further.
    LstGrp->setCurrentRow(a);
}

// On focus in, selects the ten characters of a dd/MM/yyyy date so that typing replaces it; on
// focus out, replaces the text with what DataLasciata makes of it. The event still goes on to the
// base class, so the box handles its focus as usual.
bool FStatOrdTessuti::eventFilter(QObject* o, QEvent* e)
{
    for (QLineEdit* t : TxtData) {
        if (o != t)
            continue;
        if (e->type() == QEvent::FocusIn)
            t->setSelection(0, 10);
        else if (e->type() == QEvent::FocusOut)
            t->setText(DataLasciata(t->text(), vb::today()));
    }
    return QDialog::eventFilter(o, e);
}

// Copies every choice in the window into one plain SceltaStatOrdTessuti, so that
// StampaStatOrdTessuti builds the print without touching any widget.
void FStatOrdTessuti::Stampa()
{
    SceltaStatOrdTessuti s;
    // The tab index is converted directly, so the values of SchedaTessuti must follow the order in
    // which the constructor adds the tabs.
    s.scheda = SchedaTessuti(SSTab->currentIndex());
    for (int i = 0; i < 5; ++i)
        s.stagioni[i] = DbCmbStag[i]->currentText();
    for (int i = 0; i < 2; ++i) {
        s.conRichiesta[i] = ChkRic[i]->isChecked();
        s.richiesta[i] = CmbRic[i]->currentText();
        s.raggrArticolo[i] = ChkRaggr[i]->isChecked();
    }
    // Reads the buttons by the positions frameDate gave them: 2 is the range, 1 the case without a
    // date, and anything else counts as all.
    const auto opzione = [](const std::array<QRadioButton*, 3>& o) {
        return o[2]->isChecked() ? OpzioneData::Intervallo
                                 : (o[1]->isChecked() ? OpzioneData::Senza : OpzioneData::Tutti);
    };
    s.consegna = opzione(OptDtCons);
    s.spedizione = opzione(OptDtSped);
    // DataLasciata is applied again so that a date whose box has not yet lost focus is treated in
    // the same way. A text that still does not fit the pattern gives an invalid QDate.
    for (int i = 0; i < 4; ++i)
        s.date[i] = QDate::fromString(DataLasciata(TxtData[i]->text(), vb::today()),
                                      QStringLiteral("dd/MM/yyyy"));
    s.dettaglio = ChkDett->isChecked();
    s.interruzione = ChkOpz->isChecked();
    // A new SceltaStatOrdTessuti already holds the default groups, as Form_Load shows. Without the
    // clear, the user's order would be added after them and each group would appear twice.
    s.gruppi.clear();
    for (int i = 0; i < LstGrp->count(); ++i)
        s.gruppi.push_back({LstGrp->item(i)->text(), LstGrp->item(i)->data(Qt::UserRole).toInt()});
    // Without the tick the name is not copied, even though the disabled combo still shows one; the
    // same goes for the firm below.
    if (ChkSel[0]->isChecked())
        s.cliente = DbCmbSel[0]->currentText();
    if (ChkSel[1]->isChecked())
        s.ditta = DbCmbSel[1]->currentText();
    // Every request type is passed with its tick, including the unticked ones, in list order.
    for (int i = 0; i < LstAtt->count(); ++i)
        s.tipiRichiesta.push_back(
            {LstAtt->item(i)->text(), LstAtt->item(i)->checkState() == Qt::Checked});
    s.valuta = DbCmbVal->currentText();
    // The conversion factor has to be set before the print is built, since s is passed on with it.
    // The lambda captures s by reference, so it must run before Stampa returns.
    MostraStampaTessuti(this, [&] {
        s.fattore = common::RicavaFattoreConversione(common::DbPrincipale, s.valuta);
        return StampaStatOrdTessuti(s);
    });
}

}  // namespace ordivo::statistics
