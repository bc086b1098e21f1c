// The outcome viewer window.
#include "exchange/spreadsheet/SheetWindow.h"

#include "exchange/spreadsheet/ImportWizardLogic.h"
#include "exchange/spreadsheet/SheetViewer.h"

#include "platform/sheet/Worksheet.h"
#include "platform/ui/Prompter.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace ordivo::exchange {

// Shows a sheet in a modal window and lets the user save a copy of it. The static entry builds the
// window and runs it; the save button asks for a path and hands it, with the sheet and the source
// path, to the saving function. The sheet pointer is only borrowed, so the sheet must outlive the
// window.
SheetWindow::SheetWindow(sheet::Worksheet* sheet, QString source, QWidget* parent)
    : QDialog(parent), m_sheet(sheet), m_source(std::move(source)) {
    setObjectName(QStringLiteral("SheetWindow"));
    setWindowTitle(QStringLiteral("Foglio ") + (sheet ? sheet->name() : QString()) +
                   QStringLiteral(" - ") + QFileInfo(m_source).fileName());
    auto* viewer = new SheetViewer(sheet, this);
    auto* salva = new QPushButton(QStringLiteral("Salva una copia..."), this);
    salva->setObjectName(QStringLiteral("PulsSalva"));
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    chiudi->setObjectName(QStringLiteral("PulsChiudi"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(salva);
    buttons->addWidget(chiudi);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(viewer, 1);
    layout->addLayout(buttons);
    resize(900, 600);
    connect(salva, &QPushButton::clicked, this, [this] { salvaCopia(); });
    connect(chiudi, &QPushButton::clicked, this, &QDialog::accept);
}

void SheetWindow::salvaCopia() {
    ui::FileDialogRequest request;
    request.title = QStringLiteral("Salva una copia del foglio con i risultati");
    request.filter = QStringLiteral("Cartella di lavoro Excel (*.xlsx)|*.xlsx");
    request.defaultExt = QStringLiteral("xlsx");
    request.confirmOverwrite = true;
    const QFileInfo source(m_source);
    request.startFolder = source.absolutePath();
    // Only the last extension is dropped: "ordini.marzo.xlsx" proposes "ordini.marzo -
    // risultati.xlsx".
    request.fileName = source.completeBaseName() + QStringLiteral(" - risultati.xlsx");
    const auto path = ui::prompter().saveFile(request);
    // No path means the user cancelled, so nothing is written or said.
    if (!path) return;
    try {
        // False is the refusal to write over the source, told apart from a failed write, which
        // arrives as an exception. Either way the window stays open and the user can press the
        // button again.
        if (!salvaCopiaFoglio(*m_sheet, m_source, *path))
            ui::prompter().msgBox(QStringLiteral("Il foglio non viene salvato sul file da cui è "
                                                 "stato letto: indicare un altro nome."),
                                  ui::vbInformation);
    } catch (const std::runtime_error&) {
        ui::prompter().msgBox(QStringLiteral("Impossibile salvare il file ") + *path,
                              ui::vbExclamation);
    }
}

void SheetWindow::Apri(sheet::Worksheet* sheet, const QString& source, QWidget* parent) {
    // The window lives on the stack, so it must have no delete-on-close attribute; exec() returns
    // only once it is closed.
    SheetWindow window(sheet, source, parent);
    window.exec();
}

}  // namespace ordivo::exchange
