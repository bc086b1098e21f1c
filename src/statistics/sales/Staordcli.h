// A client's (or every client's) orders, offers or invoices summarised over a period, by firm
// or by month, with or without products.
#pragma once

#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::common { class IntervData; }

namespace ordivo::statistics {

class FiltroLista;

class Staordcli : public QDialog {
    Q_OBJECT
public:
    Staordcli();
    static Staordcli& instance();
    // pTipoDoc "O" orders, "P" offers, else invoices; shows the window modally. The result is
    // always empty.
    static QString Apri(const QString& pTipoDoc, const QString& pValutaPredef,
                        const QString& pcodcli);

private:
    void Form_Load();
    void StampaStatistica();

    QString m_tipo;
    QString m_valutaPredef;
    QString m_codcli;
    common::IntervData* m_periodo = nullptr;
    QRadioButton* m_opDitta = nullptr;
    FiltroLista* m_ditta = nullptr;
    QRadioButton* m_opStagione = nullptr;
    QComboBox* m_stagione = nullptr;
    QGroupBox* m_frAgente = nullptr;
    QRadioButton* m_optAg[2] = {};
    FiltroLista* m_agente = nullptr;
    QRadioButton* m_optRaggr[2] = {};
    QCheckBox* m_dettaglio = nullptr;
    QRadioButton* m_optVal[2] = {};
    QComboBox* m_valuta = nullptr;
    QLabel* m_lValuta = nullptr;
    QLabel* m_heading = nullptr;
};

}  // namespace ordivo::statistics
