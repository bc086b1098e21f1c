// A product's variants: added and deleted with two buttons, edited in place, sorted by heading,
// taken from the base variants, imported onto every product, printed.
#pragma once

#include "masterdata/products/FVariantiLogic.h"

#include "platform/db/DataSource.h"
#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::ui { class BoundGrid; }

namespace ordivo::masterdata {

class FVarianti : public QDialog {
    Q_OBJECT
public:
    explicit FVarianti(db::Database* database = nullptr, QWidget* parent = nullptr);
    static FVarianti& instance();

    void Apri(const QString& pcodpro, const QString& pDescr);

protected:
    void done(int result) override;

private:
    db::Database& db();
    void collegaGriglia();
    void comando(const QString& chiave);
    void CaricaVarianti();
    void mostraPosizione();
    void aggiungi();
    void cancella();
    void StampaVarianti();
    void ImportaVariantiSuTutti();

    db::Database* m_db = nullptr;
    db::DataSource m_dati;
    ui::BoundGrid* m_griglia = nullptr;
    QLabel* m_posizione = nullptr;
    QToolBar* m_toolbar = nullptr;
    QString m_codiceProdotto;
    QString m_descrizioneProdotto;
    OrdinamentoVarianti m_ordinamento;
    bool m_importazioneInCorso = false;
};

}  // namespace ordivo::masterdata
