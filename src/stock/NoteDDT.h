// "Note al DDT": edits the notes of the delivery note the document window shows.
#pragma once

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::stock {

class NoteDDT : public QDialog {
    Q_OBJECT
public:
    explicit NoteDDT(db::Recordset& testata, QWidget* parent = nullptr);
    // Shows the notes of the header modally; they are stored when the window closes.
    static void Apri(db::Recordset& testata, QWidget* parent = nullptr);

    void done(int result) override;

private:
    db::Recordset& m_testata;
    QPlainTextEdit* m_note = nullptr;
};

}  // namespace ordivo::stock
