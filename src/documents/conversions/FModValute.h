// "Gestione valute": currency and factor of the documents the browser staged.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::ui { class BoundGrid; }

namespace ordivo::documents {

class FModValute : public QDialog {
    Q_OBJECT
public:
    explicit FModValute(db::Database* database = nullptr, QWidget* parent = nullptr);
    static FModValute& instance();
    // True when the changes were applied; pValuta is kept, not used.
    bool Apri(const QString& pTipoDoc, const QString& pValuta);

private:
    db::Database& db();
    void carica();
    void sceltaValuta();
    void esegui();
    void applica();
    void chiudi(bool risultato);

    db::Database* m_db = nullptr;
    db::Database m_scratch;
    db::DataSource m_dati;
    QString m_tipo;
    QString m_valuta;
    bool m_caricando = false;
    bool m_risultato = false;
    ui::BoundGrid* m_griglia = nullptr;
    QComboBox* m_cmbSel = nullptr;
    QLabel* m_lUno = nullptr;
    QLabel* m_lRif = nullptr;
    QLineEdit* m_txtConv = nullptr;
    QProgressBar* m_pBar = nullptr;
    QCheckBox* m_chkPag = nullptr;
};

}  // namespace ordivo::documents
