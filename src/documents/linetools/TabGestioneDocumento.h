// The "Gestione Documento" tab of the order and textile order windows: the five operations,
// the invoicing panel and the linked-documents panel with the offer's conversion frame.
#pragma once

#include "documents/linetools/CaricaOffOrdCollegati.h"
#include "documents/linetools/FDettOrdLogicCollegati.h"
#include "documents/linetools/GestioneDocumentoLogic.h"
#include "platform/ui/Forward.h"

#include <QWidget>

#include <array>
#include <functional>

namespace ordivo::documents {

class TabGestioneDocumento : public QWidget {
    Q_OBJECT
public:
    struct Contesto {
        ContestoGestione gestione;
        bool impedisciChiamata = false;
        bool esenteIva = false;
    };

    // contesto is read at every choice; db and datiIni give the proposals.
    TabGestioneDocumento(std::function<Contesto()> contesto, std::function<db::Database&()> db,
                         std::function<QString()> datiIni, QWidget* parent = nullptr,
                         const RegoleGestione& regole = kRegoleOrdine);

    void MostraDocCollegati(const QList<DocCollegato>& docs);
    void MostraOffOrdCollegati(const QList<OffOrdCollegato>& docs, bool offerta);
    // Enables what the hooks set so far allow. "Crea" (OkFatt) and "Visualizza" of an invoice
    // (PulsDocCollegato) are the window's: it makes and opens the invoice itself.
    void AggiornaHook();
    // "Visualizza" of the linked invoices: the chosen invoice's key, 0 when none is chosen or,
    // after saying so, when the window was itself opened from an invoice.
    qint32 FatturaDaVisualizzare(bool impedisciChiamata);

    std::array<QRadioButton*, 5> OptOperazioni{};
    QGroupBox* Panfatt = nullptr;
    QTreeWidget* LstDoc = nullptr;
    QLineEdit* FattNum = nullptr;
    QDateEdit* FatDate = nullptr;
    std::array<QRadioButton*, 2> FattOpz{};  // All, Onlyc
    QPushButton* OkFatt = nullptr;
    QPushButton* PulsDocCollegato = nullptr;
    QGroupBox* PanConvOrd = nullptr;
    QLabel* LDescrOff = nullptr;
    QTreeWidget* LvwOffOrd = nullptr;
    QPushButton* PulsVisOffOrd = nullptr;
    QGroupBox* FrmConvOff = nullptr;
    QLineEdit* TxtNumOffOrd = nullptr;
    QLineEdit* TxtDataOffOrd = nullptr;
    std::array<QRadioButton*, 2> OptOff{};
    QPushButton* OkConv = nullptr;
    QPushButton* AnnullaConv = nullptr;

signals:
    // A one-shot operation the window runs: OpGeneraBolla, OpPromozioni, OpStampa.
    void operazioneRichiesta(int opzione);
    // "Visualizza" of the conversion panel: the window loads that document in its place.
    void apriDocumentoCollegato(qint32 idKey);
    // "Ok" of the conversion frame; tutti for "Tutti i prodotti".
    void conversioneRichiesta(bool tutti);

private:
    void onOperazione(int opzione);
    void deseleziona(int opzione);
    void onVisualizzaOffOrd();

    std::function<Contesto()> m_contesto;
    std::function<db::Database&()> m_db;
    std::function<QString()> m_datiIni;
    RegoleGestione m_regole;
};

}  // namespace ordivo::documents
