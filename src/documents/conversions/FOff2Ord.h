// "Creazione ordini da offerte": the window over the offer's staged rows and its firms.
#pragma once

#include "documents/conversions/FOff2OrdLogic.h"

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::ui { class BoundGrid; }

namespace ordivo::documents {

class FOff2Ord : public QDialog {
    Q_OBJECT
public:
    explicit FOff2Ord(db::Database* database = nullptr, QWidget* parent = nullptr);
    static FOff2Ord& instance();
    // Converts what is open in the offer; always false: the caller reloads the offer.
    bool Apri(qint32 pIdOff);

private:
    db::Database& db();
    void costruisci();
    void Inizializza();
    void CaricaDitte(const std::vector<DittaOff2Ord>& ditte);
    void CaricaRigheOfferta();
    void cambiaModo();
    void apriPannello();
    void okPannello();
    void chiudiPannello();
    void spuntaTutte(bool soloCorrente);
    void GeneraOrdini();
    std::vector<DittaOff2Ord> ditte() const;
    void completaData(QLineEdit* box);

    db::Database* m_db = nullptr;
    db::Database m_scratch;
    db::DataSource m_dati;
    qint32 m_idOff = 0;
    bool m_caricando = false;
    QRadioButton* m_perDitta = nullptr;
    QRadioButton* m_unico = nullptr;
    QTreeWidget* m_ditte = nullptr;
    QLabel* m_lNumero = nullptr;
    QLabel* m_lData = nullptr;
    QLineEdit* m_txtNum[4] = {};
    QGroupBox* m_frmNum = nullptr;
    ui::BoundGrid* m_griglia = nullptr;
};

}  // namespace ordivo::documents
