// The notes tab's two frames; the window shows one by kind of document.
#include "documents/orders/FDettOrdNote.h"

#include "documents/linetools/NamedWidget.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace ordivo::documents {

// Builds both frames with their boxes at once and stacks them in one column. Nothing here hides a
// frame or connects a button; the window does that through the public pointers.
FDettOrdNote::FDettOrdNote(QWidget* parent) : QWidget(parent) {
    FrmNote = named<QGroupBox>(this, "FrmNote");
    TxtNote = named<QPlainTextEdit>(FrmNote, "TxtNote");
    Text1 = named<QPlainTextEdit>(FrmNote, "Text1");
    // Shown for reading only; in this frame just TxtNote takes typing.
    Text1->setReadOnly(true);
    auto* note = new QFormLayout(FrmNote);
    note->addRow("Note", TxtNote);
    note->addRow("Note trasporto cliente", Text1);

    FrmOfferta = named<QGroupBox>(this, "FrmOfferta");
    FrmOfferta->setTitle("Testi disponibili per la stampa dell'offerta");
    Text7_0 = named<QLineEdit>(FrmOfferta, "Text7_0");
    TxtOff_0 = named<QPlainTextEdit>(FrmOfferta, "TxtOff_0");
    TxtOff_1 = named<QPlainTextEdit>(FrmOfferta, "TxtOff_1");
    const char* const suggerimenti[] = {"Carica testo predefinito", "Salva testo predefinito"};
    const char* const testi[] = {"Carica", "Salva"};
    auto* pulsanti = new QHBoxLayout;
    // The index ties together the caption, the tooltip, the object name and the place in PulsOff,
    // so both arrays must keep the same order: 0 loads, 1 saves.
    for (int i = 0; i < 2; ++i) {
        PulsOff[i] = named<QPushButton>(FrmOfferta, QString("PulsOff_%1").arg(i));
        PulsOff[i]->setText(testi[i]);
        PulsOff[i]->setToolTip(suggerimenti[i]);
        // In a dialog, push buttons are auto-default, and Enter in the subject box could then
        // press one of them.
        PulsOff[i]->setAutoDefault(false);
        pulsanti->addWidget(PulsOff[i]);
    }
    pulsanti->addStretch(1);
    auto* offerta = new QFormLayout(FrmOfferta);
    offerta->addRow("Oggetto:", Text7_0);
    offerta->addRow("Testo inizio:", TxtOff_0);
    offerta->addRow("Testo fine:", TxtOff_1);
    offerta->addRow(pulsanti);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FrmNote);
    layout->addWidget(FrmOfferta);
}

}  // namespace ordivo::documents
