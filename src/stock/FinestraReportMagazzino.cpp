/*
 * Gives the stock report windows their shared frame: a toolbar, a heading, an empty body layout
 * for the subclass to fill, and helpers for list boxes and the preview. A toolbar click arrives as
 * a key in toolbar(), which calls the subclass's stampa(); that in turn is expected to come back
 * through mostraReport(). Lists are created with casellaElenco(), filled with caricaElenco() and
 * read with corrente(), the data source holding the current row.
 */
#include "stock/FinestraReportMagazzino.h"

#include "common/ApriGuida.h"
#include "common/CentraForm.h"
#include "common/ComandiScheda.h"
#include "common/ProgramState.h"
#include "reports/FpreviewReport.h"

#include "platform/db/Database.h"
#include "platform/report/ReportDocument.h"

#include <QComboBox>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::stock {

namespace {

// The key strings must match the comparisons in toolbar(), where a key without a branch does
// nothing.
const common::TastoScheda kTasti[] = {
    {"Stampa", "Stampa", "Stampa"},
    {"Help", "Help", "Help"},
    {"Exit", "Exit", "Exit"},
};

}  // namespace

FinestraReportMagazzino::FinestraReportMagazzino(db::Database* database, const QString& titolo,
                                                 const QString& intestazione, QWidget* parent)
    : QDialog(parent), m_db(database) {
    setWindowTitle(titolo);
    QToolBar* barra = common::createKeyedToolbar(
        this, {std::begin(kTasti), std::end(kTasti)}, [](const QString&) { return true; },
        [this](const QString& chiave) { toolbar(chiave); });
    auto* testa = new QLabel(intestazione, this);
    testa->setObjectName(QStringLiteral("Label1"));
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(barra);
    layout->addWidget(testa);
    m_corpo = new QVBoxLayout;
    layout->addLayout(m_corpo);
}

// Without a database of its own the window uses the program's main one, looked up at each call.
db::Database& FinestraReportMagazzino::db() { return m_db ? *m_db : common::DbPrincipale; }

void FinestraReportMagazzino::Mostra() {
    // The size is settled first, since centring depends on it.
    adjustSize();
    common::CentraForm(*this);
    exec();
}

void FinestraReportMagazzino::toolbar(const QString& chiave) {
    if (chiave == u"Stampa") stampa();
    else if (chiave == u"Help") common::ApriGuida(QStringLiteral("magazzino.htm"));
    else if (chiave == u"Exit") accept();
}

QComboBox* FinestraReportMagazzino::casellaElenco(db::DataSource& fonte, const char* nome) {
    auto* c = new QComboBox(this);
    c->setObjectName(QLatin1String(nome));
    c->setModel(fonte.model());
    // activated comes from a pick by the user, not from setCurrentIndex. Code that changes the
    // index therefore does not move the source. The source is captured by reference and must
    // outlive the connection.
    connect(c, &QComboBox::activated, this, [&fonte](int i) { fonte.setPosition(i); });
    return c;
}

bool FinestraReportMagazzino::caricaElenco(db::DataSource& fonte, QComboBox* casella,
                                           const QString& sql, const QString& campo) {
    fonte.setRecordset(db().openRecordset(sql, db::RecordsetType::Dynaset));
    const db::Recordset& rs = fonte.recordset();
    // A negative field index falls back to column 0.
    casella->setModelColumn(std::max(0, rs.fieldIndex(campo)));
    const bool righe = !rs.eof();
    casella->setCurrentIndex(righe ? 0 : -1);
    return righe;
}

QString FinestraReportMagazzino::corrente(db::DataSource& fonte, const QString& campo) {
    // A closed source or a position before the first row gives the empty text, so callers can read
    // a list without a choice.
    if (!fonte.isOpen() || fonte.position() < 0) return {};
    const QVariant v = fonte.recordset().value(campo);
    return v.isNull() ? QString() : v.toString();
}

bool FinestraReportMagazzino::mostraReport(const QString& file, const QString& tabelleStampe,
                                           const QString& formula, const QString& titolo) {
    reports::FpreviewReport& anteprima = reports::FpreviewReport::instance();
    const auto rpt = anteprima.Apri(file, tabelleStampe, false);
    if (!rpt) return false;
    // Formula and title go in before Mostra(), so the preview appears with the selection already
    // applied.
    rpt->layout().selectionFormula = formula;
    anteprima.Rpt_Titolo(titolo);
    anteprima.Mostra();
    return true;
}

}  // namespace ordivo::stock
