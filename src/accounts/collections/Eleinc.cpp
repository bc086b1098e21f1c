// The collection list's window.
#include "accounts/collections/Eleinc.h"

#include "accounts/collections/EleincLogic.h"
#include "reports/FpreviewReport.h"
#include "reports/ReportViewer.h"

#include "common/CentraForm.h"
#include "common/IntervData.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/report/ReportDocument.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::accounts {

// Asks for a period and optionally one firm, then previews the collections that match. The
// constructor builds the widgets by hand and loads the firms once into m_ditte, whose order the
// combo box repeats, so a combo row is also an index into that list. Printing checks the period
// first, then passes the selection and period line from EleincLogic to the shared preview. The
// dialog is modal and keeps only a reference to the database, which must outlive it.
void Eleinc::Apri(QWidget* parent) {
    Eleinc finestra(common::DbPrincipale, parent);
    finestra.exec();
}

Eleinc::Eleinc(db::Database& db, QWidget* parent) : QDialog(parent), m_db(db) {
    setObjectName(QStringLiteral("Eleinc"));
    setWindowTitle(QStringLiteral("Elenco incassi effettuati per periodo"));
    auto* l = new QVBoxLayout(this);
    IntData = new common::IntervData(this);
    IntData->setObjectName(QStringLiteral("IntData"));
    // The proposed period runs from 1 January to today: opened on 15 March 2024, it shows
    // 01/01/2024 to 15/03/2024.
    const QDate oggi = vb::today();
    IntData->setDataIniziale(QDate(oggi.year(), 1, 1));
    IntData->setDataFinale(oggi);
    l->addWidget(IntData);
    Check1 = new QCheckBox(QStringLiteral("Singola ditta"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    l->addWidget(Check1);
    auto* ditta = new QHBoxLayout;
    ditta->addWidget(new QLabel(QStringLiteral("Ditta"), this));
    DBCombo1 = new QComboBox(this);
    DBCombo1->setObjectName(QStringLiteral("DBCombo1"));
    DBCombo1->setEnabled(false);
    ditta->addWidget(DBCombo1, 1);
    l->addLayout(ditta);
    auto* pulsanti = new QHBoxLayout;
    auto* stampa = new QPushButton(QStringLiteral("Stampa"), this);
    stampa->setObjectName(QStringLiteral("Stampa"));
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    chiudi->setObjectName(QStringLiteral("Chiudi"));
    pulsanti->addStretch(1);
    pulsanti->addWidget(stampa);
    pulsanti->addWidget(chiudi);
    l->addLayout(pulsanti);
    common::CentraForm(*this);

    // A database error is shown but does not stop the window from opening; the firms read before
    // it remain available.
    try {
        db::Recordset rs = m_db.openRecordset(
            QStringLiteral("SELECT COD, RAGSOC FROM FORNIT ORDER BY RAGSOC"),
            db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            m_ditte.append({rs.value(0).toString(), rs.value(1).toString()});
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
    }
    // Filled in the order of m_ditte and left unsorted, because m_ditta is used as an index into
    // that list.
    for (const DittaElenco& d : std::as_const(m_ditte)) DBCombo1->addItem(d.ragSoc);
    // The box shows no name until one is picked; the first firm is the current one meanwhile.
    DBCombo1->setCurrentIndex(-1);
    // Qt emits activated only for a user's choice, so clearing the box from code leaves m_ditta at
    // 0.
    connect(DBCombo1, &QComboBox::activated, this, [this](int i) { m_ditta = i; });
    connect(Check1, &QCheckBox::toggled, DBCombo1, &QWidget::setEnabled);
    connect(stampa, &QPushButton::clicked, this, [this] { StampaElencoIncassi(); });
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
}

// A firm restricts the list only while Check1 is ticked; ticking it without picking a name takes
// the first firm, since m_ditta starts at 0.
void Eleinc::StampaElencoIncassi() {
    // Any state other than 2 ends the method before the dates are read.
    if (IntData->Stato() != 2) {
        ui::prompter().msgBox(QString::fromUtf8(kPeriodoNonCorretto), ui::vbOKOnly);
        return;
    }
    const QDate dal = IntData->DataIniziale();
    const QDate al = IntData->DataFinale();
    // With no firm at all, every firm's collections are listed.
    const QString ditta = Check1->isChecked() && m_ditta >= 0 && m_ditta < m_ditte.size()
                              ? m_ditte[m_ditta].cod
                              : QString();
    ui::ImpostaClessidra(true);
    reports::FpreviewReport& anteprima = reports::FpreviewReport::instance();
    const auto rpt = anteprima.Apri(QStringLiteral("Eleinc.rpt"), QString(), false);
    if (rpt) {
        rpt->layout().selectionFormula = SelezioneElencoIncassi(dal, al, ditta);
        anteprima.Rpt_Titolo(QString::fromUtf8(kTitoloElencoIncassi));
        anteprima.Rpt_AssegnaFormula(QStringLiteral("Ext_DescrPeriodo"),
                                     PeriodoElencoIncassi(dal, al));
        if (anteprima.CrVW()) anteprima.CrVW()->hideGroupTree();
        // The wait cursor goes off before the preview is shown; the call after the block covers a
        // report that did not open.
        ui::ImpostaClessidra(false);
        anteprima.Mostra();
    }
    ui::ImpostaClessidra(false);
}

}  // namespace ordivo::accounts
