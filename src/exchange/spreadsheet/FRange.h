// The cell range picker: the sheet in the program's own viewer, in a modal window, and the
// address of the cells the user selects.
#pragma once

#include <QDialog>

namespace ordivo::sheet {
class Worksheet;
}

namespace ordivo::exchange {

class SheetViewer;

class FRange : public QDialog {
    Q_OBJECT
public:
    // The absolute address of the selection on "Preleva selezione" ("$C$5:$F$9", blocks joined
    // by commas), "" on "Annulla"; a fresh window each call.
    static QString RangeSelezionato(sheet::Worksheet* pExlSheet, QWidget* parent = nullptr);

private:
    FRange(sheet::Worksheet* sheet, QWidget* parent);

    SheetViewer* m_viewer;
    QString m_risultatoSelezione;
};

}  // namespace ordivo::exchange
