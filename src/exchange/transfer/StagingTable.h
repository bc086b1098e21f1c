// The rows of a text file or a worksheet staged in a transfer file of the temporary folder,
// typed as the destination's fields, then merged by the one merge engine like any transfer.
#pragma once

#include "exchange/transfer/FImportaEsportaLogicImporta.h"

#include "platform/db/Forward.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace ordivo::sheet { struct Cell; }

namespace ordivo::exchange {

class StagingTable {
public:
    // A table named tabella holding the columns (file's names) the archive's table has, each as
    // its field; the others are left out, as the merge would leave them. file names the
    // outside file in messages. Raises db::Error when the archive lacks the table or a column
    // comes twice.
    StagingTable(db::Database& archivio, const QString& tabella, const QStringList& colonne,
                 const QString& file);
    ~StagingTable();
    StagingTable(const StagingTable&) = delete;
    StagingTable& operator=(const StagingTable&) = delete;

    // One row of the file (riga as the user counts it): values as read (text, or typed by the
    // file's own description), cells as the sheet holds them; by column. A value its field
    // refuses raises db::Error naming the file, the row and the column.
    void aggiungi(int riga, const std::vector<QVariant>& valori);
    void aggiungiCelle(int riga, const std::vector<sheet::Cell>& celle);
    int righe() const { return m_righe; }

    // The staged rows through the merge engine into the archive (esegui shows its window; an
    // empty table is a success without it). False with errore when the merge refused them.
    bool importa(int flag, ImportLog& log, const EsecutoreTabella& esegui, QString& errore);

private:
    struct State;
    [[noreturn]] void rifiuta(int riga, int colonna, const QString& perche) const;
    void salva(int riga, const std::vector<QVariant>& valori);
    std::unique_ptr<State> m_s;
    int m_righe = 0;
};

}  // namespace ordivo::exchange
