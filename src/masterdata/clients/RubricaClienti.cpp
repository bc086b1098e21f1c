/*
 * Lets the user print the address book for the current client or for all clients. The choice and
 * the client's code go through ImpostaStampaRubrica, whose selection and title are then applied to
 * the report opened in the shared preview window. The code is asked for at each print, so the
 * dialog holds no copy that could grow old.
 */
#include "masterdata/clients/RubricaClienti.h"

#include "masterdata/clients/RubricaClientiLogic.h"
#include "reports/FpreviewReport.h"

#include "platform/report/ReportDocument.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ordivo::masterdata {

RubricaClienti::RubricaClienti(std::function<QString()> codiceCorrente, QWidget* parent)
    : QDialog(parent), m_codiceCorrente(std::move(codiceCorrente)) {
    setObjectName(QStringLiteral("RubricaClienti"));
    setWindowTitle(QStringLiteral("Rubrica"));
    m_corrente = new QRadioButton(QStringLiteral("Cliente corrente"), this);
    m_corrente->setObjectName(QStringLiteral("Option1"));
    m_corrente->setChecked(true);
    // The two radio buttons share a parent and exclude each other, so stampa() needs only the
    // state of m_corrente.
    auto* tutti = new QRadioButton(QStringLiteral("Tutti i clienti"), this);
    tutti->setObjectName(QStringLiteral("Option2"));
    auto* stampa = new QPushButton(QStringLiteral("Stampa"), this);
    stampa->setObjectName(QStringLiteral("btStampa"));
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    chiudi->setObjectName(QStringLiteral("btChiudi"));
    connect(stampa, &QPushButton::clicked, this, &RubricaClienti::stampa);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
    auto* tasti = new QHBoxLayout;
    tasti->addStretch(1);
    tasti->addWidget(stampa);
    tasti->addWidget(chiudi);
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Stampa dati cliente e dei contatti"), this));
    l->addWidget(m_corrente);
    l->addWidget(tutti);
    l->addLayout(tasti);
}

void RubricaClienti::stampa() {
    const StampaRubrica s = ImpostaStampaRubrica(m_corrente->isChecked(), m_codiceCorrente());
    // Disabled while the report is opened, so that a second click cannot start another print; it
    // is enabled again even when Apri returns no report.
    setEnabled(false);
    reports::FpreviewReport& anteprima = reports::FpreviewReport::instance();
    if (const auto rpt = anteprima.Apri(QStringLiteral("StaRubrCli.rpt"))) {
        // An empty selection stands for every client and leaves the report's own formula
        // untouched.
        if (!s.selezione.isEmpty()) rpt->layout().selectionFormula = s.selezione;
        anteprima.Rpt_Titolo(s.titolo);
        anteprima.Mostra();
    }
    setEnabled(true);
}

}  // namespace ordivo::masterdata
