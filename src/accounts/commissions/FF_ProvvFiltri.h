// The register's "Filtri && Conteggi" page: agency, firm, paid, pro-forma and period filters,
// and the FIRR and indemnity panel of one agency and firm.
#pragma once

#include "accounts/commissions/FF_ProvvLogic.h"
#include "accounts/commissions/FF_ProvvLogicStampa.h"
#include "platform/ui/Forward.h"

#include <QWidget>

namespace ordivo::common {
class ctlSelDate;
}
namespace ordivo::db {
class Database;
}

namespace ordivo::accounts {

class FF_ProvvFiltri : public QWidget {
    Q_OBJECT
public:
    FF_ProvvFiltri(db::Database& db, QWidget* parent = nullptr);

    void caricaElenchi(const QList<VoceElenco>& ditte, const QList<VoceElenco>& agenzie);
    FiltriRegistro filtri() const;
    // Ticks "Agenzia" on the agency; false when it is not in the list.
    bool impostaAgenzia(const QString& codice);
    // The current rows of the firm and agency lists, which the record page moves too.
    void setDittaCorrente(const QString& codice);
    void setAgenziaCorrente(const QString& codice);
    bool agenziaSpuntata() const;
    bool dittaSpuntata() const;
    QString agenziaFiltro() const;
    QString dittaFiltro() const;
    void spuntaPeriodoEmissione();
    void mostraTotali(const PannelloTotali& p);

signals:
    void filtroCambiato();

private:
    void onChkFlt(int i);
    void onChkFltProvv(int i);
    void onCmbFlt(int i, int indice);
    void onFirr();

    db::Database& m_db;
    QString m_dittaCorrente;
    QString m_agenziaCorrente;
    QCheckBox* ChkFlt[2] = {};
    QComboBox* dbCmbFlt[2] = {};
    QCheckBox* ChkFltProvv[2] = {};
    QCheckBox* ChkFltProForma = nullptr;
    common::ctlSelDate* SelDate = nullptr;
    QGroupBox* m_totali = nullptr;
    static constexpr int kRigheTotali = 8;  // the last one is the ceiling row
    QLabel* m_etichetteTotali[kRigheTotali] = {};
    QLabel* m_valoriTotali[kRigheTotali] = {};
    QPushButton* btFirr = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLineEdit* Tf1[3] = {};
    QPushButton* btOkFirr = nullptr;
};

}  // namespace ordivo::accounts
