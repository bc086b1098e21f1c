// The week agenda window: reads the week when it opens, writes it back when it closes or prints.
#include "planning/Week.h"

#include "common/CentraForm.h"
#include "common/ProgramState.h"
#include "reports/FpreviewReport.h"

#include "platform/report/ReportDocument.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Format.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::planning {

namespace {

const QColor kGrigio(0xD0, 0xD0, 0xD0);
const QColor kGiallino(0xFF, 0xFF, 0xEE);

void mostraErrore(const std::exception& e)
{
    ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
}

}  // namespace

QString Week::Apri(const QDate& GG)
{
    Week window(GG);
    try {
        // Read before the window is shown: had a failed read still opened it, closing would write
        // seven empty boxes over the stored week.
        window.CaricaSettimana();
    } catch (const std::exception& e) {
        mostraErrore(e);
        return {};  // nothing known about the week: its marks stay as they are
    }
    common::CentraForm(window);
    window.m_t[posizioneNellaSettimana(GG)]->setFocus();
    // Blocks until the window closes. m_risposta is filled by the saves made meanwhile, so it is
    // read only afterwards.
    window.exec();
    return window.m_risposta;
}

Week::Week(const QDate& GG) : m_gg(GG), m_lunedi(lunediDellaSettimana(GG))
{
    setObjectName(QStringLiteral("Week"));
    setWindowTitle(QStringLiteral("Agenda della settimana"));
    buildControls();
    setMinimumSize(ui::twipsToPixels(9000, ui::Axis::X), ui::twipsToPixels(4000, ui::Axis::Y));
    resize(ui::twipsToPixels(12000, ui::Axis::X), ui::twipsToPixels(6000, ui::Axis::Y));
}

void Week::buildControls()
{
    auto* giorni = new QHBoxLayout;
    QVBoxLayout* colonna = nullptr;
    for (int i = 0; i < 7; ++i) {
        // Place 0 is Monday and 6 is Sunday; labels, boxes and the TestiSettimana array share this
        // index.
        const QDate giorno = m_lunedi.addDays(i);
        m_lGiorno[i] = new QLabel(vb::Format(vb::Variant::date(giorno),
                                             QStringLiteral("ddd dd/mm/yyyy")), this);
        m_lGiorno[i]->setObjectName(QStringLiteral("LGiorno%1").arg(i));
        // The day the window was opened for stands out in red.
        m_lGiorno[i]->setStyleSheet(giorno == m_gg ? QStringLiteral("color: rgb(255, 0, 0)")
                                                   : QStringLiteral("color: rgb(0, 0, 0)"));
        m_t[i] = new QPlainTextEdit(this);
        m_t[i]->setObjectName(QStringLiteral("T%1").arg(i));
        m_t[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_t[i]->setAutoFillBackground(true);
        // Connected before the week is loaded, so the texts put in by CaricaSettimana() colour
        // their boxes too.
        connect(m_t[i], &QPlainTextEdit::textChanged, this, [this, i] { coloraGiorno(i); });
        // Sunday shares Saturday's column, under it.
        if (i < 6) {
            colonna = new QVBoxLayout;
            giorni->addLayout(colonna, 1);
        }
        colonna->addWidget(m_lGiorno[i]);
        colonna->addWidget(m_t[i], 1);
        // A new box has sent no change signal yet, so its first colour is set by hand; a day that
        // stays empty keeps it.
        coloraGiorno(i);
    }
    auto* stampa = new QPushButton(QStringLiteral("Stampa"), this);
    stampa->setObjectName(QStringLiteral("Stampa"));
    auto* mnStampa = new QMenu(stampa);
    mnStampa->setObjectName(QStringLiteral("MnStampa"));
    const char* voci[] = {"Stampa settimana corrente", "Stampa mese corrente", "Stampa tutto"};
    // The place in the menu is the print type given to StampaAgenda(), so the order of the
    // captions must not change alone.
    for (int tipo = 0; tipo < 3; ++tipo)
        connect(mnStampa->addAction(QString::fromUtf8(voci[tipo])), &QAction::triggered, this,
                [this, tipo] { StampaAgenda(tipo); });
    stampa->setMenu(mnStampa);
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    chiudi->setObjectName(QStringLiteral("Chiudi"));
    // The button, the Escape key and the title bar's close all go through reject(), which calls
    // done(), where the week is saved.
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
    auto* puls = new QHBoxLayout;
    puls->addStretch(1);
    puls->addWidget(stampa);
    puls->addWidget(chiudi);
    auto* main = new QVBoxLayout(this);
    main->addLayout(giorni, 1);
    main->addLayout(puls);
}

void Week::coloraGiorno(int i)
{
    QPalette pal = m_t[i]->palette();
    // A day holding nothing but blanks is coloured as an empty one.
    pal.setColor(QPalette::Base,
                 togliSpazi(m_t[i]->toPlainText()).isEmpty() ? kGrigio : kGiallino);
    m_t[i]->setPalette(pal);
}

void Week::CaricaSettimana()
{
    // The planning:: qualifier is needed: the method of the same name hides the free function that
    // reads the table.
    const TestiSettimana testi = planning::CaricaSettimana(common::DbPrincipale, m_lunedi);
    for (int i = 0; i < 7; ++i)
        m_t[i]->setPlainText(testi[size_t(i)]);
}

// A failed save is told by an exception, not by the result, which is true whenever the method
// returns. In that case m_risposta keeps its earlier value.
bool Week::SalvaSettimana()
{
    TestiSettimana testi;
    // All seven days are handed over, empty ones included, so a day whose text was cleared is
    // passed on as empty.
    for (int i = 0; i < 7; ++i)
        testi[size_t(i)] = m_t[i]->toPlainText();
    m_risposta = planning::SalvaSettimana(common::DbPrincipale, m_lunedi, testi);
    return true;
}

void Week::done(int result)
{
    try {
        SalvaSettimana();
    } catch (const std::exception& e) {
        mostraErrore(e);
        // The notes stay on screen once so they can be copied; a second close lets go.
        if (!m_salvataggioFallito) {
            m_salvataggioFallito = true;
            // Returning before QDialog::done() keeps the modal loop running and the window open.
            // The flag is never reset, so after one failure a later close goes through even if its
            // save fails again.
            return;
        }
    }
    QDialog::done(result);
}

void Week::StampaAgenda(int tipo)
{
    const StampaPlanning s = ComponiStampaPlanning(tipo, m_lunedi);
    reports::FpreviewReport& anteprima = reports::FpreviewReport::instance();
    const auto rpt = anteprima.Apri(QStringLiteral("Planning.rpt"));
    // Without the report nothing is saved either; the boxes wait for the next print or the
    // closing.
    if (!rpt)
        return;
    // The period is passed only when ComponiStampaPlanning() gives one.
    if (!s.periodo.isEmpty())
        anteprima.Rpt_AssegnaFormula(QStringLiteral("Periodo"), s.periodo);
    anteprima.Rpt_AssegnaFormula(QStringLiteral("TipoPlanning"), s.tipoPlanning);
    try {
        // Saved before the preview is shown, so that notes just typed are in the table the report
        // reads.
        SalvaSettimana();
    } catch (const std::exception&) {
        // The print shows what is stored; the boxes are saved again on closing.
    }
    // The selection has to be set before Mostra(), as it limits the rows to the chosen print type.
    rpt->layout().selectionFormula = s.selezione;
    anteprima.Rpt_Titolo(QStringLiteral("Stampa planning"));
    anteprima.Mostra();
}

}  // namespace ordivo::planning
