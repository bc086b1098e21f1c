// The grid writes the rows; FVariantiLogic checks the cells and the typed characters.
#include "masterdata/products/TabVarianti.h"

#include "masterdata/products/FVariantiLogic.h"
#include "masterdata/codetables/TableGridHooks.h"
#include "common/CentraForm.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::masterdata {

TabVarianti& TabVarianti::instance() { return ui::SharedInstance<TabVarianti>::get(); }

TabVarianti::TabVarianti(db::Database* database, QWidget* parent)
    : QDialog(parent), m_db(database) {
    setWindowTitle(QStringLiteral("Tabella variante base"));
    resize(760, 420);
    const TableGridParts parti = layOutTableGrid(*this, nullptr);
    m_griglia = parti.grid;
    m_posizione = parti.position;
    m_griglia->setColumns(ColonneVarianti({"Codice", "Descrizione", "Tipo"}, {1693, 8594, 995}));
    collegaGriglia();
    common::CentraForm(*this);
}

db::Database& TabVarianti::db() { return m_db ? *m_db : common::DbPrincipale; }

void TabVarianti::collegaGriglia() {
    ui::GridHooks& h = m_griglia->hooks();
    h.beforeColUpdate = [](ui::CellUpdate& cella) {
        const CellaVariante controllo = ControllaCellaBase(cella.column, cella.newValue.toString());
        cella.newValue = controllo.valore;
        if (!controllo.errore.isEmpty()) {
            ui::prompter().msgBox(controllo.errore, ui::vbOKOnly);
            cella.cancel = true;
        }
    };
    // A new row whose code was never typed is refused like an emptied code.
    h.beforeUpdate = [](db::Recordset& rs) {
        if (rs.value("CODVAR").toString().trimmed().isEmpty())
            throw db::Error(db::err::FieldRequired, QString::fromUtf8(kCodiceNullo));
    };
    h.afterInsert = lastRowAfterInsert(this, m_dati, *m_griglia);
    h.rowColChange = [this](int, int) { mostraPosizione(); };
}

void TabVarianti::mostraPosizione() {
    m_posizione->setText(positionCaption(m_dati, *m_griglia));
}

void TabVarianti::Apri() {
    m_dati.setRecordset(db().openRecordset(QStringLiteral("VARIANTIBASE"),
                                           db::RecordsetType::Dynaset));
    m_griglia->setDataSource(&m_dati);
    mostraPosizione();
    qApp->installEventFilter(this);
    exec();
    qApp->removeEventFilter(this);
}

// Every key typed in the window, cells included, passes here first.
bool TabVarianti::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        const QString testo = static_cast<QKeyEvent*>(event)->text();
        if (w && w->window() == this && testo.size() == 1 && CarattereNonValido(testo[0])) {
            ui::prompter().msgBox(QString::fromUtf8(kCarattereNonValido), ui::vbOKOnly);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TabVarianti::done(int result) {
    // A row being typed is stored before the window goes; a refusal is shown and the row lost.
    if (!m_griglia->commitRow()) m_griglia->cancelRow();
    m_griglia->setDataSource(nullptr);
    m_dati.setRecordset(db::Recordset());
    QDialog::done(result);
}

}  // namespace ordivo::masterdata
