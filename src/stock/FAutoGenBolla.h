// "Generazione automatica della bolla": the delivery note an order or an invoice generates, or
// the one it already has, shown read-only for printing.
#pragma once

#include "stock/FAutoGenBollaLogic.h"

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::stock {

class FAutoGenBolla : public QDialog {
    Q_OBJECT
public:
    // Works on the main archive unless a database is given.
    explicit FAutoGenBolla(db::Database* database = nullptr, QWidget* parent = nullptr);

    // The rows and header are the caller's staged copies in the scratch file locale; tipoGen
    // "O" order, "F" invoice; x, y the window's place in twips (negative: centred). Modal;
    // returns at once, with the message, when no causal allows the note.
    static void GeneraBolla(db::Database& locale, db::Recordset& RecDett, db::Recordset& RecTest,
                            bool Multiditta, const QString& TipoGen, int x, int y,
                            db::Database* database = nullptr);

private:
    bool PreparaBolla();
    void mostra(const DatiBolla& d);
    DatiBolla dati() const;
    void genera();
    void stampa();
    void apriBolla(const ChiaveDoc& chiave);
    db::Database& db();

    db::Database* m_db = nullptr;
    Origine m_origine;
    QList<Causale> m_causali;

    QLineEdit* m_bolnum = nullptr;
    QLineEdit* m_boldate = nullptr;
    QComboBox* m_causale = nullptr;
    QLineEdit* m_ecaustrasp = nullptr;
    QLineEdit* m_easpetto = nullptr;
    QLineEdit* m_encolli = nullptr;
    QLineEdit* m_evettore = nullptr;
    QLineEdit* m_edataini = nullptr;
    QLineEdit* m_eoraini = nullptr;
    QRadioButton* m_mezzo[3] = {};
    QRadioButton* m_option[2] = {};
    QPushButton* m_okBol = nullptr;
    QPushButton* m_stabol = nullptr;
};

}  // namespace ordivo::stock
