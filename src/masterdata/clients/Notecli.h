// The notes dialog of a client: the note of the caller's client row in a large box, written
// back when the dialog closes.
#pragma once

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::masterdata {

class Notecli : public QDialog {
    Q_OBJECT
public:
    explicit Notecli(QWidget* parent = nullptr);
    // clienti positioned on the client; shows the dialog modally and returns when it has closed.
    void Apri(db::Recordset& clienti);

protected:
    void done(int result) override;

private:
    db::Recordset* m_clienti = nullptr;
    QString m_campo;
    QString m_letta;
    QPlainTextEdit* m_testo = nullptr;
};

}  // namespace ordivo::masterdata
