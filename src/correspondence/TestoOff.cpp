// "Gestione testi": the client text editor's window.
#include "correspondence/TestoOff.h"

#include "correspondence/TestoOffLogic.h"

#include "documents/linetools/FSELPROD.h"

#include "common/StampaRtf.h"

#include "platform/db/Recordset.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/ui/Mnemonics.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Error.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QVBoxLayout>

namespace ordivo::correspondence {

namespace {

// 1140 twips are 1140 / 1440 inch, about 20.1 mm. Apri uses the value for line wrapping and
// Stampa_Click for the print; the two must agree or lines would break differently on paper.
constexpr int kMargine = 1140;             // twips, every edge of the print
// 1440 twips make an inch and 25.4 mm make an inch, so this is about 56.7 twips per millimetre.
constexpr double kTwipsPerMm = 1440 / 25.4;

// The printer the text is laid out and printed for; A4 when none is installed.
QPrinter& stampante() {
    // Created on first use and kept until the program ends. A QPrinter needs the application
    // object, so this can't be called before that exists.
    static QPrinter printer(QPrinter::HighResolution);
    // A static initialiser runs once, so the check for installed printers is made at the first
    // call and its result holds for the whole session.
    static const bool pronta = [] {
        if (QPrinterInfo::availablePrinters().isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setPageSize(QPageSize(QPageSize::A4));
        }
        return true;
    }();
    Q_UNUSED(pronta);
    return printer;
}

// Converts with the device's logical resolution: at 96 dpi, 96 pixels are 25.4 mm. pixels() is its
// inverse, and both must be given the same device for a margin to come back unchanged.
double mm(double pixels, const QPaintDevice& device) { return pixels * 25.4 / device.logicalDpiX(); }
double pixels(double millimetri, const QPaintDevice& device) { return millimetri * device.logicalDpiX() / 25.4; }

}  // namespace

TestoOff& TestoOff::instance() { return ui::SharedInstance<TestoOff>::get(); }

// The button is a child of the dialog. With toggle set it stays down when pressed, which is how
// the style and alignment buttons show the format at the cursor.
QPushButton* TestoOff::pulsante(const char* nome, const QString& testo, const QString& suggerimento,
                                bool toggle) {
    auto* b = new QPushButton(testo, this);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(suggerimento);
    b->setCheckable(toggle);
    return b;
}

TestoOff::TestoOff(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TestoOff"));
    m_rtf = new QTextEdit(this);
    m_rtf->setObjectName(QStringLiteral("RTF"));
    m_rtf->setAcceptRichText(true);
    auto* file = pulsante("File", QStringLiteral("Esporta"), QStringLiteral("Esporta in formato RTF"));
    auto* importa = pulsante("Importa", QStringLiteral("Importa"), QStringLiteral("Importa da formato RTF"));
    auto* stampa = pulsante("Stampa", QStringLiteral("Stampa"), QStringLiteral("Stampa"));
    auto* fine = pulsante("Fine", QStringLiteral("Fine"), QStringLiteral("Fine lavoro"));
    m_cli = pulsante("Cli", QStringLiteral("Ins. Dati "), QStringLiteral("Preleva dati cliente"));
    auto* prod = pulsante("Prod", QStringLiteral("Preleva prodotto"), QStringLiteral("Preleva da archivio prodotti"));
    m_bold = pulsante("Bold", QStringLiteral("G"), QStringLiteral("Grassetto"), true);
    m_cors = pulsante("Cors", QStringLiteral("C"), QStringLiteral("Corsivo"), true);
    m_sott = pulsante("Sott", QStringLiteral("S"), QStringLiteral("Sottolineato"), true);
    m_al[0] = pulsante("AlLeft", QStringLiteral("Sx"), QStringLiteral("Allineato a sinistra"), true);
    m_al[1] = pulsante("AlRight", QStringLiteral("Dx"), QStringLiteral("Allineato a destra"), true);
    m_al[2] = pulsante("AlCenter", QStringLiteral("Ce"), QStringLiteral("Centrato"), true);
    auto* chr = pulsante("Char", QStringLiteral("A"), QStringLiteral("Attiva la selezione carattere"));
    auto* copia = pulsante("Copia", QStringLiteral("Copia"), QStringLiteral("Copia"));
    auto* taglia = pulsante("Taglia", QStringLiteral("Taglia"), QStringLiteral("Taglia"));
    auto* incolla = pulsante("Incolla", QStringLiteral("Incolla"), QStringLiteral("Incolla"));
    m_text1 = new QLineEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setReadOnly(true);
    m_text2 = new QLineEdit(this);
    m_text2->setObjectName(QStringLiteral("Text2"));
    m_text2->setReadOnly(true);
    m_sin = new QLineEdit(this);
    m_sin->setObjectName(QStringLiteral("Sin"));
    m_des = new QLineEdit(this);
    m_des->setObjectName(QStringLiteral("Des"));
    for (QLineEdit* m : {m_sin, m_des}) {
        m->setMaxLength(3);
        // The dialog's own eventFilter then sees focus entering and leaving both margin boxes, to
        // select their text and to check the value.
        m->installEventFilter(this);
    }
    connect(file, &QPushButton::clicked, this, [this] { File_Click(); });
    connect(importa, &QPushButton::clicked, this, [this] { Importa_Click(); });
    connect(stampa, &QPushButton::clicked, this, [this] { Stampa_Click(); });
    connect(fine, &QPushButton::clicked, this, [this] { accept(); });
    connect(m_cli, &QPushButton::clicked, this, [this] { Cli_Click(); });
    connect(prod, &QPushButton::clicked, this, [this] { Prod_Click(); });
    // toggled also fires when selezioneCambiata sets the buttons to match the cursor. Without the
    // m_aggiorna test, merely moving the cursor would reformat the text.
    connect(m_bold, &QPushButton::toggled, this, [this](bool on) { if (!m_aggiorna) carattere(0, on); });
    connect(m_cors, &QPushButton::toggled, this, [this](bool on) { if (!m_aggiorna) carattere(1, on); });
    connect(m_sott, &QPushButton::toggled, this, [this](bool on) { if (!m_aggiorna) carattere(2, on); });
    const Qt::Alignment allineamenti[3] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    for (int i = 0; i < 3; ++i) {
        const Qt::Alignment a = allineamenti[i];
        // Releasing leaves the paragraphs as they are.
        connect(m_al[i], &QPushButton::toggled, this, [this, a](bool on) { if (on && !m_aggiorna) allinea(a); });
    }
    connect(chr, &QPushButton::clicked, this, [this] { Char_Click(); });
    connect(copia, &QPushButton::clicked, this, [this] { Copia_Click(); });
    connect(taglia, &QPushButton::clicked, this, [this] { Taglia_Click(); });
    connect(incolla, &QPushButton::clicked, this, [this] { Incolla_Click(); });
    // textEdited fires for typing but not for setText, so refilling the margin boxes from the
    // cursor's paragraph doesn't write the margins back into the text.
    connect(m_sin, &QLineEdit::textEdited, this, [this] { margineCambiato(true); });
    connect(m_des, &QLineEdit::textEdited, this, [this] { margineCambiato(false); });
    // Both signals are needed to keep the buttons and boxes current: one follows the moving
    // cursor, the other a selection that changes.
    connect(m_rtf, &QTextEdit::cursorPositionChanged, this, [this] { selezioneCambiata(); });
    connect(m_rtf, &QTextEdit::selectionChanged, this, [this] { selezioneCambiata(); });

    auto* pannello = new QGridLayout;
    pannello->setObjectName(QStringLiteral("SSPanel1"));
    int col = 0;
    for (QPushButton* b : {file, importa, stampa, fine, m_cli, prod})
        pannello->addWidget(b, 0, col++);
    col = 0;
    for (QPushButton* b : {m_bold, m_cors, m_sott, m_al[0], m_al[1], m_al[2], chr, copia, taglia, incolla})
        pannello->addWidget(b, 1, col++);
    auto* font = new QHBoxLayout;
    font->addWidget(new QLabel(QStringLiteral("Tipo carattere"), this));
    font->addWidget(m_text1);
    font->addWidget(new QLabel(QStringLiteral("Corpo"), this));
    font->addWidget(m_text2);
    font->addWidget(new QLabel(QStringLiteral("Margini in mm. Sinistro"), this));
    font->addWidget(m_sin);
    font->addWidget(new QLabel(QStringLiteral("Destro"), this));
    font->addWidget(m_des);
    auto* layout = new QVBoxLayout(this);
    // Must come after the QVBoxLayout is created, because creaMenu attaches the menu bar to the
    // dialog's layout.
    creaMenu();
    layout->addLayout(pannello);
    layout->addLayout(font);
    layout->addWidget(m_rtf, 1);
    resize(900, 700);
}

void TestoOff::creaMenu() {
    auto* barra = new QMenuBar(this);
    // Adds one entry and returns its action. Most callers ignore the result; m_inscli keeps it
    // because Apri changes that entry's text for each kind of recipient.
    auto voce = [this](QMenu* menu, const char* nome, const char* testo, std::function<void()> fa) {
        QAction* a = menu->addAction(QString::fromUtf8(testo));
        a->setObjectName(QString::fromLatin1(nome));
        connect(a, &QAction::triggered, this, fa);
        return a;
    };
    QMenu* file = barra->addMenu(QStringLiteral("File"));
    voce(file, "Imp", "Importa da formato RTF", [this] { Importa_Click(); });
    voce(file, "Exp", "Esporta in formato RTF", [this] { File_Click(); });
    file->addSeparator();
    voce(file, "Fn", "Esci", [this] { accept(); });
    QMenu* modifica = barra->addMenu(QStringLiteral("Modifica"));
    voce(modifica, "Cp", "Copia", [this] { Copia_Click(); });
    voce(modifica, "Ta", "Taglia", [this] { Taglia_Click(); });
    voce(modifica, "In", "Incolla", [this] { Incolla_Click(); });
    modifica->addSeparator();
    voce(modifica, "SlAll", "Seleziona tutto", [this] { m_rtf->selectAll(); });
    modifica->addSeparator();
    QMenu* paragrafo = modifica->addMenu(QStringLiteral("Paragrafo"));
    voce(paragrafo, "AlS", "Allineato a sinistra", [this] { allinea(Qt::AlignLeft); });
    voce(paragrafo, "AlD", "Allineato a destra", [this] { allinea(Qt::AlignRight); });
    voce(paragrafo, "Cn", "Centrato", [this] { allinea(Qt::AlignHCenter); });
    modifica->addSeparator();
    QMenu* caratteri = modifica->addMenu(QStringLiteral("Caratteri"));
    // The menu always switches an attribute on, whatever the button shows.
    voce(caratteri, "Gr", "Grassetto", [this] { carattere(0, true); });
    voce(caratteri, "So", "Sottolineato", [this] { carattere(2, true); });
    voce(caratteri, "Co", "Corsivo", [this] { carattere(1, true); });
    voce(caratteri, "Mc", "Modifica carattere", [this] { Char_Click(); });
    QAction* st = barra->addAction(QStringLiteral("Stampa"));
    st->setObjectName(QStringLiteral("St"));
    connect(st, &QAction::triggered, this, [this] { Stampa_Click(); });
    QMenu* utilita = barra->addMenu(QStringLiteral("Utilità"));
    voce(utilita, "PrP", "Preleva Prodotto", [this] { Prod_Click(); });
    m_inscli = voce(utilita, "Inscli", "Inserimento dati ", [this] { Cli_Click(); });
    ui::addMnemonics(*barra);
    static_cast<QVBoxLayout*>(layout())->setMenuBar(barra);
}

QString TestoOff::titolo() const {
    // Before the first Apri there is no record, and the title is then empty.
    return m_data ? m_data->value(QStringLiteral("TITOLO")).toString() : QString();
}

// Loads the TESTO field of the current record, runs the dialog and returns once it is closed. Only
// the address of Data1 is kept, so the record set must stay alive and on the same record while the
// window uses it.
void TestoOff::Apri(db::Recordset& Data1, const common::CorrespondenceOwner& owner) {
    m_data = &Data1;
    m_owner = owner;
    // Lets salva write once for this opening; a flag left over from an earlier one would block it.
    m_salvato = false;
    m_parola = ParolaDestinatario(owner.TipoDest);
    m_cli->setText(QStringLiteral("Ins. Dati ") + m_parola);
    m_inscli->setText(QStringLiteral("Inserimento dati ") + m_parola);
    setWindowTitle(QStringLiteral("Gestione testi ") + m_parola);
    const QString testo = Data1.value(QStringLiteral("TESTO")).toString();
    QTextDocument* doc = m_rtf->document();
    // The field may hold RTF or plain text, and the content decides how it is loaded. The Latin-1
    // copy serves only for this test.
    if (rtf::isRtf(testo.toLatin1()))
        rtf::readRtfText(testo, *doc);
    else
        m_rtf->setPlainText(testo);
    // Loading counts as a change to the document. Clearing the flag afterwards lets salva tell the
    // user's edits from the load and leave an untouched record alone.
    doc->setModified(false);
    // Lines wrap where they will print: the page less 1140 twips a side.
    const int riga = common::ImpostaRtfPerStampante(*m_rtf, stampante(), kMargine, kMargine);
    // The line width comes in twips and goes through millimetres to screen pixels, plus 30 to
    // spare. For 9626 twips that is about 169.8 mm, or 641 pixels at 96 dpi, so the minimum is
    // 671.
    m_rtf->setMinimumWidth(int(pixels(riga / kTwipsPerMm, *m_rtf)) + 30);
    attivazione();
    exec();
}

bool TestoOff::event(QEvent* e) {
    // Coming back to the window refreshes its title and buttons. Without a record there is nothing
    // to show yet; the event goes on to QDialog in either case.
    if (e->type() == QEvent::WindowActivate && m_data) attivazione();
    return QDialog::event(e);
}

void TestoOff::attivazione() {
    setWindowTitle(QStringLiteral("Gestione testi ") + m_parola + QStringLiteral(" / ") + titolo());
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("Arial")});
    f.setFontPointSize(11);
    m_rtf->mergeCurrentCharFormat(f);
    m_rtf->setFocus();
    selezioneCambiata();
}

// The visible width of the editor, not that of the paper. It is the limit that margineLasciato
// passes on when it checks the margins.
double TestoOff::larghezzaMm() const { return mm(m_rtf->viewport()->width(), *m_rtf); }

// Copies the format at the cursor into the buttons and boxes. m_aggiorna is raised meanwhile so
// that setChecked doesn't send the format back to the text through the toggled handlers.
void TestoOff::selezioneCambiata() {
    m_aggiorna = true;
    const QTextCursor c = m_rtf->textCursor();
    const QTextCharFormat f = c.charFormat();
    // Weights of 700 and above count as bold, so a semi-bold 600 leaves the button up.
    m_bold->setChecked(f.fontWeight() >= QFont::Bold);
    m_cors->setChecked(f.fontItalic());
    m_sott->setChecked(f.fontUnderline());
    // A format that names no family or size takes both from its resolved font; an unset
    // fontPointSize reads as 0.
    m_text1->setText(f.fontFamilies().toStringList().value(0, f.font().family()));
    m_text2->setText(QString::number(f.fontPointSize() > 0 ? f.fontPointSize() : f.font().pointSizeF()));
    const QTextBlockFormat b = c.blockFormat();
    m_sin->setText(FormatoMargine(mm(b.leftMargin(), *m_rtf)));
    m_des->setText(FormatoMargine(mm(b.rightMargin(), *m_rtf)));
    // The mask drops the vertical flags. Justified text matches none of the three tests, so all
    // the alignment buttons are then up.
    const Qt::Alignment a = b.alignment() & Qt::AlignHorizontal_Mask;
    m_al[0]->setChecked(a == Qt::AlignLeft || a == Qt::AlignLeading);
    m_al[1]->setChecked(a == Qt::AlignRight || a == Qt::AlignTrailing);
    m_al[2]->setChecked(a == Qt::AlignHCenter);
    m_aggiorna = false;
}

// quale is 0 for bold, 1 for italic and 2 for underline. The format carries a single property, so
// merging it leaves the font, the size and the other styles as they are.
void TestoOff::carattere(int quale, bool acceso) {
    QTextCharFormat f;
    if (quale == 0) f.setFontWeight(acceso ? QFont::Bold : QFont::Normal);
    else if (quale == 1) f.setFontItalic(acceso);
    else f.setFontUnderline(acceso);
    m_rtf->mergeCurrentCharFormat(f);
    // Pressing a button takes the focus; giving it back lets the user go on typing at the same
    // place.
    m_rtf->setFocus();
}

void TestoOff::allinea(Qt::Alignment allineamento) {
    // Applies to the paragraph at the cursor, or to those the selection touches.
    m_rtf->setAlignment(allineamento);
    m_rtf->setFocus();
}

void TestoOff::Char_Click() {
    QFont font = m_rtf->currentFont();
    // A cancelled dialog hands back what it started with, which is applied like a choice.
    ui::prompter().chooseFont(font);
    QTextCharFormat f;
    f.setFontFamilies({font.family()});
    f.setFontPointSize(font.pointSizeF());
    m_rtf->mergeCurrentCharFormat(f);
    m_bold->setChecked(font.bold());
    m_cors->setChecked(font.italic());
    m_sott->setChecked(font.underline());
    // The setChecked calls above reach carattere only if a button changes state. In a partly bold
    // selection the button may already be down, so each style is applied explicitly to cover all
    // of the text.
    carattere(0, font.bold());
    carattere(1, font.italic());
    carattere(2, font.underline());
    selezioneCambiata();
}

void TestoOff::Copia_Click() {
    // Plain text only goes to the clipboard; fonts and alignment are not copied.
    QApplication::clipboard()->setText(m_rtf->textCursor().selection().toPlainText());
    m_rtf->setFocus();
}

void TestoOff::Taglia_Click() {
    QTextCursor c = m_rtf->textCursor();
    // selectionStart is never greater than selectionEnd, whichever way the selection was dragged,
    // so the range arrives in order.
    QApplication::clipboard()->setText(
        TagliaSelezione(*m_rtf->document(), c.selectionStart(), c.selectionEnd()));
    m_rtf->setFocus();
}

void TestoOff::Incolla_Click() {
    QTextCursor c = m_rtf->textCursor();
    // The position is taken before the insertion, which can move the cursor.
    const int inizio = c.selectionStart();
    const QString testo = QApplication::clipboard()->text();
    IncollaTesto(*m_rtf->document(), inizio, testo);
    c.setPosition(inizio);
    // Selects what was pasted by moving the cursor while the anchor stays: five characters
    // inserted at position 10 give a selection from 10 to 15.
    c.setPosition(inizio + int(testo.size()), QTextCursor::KeepAnchor);
    m_rtf->setTextCursor(c);
    m_rtf->setFocus();
}

void TestoOff::Cli_Click() {
    // m_owner is the recipient given to Apri, so the data inserted belongs to the one whose text
    // is open.
    InserisciDestinatario(*m_rtf->document(), m_rtf->textCursor().selectionStart(), m_owner);
    setFocus();
}

void TestoOff::Prod_Click() {
    // The window doesn't react to the user while products are being chosen, so the text and cursor
    // stay as they were for the insertion below.
    setEnabled(false);
    const documents::picker::PickerContext contesto = ContestoProdotti(m_owner.TipoDest, m_owner.codice);
    // The RichiestaArticoli callback, when set, takes the place of the product picker window; both
    // receive the same context.
    const documents::picker::Risultato scelti =
        RichiestaArticoli ? RichiestaArticoli(contesto)
                          : documents::FSELPROD::instance().RichiestaArticoli(contesto);
    setEnabled(true);
    // insertText replaces a selection, if there is one, with the product block.
    m_rtf->textCursor().insertText(BloccoProdotti(scelti));
    setFocus();
}

void TestoOff::Importa_Click() {
    ui::FileDialogRequest r;
    r.fileName = NomeFileProposto(titolo());
    r.defaultExt = QStringLiteral("RTF");
    r.filter = QStringLiteral("Rich Text Format (*.rtf)|*.rtf");
    r.mustExist = true;
    const std::optional<QString> scelto = ui::prompter().openFile(r);
    if (!scelto) return;
    QFile f(*scelto);
    // A file that can't be opened gives an empty array, which goes through the same format test as
    // any other content.
    const QByteArray byte = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    if (!rtf::isRtf(byte)) {
        ui::prompter().msgBox(QStringLiteral("Formato file non Rich Text Format (RTF). Importazione "
                                             "non possibile"));
        return;
    }
    rtf::readRtf(byte, *m_rtf->document());
    // salva writes modified documents only, so the flag is set to get the imported text stored on
    // closing.
    m_rtf->document()->setModified(true);
}

void TestoOff::File_Click() {
    ui::FileDialogRequest r;
    r.fileName = NomeFileProposto(titolo());
    r.defaultExt = QStringLiteral("RTF");
    r.filter = QStringLiteral("Rich Text Format (*.rtf)|*.rtf");
    r.confirmOverwrite = true;
    const std::optional<QString> scelto = ui::prompter().saveFile(r);
    if (!scelto) return;
    QFile f(*scelto);
    // The RTF is complete before the file is opened, because opening truncates whatever the file
    // held. Exporting touches neither the record nor the modified flag.
    const QByteArray byte = rtf::writeRtf(*m_rtf->document());
    // A write that stores fewer bytes than asked is reported in the same way as a file that won't
    // open.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(byte) != byte.size())
        ui::prompter().msgBox(QStringLiteral("Impossibile scrivere il file [") + *scelto +
                                  QStringLiteral("].\r") + f.errorString(),
                              ui::vbExclamation);
}

void TestoOff::Stampa_Click() {
    if (ui::prompter().msgBox(QStringLiteral("Conferma stampa testo"), ui::vbOKCancel,
                              QStringLiteral("Attenzione")) != ui::vbOK)
        return;
    // Placed after the confirmation, and undone on every way out of the method, including the
    // return after a cancelled printer dialog.
    ui::WaitCursor clessidra;
    // A printer of its own for each run: choices made in the dialog don't alter the shared one
    // that Apri uses for the layout.
    QPrinter printer(QPrinter::HighResolution);
    ui::PrinterDialogRequest richiesta;
    richiesta.allowPageRange = false;
    richiesta.allowSelection = true;
    richiesta.selectionChosen = m_rtf->textCursor().hasSelection();
    if (!ui::prompter().choosePrinter(printer, richiesta)) return;
    try {
        // The whole text, whatever range was chosen.
        common::StampaRtfConMargini(*m_rtf->document(), printer, kMargine, kMargine, kMargine, kMargine);
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QStringLiteral("Nessuna stampante disponibile.\r") + QString::fromUtf8(e.what()),
                              ui::vbExclamation);
    }
}

// Runs at each keystroke and applies the value at once, unchecked; margineLasciato checks it when
// the box is left. At 96 dpi, a margin read as 10 mm becomes about 37.8 pixels.
void TestoOff::margineCambiato(bool sinistro) {
    QTextBlockFormat f;
    const double valore = pixels(LeggiMargine((sinistro ? m_sin : m_des)->text()), *m_rtf);
    if (sinistro) f.setLeftMargin(valore);
    else f.setRightMargin(valore);
    // Only the margin on the edited side is set in f, so the merge keeps the other margin and the
    // alignment.
    m_rtf->textCursor().mergeBlockFormat(f);
}

// Returns whether the box may be left. The opposite margin is read as well, because the two have
// to fit the editor's width together.
bool TestoOff::margineLasciato(bool sinistro) {
    const double questo = LeggiMargine((sinistro ? m_sin : m_des)->text());
    const double altro = LeggiMargine((sinistro ? m_des : m_sin)->text());
    if (MarginiValidi(questo, altro, larghezzaMm())) return true;
    ui::prompter().msgBox(QStringLiteral("Valore del margine non valido"));
    return false;
}

bool TestoOff::eventFilter(QObject* watched, QEvent* e) {
    if ((watched == m_sin || watched == m_des) && e->type() == QEvent::FocusOut) {
        auto* box = static_cast<QLineEdit*>(watched);
        // The focus is still moving while FocusOut is handled, so the return to the box is queued
        // until that has finished. With box as context, the call is dropped if the box no longer
        // exists.
        if (!margineLasciato(box == m_sin)) QMetaObject::invokeMethod(box, [box] { box->setFocus(); }, Qt::QueuedConnection);
    }
    if ((watched == m_sin || watched == m_des) && e->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(static_cast<QLineEdit*>(watched), "selectAll", Qt::QueuedConnection);
    return QDialog::eventFilter(watched, e);
}

void TestoOff::salva() {
    if (m_salvato || !m_data) return;
    // Set before anything is written, so a further call for the same opening does nothing.
    m_salvato = true;
    if (!m_rtf->document()->isModified()) return;
    try {
        // The record set takes a new value only between edit and update. If any of the three steps
        // throws, cancelUpdate drops the pending edit so the record set is not left in edit mode.
        m_data->edit();
        m_data->setValue(QStringLiteral("TESTO"), rtf::writeRtfText(*m_rtf->document()));
        m_data->update();
    } catch (const ordivo::Error& e) {
        m_data->cancelUpdate();
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbExclamation);
    }
}

// "Fine", "Esci" and the close box all write the text back.
void TestoOff::done(int result) {
    // accept and reject both end in done, so one call here covers them. It comes before
    // QDialog::done, which hides the window and lets exec in Apri return.
    salva();
    QDialog::done(result);
}

}  // namespace ordivo::correspondence
