// The activity list window: the activities of a plan, a client, a firm, an agent or all of
// them, filtered, sorted, with saved column views; activities are entered in a detail panel,
// deleted, changed in bulk, added for a list of clients and repeated on a schedule.
#pragma once

#include "planning/FPianif_DETTLogic.h"
#include "planning/FPianif_DETTLogicDocumenti.h"

#include "platform/db/DataSource.h"
#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <functional>
#include <optional>

namespace ordivo::ui { class BoundGrid; }

namespace ordivo::planning {

class FPianif_DETTDettaglio;
class FPianif_DETTFiltri;
class FPianif_DETTPianificazione;
class FPianif_DETTRipetizioni;
class FPianif_DETTStampa;

class FPianif_DETT : public QDialog {
    Q_OBJECT
public:
    explicit FPianif_DETT(db::Database* database = nullptr, QWidget* parent = nullptr);
    static FPianif_DETT& instance();
    // Modal; returns when the window closes.
    void Apri(const QString& pIdPiano, const QString& pcodcli, const QString& pCodAge,
              const QString& pCodDitta, const QString& pTipo);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    db::Database& db();
    void creaGriglia();
    void carica();
    void Caricadati();
    void MostraDettaglio(bool mostra);
    void apriDettaglio();
    void cambioRiga();
    bool eliminabile(db::Bookmark riga);
    void collegaComandi();
    void Aggiungi_Click();
    void Elimina_Click();
    void ImportaClienti_Click();
    void PulsChiudiDett_Click();
    void PulsAnnullaDett_Click();
    void PulsMod_Click();
    void Command1_Click();
    void Stampa();
    void StampaAttivita();
    void btAssocia_Click();
    void BtVisualizzaDoc_Click();
    void btEliminaDoc_Click();
    void mostraPianificazione();
    void apriSu(int idAttiv);
    QList<int> idSelezionati() const;
    QList<int> idElenco() const;
    void barra(int valore, int massimo);
    // Runs an action, showing a database error instead of letting it out of the handler.
    void protetto(const std::function<void()>& azione);
    void colloca(const PosizioniElenco& p);

    db::Database* m_db = nullptr;
    StatoElenco m_stato;
    ImpostazioniModo m_modo;
    DatiScope m_scope;
    CondizioniElenco m_condizioni;
    // The sort column carries over to the next opening, also when the window was unloaded.
    static inline int ColonnaOrdine = 0;
    QString VersoOrdine = QStringLiteral("DESC");
    QString m_vista;
    bool DettaglioAperto = false;
    bool NuovaAttivita = false;
    bool InCaricamento = false;
    int m_idDettaglio = 0;  // the activity in the detail panel
    std::optional<DocumentoAttivita> m_documento;  // its linked file

    db::DataSource m_dtLista;
    ui::BoundGrid* m_griglia = nullptr;
    QPushButton* m_pulsMenu = nullptr;
    QProgressBar* m_pBar = nullptr;
    QTabWidget* m_ssTab = nullptr;
    QLabel* m_imgLogo = nullptr;
    QPushButton* m_chiudi = nullptr;
    FPianif_DETTFiltri* m_filtri = nullptr;
    FPianif_DETTDettaglio* m_frmDett = nullptr;
    FPianif_DETTRipetizioni* m_ripet = nullptr;
    FPianif_DETTPianificazione* m_pianif = nullptr;
    FPianif_DETTStampa* m_stampa = nullptr;
};

}  // namespace ordivo::planning
