// The personal phone book "Rubrica telefonica": one card in bound boxes, every card in a grid,
// the initials, the IBAN from the bank details, the print and the help page. Modeless.
#pragma once

#include "planning/RUBRICALogic.h"

#include "platform/db/DataSource.h"
#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QWidget>

namespace ordivo::common { class ucRedimFinestre; }
namespace ordivo::ui { class BoundGrid; }

namespace ordivo::planning {

class RUBRICA : public QWidget {
    Q_OBJECT
public:
    explicit RUBRICA(db::Database* database = nullptr, QWidget* parent = nullptr);
    ~RUBRICA() override;
    // Shows the one window, loading it on first use; an open one comes to the front.
    static void Apri();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    db::Database& db();
    void costruisci();
    QWidget* costruisciCaselle();
    void Form_Load();
    void comando(const QString& chiave);
    void aggiungi();
    void CambiaModalita();
    void elimina();
    void stampa();
    void lettera(int indice);
    void generaIban();
    void salvaScheda();
    void rileggi();
    void mostraScheda();
    void impostaModifica(bool modifica);
    SchedaRubrica scheda() const;

    db::Database* m_db = nullptr;
    db::DataSource m_data1;
    ui::BoundGrid* m_griglia = nullptr;
    QToolBar* m_toolbar = nullptr;
    QLineEdit* m_txtFields[kCaselleRubrica] = {};
    common::ucRedimFinestre* m_redim = nullptr;
    bool m_inModifica = false;
    bool m_nuova = false;  // the boxes hold a card not stored yet
};

}  // namespace ordivo::planning
