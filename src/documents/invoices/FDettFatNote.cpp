// The invoice notes tab.
#include "documents/invoices/FDettFatNote.h"

#include "documents/linetools/NamedWidget.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace ordivo::documents {

// Builds a tab whose single multi-line text box fills it; the tab owns the box through its layout.
FDettFatNote::FDettFatNote(QWidget* parent) : QWidget(parent) {
    TxtNote = named<QPlainTextEdit>(this, "TxtNote");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TxtNote);
}

}  // namespace ordivo::documents
