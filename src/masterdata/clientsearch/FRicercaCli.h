// The client search and selection window: saved searches combined step by step over the client
// list, as a browser (RicercaCliente) or as a picker that hands codes back (RichiestaCodice).
#pragma once

#include "masterdata/clientsearch/FRicercaCliLogic.h"
#include "masterdata/clientsearch/FRicercaCliLogicElenco.h"

#include "platform/db/DataSource.h"
#include "platform/ui/Forward.h"

#include <QStringList>
#include <QWidget>

#include <functional>

namespace ordivo::ui { class BoundGrid; }

namespace ordivo::masterdata {

class FRicercaCliParametri;
class FRicercaCliStampa;

class FRicercaCli : public QWidget {
    Q_OBJECT
public:
    // Works on the main archive unless a database is given; the construction is the load.
    explicit FRicercaCli(db::Database* database = nullptr, QWidget* parent = nullptr);
    ~FRicercaCli() override;
    static FRicercaCli& instance(db::Database* database = nullptr);

    // The browser, modeless.
    void RicercaCliente();
    // The picker, modal: {"S", code...} when a list was confirmed, else {""}.
    QStringList RichiestaCodice(QString& Descrizione_Esport);
    // Rewrites FILTRODOC with the picked rows, or every row of the result.
    void CaricaClienti();

    // The client export window, set by the program when it exists; "Salva su file (ovy)" stays
    // disabled without it.
    static inline std::function<void(const QString& note)> ApriEsportaClienti;

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Scelta;
    db::Database& db();
    QWidget* creaRicerca();
    QWidget* creaFiltri();
    QWidget* creaPulsanti();
    void CaricaAlberoRicerche();
    void sceltaNodo(QTreeWidgetItem* nodo);
    void PulsEsegui_Click();
    void PulsTutti_Click(bool chiedi);
    void PulsIndietro_Click();
    void ChkFiltro_Click();
    void ChkNulli_Click();
    void PulsFiltri_Click();
    void Puls_Click(int indice);
    void esportaLista();
    void chiudi();
    void dettaglio();
    void operazioni();
    void salvaSuFile();
    void ordina(int colonna);
    void mostraRisultato(db::Recordset rs);
    void stato(const QString& testo, bool inCorso = false);
    void erroreRicerca(const QString& descrizione);
    bool risultatoVuoto();
    QStringList codiciScelti();

    db::Database* m_db = nullptr;
    MotoreRicerca m_motore;
    db::DataSource m_dtCli;
    QList<GruppoRicerche> m_gruppi;
    ui::BoundGrid* m_dbgCli = nullptr;
    QLabel* m_stato = nullptr;
    QTreeWidget* m_trwQry = nullptr;
    QLabel* m_lSpec = nullptr;
    FRicercaCliParametri* m_param = nullptr;
    QPushButton* m_pulsEsegui = nullptr;
    QCheckBox* m_chkFiltro = nullptr;
    QRadioButton* m_optConnettivo[2] = {};
    QCheckBox* m_chkNot = nullptr;
    QCheckBox* m_chkNulli = nullptr;
    QPushButton* m_pulsFiltri = nullptr;
    QGroupBox* m_frmFiltri = nullptr;
    QListWidget* m_lstFlt = nullptr;
    QPushButton* m_pulsIndietro = nullptr;
    QPushButton* m_puls[6] = {};
    FRicercaCliStampa* m_frmStampa = nullptr;
    QString m_campoOrdinamento = QStringLiteral("CODICE");
    QString m_descrCampoOrdinamento = QStringLiteral("Codice");
    bool m_modoRichiesta = false;
    Scelta* m_scelta = nullptr;  // the pick under way, owned by RichiestaCodice
};

}  // namespace ordivo::masterdata
