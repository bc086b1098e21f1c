// The filter tab reads its controls into FiltriElenco; the period rules are ClickPeriodo's.
#include "planning/FPianif_DETTFiltri.h"

#include "common/CompletaData.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace ordivo::planning {

namespace {

// The position is the month minus one: carica selects oggi.month() - 1 and AggiornaData adds the 1
// back, so the order must stay the calendar's.
const char* const kMesi[] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",
                             "Maggio",  "Giugno",   "Luglio",    "Agosto",
                             "Settembre", "Ottobre", "Novembre", "Dicembre"};
// The index reaches SettimanaRapida through MnSett_Click as the week to show: 0 for the one
// before, 1 for the one of m_oggi, 2 for the next.
const char* const kSettimane[] = {"Settimana Precedente", "Settimana Corrente",
                                  "Settimana Successiva"};

// dataBox reads this pattern back when the conditions are built; a form it can't read would leave
// that end of the period open.
QString giorno(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

template <typename T>
T* nominato(T* w, const QString& nome)
{
    w->setObjectName(nome);
    return w;
}

}  // namespace

// Builds the controls without data: m_db stays null until carica, which must run before a field
// with a value list is picked. clicked and activated are not emitted by setChecked or
// setCurrentIndex, so changes made in code don't run these handlers; the year's valueChanged is
// the exception.
FPianif_DETTFiltri::FPianif_DETTFiltri(QWidget* parent) : QWidget(parent)
{
    const char* const vis[] = {"Visualizza solo attività svolte",
                               "Visualizza solo attività da svolgere", "Seleziona periodo"};
    auto* stati = new QVBoxLayout;
    for (int i = 0; i < 3; ++i) {
        m_chkVis[i] = nominato(new QCheckBox(QString::fromUtf8(vis[i]), this),
                               QStringLiteral("ChkVis_%1").arg(i));
        connect(m_chkVis[i], &QCheckBox::clicked, this, [this, i] { ChkVis_Click(i); });
        if (i < 2)
            stati->addWidget(m_chkVis[i]);
    }
    stati->addWidget(m_chkVis[2]);
    stati->addWidget(creaPeriodo());
    m_label4 = nominato(new QLabel(this), QStringLiteral("Label4"));
    stati->addWidget(m_label4);
    auto* pulsanti = new QHBoxLayout;
    const char* const puls[] = {"Aggiungi", "Importa Lista", "Elimina"};
    for (int i = 0; i < 3; ++i) {
        m_puls[i] = nominato(new QPushButton(QString::fromUtf8(puls[i]), this),
                             QStringLiteral("Puls_%1").arg(i));
        // Adding, importing and deleting come with the activity entry.
        m_puls[i]->setEnabled(false);
        pulsanti->addWidget(m_puls[i]);
    }
    stati->addLayout(pulsanti);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(stati);
    layout->addWidget(creaRighe(), 1);
}

QGroupBox* FPianif_DETTFiltri::creaPeriodo()
{
    m_frmPer = nominato(new QGroupBox(this), QStringLiteral("FrmPer"));
    const char* const per[] = {"Anno", "Mese", "dal"};
    for (int i = 0; i < 3; ++i) {
        m_chkPer[i] = nominato(new QCheckBox(QString::fromUtf8(per[i]), m_frmPer),
                               QStringLiteral("ChkPer_%1").arg(i));
        connect(m_chkPer[i], &QCheckBox::clicked, this, [this, i] { ChkPer_Click(i); });
    }
    m_udAnno = nominato(new QSpinBox(m_frmPer), QStringLiteral("UDAnno"));
    // Set before the connection below: the range lifts the value from 0 to 1980, and the handler
    // would run while m_lAnno is still null.
    m_udAnno->setRange(1980, 2100);
    m_lAnno = nominato(new QLabel(m_frmPer), QStringLiteral("LAnno"));
    // The label follows the year even while loading, and it is set before AggiornaData because
    // that takes the year from the label, not from the spin box.
    connect(m_udAnno, &QSpinBox::valueChanged, this, [this](int anno) {
        m_lAnno->setText(QString::number(anno));
        if (m_inCaricamento)
            return;
        AggiornaData();
        ricarica();
    });
    m_cmbMese = nominato(new QComboBox(m_frmPer), QStringLiteral("CmbMese"));
    for (const char* m : kMesi)
        m_cmbMese->addItem(QString::fromLatin1(m));
    connect(m_cmbMese, &QComboBox::activated, this, [this] {
        if (m_inCaricamento)
            return;
        AggiornaData();
        ricarica();
    });
    for (int i = 0; i < 2; ++i) {
        m_txtData[i] = nominato(new QLineEdit(m_frmPer), QStringLiteral("TxtData_%1").arg(i));
        m_txtData[i]->setPlaceholderText(QStringLiteral("dd/mm/yyyy"));
        m_txtData[i]->installEventFilter(this);
    }
    m_pulsPer = nominato(new QPushButton(QStringLiteral("..."), m_frmPer),
                         QStringLiteral("PulsPer"));
    m_mnPu = nominato(new QMenu(this), QStringLiteral("MnPu"));
    for (int i = 0; i < 3; ++i) {
        QAction* a = m_mnPu->addAction(QString::fromLatin1(kSettimane[i]));
        a->setObjectName(QStringLiteral("MnSett_%1").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { MnSett_Click(i); });
    }
    m_mnPu->setDefaultAction(m_mnPu->actions().at(1));
    connect(m_pulsPer, &QPushButton::clicked, this, [this] { PulsPer_Click(); });
    auto* g = new QGridLayout(m_frmPer);
    g->addWidget(m_chkPer[0], 0, 0);
    g->addWidget(m_udAnno, 0, 1);
    g->addWidget(m_lAnno, 0, 2);
    g->addWidget(m_chkPer[1], 0, 3);
    g->addWidget(m_cmbMese, 0, 4, 1, 2);
    g->addWidget(m_chkPer[2], 1, 0);
    g->addWidget(m_txtData[0], 1, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("al"), m_frmPer), 1, 3);
    g->addWidget(m_txtData[1], 1, 4);
    g->addWidget(m_pulsPer, 1, 5);
    return m_frmPer;
}

// Row k belongs to tick box k + 3. Its text box and its value list share one grid cell, and
// CmbCampo_Click shows one of the two according to the field.
QWidget* FPianif_DETTFiltri::creaRighe()
{
    auto* box = new QWidget(this);
    auto* g = new QGridLayout(box);
    for (int k = 0; k < 4; ++k) {
        const int i = k + 3;
        m_chkVis[i] = nominato(new QCheckBox(QStringLiteral("Seleziona per..."), box),
                               QStringLiteral("ChkVis_%1").arg(i));
        connect(m_chkVis[i], &QCheckBox::clicked, this, [this, i] { ChkVis_Click(i); });
        m_cmbCampo[k] = nominato(new QComboBox(box), QStringLiteral("CmbCampo_%1").arg(k));
        // Entries are added in the order of their numbers, so the current index is itself the
        // field number that filtri reports. Leaving out the last one in rows 2 and 3 doesn't shift
        // the others.
        for (int e = 0; e < (k < 2 ? kVociCampo : kVociCampo - 1); ++e)
            m_cmbCampo[k]->addItem(VoceCampo(e));
        connect(m_cmbCampo[k], &QComboBox::activated, this, [this, k] {
            if (!m_inCaricamento)
                CmbCampo_Click(k);
        });
        m_txtSel[k] = nominato(new QLineEdit(box), QStringLiteral("TxtSel_%1").arg(k));
        m_txtSel[k]->installEventFilter(this);
        m_dbCmbSel[k] = nominato(new QComboBox(box), QStringLiteral("DbCmbSel_%1").arg(k));
        m_dbCmbSel[k]->hide();
        // A value picked filters at once; the list keeps the picked row as its current one.
        connect(m_dbCmbSel[k], &QComboBox::activated, this, [this] {
            if (!m_inCaricamento)
                ricarica();
        });
        g->addWidget(m_chkVis[i], k, 0);
        g->addWidget(m_cmbCampo[k], k, 1);
        g->addWidget(m_txtSel[k], k, 2);
        g->addWidget(m_dbCmbSel[k], k, 2);
    }
    return box;
}

// Sets each state by hand, since setChecked runs no click handler. m_tagPer needs no reset: the
// period box ends up ticked, so the next click on it unticks it and writes the tags before they
// are read.
void FPianif_DETTFiltri::carica(db::Database& db, const QDate& oggi)
{
    m_db = &db;
    m_oggi = oggi;
    for (int i = 0; i < 7; ++i)
        m_chkVis[i]->setChecked(i < 3);
    m_frmPer->setEnabled(true);
    m_periodo = StatoPeriodo{};
    m_chkPer[0]->setChecked(true);
    m_chkPer[1]->setChecked(false);
    m_chkPer[2]->setChecked(false);
    // applicaPeriodo has no enabled state for "dal", so this loop is what frees that box if it was
    // greyed when the period was switched off.
    for (QCheckBox* c : m_chkPer)
        c->setEnabled(true);
    m_periodo.annoAttivo = m_periodo.meseAttivo = true;
    applicaPeriodo();
    // Emits valueChanged when the year differs, which asks for a reload halfway through the reset
    // unless setInCaricamento(true) was called before.
    m_udAnno->setValue(oggi.year());
    // Needed even after setValue, which emits nothing when the spin box already shows this year
    // and would leave the label as it was.
    m_lAnno->setText(QString::number(oggi.year()));
    m_cmbMese->setCurrentIndex(oggi.month() - 1);
    // With "Mese" unticked the boxes get the whole year, so an oggi in March 2024 gives 01/01/2024
    // and 31/12/2024.
    AggiornaData();
    for (int k = 0; k < 4; ++k) {
        m_cmbCampo[k]->setCurrentIndex(0);
        // Called directly because setCurrentIndex doesn't emit activated. Entry 0 takes text, so
        // this empties both editors without a query.
        CmbCampo_Click(k);
        m_cmbCampo[k]->setEnabled(false);
        m_txtSel[k]->setEnabled(false);
        m_dbCmbSel[k]->setEnabled(false);
    }
    m_label4->clear();
}

// Reports the controls as they stand, greyed ones included: the text of an unticked row or period
// is still passed on, and CostruisciCondizioni leaves it out by the flags.
FiltriElenco FPianif_DETTFiltri::filtri() const
{
    FiltriElenco f;
    f.svolte = m_chkVis[0]->isChecked();
    f.daSvolgere = m_chkVis[1]->isChecked();
    f.periodo = m_chkVis[2]->isChecked();
    f.dal = m_txtData[0]->text();
    f.al = m_txtData[1]->text();
    for (int k = 0; k < 4; ++k) {
        RigaFiltro& r = f.righe[size_t(k)];
        r.attiva = m_chkVis[k + 3]->isChecked();
        r.campo = m_cmbCampo[k]->currentIndex();
        r.testo = m_txtSel[k]->text();
        // With no current row valore stays empty, so the row adds no term; an invalid value from
        // currentData would instead be compared as empty text.
        if (m_dbCmbSel[k]->currentIndex() >= 0)
            r.valore = m_dbCmbSel[k]->currentData();
    }
    return f;
}

void FPianif_DETTFiltri::ricarica()
{
    // Calling an empty std::function throws, so reloads do nothing until the window has set
    // Caricadati.
    if (Caricadati)
        Caricadati();
}

// The box has already toggled when this runs. Boxes 0 and 1 are the activity states, 2 switches
// the period, 3 to 6 switch rows 0 to 3, and each click ends in a reload.
void FPianif_DETTFiltri::ChkVis_Click(int i)
{
    if (i < 2) {
        // One of the two state boxes stays ticked.
        if (!m_chkVis[0]->isChecked() && !m_chkVis[1]->isChecked())
            m_chkVis[i]->setChecked(true);
    } else if (i == 2) {
        const bool on = m_chkVis[2]->isChecked();
        for (int p = 0; p < 3; ++p) {
            if (on) {
                m_chkPer[p]->setEnabled(m_tagPer[p] == u"S");
            } else {
                // Remembers which boxes the period rules had left usable. With "dal" ticked the
                // tags become empty, empty and S, so ticking the period again brings back "dal"
                // alone.
                m_tagPer[p] = m_chkPer[p]->isEnabled() ? QStringLiteral("S") : QString();
                m_chkPer[p]->setEnabled(false);
            }
        }
        // Comes after the loop because a child of a disabled group reports itself as disabled, and
        // the tags would all be saved empty.
        m_frmPer->setEnabled(on);
    } else {
        // Both editors are switched, though one is hidden, so the other is already in the right
        // state when the field changes.
        const int k = i - 3;
        const bool on = m_chkVis[i]->isChecked();
        m_cmbCampo[k]->setEnabled(on);
        m_txtSel[k]->setEnabled(on);
        m_dbCmbSel[k]->setEnabled(on);
    }
    ricarica();
}

// Copies the ticks into m_periodo, lets ClickPeriodo settle the other boxes, then shows the
// result. The dates are refreshed before the reload because filtri reads them from the boxes.
void FPianif_DETTFiltri::ChkPer_Click(int i)
{
    m_periodo.anno = m_chkPer[0]->isChecked();
    m_periodo.mese = m_chkPer[1]->isChecked();
    m_periodo.dal = m_chkPer[2]->isChecked();
    ClickPeriodo(m_periodo, i);
    applicaPeriodo();
    AggiornaData();
    ricarica();
}

// Safe to call from ChkPer_Click: setChecked emits no clicked, so the handler isn't entered again.
void FPianif_DETTFiltri::applicaPeriodo()
{
    const StatoPeriodo& p = m_periodo;
    m_chkPer[0]->setChecked(p.anno);
    m_chkPer[1]->setChecked(p.mese);
    m_chkPer[2]->setChecked(p.dal);
    m_chkPer[0]->setEnabled(p.annoAttivo);
    m_chkPer[1]->setEnabled(p.meseAttivo);
    m_udAnno->setEnabled(p.udAnno);
    m_cmbMese->setEnabled(p.cmbMese);
    for (QLineEdit* box : m_txtData)
        box->setEnabled(p.dateAttive);
    m_pulsPer->setEnabled(p.dateAttive);
}

// While "dal" is ticked the dates belong to the user and are left alone; they start from the last
// computed period. Otherwise they follow year and month: 2024 with "Mese" on Febbraio gives
// 01/02/2024 and 29/02/2024.
void FPianif_DETTFiltri::AggiornaData()
{
    if (m_chkPer[2]->isChecked())
        return;
    const auto [dal, al] = PeriodoAnnoMese(
        m_lAnno->text().toInt(), m_chkPer[1]->isChecked() ? m_cmbMese->currentIndex() + 1 : 0);
    m_txtData[0]->setText(giorno(dal));
    m_txtData[1]->setText(giorno(al));
}

// Swaps the row's editor to suit the chosen field and fills the value list from the database. It
// asks for no reload itself.
void FPianif_DETTFiltri::CmbCampo_Click(int k)
{
    const int e = m_cmbCampo[k]->currentIndex();
    const bool valori = CampoAValori(e);
    m_dbCmbSel[k]->setVisible(valori);
    m_txtSel[k]->setVisible(!valori);
    // Also done for a text field, so that the list has no current row and filtri passes no old
    // value.
    m_dbCmbSel[k]->clear();
    if (!valori) {
        m_txtSel[k]->clear();
        return;
    }
    db::Recordset rs = m_db->openRecordset(QueryValoriCampo(e), db::RecordsetType::Snapshot);
    // The description is what the user sees, while the code travels as item data and is what the
    // condition compares: an agent is listed by RAGSOC but matched on CODAGE.
    for (; !rs.eof(); rs.moveNext())
        m_dbCmbSel[k]->addItem(rs.value(QStringLiteral("CAMPO_DESCR")).toString(),
                               rs.value(QStringLiteral("CAMPO_COD")));
    // The first value filters until another is picked.
    m_dbCmbSel[k]->setCurrentIndex(m_dbCmbSel[k]->count() > 0 ? 0 : -1);
}

// The dates written here stay, because the button that opens the menu is enabled only with "dal"
// ticked, when AggiornaData doesn't touch the boxes.
void FPianif_DETTFiltri::MnSett_Click(int i)
{
    const auto [dal, al] = SettimanaRapida(m_oggi, i);
    m_txtData[0]->setText(giorno(dal));
    m_txtData[1]->setText(giorno(al));
    ricarica();
}

void FPianif_DETTFiltri::PulsPer_Click()
{
    const QPoint p = QCursor::pos();
    // Puts the menu's right edge at the pointer. The size hint is used because a menu not yet
    // shown has no final width.
    m_mnPu->popup(QPoint(p.x() - m_mnPu->sizeHint().width(), p.y()));
}

// Watches the date boxes and the rows' text boxes. Leaving a date box completes its text without
// reloading; Enter reloads from either kind.
bool FPianif_DETTFiltri::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return QWidget::eventFilter(watched, event);
    const bool data = box == m_txtData[0] || box == m_txtData[1];
    const bool invio = event->type() == QEvent::KeyPress
                       && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return
                           || static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
    if (data && event->type() == QEvent::FocusIn)
        box->selectAll();
    // Must precede the reload below, which reads the box: the list then gets the completed date
    // and not the typed fragment.
    if (data && (event->type() == QEvent::FocusOut || invio))
        box->setText(common::CompletaData(box->text()));
    if (invio) {
        ricarica();
        // Enter stops here, so neither the line edit nor its parents act on it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace ordivo::planning
