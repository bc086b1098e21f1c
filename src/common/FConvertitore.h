// The currency converter: an amount in one currency shown in every other currency.
#pragma once

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::common {

class FConvertitore : public QDialog {
    Q_OBJECT

public:
    // Works on the main archive unless a database is given.
    explicit FConvertitore(db::Database* database = nullptr, QWidget* parent = nullptr);
    static FConvertitore& instance();

    // Shows the window modally; does nothing when Valuta is empty or Importo is not a number.
    void Apri(const QString& Importo, const QString& Valuta);
    void AggiornaTabella();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    db::Database& db();

    db::Database* m_db = nullptr;
    QLineEdit* m_importo = nullptr;
    QComboBox* m_valuta = nullptr;
    QTableWidget* m_righe = nullptr;
    bool m_loading = false;
};

}  // namespace ordivo::common
