// "Dettaglio Taglie e Colore per articolo": the pieces of one document row's product typed by
// colour and size, sent back to the document as one row per colour.
#pragma once

#include "documents/linetools/InsTcLogic.h"
#include "documents/linetools/InsTcLogicGriglia.h"

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::documents {

class InsTc : public QDialog {
    Q_OBJECT
public:
    // Modal, on a fresh window. DataD stands on the row to expand, DbTemp holds the document's
    // rows; pmodo "I" when that row was just added (it is replaced by the colour rows), any
    // other value to edit it; pUltriga numbers the first new row. condizioni are what the
    // document window knows of the delivery date, the fixed discount, the client and the list.
    static void Apri(db::Recordset& DataD, db::Database& DbTemp, const QString& pmodo,
                     int pUltriga, const CondizioniDocumento& condizioni);

    // The size types into the list; false (after saying so) when there is none.
    bool ImpostaCampi();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    InsTc(db::Database& doc, const SorgenteRiga& sorgente, const CondizioniDocumento& condizioni,
          int contatoreRiga);
    db::Database& mainDb();
    void CaricaGriglia();
    void CaricaQuantita();
    void AggiornaTotali();
    void mostraGriglia();
    void mostraCella(int row, int col);
    bool tastoGriglia(int key, const QString& text);
    void onTipoTaglia(int index);
    void onColoreOk();
    void onInvia();
    void mostraFrameColore(bool shown);

    db::Database& m_doc;
    SorgenteRiga m_sorgente;
    CondizioniDocumento m_condizioni;
    int ContatoreRiga = 0;
    QList<TipoTaglia> m_taglie;
    int m_tagliaCorrente = 0;
    QList<ColoreProdotto> m_colori;
    QList<ColoreProdotto> m_tuttiColori;
    GrigliaTc m_griglia;

    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Prezzo = nullptr;
    QComboBox* DbCmbTpTagl = nullptr;
    QTableWidget* Grid1 = nullptr;
    QLineEdit* Totale = nullptr;
    QGroupBox* FrameNewCol = nullptr;
    QRadioButton* OptOldCol = nullptr;
    QRadioButton* OptNewCol = nullptr;
    QComboBox* DBCombo1 = nullptr;
    QLineEdit* CodCol = nullptr;
    QLineEdit* DesCol = nullptr;
};

}  // namespace ordivo::documents
