// The one editor of the small code tables: the caller names the table, its columns, the title
// and a colour, and the rows are edited in place in a bound grid.
#pragma once

#include "masterdata/codetables/FTabellaLogic.h"

#include "platform/db/DataSource.h"
#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>
#include <QVariantList>

namespace ordivo::ui { class BoundGrid; }
namespace ordivo::common { class clsControlloInsTxt; }

namespace ordivo::masterdata {

class FTabella : public QDialog {
    Q_OBJECT
public:
    // Works on the main archive unless a database is given.
    explicit FTabella(db::Database* database = nullptr, QWidget* parent = nullptr);
    static FTabella& instance();

    // colore is a legacy colour value (red in the low byte). dati holds four values per column:
    // field, heading, width in percent, key mark. Shows the table modally; returns when the
    // window is closed. An empty table name shows nothing.
    void Apri(const QString& Tabella, std::int32_t colore, const QString& titolo,
              const QVariantList& dati);

protected:
    void done(int result) override;

private:
    db::Database& db();
    void costruisciColonne(const QVariantList& dati);
    void impostaColore(std::int32_t colore);
    void CaricaGriglia();
    void collegaGriglia();
    void mostraPosizione();
    void cerca();
    void StampaTabella();
    void ApriGuida();
    void salvaInChiusura();

    db::Database* m_db = nullptr;
    db::DataSource m_dati;
    ui::BoundGrid* m_griglia = nullptr;
    QWidget* m_barra = nullptr;       // the navigation bar (Data1)
    QLabel* m_posizione = nullptr;
    QLabel* m_etichettaRicerca = nullptr;
    QLineEdit* m_ricerca = nullptr;
    QPushButton* m_cerca = nullptr;
    QToolBar* m_toolbar = nullptr;
    common::clsControlloInsTxt* m_guardiaRicerca = nullptr;

    QString m_tabella;
    QString m_titolo;
    Ordinamento m_ordinamento;
    bool m_inChiusura = false;  // a failed save at closing is dropped without a message
};

}  // namespace ordivo::masterdata
