// The currency converter: an amount in one currency shown in every other currency.
#include "common/FConvertitore.h"

#include "common/CentraForm.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/FConvertitoreLogic.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/SharedInstance.h"
#include "platform/vb/Format.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace ordivo::common {

FConvertitore& FConvertitore::instance() { return ui::SharedInstance<FConvertitore>::get(); }

FConvertitore::FConvertitore(db::Database* database, QWidget* parent)
    : QDialog(parent), m_db(database)
{
    setWindowTitle(QStringLiteral("Convertitore Valute"));
    auto* title = new QLabel(QStringLiteral("Convertitore Valute"), this);
    title->setObjectName(QStringLiteral("LDescr0"));
    m_importo = new QLineEdit(QStringLiteral("0"), this);
    m_importo->setObjectName(QStringLiteral("TxtImp"));
    // Focus changes of the amount box reach this window only through the filter; eventFilter
    // depends on it.
    m_importo->installEventFilter(this);
    m_valuta = new QComboBox(this);
    m_valuta->setObjectName(QStringLiteral("DbCmbVal"));
    m_valuta->setEditable(true);
    auto* heading = new QLabel(QStringLiteral("Corrispondono a ...."), this);
    heading->setObjectName(QStringLiteral("LDescr1"));
    m_righe = new QTableWidget(0, 2, this);
    m_righe->setObjectName(QStringLiteral("DBGrid1"));
    m_righe->horizontalHeader()->hide();
    m_righe->verticalHeader()->hide();
    m_righe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* close = new QPushButton(QStringLiteral("&Chiudi"), this);
    close->setObjectName(QStringLiteral("Command1"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* input = new QHBoxLayout;
    input->addWidget(m_importo);
    input->addWidget(m_valuta);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(input);
    layout->addWidget(heading);
    layout->addWidget(m_righe);
    layout->addWidget(close, 0, Qt::AlignRight);

    m_loading = true;
    db::Recordset rs = db().openRecordset(QStringLiteral("SELECT VALUTA FROM VALUTE"),
                                          db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        m_valuta->addItem(rs.value(QStringLiteral("VALUTA")).toString());
    // The box is editable, so the text is set even when the list has no such entry, as with the
    // "Euro" given when no currency is marked as reference.
    m_valuta->setCurrentText(RicavaValutaRiferimento(db()));
    m_loading = false;
    // Connected after the list is filled, so filling computes nothing and the first table comes
    // from showEvent. As the box is editable, this runs on typed changes as well as on a choice
    // from the list.
    connect(m_valuta, &QComboBox::currentTextChanged, this, [this] {
        if (!m_loading)
            AggiornaTabella();
    });
    CentraForm(*this);
}

// With no database given, the main archive is looked up at each call, not stored when the window
// is built.
db::Database& FConvertitore::db() { return m_db ? *m_db : DbPrincipale; }

void FConvertitore::Apri(const QString& Importo, const QString& Valuta)
{
    // Checked before either box is touched, so a refused call leaves the earlier amount and
    // currency in place.
    if (Valuta.isEmpty() || !ImportoValido(Importo))
        return;
    m_importo->setText(Importo);
    // A changed currency already refreshes the table through its signal. A new amount with the
    // same currency signals nothing; for that case the refresh in showEvent is needed.
    m_valuta->setCurrentText(Valuta);
    exec();
}

void FConvertitore::AggiornaTabella()
{
    const auto rows = CalcolaConversioni(db(), m_importo->text(), m_valuta->currentText());
    // When there is nothing to compute, the rows of the last valid amount stay on show.
    if (!rows)
        return;
    m_righe->setRowCount(static_cast<int>(rows->size()));
    for (int r = 0; r < rows->size(); ++r) {
        const RigaConversione& row = rows->at(r);
        // The table owns its items and deletes the one a new item replaces, so repeated refreshes
        // do not pile up cells.
        m_righe->setItem(r, 0, new QTableWidgetItem(row.valuta));
        // A currency without a usable factor keeps its row, with the amount left blank.
        const QString amount =
            row.importo ? vb::Format(vb::Variant(*row.importo), QStringLiteral("###,###,##0.00"))
                        : QString();
        auto* cell = new QTableWidgetItem(amount);
        cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_righe->setItem(r, 1, cell);
    }
}

void FConvertitore::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    AggiornaTabella();
    m_importo->setFocus();
}

bool FConvertitore::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_importo) {
        // Selecting at once would be undone by the mouse click that brought the focus, which then
        // places the cursor; the zero timer waits until that event is over. With m_importo as
        // context, the call is dropped if the box is destroyed first.
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, m_importo, [this] { m_importo->selectAll(); });
        if (event->type() == QEvent::FocusOut) {
            // The text is rewritten before the refresh, so the table is computed from what the box
            // shows: 1234,5 becomes 1.234,50, and a text that is no number becomes 0 instead of
            // leaving old rows.
            m_importo->setText(FormattaImporto(m_importo->text()));
            AggiornaTabella();
        }
    }
    // Neither focus event is consumed, so the box still does its own handling.
    return QDialog::eventFilter(watched, event);
}

}  // namespace ordivo::common
