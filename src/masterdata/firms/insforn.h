// The firm card "Ditta Mandante": one represented firm at a time out of the ordered firm list,
// browsed, searched, added, changed and deleted with all its data; its linked windows and prints.
#pragma once

#include "masterdata/firms/insfornLogic.h"
#include "platform/ui/Forward.h"

#include <QList>
#include <QWidget>

#include <memory>

namespace ordivo::db {
class Database;
}
namespace ordivo::common {
class ConfermaEliminazione;
}
namespace ordivo::script {
class ScriptControl;
}

namespace ordivo::masterdata {

class insfornCampi;

class insforn : public QWidget {
    Q_OBJECT
public:
    // Works on the main archive unless a database is given; the construction is the card's load.
    explicit insforn(db::Database* database = nullptr, QWidget* parent = nullptr);
    ~insforn() override;
    static insforn& instance();

    const QString& CampoOrd() const { return m_campoOrd; }
    // Reloads the card ordered by pCmpOrd (empty: "RAGSOC") on its first firm.
    void Caricadati(const QString& pCmpOrd);
    // Direz true searches backwards; Esatta true takes the first exact match of the list.
    bool Ricerca(const QString& Campo, const QString& Valore, bool Direz, bool Esatta);
    // Deletes the firm with all its data; the engine's error when anything was refused.
    void EliminaTuttoilResto(const QString& codice);
    // Shows the card on the firm with that code; an unknown code keeps the firm shown.
    void VisScheda(const QString& CodFor);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The due dates of the card's record (menu "Pagamenti", F5).
    void apriPagamenti();
    db::Database& db();
    QToolBar* creaToolbar();
    QWidget* creaNavigatore();
    QWidget* creaColonnaSinistra();
    void creaMenu();
    void collegaPulsanti();
    void MostraRecordCorrente();
    void ImpostaStatoScheda(bool modifica);
    void Toolbar1_ButtonClick(const QString& chiave);
    void muovi(const std::function<bool()>& passo);
    bool tasto(QKeyEvent* e);
    // Commands.
    void aggiungi();
    void modifica();
    void conferma();
    void annulla();
    void elimina();
    void lista();
    void apriRicerca();
    bool ControllaDatiDitta();
    // Linked windows and prints.
    void Trv_NodeClick(const QString& chiave);
    void ApriPostit();
    void stampaScheda();
    void stampaElenco();
    void generaIban();
    void cercaSuMappa();
    void socioUnico(bool spuntato);
    void apriSedeLegale();
    void apriTesti();
    void apriProdotti(bool lista);
    void caricaScript();
    void eseguiScript(const QString& file);

    db::Database* m_db = nullptr;
    ElencoDitte m_elenco;
    QString m_campoOrd = QStringLiteral("RAGSOC");
    insfornCampi* m_campi = nullptr;
    common::ConfermaEliminazione* m_conferma = nullptr;
    QToolBar* m_toolbar = nullptr;
    QWidget* m_dtForn = nullptr;
    QLabel* m_didascalia = nullptr;
    QList<QToolButton*> m_lettere;
    QMenu* m_mnDoc = nullptr;
    QMenu* m_mnStampa = nullptr;
    QMenu* m_mnLista = nullptr;
    QMenu* m_mnPuExtra = nullptr;
    QToolButton* m_extra = nullptr;
    std::unique_ptr<script::ScriptControl> m_wsc;
    bool m_inCaricamento = false;
    bool m_inModifica = false;
    bool m_nuovo = false;
    bool m_nuoviTesti = false;
};

}  // namespace ordivo::masterdata
