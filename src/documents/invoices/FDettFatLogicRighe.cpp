// A step of the cell check that cannot be carried out is skipped and the next one runs; only
// an empty cell, a row number and a number that do not read as numbers end the check.
#include "documents/invoices/FDettFatLogicRighe.h"

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"

#include <QStringList>

#include <cmath>

namespace ordivo::documents {

namespace {

namespace col = colonnaFattura;

// Checks a typed invoice cell through a fixed chain of small steps that share the cell and its
// row, and also orders the staged rows and deletes from them. Steps for other columns pass on with
// Avanti, while the one concerned may rewrite the cell's text, write to the row or refuse. Annulla
// refuses the edit but lets the later steps run, whereas Ferma ends the check at once. The order
// matters because later steps work on the text as earlier ones left it. Sorting opens a new
// recordset, and deletion moves within the one it is given.
enum class Passo { Avanti, Annulla, Ferma };

// Columns whose text must read as a number. Discount (14), nature (17) and CalcoloAltriDati (25)
// are left out, so "SI" in column 25 gets past numero and reaches the step that translates it.
bool numerica(int c) {
    return c == 0 || (c >= 8 && c <= 13) || c == 15 || c == 16 || (c >= 18 && c <= 24) ||
           (c >= 26 && c <= 31);
}

// Cuts the text of columns 1 to 6 to the size of their database field, found at column minus one:
// column 4 reads VARIANTE. It runs before codice, so the product is looked up by the code as cut.
Passo lunghezza(CellaRiga& c, db::Recordset& row, const ContestoCellaFattura&, ui::Prompter&) {
    static const char* const kCampi[] = {"CODPRO", "COD_AGENTE", "DISEGNO",
                                         "VARIANTE", "DESCR", "DESCR2"};
    if (c.colonna < 1 || c.colonna > 6) return Passo::Avanti;
    const int size = row.field(kCampi[c.colonna - 1]).size;
    // A size of zero gives no limit, and the text stays whole; cutting to it would empty the cell.
    if (size > 0) c.testo = c.testo.left(size);
    return Passo::Avanti;
}

Passo numeroRiga(CellaRiga& c, db::Recordset& row, const ContestoCellaFattura&,
                 ui::Prompter& p) {
    if (c.colonna != col::Riga) return Passo::Avanti;
    return stadioNumeroRiga(c, row, ContestoCella{}, p) == Esito::Rifiuta ? Passo::Ferma
                                                                         : Passo::Avanti;
}

// The lookup gets the upper-case code, and the cell takes the same text even when the product is
// not found. The history callback is optional and runs after the completion.
Passo codice(CellaRiga& c, db::Recordset&, const ContestoCellaFattura& x, ui::Prompter&) {
    if (c.colonna != col::Codice || !x.completa) return Passo::Avanti;
    const QString code = c.testo.toUpper();
    const bool completa = x.completa(code);
    c.testo = code;
    if (x.aggiornaStorico) x.aggiornaStorico();
    return completa ? Passo::Avanti : Passo::Annulla;
}

void svuotaNatura(db::Recordset& row) {
    row.edit();
    row.setValue("NATURAESIVA", QString());
    row.update();
}

Passo aliquota(CellaRiga& c, db::Recordset& row, const ContestoCellaFattura&, ui::Prompter&) {
    if (c.colonna != col::Iva) return Passo::Avanti;
    const auto n = vb::parseNumber(c.testo);
    // A rate above zero and an exemption nature exclude each other, so the nature is emptied in
    // the row at once. A zero or unreadable rate leaves it alone.
    if (n && *n > 0) svuotaNatura(row);
    return Passo::Avanti;
}

Passo natura(CellaRiga& c, db::Recordset& row, const ContestoCellaFattura&, ui::Prompter& p) {
    if (c.colonna != col::Natura) return Passo::Avanti;
    const QVariant iva = row.value("IVA");
    // A nature is kept only beside a rate of exactly zero. With a missing rate or one such as 22
    // the typed text is dropped without a message, and the emptied cell is still accepted.
    if (iva.isNull() || iva.toDouble() != 0) {
        c.testo.clear();
        return Passo::Avanti;
    }
    c.testo = c.testo.trimmed().toUpper();
    if (!naturaIvaValida(c.testo)) {
        p.msgBox("Natura IVA errata. Valori Validi N1.. N7", ui::vbOKOnly);
        c.testo.clear();
    }
    return Passo::Avanti;
}

Passo numero(CellaRiga& c, db::Recordset&, const ContestoCellaFattura&, ui::Prompter& p) {
    if (!numerica(c.colonna) || vb::parseNumber(c.testo)) return Passo::Avanti;
    p.msgBox("Il dato deve essere numerico", ui::vbInformation);
    return Passo::Ferma;
}

Passo segnoNotaCredito(CellaRiga& c, db::Recordset&, const ContestoCellaFattura& x,
                       ui::Prompter&) {
    if (!x.notaCredito || (c.colonna != col::Qta && c.colonna != col::Qomag))
        return Passo::Avanti;
    // The dereference relies on numero having run first: it ends the check for quantity columns
    // that hold no number. Taking the absolute value first keeps a quantity already negative as it
    // is, so both 5 and -5 become -5.
    const float q = static_cast<float>(*vb::parseNumber(c.testo));
    c.testo = vb::singleText(-std::fabs(q));
    return Passo::Avanti;
}

Passo importoManuale(CellaRiga& c, db::Recordset& row, const ContestoCellaFattura&,
                     ui::Prompter&) {
    if (c.colonna == col::Importo) segnaImportoManuale(c, row);
    return Passo::Avanti;
}

Passo protezioneManuale(CellaRiga& c, db::Recordset& row, const ContestoCellaFattura&,
                        ui::Prompter& p) {
    if ((c.colonna != col::Sconto && c.colonna != col::Prezzo) ||
        !row.value("MODMANUALE").toBool())
        return Passo::Avanti;
    p.msgBox("Per tale prodotto della fattura e' gia' stata fatta un'immissione manuale "
             "dell'imponibile, per cui non e' possibile introdurre degli sconti,modificare il "
             "prezzo unitario o modificare il codice dell'articolo.",
             ui::vbInformation, "Errore di immisssione");
    // Refuses a new price or discount while MODMANUALE is set, since the row's amount was typed by
    // hand.
    return Passo::Annulla;
}

// The column shows NOSCONTO inverted: 0 is "SI", -1 "NO".
Passo calcoloAltriDati(CellaRiga& c, db::Recordset&, const ContestoCellaFattura&,
                       ui::Prompter&) {
    if (c.colonna != col::CalcoloAltriDati) return Passo::Avanti;
    c.testo = c.testo.left(1).toUpper() == "S" ? "0" : "-1";
    return Passo::Avanti;
}

}  // namespace

// The list is built once, on the first call, and holds 24 codes. The text is trimmed and
// upper-cased before the comparison, so " n3.6" is valid, while "N3.7" and "N8" are not.
bool naturaIvaValida(const QString& natura) {
    static const QStringList kNature = [] {
        QStringList n{"N1", "N2", "N2.1", "N2.2", "N3", "N4", "N5", "N6", "N7"};
        for (int i = 1; i <= 6; ++i) n << QString("N3.%1").arg(i);
        for (int i = 1; i <= 9; ++i) n << QString("N6.%1").arg(i);
        return n;
    }();
    return kNature.contains(natura.trimmed().toUpper());
}

bool ControllaCellaFattura(CellaRiga& cella, db::Recordset& row, const ContestoCellaFattura& x,
                           ui::Prompter& prompter) {
    if (cella.testo.trimmed().isEmpty()) return false;
    using Fase = Passo (*)(CellaRiga&, db::Recordset&, const ContestoCellaFattura&,
                           ui::Prompter&);
    static const Fase kFasi[] = {lunghezza, numeroRiga,        codice,         aliquota,
                                 natura,    numero,            segnoNotaCredito, importoManuale,
                                 protezioneManuale, calcoloAltriDati};
    bool annulla = false;
    for (Fase fase : kFasi) {
        Passo passo = Passo::Avanti;
        // A step that throws leaves passo at Avanti and so neither refuses nor ends the check. Its
        // open edit is cancelled, because the next step may start its own on the same row.
        try {
            passo = fase(cella, row, x, prompter);
        } catch (const ordivo::Error&) {
            if (row.editMode() != db::EditMode::None) row.cancelUpdate();
        }
        if (passo == Passo::Ferma) return false;
        if (passo == Passo::Annulla) annulla = true;
    }
    return !annulla;
}

db::Recordset righeOrdinate(db::Database& scratch, qint32 idFattura, const QString& campo,
                            const QString& verso) {
    // A column name and a direction cannot be bound as parameters and become part of the SQL text,
    // so callers must pass one of these three directions, in capitals. An empty one sorts
    // ascending, the SQL default.
    Q_ASSERT(verso.isEmpty() || verso == QLatin1String("ASC") || verso == QLatin1String("DESC"));
    // The field comes from the grid's own column table, never from typed text.
    return scratch.openRecordset("SELECT * FROM DETT_FAT WHERE ID_KEY=? ORDER BY [" + campo +
                                     "] " + verso,
                                 db::RecordsetType::Dynaset, {idFattura});
}

// After column 3 "DESC", a click on 5 gives 5 "DESC" and a second click gives 5 "ASC". An empty
// direction turns to "ASC" first.
Ordinamento ordinamentoDopoClick(const Ordinamento& o, int colonna) {
    if (colonna != o.ColonnaOrdinamento) return {colonna, o.VersoOrdinamento};
    return {colonna, o.VersoOrdinamento == "ASC" ? QString("DESC") : QString("ASC")};
}

void cancellaRigaCorrente(db::Recordset& rows) {
    if (!rows.isOpen() || rows.eof() || rows.bof()) return;
    rows.deleteRecord();
    // The deleted row is no longer a valid position, so the cursor has to move, but an emptied set
    // has nowhere to go. When the first of three rows is deleted, movePrevious runs off the start
    // and moveFirst brings the cursor back.
    if (rows.recordCount() == 0) return;
    rows.movePrevious();
    if (rows.bof()) rows.moveFirst();
}

}  // namespace ordivo::documents
