// The custom-fields control: values in and out of the document record, duplicates checked as
// each field's option says.
#include "documents/linetools/ucCampiPers.h"

#include "documents/linetools/CampiPersLogic.h"

#include "common/ProgramState.h"

#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ordivo::documents {

namespace {
constexpr int kTag = Qt::UserRole;  // the row's field name
QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
// Tells whether the recordset stands on a record whose fields can be read.
bool onRow(const db::Recordset* rs) { return rs && rs->isOpen() && !rs->eof() && !rs->bof(); }
}  // namespace

ucCampiPers::ucCampiPers(QWidget* parent) : QWidget(parent) {
    setObjectName("ucCmpPers");
    Lvw = new QTableWidget(0, 2, this);
    Lvw->setObjectName("Lvw");
    Lvw->setHorizontalHeaderLabels({"Descrizione", "Valore"});
    Lvw->horizontalHeader()->setStretchLastSection(true);
    Lvw->verticalHeader()->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Lvw);
    // cellChanged also fires when code sets a cell, so the methods that fill the table block its
    // signals; otherwise each loaded value would be checked as if typed.
    connect(Lvw, &QTableWidget::cellChanged, this,
            [this](int row, int column) { onValoreCambiato(row, column); });
}

// May be called repeatedly: the rows are rebuilt each time. Label and box are optional but count
// only as a pair, and a null database means common::DbPrincipale, here and in ValidaDato.
void ucCampiPers::Inizializza(db::Database* database, const QString& table, const QString& pStr,
                              QLabel* pLbl, QLineEdit* pTxt) {
    m_db = database;
    m_table = table;
    m_lbl = pLbl;
    m_txt = pTxt;
    const CampiPers campi = leggiCampiPers(database ? *database : common::DbPrincipale, table);
    if (m_lbl && m_txt) {
        m_lbl->setText(campi[0].NOME);
        m_opzioni[0] = campi[0].OPZIONI;
        m_lbl->setVisible(campi[0].ATTIVO);
        m_txt->setVisible(campi[0].ATTIVO);
        if (m_txt != m_txtCollegato) {  // set up again on every opening: connect once
            m_txtCollegato = m_txt;
            // The box is captured by value, so the handler clears the one it was connected to even
            // if m_txt later points elsewhere.
            connect(m_txt, &QLineEdit::editingFinished, this, [this, box = m_txt] {
                if (!ValidaDato(0, box->text(), true)) box->clear();
            });
        }
    }
    QSignalBlocker block(Lvw);
    Lvw->setRowCount(0);
    for (int i = 1; i <= pStr.size() && i <= 10; ++i) {
        // Character i-1 switches field i on, and the field must be active as well. With "101" and
        // all active, fields 1 and 3 get rows 0 and 1.
        if (pStr.at(i - 1) != QLatin1Char('1') || !campi[i - 1].ATTIVO) continue;
        const int row = Lvw->rowCount();
        Lvw->insertRow(row);
        auto* nome = new QTableWidgetItem(campi[i - 1].NOME);
        nome->setFlags(nome->flags() & ~Qt::ItemIsEditable);
        // Rows and field numbers differ once a field is skipped, so each row carries its column
        // name for loading, saving and checking.
        nome->setData(kTag, campoLibero(i));
        Lvw->setItem(row, 0, nome);
        Lvw->setItem(row, 1, new QTableWidgetItem());
        // Slot 0 belongs to the separate box, so row r uses slot r+1, the same numbering as the Id
        // of ValidaDato.
        m_opzioni[row + 1] = campi[i - 1].OPZIONI;
    }
}

bool ucCampiPers::Caricadati(const db::Recordset* pRsDoc) {
    if (!onRow(pRsDoc)) return false;
    // ValidaDato puts this key in its duplicate query, so the record must be loaded before its
    // values are checked.
    m_idKey = pRsDoc->value("ID_KEY");
    if (m_lbl && m_txt) m_txt->setText(text(pRsDoc->value("CAMPO_LIBERO_1")));
    // The table needs blocking, the box above does not: setText on a QLineEdit does not raise
    // editingFinished.
    QSignalBlocker block(Lvw);
    for (int row = 0; row < Lvw->rowCount(); ++row)
        Lvw->item(row, 1)->setText(text(pRsDoc->value(Lvw->item(row, 0)->data(kTag).toString())));
    return true;
}

bool ucCampiPers::SalvaDati(db::Recordset* pRsDoc) {
    // A record being added may not stand on a row yet, so Add mode is accepted as well.
    if (!onRow(pRsDoc) && !(pRsDoc && pRsDoc->editMode() == db::EditMode::Add)) return false;
    if (m_lbl && m_txt) pRsDoc->setValue("CAMPO_LIBERO_1", m_txt->text());
    for (int row = 0; row < Lvw->rowCount(); ++row)
        pRsDoc->setValue(Lvw->item(row, 0)->data(kTag).toString(), Lvw->item(row, 1)->text());
    return false;
}

bool ucCampiPers::ValidaDato(int Id, const QString& Dato, bool MostraMessaggi) {
    // Id 0 is the separate box and 1 onwards the table rows; an Id with no field behind it is
    // accepted without a query.
    if (Id < 0 || Id > Lvw->rowCount() || (Id == 0 && !m_lbl)) return true;
    const QString field = Id == 0 ? campoLibero(1) : Lvw->item(Id - 1, 0)->data(kTag).toString();
    const QString caption = Id == 0 ? m_lbl->text() : Lvw->item(Id - 1, 0)->text();
    const DuplicateQuery q{m_table, field, m_opzioni[Id], Filtro, m_idKey, NuovoInserimento};
    const DuplicateVerdict v =
        verificaDuplicato(m_db ? *m_db : common::DbPrincipale, q, Dato);
    // The message depends on duplicato and the result on accettato, two separate answers, so a
    // value can be reported without the return value following from the message.
    if (v.duplicato && MostraMessaggi)
        ui::prompter().msgBox(messaggioDuplicato(Dato, caption), ui::vbInformation, QString());
    return v.accettato;
}

void ucCampiPers::onValoreCambiato(int row, int column) {
    // Only the value column is checked. The flag stops a cellChanged raised while the check or its
    // message box is running from starting a second check.
    if (column != 1 || m_controllando) return;
    m_controllando = true;
    QTableWidgetItem* item = Lvw->item(row, 1);
    if (!ValidaDato(row + 1, item->text(), true))
        Lvw->editItem(item);  // a refused value stays in the box to be corrected
    m_controllando = false;
}

void ucCampiPers::keyPressEvent(QKeyEvent* event) {
    // Enter and Esc belong to the list's editing, never to the host window.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    // QWidget ignores the remaining keys, so they travel on to the parent widget.
    QWidget::keyPressEvent(event);
}

}  // namespace ordivo::documents
