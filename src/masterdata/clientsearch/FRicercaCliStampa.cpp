// The print-options frame: field lists, saved layout and the prints through the report window.
#include "masterdata/clientsearch/FRicercaCliStampa.h"

#include "reports/FpreviewReport.h"
#include "reports/ReportViewer.h"

#include "common/clsControlloInsTxt.h"

#include "platform/report/ReportDocument.h"
#include "platform/settings/UserStore.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace ordivo::masterdata {

FRicercaCliStampa::FRicercaCliStampa(const db::Recordset& risultato, QWidget* parent)
    : QGroupBox(QStringLiteral("Gestione Stampa Lista Clienti"), parent),
      m_liste(CampiDisponibili(risultato))
{
    setObjectName(QStringLiteral("FrmStampa"));
    auto* g = new QGridLayout(this);
    m_cmbTipoStampa = new QComboBox(this);
    m_cmbTipoStampa->setObjectName(QStringLiteral("cmbTipoStampa"));
    m_cmbTipoStampa->addItems({QStringLiteral("Standard"), QStringLiteral("Personalizzata"),
                               QStringLiteral("Etichette (70 X 36)")});
    g->addWidget(new QLabel(QStringLiteral("Tipo Stampa"), this), 0, 0);
    g->addWidget(m_cmbTipoStampa, 0, 1);
    auto* gruppo = new QButtonGroup(this);
    const char* opzioni[] = {"Includi stato", "Includi contatti", "Includi destinazioni"};
    for (int i = 0; i < 3; ++i) {
        m_chkEtic[i] = new QRadioButton(QString::fromUtf8(opzioni[i]), this);
        m_chkEtic[i]->setObjectName(QStringLiteral("ChkEtic%1").arg(i));
        gruppo->addButton(m_chkEtic[i]);
        g->addWidget(m_chkEtic[i], 0, 2 + i);
    }
    const char* etichette[] = {"Ordina per", "e per"};
    for (int i = 0; i < 2; ++i) {
        m_cmbOrd[i] = new QComboBox(this);
        m_cmbOrd[i]->setObjectName(QStringLiteral("cmbOrd%1").arg(i));
        for (const ColonnaRisultato& c : ColonneRisultato())
            m_cmbOrd[i]->addItem(QString::fromUtf8(c.didascalia));
        g->addWidget(new QLabel(QString::fromUtf8(etichette[i]), this), 1, i * 2);
        g->addWidget(m_cmbOrd[i], 1, i * 2 + 1);
    }
    m_txtIntest = new QLineEdit(this);
    m_txtIntest->setObjectName(QStringLiteral("TxtIntest"));
    (new common::clsControlloInsTxt(m_txtIntest))->InizializzaTxt(m_txtIntest);
    g->addWidget(new QLabel(QStringLiteral("Intestazione Report"), this), 2, 0);
    g->addWidget(m_txtIntest, 2, 1, 1, 4);
    g->addWidget(creaCampi(), 3, 0, 1, 5);
    const char* ok[] = {"&Ok", "&Annulla"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(ok[i]), this);
        b->setObjectName(QStringLiteral("PulsStampa%1").arg(i));
        connect(b, &QPushButton::clicked, this, [this, i] { PulsStampa_Click(i); });
        g->addWidget(b, 4, 3 + i);
    }
    connect(m_cmbTipoStampa, &QComboBox::activated, this, [this] { cmbTipoStampa_Click(); });
    riempiListe();
    cmbTipoStampa_Click();
}

QWidget* FRicercaCliStampa::creaCampi()
{
    auto* box = new QWidget(this);
    auto* g = new QGridLayout(box);
    const char* titoli[] = {"Campi Stampati", "Campi Disponibili"};
    for (int i = 0; i < 2; ++i) {
        m_lvw[i] = new QListWidget(box);
        m_lvw[i]->setObjectName(QStringLiteral("Lvw%1").arg(i));
        m_lvw[i]->setToolTip(QString::fromUtf8(titoli[i]));
    }
    connect(m_lvw[0], &QListWidget::currentRowChanged, this, [this](int r) { m_liste.selezionaStampato(r); });
    connect(m_lvw[1], &QListWidget::currentRowChanged, this, [this](int r) { m_liste.selezionaDisponibile(r); });
    m_lvw[0]->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_lvw[0], &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (m_liste.selStampato() < 0) return;
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("MnPuLista"));
        QAction* su = menu.addAction(QStringLiteral("Sposta sù"));
        QAction* giu = menu.addAction(QStringLiteral("Sposta giù"));
        QAction* scelta = menu.exec(m_lvw[0]->mapToGlobal(p));
        if (scelta == su) m_liste.SpostaSu();
        else if (scelta == giu) m_liste.SpostaGiu();
        riempiListe();
    });
    const char* tips[] = {"", "", "Salva Impostazioni Stampa Personalizzata"};
    const char* testi[] = {"<", ">", "Salva"};
    for (int i = 0; i < 3; ++i) {
        m_pulsTrasf[i] = new QPushButton(QString::fromUtf8(testi[i]), box);
        m_pulsTrasf[i]->setObjectName(QStringLiteral("PulsTrasf%1").arg(i));
        m_pulsTrasf[i]->setToolTip(QString::fromUtf8(tips[i]));
        connect(m_pulsTrasf[i], &QPushButton::clicked, this, [this, i] { PulsTrasf_Click(i); });
        g->addWidget(m_pulsTrasf[i], i, 1);
    }
    auto* aggiuntivi = new QLabel(QStringLiteral("Campi Aggiuntivi"), box);
    g->addWidget(aggiuntivi, 0, 0);
    g->addWidget(m_lvw[0], 1, 0, 3, 1);
    g->addWidget(m_lvw[1], 1, 2, 3, 1);
    return box;
}

void FRicercaCliStampa::riempiListe()
{
    const QList<VoceCampoStampa>* voci[] = {&m_liste.stampati(), &m_liste.disponibili()};
    const int sel[] = {m_liste.selStampato(), m_liste.selDisponibile()};
    for (int i = 0; i < 2; ++i) {
        const QSignalBlocker blocca(m_lvw[i]);
        m_lvw[i]->clear();
        for (const VoceCampoStampa& v : *voci[i]) m_lvw[i]->addItem(v.testo);
        m_lvw[i]->setCurrentRow(sel[i]);
        if (sel[i] >= 0) m_lvw[i]->scrollToItem(m_lvw[i]->item(sel[i]));
    }
}

void FRicercaCliStampa::cmbTipoStampa_Click()
{
    const int tipo = m_cmbTipoStampa->currentIndex();
    const bool personalizzata = tipo == int(TipoStampa::Personalizzata);
    for (QListWidget* l : m_lvw) {
        l->setEnabled(personalizzata);
        QPalette p = l->palette();
        p.setColor(QPalette::Base, personalizzata ? QColor(255, 224, 192) : QColor(192, 192, 192));
        l->setPalette(p);
    }
    for (QPushButton* b : m_pulsTrasf) b->setEnabled(personalizzata);
    m_chkEtic[0]->setVisible(tipo == int(TipoStampa::Etichette));
    m_chkEtic[1]->setVisible(tipo != int(TipoStampa::Personalizzata));
    m_chkEtic[2]->setVisible(tipo == int(TipoStampa::Standard));
}

void FRicercaCliStampa::PulsTrasf_Click(int indice)
{
    if (indice == 0) m_liste.Aggiungi();
    else if (indice == 1) m_liste.Rimuovi();
    else if (ui::prompter().msgBox(QStringLiteral("Salvare le attuali impostazioni di stampa ?"),
                                   ui::vbYesNo | ui::vbInformation) == ui::vbYes) {
        settings::UserStore store = settings::UserStore::forCurrentUser();
        SalvaLayoutStampa(store, m_liste, ordinamento());
    }
    riempiListe();
}

void FRicercaCliStampa::CaricaLayoutStampa()
{
    const OrdinamentoStampa o =
        masterdata::CaricaLayoutStampa(settings::UserStore::forCurrentUser(), m_liste);
    m_cmbOrd[0]->setCurrentIndex(o.primo.value_or(-1));
    m_cmbOrd[1]->setCurrentIndex(o.secondo.value_or(-1));
    riempiListe();
}

void FRicercaCliStampa::Mostra(bool conRighe)
{
    if (conRighe && m_txtIntest->text().isEmpty()) m_txtIntest->setText(QStringLiteral("Elenco clienti ..."));
    show();
    raise();
}

OrdinamentoStampa FRicercaCliStampa::ordinamento() const
{
    OrdinamentoStampa o;
    if (m_cmbOrd[0]->currentIndex() >= 0) o.primo = m_cmbOrd[0]->currentIndex();
    if (m_cmbOrd[1]->currentIndex() >= 0) o.secondo = m_cmbOrd[1]->currentIndex();
    return o;
}

OpzioneStampa FRicercaCliStampa::opzione() const
{
    if (m_chkEtic[0]->isChecked()) return OpzioneStampa::Stato;
    if (m_chkEtic[1]->isChecked()) return OpzioneStampa::Contatti;
    if (m_chkEtic[2]->isChecked()) return OpzioneStampa::Destinazioni;
    return OpzioneStampa::Nessuna;
}

void FRicercaCliStampa::PulsStampa_Click(int indice)
{
    if (indice == 1) {
        hide();
        if (chiuso) chiuso();
        return;
    }
    ui::WaitCursor attesa;
    if (caricaClienti) caricaClienti();
    const auto tipo = static_cast<TipoStampa>(m_cmbTipoStampa->currentIndex());
    const ReportStampa file = ReportPerTipo(tipo, opzione());
    reports::FpreviewReport& p = reports::FpreviewReport::instance();
    const std::shared_ptr<report::ReportDocument> rpt = p.Apri(file.file, QStringLiteral("FILTRODOC|"));
    if (!rpt) return;
    if (!file.sottoReport.isEmpty()) p.AgganciaSottoReport(file.sottoReport, QString());
    if (tipo == TipoStampa::Etichette) {
        const auto vero = [](bool b) { return b ? QStringLiteral("'True'") : QStringLiteral("'False'"); };
        p.Rpt_AssegnaFormula(QStringLiteral("Ext_StampaStato"), vero(m_chkEtic[0]->isChecked()));
        p.Rpt_AssegnaFormula(QStringLiteral("Ext_StampaContatto"), vero(m_chkEtic[1]->isChecked()));
    }
    if (tipo == TipoStampa::Personalizzata) CreaStampaPersonalizzata(rpt->layout(), m_liste.stampati());
    p.Rpt_AssegnaFormula(QStringLiteral("Ext_Titolo"), TitoloEsterno(m_txtIntest->text()));
    p.Rpt_Titolo(QStringLiteral("Stampa clienti"));
    for (const QString& campo : CampiOrdinamento(ordinamento())) p.Rpt_AggiungiCampoOrdinamento(campo, 0);
    if (auto* albero = p.CrVW() ? p.CrVW()->findChild<QTreeWidget*>() : nullptr) albero->hide();
    p.Mostra();
}

}  // namespace ordivo::masterdata
