// The sheet with the outcomes the analysis wrote, and the saving of a copy of it: the source
// workbook is never written.
#pragma once

#include <QDialog>

namespace ordivo::sheet {
class Worksheet;
}

namespace ordivo::exchange {

class SheetWindow : public QDialog {
    Q_OBJECT
public:
    // Shows the sheet modally; source is the workbook it was read from.
    static void Apri(sheet::Worksheet* sheet, const QString& source, QWidget* parent = nullptr);

private:
    SheetWindow(sheet::Worksheet* sheet, QString source, QWidget* parent);
    void salvaCopia();

    sheet::Worksheet* m_sheet;
    QString m_source;
};

}  // namespace ordivo::exchange
