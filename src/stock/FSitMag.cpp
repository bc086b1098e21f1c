/*
 * Builds a dialog that narrows a stock print by firm, by product line and by non-zero stock, and
 * opens the report through the base window. Each list box is tied to a data source, so the picked
 * row is read back from the source and not from the box. The base toolbar calls stampa(), which
 * turns scelta() into a selection formula and hands it to mostraReport().
 */
#include "stock/FSitMag.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/ui/Prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>

namespace ordivo::stock {

FSitMag::FSitMag(db::Database* database, QWidget* parent)
    : FinestraReportMagazzino(database, QStringLiteral("Stampa Situazione Magazzino"),
                              QStringLiteral("Menu magazzino - Statistiche situazione magazzino"),
                              parent) {
    setObjectName(QStringLiteral("FSitMag"));
    m_chkDitta = new QCheckBox(QStringLiteral("Seleziona Ditta ..."), this);
    m_chkDitta->setObjectName(QStringLiteral("ChkDitta"));
    m_dbCmbDitta = casellaElenco(m_dataDitta, "DbCmbDitta");
    m_chkLinea = new QCheckBox(QStringLiteral("Seleziona Linea ..."), this);
    m_chkLinea->setObjectName(QStringLiteral("ChkLinea"));
    m_dbCmbLinea = casellaElenco(m_dataLinea, "dbCmbLinea");
    m_chkGiac = new QCheckBox(QStringLiteral("Includi solo le giacenze non nulle."), this);
    m_chkGiac->setObjectName(QStringLiteral("ChkGiac"));
    connect(m_chkDitta, &QCheckBox::toggled, m_dbCmbDitta, &QWidget::setEnabled);
    connect(m_chkLinea, &QCheckBox::toggled, m_dbCmbLinea, &QWidget::setEnabled);
    auto* g = new QGridLayout;
    g->addWidget(m_chkDitta, 0, 0);
    g->addWidget(m_dbCmbDitta, 0, 1);
    g->addWidget(m_chkLinea, 1, 0);
    g->addWidget(m_dbCmbLinea, 1, 1);
    g->addWidget(m_chkGiac, 2, 0, 1, 2);
    corpo()->addLayout(g);
    // A list that cannot be read stays empty; the window opens all the same.
    try {
        // Each list has its own try block, so a failure on the firms does not keep the lines from
        // loading.
        caricaElenco(m_dataDitta, m_dbCmbDitta, QStringLiteral("SELECT * FROM FORNIT ORDER BY RAGSOC"),
                     QStringLiteral("RAGSOC"));
    } catch (const ordivo::Error&) {
    }
    try {
        caricaElenco(m_dataLinea, m_dbCmbLinea, QStringLiteral("SELECT * FROM LINEE ORDER BY DESCR"),
                     QStringLiteral("DESCR"));
    } catch (const ordivo::Error&) {
    }
    // toggled fires only on a change and both check boxes start unticked, so the initial disabled
    // state has to be set by hand.
    m_dbCmbDitta->setEnabled(false);
    m_dbCmbLinea->setEnabled(false);
}

void FSitMag::Apri() {
    FSitMag finestra;
    finestra.Mostra();
}

SceltaSituazione FSitMag::scelta() {
    SceltaSituazione s;
    // The codes are read even when their box is unticked; the flags ditta and linea travel with
    // them to tell whether a choice was made.
    s.ditta = m_chkDitta->isChecked();
    s.codDitta = corrente(m_dataDitta, QStringLiteral("COD"));
    s.linea = m_chkLinea->isChecked();
    s.codLinea = corrente(m_dataLinea, QStringLiteral("LINEA"));
    s.soloGiacenze = m_chkGiac->isChecked();
    return s;
}

void FSitMag::stampa() {
    bool ok = false;
    try {
        // ok stays false both when mostraReport returns false and when an ordivo::Error interrupts
        // it, so one message covers both cases.
        ok = mostraReport(QStringLiteral("Sitdep.rpt"), QString(), FormulaSituazione(scelta()),
                          QStringLiteral("Stampa situazione deposito"));
    } catch (const ordivo::Error&) {
    }
    if (!ok)
        ui::prompter().msgBox(QStringLiteral("Errore durante la creazione del report."), ui::vbCritical);
}

}  // namespace ordivo::stock
