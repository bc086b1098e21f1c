// The register's "Stampa" page: the print choice with its options, the print button and the
// electronic-invoice button with its panel.
#pragma once

#include "platform/ui/Forward.h"

#include <QWidget>

namespace ordivo::common {
// Declares a page that holds the current print choice and its option widgets and reports the
// user's actions as signals, leaving the printing to whoever connects to them. Forward
// declarations are enough here, but code that calls opzioni() or caricaDitte() needs the full
// definitions of their types.
class IntervData;
}
namespace ordivo::einvoice {
class FrFattElProvv;
}

namespace ordivo::accounts {

struct OpzioniStampaRegistro;
struct VoceElenco;

class FF_ProvvStampa : public QWidget {
    Q_OBJECT
public:
    explicit FF_ProvvStampa(QWidget* parent = nullptr);

    void caricaDitte(const QList<VoceElenco>& ditte);
    int sceltaStampa() const { return m_scelta; }
    void setSceltaStampa(int scelta);
    OpzioniStampaRegistro opzioni() const;
    einvoice::FrFattElProvv* pannelloFattEl() const { return FrFattEl; }
    QPushButton* pulsStampa() const { return PulsStampa; }

signals:
    void fattElRichiesta();
    void stampaRichiesta(int scelta);
    // Emitted with a non-empty code only; going back to the blank entry sends no signal.
    void dittaScelta(const QString& codice);

private:
    QWidget* creaOpzioni(int i);

    int m_scelta = 0;
    QRadioButton* OptSelStampa[4] = {};
    QGroupBox* FrmStampa[4] = {};
    QCheckBox* ChkPiv[5] = {};
    QComboBox* DBCombo1 = nullptr;
    common::IntervData* IntData = nullptr;
    QPushButton* PulsStampa = nullptr;
    QPushButton* btFattEl = nullptr;
    einvoice::FrFattElProvv* FrFattEl = nullptr;
};

}  // namespace ordivo::accounts
