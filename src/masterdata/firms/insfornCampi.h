// The firm card's boxes: identity fields, the "Generali" and "Info pagamenti" tabs, lists and
// check boxes, shown from a FORNIT row and written back into it, coloured by the card's state.
#pragma once

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QMap>
#include <QWidget>

namespace ordivo::masterdata {

class insfornCampi : public QWidget {
    Q_OBJECT
public:
    explicit insfornCampi(db::Database& db, QWidget* parent = nullptr);

    // Zones and agencies read again; the currency code beside the credit box.
    void CaricaTabelle();
    // Shows the row (nothing with no current row); the agency list on CODAGE, the two marks
    // set without editing.
    void mostra(const db::Recordset& riga);
    // The bound boxes, lists and option boxes into the pending row.
    void scrivi(db::Recordset& riga) const;
    // Browsing (false) or editing; the code box opens only for a new firm.
    void impostaStato(bool modifica, bool nuovo);
    // The plain user's hidden commission boxes, the sizes box without sizes and colours.
    void limita(bool utenteLimitato, bool taglieColori);

    QLineEdit* casella(const QString& campo) const { return m_caselle.value(campo); }
    QLineEdit* TxtRagSoc() const { return casella(QStringLiteral("RAGSOC")); }
    // The COD of the agency shown, empty for none.
    QString codiceAgenzia() const;
    QCheckBox* Check1() const { return m_check1; }  // "Ditta non attiva"
    QCheckBox* Check2() const { return m_check2; }  // "Socio Unico"
    QTabWidget* SSTab1() const { return m_tab; }
    QPushButton* pulsante(const QString& nome) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* creaPrincipale();
    QWidget* creaGenerali();
    QWidget* creaPagamenti();
    void aggiungiCaselle(QGridLayout* griglia, int gruppo);
    QPushButton* nuovoPulsante(const QString& testo, const QString& nome, QWidget* parent);

    db::Database& m_db;
    QMap<QString, QLineEdit*> m_caselle;
    QMap<QString, QCheckBox*> m_opzioni;
    QComboBox* m_zona = nullptr;
    QComboBox* m_agenzia = nullptr;
    QComboBox* m_regime = nullptr;
    QComboBox* m_ritenuta = nullptr;
    QCheckBox* m_check1 = nullptr;
    QCheckBox* m_check2 = nullptr;
    QCheckBox* m_taglie = nullptr;
    QLabel* m_valuta = nullptr;
    QTabWidget* m_tab = nullptr;
    QList<QWidget*> m_provvigioni;
    bool m_taglieAbilitate = true;
    bool m_modifica = false;
};

}  // namespace ordivo::masterdata
