// The notes tab's two frames; the window shows one by kind of document.
#include "documents/orders/FDettOrdNote.h"

#include "documents/orders/FDettOrdWidgets.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace ordivo::documents {

FDettOrdNote::FDettOrdNote(QWidget* parent) : QWidget(parent) {
    FrmNote = named<QGroupBox>(this, "FrmNote");
    TxtNote = named<QPlainTextEdit>(FrmNote, "TxtNote");
    Text1 = named<QPlainTextEdit>(FrmNote, "Text1");
    Text1->setReadOnly(true);
    auto* note = new QFormLayout(FrmNote);
    note->addRow("Note", TxtNote);
    note->addRow("Note trasporto cliente", Text1);

    FrmOfferta = named<QGroupBox>(this, "FrmOfferta");
    FrmOfferta->setTitle("Testi disponibili per la stampa dell'offerta");
    Text7_0 = named<QLineEdit>(FrmOfferta, "Text7_0");
    TxtOff_0 = named<QPlainTextEdit>(FrmOfferta, "TxtOff_0");
    TxtOff_1 = named<QPlainTextEdit>(FrmOfferta, "TxtOff_1");
    auto* offerta = new QFormLayout(FrmOfferta);
    offerta->addRow("Oggetto", Text7_0);
    offerta->addRow("Testo iniziale", TxtOff_0);
    offerta->addRow("Testo finale", TxtOff_1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FrmNote);
    layout->addWidget(FrmOfferta);
}

}  // namespace ordivo::documents
