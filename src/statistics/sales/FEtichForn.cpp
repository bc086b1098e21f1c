// The firm labels window.
#include "statistics/sales/FEtichForn.h"

#include "statistics/frame/StatisticsFrame.h"

#include "reports/FpreviewReport.h"
#include "reports/ReportViewer.h"

#include "common/ProgramState.h"
#include "schema/ArchivePaths.h"

#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/UnhandledError.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Variant.h"

#include <QCheckBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::statistics {

namespace {

// Each pair is the caption of an option and the FORNIT column it reads. The position is also the
// index of the option button, so both change together. The column name goes straight into the SQL
// text and must stay a fixed name from this table.
constexpr const char* kOpzioni[5][2] = {
    {"Codice", "COD"}, {"Ragione Sociale", "RAGSOC"}, {"Localita'", "LOC"},
    {"Provincia", "PROV"}, {"C.A.P.", "CAP"},
};
// What a drag from the value grid carries, so drops of other origin are ignored.
const char kMimeValore[] = "application/x-ordivo-valore-griglia";
// The resting background of the two limit fields; the yellow below marks the field while a value
// from the grid is held over it.
const QColor kVerde(192, 255, 192);
const QColor kGiallo(255, 255, 192);

}  // namespace

FEtichForn& FEtichForn::instance() { return ui::SharedInstance<FEtichForn>::get(); }

void FEtichForn::Apri()
{
    // exec() returns when the window closes, and WA_DeleteOnClose then destroys it, so w must not
    // be used after that call.
    FEtichForn& w = instance();
    w.exec();
}

FEtichForn::FEtichForn()
{
    setObjectName(QStringLiteral("FEtichForn"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Stampa Etichette per le Ditte"));
    QToolBar* barra = CreaToolbarStatistiche(this, QString::fromLatin1(kGuidaManuale),
                                             [this] { Stampa(); });
    auto* heading = Nominato(new QLabel(QStringLiteral("Menu stampa etichette"), this),
                             QStringLiteral("Label1"));
    auto* frCampo = new QGroupBox(QStringLiteral("Seleziona i fornitori per..."), this);
    auto* lc = new QVBoxLayout(frCampo);
    for (int i = 0; i < 5; ++i) {
        m_optSel[i] = Nominato(new QRadioButton(QString::fromLatin1(kOpzioni[i][0]), frCampo),
                               QStringLiteral("OptSel(%1)").arg(i));
        lc->addWidget(m_optSel[i]);
        // Connected to clicked, which a setChecked from code does not emit. That is why the
        // constructor calls OptSel_Click itself at its end.
        connect(m_optSel[i], &QRadioButton::clicked, this, [this, i] { OptSel_Click(i); });
    }
    m_griglia = Nominato(new QTableWidget(0, 1, this), QStringLiteral("DbGridSel"));
    m_griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_griglia->setSelectionMode(QAbstractItemView::SingleSelection);
    m_griglia->horizontalHeader()->setStretchLastSection(true);
    // An item view receives its mouse events on the viewport, so the filter has to sit there and
    // not on the grid itself.
    m_griglia->viewport()->installEventFilter(this);
    m_griglia->viewport()->setAcceptDrops(true);

    const char* etichette[2] = {"Da :", "A :"};
    auto* gl = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        m_txtSel[i] = Nominato(new QLineEdit(this), QStringLiteral("TxtSel(%1)").arg(i));
        m_txtSel[i]->setAcceptDrops(true);
        // The filter sees drags before the line edit does; without it the edit would handle
        // dropped text in its own way, inserting it instead of replacing the limit.
        m_txtSel[i]->installEventFilter(this);
        coloraLimite(i, false);
        connect(m_txtSel[i], &QLineEdit::textChanged, this, [this, i] { limiteCambiato(i); });
        gl->addWidget(new QLabel(QString::fromLatin1(etichette[i]), this), i, 0);
        gl->addWidget(m_txtSel[i], i, 1);
    }
    m_txtNC = Nominato(new QLineEdit(QStringLiteral("1"), this), QStringLiteral("TxtNC"));
    // Checked when editing ends, not at each key, so the field may be empty while typing. Leaving
    // it as "abc" puts "1" back.
    connect(m_txtNC, &QLineEdit::editingFinished, this, [this] {
        if (!vb::IsNumeric(vb::Variant(m_txtNC->text())))
            m_txtNC->setText(QStringLiteral("1"));
    });
    gl->addWidget(new QLabel(QStringLiteral("N.Copie per la stessa etichetta"), this), 2, 0);
    gl->addWidget(m_txtNC, 2, 1);
    m_chkDest = Nominato(new QCheckBox(QStringLiteral("Specifica contatti"), this),
                         QStringLiteral("ChkDest"));
    m_chkPred = Nominato(new QCheckBox(QStringLiteral("Solo predefiniti"), this),
                         QStringLiteral("ChkPred"));
    m_chkPred->setVisible(false);
    connect(m_chkDest, &QCheckBox::toggled, m_chkPred, &QWidget::setVisible);
    gl->addWidget(m_chkDest, 3, 0);
    gl->addWidget(m_chkPred, 3, 1);
    auto* nota = new QLabel(
        QStringLiteral("NB: se non viene specificato l'intervallo delle ditte da stampare il "
                       "programma stamperà le etichette di tutte le mandanti inserite in Ordivo"),
        this);
    nota->setWordWrap(true);

    auto* centro = new QHBoxLayout;
    centro->addWidget(frCampo);
    centro->addWidget(m_griglia, 1);
    centro->addLayout(gl);
    auto* l = new QVBoxLayout(this);
    l->addWidget(barra);
    l->addWidget(heading);
    l->addLayout(centro);
    l->addWidget(nota);
    resize(760, 380);
    // Starts on the firm's name. Setting the button loads nothing, so the next call fills the
    // grid, once the controls it uses exist.
    m_optSel[1]->setChecked(true);
    OptSel_Click(1);
}

void FEtichForn::OptSel_Click(int i)
{
    // Kept for the print too: scelta() passes the same column on, so the limits are read against
    // the column the grid was showing.
    m_campo = QString::fromLatin1(kOpzioni[i][1]);
    // Emptied before the query, so values of the previous column do not stay under the new heading
    // if the read fails.
    m_griglia->setRowCount(0);
    m_griglia->setHorizontalHeaderLabels({m_campo});
    ui::runReportingError(
        [&] {
            // The single arg() fills both places marked %1, so the values come back sorted by the
            // column they are taken from, with repeats removed.
            db::Recordset rs = common::DbPrincipale.openRecordset(
                QStringLiteral("SELECT DISTINCT %1 FROM FORNIT ORDER BY %1").arg(m_campo),
                db::RecordsetType::Snapshot);
            for (; !rs.eof(); rs.moveNext()) {
                const int r = m_griglia->rowCount();
                m_griglia->insertRow(r);
                m_griglia->setItem(r, 0, new QTableWidgetItem(rs.value(0).toString()));
            }
        },
        ui::prompter());
    // Makes the first value current, which the drag in eventFilter needs; an empty grid has no
    // current row.
    if (m_griglia->rowCount() > 0)
        m_griglia->setCurrentCell(0, 0);
    // The old limits belong to another column. Clearing them also goes through limiteCambiato
    // where the text changes.
    for (QLineEdit* t : m_txtSel) t->clear();
}

void FEtichForn::limiteCambiato(int i)
{
    // LimitiOrdinati gets both texts and which of them was edited; this call then writes to the
    // opposite field alone.
    const auto [da, a] = LimitiOrdinati(m_txtSel[0]->text(), m_txtSel[1]->text(), i == 0);
    QLineEdit* altro = m_txtSel[1 - i];
    const QString atteso = i == 0 ? a : da;
    // setText fires textChanged on the other field and so calls this method again for it. Writing
    // only when the text differs lets that exchange end once both fields agree.
    if (altro->text() != atteso)
        altro->setText(atteso);
}

void FEtichForn::coloraLimite(int i, bool sopra)
{
    QPalette pal = m_txtSel[i]->palette();
    pal.setColor(QPalette::Base, sopra ? kGiallo : kVerde);
    m_txtSel[i]->setPalette(pal);
}

bool FEtichForn::eventFilter(QObject* watched, QEvent* event)
{
    // Enter, move and drop events all derive from QDropEvent, so one cast serves the three. A
    // leave event does not, and must not be passed here.
    const auto daGriglia = [](QEvent* e) {
        const QMimeData* m = static_cast<QDropEvent*>(e)->mimeData();
        return m && m->hasFormat(QString::fromLatin1(kMimeValore));
    };
    if (watched == m_griglia->viewport()) {
        // The drag begins when the right button is released over the grid, and carries the value
        // of the current row.
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton
            && m_griglia->currentRow() >= 0) {
            const QTableWidgetItem* item = m_griglia->item(m_griglia->currentRow(), 0);
            auto* mime = new QMimeData;
            // Encoded as UTF-8, which the drop below must decode in the same way. A missing cell
            // is sent as empty text.
            mime->setData(QString::fromLatin1(kMimeValore), (item ? item->text() : QString()).toUtf8());
            auto* drag = new QDrag(m_griglia);
            drag->setMimeData(mime);
            drag->exec(Qt::CopyAction);
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    for (int i = 0; i < 2; ++i) {
        if (watched != m_txtSel[i])
            continue;
        switch (event->type()) {
        case QEvent::FocusIn:
            // Delayed to the next turn of the event loop, because the click that brings the focus
            // would otherwise place the cursor and undo the selection. The length is cut to the
            // text, so this selects up to 999 characters. Naming the field as context drops the
            // call if it is destroyed first.
            QTimer::singleShot(0, m_txtSel[i], [t = m_txtSel[i]] { t->setSelection(0, 999); });
            break;
        case QEvent::DragEnter:
            // Returning true keeps the line edit from taking the drag itself, so text dragged from
            // another program is refused.
            if (!daGriglia(event)) {
                event->ignore();
                return true;
            }
            static_cast<QDragEnterEvent*>(event)->acceptProposedAction();
            coloraLimite(i, true);
            return true;
        case QEvent::DragMove:
            if (daGriglia(event)) static_cast<QDragMoveEvent*>(event)->acceptProposedAction();
            return true;
        case QEvent::DragLeave:
            coloraLimite(i, false);
            return true;
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (!daGriglia(event)) return true;
            // Replaces the whole limit, and through textChanged lets limiteCambiato bring the
            // other one into line.
            m_txtSel[i]->setText(
                QString::fromUtf8(drop->mimeData()->data(QString::fromLatin1(kMimeValore))));
            // A drop is not followed by a leave event, so the resting colour has to be restored
            // here as well.
            coloraLimite(i, false);
            m_txtSel[i]->setFocus();
            drop->acceptProposedAction();
            return true;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

SceltaEtichForn FEtichForn::scelta() const
{
    // Copies the controls into plain values, with limits and copies still as typed text.
    SceltaEtichForn s;
    s.campo = m_campo;
    s.da = m_txtSel[0]->text();
    s.a = m_txtSel[1]->text();
    s.copie = m_txtNC->text();
    s.contatti = m_chkDest->isChecked();
    s.predefiniti = m_chkPred->isChecked();
    return s;
}

void FEtichForn::Stampa()
{
    // Read once before the work starts, so the preparation uses a single fixed set of choices.
    const SceltaEtichForn s = scelta();
    StampaOperazione op;
    op.report = QStringLiteral("eticforn.rpt");
    op.tabelleStampe = QStringLiteral("CONFIG|");
    op.titolo = QStringLiteral("Stampa etichette dei fornitori.");
    // The callback holds op and s by reference, so it must run before Stampa returns. It hands
    // over the operation only after the label data is ready; an exception during preparation means
    // no operation is returned.
    StampaConAttesa(this, [&] {
        PreparaDatiEtichette(common::DbPrincipale, schema::scratchPath(), s);
        return op;
    });
}

}  // namespace ordivo::statistics
