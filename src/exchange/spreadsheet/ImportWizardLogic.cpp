// The wizards' texts, step checks, row outcomes and navigation.
#include "exchange/spreadsheet/ImportWizardLogic.h"

#include "platform/sheet/Worksheet.h"
#include "platform/ui/Prompter.h"

#include <QFileInfo>

#include <algorithm>
#include <iterator>

namespace ordivo::exchange {

namespace {

const QString kCr = QStringLiteral("\r");
const QString kAvviso = QStringLiteral(
    " Durante l'importazione sarà possibile aprire direttamente il foglio di lavoro per "
    "effettuare modifiche e/o per specificare l'area da cui importare i dati. Per evitare una "
    "non corretta esecuzione ed eventuali crash dell'applicazione ");
const QString kHint3 = QStringLiteral(
    "( Deve essere un unica area con almeno 3 colonne per importare almeno i "
    "campi obbligatori Codice,Ditta,Descrizione )");

// What the three wizards share; each kind then sets what is its own.
WizardTexts textsFor(WizardKind kind) {
    // The settings common to the wizards are filled in first, and each case then replaces what
    // differs. A new kind therefore needs a case here, and also its own static in testiWizard(),
    // which otherwise falls back to the client texts.
    WizardTexts t;
    // The caption, the title of step 0 and what the introduction says the wizard does.
    const auto own = [&t](const char* caption, const char* title, const char* what) {
        t.caption = QString::fromUtf8(caption);
        t.title = QString::fromUtf8(title);
        t.introduction = QStringLiteral("La seguente procedura consente ") +
                         QString::fromUtf8(what) +
                         QStringLiteral(" Affinchè l'importazione abbia successo quest'ultimo "
                                        "deve essere correttamente installato.");
    };
    t.buttons = {QStringLiteral("Precedente"), QStringLiteral("Successiva"),
                 QStringLiteral("exit")};
    t.areaHint = kHint3;
    t.backWarning = QStringLiteral("Tutti i collegamenti impostati verranno persi.");
    switch (kind) {
    case WizardKind::PriceList:
        own("Importazione da file Excel per [", "Importazione listini da Microsoft Excel",
            "di importare in pochi e semplici passaggi gli articoli nel listino direttamente da "
            "un foglio di lavoro di Microsoft Excel ( file .xls).");
        break;
    case WizardKind::Invoices:
        own("Importazione Fatture", "Importazione dati da Microsoft Excel",
            "di importare in pochi e semplici passaggi i dati direttamente da un foglio di "
            "lavoro di Microsoft Excel ( file .xls).");
        t.buttons = {QStringLiteral("Indietro"), QStringLiteral("Aventi"),
                     QStringLiteral("Fine")};
        t.backWarning =
            QStringLiteral("Tutti i collegamenti impostati col foglio Excel verranno persi.");
        // Just the first counter is shown on the analysis page; the frame still creates the other
        // four and hides them.
        t.counters = 1;
        break;
    case WizardKind::Clients:
        own("Importazione clienti da file Excel", "Importazione Clienti da Microsoft Excel",
            "in pochi e semplici passaggi di importare da un foglio di lavoro di Microsoft "
            "Excel ( file .xls) una lista di clienti.");
        // This minimum and the hint below belong together: ControllaPasso1() tests the number and
        // shows the hint when the test fails, so a change to one needs the same change in the
        // other.
        t.minColumns = 2;
        t.areaHint = QStringLiteral(
            "( Deve essere un unica area con almeno 2 colonne per importare almeno i "
            "campi obbligatori Codice, Ragione Sociale )");
        break;
    }
    return t;
}

}  // namespace

const WizardTexts& testiWizard(WizardKind kind) {
    // The texts are built once, at the first call, and live until the program ends, so callers may
    // hold on to the returned reference.
    static const WizardTexts kPrice = textsFor(WizardKind::PriceList);
    static const WizardTexts kInvoices = textsFor(WizardKind::Invoices);
    static const WizardTexts kClients = textsFor(WizardKind::Clients);
    switch (kind) {
    case WizardKind::PriceList: return kPrice;
    case WizardKind::Invoices: return kInvoices;
    case WizardKind::Clients: break;
    }
    return kClients;
}

// The flag in the middle centres the title, which happens for step 0 alone. An empty third text
// makes mostraPasso() hide the help label. Step 5 is served by the default branch, as is any
// number outside 0 to 4.
StepTexts testoPasso(WizardKind kind, int step) {
    switch (step) {
    case 0: return {testiWizard(kind).title, true, {}};
    case 1:
        return {QStringLiteral(" - Passo 1 di 5 - Specifica del foglio di lavoro da utilizzare"),
                false,
                QStringLiteral("Specificare il file .xls da aprire, il foglio di lavoro e l'area "
                               "in questo contenuta da cui prelevare i dati.")};
    case 2:
        return {QStringLiteral(" - Passo 2 di 5 - Collegamento campi da importare"), false,
                QStringLiteral("Trascinare con il mouse i campi dalla lista di destra su quelli "
                               "delle liste di sinistra in modo da fornire i corretti "
                               "collegamenti da utilizzare nell'importazione.")};
    case 3:
        return {QStringLiteral(" - Passo 3 di 5 - Opzioni di importazione"), false,
                QStringLiteral("Scegliere le opzioni di importazione")};
    case 4:
        return {QStringLiteral("Passo 4 di 5 - Analisi dati"), false,
                QStringLiteral("I dati specificati nel foglio verranno analizzati per rilevare "
                               "incongruenze e risolvere eventuali problemi.")};
    default: return {QStringLiteral("Passo 5 di 5 - Importazione definitiva"), false, {}};
    }
}

QString avvisoIntroduzione() { return QStringLiteral("Attenzione.") + kAvviso; }

SheetArea areaFromAddress(const QString& address) {
    const auto areas = sheet::parseAreas(address);
    // A blank address and one that cannot be parsed both give an empty range, which
    // ControllaPasso1() later refuses with a message. Nothing is reported here, because this also
    // runs while the user is still typing.
    if (!areas || address.trimmed().isEmpty()) return {};
    SheetArea normal;
    for (const sheet::CellArea& a : *areas) {
        sheet::CellArea n = a;
        // The corners are put in order, since an address may name them the other way round: D10:A2
        // becomes rows 1 to 9 and columns 0 to 3, counted from 0, the same as A2:D10. The column
        // count and the row loops elsewhere depend on first not being greater than last. Several
        // areas are all kept, so that the step check can see and refuse them.
        n.first.row = std::min(a.first.row, a.last.row);
        n.last.row = std::max(a.first.row, a.last.row);
        n.first.column = std::min(a.first.column, a.last.column);
        n.last.column = std::max(a.first.column, a.last.column);
        normal.append(n);
    }
    return normal;
}

bool ControllaPasso1(WizardKind kind, bool hasBook, bool hasSheet, const SheetArea& area,
                     ui::Prompter& prompter) {
    const auto refuse = [&](const QString& text) {
        prompter.msgBox(text, ui::vbInformation);
        return false;
    };
    if (!hasBook) return refuse(QStringLiteral("File Excel non caricato."));
    if (!hasSheet) return refuse(QStringLiteral("Foglio di lavoro non caricato."));
    if (area.isEmpty())
        return refuse(QStringLiteral("Area di importazione non correttamente specificata."));
    const WizardTexts& texts = testiWizard(kind);
    // front() may be used because an empty range was refused just above. Both ends count: A2:D10
    // has columns 0 to 3, so 3 - 0 + 1 = 4.
    const int columns = area.front().last.column - area.front().first.column + 1;
    if (area.size() > 1 || columns < texts.minColumns)
        return refuse(QStringLiteral("Area di importazione non valida.") + kCr + texts.areaHint);
    return true;
}

int colonnaRisultati(const QString& letter) {
    // The size is tested first, so that an empty text is never indexed. One capital letter gives 0
    // for "A" up to 25 for "Z"; a small letter or a pair such as "AA" gives -1, which callers
    // treat as no column chosen.
    if (letter.size() != 1 || letter[0] < u'A' || letter[0] > u'Z') return -1;
    return letter[0].unicode() - u'A';
}

// Looks to the right of the range for the first column, up to Z, that is empty over the rows of
// the range, heading row included. For A2:D10 it starts at index 4, "E", and goes on to "F" if E
// holds anything. Rows below the end of the sheet are not read. When the range reaches Z or no
// column is free, the result is empty.
QString colonnaRisultatiProposta(const sheet::Worksheet& sheet, const SheetArea& area) {
    if (area.isEmpty()) return {};
    const int first = area.front().first.row;
    const int last = std::min(area.front().last.row, sheet.rowCount() - 1);
    for (int column = area.front().last.column + 1; column < 26; ++column) {
        bool empty = true;
        for (int r = first; r <= last && empty; ++r) empty = sheet.text(r, column).isEmpty();
        if (empty) return QString(QChar(u'A' + column));
    }
    return {};
}

// An empty range gives first row 0 here and last row -1 from ultimaRigaDati(), so a loop from one
// to the other does not run. The headings push the start down by one: A2:D10 begins at row 1, or
// at row 2 with headings.
int primaRigaDati(const SheetArea& area, bool headings) {
    return area.isEmpty() ? 0 : area.front().first.row + (headings ? 1 : 0);
}

int ultimaRigaDati(const SheetArea& area) { return area.isEmpty() ? -1 : area.front().last.row; }

bool ControllaColonnaRisultati(const sheet::Worksheet& sheet, const SheetArea& area, bool headings,
                               const QString& letter, ui::Prompter& prompter) {
    const int column = colonnaRisultati(letter);
    if (column < 0) {
        prompter.msgBox(QStringLiteral("Occorre specificare la colonna in cui riportare i "
                                       "risultati dell'importazione."),
                        ui::vbInformation);
        return false;
    }
    bool found = false;
    const int last = std::min(ultimaRigaDati(area), sheet.rowCount() - 1);
    // The search ends at the first filled cell, since one is enough to ask about overwriting. The
    // heading row is left out, so a title above the results column raises no question.
    for (int r = primaRigaDati(area, headings); r <= last && !found; ++r)
        found = !sheet.text(r, column).isEmpty();
    if (!found) return true;
    return prompter.msgBox(QStringLiteral("La colonna specificata per riportare i risultati "
                                          "contiene dei valori che verranno sovrascritti.") +
                               kCr + QStringLiteral("Proseguire ?"),
                           ui::vbInformation | ui::vbYesNo) == ui::vbYes;
}

bool ValidaAnalisi(const Contatori& counters, ui::Prompter& prompter) {
    if (counters[0] == 0) {
        prompter.msgBox(QStringLiteral("Analisi non effettuata o nulla da importare"),
                        ui::vbInformation);
        return false;
    }
    // Added plus modified rows must account for all the analysed ones. With 10 analysed, 6 added
    // and 3 modified, 9 is not 10 and the user is asked whether to proceed. The second button, No,
    // is the default there, so a hasty Enter does not start a partial import.
    if (counters[1] + counters[2] == counters[0]) return true;
    return prompter.msgBox(
               QStringLiteral("L'importazione non avverrà per tutto l'intervallo selezionato.") +
                   kCr +
                   QStringLiteral("E' consigliabile analizzare le anomalie segnalate sul "
                                  "foglio Excel prima di procedere con l'importazione "
                                  "definitiva.") +
                   kCr + QStringLiteral("Proseguire ?"),
               ui::vbInformation | ui::vbYesNo | ui::vbDefaultButton2) == ui::vbYes;
}

// The codes "E", "O" and "S" are matched here and in coloreEsito(), and a new outcome has to be
// added to both. An unknown code is not an error: the message is written without a prefix and with
// colour 0.
QString testoEsito(const QString& kind) {
    if (kind == u"E") return QStringLiteral("Errore - ");
    if (kind == u"O") return QStringLiteral("Ok - ");
    if (kind == u"S") return QStringLiteral("Scartato - ");
    return {};
}

int coloreEsito(const QString& kind) {
    if (kind == u"E") return 38;
    if (kind == u"O") return 35;
    if (kind == u"S") return 36;
    return 0;
}

void ScriviLog(sheet::Worksheet& sheet, int riga, int colonna, const QString& tipo,
               const QString& messaggio) {
    // Row and column arrive counted from 1, while the sheet counts from 0. The column is refitted
    // only when the new text is wider than it: "Ok - " with a message of 4 characters needs 5 + 4
    // + 1 = 10.
    sheet.setText(riga - 1, colonna - 1, testoEsito(tipo) + messaggio);
    sheet.setFillColour(riga - 1, colonna - 1, coloreEsito(tipo));
    const double width = double(testoEsito(tipo).size() + messaggio.size()) + 1.0;
    if (width > sheet.columnWidth(colonna - 1)) sheet.autoFitColumn(colonna - 1);
}

bool salvaCopiaFoglio(const sheet::Worksheet& sheet, const QString& source, const QString& path) {
    const QFileInfo target(path);
    const QFileInfo from(source);
    // The canonical path sees through links and relative parts, but Qt returns it empty for a file
    // that does not exist. Without the two exists() tests, two missing files would compare as
    // equal. The absolute paths are compared next to cover that case. False means that nothing was
    // written.
    if (target.exists() && from.exists() && target.canonicalFilePath() == from.canonicalFilePath())
        return false;
    if (target.absoluteFilePath() == from.absoluteFilePath()) return false;
    sheet.saveAs(path);
    return true;
}

WizardFlow::WizardFlow(WizardKind kind, WizardSteps& steps, ui::Prompter* prompter)
    : m_kind(kind), m_steps(steps), m_prompter(prompter) {}

// A prompter given to the constructor is preferred; otherwise the shared one is looked up at each
// call rather than stored.
ui::Prompter& WizardFlow::prompter() const { return m_prompter ? *m_prompter : ui::prompter(); }

// Only these three forward moves have work attached, so going back from 3 to 2 keeps the links as
// they are. The work runs before m_step changes: if reading the fields throws, the wizard is still
// at step 1 and its page still shows.
void WizardFlow::ImpostaPasso(int step) {
    if (m_step == 1 && step == 2) m_steps.CaricaCampiExcel();
    if (m_step == 2 && step == 3) m_steps.CaricaListaRiepilogo();
    if (m_step == 3 && step == 4) m_steps.azzeraContatori();
    m_step = step;
    m_steps.mostraPasso(step);
}

void WizardFlow::indietro() {
    if (m_step == 0) return;
    // Going back to step 1 is the one backward move that costs something, because the next passage
    // from 1 to 2 reads the fields of the sheet again. Any answer but Yes leaves the user on step
    // 2.
    if (m_step == 2) {
        const QString warning =
            testiWizard(m_kind).backWarning + kCr + QStringLiteral("Proseguire ?");
        if (prompter().msgBox(warning, ui::vbInformation | ui::vbYesNo) != ui::vbYes) return;
    }
    ImpostaPasso(m_step - 1);
}

void WizardFlow::avanti() {
    // The check each step passes before the next one; step 0 has none, step 5 is the last.
    using Controllo = bool (WizardSteps::*)();
    // The position in the table is the step being left, and the calls go through the virtual
    // methods of WizardSteps, so the window's own checks run. With five entries, step 5 falls
    // outside the table and avanti() does nothing there.
    static constexpr Controllo kControlli[] = {
        nullptr, &WizardSteps::ControllaPasso1, &WizardSteps::ValidaAssociazioni,
        &WizardSteps::ControllaColonnaRisultati, &WizardSteps::ValidaAnalisi};
    if (m_step < 0 || m_step >= int(std::size(kControlli))) return;
    const Controllo controllo = kControlli[m_step];
    if (!controllo || (m_steps.*controllo)()) ImpostaPasso(m_step + 1);
}

bool WizardFlow::uscita() {
    if (m_step == 0 || m_step == 5) return true;
    return prompter().msgBox(QStringLiteral("Si desidera uscire dall'importazione ?"),
                             ui::vbInformation | ui::vbYesNo) == ui::vbYes;
}

}  // namespace ordivo::exchange

#include "platform/sheet/Workbook.h"
#include "platform/vb/Error.h"

namespace ordivo::exchange {

OpenWorkbook::OpenWorkbook(QString path, std::function<bool()> keepGoing)
    : m_path(std::move(path)),
      m_reader(sheet::WorkbookReader::open(m_path, {}, std::move(keepGoing))) {
    // Opening reads the names alone and sets up one empty slot per sheet. The vector is not
    // resized afterwards, so a name's index in m_names also finds its slot in m_sheets.
    m_names = m_reader->sheetNames();
    m_sheets.resize(size_t(m_names.size()));
}

OpenWorkbook::~OpenWorkbook() = default;

// Reads a sheet the first time it is asked for and returns the kept copy afterwards, so outcomes
// written into it are still there when it is chosen again. The workbook owns the sheet, and the
// pointer is good only as long as the workbook lives. An unknown name throws. If reading throws,
// the slot stays empty and the next request tries again.
sheet::Worksheet* OpenWorkbook::sheet(const QString& name) {
    const qsizetype index = m_names.indexOf(name);
    if (index < 0) throw ordivo::Error(9, ("Il foglio " + name + " non esiste.").toStdString());
    auto& held = m_sheets[size_t(index)];
    if (!held)
        held = std::make_unique<sheet::Worksheet>(sheet::Worksheet::read(*m_reader, int(index)));
    return held.get();
}

}  // namespace ordivo::exchange
