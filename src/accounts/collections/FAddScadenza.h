// "Aggiunta Manuale Scadenze" / "Modifica scadenza esistente": one due date typed by hand.
#pragma once

#include "accounts/collections/FAddScadenzaLogic.h"

#include "platform/db/DataSource.h"
#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <array>

namespace ordivo::common { class clsRimappaTastiera; }

namespace ordivo::accounts {

class FAddScadenza : public QDialog {
    Q_OBJECT
public:
    // New mode; the codes preselect their lists (each may be empty). True when a due date was
    // added through RecSet.
    static bool Aggiungi(db::Database& db, db::Recordset& RecSet, const QString& pcodcli,
                         const QString& pCodDit, const QString& pCodAge, const QString& pCodAgz,
                         QWidget* parent = nullptr);
    // Edit mode on RecSet's current row; False at once without one.
    static bool Modifica(db::Database& db, db::Recordset& RecSet, QWidget* parent = nullptr);

    FAddScadenza(db::Database& db, db::Recordset& recSet, bool nuova, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void costruisci();
    void apriSorgenti();
    void preseleziona(int lista, const QString& codice);
    void scegliValuta(const QString& valuta);
    void mostraValuta();
    void riempiDaRiga();
    QString codiceScelto(int lista);
    DatiScadenza leggiDati();
    void focusSu(CampoScadenza campo);
    void onOk();

    db::Database& m_db;
    db::Recordset& m_recSet;
    bool m_nuova = true;
    std::array<db::DataSource, kNumListe> m_sorgenti;
    db::DataSource m_valute;
    common::clsRimappaTastiera* m_tastiera = nullptr;

    std::array<QComboBox*, kNumListe> DBCmbDati{};
    QComboBox* DbCmbVal = nullptr;
    std::array<QLineEdit*, 9> TxtDati{};
    QPlainTextEdit* TxtNote = nullptr;  // TxtDati(9)
    QLineEdit* TxtFattConv = nullptr;
    QLabel* LValUsata = nullptr;
    QLabel* LValPrinc = nullptr;
    std::array<QLabel*, 3> LVal{};
    QLabel* Label1 = nullptr;
    std::array<QPushButton*, 2> Puls{};
};

}  // namespace ordivo::accounts
