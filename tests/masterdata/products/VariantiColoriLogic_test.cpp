/*
 * Checks the queries and rules behind the variant and colour windows without opening any window,
 * by seeding tables, calling the logic and reading the rows back as compact strings. Variants and
 * colours exist both as general tables and as per-product copies, and most tests follow rows from
 * the first to the second. Pick lists are loaded into memory, ticked there, and written to a
 * product by a separate call. Codes containing an apostrophe recur throughout, so a value pasted
 * unescaped into SQL would break a test.
 */
#include "masterdata/products/DefColorLogic.h"
#include "masterdata/products/FVariantiLogic.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

namespace ordivo::masterdata {
namespace {

class VariantiTest : public test::ArchiveTest {
protected:
    // A code may be inserted again under another firm, so PRODOTTI can hold several rows for one
    // CODICE.
    void prodotto(const QString& codice, const QString& ditta) {
        m_db.execute("INSERT INTO PRODOTTI (CODICE, FORNITORE, DESCR) VALUES (?, ?, 'x')",
                     db::ExecuteMode::FailOnError, {codice, ditta});
    }
    void base(const QString& cod, const QString& descr, const QString& tipo) {
        m_db.execute("INSERT INTO VARIANTIBASE (CODVAR, DESCR, TIPO) VALUES (?, ?, ?)",
                     db::ExecuteMode::FailOnError, {cod, descr, tipo});
    }
    // Leaving out tipo stores NULL, which the readers below turn into an empty string.
    void variante(const QString& pro, const QString& cod, const QString& descr,
                  const QVariant& tipo = {}) {
        m_db.execute("INSERT INTO VARIANTI (CODPRO, CODVAR, DESCR, TIPO) VALUES (?, ?, ?, ?)",
                     db::ExecuteMode::FailOnError, {pro, cod, descr, tipo});
    }
    // "code:descr:type" of the product's rows in the given order, joined by spaces.
    QString righe(const QString& pro, OrdinamentoVarianti o = {}) {
        // The product code is bound as the query's one parameter. NULL and empty columns look
        // alike in the result, so a blank row reads "::".
        QStringList out;
        for (db::Recordset rs = m_db.openRecordset(QueryVarianti(o), db::RecordsetType::Snapshot,
                                                   {pro});
             !rs.eof(); rs.moveNext())
            out << rs.value("CODVAR").toString() + ":" + rs.value("DESCR").toString() + ":" +
                       rs.value("TIPO").toString();
        return out.join(' ');
    }
    // Reads the first row without testing for the end, so pass a query that is sure to return one,
    // such as COUNT(*).
    int conta(const QString& sql, const QVariantList& p = {}) {
        return m_db.openRecordset(sql, db::RecordsetType::Snapshot, p).value(0).toInt();
    }
};

// Heading clicks: the same heading flips, another takes over and keeps the direction.
TEST_F(VariantiTest, HeadingSortCycleOrdersTheList) {
    // Codes rise A, B, C while descriptions fall Verde, Rosso, Blu, so sorting by column 0 or
    // column 1 gives opposite lists. The ALTRO row must not appear in any of them.
    variante("P'1", "B", "Rosso", "T2");
    variante("P'1", "A", "Verde", "T1");
    variante("P'1", "C", "Blu", "T3");
    variante("ALTRO", "Z", "Nero");
    OrdinamentoVarianti o;
    struct Case { int clic; int colonna; bool disc; const char* righe; };
    // The cases share one sort state and must run in this order. Click -1 leaves the default,
    // column 0 ascending. Clicking 1 moves to column 1 still ascending, and 1 again turns it
    // descending. Clicks 2 and then 0 change column but stay descending, and the last 0 flips back
    // to ascending.
    const Case cases[] = {
        {-1, 0, false, "A:Verde:T1 B:Rosso:T2 C:Blu:T3"},
        {1, 1, false, "C:Blu:T3 B:Rosso:T2 A:Verde:T1"},
        {1, 1, true, "A:Verde:T1 B:Rosso:T2 C:Blu:T3"},
        {2, 2, true, "C:Blu:T3 B:Rosso:T2 A:Verde:T1"},
        {0, 0, true, "C:Blu:T3 B:Rosso:T2 A:Verde:T1"},
        {0, 0, false, "A:Verde:T1 B:Rosso:T2 C:Blu:T3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clic);
        o.clic(c.clic);
        EXPECT_EQ(o.colonna, c.colonna);
        EXPECT_EQ(o.discendente, c.disc);
        EXPECT_EQ(righe("P'1", o), c.righe);
    }
}

TEST_F(VariantiTest, FieldSizesAndAddedRows) {
    struct Case { int col; const char* testo; bool ampio; };
    // Column 0 holds two characters and column 2 holds ten: "AB" fits and "ABC" does not. A text
    // of exactly the limit is accepted.
    const Case cases[] = {{0, "AB", false}, {0, "ABC", true}, {1, "", false},
                          {2, "0123456789", false}, {2, "0123456789X", true}};
    for (const Case& c : cases) EXPECT_EQ(TestoTroppoAmpio(c.col, c.testo), c.ampio) << c.testo;
    // Added rows start blank, and a second blank row for the same product is allowed, so product
    // and variant code together are not a unique key.
    AggiungiVariante(m_db, "P1");
    AggiungiVariante(m_db, "P1");
    EXPECT_EQ(righe("P1"), ":: ::");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM VARIANTI WHERE CODPRO='P1' AND CODVAR=''"), 2);
}

TEST_F(VariantiTest, ImportReplacesEveryProductsVariantsOncePerCode) {
    prodotto("P1", "D1");
    prodotto("P1", "D2");  // one code, two firms
    prodotto("Q'2", "D1");
    variante("P1", "X", "Vecchia");
    variante("ORFANO", "Y", "Vecchia");
    base("A", "Alfa", "T");
    base("B", "Beta", "");
    QVector<int> passi;
    // The total is 2 although PRODOTTI has three rows, because P1 under two firms counts as one
    // code. Progress is reported from 0 up to and including the total.
    ImportaVariantiSuTutti(m_db, [&](int n, int di) { passi << n; EXPECT_EQ(di, 2); });
    EXPECT_EQ(passi, (QVector<int>{0, 1, 2}));
    EXPECT_EQ(righe("P1"), "A:Alfa:T B:Beta:");
    EXPECT_EQ(righe("Q'2"), "A:Alfa:T B:Beta:");
    // Two codes times two base variants make 4. The old row of P1 is gone, and so is the one of
    // ORFANO, which has no product.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM VARIANTI"), 4);

    // An empty base table is not an error: the import then simply clears the variants of all
    // products.
    m_db.execute("DELETE FROM VARIANTIBASE");
    ImportaVariantiSuTutti(m_db);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM VARIANTI"), 0);
}

TEST_F(VariantiTest, FailedImportLeavesTheVariantsAsTheyWere) {
    prodotto("P1", "D1");
    variante("P1", "X", "Vecchia");
    base("A", "Alfa", "T");
    m_db.dropTable("VARIANTIBASE");  // the insert now fails after the delete
    EXPECT_THROW(ImportaVariantiSuTutti(m_db), db::Error);
    // The old row is back after the exception, so the delete and the insert must stay in one
    // transaction.
    EXPECT_EQ(righe("P1"), "X:Vecchia:");
}

TEST_F(VariantiTest, PrintStagesOnlyThisProductsRows) {
    variante("P'1", "A", "Alfa", "T");
    variante("P'1", "B", "Beta");
    variante("P2", "C", "Gamma");
    // The rows are staged in a separate database file, which is opened here after the call has
    // filled it.
    PreparaStampaVarianti(m_db, scratchFile(), "P'1");
    db::Database stampe = db::Database::open(scratchFile());
    QStringList out;
    for (db::Recordset rs = stampe.openRecordset("SELECT * FROM CONFIG ORDER BY TESTO1");
         !rs.eof(); rs.moveNext())
        out << rs.value("TESTO1").toString() + rs.value("TESTO2").toString() +
                   rs.value("TESTO3").toString();
    // TESTO1, TESTO2 and TESTO3 carry code, description and type. The missing type of B adds
    // nothing, giving "BBeta".
    EXPECT_EQ(out, (QStringList{"AAlfaT", "BBeta"}));
    // The title is a quoted formula literal, so an apostrophe inside it has to be doubled: D'1
    // becomes D''1.
    EXPECT_EQ(FormulaTitoloVarianti("D'1", "Vite"), "'Tabella varianti del prodotto:D''1 Vite'");
}

TEST_F(VariantiTest, BasePickerAddsPickedRowsWithoutTouchingMarks) {
    base("B", "Zeta", "T2");
    base("A", "Alfa", "T1");
    base("C", "Media", "");
    // Marks each base row with a known value, so the last check can tell whether picking wrote to
    // the shared table.
    m_db.execute("UPDATE VARIANTIBASE SET FLAG = 7");
    ElencoScelte elenco = CaricaVariantiBase(m_db);
    ASSERT_EQ(elenco.size(), 3);
    EXPECT_EQ(elenco[0].descrizione, "Alfa");
    EXPECT_EQ(elenco[2].descrizione, "Zeta");
    // Nothing is ticked after loading, so nothing is added and the count is 0.
    EXPECT_EQ(AggiungiVariantiScelte(m_db, "P1", elenco), 0);
    // The list is in description order: Alfa 0, Media 1, Zeta 2. Two flips on 1 cancel out, which
    // leaves 0 and 2, that is codes A and B.
    InvertiScelta(elenco, 1);
    InvertiScelta(elenco, 1);  // twice: unticked
    InvertiScelta(elenco, 0);
    InvertiScelta(elenco, 2);
    EXPECT_EQ(AggiungiVariantiScelte(m_db, "P1", elenco), 2);
    EXPECT_EQ(righe("P1"), "A:Alfa:T1 B:Zeta:T2");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM VARIANTIBASE WHERE FLAG = 7"), 3);
}

// Two users on two connections to one archive keep their own picks.
TEST_F(VariantiTest, TwoConnectionsKeepTheirOwnPicks) {
    base("A", "Alfa", "");
    base("B", "Beta", "");
    db::Database altro = db::Database::open(mainPath());
    ElencoScelte mio = CaricaVariantiBase(m_db);
    InvertiScelta(mio, 0);
    // This list is loaded after the first user has ticked a row but before anything is saved.
    // Picks kept in the shared table would show up here and mix the two results.
    ElencoScelte suo = CaricaVariantiBase(altro);
    InvertiScelta(suo, 1);
    AggiungiVariantiScelte(altro, "P2", suo);
    AggiungiVariantiScelte(m_db, "P1", mio);
    EXPECT_EQ(righe("P1"), "A:Alfa:");
    EXPECT_EQ(righe("P2"), "B:Beta:");
}

TEST_F(VariantiTest, OrderRowPickerPreselectsTicksAndBuildsTheResult) {
    variante("P1", "A", "Alfa", "X");
    variante("P1", "B", "Beta", "Y");
    variante("P1", "C", "Gamma");
    variante("P2", "A", "Altro", "Z");
    struct Case { const char* testo; int spunta; const char* codici; const char* tipi; };
    // A spunta of -1 means no click after the preselection. Codes are joined with a bar and types
    // with nothing between them, so A and B give "A|B" and "XY". Ticking row 2 drops both and
    // leaves C, whose NULL type gives an empty string.
    const Case cases[] = {
        {"A|B", -1, "A|B", "XY"},
        {"A|B", 2, "C", ""},         // a tick leaves only the ticked one
        {"B", 1, "", ""},            // unticking the only one
        {"A|Q|", -1, "A", "X"},      // unknown and empty parts match nothing here
        {"", -1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.testo);
        // Loaded anew for each case, since preselecting and ticking change the list. The Altro row
        // of P2 shares code A but must not be counted among the three.
        ElencoScelte elenco = CaricaVariantiProdotto(m_db, "P1");
        ASSERT_EQ(elenco.size(), 3);
        PreselezionaVarianti(elenco, c.testo);
        if (c.spunta >= 0) SpuntaVariante(elenco, c.spunta);
        EXPECT_EQ(CostruisciRisultato(elenco), (RisultatoVarianti{c.codici, c.tipi}));
    }
    EXPECT_TRUE(CaricaVariantiProdotto(m_db, "NESSUNO").isEmpty());
}

TEST_F(VariantiTest, BaseTableCellChecks) {
    for (QChar c : QStringView(u"/*<>?\\|")) EXPECT_TRUE(CarattereNonValido(c)) << QString(c).toStdString();
    for (QChar c : QStringView(u"a'Z:9 -")) EXPECT_FALSE(CarattereNonValido(c)) << QString(c).toStdString();
    struct Case { int col; const char* testo; const char* valore; bool rifiutato; };
    // Texts that are too long are cut, not refused: "ABC" becomes "AB" in column 0, and column 2
    // keeps ten characters. An empty or blank code is refused and its text handed back unchanged,
    // while an empty description is accepted.
    const Case cases[] = {
        {0, "ABC", "AB", false}, {0, "", "", true}, {0, "  ", "  ", true},
        {1, "Rosso", "Rosso", false}, {2, "01234567890", "0123456789", false},
        {1, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.testo);
        const CellaVariante cella = ControllaCellaBase(c.col, c.testo);
        EXPECT_EQ(cella.valore, c.valore);
        EXPECT_EQ(cella.errore.isEmpty(), !c.rifiutato);
    }
}

// Builds on the variant fixture because the copy test needs both colours and variants.
class ColoriTest : public VariantiTest {
protected:
    void colore(const QString& id, const QVariant& descr) {
        m_db.execute("INSERT INTO COLORI (IDCOLORE, DESCR) VALUES (?, ?)",
                     db::ExecuteMode::FailOnError, {id, descr});
    }
    void colProd(const QString& pro, const QString& id, const QString& descr) {
        m_db.execute("INSERT INTO PRODCOL (IDPROD, IDCOLORE, DESCOLORE) VALUES (?, ?, ?)",
                     db::ExecuteMode::FailOnError, {pro, id, descr});
    }
    // A trailing star marks a row whose LASTUPDATE is set, which tells rows written by a stamping
    // call from untouched ones. The strings are sorted here, so the tests do not depend on the
    // order the query returns.
    QString colori(const QString& pro) {
        QStringList out;
        for (db::Recordset rs = m_db.openRecordset(QueryColoriProdotto(),
                                                   db::RecordsetType::Snapshot, {pro});
             !rs.eof(); rs.moveNext())
            out << rs.value("IDCOLORE").toString() + "=" + rs.value("DESCOLORE").toString() +
                       (rs.value("LASTUPDATE").isNull() ? "" : "*");
        out.sort();
        return out.join(' ');
    }
};

TEST_F(ColoriTest, GeneralDescriptionsLookUpAndFeedBack) {
    colore("R", "Rosso");
    colore("V", QVariant());
    // An unknown code yields no value at all, which differs from a known colour with an empty
    // description, as B'1 shows at the end of this test.
    EXPECT_FALSE(DescrizioneColore(m_db, "X"));
    EXPECT_EQ(DescrizioneColore(m_db, "R"), "Rosso");
    struct Case { const char* id; const char* descr; RitornoDescrizione atteso; };
    // An unknown code or an equal description calls for nothing. A different text asks before the
    // general description is replaced, while a colour still lacking one, like V, is filled in
    // without asking.
    const Case cases[] = {
        {"X", "Nuovo", RitornoDescrizione::Nulla},
        {"R", "Rosso", RitornoDescrizione::Nulla},
        {"R", "Rosso scuro", RitornoDescrizione::Chiedi},
        {"V", "Verde", RitornoDescrizione::Scrivi},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConfrontaDescrizione(m_db, c.id, c.descr), c.atteso) << c.id << c.descr;
    ScriviDescrizioneGenerale(m_db, "V", "Verde");
    AggiungiColoreGenerale(m_db, "B'1", "");
    EXPECT_EQ(DescrizioneColore(m_db, "V"), "Verde");
    EXPECT_EQ(DescrizioneColore(m_db, "B'1"), "");
}

// Missing colours added once each, present ones rewritten (a colour present twice only once),
// codes the general table lacks left alone; every firm with the code shares the list.
TEST_F(ColoriTest, AddAllGivesEveryGeneralColour) {
    colore("B", "Blu");
    colore("R", "Rosso");
    colore("V", "Verde");
    // R is present twice: one row takes the general text and a stamp, the other keeps "Rosso bis"
    // unstamped. B and V are added with a stamp, and Z keeps its text because the general table
    // has no such code.
    colProd("P1", "R", "Rosso mio");
    colProd("P1", "R", "Rosso bis");
    colProd("P1", "Z", "Fuori tabella");
    colProd("P2", "R", "Altro");
    AggiungiTuttiColori(m_db, "P1");
    const QString dopo = colori("P1");
    EXPECT_EQ(dopo, "B=Blu* R=Rosso bis R=Rosso* V=Verde* Z=Fuori tabella");
    EXPECT_EQ(colori("P2"), "R=Altro");
}

TEST_F(ColoriTest, PickerSortsAndAddsPickedColoursAgain) {
    colore("A", "Zinco");
    colore("B", "Bianco");
    colore("C", "Nero");
    colProd("P1", "A", "Zinco");
    // Sorted on the description column, descending: Zinco, Nero, Bianco. Index 2 is therefore
    // Bianco, code B.
    ElencoScelte e = CaricaColori(m_db, 1, true);
    ASSERT_EQ(e.size(), 3);
    EXPECT_EQ(e[0].descrizione, "Zinco");
    InvertiScelta(e, 2);  // Bianco
    InvertiScelta(e, 0);  // Zinco
    // Brings the ticked rows to the front and keeps their earlier order, so Zinco comes before
    // Bianco and the unticked Nero goes last.
    OrdinaPerScelta(e, true);
    EXPECT_EQ(e[0].codice, "A");
    EXPECT_EQ(e[1].codice, "B");
    EXPECT_EQ(AggiungiColoriScelti(m_db, "P1", e), 2);
    // P1 already had A, and picking it adds a second row instead of skipping it. Unlike the
    // add-all call, this one leaves LASTUPDATE empty, hence no stars.
    EXPECT_EQ(colori("P1"), "A=Zinco A=Zinco B=Bianco");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM COLORI WHERE FLAG IS NOT NULL"), 0);
}

TEST_F(ColoriTest, CopyMakesOneRowAndNothingElse) {
    m_db.execute("INSERT INTO PRODOTTI (CODICE, FORNITORE, PREZZO, NOTE, LINEA) "
                 "VALUES ('P1', 'F', 12.5, 'nota', 'L1')", db::ExecuteMode::FailOnError);
    colProd("P1", "R", "Rosso");
    variante("P1", "A", "Alfa");
    // The new code is trimmed before it is stored, so the lookup below uses "nuovo'1" without the
    // blanks.
    CopiaArticolo(m_db, "P1", "F", "  nuovo'1 ");
    db::Recordset rs = m_db.openRecordset("SELECT * FROM PRODOTTI WHERE CODICE = ?",
                                          db::RecordsetType::Snapshot, {"nuovo'1"});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value("FORNITORE").toString(), "F");
    EXPECT_EQ(rs.value("PREZZO").toDouble(), 12.5);
    EXPECT_EQ(rs.value("NOTE").toString(), "nota");
    EXPECT_EQ(rs.value("LINEA").toString(), "L1");
    // The copy gets an empty description rather than NULL; the two need separate checks because
    // toString() gives an empty string for both.
    EXPECT_FALSE(rs.value("DESCR").isNull());
    EXPECT_EQ(rs.value("DESCR").toString(), "");
    EXPECT_FALSE(rs.value("LASTUPDATE").isNull());
    // The product's colours and variants are not carried over to the new code.
    EXPECT_EQ(colori("nuovo'1"), "");
    EXPECT_EQ(righe("nuovo'1"), "");
    // Copying onto a code the firm already has must fail and add no row: the count stays at the
    // source plus one copy.
    EXPECT_THROW(CopiaArticolo(m_db, "P1", "F", "nuovo'1"), db::Error);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PRODOTTI"), 2);
}

}  // namespace
}  // namespace ordivo::masterdata
