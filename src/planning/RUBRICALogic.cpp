// The phone book's card rules: the fields the boxes stand for and what a save writes.
#include "planning/RUBRICALogic.h"

#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"

namespace ordivo::planning {

// The order is that of the boxes on screen, not of their indexes: index 0, the second telephone,
// comes last. Index 5 is absent because that box has no field. The last number has to agree with
// kColonneRubrica, as with FAX, which says 5 and stands at place 5 there.
const std::array<CasellaRubrica, 15> kCampiRubrica = {{
    {1, "COGNOME", "Cognome/Nome:", 50, 0},
    {2, "INDIR", "Indirizzo:", 60, 6},
    {3, "EMAIL", "E-Mail:", 30, 8},
    {4, "CITTA", "Località:", 50, 7},
    {6, "BANCA", "Banca - Agenzia", 50, -1},
    {7, "TELAB1", "Telefono 1:", 30, 1},
    {8, "FAX", "Fax:", 30, 5},
    {9, "PORT", "Portatile:", 30, 3},
    {10, "TELUFF", "Tel. Ufficio:", 30, 4},
    {11, "ABI", "ABI", 5, -1},
    {12, "CAB", "CAB", 5, -1},
    {13, "CIN", "CIN", 1, -1},
    {14, "CC", "C/C", 12, -1},
    {15, "IBAN", "IBAN", 27, -1},
    {0, "TELAB2", "Telefono 2:", 30, 2},
}};

// Places 1 to 5 are the telephone and fax numbers, which CellaTroppoLunga() recognises by
// position; moving a column means changing its range too.
const std::array<ColonnaRubrica, 9> kColonneRubrica = {{
    {"Cognome/Nome", "COGNOME"},
    {"Tel. 1", "TELAB1"},
    {"Tel. 2", "TELAB2"},
    {"Portatile", "PORT"},
    {"Ufficio", "TELUFF"},
    {"Fax", "FAX"},
    {"Indirizzo", "INDIR"},
    {"Località", "CITTA"},
    {"E-Mail", "EMAIL"},
}};

namespace {

bool haScheda(const db::Recordset& rs)
{
    return rs.isOpen() && !rs.eof() && !rs.bof();
}

QVariant valoreDa(const CasellaRubrica& c, const QString& testo)
{
    if (!testo.isEmpty())
        return testo;
    if (qstrcmp(c.campo, "INDIR") == 0)
        return QStringLiteral(" ");
    // An empty box goes in as a null value, not as a zero-length text.
    return QVariant();
}

}  // namespace

QString QueryRubrica()
{
    return QStringLiteral("SELECT * FROM RUBRICA ORDER BY COGNOME");
}

SchedaRubrica LeggiScheda(const db::Recordset& rs)
{
    SchedaRubrica scheda;
    if (!haScheda(rs))
        return scheda;
    for (const CasellaRubrica& c : kCampiRubrica)
        scheda[size_t(c.indice)] = rs.value(QString::fromLatin1(c.campo)).toString();
    return scheda;
}

EsitoScheda SalvaScheda(db::Recordset& rs, const SchedaRubrica& scheda, bool nuova)
{
    if (!rs.isOpen() || (!nuova && !haScheda(rs)))
        return EsitoScheda::Nessuno;
    // Holds for an existing card too: blanking its name does not change the stored row.
    if (scheda[kCasellaNome].trimmed().isEmpty()) {
        if (rs.recordCount() > 0)
            rs.moveLast();
        return EsitoScheda::Abbandonata;
    }
    if (!nuova) {
        // The country is not a field, so LeggiScheda() leaves it empty. Without clearing it in
        // this copy, a card with a country typed would look changed at every save.
        SchedaRubrica comeScritta = scheda;
        comeScritta[kCasellaStato].clear();
        if (comeScritta == LeggiScheda(rs))
            return EsitoScheda::Nessuno;  // nothing typed: the card is not written again
    }
    if (nuova)
        rs.addNew();
    else
        rs.edit();
    try {
        for (const CasellaRubrica& c : kCampiRubrica)
            rs.setValue(QString::fromLatin1(c.campo), valoreDa(c, scheda[size_t(c.indice)]));
        rs.update();
    } catch (...) {
        // Drops the pending add or edit, so the recordset is not left half-way, and lets the
        // caller report the error.
        rs.cancelUpdate();
        throw;
    }
    // Stands on the row just written, whose bookmark RUBRICA::salvaScheda() then gives to the
    // grid.
    rs.setBookmark(rs.lastModified());
    return EsitoScheda::Salvata;
}

bool CercaIniziale(db::Recordset& rs, int indice)
{
    if (!rs.isOpen() || rs.recordCount() == 0 || indice < 0 || indice > 25)
        return false;
    const QString lettera(QChar(u'A' + indice));
    // Index 2 asks for names from "C" on: with only Bianchi and Dini in the book it stops on Dini.
    return rs.findFirst(QStringLiteral("COGNOME >= ") + db::jetText(lettera));
}

bool EliminaScheda(db::Recordset& rs)
{
    if (!haScheda(rs))
        return false;
    rs.deleteRecord();
    if (rs.recordCount() == 0)
        return true;
    // Deleting the first card makes the step back run off the start, and moveFirst() then lands on
    // the new first one.
    rs.movePrevious();
    if (rs.bof())
        rs.moveFirst();
    return true;
}

bool CellaTroppoLunga(int colonna, const QString& testo)
{
    // In column 5 a text of 15 characters passes and one of 16 is refused; column 0 takes up to
    // 40.
    const int massimo = (colonna >= 1 && colonna <= 5) ? 15 : 40;
    return testo.size() > massimo;
}

}  // namespace ordivo::planning
