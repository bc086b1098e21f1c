// "Gestione banche & conti correnti": the bank accounts of one owner, edited in place; "Exit"
// copies the default account into the agency record and hands it back to the caller.
#pragma once

#include "accounts/duedates/FBancheLogic.h"

#include "platform/db/DataSource.h"
#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <functional>

namespace ordivo::ui { class BoundGrid; }

namespace ordivo::accounts {

class FBanche : public QDialog {
    Q_OBJECT
public:
    // Works on the main archive unless a database is given.
    explicit FBanche(db::Database* database = nullptr, QWidget* parent = nullptr);
    static FBanche& instance();

    // Loads the owner's accounts and shows them modally; returns when the window is closed.
    void Apri(const QString& pTipo, const QString& pCod, int pmodo);
    // True when the window was left with "Exit"; the seven texts are then the default account.
    bool Seleziona(const QString& pTipo, const QString& pcodice, QString& pBanca,
                   QString& pAgenzia, QString& pABI, QString& pCAB, QString& pCIN, QString& pCC,
                   QString& pIBAN);

protected:
    void done(int result) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    db::Database& db();
    void collegaGriglia();
    void carica();
    // Runs a toolbar action; a database error is shown and ends it.
    void azione(const std::function<void()>& passi);
    void Aggiungi();
    void Elimina();
    void Predefinita();
    void GeneraIban();
    void Esci();
    bool ControllaNomiBanche();
    void dimensionaColonne();

    db::Database* m_db = nullptr;
    db::DataSource m_dati;  // DtBnc
    ui::BoundGrid* m_griglia = nullptr;
    QToolBar* m_toolbar = nullptr;
    QString m_tipo;
    QString m_codice;
    int m_modo = 0;
    bool m_confermato = false;
    ContoBanca m_conto;
};

}  // namespace ordivo::accounts
