// The agent card "AGENTI": one sub-agent at a time out of the agents in the card's order, edited
// in place and stored when the user moves on; its commands, notes, search, list and prints.
#pragma once

#include "masterdata/agents/AGENTILogic.h"
#include "platform/ui/Forward.h"

#include <QMap>
#include <QWidget>

#include <functional>

namespace ordivo::db {
class Database;
}

namespace ordivo::masterdata {

class AGENTI : public QWidget {
    Q_OBJECT
public:
    // Works on the main archive unless a database is given; the construction is the card's load.
    explicit AGENTI(db::Database* database = nullptr, QWidget* parent = nullptr);
    ~AGENTI() override;
    static AGENTI& instance();

    ElencoAgenti& elenco() { return m_elenco; }
    QLineEdit* casella(const QString& campo) const { return m_caselle.value(campo); }
    // Stores the agent shown and moves by passo; false when the record check kept the card.
    bool muovi(const std::function<bool()>& passo);
    // After a search or the list replaced the rows: shows the current agent.
    void MostraRecordCorrente();
    void Toolbar1_ButtonClick(const QString& chiave);
    // The search dialog's order (the agent shown is stored first) and its jump; false when
    // the card stayed as it was.
    bool Ordina(const QString& campo);
    bool Cerca(const QString& testo);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The due dates of the card's record (menu "Pagamenti", F5).
    void apriPagamenti();
    void apriTesti();
    void apriAttivita();
    db::Database& db();
    QToolBar* creaToolbar();
    QWidget* creaCampi();
    QWidget* creaColonnaSinistra();
    void creaMenu();
    void ImpostaStatoToolbar(bool browsing);
    ValoriAgente valori() const;
    bool ConsolidaScheda();
    void codiceLasciato();
    void ragSocLasciata();
    bool tasto(QKeyEvent* e);
    // Commands.
    void aggiungi();
    void elimina();
    void lista();
    void ricerca();
    void stampaScheda();
    void stampaElenco();
    void generaIban();
    void Trv_NodeClick(const QString& chiave);

    db::Database* m_db = nullptr;
    ElencoAgenti m_elenco;
    QMap<QString, QLineEdit*> m_caselle;
    QWidget* m_pannello = nullptr;
    QLabel* m_didascalia = nullptr;
    QToolBar* m_toolbar = nullptr;
    QMenu* m_mnDoc = nullptr;
    QMenu* m_mnStampa = nullptr;
    bool m_controllaCodice = true;
};

}  // namespace ordivo::masterdata
