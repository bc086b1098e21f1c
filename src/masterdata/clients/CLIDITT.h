// The client-firm terms window: the firms a client is related to, the terms of the current one,
// and the commands that create, copy, change and delete relations.
#pragma once

#include "masterdata/clients/CLIDITTLogic.h"

#include "platform/db/DataSource.h"
#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>
#include <QHash>

#include <functional>
#include <optional>

namespace ordivo::ui { class BoundGrid; }

namespace ordivo::masterdata {

class CLIDITT : public QDialog {
    Q_OBJECT
public:
    explicit CLIDITT(db::Database* database = nullptr, QWidget* parent = nullptr);
    ~CLIDITT() override;
    static CLIDITT& instance();

    // pmodo 0 shows the window beside its caller, 1 modally. An empty or unknown client shows
    // nothing; a window already open is closed as Exit closes it and opened again.
    static void Apri(const QString& pcodcli, const QString& pCodDit, int pmodo);
    // The instance to open: a window already shown is closed first, as Exit closes it.
    static CLIDITT& Nuova(db::Database* database = nullptr);
    // Apri on this instance (tests use their own archive).
    void ApriQui(const QString& pcodcli, const QString& pCodDit, int pmodo);
    // Prints the relations of the client, only that of CdDitta when it is not empty.
    void Stampa(const QString& CdDitta);

    // The pricing rules of a client and firm, a window of a higher subsystem: set at start-up.
    static inline std::function<void(const QString& codcli, const QString& coddit)> ApriRegole;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    db::Database& db();
    // Building (CLIDITT.cpp)
    void creaToolbar();
    QWidget* creaAlbero();
    QGroupBox* creaPannello();
    QLineEdit* casella(const QString& nome, const QString& campo, int lunghezza);
    QComboBox* lista(const QString& nome, const QString& campo);
    void caricaListe();
    void riempi(QComboBox* box, const QString& sql, const QVariantList& parametri = {});
    // Showing and editing (CLIDITT.cpp)
    void Caricamento();
    void caricaDitte(const QString& coddit);
    void mostraRelazione();
    void mostraValori(const Relazione& r);
    Relazione leggiPannello() const;
    void ImpostaModifica(bool flag);
    void Toolbar1_ButtonClick(const QString& chiave);
    void conferma();
    void esci();
    QString dittaCorrente() const;
    void regolaUscita(QLineEdit* box);
    void mascheraProvvigioni();
    void trasportoCliccato();
    void generaIban();
    void apriNota();
    // Panels, tree and prints (CLIDITTComandi.cpp)
    QWidget* creaSceltaDitta();
    QWidget* creaCambia();
    QWidget* creaIncolla();
    void scegli();
    void apriCambia();
    void sceltaCampoCambia();
    void eseguiCambia();
    void apriIncolla();
    void incolla();
    void eliminaRelazione();
    void eliminaTutte();
    void nodoCliccato(QTreeWidgetItem* nodo);
    void stampaRelazione();
    bool errore(const std::function<void()>& azione);

    db::Database* m_db = nullptr;
    db::DataSource m_forn;           // DataForn
    ui::BoundGrid* m_griglia = nullptr;
    QLabel* m_posizioneDitta = nullptr;     // the caption of DataForn
    QTreeWidget* m_albero = nullptr;
    QGroupBox* m_pannello = nullptr;  // FrmCliDit
    QList<QAction*> m_tasti;
    QHash<QString, QLineEdit*> m_caselle;   // by field
    QHash<QString, QComboBox*> m_liste;     // by field
    QCheckBox* m_chkTrasp = nullptr;
    QCheckBox* m_chkDirez = nullptr;
    QLineEdit* m_trasporto = nullptr;
    QPlainTextEdit* m_note = nullptr;
    QComboBox* m_listino = nullptr;          // DbCmbList
    QPushButton* m_postit = nullptr;
    QWidget* m_sceltaDitta = nullptr;        // Frameditte
    QComboBox* m_dittaLibera = nullptr;      // DbCmbFld
    QWidget* m_cambia = nullptr;             // FrameCambia
    QComboBox* m_campoCambia = nullptr;      // Combo1
    QComboBox* m_valoreCambia = nullptr;     // DBComboCambia
    QLineEdit* m_testoCambia = nullptr;      // TextCambia
    QWidget* m_incolla = nullptr;            // frmIncolla
    QRadioButton* m_optEsistenti = nullptr;
    QRadioButton* m_optCrea = nullptr;
    QCheckBox* m_chkIncolla[3] = {};
    QMenu* m_mnEli = nullptr;
    QMenu* m_mnStampa = nullptr;

    QString m_codcli, m_coddit, m_ragsoc;
    int m_modo = 0;
    bool m_inModifica = false;
    bool m_inCaricamento = false;
    std::optional<Relazione> m_relazione;   // the shown relation as stored
    std::optional<Relazione> m_nuova;       // the pending new relation after "Scegli"
    QVariant m_idListino;                   // kept when no offered list has it
    int m_fuocoGriglia = 0;
};

}  // namespace ordivo::masterdata
