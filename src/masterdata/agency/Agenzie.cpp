// The agency card's window: load, boxes, display, leaving a record, keys and closing; the
// commands are in AgenzieComandi.
#include "masterdata/agency/Agenzie.h"

#include "masterdata/agency/AgenzieLogic.h"

#include "common/DueDateHooks.h"
#include "common/VociDocumenti.h"
#include "common/ApriGuida.h"
#include "common/CentraForm.h"
#include "common/ComandiScheda.h"
#include "common/ProgramState.h"
#include "common/RegimiFiscali.h"
#include "common/UcTxtAutoCall.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/settings/ProfileFile.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/vb/Clock.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace ordivo::masterdata {

namespace {

// PEC and PEC2 take only what the archive stores.
const common::CasellaScheda kCaselle[] = {
    {"COD", "Codice agenzia:", 4},
    {"ULTPROGR", "Ultimo numero progr. invio SDI:", 5},
    {"RAG", "Ragione Sociale:", 60},
    {"IND", "Indirizzo:", 60},
    {"LOC", "Località:", 50},
    {"PR", "Provincia:", 2},
    {"CAP", "Cap:", 10},
    {"PIVA", "Partita IVA:", 16},
    {"CFISC", "Codice fiscale:", 16},
    {"COD_DEST", "Codice destinat. fatt. elettronica:", 7},
    {"CAPITALESOCIALE", "Cap. sociale (solo per soc. di capitali):", 7},
    {"REC", "Registro imprese di (sigla Prov.)", 2},
    {"REA", "Num. REA:", 15},
    {"CCIAA", "C.C.I.A.A.:", 20},
    {"MATENASARCO", "Mat. ENASARCO:", 50},
    {"TEL", "Telefono:", 30},
    {"PORT", "Portatile:", 30},
    {"FAX", "Fax:", 30},
    {"URL", "Sito Web :", 100},
    {"EMAIL", "E-Mail :", 100},
    {"PEC", "PEC  F.E.:", 50},
    {"PEC2", "PEC:", 50},
    {"TIT", "Titolare :", 50},
};

// Column name and label of each combo. The order must match the array of lists in creaCampi, which
// pairs the two by index; a row moved here alone would offer the wrong choices for its column.
const char* const kCombo[][2] = {{"REGFISC", "Regime Fiscale:"},
                                 {"TIPORITENUTA", "Tipo ritenuta:"},
                                 {"TIPOCASSA", "Tipo cassa previdenza:"}};

}  // namespace

Agenzie& Agenzie::instance() { return ui::SharedInstance<Agenzie>::get(); }

// Gives the text in the box, not the stored field: while a new agency is being typed this is the
// code typed so far. Without a COD box the result is empty.
QString Agenzie::codiceMostrato() const
{
    const QLineEdit* cod = casella(QStringLiteral("COD"));
    return cod ? cod->text() : QString();
}

Agenzie::Agenzie(db::Database* database, QWidget* parent) : QWidget(parent), m_db(database) {
    setObjectName(QStringLiteral("Agenzie"));
    setWindowTitle(QStringLiteral("Dati Agenzia"));
    resize(1000, 700);
    QWidget* colonna = creaColonnaSinistra();
    QWidget* campi = creaCampi();
    common::layOutCard(this, creaToolbar(), colonna, campi);
    common::CentraForm(*this);
    // The order counter is shown only with SettoreTessile, the same setting that lets lascia write
    // it. mostra fills the box either way, so hiding it does not disturb the display.
    m_labOrd->setVisible(settings::ParametriIni.SettoreTessile);
    m_editOrd->setVisible(settings::ParametriIni.SettoreTessile);
    const std::pair<const char*, int> contatti[] = {
        {"TEL", 0}, {"FAX", 0}, {"PORT", 0}, {"EMAIL", 1}};
    int n = 0;
    for (const auto& [campo, tipo] : contatti)
        common::attachAutoCall(casella(QString::fromLatin1(campo)), tipo, n++);
    // A failure to open the agencies is reported and the window is still built: mostra then finds
    // the recordset closed and leaves the card without an agency.
    try {
        apri();
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
    }
    // Comes after the boxes, the navigator and the toolbar have been built, because mostra writes
    // to all of them.
    mostra();
    installEventFilter(this);
    // findChildren goes down through all levels but sees only widgets that exist now, so this
    // stays after the building. A widget added later needs its own filter, or the card's keys do
    // nothing while it has the focus.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

Agenzie::~Agenzie() = default;

// The database given to the constructor wins; without one the card works on the program's main
// database. The choice is made at each call, so nothing here keeps a second pointer to it.
db::Database& Agenzie::db() { return m_db ? *m_db : common::DbPrincipale; }

QString Agenzie::datiIni() const {
    return settings::fileInFolder(settings::PathArchivi, QStringLiteral("Dati.INI"));
}

QWidget* Agenzie::creaCampi() {
    auto* destra = new QWidget(this);
    auto* griglia = new QGridLayout(destra);
    int i = 0;
    common::addCardBoxes(griglia, destra, {std::begin(kCaselle), std::end(kCaselle)}, m_caselle, i);
    const QStringList* liste[] = {&common::ListaRegimiFiscali(), &common::ListaTipiRitenuta(),
                                  &ListaTipiCassa()};
    // The object name is also the column name and the key in m_combo, and mostra, modificata and
    // scrivi use that key to reach the field. Renaming a combo would therefore change the column
    // it is stored in.
    for (int k = 0; k < 3; ++k) {
        auto* c = new QComboBox(destra);
        c->setObjectName(QString::fromLatin1(kCombo[k][0]));
        // Editable so that setCurrentText can show a stored value that is not in the list; a fixed
        // combo would ignore it, and modificata would then see a change the user did not make.
        c->setEditable(true);
        c->addItems(*liste[k]);
        m_combo.insert(c->objectName(), c);
        common::placeCardPair(griglia, i, QString::fromUtf8(kCombo[k][1]), c);
    }
    m_check1 = new QCheckBox(QStringLiteral("Socio Unico (indicare solo se società di capitali)"),
                             destra);
    m_check1->setObjectName(QStringLiteral("Check1"));
    // clicked is sent only for the user's own click, not for setChecked. mostra can thus set the
    // tick without rewriting m_socioUnico, which keeps the field's text exactly as it was read.
    connect(m_check1, &QCheckBox::clicked, this,
            [this](bool spuntato) { m_socioUnico = SocioUnicoDaSpunta(spuntato); });
    // The remaining rows are counted from i, taking two label and box pairs to a row: with i at 26
    // the check box goes in row 14, the banks in row 15 and the navigator in row 16.
    griglia->addWidget(m_check1, i / 2 + 1, 0, 1, 2);
    m_editOrd = new QLineEdit(destra);
    m_editOrd->setObjectName(QStringLiteral("EditOrd"));
    m_editOrd->setMaxLength(10);
    m_labOrd = new QLabel(QStringLiteral("UltImo num. ordine:"), destra);
    m_labOrd->setObjectName(QStringLiteral("LabOrd"));
    griglia->addWidget(m_labOrd, i / 2 + 1, 2);
    griglia->addWidget(m_editOrd, i / 2 + 1, 3);
    m_banche = new QListWidget(destra);
    m_banche->setObjectName(QStringLiteral("dblBanche"));
    griglia->addWidget(new QLabel(QStringLiteral("Banche:"), destra), i / 2 + 2, 0);
    griglia->addWidget(m_banche, i / 2 + 2, 1, 1, 3);
    auto* nav = new QHBoxLayout;
    nav->addWidget(new QLabel(QStringLiteral("Sfoglia..."), destra));
    const std::pair<const char*, std::function<void()>> passi[] = {
        {"|<", [this] { m_rs.moveFirst(); }},
        {"<",
         [this] {
             // Stops at position 0, so the recordset does not run off its start and leave the card
             // with no current agency. The step forward has the matching limit at recordCount() -
             // 1.
             if (m_rs.absolutePosition() > 0) m_rs.movePrevious();
         }},
        {">",
         [this] {
             if (m_rs.absolutePosition() < m_rs.recordCount() - 1) m_rs.moveNext();
         }},
        {">|", [this] { m_rs.moveLast(); }}};
    m_navigatore = new QLabel(destra);
    m_navigatore->setObjectName(QStringLiteral("Data1Caption"));
    for (int k = 0; k < 4; ++k) {
        // Puts the position text between the second and third buttons, with the backward steps on
        // its left and the forward ones on its right.
        if (k == 2) nav->addWidget(m_navigatore, 1, Qt::AlignCenter);
        auto* b = new QToolButton(destra);
        b->setText(QString::fromLatin1(passi[k].first));
        b->setObjectName(QStringLiteral("Data1Move%1").arg(k));
        // The step is copied into the lambda because passi is a local array, gone by the time a
        // button is clicked. Going through muovi stores the card before the position changes.
        connect(b, &QToolButton::clicked, this, [this, passo = passi[k].second] { muovi(passo); });
        nav->addWidget(b);
    }
    griglia->addLayout(nav, i / 2 + 3, 0, 1, 4);
    connect(casella("COD"), &QLineEdit::editingFinished, this, &Agenzie::codiceLasciato);
    return destra;
}

QWidget* Agenzie::creaColonnaSinistra() {
    return common::createMenuColumn(this, QStringLiteral("Menu Agenzia"),
                                    {{QStringLiteral("C1"), QStringLiteral("Causali")},
                                     {QStringLiteral("C2"), QStringLiteral("Banche")}},
                                    [this](const QString& chiave) { Trv_NodeClick(chiave); });
}

void Agenzie::apri() { m_rs = ApriAgenzie(db()); }

QString Agenzie::didascalia() const { return m_navigatore->text(); }

void Agenzie::mostra() {
    // isOpen is tested first so that the other calls are not made on a recordset that apri failed
    // to open.
    const bool corrente = m_rs.isOpen() && m_rs.recordCount() > 0 && !m_rs.eof() && !m_rs.bof();
    // A new agency also ends here, although the recordset may still stand on a stored row: filling
    // the boxes from that row would overwrite what is being typed.
    if (!corrente || m_nuova) {
        m_navigatore->clear();
        m_banche->clear();
        ImpostaStatoToolbar(false);
        return;
    }
    for (auto it = m_caselle.cbegin(); it != m_caselle.cend(); ++it)
        it.value()->setText(m_rs.value(it.key()).toString());
    for (auto it = m_combo.cbegin(); it != m_combo.cend(); ++it)
        it.value()->setCurrentText(m_rs.value(it.key()).toString());
    const QString codice = m_rs.value(QStringLiteral("COD")).toString();
    try {
        m_contatoreLetto = LeggiContatoreOrdini(settings::ProfileFile(datiIni()), codice);
    } catch (const ordivo::Error&) {
        m_contatoreLetto.clear();  // an unreadable file reads as no counter
    }
    // The text read is also kept in m_contatoreLetto, so that lascia can hand
    // ScriviContatoreOrdini both the old and the new text.
    m_editOrd->setText(m_contatoreLetto);
    // The code of a stored agency cannot be typed over; codiceLasciato also takes a read-only box
    // as the sign that there is nothing to check.
    casella("COD")->setReadOnly(true);
    ImpostaStatoToolbar(true);
    // absolutePosition counts from 0, so the first of three agencies reads "1 / 3".
    m_navigatore->setText(
        QStringLiteral("%1 / %2").arg(m_rs.absolutePosition() + 1).arg(m_rs.recordCount()));
    m_banche->clear();
    m_banche->addItems(BancheAgenzia(db(), codice));
    m_socioUnico = m_rs.value(QStringLiteral("SOCIOUNICO")).toString();
    m_check1->setChecked(SpuntaDaSocioUnico(m_socioUnico));
}

// browsing is true only when a stored agency is shown. PrimaNota is then hidden from a limited
// user, and FattProv from a reduced administrator as well. Both actions must be in the toolbar
// under these object names.
void Agenzie::ImpostaStatoToolbar(bool browsing) {
    const auto azione = [this](const char* chiave) {
        return m_toolbar->findChild<QAction*>(QString::fromLatin1(chiave));
    };
    azione("PrimaNota")->setVisible(browsing && !common::Login.UtenteLimitato);
    azione("FattProv")
        ->setVisible(browsing && !common::Login.AmministratoreRidotto &&
                     !common::Login.UtenteLimitato);
}

// Compares as text, so a Null field and an empty box count as equal, in step with scrivi, which
// stores Null for an empty box. An agency with empty fields is not rewritten just by being
// visited.
bool Agenzie::modificata() const {
    for (auto it = m_caselle.cbegin(); it != m_caselle.cend(); ++it)
        if (m_rs.value(it.key()).toString() != it.value()->text()) return true;
    for (auto it = m_combo.cbegin(); it != m_combo.cend(); ++it)
        if (m_rs.value(it.key()).toString() != it.value()->currentText()) return true;
    return m_rs.value(QStringLiteral("SOCIOUNICO")).toString() != m_socioUnico;
}

// The boxes into the row being added or edited; an empty box stores nothing.
void Agenzie::scrivi() {
    for (auto it = m_caselle.cbegin(); it != m_caselle.cend(); ++it)
        m_rs.setValue(it.key(),
                      it.value()->text().isEmpty() ? QVariant() : QVariant(it.value()->text()));
    for (auto it = m_combo.cbegin(); it != m_combo.cend(); ++it)
        m_rs.setValue(it.key(), it.value()->currentText().isEmpty()
                                    ? QVariant()
                                    : QVariant(it.value()->currentText()));
    m_rs.setValue(QStringLiteral("SOCIOUNICO"),
                  m_socioUnico.isEmpty() ? QVariant() : QVariant(m_socioUnico));
}

// Before the card leaves the agency shown: a new one is checked and stored, a changed one
// stored, the order counter written when the user changed it. False: the card stays.
bool Agenzie::lascia() {
    try {
        if (m_nuova) {
            if (!ValidaNuovaAgenzia(db(), casella("COD")->text(), casella("RAG")->text(),
                                    ui::prompter()))
                return false;
            // The row is added only after the checks pass, so a refusal leaves no pending row in
            // the recordset and the typed text stays in the boxes.
            m_rs.addNew();
            scrivi();
            m_rs.update();
            // Makes the stored row the current one. Without it the recordset would not be sure to
            // stand on the new agency, and a following step to the previous or next one would
            // start from elsewhere.
            m_rs.setBookmark(m_rs.lastModified());
            m_nuova = false;
            casella("COD")->setReadOnly(true);
            return true;
        }
        // With no current agency there is nothing to store, and the card may be left.
        if (!m_rs.isOpen() || m_rs.recordCount() == 0 || m_rs.eof() || m_rs.bof()) return true;
        if (modificata()) {
            m_rs.edit();
            scrivi();
            m_rs.update();
        }
        if (settings::ParametriIni.SettoreTessile) {
            settings::ProfileFile dati(datiIni());
            ScriviContatoreOrdini(dati, m_rs.value(QStringLiteral("COD")).toString(),
                                  m_contatoreLetto, m_editOrd->text());
            // The text just written becomes the one to compare with, so leaving the same agency
            // again does not count it as a change.
            m_contatoreLetto = m_editOrd->text();
        }
        return true;
    } catch (const ordivo::Error& e) {
        // Drops the row left pending by addNew or edit. The test matters because the exception may
        // come before either of them, for instance from the checks or from the counter file.
        // m_nuova is not cleared, so a new agency that failed can be corrected and tried again.
        if (m_rs.editMode() != db::EditMode::None) m_rs.cancelUpdate();
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        return false;
    }
}

// The one path for changing agency: store, step, show. When lascia refuses, neither the position
// nor the boxes change. With no agencies the step is skipped but the card is still refreshed.
bool Agenzie::muovi(const std::function<void()>& passo) {
    if (!lascia()) return false;
    if (m_rs.recordCount() > 0) passo();
    mostra();
    return true;
}

void Agenzie::codiceLasciato() {
    QLineEdit* box = casella("COD");
    // Only a new agency has a code that can be typed, and with no agencies stored there is none it
    // could repeat. The message is just a warning; lascia runs the checks that can refuse the
    // agency.
    if (box->isReadOnly() || m_rs.recordCount() < 1) return;
    if (CodiceAgenziaUsato(db(), box->text(), {}))
        ui::prompter().msgBox(QString::fromUtf8(kCodiceAgenziaEsistente));
}

// Every activation shows the first agency; a pending new agency is left to the user.
void Agenzie::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // ActivationChange comes when the window loses activation as well as when it gains it, hence
    // isActiveWindow. Since the move goes through muovi, changes on the card are stored first; the
    // m_nuova test keeps a half-typed agency from being checked and stored at this point.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_nuova)
        muovi([this] { m_rs.moveFirst(); });
}

// Closing is never refused: a new agency the checks refuse is not stored.
void Agenzie::closeEvent(QCloseEvent* event) {
    lascia();
    // Cleared even when lascia refused, since mostra and changeEvent would otherwise go on
    // treating the card as a pending new agency the next time the window is used.
    m_nuova = false;
    QWidget::closeEvent(event);
}

bool Agenzie::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        // The accent typing gets the key first, and tasto sees only what it did not take.
        // Returning true stops the key there, so the focused box does not receive it.
        if (common::typeQuoteAsAccent(watched, *e) || tasto(e)) return true;
    }
    // The bank list's own activation: a double click anywhere on it, also when it is empty.
    if (event->type() == QEvent::MouseButtonDblClick && watched == m_banche->viewport()) {
        Trv_NodeClick(QStringLiteral("C2"));
        return true;
    }
    if (event->type() == QEvent::FocusIn) {
        // Lets a text longer than its box be read whole in the tooltip, refreshed each time the
        // box gets the focus.
        if (auto* box = qobject_cast<QLineEdit*>(watched)) box->setToolTip(box->text());
    }
    return QWidget::eventFilter(watched, event);
}

bool Agenzie::tasto(QKeyEvent* e) {
    // With a popup open the keys belong to it. Without a current agency none of the keys below is
    // handled either, Escape included.
    if (common::popupOpen() || m_rs.recordCount() == 0 || m_rs.eof() || m_rs.bof()) return false;
    // An exact comparison: Shift with another modifier held as well counts as no Shift, so the key
    // moves by one agency.
    const bool shift = e->modifiers() == Qt::ShiftModifier;
    switch (e->key()) {
        case Qt::Key_Escape:
            close();
            return true;
        case Qt::Key_PageUp:
            // The card is stored before the limit is tested, so Page Up on the first agency beeps
            // but still saves its changes. The key is consumed even when lascia refuses to leave
            // the card.
            muovi([&] {
                if (shift)
                    m_rs.moveFirst();
                else if (m_rs.absolutePosition() > 0)
                    m_rs.movePrevious();
                else
                    QApplication::beep();
            });
            return true;
        case Qt::Key_PageDown:
            muovi([&] {
                if (shift)
                    m_rs.moveLast();
                else if (m_rs.absolutePosition() < m_rs.recordCount() - 1)
                    m_rs.moveNext();
                else
                    QApplication::beep();
            });
            return true;
        case Qt::Key_F1:
            common::ApriGuida(QStringLiteral("agenzia.htm"));
            return true;
        default:
            // Other keys are offered to the document menu, and the result tells eventFilter
            // whether the key was taken or goes on to the focused widget.
            return common::cardDocumentKey(m_mnDoc, e->key(), [this] { apriPagamenti(); });
    }
}

}  // namespace ordivo::masterdata
