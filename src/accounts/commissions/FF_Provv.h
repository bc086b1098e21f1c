// "Gestione fatture per provvigioni": the register of the agency's commission invoices to its
// firms, a list with filters and sort over three pages (detail, filters, prints).
#pragma once

#include "accounts/commissions/FF_ProvvLogic.h"

#include "platform/db/DataSource.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <functional>

namespace ordivo::db {
class Database;
}
namespace ordivo::ui {
class BoundGrid;
}

namespace ordivo::accounts {

class FF_ProvvDettaglio;
class FF_ProvvFiltri;
class FF_ProvvStampa;

class FF_Provv : public QDialog {
    Q_OBJECT
public:
    // Works on the main archive unless a database is given.
    explicit FF_Provv(db::Database* database = nullptr, QWidget* parent = nullptr);
    static FF_Provv& instance();

    // Shows the register modally, filtered on the agency when it is known.
    void Apri(const QString& pCdAgz);

protected:
    void reject() override;

private:
    db::Database& db();
    void creaToolbar();
    void CaricaTabelle();
    void AggiornaTotali();
    void StampaScelta(int scelta);
    void CaricaElenco();
    void ImpostaStatoModifica(bool inModifica);
    void MostraFatturaCorrente();
    void Toolbar1_ButtonClick(const QString& chiave);
    void aggiungi();
    void conferma();
    void annulla();
    void modifica();
    void elimina();
    void onFiltroCambiato();
    void onIntestazione(int colonna);
    void onTab(int indice);
    void onFattEl();
    void posiziona(qint64 idRiga);
    bool suUnaRiga();

    db::Database* m_db = nullptr;
    QString CodAgenziaApertura;
    bool InModifica = false;
    bool InCaricamento = false;
    QString m_filtro = QStringLiteral("TRUE");
    OrdinamentoRegistro m_ordinamento;
    DescrizioniPredefinite m_descrizioni;
    int m_tabPrecedente = 0;

    db::DataSource DtFatt;
    QToolBar* Toolbar1 = nullptr;
    QAction* m_tasti[5] = {};
    QLabel* Data = nullptr;
    QPushButton* PulsMenu = nullptr;
    ui::BoundGrid* DbGFatt = nullptr;
    QTabWidget* m_tab = nullptr;
    FF_ProvvDettaglio* m_dettaglio = nullptr;
    FF_ProvvFiltri* m_filtri = nullptr;
    FF_ProvvStampa* m_stampa = nullptr;
};

}  // namespace ordivo::accounts
