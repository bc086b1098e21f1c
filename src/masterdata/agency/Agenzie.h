// The agency card "Dati Agenzia": the agency's own records, browsed by code and saved when the
// card leaves one; a new agency is checked before it is stored; its banks and order counter.
#pragma once

#include "platform/db/Recordset.h"
#include "platform/ui/Forward.h"

#include <QMap>
#include <QWidget>

#include <functional>

namespace ordivo::db {
class Database;
}

namespace ordivo::masterdata {

class Agenzie : public QWidget {
    Q_OBJECT
public:
    // Works on the main archive unless a database is given; the construction is the card's load.
    explicit Agenzie(db::Database* database = nullptr, QWidget* parent = nullptr);
    ~Agenzie() override;
    static Agenzie& instance();

    QLineEdit* casella(const QString& campo) const { return m_caselle.value(campo); }
    QComboBox* combo(const QString& campo) const { return m_combo.value(campo); }
    QCheckBox* Check1() const { return m_check1; }
    QLineEdit* EditOrd() const { return m_editOrd; }
    QListWidget* dblBanche() const { return m_banche; }
    QString didascalia() const;
    // The code of the agency shown, as its code box holds it.
    QString codiceMostrato() const;
    // Leaves the agency shown (checks, saves) and moves by passo; false when the card stayed.
    bool muovi(const std::function<void()>& passo);
    void Toolbar1_ButtonClick(const QString& chiave);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The code of the stored agency shown; empty while a new one is pending or with no record.
    QString codiceSalvato() const;
    // The due dates of the card's record (menu "Pagamenti", F5).
    void apriPagamenti();
    void apriFattureProvvigioni();
    void apriPrimaNota();
    db::Database& db();
    QToolBar* creaToolbar();
    QWidget* creaCampi();
    QWidget* creaColonnaSinistra();
    void apri();
    void mostra();
    bool lascia();
    bool modificata() const;
    void scrivi();
    void ImpostaStatoToolbar(bool browsing);
    void codiceLasciato();
    bool tasto(QKeyEvent* e);
    void aggiungi();
    void elimina();
    void Trv_NodeClick(const QString& chiave);
    QString datiIni() const;

    db::Database* m_db = nullptr;
    db::Recordset m_rs;
    QMap<QString, QLineEdit*> m_caselle;
    QMap<QString, QComboBox*> m_combo;
    QCheckBox* m_check1 = nullptr;
    QLineEdit* m_editOrd = nullptr;
    QLabel* m_labOrd = nullptr;
    QListWidget* m_banche = nullptr;
    QLabel* m_navigatore = nullptr;
    QToolBar* m_toolbar = nullptr;
    QMenu* m_mnDoc = nullptr;
    QString m_socioUnico;      // what the box stands for: the stored value until the user clicks
    QString m_contatoreLetto;  // the order counter read when the agency was shown
    bool m_nuova = false;      // a new agency is pending, not stored yet
};

}  // namespace ordivo::masterdata
