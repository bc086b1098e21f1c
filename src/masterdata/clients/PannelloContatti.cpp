// The contacts grid and the boxes of the current contact.
#include "masterdata/clients/PannelloContatti.h"

#include "masterdata/clients/FClientiLogicDestinazioni.h"

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"
#include "platform/ui/BoundGrid.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ordivo::masterdata {

namespace {

// One contact column with its label and the longest text its box accepts. The position of an entry
// in kCampi is also the index of its box in m_caselle.
struct CampoContatto {
    const char* campo;
    const char* etichetta;
    int limite;
};
// The order is binding: the constructor builds the boxes in it, and mostra() and scrivi() pair
// m_caselle[i] with kCampi[i]. A new entry also shifts the object names and grid cells of those
// after it.
const CampoContatto kCampi[] = {
    {"FILIALE", "Filiale/Settore", 50}, {"INDIRIZZO", "Indirizzo", 60},
    {"LOCALITA", "Località", 50},       {"CAP", "C.A.P.", 10},
    {"PROV", "Prov.", 3},               {"NOMINATIVO", "Nominativo", 50},
    {"UFFICIO", "Ufficio", 30},         {"TEL", "Telefono", 30},
    {"FAX", "Fax", 30},                 {"CELL", "Cellulare", 30},
    {"EMAIL", "E-mail", 100}};

const QList<ui::GridColumn> kColonne = {
    {"Pr.", "PREDEFINITO", "\\ ;\\X "}, {"Filiale", "FILIALE"}, {"Nominativo", "NOMINATIVO"},
    {"Località", "LOCALITA"}, {"Telefono", "TEL"}, {"Tel. portatile", "CELL"}};

}  // namespace

PannelloContatti::PannelloContatti(db::Database& db, int primoIndice, int passo, QWidget* parent)
    : QWidget(parent), m_db(db) {
    auto* dettaglio = new QGridLayout;
    int i = 0;
    for (const CampoContatto& c : kCampi) {
        auto* t = new QLineEdit(this);
        // With primoIndice 10 and passo 2, the third box (i = 2, LOCALITA) is named TxtFld_14.
        t->setObjectName(QStringLiteral("TxtFld_%1").arg(primoIndice + passo * i));
        t->setMaxLength(c.limite);
        t->installEventFilter(this);
        // Two fields share a row, labels in the even columns and boxes in the odd ones: i = 3
        // gives row 1, label in column 2, box in column 3.
        dettaglio->addWidget(new QLabel(QString::fromUtf8(c.etichetta), this), i / 2, (i % 2) * 2);
        dettaglio->addWidget(t, i / 2, (i % 2) * 2 + 1);
        m_caselle << t;
        ++i;
    }
    m_predefinito = new QCheckBox(QStringLiteral("Predefinito"), this);
    m_predefinito->setObjectName(QStringLiteral("ChkPredef"));
    // i is 11 after the loop, so the check box takes row 5, column 3, the free place beside the
    // e-mail box.
    dettaglio->addWidget(m_predefinito, i / 2, (i % 2) * 2 + 1);
    m_griglia = new ui::BoundGrid(this);
    m_griglia->setObjectName(QStringLiteral("DbGCont"));
    m_griglia->setDataSource(&m_fonte);
    m_griglia->setColumns(kColonne);
    m_griglia->setAllowUpdate(false);
    // While a row is being edited a change of position must not refill the boxes, or the typed
    // text would be lost.
    connect(&m_fonte, &db::DataSource::positionChanged, this, [this] {
        if (!m_inModifica) mostra();
    });
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addLayout(dettaglio);
    l->addWidget(m_griglia, 1);
    impostaModifica(false);
}

// A box that gets the focus has its text selected, ready to be typed over.
bool PannelloContatti::eventFilter(QObject* watched, QEvent* event) {
    // The selection is queued because the box has yet to handle this event, and its own handling
    // could undo a selection made here. With t as context, the call is dropped if the box is
    // destroyed first.
    if (event->type() == QEvent::FocusIn)
        if (auto* t = qobject_cast<QLineEdit*>(watched))
            QMetaObject::invokeMethod(t, [t] { t->selectAll(); }, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void PannelloContatti::Carica(const QString& codice, const QString& tipo) {
    m_codice = codice;
    m_tipo = tipo;
    // Without an owner code the source gets an unopened recordset, and mostra() then empties the
    // boxes.
    m_fonte.setRecordset(codice.isEmpty() ? db::Recordset() : ApriContatti(m_db, codice, tipo));
    mostra();
}

bool PannelloContatti::haCorrente() const {
    auto& rs = const_cast<db::DataSource&>(m_fonte).recordset();
    return rs.isOpen() && rs.recordCount() > 0 && !rs.eof() && !rs.bof();
}

void PannelloContatti::mostra() {
    db::Recordset& rs = m_fonte.recordset();
    // A row being added counts as well: in a list with no contacts yet haCorrente() is false, but
    // the new row's values must still be shown.
    const bool riga = haCorrente() || (rs.isOpen() && rs.editMode() == db::EditMode::Add);
    for (int i = 0; i < m_caselle.size(); ++i)
        m_caselle[i]->setText(riga ? rs.value(QString::fromLatin1(kCampi[i].campo)).toString() : QString());
    m_predefinito->setChecked(riga && rs.value(QStringLiteral("PREDEFINITO")).toBool());
}

void PannelloContatti::scrivi() {
    db::Recordset& rs = m_fonte.recordset();
    for (int i = 0; i < m_caselle.size(); ++i) {
        const QString t = m_caselle[i]->text();
        // An emptied box is stored as Null, not as a zero-length string.
        rs.setValue(QString::fromLatin1(kCampi[i].campo), t.isEmpty() ? QVariant() : QVariant(t));
    }
    rs.setValue(QStringLiteral("PREDEFINITO"), m_predefinito->isChecked());
}

// Editing locks the grid so that the user cannot pick another row in it while the boxes hold
// unsaved text. The boxes turn green when they can be typed in and pale yellow when they are
// read-only.
void PannelloContatti::impostaModifica(bool attiva) {
    m_inModifica = attiva;
    m_griglia->setEnabled(!attiva);
    m_predefinito->setEnabled(attiva);
    for (QLineEdit* t : m_caselle) {
        t->setReadOnly(!attiva);
        QPalette p = t->palette();
        p.setColor(QPalette::Base, attiva ? QColor(192, 255, 192) : QColor(255, 255, 192));
        t->setPalette(p);
    }
}

void PannelloContatti::rileggi(bool suUltimoScritto) {
    db::Recordset& rs = m_fonte.recordset();
    if (!rs.isOpen()) return;
    QVariant id;
    // The key must be taken before the refresh, as the row is looked up by ID_CONTATTO in the list
    // read again. Without a last written row id stays Null.
    if (suUltimoScritto && rs.lastModified() != 0) {
        rs.setBookmark(rs.lastModified());
        id = rs.value(QStringLiteral("ID_CONTATTO"));
    }
    m_fonte.refresh();
    db::Recordset& letto = m_fonte.recordset();
    if (letto.recordCount() == 0) return mostra();
    // A Null id skips the search; that case and a contact no longer in the list both end on the
    // last row.
    if (id.isNull() || !letto.findFirst(QStringLiteral("ID_CONTATTO = ") + db::jetLiteral(id)))
        letto.moveLast();
    m_fonte.setPosition(letto.absolutePosition());
    // The positionChanged handler does nothing while m_inModifica is set, so the boxes are filled
    // here explicitly.
    mostra();
}

}  // namespace ordivo::masterdata
