// What the three spreadsheet import wizards share, without windows: their texts, the checks
// that guard leaving steps 1, 3 and 4, the outcome of a row written into the sheet, and the
// steps themselves.
#pragma once

#include "platform/sheet/A1Address.h"

#include <QList>
#include <QString>

#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace ordivo::sheet {
class Worksheet;
}
namespace ordivo::ui {
class Prompter;
}

namespace ordivo::exchange {

enum class WizardKind { PriceList, Invoices, Clients };

// The texts and rules that differ between the wizards.
struct WizardTexts {
    QString caption;  // the window's own ("Importazione Fatture"); the price list adds [DESCR]
    QString title;    // step 0
    QString introduction;
    std::array<QString, 3> buttons;  // back, next, exit
    int minColumns = 3;
    QString areaHint;
    QString backWarning;
    int counters = 5;  // LStat shown and reset on entering step 4
};
const WizardTexts& testiWizard(WizardKind kind);

struct StepTexts {
    QString title;
    bool centred = false;
    QString help;  // empty: hidden
};
StepTexts testoPasso(WizardKind kind, int step);
// The warning of step 0 before its capital line.
QString avvisoIntroduzione();

// The range of step 1, as the sheet's areas (rows and columns from 0, first above and left of
// last); empty when none is chosen.
using SheetArea = QList<sheet::CellArea>;
// The areas of an address the range picker gave; empty when it is empty or not an address.
SheetArea areaFromAddress(const QString& address);

bool ControllaPasso1(WizardKind kind, bool hasBook, bool hasSheet, const SheetArea& area,
                     ui::Prompter& prompter);

// The result column: "A" to "Z", its index from 0; -1 for anything else.
int colonnaRisultati(const QString& letter);
// The result column proposed for area: the first column right of it with nothing in the area's
// rows, so no outcome lands on data; empty when none is left up to "Z".
QString colonnaRisultatiProposta(const sheet::Worksheet& sheet, const SheetArea& area);
// The rows an analysis reads, from 0: the area's first (or the one after it with headings) to
// its last.
int primaRigaDati(const SheetArea& area, bool headings);
int ultimaRigaDati(const SheetArea& area);

bool ControllaColonnaRisultati(const sheet::Worksheet& sheet, const SheetArea& area, bool headings,
                               const QString& letter, ui::Prompter& prompter);

// The counters of step 4: analysed, added, modified, discarded, with problems.
using Contatori = std::array<int, 5>;
// Leaving step 4 of the price-list and client wizards.
bool ValidaAnalisi(const Contatori& counters, ui::Prompter& prompter);

// Outcome kinds: "E", "O", "S" give their texts and palette indexes; any other kind neither.
QString testoEsito(const QString& kind);
int coloreEsito(const QString& kind);
// Writes the outcome into the sheet's cell (row and column from 1, as the sheet numbers them)
// and fits the column to its texts.
void ScriviLog(sheet::Worksheet& sheet, int riga, int colonna, const QString& tipo,
               const QString& messaggio);

// Saves a copy of the sheet with its outcomes; refused (false, nothing written) when path is
// the source workbook itself.
bool salvaCopiaFoglio(const sheet::Worksheet& sheet, const QString& source, const QString& path);

// The procedures the steps call, supplied by the wizard window.
class WizardSteps {
public:
    virtual ~WizardSteps() = default;
    virtual void CaricaCampiExcel() = 0;
    virtual bool ControllaPasso1() = 0;
    virtual bool ValidaAssociazioni() = 0;
    virtual void CaricaListaRiepilogo() = 0;
    virtual bool ControllaColonnaRisultati() = 0;
    virtual void azzeraContatori() = 0;
    virtual bool ValidaAnalisi() = 0;
    virtual void mostraPasso(int step) = 0;
};

// The navigation buttons and the loads due on moving between steps.
class WizardFlow {
public:
    // Without a prompter the current one (ui::prompter()) asks.
    WizardFlow(WizardKind kind, WizardSteps& steps, ui::Prompter* prompter = nullptr);

    int PassoCorrente() const { return m_step; }
    void ImpostaPasso(int step);
    void indietro();
    void avanti();
    // The exit button, and the close box: asks on steps 1 to 4; true when the wizard leaves.
    bool uscita();

private:
    WizardKind m_kind;
    ui::Prompter& prompter() const;

    WizardSteps& m_steps;
    ui::Prompter* m_prompter;
    int m_step = 0;
};

}  // namespace ordivo::exchange

namespace ordivo::sheet {
class WorkbookReader;
}

namespace ordivo::exchange {

// The workbook of step 1: its sheet names at once, each sheet read whole when first chosen and
// kept, with what the wizard writes into it, until the workbook is closed.
class OpenWorkbook {
public:
    // Raises ordivo::Error naming the file when it is missing or damaged. keepGoing is asked
    // while the program reading an .xls keeps silent, here and as a sheet is read; false
    // stops the reading (ordivo::Error, sheet::err::Cancelled).
    explicit OpenWorkbook(QString path, std::function<bool()> keepGoing = {});
    ~OpenWorkbook();

    const QString& path() const { return m_path; }
    QStringList sheetNames() const { return m_names; }
    // The sheet of that name, read on first use; raises ordivo::Error (naming sheet and row)
    // when it cannot be read, and for a name the workbook does not have.
    sheet::Worksheet* sheet(const QString& name);

private:
    QString m_path;
    QStringList m_names;
    std::unique_ptr<sheet::WorkbookReader> m_reader;
    std::vector<std::unique_ptr<sheet::Worksheet>> m_sheets;  // by index, read on first use
};

}  // namespace ordivo::exchange
