// "Stampa Clienti in Relazione con le Mandandi": the client-firm relations as a list (with or
// without discounts), as labels or in detail.
#pragma once

#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::statistics {

class FFornCli : public QDialog {
    Q_OBJECT
public:
    FFornCli();
    static FFornCli& instance();
    // Loads the window afresh and shows it modally; with no firm recorded it says so and
    // closes at once.
    static void Apri();
    // Prints with the window's current choices.
    void Stampa();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();

    QCheckBox* m_chkSel = nullptr;
    QCheckBox* m_checkAge = nullptr;
    QCheckBox* m_checkZona = nullptr;
    QCheckBox* m_chkProv = nullptr;
    QCheckBox* m_checkCat = nullptr;
    QComboBox* m_forn = nullptr;
    QComboBox* m_age = nullptr;
    QComboBox* m_zona = nullptr;
    QComboBox* m_cat = nullptr;
    QComboBox* m_tipoCat = nullptr;
    QLineEdit* m_prov = nullptr;
    QRadioButton* m_tipo[3] = {};
    QCheckBox* m_sconti = nullptr;
    QLineEdit* m_intest = nullptr;
    bool m_nessunaDitta = false;
};

}  // namespace ordivo::statistics
