// The clients-related-to-firms window.
#include "statistics/sales/FFornCli.h"

#include "statistics/sales/FFornCliLogic.h"
#include "statistics/frame/StatisticsFrame.h"

#include "common/CentraForm.h"
#include "common/ProgramState.h"

#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::statistics {

namespace {

// Collects the filters of the client-firm relations and passes them on to the print. Apri refills
// the lists through Form_Load and then runs the dialog; the toolbar button calls Stampa, which
// packs the widgets into a SceltaFFornCli, gives up at the first filter FiltroSenzaVoci objects
// to, and otherwise lets StampaConAttesa run the logic function. Form_Load notes in m_nessunaDitta
// whether there is a firm and showEvent acts on it, so loading must come before exec.
ComboScelta letta(const QCheckBox* chk, const QComboBox* combo)
{
    return {chk->isChecked(), combo->currentText(), combo->currentData().toString()};
}

// The name is what the user sees; the key travels as item data and comes back through letta as
// valore, which the selection compares with.
void riempi(QComboBox* combo, const QList<VoceLista>& voci)
{
    combo->clear();
    for (const VoceLista& v : voci)
        combo->addItem(v.nome, v.chiave);
    // QComboBox selects the first entry by itself when items are added to an empty list; the reset
    // undoes that, so currentText stays empty until something is chosen.
    combo->setCurrentIndex(-1);
}

}  // namespace

FFornCli& FFornCli::instance() { return ui::SharedInstance<FFornCli>::get(); }

void FFornCli::Apri()
{
    FFornCli& w = instance();
    w.Form_Load();
    // exec deletes a dialog that has WA_DeleteOnClose before it returns, so w must not be used
    // after this call.
    w.exec();
}

FFornCli::FFornCli()
{
    setObjectName(QStringLiteral("FFornCli"));
    setWindowTitle(QStringLiteral("Stampa Clienti in Relazione con le Mandandi"));
    setAttribute(Qt::WA_DeleteOnClose);
    QToolBar* barra = CreaToolbarStatistiche(this, QString::fromLatin1(kGuidaManuale),
                                             [this] { Stampa(); });
    auto* g = new QGridLayout;
    int r = 0;
    // Puts a check box and the widget it governs on one grid row. The check box pointer is taken
    // by reference because the box is created here and stored in the member; r advances once both
    // are placed. The explicit disabling matches the unticked start, as toggled is emitted only on
    // a change.
    auto coppia = [&](QCheckBox*& chk, const char* nome, const char* testo, QWidget* governato) {
        chk = Nominato(new QCheckBox(QString::fromUtf8(testo), this), QString::fromLatin1(nome));
        governato->setEnabled(false);
        connect(chk, &QCheckBox::toggled, governato, &QWidget::setEnabled);
        g->addWidget(chk, r, 0);
        g->addWidget(governato, r++, 1);
    };
    // The governed widgets are created before the calls to coppia, which receives their pointers
    // by value.
    m_forn = Nominato(new QComboBox(this), QStringLiteral("DbCmbForn"));
    m_age = Nominato(new QComboBox(this), QStringLiteral("DbCmbAge"));
    m_zona = Nominato(new QComboBox(this), QStringLiteral("DBComboZona"));
    m_prov = Nominato(new QLineEdit(this), QStringLiteral("TProv"));
    m_cat = Nominato(new QComboBox(this), QStringLiteral("DbCmbCat"));
    coppia(m_chkSel, "ChkSel", "Seleziona Ditta", m_forn);
    coppia(m_checkAge, "CheckAge", "Seleziona Agente", m_age);
    coppia(m_checkZona, "CheckZona", "Seleziona Zona", m_zona);
    coppia(m_chkProv, "ChkProv", "Seleziona Provincia", m_prov);
    coppia(m_checkCat, "CheckCat", "Seleziona Categoria", m_cat);
    m_tipoCat = Nominato(new QComboBox(this), QStringLiteral("CmbTipoCat"));
    m_tipoCat->addItems({QStringLiteral("[ Rel. Clienti - Ditte ]"),
                         QStringLiteral("[Scheda Cliente]")});
    g->addWidget(new QLabel(QStringLiteral("Categoria da ..."), this), r, 0);
    g->addWidget(m_tipoCat, r++, 1);
    auto* tipi = new QHBoxLayout;
    const char* const kTipi[] = {"Tabulato", "Etichette", "Dettaglio relaz. clienti/ditte"};
    // The button order matches the values of TipoStampaFFornCli, and Stampa tests the buttons by
    // the same positions.
    for (int i = 0; i < 3; ++i) {
        m_tipo[i] = Nominato(new QRadioButton(QString::fromLatin1(kTipi[i]), this),
                             QStringLiteral("Tipo(%1)").arg(i));
        tipi->addWidget(m_tipo[i]);
        // Heading and discounts belong to the list print alone. The two widgets are created
        // further down, which works because the lambda reads the members when a button is clicked.
        // A setChecked from code does not emit clicked, so Form_Load enables both itself.
        connect(m_tipo[i], &QRadioButton::clicked, this, [this] {
            m_intest->setEnabled(m_tipo[0]->isChecked());
            m_sconti->setEnabled(m_tipo[0]->isChecked());
        });
    }
    m_sconti = Nominato(new QCheckBox(QStringLiteral("Visualizza scontistica"), this),
                        QStringLiteral("StSconti"));
    m_intest = Nominato(new QLineEdit(this), QStringLiteral("TxtIntest"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(barra);
    l->addWidget(Nominato(new QLabel(QStringLiteral("Menu stampa relazioni"), this),
                          QStringLiteral("Label1")));
    l->addLayout(g);
    l->addLayout(tipi);
    l->addWidget(m_sconti);
    l->addWidget(new QLabel(QStringLiteral("Intestazione della stampa..."), this));
    l->addWidget(m_intest);
    l->addStretch();
    resize(600, 420);
}

void FFornCli::Form_Load()
{
    db::Database& db = common::DbPrincipale;
    const QList<VoceLista> ditte =
        LeggiVoci(db, QStringLiteral("SELECT COD, RAGSOC FROM FORNIT ORDER BY RAGSOC"),
                  QStringLiteral("COD"), QStringLiteral("RAGSOC"));
    riempi(m_forn, ditte);
    riempi(m_age, LeggiVoci(db, QStringLiteral("SELECT CODAGE, RAGSOC FROM AGENTI ORDER BY RAGSOC"),
                            QStringLiteral("CODAGE"), QStringLiteral("RAGSOC")));
    // Categories and zones have no separate code here: the name is also the key, so testo and
    // valore are equal for them, while firms and agents are compared by code.
    riempi(m_cat, LeggiVoci(db, QStringLiteral("SELECT CATEGORIA FROM CATEG ORDER BY CATEGORIA"),
                            QStringLiteral("CATEGORIA"), QStringLiteral("CATEGORIA")));
    riempi(m_zona, LeggiVoci(db, QStringLiteral("SELECT DESCR FROM ZONE ORDER BY DESCR"),
                             QStringLiteral("DESCR"), QStringLiteral("DESCR")));
    common::CentraForm(*this);
    // Kept for showEvent, since the window is not yet shown here; the message appears first, then
    // the dialog opens and closes itself.
    m_nessunaDitta = ditte.isEmpty();
    if (m_nessunaDitta)
        ui::prompter().msgBox(QString::fromLatin1(kMsgNessunFornitore), ui::vbInformation);
    else
        m_forn->setCurrentIndex(0);
    // The first entry takes the category from the client-firm relation, which is value 0 of
    // tipoCategoria.
    m_tipoCat->setCurrentIndex(0);
    m_tipo[0]->setChecked(true);
    m_intest->setEnabled(true);
    m_sconti->setEnabled(true);
}

void FFornCli::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A zero timer puts the close off until control is back in the event loop, after the dialog
    // has finished being shown.
    if (m_nessunaDitta)
        QTimer::singleShot(0, this, &QWidget::close);
}

void FFornCli::Stampa()
{
    SceltaFFornCli s;
    s.ditta = letta(m_chkSel, m_forn);
    s.agente = letta(m_checkAge, m_age);
    s.zona = letta(m_checkZona, m_zona);
    s.provinciaAttiva = m_chkProv->isChecked();
    s.provincia = m_prov->text();
    s.categoria = letta(m_checkCat, m_cat);
    s.tipoCategoria = m_tipoCat->currentIndex() == 1 ? 1 : 0;
    // The list print is the fallback when neither of the other two buttons is checked.
    s.tipo = m_tipo[1]->isChecked()   ? TipoStampaFFornCli::Etichette
             : m_tipo[2]->isChecked() ? TipoStampaFFornCli::Dettaglio
                                      : TipoStampaFFornCli::Tabulato;
    s.sconti = m_sconti->isChecked();
    s.intestazione = m_intest->text();
    // The firm combo is not in this table: with no firm recorded showEvent closes the window.
    const struct { const QCheckBox* chk; const QComboBox* combo; const char* nome; } liste[] = {
        {m_checkAge, m_age, "Agente"}, {m_checkZona, m_zona, "Zona"},
        {m_checkCat, m_cat, "Categoria"}};
    for (const auto& l : liste) {
        FiltroScelto f{QString::fromLatin1(l.nome), l.chk->isChecked(), std::nullopt};
        // A list with entries is represented by a blank VoceLista and an empty list by no value,
        // so the check learns whether there is something to choose from, not what is chosen.
        if (l.combo->count() > 0)
            f.voce = VoceLista{};
        if (const auto msg = FiltroSenzaVoci({&f})) {
            ui::prompter().msgBox(*msg, ui::vbInformation);
            return;
        }
    }
    const EsitoStampa esito = StampaConAttesa(this, [&] { return StampaFFornCli(s); });
    // A failure with aperto false gets no message here; only one with aperto set is reported.
    if (!esito.ok && esito.aperto)
        ui::prompter().msgBox(QString::fromLatin1(kMsgErroreReportRelazioni), ui::vbCritical);
}

}  // namespace ordivo::statistics
