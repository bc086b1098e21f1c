// A product's colours (shared by every firm with its code) and the picker of general colours.
#pragma once

#include "masterdata/products/FVariantiLogic.h"

#include "platform/db/DataSource.h"
#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <optional>

namespace ordivo::ui { class BoundGrid; struct CellUpdate; }

namespace ordivo::masterdata {

class PickGrid;

class DefColor : public QDialog {
    Q_OBJECT
public:
    explicit DefColor(db::Database* database = nullptr, QWidget* parent = nullptr);
    static DefColor& instance();

    void Apri(const QString& pcodpro, const QString& pCodDitta);

protected:
    void done(int result) override;

private:
    db::Database& db();
    void collegaGriglia();
    void carica();
    void comando(const QString& chiave);
    void elimina();
    void sceltaDallaLista(int indice);
    void controllaCella(ui::CellUpdate& cella);
    void descrizioneCambiata();
    QString valoreRiga(const QString& campo);

    db::Database* m_db = nullptr;
    db::DataSource m_dati;
    ui::BoundGrid* m_griglia = nullptr;
    QComboBox* m_colori = nullptr;
    QString m_codiceProdotto;
    QString m_codiceDitta;  // kept as given; the list goes by the product code alone
    std::optional<QString> m_descrizioneDaCodice;
};

class FScegliColori : public QDialog {
    Q_OBJECT
public:
    explicit FScegliColori(db::Database* database = nullptr, QWidget* parent = nullptr);
    static FScegliColori& instance();

    // Adds the picked colours to the product on "Ok"; the close box adds nothing.
    void Apri(const QString& pcodpro);

private:
    db::Database& db();
    void carica();
    void cerca();

    db::Database* m_db = nullptr;
    PickGrid* m_griglia = nullptr;
    QLineEdit* m_ricerca = nullptr;
    ElencoScelte m_elenco;
    QString m_codiceProdotto;
    int m_colonna = 0;  // kept from one opening to the next
    bool m_discendente = false;
};

}  // namespace ordivo::masterdata
