// The range picker window.
#include "exchange/spreadsheet/FRange.h"

#include "exchange/spreadsheet/SheetViewer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::exchange {

// Shows a worksheet in a viewer and hands back the address of the selected cells. RangeSelezionato
// builds the window and runs it modally; the two buttons set m_risultatoSelezione before closing
// it, and that string is the whole result.
FRange::FRange(sheet::Worksheet* sheet, QWidget* parent)
    : QDialog(parent), m_viewer(new SheetViewer(sheet, this)) {
    setObjectName(QStringLiteral("FRange"));
    setWindowTitle(QStringLiteral("Selezione celle"));
    setModal(true);
    auto* descr = new QLabel(
        QStringLiteral("Selezionare l'intervallo di celle e premere il pulsante a sinistra"),
        this);
    descr->setObjectName(QStringLiteral("LDescr"));
    auto* preleva = new QPushButton(QStringLiteral("Preleva selezione"), this);
    preleva->setObjectName(QStringLiteral("PulsRange0"));
    preleva->setToolTip(QStringLiteral("Preleva selezione"));
    auto* annulla = new QPushButton(QStringLiteral("Annulla"), this);
    annulla->setObjectName(QStringLiteral("PulsRange1"));
    annulla->setToolTip(QStringLiteral("Annulla"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then press
    // one and close the window during a selection.
    preleva->setAutoDefault(false);
    annulla->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(preleva);
    buttons->addWidget(annulla);
    buttons->addWidget(descr, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_viewer, 1);
    resize(900, 600);

    connect(preleva, &QPushButton::clicked, this, [this] {
        m_risultatoSelezione = m_viewer->indirizzoSelezione();
        accept();
    });
    connect(annulla, &QPushButton::clicked, this, [this] {
        m_risultatoSelezione.clear();
        reject();
    });
    m_viewer->setFocus();
}

// The exec result is ignored because the string tells enough: closing with Escape runs neither
// button's handler and leaves it empty, as Annulla does.
QString FRange::RangeSelezionato(sheet::Worksheet* pExlSheet, QWidget* parent) {
    FRange picker(pExlSheet, parent);
    picker.exec();
    return picker.m_risultatoSelezione;
}

}  // namespace ordivo::exchange
