// Header pickers bound to recordsets through the lazy recordset model.
#include "documents/linetools/HeaderPickers.h"

#include "documents/linetools/HeaderChecks.h"
#include "documents/linetools/HeaderLists.h"

#include "platform/db/Recordset.h"
#include "platform/db/RecordsetModel.h"
#include "platform/ui/BoundGrid.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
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
    if (rs.isOpen() && index >= 0 && index < rs.recordCountUpTo(index + 1))
        rs.setAbsolutePosition(index);
}

namespace {

constexpr const char* kWatcher = "ClientiAlBisogno";
constexpr const char* kSeasonFollower = "StagioneSegue";

// The client box holds the document's client alone until the user reaches for it: then it
// gets the whole list, standing on that client, before the click, key or wheel acts.
class ClientiAlBisogno : public QObject {
public:
    ClientiAlBisogno(QComboBox* box, HeaderLists& lists) : QObject(box), m_box(box), m_lists(lists) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_box && reaches(event) && apriTuttiClienti(m_lists)) {
            bindPicker(m_box, m_lists.clienti, "RAGSOC");
            showRow(m_box, m_lists.clienti);
        }
        return false;
    }

private:
    // A click, the wheel or a key that moves or searches in the box; tabbing through it, its
    // shortcuts and the window's keys leave the one client.
    static bool reaches(QEvent* event) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel: return true;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            switch (key) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Escape:
            case Qt::Key_Shift:
            case Qt::Key_Control:
            case Qt::Key_Alt:
            case Qt::Key_Meta: return false;
            default: return key == Qt::Key_F4 || key < Qt::Key_F1 || key > Qt::Key_F35;
            }
        }
        default: return false;
        }
    }

    QComboBox* m_box;
    HeaderLists& m_lists;
};

// The season has no handler of its own in any window: its box moves its list here, so the
// header saves the season picked. One connection per box, however often it is bound again.
void followSeason(QComboBox* box, HeaderLists& lists) {
    if (box->findChild<QObject*>(kSeasonFollower, Qt::FindDirectChildrenOnly)) return;
    auto* follower = new QObject(box);
    follower->setObjectName(kSeasonFollower);
    QObject::connect(box, &QComboBox::activated, follower,
                     [&lists](int index) { followPick(lists.stagioni, index); });
}

}  // namespace

void bindClientPicker(QComboBox* box, HeaderLists& lists) {
    bindPicker(box, lists.clienti, "RAGSOC");
    // One watcher per box, however often the list is bound again.
    if (box->findChild<QObject*>(kWatcher, Qt::FindDirectChildrenOnly)) return;
    auto* watcher = new ClientiAlBisogno(box, lists);
    watcher->setObjectName(kWatcher);
    box->installEventFilter(watcher);
}

bool showClient(QComboBox* box, HeaderLists& lists, const QString& code) {
    const bool found = posizionaCliente(lists, code);
    bindClientPicker(box, lists);  // the list may be another recordset now
    showRow(box, lists.clienti);
    return found;
}

void bindHeaderPickers(const HeaderPickerBoxes& b, HeaderLists& lists) {
    bindClientPicker(b.cliente, lists);
    bindPicker(b.ditta, lists.ditte, "RAGSOC");
    bindPicker(b.agente, lists.agenti, "RAGSOC");
    bindPicker(b.agenzia, lists.agenzie, "RAG");
    bindPicker(b.modPag, lists.modPag, "DES");
    bindPicker(b.valuta, lists.valute, "VALUTA");
    bindPicker(b.stagione, lists.stagioni, "DESCR");
    followSeason(b.stagione, lists);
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
    if (!rs.isOpen() || rs.recordCountUpTo(1) == 0) return false;
    // Already there (the client list opened on the document's client): nothing to find.
    if (onRow(rs) && rowHolds(rs, field, code)) return true;
    if (code.isEmpty()) {  // no key is empty: no row, and no list read through to say so
        rs.moveFirst();
        rs.movePrevious();
        return false;
    }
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
