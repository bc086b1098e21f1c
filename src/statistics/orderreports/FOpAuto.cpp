// The automatic-operations window: lists the due groups ticked and prints the ticked ones.
#include "statistics/orderreports/FOpAuto.h"

#include "statistics/frame/StatisticsFrame.h"

#include "statistics/orderreports/FOpAutoLogic.h"
#include "statistics/orderreports/OpAutoFile.h"

#include "common/ProgramState.h"
#include "reports/FpreviewReport.h"
#include "schema/AggiornaArchivi.h"
#include "schema/ArchivePaths.h"

#include "platform/db/Database.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ordivo::statistics {

// Lists the operation groups that are due, each ticked, and prints the ticked ones on request. The
// start-up run asks OpDaEseguire about a group without creating the window, and shows the shared
// instance through a callback. Stampa_Click passes each ticked row's code to EseguiOp, which works
// out the period, runs the matching print and records the date. The decisions and the print data
// come from the free functions of FOpAutoLogic; the methods here add the window, the wait cursor
// and the delivery of the report.
FOpAuto& FOpAuto::instance() { return ui::SharedInstance<FOpAuto>::get(); }

FOpAuto::FOpAuto()
{
    setObjectName(QStringLiteral("FOpAuto"));
    setWindowTitle(QStringLiteral("Operazioni Automatizzate"));
    auto* descr = new QLabel(
        QStringLiteral("E' richiesta l'esecuzione delle seguenti operazioni preimpostate ..."),
        this);
    descr->setObjectName(QStringLiteral("LDescr"));
    m_lstOp = new QTreeWidget(this);
    m_lstOp->setObjectName(QStringLiteral("LstOp"));
    m_lstOp->setRootIsDecorated(false);
    m_lstOp->setHeaderLabels({QStringLiteral("Operazione")});
    m_lstOp->header()->setStretchLastSection(true);
    auto* stampaButton = new QPushButton(QStringLiteral("Stampa"), this);
    stampaButton->setObjectName(QStringLiteral("Puls1"));
    m_annulla = new QPushButton(QStringLiteral("Annulla"), this);
    m_annulla->setObjectName(QStringLiteral("Puls0"));
    // Stampa_Click does not close the window, so the list stays in view after a run.
    connect(stampaButton, &QPushButton::clicked, this, [this] { Stampa_Click(); });
    connect(m_annulla, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(stampaButton);
    buttons->addWidget(m_annulla);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(descr);
    layout->addWidget(m_lstOp);
    layout->addLayout(buttons);
    resize(420, 240);
    // Comes after m_lstOp is created, since Form_Load clears and fills that tree.
    Form_Load();
}

void FOpAuto::Form_Load()
{
    m_lstOp->clear();
    for (const GruppoOperazione& g : kGruppiOperazioni) {
        const QString codice = QString::fromLatin1(g.codice);
        if (!OpDaEseguire(codice))
            continue;
        auto* row = new QTreeWidgetItem(m_lstOp, {QString::fromUtf8(g.voceElenco)});
        // The group code travels with the row, and Stampa_Click reads it back from this role; the
        // visible text is only for the user.
        row->setData(0, Qt::UserRole, codice);
        row->setCheckState(0, Qt::Checked);
    }
}

void FOpAuto::EseguiOperazioniAvvio()
{
    schema::StartupOperations operations;
    operations.opDaEseguire = [](const QString& group) { return OpDaEseguire(group); };
    operations.showFOpAuto = [] {
        FOpAuto& window = instance();
        window.show();
        // The main window is shown right after the start-up run: come up above it.
        QTimer::singleShot(0, &window, [&window] {
            window.raise();
            window.activateWindow();
        });
    };
    schema::EseguiOperazioniAvvio(operations);
}

bool FOpAuto::OpDaEseguire(const QString& CodOp)
{
    // The qualifier is needed: inside the class the plain name finds this one-argument member and
    // hides the free function. The same holds for the three print functions below.
    return statistics::OpDaEseguire(CodOp, DataOdierna());
}

bool FOpAuto::EseguiOp(const QString& CodOp)
{
    // Today is read once, so the period and the recorded date agree even if midnight passes while
    // the report is being prepared.
    const QDate oggi = DataOdierna();
    const Periodo p = PeriodoOperazione(OpAutoFile::read(CodOp, QStringLiteral("Config")), oggi);
    bool stampato = true;
    if (CodOp == QLatin1String("S0"))
        stampato = StampaOrdCons(p.inizio, p.fine);
    else if (CodOp == QLatin1String("S1"))
        stampato = StampaScadPag(p.inizio, p.fine);
    else if (CodOp == QLatin1String("S2"))
        stampato = StampaClientiRicontattare(p.inizio, p.fine);
    // After a print that returns false no date is written, so the group's last run stays as it
    // was.
    if (stampato)
        RegistraEsecuzione(CodOp, oggi);
    return stampato;
}

bool FOpAuto::StampaOrdCons(const QDate& DtIni, const QDate& DtFine)
{
    ui::ImpostaClessidra(true);
    bool aperto = false;
    try {
        // Inside the try block, so a failure to read the currency gets the same message as a
        // failure of the report.
        const ValutaStampa valuta = ValutaDiRiferimento(common::DbPrincipale);
        aperto = stampa(statistics::StampaOrdCons({DtIni, DtFine}, valuta));
    } catch (const std::exception&) {
        // This print alone tells of its own failures, and the run goes on.
        aperto = true;
        ui::prompter().msgBox(QStringLiteral("Problemi durante la creazione del report."),
                              ui::vbInformation);
    }
    // Reached after success and after a caught failure alike, so the wait cursor set above is
    // taken back on both paths.
    ui::ImpostaClessidra(false);
    return aperto;
}

bool FOpAuto::StampaScadPag(const QDate& DtIni, const QDate& DtFine)
{
    const ValutaStampa valuta = ValutaDiRiferimento(common::DbPrincipale);
    {
        // The report declares CONFIG as its scratch table, so the period is written and the
        // database closed before the print is handed over.
        db::Database scratch = db::Database::open(schema::scratchPath());
        ScriviPeriodoConfig(scratch, {DtIni, DtFine});
        scratch.close();
    }
    return stampa(statistics::StampaScadPag({DtIni, DtFine}, valuta));
}

bool FOpAuto::StampaClientiRicontattare(const QDate& DtIni, const QDate& DtFine)
{
    return stampa(statistics::StampaClientiRicontattare({DtIni, DtFine}));
}

bool FOpAuto::stampa(const StampaOperazione& s)
{
    return ConsegnaReport(s);
}

void FOpAuto::Stampa_Click()
{
    for (int i = 0; i < m_lstOp->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = m_lstOp->topLevelItem(i);
        if (row->checkState(0) != Qt::Checked)
            continue;
        // A false result ends the run: if the second of three ticked rows fails, the third is not
        // tried.
        if (!EseguiOp(row->data(0, Qt::UserRole).toString()))
            break;
    }
    // Only the caption changes, also after an interrupted run; the button still rejects the
    // dialog.
    m_annulla->setText(QStringLiteral("Chiudi"));
}

}  // namespace ordivo::statistics
