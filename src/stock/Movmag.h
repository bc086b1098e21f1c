// "Movimentazioni di magazzino": the register of stock documents, with its filter, its print
// panel and the panel of a new document.
#pragma once

#include "stock/MovmagLogic.h"
#include "stock/MovmagLogicNuovo.h"

#include "platform/db/DataSource.h"
#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <functional>

namespace ordivo::common { class IntervData; }
namespace ordivo::ui { class BoundGrid; }

namespace ordivo::stock {

class Movmag : public QDialog {
    Q_OBJECT
public:
    // Works on the main archive unless a database is given.
    explicit Movmag(db::Database* database = nullptr, QWidget* parent = nullptr);
    static Movmag& instance();
    // Shows the register modally; returns when it closes.
    static void Apri();
    // Loads and shows the register modally (false, with the message, when no causal exists).
    bool Mostra();

    void Caricadati(const QString& Filtro);
    bool EsisteDoc(const QString& cod, const QString& NDoc, const QVariant& Data,
                   const QString& Caus);

    // The client and firm pickers of the new-document panel; tests put their own in.
    std::function<QString()> richiestaCliente;
    std::function<QString()> richiestaDitta;

private:
    db::Database& db();
    void creaToolbar();
    QGroupBox* creaFiltro();
    QFrame* creaStampa();
    QFrame* creaNuovo();
    void caricaCausali();
    Causale causaleCorrente();
    void sceltaCausale(int lista, int indice);
    void toolbar(const QString& chiave);
    void filtra();
    void tutti();
    void opzioneFiltro();
    void apriDocumento();
    void suggerimento();
    void elimina();
    void okStampa();
    // New-document panel.
    void statoPannello(bool aperto);
    void aggiungi();
    void presetNuovo();
    void listaControparte();
    void okNuovo();

    db::Database* m_db = nullptr;
    db::DataSource m_data1;
    db::DataSource m_data2;
    QList<QString> m_agenzie;  // COD by list entry
    Ordinamento m_ordinamento;
    ui::BoundGrid* m_griglia = nullptr;
    QList<QAction*> m_tasti;
    QTimer* m_timer1 = nullptr;
    QComboBox* m_dbCombo[3] = {};  // 0 new document, 1 filter, 2 print
    QGroupBox* m_filtro = nullptr;
    QRadioButton* m_tipoFiltro[3] = {};
    QLineEdit* m_findBolla[2] = {};
    QLineEdit* m_dal = nullptr;
    QLineEdit* m_al = nullptr;
    QCheckBox* m_check1 = nullptr;
    QFrame* m_stampa = nullptr;
    common::IntervData* m_intData = nullptr;
    QCheckBox* m_chkCli = nullptr;
    QCheckBox* m_chkFor = nullptr;
    QCheckBox* m_chkCaus = nullptr;
    QCheckBox* m_check2 = nullptr;
    QFrame* m_insPan = nullptr;
    QRadioButton* m_cliFor[2] = {};
    QLineEdit* m_ecodcf = nullptr;
    QLineEdit* m_enumdoc = nullptr;
    QLineEdit* m_edatdoc = nullptr;
    QLineEdit* m_edata = nullptr;
    QLineEdit* m_ecaustrasp = nullptr;
    QLineEdit* m_easpetto = nullptr;
    QLineEdit* m_encolli = nullptr;
    QLineEdit* m_evettore = nullptr;
    QLineEdit* m_edataini = nullptr;
    QLineEdit* m_eoraini = nullptr;
    QComboBox* m_dbCmbAgz = nullptr;
};

}  // namespace ordivo::stock
