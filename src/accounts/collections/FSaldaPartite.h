// "Registrazione Incasso": one collection received from a client, spread over the due dates
// selected in the due-date window.
#pragma once

#include "accounts/collections/FSaldaPartiteLogic.h"

#include "platform/db/DataSource.h"
#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <array>

namespace ordivo::accounts {

class FSaldaPartite : public QDialog {
    Q_OBJECT
public:
    // pIdPag in distribution order (entries 0 match nothing); pRsPag stands on the row whose
    // currency and factor the collection takes. Modal; the caller reloads its list afterwards.
    static void Salda(db::Database& db, const QList<int>& pIdPag, db::Recordset& pRsPag,
                      QWidget* parent = nullptr);

    FSaldaPartite(db::Database& db, QList<int> idPag, QString valuta, double fattore,
                  QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void costruisci();
    void onSalda();

    db::Database& m_db;
    QList<int> m_idPag;
    QString m_valuta;
    double m_fattore = 1;
    double m_totale = 0;
    db::DataSource m_dataRis;

    QLabel* LImpTot = nullptr;
    QLabel* LDiff = nullptr;
    std::array<QLabel*, 3> LVal{};
    QLineEdit* TxtData = nullptr;
    QComboBox* DbCmbRis = nullptr;
    QLineEdit* TxtImp = nullptr;
    QCheckBox* ChkAbbuono = nullptr;
    QCheckBox* ChkContanti = nullptr;
    QLineEdit* TxtBanca = nullptr;
    QLineEdit* TxtAss = nullptr;
    QPlainTextEdit* TxtNote = nullptr;
    std::array<QPushButton*, 2> Puls{};
};

}  // namespace ordivo::accounts
