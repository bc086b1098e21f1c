/*
 * Builds the tab that collects bulk changes to activities and hands them out as a ModificheMassa.
 * Each of the seven check boxes shows or hides the value widgets stored under the same index in
 * m_valori. Picking a type runs caricaTipo, which looks up its defaults and fills the cost, unit
 * and increment boxes. Nothing is saved here: "Applica" only calls the PulsMod_Click callback, and
 * modifiche() reads the widgets on request. caricaPicker has to run before proponi, which searches
 * the lists it fills.
 */
#include "planning/FPianif_DETTPianificazione.h"

#include "planning/CaselleAttivita.h"
#include "planning/FPianif_DETTLogicEntry.h"
#include "planning/FTabAttivitaLogic.h"

#include "common/CompletaData.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace ordivo::planning {

namespace {

// Returns the widget with its own type, so it can be created, named and assigned in one
// expression.
template <typename W>
W* nominato(W* w, const QString& nome)
{
    w->setObjectName(nome);
    return w;
}

}  // namespace

FPianif_DETTPianificazione::FPianif_DETTPianificazione(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabPianificazione"));
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Selezionare con il tasto <CTRL> un gruppo di clienti "
                                           "a cui applicare le modifiche."),
                            this),
                 0, 0, 1, 6);
    // The order is shared: a caption's position is also the index into m_chkMod, m_valori and
    // ModificheMassa::imposta, and the kImp constants index the same arrays.
    const char* const caption[] = {"Imposta ora e data", "Imposta tipo attività",
                                   "Imposta agente",     "Imposta costo",
                                   "Imposta stato",      "Imposta priorità",
                                   "Imposta annotazioni"};
    for (int i = 0; i < 7; ++i) {
        m_chkMod[i] = nominato(new QCheckBox(QString::fromUtf8(caption[i]), this),
                               QStringLiteral("ChkMod_%1").arg(i));
        g->addWidget(m_chkMod[i], i + 1, 0);
        // clicked fires for the user's clicks but not for setChecked, so code that ticks a box
        // must also show its values itself.
        connect(m_chkMod[i], &QCheckBox::clicked, this, [this, i] { ChkMod_Click(i); });
    }
    auto* da = new QLabel(QStringLiteral("partendo da "), this);
    auto* con = new QLabel(QStringLiteral("con un incremento di "), this);
    m_txtDataIni = nominato(new QLineEdit(this), QStringLiteral("TxtDataIni"));
    m_txtOraIni = nominato(new QLineEdit(this), QStringLiteral("TxtOraIni"));
    m_txtValIncr = nominato(new QLineEdit(QStringLiteral("0"), this), QStringLiteral("TxtValIncr"));
    m_cmbDur = nominato(new QComboBox(this), QStringLiteral("CmbDur"));
    m_cmbDur->addItems(kUnitaDurata);
    RegolaCasella::applica(m_txtDataIni, testoDa(&common::CompletaData));
    RegolaCasella::applica(m_txtOraIni, testoDa(&FormattaOra));
    // The unit is read from m_cmbDur each time the rule runs, so the increment is judged by the
    // unit chosen at that moment.
    RegolaCasella::applica(m_txtValIncr, [this](QLineEdit& b) {
        b.setText(IncrementoLasciato(b.text(), m_cmbDur->currentIndex()));
    });
    // Two signals on purpose: activated comes only from a user's pick and re-reads the increment,
    // while currentIndexChanged also follows changes made in code, such as those of caricaTipo,
    // and keeps the increment at "0" and disabled while no unit is defined.
    connect(m_cmbDur, &QComboBox::activated, this, [this] { CmbDur_Click(); });
    connect(m_cmbDur, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i == kNonDefinita)
            m_txtValIncr->setText(QStringLiteral("0"));
        m_txtValIncr->setEnabled(i != kNonDefinita);
    });
    // addItems ran before the handlers were connected, so they have not set the box's initial
    // state.
    m_txtValIncr->setEnabled(false);
    m_valori[kImpData] = {da, m_txtDataIni, m_txtOraIni, con, m_txtValIncr, m_cmbDur};
    for (int k = 0; k < m_valori[kImpData].size(); ++k)
        g->addWidget(m_valori[kImpData][k], 1, k + 1);
    m_tipo = nominato(new QComboBox(this), QStringLiteral("DbCmbImpAtt"));
    // A pick by mouse or keys moves the type lookup; the proposal only shows a type.
    connect(m_tipo, &QComboBox::currentIndexChanged, this, [this] { DbCmbImpAtt_Click(); });
    m_agente = nominato(new QComboBox(this), QStringLiteral("DbCmbImpAge"));
    m_txtCosto = nominato(new QLineEdit(this), QStringLiteral("TxtCosto"));
    m_chkImpStato = nominato(new QCheckBox(QStringLiteral("Da svolgere"), this),
                             QStringLiteral("ChkImpStato"));
    // toggled, unlike clicked, also fires on setChecked, so the caption follows the state however
    // it changes.
    connect(m_chkImpStato, &QCheckBox::toggled, this, [this](bool on) {
        m_chkImpStato->setText(on ? QStringLiteral("Svolta") : QStringLiteral("Da svolgere"));
    });
    // Editable, and modifiche() reads its text rather than its data, so a priority that is not in
    // the list can be typed.
    m_prior = nominato(new QComboBox(this), QStringLiteral("DbCmbImpPrior"));
    m_prior->setEditable(true);
    m_txtNote = nominato(new QLineEdit(this), QStringLiteral("TxtNote"));
    const QWidget* const singoli[] = {m_tipo, m_agente, m_txtCosto, m_chkImpStato, m_prior,
                                      m_txtNote};
    // Starts at 1 because the date row, index 0, is laid out above; the cost, i = 3, is singoli[2]
    // and goes to grid row 4. The const_cast only removes the const added by the array's type.
    for (int i = 1; i < 7; ++i) {
        m_valori[i] = {const_cast<QWidget*>(singoli[i - 1])};
        g->addWidget(m_valori[i].first(), i + 1, 1, 1, 3);
    }
    // Matches the boxes, which start unticked; ChkMod_Click shows a row again.
    for (int i = 0; i < 7; ++i)
        for (QWidget* w : m_valori[i])
            w->setVisible(false);
    auto* applica = nominato(new QPushButton(QStringLiteral("Applica"), this),
                             QStringLiteral("PulsMod"));
    // In a dialog, an auto-default button can be triggered by Enter; this keeps Enter in a box
    // from applying the changes.
    applica->setAutoDefault(false);
    g->addWidget(applica, 8, 5);
    // The callback is tested at each click, as calling an empty std::function throws; it can
    // therefore be set at any time after construction.
    connect(applica, &QPushButton::clicked, this, [this] { if (PulsMod_Click) PulsMod_Click(); });
}

void FPianif_DETTPianificazione::caricaPicker(db::Database& db, const common::LoginState& login)
{
    // Kept for the lookups of later type picks, so the database must outlive the use of this tab.
    m_db = &db;
    // Filling the list changes its current index; unblocked, that would already run the type
    // lookup, which is done once at the end instead.
    const QSignalBlocker fermo(m_tipo);
    riempiPicker(m_tipo, db, {QueryTipiAttivita(), {}}, "COD", "DESCR");
    riempiPicker(m_agente, db, QueryAgentiElenco(login), "CODAGE", "RAGSOC");
    riempiPicker(m_prior, db, {QueryPrioritaElenco(), {}}, "DESCR", "DESCR");
    // The type lookup opens on its first row.
    if (m_tipo->count() > 0)
        caricaTipo(m_tipo->itemData(0).toString());
}

void FPianif_DETTPianificazione::impostaModo(int modo)
{
    // Disabling does not untick the box; modifiche() therefore also asks isEnabled and ignores a
    // tick left in an agent's list.
    m_chkMod[kImpAgente]->setEnabled(modo != kModoAgente);
}

void FPianif_DETTPianificazione::proponi(const DefaultPianificazione& p, const QString& tipo,
                                         const QString& agente)
{
    m_txtDataIni->setText(p.data);
    m_txtOraIni->setText(p.ora);
    // A code that is not in the list leaves the present choice as it is. The blocker keeps the
    // proposal from replacing cost, unit and increment with the type's defaults.
    if (const int i = m_tipo->findData(tipo); i >= 0) {
        const QSignalBlocker fermo(m_tipo);
        m_tipo->setCurrentIndex(i);
    }
    if (const int i = m_agente->findData(agente); i >= 0)
        m_agente->setCurrentIndex(i);
}

void FPianif_DETTPianificazione::caricaTipo(const QString& codice)
{
    // Until caricaPicker has run there is no database to ask; in that case, and for a type without
    // defaults, the boxes keep their contents.
    if (!m_db)
        return;
    const std::optional<DefaultTipo> d = DefaultTipoAttivita(*m_db, codice);
    if (!d)
        return;
    m_txtCosto->setText(d->costo);
    // The unit goes before the increment: its change handler may write "0" into the increment box,
    // and the type's own increment must have the last word.
    m_cmbDur->setCurrentIndex(d->unita);
    m_txtValIncr->setText(d->incremento);
}

void FPianif_DETTPianificazione::ChkMod_Click(int i)
{
    // Hiding does not clear anything, so values come back when the box is ticked again.
    for (QWidget* w : m_valori[i])
        w->setVisible(m_chkMod[i]->isChecked());
}

void FPianif_DETTPianificazione::CmbDur_Click()
{
    // Applies the rule used on leaving the increment box, because a text accepted for the old unit
    // may need changing for the new one.
    m_txtValIncr->setText(IncrementoLasciato(m_txtValIncr->text(), m_cmbDur->currentIndex()));
}

void FPianif_DETTPianificazione::DbCmbImpAtt_Click()
{
    caricaTipo(m_tipo->currentData().toString());
}

ModificheMassa FPianif_DETTPianificazione::modifiche() const
{
    ModificheMassa m;
    for (int i = 0; i < 7; ++i)
        m.imposta[size_t(i)] = m_chkMod[i]->isChecked() && m_chkMod[i]->isEnabled();
    // Values are copied as typed, even for unticked boxes, so the receiver must look at imposta
    // before using one and has to parse the texts itself.
    m.dataIni = m_txtDataIni->text();
    m.oraIni = m_txtOraIni->text();
    m.incremento = m_txtValIncr->text();
    m.unita = m_cmbDur->currentIndex();
    m.tipo = m_tipo->currentIndex() < 0 ? QString() : m_tipo->currentData().toString();
    m.agente = m_agente->currentIndex() < 0 ? QString() : m_agente->currentData().toString();
    m.costo = m_txtCosto->text();
    m.svolta = m_chkImpStato->isChecked();
    m.priorita = m_prior->currentText();
    m.note = m_txtNote->text();
    return m;
}

}  // namespace ordivo::planning
