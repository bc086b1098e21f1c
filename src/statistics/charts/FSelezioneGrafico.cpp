// The chart builder window.
#include "statistics/charts/FSelezioneGrafico.h"

#include "statistics/charts/Fgrafici.h"
#include "statistics/frame/StatisticsFrame.h"

#include "common/ApriGuida.h"
#include "common/CentraForm.h"
#include "common/ComandiScheda.h"
#include "common/ProgramState.h"
#include "common/ctlSelDate.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/UnhandledError.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::statistics {

namespace {

// Collects the choices for a chart and hands Fgrafici either a statement or a list of rows. Apri
// takes the shared window, fills it through Form_Load and runs it modally. The GeneraGrafico
// button picks a generator by Modo, and each generator reads the controls into one SceltaGrafico
// through Scelta, from which the statement is built. The cross-tab and chronological generators
// ask Conferma first, while the first-N one checks its number and runs its query itself.
// OptSel_Click and CmbGrp_Click keep the controls in step with the mode and grouping.
const QList<common::TastoScheda> kToolbarGrafici = {
    {"GeneraGrafico", "Genera grafico", "Genera grafico"},
    {"Help", "Help", ""},
    {"Exit", "Exit", ""},
};

constexpr char kGuidaGrafici[] = "grafici.htm";

}  // namespace

FSelezioneGrafico& FSelezioneGrafico::instance()
{
    return ui::SharedInstance<FSelezioneGrafico>::get();
}

void FSelezioneGrafico::Apri()
{
    FSelezioneGrafico& w = instance();
    w.Form_Load();
    // The attribute WA_DeleteOnClose has exec delete the window when it closes, so w is dead after
    // this line and nothing may be read from it.
    w.exec();
}

FSelezioneGrafico::FSelezioneGrafico()
{
    setObjectName(QStringLiteral("FSelezioneGrafico"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Selezione grafici"));
    QToolBar* barra = common::createKeyedToolbar(
        this, kToolbarGrafici, [](const QString&) { return true; },
        [this](const QString& chiave) { Toolbar1_ButtonClick(chiave); });
    barra->setObjectName(QStringLiteral("Toolbar1"));

    auto combo = [this](const char* nome) {
        return Nominato(new QComboBox(this), QString::fromLatin1(nome));
    };
    auto* frmSel = new QGroupBox(this);
    auto* docs = new QButtonGroup(this);
    auto* lsel = new QGridLayout(frmSel);
    lsel->addWidget(new QLabel(QStringLiteral("Analizza"), frmSel), 0, 0);
    const char* const tipi[] = {"Offerte", "Ordini", "Fatture"};
    for (int i = 0; i < 3; ++i) {
        OptTipoDoc[i] = Nominato(new QRadioButton(QString::fromLatin1(tipi[i]), frmSel),
                                 QStringLiteral("OptTipoDoc%1").arg(i));
        docs->addButton(OptTipoDoc[i], i);
        lsel->addWidget(OptTipoDoc[i], 0, i + 1);
    }
    OptTipoDoc[1]->setChecked(true);
    SelDate = Nominato(new common::ctlSelDate(frmSel), QStringLiteral("ctlSelDate"));
    lsel->addWidget(SelDate, 1, 0, 1, 4);

    auto* frmOpt = new QGroupBox(this);
    auto* modi = new QButtonGroup(this);
    auto* lopt = new QHBoxLayout(frmOpt);
    const char* const nomi[] = {"Cronologico", "A campi incrociati", "Primi N"};
    for (int i = 0; i < 3; ++i) {
        OptSel[i] = Nominato(new QRadioButton(QString::fromLatin1(nomi[i]), frmOpt),
                             QStringLiteral("OptSel%1").arg(i));
        modi->addButton(OptSel[i], i);
        lopt->addWidget(OptSel[i]);
        // The clicked signal comes from the user and not from setChecked, which is why
        // CaricaOpzioni has to call OptSel_Click itself after checking the first option.
        connect(OptSel[i], &QRadioButton::clicked, this, [this] { OptSel_Click(); });
    }

    CmbTipoOp = combo("CmbTipoOp");
    cmbGrandezza = combo("cmbGrandezza");
    cmbRiep = combo("cmbRiep");
    CmbGrp = combo("CmbGrp");
    // Like clicked above, activated is silent when setCurrentIndex changes the row, so filling the
    // combo does not run the handler.
    connect(CmbGrp, qOverload<int>(&QComboBox::activated), this, [this] { CmbGrp_Click(); });
    txtNRec = Nominato(new QLineEdit(QStringLiteral("10"), this), QStringLiteral("txtNRec"));
    udNRec = Nominato(new QSpinBox(this), QStringLiteral("udNRec"));
    udNRec->setRange(1, kPrimiNMassimo);
    udNRec->setSingleStep(1);
    udNRec->setValue(10);
    udNRec->setFixedWidth(20);
    // The copy goes one way, from spin box to text. A number typed into txtNRec leaves the spin
    // box where it was: with 50 typed and the spin box still at 10, one step up writes 11. The
    // text is what GeneraGraficoPrimiN reads.
    connect(udNRec, qOverload<int>(&QSpinBox::valueChanged), this,
            [this](int v) { txtNRec->setText(QString::number(v)); });
    LDescr5 = Nominato(new QLabel(QStringLiteral("Considera i primi"), this),
                       QStringLiteral("LDescr5"));
    CheckDitta = Nominato(new QCheckBox(QStringLiteral("Solo dati della ditta:"), this),
                          QStringLiteral("CheckDitta"));
    DBCombo1 = combo("DBCombo1");
    Ditta = new FiltroLista(CheckDitta, DBCombo1, this);
    Lstato = Nominato(new QLabel(QStringLiteral("Generazione grafico in corso... attendere"), this),
                      QStringLiteral("Lstato"));
    Lstato->hide();

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Tipo operazione"), this), 0, 0);
    g->addWidget(CmbTipoOp, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("di"), this), 0, 2);
    g->addWidget(cmbGrandezza, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Raggruppa per"), this), 1, 0);
    g->addWidget(CmbGrp, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Riepiloga per"), this), 1, 2);
    g->addWidget(cmbRiep, 1, 3);
    auto* n = new QHBoxLayout;
    n->addWidget(LDescr5);
    n->addWidget(txtNRec);
    n->addWidget(udNRec);
    g->addLayout(n, 2, 0, 1, 2);
    g->addWidget(CheckDitta, 3, 0);
    g->addWidget(DBCombo1, 3, 1, 1, 3);

    auto* l = new QVBoxLayout(this);
    l->addWidget(barra);
    l->addWidget(Nominato(new QLabel(QStringLiteral("Menu genera grafico"), this),
                          QStringLiteral("Label1")));
    l->addWidget(frmSel);
    l->addWidget(frmOpt);
    l->addLayout(g);
    l->addWidget(Lstato);
    l->addStretch(1);
    resize(620, 460);
}

void FSelezioneGrafico::Form_Load()
{
    common::CentraForm(*this);
    CaricaOpzioni();
    Ditta->carica(LeggiVoci(common::DbPrincipale,
                            QStringLiteral("select COD, RAGSOC FROM FORNIT ORDER BY RAGSOC"),
                            QStringLiteral("COD"), QStringLiteral("RAGSOC")));
    AvvisoUtenteLimitato();
}

void FSelezioneGrafico::CaricaOpzioni()
{
    // Each combo is filled in the order of its table, because Scelta passes on only the row index
    // and the statement builders look the row up again by it. Sorting or skipping entries here
    // would chart something other than the text shown. Clearing first keeps a second load from
    // doubling the entries.
    CmbTipoOp->clear();
    for (const OperazioneGrafico& o : Operazioni())
        CmbTipoOp->addItem(o.testo);
    CmbTipoOp->setCurrentIndex(0);
    cmbGrandezza->clear();
    // A restricted user gets a shorter list, so the same index can mean another measure. Scelta
    // therefore copies the same login flag beside the index.
    for (const GrandezzaGrafico& m : Grandezze(common::Login.UtenteLimitato))
        cmbGrandezza->addItem(m.testo);
    cmbGrandezza->setCurrentIndex(0);
    CmbGrp->clear();
    for (const VoceRaggruppamento& r : Raggruppamenti())
        CmbGrp->addItem(r.Descrizione);
    CmbGrp->setCurrentIndex(0);
    cmbRiep->clear();
    for (const VoceRiepilogo& r : Riepiloghi())
        cmbRiep->addItem(r.Descrizione);
    // The constant is an index into Riepiloghi, so the two must change together if that table is
    // reordered.
    cmbRiep->setCurrentIndex(kRiepilogoMese);
    const QDate oggi = vb::today();
    // The period starts as 1 January of the current year up to today, in day/month/year text.
    // Scelta reads it back under number 1.
    SelDate->Inizializza({QStringLiteral("Data documento"),
                          QStringLiteral("01/01/") + QString::number(oggi.year()),
                          oggi.toString(QStringLiteral("dd/MM/yyyy"))});
    SelDate->setSelezionata(1, true);
    OptSel[0]->setChecked(true);
    CmbGrp_Click();
    // OptSel_Click must come last, because both handlers set CheckDitta and only this one
    // considers the mode. With the first grouping, Fornitori, CmbGrp_Click disables the box, and
    // this call enables it again for the chronological mode.
    OptSel_Click();
}

ModoGrafico FSelezioneGrafico::Modo() const
{
    if (OptSel[1]->isChecked())
        return ModoGrafico::Incrociato;
    if (OptSel[2]->isChecked())
        return ModoGrafico::PrimiN;
    // Chronological is also the answer when no option is checked, so there is no undefined mode.
    return ModoGrafico::Cronologico;
}

void FSelezioneGrafico::OptSel_Click()
{
    const ModoGrafico m = Modo();
    const bool primi = m == ModoGrafico::PrimiN;
    txtNRec->setVisible(primi);
    udNRec->setVisible(primi);
    LDescr5->setVisible(primi);
    // The first-N statement has no period unit and the chronological one no grouping, so the
    // unused combo is disabled. It keeps its row, which Scelta still reads.
    cmbRiep->setEnabled(!primi);
    CmbGrp->setEnabled(m != ModoGrafico::Cronologico);
    CheckDitta->setEnabled(DittaAbilitata(m, CmbGrp->currentIndex()));
}

void FSelezioneGrafico::CmbGrp_Click()
{
    // The mode need not be tested here, since CmbGrp is disabled in the chronological mode and the
    // user cannot change it there. Grouping by firm while keeping a single firm would leave one
    // group.
    CheckDitta->setEnabled(CmbGrp->currentIndex() != kRaggruppamentoFornitori);
}

SceltaGrafico FSelezioneGrafico::Scelta() const
{
    SceltaGrafico s;
    s.modo = Modo();
    // Orders are the fallback when neither of the other two options is checked, in line with the
    // constructor's default.
    s.documento = OptTipoDoc[0]->isChecked()   ? DocumentoGrafico::Offerte
                  : OptTipoDoc[2]->isChecked() ? DocumentoGrafico::Fatture
                                               : DocumentoGrafico::Ordini;
    s.operazione = CmbTipoOp->currentIndex();
    s.grandezza = cmbGrandezza->currentIndex();
    s.raggruppamento = CmbGrp->currentIndex();
    s.riepilogo = cmbRiep->currentIndex();
    s.periodoSpuntato = SelDate->Selezionata(1);
    s.inizio = SelDate->DataIni(1);
    s.fine = SelDate->DataFine(1);
    // A tick set earlier still counts while the box is disabled.
    if (CheckDitta->isChecked()) {
        // A tick without a current list row means no firm filter, so the flag, code and name are
        // set together or not at all.
        if (const std::optional<VoceLista> d = Ditta->corrente()) {
            s.ditta = true;
            s.codDitta = d->chiave;
            s.nomeDitta = d->nome;
        }
    }
    s.utenteLimitato = common::Login.UtenteLimitato;
    s.codAgente = common::Login.CodAgenteUtente;
    return s;
}

void FSelezioneGrafico::Toolbar1_ButtonClick(const QString& chiave)
{
    if (chiave == u"Exit") {
        close();
        return;
    }
    if (chiave == u"Help") {
        common::ApriGuida(QString::fromLatin1(kGuidaGrafici));
        return;
    }
    if (chiave != u"GeneraGrafico")
        return;
    Lstato->show();
    // repaint draws the label at once; otherwise it would wait for the event loop, which the
    // generation below holds up.
    repaint();
    {
        ui::WaitCursor attesa;
        ui::runReportingError(
            [this] {
                switch (Modo()) {
                case ModoGrafico::Cronologico: GeneraGraficoCronologico(); break;
                case ModoGrafico::Incrociato: GeneraGraficoIncrociato(); break;
                case ModoGrafico::PrimiN: GeneraGraficoPrimiN(); break;
                }
            },
            ui::prompter());
    }
    Lstato->hide();
}

bool FSelezioneGrafico::Conferma(const SceltaGrafico& s)
{
    const std::optional<QString> domanda = DomandaGrafico(s);
    // No question counts as consent, and the message box opens only when there is one. Anything
    // but Yes stops the chart.
    return !domanda || ui::prompter().msgBox(*domanda, ui::vbInformation | ui::vbYesNo) == ui::vbYes;
}

void FSelezioneGrafico::GeneraGraficoIncrociato()
{
    const SceltaGrafico s = Scelta();
    if (!Conferma(s))
        return;
    Fgrafici::Apridati(SqlIncrociato(s), 0, 0, TestoPeriodoGrafico(s), TitoloTipo(s),
                       CmbGrp->currentText());
}

void FSelezioneGrafico::GeneraGraficoCronologico()
{
    const SceltaGrafico s = Scelta();
    if (!Conferma(s))
        return;
    Fgrafici::Apridati(SqlCronologico(s), 1, 0, TestoPeriodoGrafico(s), TitoloTipo(s), QString());
}

void FSelezioneGrafico::GeneraGraficoPrimiN()
{
    // The number is checked before the database is touched, and a refused one leaves the window
    // open for correction.
    const std::optional<int> n = LeggiPrimiN(txtNRec->text());
    if (!n) {
        ui::prompter().msgBox(QString::fromUtf8(kPrimiNNonValido), ui::vbExclamation);
        return;
    }
    const SceltaGrafico s = Scelta();
    const QList<RigaTorta> righe = RighePrimiN(common::DbPrincipale, SqlPrimiN(s, *n));
    // Without rows the chart window is not opened and no message is given here.
    if (righe.isEmpty())
        return;
    // The title counts the rows found, not the number asked for: 10 asked with 7 groups present
    // gives "Primi 7". Jet's TOP also returns ties for the last place, so the count can exceed the
    // request.
    const int quante = static_cast<int>(righe.size());
    Fgrafici::Apridati(righe, 2, quante, TestoPeriodoGrafico(s),
                       TitoloPrimiN(quante, s.raggruppamento), SottotitoloPrimiN(s));
}

}  // namespace ordivo::statistics
