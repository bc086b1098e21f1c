// The client totals window.
#include "statistics/sales/TotVF.h"

#include "statistics/frame/StatisticsFrame.h"

#include "common/ProgramState.h"

#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/UnhandledError.h"
#include "platform/vb/Clock.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ordivo::statistics {

namespace {

// Column names as the window's control arrays, and the totals box of each.
constexpr const char* kColonne[10][2] = {
    {"Mesi1", "Text1"},  {"Scost2", "Td2"}, {"MesiT1", "Text4"}, {"ScostT2", "Tdt2"},
    {"Mesi2", "Text2"},  {"Scost1", "Td1"}, {"MesiT2", "Text5"}, {"ScostT1", "Tdt1"},
    {"Mesi3", "Text3"},  {"MesiT3", "Text6"},
};
// The entry at index 12 labels the totals row, so the array index is also the row index used in
// m_celle.
constexpr const char* kMesi[13] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",
                                   "Giugno",  "Luglio",   "Agosto",    "Settembre", "Ottobre",
                                   "Novembre", "Dicembre", "TOTALI"};

}  // namespace

TotVF& TotVF::instance() { return ui::SharedInstance<TotVF>::get(); }

// The document type and client code must be stored before Form_Load runs, because it builds the
// captions and reads the documents from them. exec() then blocks until the window is closed.
void TotVF::Apri(const QString& pTipoDoc, const QString& /*pValuta*/, const QString& pcodcli)
{
    TotVF& w = instance();
    w.m_tipo = pTipoDoc;
    w.m_codcli = pcodcli;
    w.Form_Load();
    w.exec();
}

TotVF::TotVF()
{
    setObjectName(QStringLiteral("TotVF"));
    // Qt deletes the dialog once it has been closed, so the reference Apri holds must not be used
    // after exec() returns.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* griglia = new QGridLayout;
    const char* intestazioni[6] = {"Label1", "Label4", "Label2", "Label5", "Label3", "Label6"};
    // Grid column 0 holds the month names, so cell column c sits in grid column c + 1. The heading
    // at grid column 3, for instance, stands over cell columns 2 and 3, the all-firms amount and
    // its change.
    const int colonnaIntestazione[6] = {1, 3, 5, 7, 9, 10};
    for (int i = 0; i < 6; ++i) {
        m_label[i] = Nominato(new QLabel(this), QString::fromLatin1(intestazioni[i]));
        griglia->addWidget(m_label[i], 0, colonnaIntestazione[i], 1, i == 5 ? 1 : 2);
    }
    m_label[1]->setText(QStringLiteral(" in totale          %"));
    m_label[3]->setText(QStringLiteral(" in totale          %"));
    m_label[5]->setText(QStringLiteral(" in totale"));
    for (int r = 0; r < 13; ++r) {
        griglia->addWidget(Nominato(new QLabel(QString::fromLatin1(kMesi[r]), this),
                                    QStringLiteral("LabelMesi(%1)").arg(r)),
                           r + 1, 0);
        for (int c = 0; c < 10; ++c) {
            auto* e = new QLineEdit(this);
            e->setReadOnly(true);
            e->setAlignment(Qt::AlignRight);
            // Month cells are named from 1 although rows count from 0: column 0 gives Mesi1(1) for
            // January up to Mesi1(12) for December, while its totals cell is plain Text1.
            e->setObjectName(r < 12 ? QStringLiteral("%1(%2)").arg(QLatin1String(kColonne[c][0])).arg(r + 1)
                                    : QString::fromLatin1(kColonne[c][1]));
            m_celle[c][r] = e;
            griglia->addWidget(e, r + 1, c + 1);
        }
    }
    m_combo = Nominato(new QComboBox(this), QStringLiteral("DBCombo1"));
    auto* sempre = new QRadioButton(this);
    sempre->setChecked(true);  // the firm list is always the current choice
    sempre->hide();
    m_ditta = new FiltroLista(sempre, m_combo, this);
    // activated is emitted for a choice made by the user, not when code fills the list or sets its
    // index. Loading the firms therefore triggers no calculation here, and Form_Load has to start
    // the first one itself.
    connect(m_combo, &QComboBox::activated, this, [this] {
        CalcolaTotali();
        MostraTotali();
    });
    m_option[0] = Nominato(new QRadioButton(QStringLiteral("Conteggio anni precedenti su intero anno"), this),
                           QStringLiteral("Option1(0)"));
    m_option[1] = Nominato(
        new QRadioButton(QStringLiteral("Conteggio anni precedenti su  stesso periodo anno attuale"), this),
        QStringLiteral("Option1(1)"));
    m_option[0]->setChecked(true);
    // clicked likewise ignores setChecked, so the default set just above runs no query while the
    // window is still being built.
    for (QRadioButton* o : m_option)
        connect(o, &QRadioButton::clicked, this, [this] {
            CalcolaTotali();
            MostraTotali();
        });
    auto* chiudi = Nominato(new QPushButton(QStringLiteral("Chiudi"), this), QStringLiteral("Command2"));
    connect(chiudi, &QPushButton::clicked, this, &QWidget::close);

    auto* testa = new QHBoxLayout;
    testa->addWidget(Nominato(new QLabel(QStringLiteral("Ditta:"), this), QStringLiteral("Labeld")));
    testa->addWidget(m_combo, 1);
    auto* piede = new QHBoxLayout;
    piede->addWidget(m_option[0]);
    piede->addWidget(m_option[1]);
    piede->addStretch();
    piede->addWidget(chiudi);
    auto* l = new QVBoxLayout(this);
    l->addLayout(testa);
    l->addLayout(griglia);
    l->addLayout(piede);
}

void TotVF::Form_Load()
{
    const SorgenteTotVF s = SorgentePerTipo(m_tipo);
    setWindowTitle(s.caption);
    // The year is fixed when the window loads. The headings and every later recalculation use this
    // same value, so columns and captions stay in step while the window is open.
    m_anno = vb::today().year();
    m_label[0]->setText(IntestazioneAnno(m_tipo, m_anno));
    m_label[2]->setText(IntestazioneAnno(m_tipo, m_anno - 1));
    m_label[4]->setText(IntestazioneAnno(m_tipo, m_anno - 2));
    ui::runReportingError(
        [&] {
            m_ditta->carica(LeggiVoci(common::DbPrincipale,
                                      QStringLiteral("SELECT * FROM FORNIT ORDER BY RAGSOC"),
                                      QStringLiteral("COD"), QStringLiteral("RAGSOC")));
        },
        ui::prompter());
    // The firm list has to be loaded first, because CalcolaTotali reads its current entry.
    // MostraTotali comes last, since it only displays what CalcolaTotali has left in m_totali.
    CalcolaTotali();
    MostraTotali();
}

// Reads the client's documents again on every call, sums them into m_totali and writes the twelve
// month rows. Row 12 is left to MostraTotali, so callers run the two in this order.
void TotVF::CalcolaTotali()
{
    const auto voce = m_ditta->corrente();
    const bool stessoPeriodo = m_option[1]->isChecked();
    ui::runReportingError(
        [&] {
            // The statistics:: prefix is needed because the member of the same name hides the free
            // function. m_totali is assigned only after reading and summing have both finished, so
            // an exception in either leaves it as it was. With no current firm an empty key is
            // passed, and the firm columns then stay at zero.
            m_totali = statistics::CalcolaTotali(
                LeggiDocumentiTotVF(common::DbPrincipale, m_tipo, m_codcli, m_anno),
                voce ? voce->chiave : QString(), m_anno, vb::today(), stessoPeriodo);
        },
        ui::prompter());
    const TotaliTotVF& t = m_totali;
    // Each change column compares a year with the one before it. If the firm has 150 in March this
    // year and 120 last March, column 1 shows (150 - 120) * 100 / 120 = 25. The oldest year has
    // amounts only, as no earlier year is loaded to compare it with.
    for (int m = 0; m < 12; ++m) {
        m_celle[0][m]->setText(TestoImporto(t.ditta[0][m]));
        m_celle[1][m]->setText(TestoScostamento(t.ditta[0][m], t.ditta[1][m]));
        m_celle[2][m]->setText(TestoImporto(t.tutte[0][m]));
        m_celle[3][m]->setText(TestoScostamento(t.tutte[0][m], t.tutte[1][m]));
        m_celle[4][m]->setText(TestoImporto(t.ditta[1][m]));
        m_celle[5][m]->setText(TestoScostamento(t.ditta[1][m], t.ditta[2][m]));
        m_celle[6][m]->setText(TestoImporto(t.tutte[1][m]));
        m_celle[7][m]->setText(TestoScostamento(t.tutte[1][m], t.tutte[2][m]));
        m_celle[8][m]->setText(TestoImporto(t.ditta[2][m]));
        m_celle[9][m]->setText(TestoImporto(t.tutte[2][m]));
    }
}

// Fills row 12 from the yearly totals. The percentages are worked out from the totals themselves,
// not by adding or averaging the monthly percentages above them, which would give a different
// figure.
void TotVF::MostraTotali()
{
    const TotaliTotVF& t = m_totali;
    m_celle[0][12]->setText(TestoImporto(t.totDitta[0]));
    m_celle[4][12]->setText(TestoImporto(t.totDitta[1]));
    m_celle[8][12]->setText(TestoImporto(t.totDitta[2]));
    m_celle[2][12]->setText(TestoImporto(t.totTutte[0]));
    m_celle[6][12]->setText(TestoImporto(t.totTutte[1]));
    m_celle[9][12]->setText(TestoImporto(t.totTutte[2]));
    m_celle[7][12]->setText(TestoScostamento(t.totTutte[1], t.totTutte[2]));
    m_celle[3][12]->setText(TestoScostamento(t.totTutte[0], t.totTutte[1]));
    m_celle[5][12]->setText(TestoScostamento(t.totDitta[1], t.totDitta[2]));
    m_celle[1][12]->setText(TestoScostamento(t.totDitta[0], t.totDitta[1]));
}

}  // namespace ordivo::statistics
