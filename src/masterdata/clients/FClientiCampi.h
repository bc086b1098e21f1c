// The client card's own fields: the header panel and the tabs of commercial data, discounts and
// notes, with the rules of single boxes (focus colours, date completion, recall date, masks,
// VAT exemption, IBAN, e-invoice code). The card moves the values in and out.
#pragma once

#include "masterdata/clients/FClientiLogic.h"
#include "masterdata/clients/FClientiLogicValida.h"

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QList>
#include <QMap>
#include <QWidget>

#include <functional>

namespace ordivo::common { class UcTxtAutoCall; }

namespace ordivo::masterdata {

class FClientiCampi : public QWidget {
    Q_OBJECT
public:
    explicit FClientiCampi(db::Database& db, QWidget* parent = nullptr);

    // The tab strip SSTabDati; pages 2, 4 and 5 are filled by the card.
    QTabWidget* SSTabDati() const { return m_tab; }
    QWidget* pagina(int indice) const;
    QLineEdit* TxtFld(int indice) const { return m_txt.value(indice); }
    QLineEdit* TxtRagSoc() const { return m_ragSoc; }
    QComboBox* DbCmbFld(int indice) const { return m_cmb.value(indice); }
    QPlainTextEdit* Text1() const { return m_note; }
    QPlainTextEdit* Text2() const { return m_noteTrasp; }
    QCheckBox* ChkGrp() const { return m_chkGrp; }

    // Opens the combo sources.
    void CaricaTabelle();
    // Row to boxes: bound fields and the unbound ones; no current row empties them.
    void mostra(const db::Recordset& riga);
    // Boxes to row (being added or edited), bound fields only.
    void scrivi(db::Recordset& riga) const;
    CampiNonAssociati campiNonAssociati() const;
    DatiValidazione datiValidazione() const;
    void impostaModifica(bool attiva, bool nuovo);
    // Moves the focus to the box a refused check named.
    void daiFuoco(CampoValidazione campo);
    void bloccaNote(bool blocca);

    // The stored closing-days mask of the client shown (the recall date reads it, not the labels).
    std::function<QVariant()> chiusuraSalvata;
    // The code box got the focus while browsing.
    std::function<void()> fuocoCodiceInConsultazione;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* creaTestata();
    QWidget* creaDatiCommerciali();
    QWidget* creaSconti();
    QWidget* creaNote();
    void creaChiamate();
    QLineEdit* casella(int indice, QWidget* parent);
    QLabel* etichettaMaschera(const QString& testo, QWidget* parent);
    void segna(QLabel* etichetta, bool segnata);
    void cliccaMaschera(QLabel* etichetta);
    void lasciaCasella(int indice);
    void aggiornaEsenzione();
    void generaIban();

    db::Database& m_db;
    QTabWidget* m_tab = nullptr;
    QMap<int, QLineEdit*> m_txt;
    QMap<int, QComboBox*> m_cmb;
    QLineEdit* m_ragSoc = nullptr;
    QComboBox* m_natura = nullptr;
    QCheckBox* m_checkIva = nullptr;
    QCheckBox* m_check1 = nullptr;
    QCheckBox* m_checkPA = nullptr;
    QCheckBox* m_chkGrp = nullptr;
    QPushButton* m_generaIban = nullptr;
    QPlainTextEdit* m_note = nullptr;
    QPlainTextEdit* m_noteTrasp = nullptr;
    QList<QLabel*> m_giorni, m_mesi;
    QList<common::UcTxtAutoCall*> m_chiamate;  // UcAutoCall 0 to 5 of the header
    bool m_inModifica = false;
};

}  // namespace ordivo::masterdata
