// The periodic comparison window.
#include "statistics/sales/FRaffPeriodico.h"

#include "statistics/frame/StatisticsFrame.h"

#include "common/EsisteNumeroDocumento.h"
#include "common/ProgramState.h"
#include "common/ctlSelExtra.h"
#include "schema/ArchivePaths.h"

#include "platform/settings/InstallationSettings.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/UnhandledError.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::statistics {

// Gathers the choices for comparing a period over three years and drives the print. The
// constructor builds the widgets and calls Form_Load; Apri then sets the document kind and reloads
// the grouping keys, which depend on it. m_campi holds the current keys and is shared by the group
// combos, the extra selection and the print, so a combo's index has meaning only together with the
// object that filled it. Printing reads the widgets into a SceltaRaffPeriodico, validates it,
// copies the documents to the print file and only then builds the report.
FRaffPeriodico& FRaffPeriodico::instance() { return ui::SharedInstance<FRaffPeriodico>::get(); }

void FRaffPeriodico::Apri(const QString& Tipo)
{
    FRaffPeriodico& w = instance();
    // setChecked does not emit clicked, so the keys for the chosen kind have to be loaded by the
    // explicit call that follows.
    w.m_optOF[Tipo == u"O" ? 0 : 1]->setChecked(true);
    w.InizializzaCampi();
    AvvisoUtenteLimitato();
    w.exec();
}

FRaffPeriodico::FRaffPeriodico()
{
    setObjectName(QStringLiteral("FRaffPeriodico"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Statistiche di vendita"));
    QToolBar* barra = CreaToolbarStatistiche(this, QStringLiteral("raffronti.htm"),
                                             [this] { StampaStatistica(); });
    auto* heading = Nominato(
        new QLabel(QStringLiteral("Menu raffronti - Raffronti con periodi precedenti"), this),
        QStringLiteral("Label1"));
    auto* g = new QGridLayout;
    int riga = 0;
    g->addWidget(new QLabel(QStringLiteral("Analizza su ...."), this), riga, 0);
    m_optOF[0] = Nominato(new QRadioButton(QStringLiteral("Ordinato"), this), QStringLiteral("OptOF(0)"));
    m_optOF[1] = Nominato(new QRadioButton(QStringLiteral("Fatturato"), this), QStringLiteral("OptOF(1)"));
    g->addWidget(m_optOF[0], riga, 1);
    g->addWidget(m_optOF[1], riga, 2);
    for (QRadioButton* o : m_optOF)
        connect(o, &QRadioButton::clicked, this, [this] { InizializzaCampi(); });
    ++riga;
    g->addWidget(new QLabel(QStringLiteral("Raffronta per ..."), this), riga, 0);
    m_tipoRaffr = Nominato(new QComboBox(this), QStringLiteral("CmbTipoRaffr"));
    for (const char* t : kTipiRaffronto) m_tipoRaffr->addItem(QString::fromLatin1(t));
    g->addWidget(m_tipoRaffr, riga, 1);
    g->addWidget(new QLabel(QStringLiteral("Valuta"), this), riga, 2);
    m_valuta = Nominato(new QComboBox(this), QStringLiteral("DbCmbVal"));
    g->addWidget(m_valuta, riga, 3);
    // The currency can be chosen only for the first kind of comparison. The connection is made
    // after the combo is filled, so it has not run yet and Form_Load sets the starting state.
    connect(m_tipoRaffr, &QComboBox::currentIndexChanged, this,
            [this](int i) { m_valuta->setEnabled(i == 0); });
    ++riga;
    const char* etichette[2] = {"Nel periodo dal", "al"};
    for (int i = 0; i < 2; ++i) {
        m_day[i] = Nominato(new QComboBox(this), NomeIndice("CmbDay", i));
        // A day may be typed as well as picked, so its text can be anything; VerificaRaffPeriodico
        // rejects what is no day before printing.
        m_day[i]->setEditable(true);
        for (int d = 1; d <= 31; ++d) m_day[i]->addItem(QStringLiteral("%1").arg(d, 2, 10, QChar(u'0')));
        m_mese[i] = Nominato(new QComboBox(this), NomeIndice("CmbMese", i));
        m_mese[i]->addItems(MesiRaffPeriodico());
        // activated is emitted for the user's choices only, so the indexes set by Form_Load and by
        // SistemaDate itself do not call back into it.
        connect(m_day[i], &QComboBox::activated, this, [this] { SistemaDate(); });
        connect(m_mese[i], &QComboBox::activated, this, [this] { SistemaDate(); });
        g->addWidget(new QLabel(QString::fromLatin1(etichette[i]), this), riga, 2 * i);
        auto* h = new QHBoxLayout;
        h->addWidget(m_day[i]);
        h->addWidget(m_mese[i]);
        g->addLayout(h, riga, 2 * i + 1);
    }
    ++riga;
    g->addWidget(new QLabel(QStringLiteral("negli anni"), this), riga, 0);
    m_anno = Nominato(new QComboBox(this), QStringLiteral("CmbAnno"));
    g->addWidget(m_anno, riga, 1);
    for (int i = 0; i < 2; ++i) {
        m_lAnno[i] = Nominato(new QLabel(this), NomeIndice("LAnno", i));
        g->addWidget(m_lAnno[i], riga, 2 + i);
    }
    // Must be connected before Form_Load: adding the first year already changes the index and
    // fills the labels. With 2024 chosen they show 2023 and 2022.
    connect(m_anno, &QComboBox::currentIndexChanged, this, [this] {
        const int a = m_anno->currentText().toInt();
        m_lAnno[0]->setText(QString::number(a - 1));
        m_lAnno[1]->setText(QString::number(a - 2));
    });
    ++riga;
    const char* etGrp[2] = {"Raggruppa per", "e per"};
    for (int i = 0; i < 2; ++i, ++riga) {
        g->addWidget(new QLabel(QString::fromLatin1(etGrp[i]), this), riga, 0);
        m_grp[i] = Nominato(new QComboBox(this), NomeIndice("CmbGrp", i));
        m_chkSel[i] = Nominato(new QCheckBox(QStringLiteral("Seleziona solo"), this), NomeIndice("ChkSel", i));
        m_filtro[i] = Nominato(new QComboBox(this), NomeIndice("DbCmbFiltro", i));
        m_filtro[i]->setEnabled(false);
        connect(m_chkSel[i], &QCheckBox::toggled, m_filtro[i], &QWidget::setEnabled);
        // The index is captured by value, since the loop variable is gone by the time the user
        // picks a key.
        connect(m_grp[i], &QComboBox::activated, this, [this, i] { CmbGrp_Click(i); });
        g->addWidget(m_grp[i], riga, 1);
        g->addWidget(m_chkSel[i], riga, 2);
        g->addWidget(m_filtro[i], riga, 3);
    }
    // Created without a caption, which CmbGrp_Click(0) writes from the first grouping key.
    m_intPage = Nominato(new QCheckBox(this), QStringLiteral("ChkIntPage"));
    m_dett = Nominato(new QCheckBox(QStringLiteral("Stampa con dettaglio prodotti"), this), QStringLiteral("CheckDett"));
    m_mesi = Nominato(new QCheckBox(QStringLiteral("Suddivisione mensile per importi"), this), QStringLiteral("ChkMesi"));
    m_scCassa = Nominato(new QCheckBox(QStringLiteral("Considera sconto cassa come altri sconti"), this),
                         QStringLiteral("ChkScCassa"));
    // Disabling keeps the values, so unticking the monthly option brings the earlier choices back.
    // The monthly branch of StampaRaffPeriodico does not read the detail flag.
    connect(m_mesi, &QCheckBox::toggled, this, [this](bool on) {
        m_tipoRaffr->setEnabled(!on);
        m_dett->setEnabled(!on);
    });
    m_selExtra = Nominato(new common::ctlSelExtra(this), QStringLiteral("SelExtra"));
    auto* opzioni = new QVBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{m_intPage, m_dett, m_mesi, m_scCassa})
        opzioni->addWidget(w);
    auto* l = new QVBoxLayout(this);
    l->addWidget(barra);
    l->addWidget(heading);
    l->addLayout(g);
    l->addLayout(opzioni);
    l->addWidget(m_selExtra, 1);
    resize(820, 560);
    // Comes last because it fills widgets created throughout the constructor.
    Form_Load();
}

void FRaffPeriodico::Form_Load()
{
    m_selExtra->setDatabase(common::DbPrincipale);
    // Neither document option is checked yet, so tipo() answers "F" and the invoice keys are
    // loaded; Apri loads them again for the kind it is given.
    InizializzaCampi();
    ui::runReportingError(
        [&] {
            CaricaValute(m_valuta, common::DbPrincipale,
                         QStringLiteral("SELECT * FROM VALUTE WHERE TIPO='F'"),
                         common::RicavaValutaRiferimento(common::DbPrincipale));
        },
        ui::prompter());
    const QDate oggi = vb::today();
    // Six years are offered, the current one first: in 2024 the list runs from 2024 down to 2019.
    for (int a = 0; a <= 5; ++a) m_anno->addItem(QString::number(oggi.year() - a));
    m_anno->setCurrentIndex(0);
    // The starting period runs from 1 January to today; days and months sit in their lists at
    // their number less one.
    m_day[0]->setCurrentIndex(0);
    m_mese[0]->setCurrentIndex(0);
    m_day[1]->setCurrentIndex(oggi.day() - 1);
    m_mese[1]->setCurrentIndex(oggi.month() - 1);
    m_tipoRaffr->setCurrentIndex(0);
    m_valuta->setEnabled(true);
}

QString FRaffPeriodico::tipo() const
{
    return m_optOF[0]->isChecked() ? QStringLiteral("O") : QStringLiteral("F");
}

void FRaffPeriodico::InizializzaCampi()
{
    ui::runReportingError(
        [&] {
            m_campi = CampiRaffPeriodico(common::DbPrincipale, tipo(),
                                         settings::ParametriIni.SettoreTessile);
        },
        ui::prompter());
    // If the load failed before there were any keys, an empty set takes their place, so the code
    // below can always dereference m_campi.
    if (!m_campi) m_campi = std::make_shared<common::clsCampiRagg>();
    m_selExtra->AssegnaGruppi(m_campi, true);
    for (int i = 0; i < 2; ++i) {
        m_campi->RiempiControlloSelettore(m_grp[i], true);
        // Position 0 is the firm and position 3 the client in the list built by
        // CampiRaffPeriodico. Setting an index from code does not emit activated, hence the direct
        // call to CmbGrp_Click.
        m_grp[i]->setCurrentIndex(i == 0 ? 0 : 3);
        CmbGrp_Click(i);
    }
}

// Refills the value list of one grouping key; the position in the combo is used directly as the
// key's number in m_campi.
void FRaffPeriodico::CmbGrp_Click(int i)
{
    const int n = m_grp[i]->currentIndex();
    // Covers a combo with no selection, as when the key set is empty.
    if (n < 0 || n >= m_campi->Numero_Gruppi()) return;
    m_filtro[i]->clear();
    ui::runReportingError(
        [&] {
            // Has to follow the same rule as QueryValoriGruppo, because the column is read by this
            // name from that query's result.
            const QString campo = m_campi->Tabella_Codifica(n).isEmpty() ? m_campi->Campo_Ordivo(n)
                                                                         : m_campi->Campo_Codifica(n);
            for (const VoceLista& v : LeggiVoci(common::DbPrincipale, QueryValoriGruppo(*m_campi, n),
                                                campo, campo))
                m_filtro[i]->addItem(v.nome);
        },
        ui::prompter());
    m_filtro[i]->setCurrentIndex(m_filtro[i]->count() > 0 ? 0 : -1);
    // Page breaks follow the first key alone, as StampaRaffPeriodico places them after GF1; for
    // the firm key the caption ends in "ogni ditta".
    if (i == 0)
        m_intPage->setText(QStringLiteral("Inserisci interruzioni di pagina per ogni ")
                           + m_campi->DESCR(n).toLower());
}

void FRaffPeriodico::SistemaDate()
{
    // When the start falls after the end, the end is moved onto the start: 10 March to 5 February
    // becomes 10 March to 10 March. The qualifier is needed because this method hides the free
    // function of the same name.
    if (const auto fine = statistics::SistemaDate(m_day[0]->currentText(), m_mese[0]->currentIndex(),
                                                  m_day[1]->currentText(), m_mese[1]->currentIndex(),
                                                  vb::today().year())) {
        m_day[1]->setCurrentIndex(m_day[0]->currentIndex());
        m_mese[1]->setCurrentIndex(fine->second);
    }
}

SceltaRaffPeriodico FRaffPeriodico::scelta() const
{
    SceltaRaffPeriodico s;
    s.tipo = tipo();
    // A combo with nothing selected reports -1; raising it to 0 keeps the later array and key
    // lookups in range.
    s.tipoRaffronto = std::max(0, m_tipoRaffr->currentIndex());
    s.valuta = m_valuta->currentText();
    for (int i = 0; i < 2; ++i) {
        s.giorno[i] = m_day[i]->currentText();
        s.mese[i] = std::max(0, m_mese[i]->currentIndex());
        s.gruppo[i] = std::max(0, m_grp[i]->currentIndex());
        s.seleziona[i] = m_chkSel[i]->isChecked();
        s.filtro[i] = m_filtro[i]->currentText();
        s.stagioneFiltro[i] = m_filtro[i]->currentText();
    }
    s.anno = m_anno->currentText();
    s.interruzionePagina = m_intPage->isChecked();
    s.dettaglio = m_dett->isChecked();
    s.mensile = m_mesi->isChecked();
    s.scontoCassa = m_scCassa->isChecked();
    s.filtroExtra = m_selExtra->FiltroAttivo();
    s.formulaExtra = m_selExtra->FormulaCR_Filtro();
    s.descrizioneExtra = m_selExtra->Descrizione_Filtro();
    s.utenteLimitato = common::Login.UtenteLimitato;
    s.codAgente = common::Login.CodAgenteUtente;
    return s;
}

void FRaffPeriodico::StampaStatistica()
{
    SceltaRaffPeriodico s = scelta();
    // Checked before the print file is touched, since the functions that follow use days, months
    // and year without testing them again.
    if (const auto msg = VerificaRaffPeriodico(s, vb::today().year())) {
        ui::prompter().msgBox(*msg, ui::vbCritical, QString());
        return;
    }
    StampaConAttesa(this, [&] {
        // The copy must come first, because RiempiMesi sums the rows it leaves in the print file.
        // The monthly sums are converted record by record, so only the other print needs fattore,
        // set here before StampaRaffPeriodico reads it.
        CopiaDocumenti(common::DbPrincipale, schema::scratchPath(), s);
        if (s.mensile)
            RiempiMesi(common::DbPrincipale, schema::scratchPath(), *m_campi, s);
        else
            s.fattore = common::RicavaFattoreConversione(common::DbPrincipale, s.valuta);
        return StampaRaffPeriodico(s, *m_campi);
    });
}

}  // namespace ordivo::statistics
