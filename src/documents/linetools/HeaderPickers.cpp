// Header pickers bound to recordsets through the lazy recordset model.
#include "documents/linetools/HeaderPickers.h"

#include "documents/linetools/HeaderChecks.h"
#include "documents/linetools/HeaderLists.h"

#include "platform/db/Recordset.h"
#include "platform/db/RecordsetModel.h"
#include "platform/ui/BoundGrid.h"

#include <QComboBox>
#include <QLineEdit>

namespace ordivo::documents {

bool onRow(const db::Recordset& rs) { return rs.isOpen() && !rs.eof() && !rs.bof(); }

const db::Recordset* currentRow(const db::Recordset& rs) { return onRow(rs) ? &rs : nullptr; }

void bindPicker(QComboBox* box, db::Recordset& rs, const char* shown) {
    auto* model = new db::RecordsetModel(box);
    if (rs.isOpen()) model->setRecordset(rs);
    box->setModel(model);
    if (rs.isOpen()) box->setModelColumn(rs.fieldIndex(shown));
    box->setCurrentIndex(-1);
}

void showRow(QComboBox* box, const db::Recordset& rs) {
    const int row = onRow(rs) ? rs.absolutePosition() : -1;
    auto* model = box->model();
    while (row >= model->rowCount() && model->canFetchMore({})) model->fetchMore({});
    box->setCurrentIndex(row);
}

void followPick(db::Recordset& rs, int index) {
    if (rs.isOpen() && index >= 0 && index < rs.recordCount()) rs.setAbsolutePosition(index);
}

void bindHeaderPickers(const HeaderPickerBoxes& b, HeaderLists& lists) {
    bindPicker(b.cliente, lists.clienti, "RAGSOC");
    bindPicker(b.ditta, lists.ditte, "RAGSOC");
    bindPicker(b.agente, lists.agenti, "RAGSOC");
    bindPicker(b.agenzia, lists.agenzie, "RAG");
    bindPicker(b.modPag, lists.modPag, "DES");
    bindPicker(b.valuta, lists.valute, "VALUTA");
    bindPicker(b.stagione, lists.stagioni, "DESCR");
}

HeaderEntry shownHeader(const HeaderPickerBoxes& b, QComboBox* listino, const QString& numero,
                        std::optional<QDate> data) {
    HeaderEntry e;
    e.TxtNum = numero;
    e.TxtData = data;
    e.agenzia = b.agenzia->currentText();
    e.ditta = b.ditta->currentText();
    e.agente = b.agente->currentText();
    e.cliente = b.cliente->currentText();
    e.listino = listino->currentText();
    e.valuta = b.valuta->currentText();
    return e;
}

bool seekRow(db::Recordset& rs, const char* field, const QString& code) {
    if (!rs.isOpen() || rs.recordCount() == 0) return false;
    db::Recordset found;
    if (findInList(rs, field, code, found)) {
        rs.setAbsolutePosition(found.absolutePosition());
        return true;
    }
    rs.moveLast();
    rs.moveNext();
    return false;
}

QString importoConvertitore(QWidget* focus, ui::BoundGrid* grid) {
    if (auto* box = qobject_cast<QLineEdit*>(focus)) return box->text();
    if (focus == grid && grid->currentIndex().isValid())
        return grid->currentIndex().data().toString();
    return QString();
}

}  // namespace ordivo::documents
