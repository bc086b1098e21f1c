// The five parameter slots of the client search: caption, text box, list, check box and reset
// button each, prepared from a saved search's definitions and read back as values for the run.
#pragma once

#include "masterdata/clientsearch/FRicercaCliLogicParametri.h"

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QWidget>

#include <array>

namespace ordivo::masterdata {

class FRicercaCliParametri : public QWidget {
    Q_OBJECT
public:
    // avvia: "&Avvia Ricerca", where Enter and Tab go after the last slot.
    FRicercaCliParametri(QWidget* avvia, QWidget* parent);

    // ImpostaParametro: prepares slot i from its definition (empty: the slot is hidden).
    void ImpostaParametro(int i, const QString& definizione, db::Database& db);
    // A group chosen: every slot hidden, captions emptied, texts kept.
    void nascondiTutti();
    ValoriParametri valori() const;
    // "Escludi se vuoto o nullo": the text boxes are disabled while it is on.
    void abilitaTesti(bool abilita);
    // The first text box, when it is shown.
    QLineEdit* primoTesto() const;
    QLineEdit* testo(int i) const { return m_slot[i].txt; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Slot {
        QLabel* lpar = nullptr;
        QLineEdit* txt = nullptr;
        QComboBox* cmb = nullptr;
        QCheckBox* chk = nullptr;
        QPushButton* canc = nullptr;
        QString definizione;
        QString tipoTesto;      // the kind the text box was last prepared for
        QString testoAltro;     // the check box's text for the other state
    };
    void creaSlot(int i);
    void prepara(Slot& s, const QString& definizione, db::Database& db);
    void caricaLista(Slot& s, const DefinizioneParametro& d, db::Database& db);
    void PulsCanc_Click(int i);
    void avanti(int i);
    void entra(QLineEdit* txt, int i);

    QWidget* m_avvia = nullptr;
    std::array<Slot, kNumeroParametri> m_slot;
};

}  // namespace ordivo::masterdata
