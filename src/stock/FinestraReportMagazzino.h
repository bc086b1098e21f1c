// What the three stock report windows share: centred, toolbar "Stampa", "Help", "Exit", the
// stock help page, choice boxes over data sources and the report shown through the preview.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::stock {

class FinestraReportMagazzino : public QDialog {
    Q_OBJECT
public:
    // Shows the window modally, centred; returns when it closes.
    void Mostra();

protected:
    FinestraReportMagazzino(db::Database* database, const QString& titolo, const QString& intestazione,
                            QWidget* parent);
    db::Database& db();
    QVBoxLayout* corpo() { return m_corpo; }
    virtual void stampa() = 0;

    // A box showing a field of the source's rows; a pick from the list moves the source there.
    QComboBox* casellaElenco(db::DataSource& fonte, const char* nome);
    // Fills the source from the query and shows the field in the box; false when it has no rows.
    bool caricaElenco(db::DataSource& fonte, QComboBox* casella, const QString& sql,
                      const QString& campo);
    // The field of the source's current row, the empty text without one.
    static QString corrente(db::DataSource& fonte, const QString& campo);

    // Opens the report, sets its selection and title and shows it; false, with nothing shown,
    // when the file cannot be opened.
    bool mostraReport(const QString& file, const QString& tabelleStampe, const QString& formula,
                      const QString& titolo);

private:
    void toolbar(const QString& chiave);

    db::Database* m_db = nullptr;
    QVBoxLayout* m_corpo = nullptr;
};

}  // namespace ordivo::stock
