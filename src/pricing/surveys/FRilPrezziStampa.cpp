// "Rilevamento Prezzi": the print panel, the surveys of a period or the blank form.
#include "pricing/surveys/FRilPrezzi.h"

#include "common/IntervData.h"
#include "reports/FpreviewReport.h"

#include "platform/report/ReportDocument.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Error.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ordivo::pricing {

// Builds the panel and hands it back without placing or hiding it, which is left to the caller.
// The radio buttons keep the order of the texts, and Stampa reads them by index: 0 for every firm,
// 1 for the selected firm, 2 for its blank form.
QWidget* FRilPrezzi::creaStampa() {
    m_frmStampa = new QGroupBox(this);
    m_frmStampa->setObjectName(QStringLiteral("FrmStampa"));
    auto* l = new QVBoxLayout(m_frmStampa);
    const char* opzioni[] = {"Stampa tutte le ditte", "Stampa solo la ditta selezionata",
                             "Stampa lista prodotti della ditta selezionata in bianco"};
    for (int i = 0; i < 3; ++i) {
        m_optSelDitta[i] = new QRadioButton(QString::fromUtf8(opzioni[i]), m_frmStampa);
        m_optSelDitta[i]->setObjectName(QStringLiteral("OptSelDitta%1").arg(i));
        l->addWidget(m_optSelDitta[i]);
    }
    m_optSelDitta[0]->setChecked(true);
    l->addWidget(new QLabel(QStringLiteral("Intervallo Date dei Rilevamenti"), m_frmStampa));
    m_intData = new common::IntervData(m_frmStampa);
    m_intData->setObjectName(QStringLiteral("IntData"));
    l->addWidget(m_intData);
    connect(m_intData, &common::IntervData::Successivo, this, [this] { m_optSelDitta[0]->setFocus(); });
    auto* tasti = new QHBoxLayout;
    const char* didascalie[] = {"&Ok", "&Annulla"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(didascalie[i]), m_frmStampa);
        b->setObjectName(QStringLiteral("PulsStampa%1").arg(i));
        // The index is captured by value because the loop variable is gone by the time of a click.
        // Index 0 prints and then closes the panel; index 1 only closes it.
        connect(b, &QPushButton::clicked, this, [this, i] {
            if (i == 0) Stampa();
            chiudiStampa();
        });
        tasti->addWidget(b);
    }
    l->addLayout(tasti);
    return m_frmStampa;
}

void FRilPrezzi::apriStampa() {
    // Nothing opens while m_inserimento is set: chiudiStampa later shows all four buttons and
    // enables the grid again, whatever state they were in before.
    if (m_inserimento) return;
    m_frmStampa->show();
    m_frmStampa->raise();
    for (int i = 0; i < 4; ++i) m_tasti[i]->setVisible(false);
    m_frmDitta->setEnabled(false);
    m_griglia->setEnabled(false);
    const QDate oggi = vb::today();
    // The interval is proposed afresh at each opening, overwriting the one used last: opened in
    // mid-May, it runs from 1 January of that year to that day.
    m_intData->setDataIniziale(QDate(oggi.year(), 1, 1));
    m_intData->setDataFinale(oggi);
    m_intData->setFocus();
}

void FRilPrezzi::chiudiStampa() {
    m_frmStampa->hide();
    for (int i = 0; i < 4; ++i) m_tasti[i]->setVisible(true);
    m_frmDitta->setEnabled(true);
    m_griglia->setEnabled(true);
}

void FRilPrezzi::Stampa() {
    // Only state 2 of the interval control lets the print go on. The test comes before the options
    // are read, so it holds for the blank form as well.
    if (m_intData->Stato() != 2) {
        ui::prompter().msgBox(QString::fromUtf8(kIntervalloNonValido), ui::vbInformation);
        m_intData->setFocus();
        return;
    }
    const bool modulo = m_optSelDitta[2]->isChecked();
    const QString ditta = dittaScelta();
    // Options 1 and 2 print one firm and need its code; option 0 goes on even with an empty one.
    if ((modulo || m_optSelDitta[1]->isChecked()) && ditta.isEmpty()) return;  // no firm yet
    const QString valuta = m_lVal[0]->text();
    auto& anteprima = reports::FpreviewReport::instance();
    try {
        // Apri comes first because the title, the selection and the formulas all belong to the
        // report it opens, and they must be in place before Mostra renders it.
        const auto rpt = anteprima.Apri(QLatin1String(modulo ? kReportModulo : kReportRilevazioni));
        if (!rpt) return;  // the report window has said why
        anteprima.Rpt_Titolo(QString::fromUtf8(kTitoloStampa));
        const QDate dal = m_intData->DataIniziale(), al = m_intData->DataFinale();
        // With option 0 an empty firm is passed even if one is selected in the window, and the
        // selection then covers every firm.
        rpt->layout().selectionFormula =
            modulo ? SelezioneModulo(ditta)
                   : SelezioneRilevazioni(dal, al, m_cliente,
                                          m_optSelDitta[1]->isChecked() ? ditta : QString());
        const Formule formule = modulo ? FormuleModulo(valuta, m_fattore, m_scheda)
                                       : FormuleRilevazioni(valuta, m_fattore, dal, al);
        for (const auto& [nome, testo] : formule) anteprima.Rpt_AssegnaFormula(nome, testo);
        // Mostra returns when the report window is closed, so the panel stays up behind the
        // preview until then.
        anteprima.Mostra();
    } catch (const ordivo::Error&) {
        ui::prompter().msgBox(QStringLiteral("Errore durante la creazione del report."),
                              ui::vbCritical);
    }
}

}  // namespace ordivo::pricing
