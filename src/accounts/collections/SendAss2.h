// "Invio assegni con selezione": a firm's unsent collections picked into a numbered dispatch
// list, its cash optionally covered by the agency's own cheque, printed provisionally or for
// good.
#pragma once

#include "accounts/collections/RDistIncLogic.h"
#include "accounts/collections/SendAss2Logic.h"

#include "platform/db/DataSource.h"
#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QWidget>

namespace ordivo::ui { class BoundGrid; }

namespace ordivo::accounts {

class SendAss2 : public QWidget {
    Q_OBJECT
public:
    // Shows the shared window modeless; with no active firm it tells so and closes.
    static void Apri();

    explicit SendAss2(db::Database& db, QWidget* parent = nullptr);

    // Recounts the total and the currency of the picked rows.
    void Conteggio();

private:
    QWidget* creaPannelloAlto();
    QWidget* creaPannelloBasso();
    QFrame* creaPannelloStampa();
    void CaricaIncassi();
    void PosizionaAgenzia();
    bool ControllaProtocollo();
    void StampaDistinta(const DistintaDaStampare& d);
    void PulisciAssegnoProprio();
    void ImpostaOpzioni();
    void proponiProtocollo();
    void apriPannelloStampa();
    void chiudiPannelloStampa();
    void confermaStampa();
    void seguiRiga();
    void lasciaDataDistinta();
    void lasciaPeriodo(QLineEdit* box);
    bool eventFilter(QObject* watched, QEvent* event) override;
    QString dittaCorrente() const;
    QString clienteCorrente();
    QList<RigaIncasso> righeScelte();
    OpzioneIncassi opzione() const;

    db::Database& m_db;
    QList<DittaElenco> m_ditte;
    db::DataSource m_clienti;
    db::DataSource m_incassi;
    db::Recordset m_agenzie;
    QString m_codAgenzia;       // the agency the header was made from
    bool m_ricalcolo = false;   // the list moves without moving the client list
    bool m_tieniTotale = false;  // the picks change without a recount
    double m_contanti = 0;

    QFrame* m_top = nullptr;
    QComboBox* DBCombo1 = nullptr;
    QComboBox* DBComboCli = nullptr;
    QRadioButton* m_opzioni[4] = {};
    QLineEdit* m_dal = nullptr;
    QLineEdit* m_al = nullptr;
    QLineEdit* DatDist = nullptr;
    QLineEdit* TextProt = nullptr;
    ui::BoundGrid* DBGrid2 = nullptr;
    QLabel* m_totale = nullptr;
    QLabel* m_valuta = nullptr;
    QCheckBox* m_definitiva = nullptr;
    QPushButton* m_stampa = nullptr;
    QFrame* PanelPagam = nullptr;
    QLabel* m_totali[3] = {};
    QList<QLabel*> m_valutePannello;
    QPlainTextEdit* TxtAgenz = nullptr;
    QPlainTextEdit* EditNote = nullptr;
    QCheckBox* m_visNote = nullptr;
    QCheckBox* m_copri = nullptr;
    QFrame* m_assegno = nullptr;
    QLineEdit* m_assData = nullptr;
    QLineEdit* m_assBanca = nullptr;
    QLineEdit* m_assNumero = nullptr;
    QLineEdit* m_assImporto = nullptr;
    QLabel* m_attesa = nullptr;
};

}  // namespace ordivo::accounts
