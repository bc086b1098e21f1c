// A product's notes, read from and written back into the caller's row on every close.
#pragma once

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::masterdata {

class Notepro : public QDialog {
    Q_OBJECT
public:
    explicit Notepro(QWidget* parent = nullptr);
    static Notepro& instance();
    // pRs stays the caller's and keeps its position; returns when the window closes.
    void Apri(db::Recordset& pRs);

protected:
    void done(int result) override;

private:
    QPlainTextEdit* m_testo = nullptr;
    db::Recordset* m_rs = nullptr;
    QString m_letto;
};

}  // namespace ordivo::masterdata
