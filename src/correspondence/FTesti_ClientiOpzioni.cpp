// The mailing wizard's option pages (fax, e-mail, files), the printer line and the
// activity-notes panel of the send page.
#include "correspondence/FTesti_Clienti.h"

#include "correspondence/FTesti_ClientiLogicModelli.h"
#include "correspondence/FTesti_ClientiLogicOpzioni.h"

#include "sending/FFaxingXPLogic.h"

#include "platform/ui/Prompter.h"
#include "platform/vb/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace ordivo::correspondence {

namespace {

// Fill colours for boxes that an option switches on or off: green while the box can be edited,
// grey while it can't. Both are applied through abilita.
const QString kVerde = QStringLiteral("background-color: #C0FFC0;");
const QString kGrigio = QStringLiteral("background-color: #E0E0E0;");

// Enabled state and colour change together here, so a box never looks editable while it is locked.
// The style sheet is replaced whole, so a style set on the widget elsewhere would be lost at the
// next call.
void abilita(QWidget* w, bool attivo) {
    w->setEnabled(attivo);
    w->setStyleSheet(attivo ? kVerde : kGrigio);
}

// The button belongs to padre, which deletes it. Auto-default is turned off because in a dialog,
// Enter typed in a line box could otherwise press the folder button.
QPushButton* pulsanteCartella(QWidget* padre, const QString& nome) {
    auto* b = new QPushButton(padre);
    b->setObjectName(nome);
    b->setIcon(padre->style()->standardIcon(QStyle::SP_DirOpenIcon));
    b->setAutoDefault(false);
    return b;
}

// Leaving the message box trims it, as the line boxes are on editingFinished.
class TrimAllaUscita : public QObject {
public:
    using QObject::QObject;
    // Acts on FocusOut of a QPlainTextEdit; other events and other widgets pass through untouched.
    // The filter is needed because QPlainTextEdit has no editingFinished signal.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut)
            if (auto* t = qobject_cast<QPlainTextEdit*>(watched)) {
                const QString ripulito = t->toPlainText().trimmed();
                // The text is written back only if trimming changed it, since setPlainText also
                // resets the cursor and the undo history.
                if (ripulito != t->toPlainText()) t->setPlainText(ripulito);
            }
        // False lets the event go on to the edit, which needs its own FocusOut handling, for
        // instance to stop the cursor blinking.
        return false;
    }
};

}  // namespace

// Builds the widgets without giving them a starting state; caricaMittenteFax does that. The page
// is created without a parent, so the caller has to place it in one that will own it.
QWidget* FTesti_Clienti::creaPaginaFax() {
    auto* pagina = new QWidget;
    auto* g = new QGridLayout(pagina);
    const char* const etichette[] = {"Ragione Sociale", "Indirizzo", "Telefono", "Fax", "E-Mail", "IDST"};
    for (int i = 0; i < 6; ++i) {
        // Index i is the row, the label and the slot in m_txtDati at once. caricaMittenteFax fills
        // the slots in this same order, so a new or moved field must change in both places.
        g->addWidget(new QLabel(QString::fromLatin1(etichette[i]), pagina), i, 0);
        if (i == 1) {
            // The address, slot 1, can take several lines, so it is the one plain-text edit among
            // line edits. m_txtDati therefore holds plain widgets, and code that reads or writes
            // them has to cast by actual type.
            auto* t = new QPlainTextEdit(pagina);
            t->setMaximumHeight(60);
            m_txtDati[i] = t;
        } else {
            m_txtDati[i] = new QLineEdit(pagina);
        }
        m_txtDati[i]->setObjectName(QStringLiteral("TxtDati%1").arg(i));
        g->addWidget(m_txtDati[i], i, 1, 1, 2);
    }
    m_chkMittDef = new QCheckBox(QStringLiteral("Usa impostazioni mittente definite in Fax Console"),
                                 pagina);
    m_chkMittDef->setObjectName(QStringLiteral("ChkMittDef"));
    // clicked reports user action only. Code that calls setChecked must call ChkMittDef_Click
    // itself, as caricaMittenteFax does; the cover-page box below follows the same rule.
    connect(m_chkMittDef, &QCheckBox::clicked, this, [this] { ChkMittDef_Click(); });
    g->addWidget(m_chkMittDef, 6, 0, 1, 3);
    m_chkFSpz = new QCheckBox(QStringLiteral("Frontespizio"), pagina);
    m_chkFSpz->setObjectName(QStringLiteral("chkFSpz"));
    connect(m_chkFSpz, &QCheckBox::clicked, this, [this] { chkFSpz_Click(); });
    m_txtFspz = new QLineEdit(pagina);
    m_txtFspz->setObjectName(QStringLiteral("TxtFspz"));
    m_pulsPath[1] = pulsanteCartella(pagina, QStringLiteral("PulsPath1"));
    connect(m_pulsPath[1], &QPushButton::clicked, this, [this] { PulsPath_Click(1); });
    g->addWidget(m_chkFSpz, 7, 0);
    g->addWidget(m_txtFspz, 7, 1);
    g->addWidget(m_pulsPath[1], 7, 2);
    g->addWidget(new QLabel(QStringLiteral("Data/ora invio"), pagina), 8, 0);
    m_cmbDataInvio = new QComboBox(pagina);
    m_cmbDataInvio->setObjectName(QStringLiteral("cmbDataInvio"));
    m_cmbDataInvio->addItems({QStringLiteral("Adesso"), QStringLiteral("Tariffazione ridotta"),
                              QStringLiteral("( nelle prossime 24 ore ) alle")});
    // Connected after addItems, so the jump from no selection to entry 0 while the list fills
    // doesn't call the handler before m_txtOraInv exists.
    connect(m_cmbDataInvio, &QComboBox::currentIndexChanged, this, [this] { cmbDataInvio_Click(); });
    m_txtOraInv = new QLineEdit(pagina);
    m_txtOraInv->setObjectName(QStringLiteral("TxtOraInv"));
    // Five characters are the length of a time written as hh:mm, such as 09:30.
    m_txtOraInv->setMaxLength(5);
    connect(m_txtOraInv, &QLineEdit::editingFinished, this, [this] { TxtOraInv_LostFocus(); });
    g->addWidget(m_cmbDataInvio, 8, 1);
    g->addWidget(m_txtOraInv, 8, 2);
    // The empty row 9 takes the spare height, which keeps the fields packed at the top.
    g->setRowStretch(9, 1);
    return pagina;
}

QWidget* FTesti_Clienti::creaPaginaMail() {
    auto* pagina = new QWidget;
    auto* g = new QGridLayout(pagina);
    // Puts a label in column 0 and its field across columns 1 and 2. The captions are read as
    // UTF-8.
    const auto riga = [&](int r, const char* etichetta, QWidget* w) {
        g->addWidget(new QLabel(QString::fromUtf8(etichetta), pagina), r, 0);
        g->addWidget(w, r, 1, 1, 2);
    };
    m_mailMit = new QLineEdit(pagina);
    m_mailMit->setObjectName(QStringLiteral("MailMit"));
    m_txSmtp = new QLineEdit(pagina);
    m_txSmtp->setObjectName(QStringLiteral("TxSMTP"));
    m_oggetto = new QLineEdit(pagina);
    m_oggetto->setObjectName(QStringLiteral("txtMail0"));
    m_messaggio = new QPlainTextEdit(pagina);
    m_messaggio->setObjectName(QStringLiteral("txtMail1"));
    m_messaggio->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The filter is a child of the edit it watches, so both go away together.
    m_messaggio->installEventFilter(new TrimAllaUscita(m_messaggio));
    m_allegato = new QLineEdit(pagina);
    m_allegato->setObjectName(QStringLiteral("txtMail2"));
    // Each box is also the context object of its own connection, so the lambda can't run after the
    // box is gone. setText doesn't emit editingFinished, so trimming doesn't trigger itself again.
    for (QLineEdit* t : {m_oggetto, m_allegato})
        connect(t, &QLineEdit::editingFinished, t, [t] { t->setText(t->text().trimmed()); });
    m_chkMail = new QCheckBox(QStringLiteral("Inserisci testo come allegato"), pagina);
    m_chkMail->setObjectName(QStringLiteral("ChkMail"));
    m_chkMail->setChecked(true);
    connect(m_chkMail, &QCheckBox::clicked, this, [this] { ChkMail_Click(); });
    riga(0, "Mail Mittente", m_mailMit);
    riga(1, "Server SMTP", m_txSmtp);
    riga(2, "Oggetto", m_oggetto);
    riga(3, "Messaggio", m_messaggio);
    g->addWidget(m_chkMail, 4, 0);
    g->addWidget(m_allegato, 4, 1, 1, 2);
    m_lstAll = new QListWidget(pagina);
    m_lstAll->setObjectName(QStringLiteral("LstAll"));
    riga(5, "Altri allegati", m_lstAll);
    auto* comandi = new QHBoxLayout;
    const char* const didascalie[] = {"Aggiungi", "Elimina"};
    for (int i = 0; i < 2; ++i) {
        m_pulsAll[i] = new QPushButton(QString::fromLatin1(didascalie[i]), pagina);
        m_pulsAll[i]->setObjectName(QStringLiteral("PulsAll%1").arg(i));
        m_pulsAll[i]->setAutoDefault(false);
        // i is captured by value, as the loop variable is gone when the click arrives: 0 adds an
        // attachment, 1 removes the selected one.
        connect(m_pulsAll[i], &QPushButton::clicked, this, [this, i] { PulsAll_Click(i); });
        comandi->addWidget(m_pulsAll[i]);
    }
    comandi->addStretch();
    g->addLayout(comandi, 6, 1, 1, 2);
    return pagina;
}

QWidget* FTesti_Clienti::creaPaginaFile() {
    auto* pagina = new QWidget;
    auto* g = new QGridLayout(pagina);
    m_lPath = new QLabel(QStringLiteral("Indicare la cartella che conterrà i file"), pagina);
    m_txtPath = new QLineEdit(pagina);
    m_txtPath->setObjectName(QStringLiteral("txtPath"));
    m_txtPath->setMaxLength(255);
    // Slot 0 of m_pulsPath is the folder for the files, slot 1 the cover page built in
    // creaPaginaFax. PulsPath_Click tells them apart by this number.
    m_pulsPath[0] = pulsanteCartella(pagina, QStringLiteral("PulsPath0"));
    connect(m_pulsPath[0], &QPushButton::clicked, this, [this] { PulsPath_Click(0); });
    g->addWidget(m_lPath, 0, 0, 1, 2);
    g->addWidget(m_txtPath, 1, 0);
    g->addWidget(m_pulsPath[0], 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Base nome"), pagina), 2, 0, 1, 2);
    m_txtBaseNome = new QLineEdit(pagina);
    m_txtBaseNome->setObjectName(QStringLiteral("txtBaseNome"));
    m_txtBaseNome->setMaxLength(25);
    // textChanged also fires when code sets the text, so the captions of the three name choices
    // follow either way. The buttons have no caption until that first happens.
    connect(m_txtBaseNome, &QLineEdit::textChanged, this, [this] { txtBaseNome_Change(); });
    g->addWidget(m_txtBaseNome, 3, 0);
    auto* modi = new QGroupBox(QStringLiteral("Modalità di generazine del nome dei file :"), pagina);
    auto* v = new QVBoxLayout(modi);
    for (int i = 0; i < 3; ++i) {
        // The three buttons share the group box as parent, which makes them mutually exclusive
        // without a button group. None is checked here; caricaMittenteFax picks the last.
        m_optNomeFile[i] = new QRadioButton(modi);
        m_optNomeFile[i]->setObjectName(QStringLiteral("OptNomeFile%1").arg(i));
        v->addWidget(m_optNomeFile[i]);
    }
    g->addWidget(modi, 4, 0, 1, 2);
    g->setRowStretch(5, 1);
    return pagina;
}

QWidget* FTesti_Clienti::creaAttivita(QWidget* pagina) {
    auto* riquadro = new QWidget(pagina);
    auto* v = new QVBoxLayout(riquadro);
    v->setContentsMargins(0, 0, 0, 0);
    m_chkAttivita = new QCheckBox(QStringLiteral("Gestisci notifiche sulle attività"), riquadro);
    m_chkAttivita->setObjectName(QStringLiteral("ChkAttivita"));
    m_frmAttivita = new QGroupBox(riquadro);
    m_frmAttivita->setObjectName(QStringLiteral("FrmAttivita"));
    // The frame starts hidden to match the unticked box above it. From then on toggled keeps the
    // two in step, for changes made by code as well.
    m_frmAttivita->hide();
    connect(m_chkAttivita, &QCheckBox::toggled, m_frmAttivita, &QWidget::setVisible);
    auto* g = new QGridLayout(m_frmAttivita);
    m_optAtt[0] = new QRadioButton(QStringLiteral("Individua le attività nella pianificazione"),
                                   m_frmAttivita);
    m_optAtt[1] = new QRadioButton(
        QStringLiteral("Crea una nuova attività con le seguenti caratteristiche:"), m_frmAttivita);
    const char* const etichette[] = {"Pianificazione", "Attivita", "Agente"};
    for (int i = 0; i < 3; ++i) {
        m_dbCmbAtt[i] = new QComboBox(m_frmAttivita);
        m_dbCmbAtt[i]->setObjectName(QStringLiteral("DbCmbAtt%1").arg(i));
    }
    m_txtAtt = new QPlainTextEdit(m_frmAttivita);
    m_txtAtt->setObjectName(QStringLiteral("txtAtt"));
    m_txtAtt->setMaximumHeight(50);
    g->addWidget(m_optAtt[0], 0, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("e impostale come [ESEGUITE]"), m_frmAttivita), 0, 2);
    g->addWidget(m_optAtt[1], 1, 0, 1, 3);
    for (int i = 0; i < 3; ++i) {
        g->addWidget(new QLabel(QString::fromLatin1(etichette[i]), m_frmAttivita), 2 + i, 0);
        g->addWidget(m_dbCmbAtt[i], 2 + i, 1, 1, 2);
    }
    g->addWidget(new QLabel(QStringLiteral("Note"), m_frmAttivita), 5, 0);
    g->addWidget(m_txtAtt, 5, 1, 1, 2);
    // Both radio buttons call the same handler, which reads the state of the second one instead of
    // being told which was pressed.
    for (QRadioButton* o : m_optAtt) connect(o, &QRadioButton::clicked, this, [this] { OptAtt_Click(); });
    m_optAtt[0]->setChecked(true);
    // setChecked emits no clicked, so the handler is called by hand. It touches the combo boxes
    // and the note box, which must exist by now.
    OptAtt_Click();
    v->addWidget(m_chkAttivita);
    v->addWidget(m_frmAttivita);
    return riquadro;
}

// The panel is laid out only: no run records activities for its recipients.
void FTesti_Clienti::OptAtt_Click() {
    // Combo 1, combo 2 and the notes are open only for a new activity. Combo 0, the plan, stays
    // enabled for both choices, since searching needs it too.
    const bool nuova = m_optAtt[1]->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(m_dbCmbAtt[1]), static_cast<QWidget*>(m_dbCmbAtt[2]),
                       static_cast<QWidget*>(m_txtAtt)})
        w->setEnabled(nuova);
}

// Puts the option pages back to their starting state, then overlays the stored sender if there is
// one. It touches widgets of all three pages and the printer line, so they must all be built
// first.
void FTesti_Clienti::caricaMittenteFax() {
    m_chkFSpz->setChecked(false);
    chkFSpz_Click();
    m_tagMessaggio.clear();
    m_messaggio->clear();
    m_messaggio->setEnabled(true);
    // ChkMail_Click doesn't run on setChecked, so the lines around this one do its work: the
    // message is emptied and enabled, and the attachment box is shown.
    m_chkMail->setChecked(true);
    m_allegato->show();
    m_oggetto->clear();
    m_txtPath->clear();
    m_txtBaseNome->setText(QStringLiteral("Documento"));
    // The captions are set directly because textChanged stays silent when the box already held the
    // same base name. They must follow the setText above, whose handler writes the same captions.
    m_optNomeFile[0]->setText(QStringLiteral("Documento_[CODICE CLIENTE]"));
    m_optNomeFile[1]->setText(QStringLiteral("Documento_[RAGIONE SOCIALE]"));
    m_optNomeFile[2]->setText(QStringLiteral("Documento_[PROGRESSIVO UNIVOCO]"));
    m_optNomeFile[2]->setChecked(true);
    m_lPrinter->setText(QPrinterInfo::defaultPrinterName());
    // With no printer kept, the next PulsSetupPrinter_Click starts from a fresh QPrinter instead
    // of the last choice.
    m_stampante.reset();
    m_cmbDataInvio->setCurrentIndex(0);
    // Selecting entry 0 emits nothing if it was already selected, so the time box is hidden by a
    // direct call.
    cmbDataInvio_Click();
    m_txtOraInv->setText(vb::Clock::instance().now().time().toString(QStringLiteral("hh:mm")));
    const std::optional<MittenteFax> m = CaricaDatiMittenteFax(db(), vb::Clock::instance().now().time());
    // With no agency the fax service's own sender is used and the boxes stay empty.
    m_chkMittDef->setChecked(!m.has_value());
    ChkMittDef_Click();
    // Without a sender the list still has six empty strings, so the loop below can index it from 0
    // to 5 in both cases and clears whatever a previous use left.
    const QStringList valori = m ? QStringList{m->ragioneSociale, m->indirizzo, m->telefono, m->fax,
                                               m->email, m->idst}
                                 : QStringList(6, QString());
    for (int i = 0; i < 6; ++i) {
        if (auto* l = qobject_cast<QLineEdit*>(m_txtDati[i])) l->setText(valori[i]);
        else static_cast<QPlainTextEdit*>(m_txtDati[i])->setPlainText(valori[i]);
    }
    if (m) {
        // Replaces the current time set above, which remains in place only when no sender was
        // found.
        m_txtOraInv->setText(m->oraInvio);
        m_txtFspz->setText(m->frontespizio);
    } else {
        m_txtFspz->clear();
    }
}

void FTesti_Clienti::ChkMittDef_Click() {
    for (QWidget* w : m_txtDati) abilita(w, !m_chkMittDef->isChecked());
}

// The cover-page name is locked, not cleared, when the box is unticked, so ticking it again brings
// back the same file.
void FTesti_Clienti::chkFSpz_Click() {
    abilita(m_txtFspz, m_chkFSpz->isChecked());
    m_pulsPath[1]->setVisible(m_chkFSpz->isChecked());
}

// Only entry 2, sending at a given time, needs the time box; for entries 0 and 1 it is hidden but
// keeps its text.
void FTesti_Clienti::cmbDataInvio_Click() { m_txtOraInv->setVisible(m_cmbDataInvio->currentIndex() == 2); }

void FTesti_Clienti::TxtOraInv_LostFocus() {
    m_txtOraInv->setText(
        sending::NormalizzaOraInvio(m_txtOraInv->text(), vb::Clock::instance().now().time()));
}

// While the box is unticked, m_messaggio shows a notice and the user's own text lives in
// m_tagMessaggio. Code that reads the message has to allow for that.
void FTesti_Clienti::ChkMail_Click() {
    if (m_chkMail->isChecked()) {
        m_messaggio->setEnabled(true);
        m_messaggio->setPlainText(m_tagMessaggio);
        m_allegato->show();
    } else if (TipoModello == kModelloTesto) {
        // The text must be saved before the notice overwrites it; ticking the box again restores
        // it from here.
        m_tagMessaggio = m_messaggio->toPlainText();
        m_messaggio->setPlainText(QStringLiteral("\r\n\r\nIl messaggio viene prelevato dal file-modello"));
        m_messaggio->setEnabled(false);
        m_allegato->hide();
    } else {
        ui::prompter().msgBox(
            QStringLiteral("Il corpo del messaggio puo' essere automaticamente riempito solo con "
                           "un file modello di tipo testo semplice (txt)."),
            ui::vbInformation);
        // Refuses the change by putting the tick back. No clicked follows from setChecked, so the
        // handler isn't entered a second time and the message stays as typed.
        m_chkMail->setChecked(true);
    }
}

void FTesti_Clienti::PulsAll_Click(int i) {
    if (i == 0) {
        ui::FileDialogRequest r;
        r.filter = QStringLiteral("tutti i file (*.*)|*.*");
        r.mustExist = true;
        // A cancelled dialog returns no value and adds nothing. A file chosen twice is listed
        // twice.
        if (const std::optional<QString> f = ui::prompter().openFile(r)) m_lstAll->addItem(*f);
        return;
    }
    const int riga = m_lstAll->currentRow();
    // A list can have a current row with nothing selected, so both are checked before a row is
    // removed.
    if (riga < 0 || m_lstAll->selectedItems().isEmpty()) return;
    // takeItem hands ownership of the item to the caller, so it has to be deleted here.
    delete m_lstAll->takeItem(riga);
    // Selects the item that moved up into the gap, or the new last one. With four items, removing
    // row 1 selects row 1 again; removing row 3 leaves three and selects min(3, 2) = 2.
    if (m_lstAll->count() > 0) m_lstAll->setCurrentRow(std::min(riga, m_lstAll->count() - 1));
}

void FTesti_Clienti::PulsPath_Click(int i) {
    if (i == 0) {
        // On cancel the path already in the box is kept; the cover-page branch below behaves the
        // same way.
        if (const std::optional<QString> c = ui::prompter().chooseFolder(
                QStringLiteral("Indicare la cartella che conterra i file "), m_txtPath->text()))
            m_txtPath->setText(*c);
        return;
    }
    ui::FileDialogRequest r;
    r.title = QStringLiteral("Indicare il file frontespizio");
    r.filter = QStringLiteral("File frontespizio di Fax Console (*.cov)|*.cov");
    r.fileName = m_txtFspz->text();
    r.mustExist = true;
    if (const std::optional<QString> f = ui::prompter().openFile(r)) m_txtFspz->setText(*f);
}

void FTesti_Clienti::txtBaseNome_Change() {
    // Trimming affects the captions only, and the box keeps what was typed: " Lettera " gives
    // Lettera_[CODICE CLIENTE].
    const QString b = m_txtBaseNome->text().trimmed();
    m_optNomeFile[0]->setText(b + QStringLiteral("_[CODICE CLIENTE]"));
    m_optNomeFile[1]->setText(b + QStringLiteral("_[RAGIONE SOCIALE]"));
    m_optNomeFile[2]->setText(b + QStringLiteral("_[PROGRESSIVO]"));
}

// "Cambia" chooses the printer the print run uses; the line shows it.
void FTesti_Clienti::PulsSetupPrinter_Click() {
    // The dialog works on a new QPrinter that replaces m_stampante only once confirmed, so
    // cancelling leaves the earlier choice and the shown name intact. Of the earlier choice, the
    // printer name alone is passed on.
    auto stampante = std::make_unique<QPrinter>();
    if (m_stampante) stampante->setPrinterName(m_stampante->printerName());
    ui::PrinterDialogRequest r;
    r.setupOnly = true;
    if (!ui::prompter().choosePrinter(*stampante, r)) return;
    m_stampante = std::move(stampante);
    m_lPrinter->setText(m_stampante->printerName());
}

}  // namespace ordivo::correspondence
