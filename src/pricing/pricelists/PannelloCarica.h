// The sources of "Carica Prodotti da ...": another list of this archive or a transfer file,
// and what to do with rows the current list has or lacks.
#pragma once

#include "pricing/pricelists/TrasferisciListino.h"

#include "platform/db/Forward.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Forward.h"

#include <QWidget>

#include <array>

namespace ordivo::pricing {

class PannelloCarica : public QWidget {
    Q_OBJECT
public:
    explicit PannelloCarica(QWidget* parent = nullptr);

    // Reads the list heads again (the picker DbCmbList over DtListCmb).
    void CaricaListini(db::Database& db);
    // Runs the load into the current list from the chosen source.
    EsitoTrasferimento Carica(db::Database& db, const ListinoCorrente& corrente,
                              const QString& condizione, ui::Prompter& prompter,
                              const Avanzamento& avanza, db::Interrupt* annulla = nullptr);
    QComboBox* DbCmbList() const { return m_cmbList; }
    // "File Microsoft Excel (.xls)": the load runs in the workbook wizard instead.
    bool sorgenteExcel() const;
    // Only "Carica Prodotti da ..." reaches the sources; any other operation starts again
    // from a list of the archive.
    void operazioneScelta(bool carica);

signals:
    // A source button chosen, by index (0 list, 1 transfer file, 2 workbook).
    void sorgenteScelta(int indice);

private:
    std::array<QRadioButton*, 3> m_optTab{};
    QComboBox* m_cmbList = nullptr;
    QComboBox* m_cmbOptImp = nullptr;
    db::Recordset m_dtListCmb;
};

// The current list's head as the transfer reads it.
ListinoCorrente LeggiListinoCorrente(const db::Recordset& testata);

}  // namespace ordivo::pricing
