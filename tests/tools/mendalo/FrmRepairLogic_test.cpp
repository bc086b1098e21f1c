// The task catalogue, the data checks on a seeded archive, the corrections and the run, all
// without the window.
#include "tools/mendalo/FrmPrincLogic.h"
#include "tools/mendalo/FrmRepairLogicControlli.h"
#include "tools/mendalo/FrmRepairLogicCorrezioni.h"
#include "tools/mendalo/FrmRepairLogicTask.h"

#include "MendaloFixture.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"

#include <QDateTime>
#include <QDir>

#include <gtest/gtest.h>

namespace ordivo::mendalo {
namespace {

using test::MendaloTest;

// One shared day for the whole file. DATA is part of the key that ties an order to its rows, so an
// order and its row must be given the same value to match.
const QDate kGiorno{2024, 1, 31};

// The row of the task whose list text is descr.
int riga(const ElencoTask& elenco, const QString& descr)
{
    // Compares the whole text and returns the first match. A miss is recorded with ADD_FAILURE
    // because the fatal ASSERT macros cannot be used in a function that returns a value, so the
    // test goes on with -1.
    for (int i = 0; i < int(elenco.righe.size()); ++i)
        if (elenco.righe[i].testo == descr)
            return i;
    ADD_FAILURE() << "no task " << descr.toStdString();
    return -1;
}

TEST(CaricaTask, StructureRowsOfTheMasterThenTheFixedChecks)
{
    ordivo::test::TempFolder dir;
    db::Database master = db::Database::create(dir.file(QStringLiteral("esempio.db")));
    master.execute(QStringLiteral("CREATE TABLE AGENZIA (VERSDB TEXT(10))"));
    master.execute(QStringLiteral("CREATE TABLE Clienti (CODICE TEXT(10))"));
    ElencoTask elenco;
    elenco.CaricaTask(master);
    // Two tables give two structure rows, and the fixed checks add 29, so 31. This is an ASSERT
    // because the lines below index rows up to 30.
    ASSERT_EQ(elenco.righe.size(), 31u);
    EXPECT_EQ(elenco.NumTask, 31);
    EXPECT_EQ(elenco.righe[0].key, QStringLiteral("0001K"));
    EXPECT_EQ(elenco.righe[0].testo, QStringLiteral("Controllo Struttura Tabella <<AGENZIA>>"));
    EXPECT_EQ(elenco.righe[1].key, QStringLiteral("0002K"));
    // The list shows the table name in capitals although the master spells it Clienti; only the
    // parameter keeps the original spelling.
    EXPECT_EQ(elenco.righe[1].testo, QStringLiteral("Controllo Struttura Tabella <<CLIENTI>>"));
    // The name as the master writes it goes to the check.
    EXPECT_EQ(elenco.taskDellaRiga(1).P, QStringList{QStringLiteral("Clienti")});
    EXPECT_EQ(elenco.righe[2].key, QStringLiteral("0003K"));
    EXPECT_EQ(elenco.righe[2].testo, QStringLiteral("Controllo Schede Vuote Clienti"));
    // The invoices' number check reads as what it checks.
    EXPECT_EQ(elenco.righe[18].testo, QStringLiteral("Controllo Fatture senza Numero"));
    // Only the table name and the space after it are pinned, not the condition that follows.
    // value(0) gives an empty string if the task has no parameters, so the test would fail instead
    // of stopping on a bad index.
    EXPECT_EQ(elenco.taskDellaRiga(18).P.value(0).left(8), QStringLiteral("FATTURE "));
    EXPECT_EQ(elenco.righe[30].testo,
              QStringLiteral("Controllo Distinte scollegate da Pagamenti"));
    for (const RigaTask& r : elenco.righe)
        EXPECT_TRUE(r.spuntata) << r.key.toStdString();
    // The id is the number in front of the K, with the leading zeros dropped.
    EXPECT_EQ(ElencoTask::Id(QStringLiteral("0017K")), 17);

    // Rebuilt after a run took rows away and changed ticks: the same tasks come back.
    std::vector<DatiTask> prima;
    // The tasks are copied out, because reloading the catalogue rebuilds what taskDellaRiga refers
    // to.
    for (int i = 0; i < 31; ++i)
        prima.push_back(elenco.taskDellaRiga(i));
    const auto righePrima = elenco.righe;
    // Leaves three rows, the first of them unticked, as a run might. The reload must start from
    // nothing: appending would give 34 rows, and keeping the old ticks would leave row 0 off.
    elenco.righe.erase(elenco.righe.begin() + 3, elenco.righe.end());
    elenco.righe[0].spuntata = false;
    elenco.CaricaTask(master);
    ASSERT_EQ(elenco.righe.size(), 31u);
    for (int i = 0; i < 31; ++i) {
        EXPECT_EQ(elenco.righe[i].key, righePrima[i].key);
        EXPECT_TRUE(elenco.righe[i].spuntata);
        EXPECT_EQ(elenco.taskDellaRiga(i).P, prima[i].P);
        EXPECT_EQ(elenco.taskDellaRiga(i).Tipo, prima[i].Tipo);
    }
}

TEST(CaricaTask, AMasterOfManyTablesIsNotCut)
{
    ordivo::test::TempFolder dir;
    db::Database master = db::Database::create(dir.file(QStringLiteral("esempio.db")));
    // The number is padded to three digits, giving T000 to T159. With the 29 fixed checks that
    // makes 189 rows, and the last key shows that the numbering goes on without a gap.
    for (int i = 0; i < 160; ++i)
        master.execute(QStringLiteral("CREATE TABLE T%1 (A TEXT(10))").arg(i, 3, 10, QChar(u'0')));
    ElencoTask elenco;
    elenco.CaricaTask(master);
    EXPECT_EQ(elenco.righe.size(), 189u);
    EXPECT_EQ(elenco.righe.back().key, QStringLiteral("0189K"));
}

TEST(MenuLista, TicksAllOnlyOneOrInvertsToTheEnd)
{
    ElencoTask elenco;
    for (int i = 0; i < 4; ++i)
        elenco.AggiungiTask(QStringLiteral("t%1").arg(i), QStringLiteral("EN"), {});
    // Draws the ticks as one character per row, x for ticked and a dot for unticked. It captures
    // by reference, so each call shows the rows as they are at that moment.
    const auto spunte = [&] {
        QString s;
        for (const RigaTask& r : elenco.righe)
            s += r.spuntata ? u'x' : u'.';
        return s;
    };
    elenco.selezionaSoloQuesto(1);
    EXPECT_EQ(spunte(), QStringLiteral(".x.."));
    elenco.invertiFinoInFondo(3);  // the last row alone
    EXPECT_EQ(spunte(), QStringLiteral(".x.x"));
    // Rows 1 to 3 are flipped and row 0 is left alone: from .x.x, the tail x.x becomes .x. and the
    // whole reads ..x. afterwards.
    elenco.invertiFinoInFondo(1);
    EXPECT_EQ(spunte(), QStringLiteral("..x."));
    // With -1 both calls must do nothing. Taken as a start index it would flip the whole list, and
    // taken as the only row to keep it would clear every tick.
    elenco.invertiFinoInFondo(-1);  // no row selected
    elenco.selezionaSoloQuesto(-1);
    EXPECT_EQ(spunte(), QStringLiteral("..x."));
    elenco.selezionaTutti();
    EXPECT_EQ(spunte(), QStringLiteral("xxxx"));
}

TEST(ComponiQueryScollegati, TheOrdersWithoutClientQuery)
{
    ordivo::test::TempFolder dir;
    // The master has no tables, so the catalogue holds just the fixed checks. They are looked up
    // by text because their row numbers shift with the number of tables.
    db::Database master = db::Database::create(dir.file(QStringLiteral("esempio.db")));
    ElencoTask elenco;
    elenco.CaricaTask(master);
    // The IS NOT NULL filter inside the subquery matters: in SQL, NOT IN against a list that
    // contains a null is never true, so a single client without a code would make the check find
    // nothing.
    EXPECT_EQ(queryProblemi(elenco.taskDellaRiga(riga(elenco, "Controllo Ordini senza Clienti"))),
              QStringLiteral("SELECT * FROM VENDITE WHERE CODCLI NOT IN (SELECT DISTINCT CODICE "
                             "FROM CLIENTI WHERE CODICE IS NOT NULL)"));
    // This is the value that an AssociaFisso correction writes into DITTA for the orders this
    // check finds.
    EXPECT_EQ(elenco.taskDellaRiga(riga(elenco, "Controllo Ordini senza Fornitori")).parametro(5),
              QStringLiteral("VARIE"));
    // The names are given as the problem query returns them. Four carry the table in front and
    // TIPODEP does not, so a correction must read each field under exactly this name.
    EXPECT_EQ(chiaviENP(elenco.taskDellaRiga(
                  riga(elenco, "Controllo Ordini/Offerte senza Dettaglio"))),
              (QStringList{"VENDITE.CODCLI", "VENDITE.NUMORD", "VENDITE.DATA", "VENDITE.DITTA",
                           "TIPODEP"}));
}

class ControlliTest : public MendaloTest {
protected:
    void SetUp() override
    {
        MendaloTest::SetUp();
        // The master is a local, closed when SetUp ends, so the catalogue has to hold everything
        // the checks need by then. It is opened read-only because loading the tasks changes
        // nothing in it.
        db::Database master = db::Database::open(test::masterArchive(), {.readOnly = true});
        m_elenco.CaricaTask(master);
    }
    // Checks the named task alone: its verdict.
    const DatiTask& controlla(const QString& descr)
    {
        const int r = riga(m_elenco, descr);
        // A check that passes unticks its row, and ControlloItem skips unticked rows. Ticking
        // again here lets one test call controlla repeatedly for the same task.
        m_elenco.righe[r].spuntata = true;
        ControlloItem(m_db, m_elenco, r);
        // A reference into m_elenco, not a copy: a result kept by a test shows the outcome of any
        // later check of the same row.
        return m_elenco.taskDellaRiga(r);
    }
    ElencoTask m_elenco;
};

TEST_F(ControlliTest, OrdersWithoutRowsAreCountedAndTheFirmVarieLeftOut)
{
    cliente("C1", "Rossi");
    for (const char* n : {"1", "2", "3"})
        ordine("C1", QString::fromLatin1(n), kGiorno);
    // Order 4 has a row and order 5 belongs to VARIE, so of the five orders just 1, 2 and 3 are
    // counted.
    ordine("C1", "4", kGiorno);
    rigaOrdine("C1", "4", kGiorno);
    ordine("C1", "5", kGiorno, QStringLiteral("VARIE"));
    const DatiTask& t = controlla("Controllo Ordini/Offerte senza Dettaglio");
    EXPECT_EQ(t.Stato, QStringLiteral("VER_PRB"));
    EXPECT_EQ(t.Dettaglio, QStringLiteral("Rilevati 3 record nulli o scollegati"));
    // An empty Correggibile means the correction is still on offer; a check that could not be run
    // sets it to N. The row also stays ticked, unlike one that passes.
    EXPECT_EQ(t.Correggibile, QString());
    const int r = riga(m_elenco, "Controllo Ordini/Offerte senza Dettaglio");
    EXPECT_TRUE(m_elenco.righe[r].spuntata);
}

TEST_F(ControlliTest, OrdersOfADeletedClientButNotThoseWithoutCode)
{
    cliente("C1", "Rossi");
    ordine("C1", "1", kGiorno);
    ordine("C9", "2", kGiorno);
    ordine("C9", "3", kGiorno);
    // Inserted by hand so that CODCLI stays null. A null compared by NOT IN is never true, so
    // order 4 is left out and the count is 2, not 3.
    m_db.execute(QStringLiteral("INSERT INTO VENDITE (NUMORD, DATA, DITTA) "
                                "VALUES ('4', ?, 'F01')"),
                 db::ExecuteMode::FailOnError, {kGiorno});
    const DatiTask& t = controlla("Controllo Ordini senza Clienti");
    EXPECT_EQ(t.Stato, QStringLiteral("VER_PRB"));
    EXPECT_EQ(t.Dettaglio, QStringLiteral("Rilevati 2 record nulli o scollegati"));
}

TEST_F(ControlliTest, AClientWithoutCodeHidesNoOrderOfADeletedClient)
{
    cliente("C1", "Rossi");
    // Puts a null CODICE among the clients. Without the filter in the subquery the order of C9
    // would go unnoticed and the check would pass.
    m_db.execute(QStringLiteral("INSERT INTO CLIENTI (RAGSOC) VALUES ('Senza codice')"),
                 db::ExecuteMode::FailOnError);
    ordine("C1", "1", kGiorno);
    ordine("C9", "2", kGiorno);
    const DatiTask& t = controlla("Controllo Ordini senza Clienti");
    EXPECT_EQ(t.Stato, QStringLiteral("VER_PRB"));
    EXPECT_EQ(t.Dettaglio, QStringLiteral("Rilevati 1 record nulli o scollegati"));
}

TEST_F(ControlliTest, APassingCheckIsUntickedWithItsText)
{
    cliente("C1", "Rossi");
    const int r = riga(m_elenco, "Controllo Schede Vuote Clienti");
    const DatiTask& t = controlla("Controllo Schede Vuote Clienti");
    EXPECT_EQ(t.Stato, QStringLiteral("VER_OK"));
    EXPECT_EQ(t.Dettaglio, QStringLiteral("Controllo superato con successo"));
    EXPECT_FALSE(m_elenco.righe[r].spuntata);
    // An unticked row is not checked again.
    cliente("C2", "  ");
    // C2 has a blank name and would now be a problem, but the row was unticked by the first pass.
    // Since t refers to the live task, VER_OK here proves that no new check took place. The next
    // call ticks the row again and finds C2.
    ControlloItem(m_db, m_elenco, r);
    EXPECT_EQ(t.Stato, QStringLiteral("VER_OK"));
    EXPECT_EQ(controlla("Controllo Schede Vuote Clienti").Dettaglio,
              QStringLiteral("Rilevati 1 record nulli o scollegati"));
}

TEST_F(ControlliTest, ACheckThatCannotRunOffersNoCorrection)
{
    // With the table gone the query itself fails. The state is the same VER_PRB as for found
    // problems, so Correggibile and the detail text are what tell the two apart.
    m_db.dropTable(QStringLiteral("AGENDA"));
    const DatiTask& t = controlla("Controllo Schede Vuote Agenda");
    EXPECT_EQ(t.Stato, QStringLiteral("VER_PRB"));
    EXPECT_EQ(t.Correggibile, QStringLiteral("N"));
    EXPECT_EQ(t.Dettaglio, QString::fromUtf8(kDettaglioFallito));
}

TEST_F(ControlliTest, AJoinCheckMissingAKeyFieldFailsOnlyWhenItFindsRows)
{
    const int r = riga(m_elenco, "Controllo Ordini/Offerte senza Dettaglio");
    // Replaces one key field of the task with a name that the query result does not have. With no
    // orders there is no row to read it from, so the check passes; the first order without rows
    // brings the failure out.
    m_elenco.taskDellaRiga(r).P[7] = QStringLiteral("NONCE");
    EXPECT_EQ(controlla("Controllo Ordini/Offerte senza Dettaglio").Stato,
              QStringLiteral("VER_OK"));
    ordine("C1", "1", kGiorno);
    const DatiTask& t = controlla("Controllo Ordini/Offerte senza Dettaglio");
    EXPECT_EQ(t.Correggibile, QStringLiteral("N"));
    EXPECT_EQ(t.Dettaglio, QString::fromUtf8(kDettaglioFallito));
}

class CorrezioniTest : public ControlliTest {
protected:
    // Built anew for each call around the fixture's own m_guardia and m_boxes, which last for the
    // whole test, so that several corrections in one test count as one run.
    ContestoCorrezione ctx() { return {m_db, m_dir.path(), m_guardia, m_boxes}; }
    // The problem rows of the task, as the correction grid holds them.
    db::Recordset righe(const DatiTask& t) { return m_db.openRecordset(queryProblemi(t)); }
    // The bookmarks of the rows whose field equals value, in row order.
    static QList<db::Bookmark> dove(db::Recordset& rs, const QString& field, const QVariant& value)
    {
        // A null value is looked for with isNull and not by comparison. The scan rewinds first, so
        // it can be called again on the same recordset, and it leaves the recordset at its end;
        // corrections therefore have to move by bookmark.
        QList<db::Bookmark> out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            if (value.isNull() ? rs.value(field).isNull() : rs.value(field) == value)
                out << rs.bookmark();
        return out;
    }
    QStringList copie() const
    {
        return QDir(m_dir.path()).entryList({QStringLiteral("ordivo_mendalo_*")}, QDir::Files);
    }
    // The box that reports the copy comes after the user has said Yes, so tests script it after
    // the confirmation. A test that leaves it out expects no copy to be made.
    void expectCopia() { m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("salvata una copia")); }

    GuardiaModifiche m_guardia;
    ordivo::test::ScriptedPrompter m_boxes;
};

TEST_F(CorrezioniTest, DeletesTheSelectedRowsAfterOneCopy)
{
    for (const char* c : {"C1", "C2", "C3"})
        cliente(QString::fromLatin1(c), QString());
    const DatiTask& t = controlla("Controllo Schede Vuote Clienti");
    db::Recordset rs = righe(t);
    // No scelta is set: a Correzione as built deletes, which is why the box asks about eliminating
    // and not reassigning.
    Correzione c;
    c.selezione = dove(rs, "CODICE", "C1") + dove(rs, "CODICE", "C3");
    m_boxes.expectMsgBox(ui::vbYes, QStringLiteral("Eliminare definitivamente"));
    expectCopia();
    EXPECT_EQ(GestisciCorrezioneEN(ctx(), t, rs, c), EsitoCorrezione::Eseguita);
    EXPECT_EQ(conta("CLIENTI"), 1);
    EXPECT_EQ(valore("SELECT CODICE FROM CLIENTI"), QVariant("C2"));
    EXPECT_EQ(copie().size(), 1);

    // A second correction of the run takes no new copy.
    db::Recordset rs2 = righe(t);
    // The selection is taken again from rs2, because bookmarks belong to the recordset they were
    // read from.
    c.selezione = dove(rs2, "CODICE", "C2");
    m_boxes.expectMsgBox(ui::vbYes, QStringLiteral("Eliminare definitivamente"));
    EXPECT_EQ(GestisciCorrezioneEN(ctx(), t, rs2, c), EsitoCorrezione::Eseguita);
    EXPECT_EQ(conta("CLIENTI"), 0);
    EXPECT_EQ(copie().size(), 1);
}

TEST_F(CorrezioniTest, ReassignsToTheChosenClientAndTheCheckThenPasses)
{
    cliente("C1", "Rossi");
    cliente("C2", "Bianchi");
    ordine("C9", "1", kGiorno);
    ordine("C9", "2", kGiorno);
    const DatiTask& t = controlla("Controllo Ordini senza Clienti");
    db::Recordset rs = righe(t);
    Correzione c;
    c.scelta = SceltaCorrezione::Associa;
    c.selezione = dove(rs, "CODCLI", "C9");
    c.collegato = QVariant("C2");
    m_boxes.expectMsgBox(ui::vbYes, QStringLiteral("Riassegnare i record selezionati ?"));
    expectCopia();
    ASSERT_EQ(GestisciCorrezioneEN(ctx(), t, rs, c), EsitoCorrezione::Eseguita);
    // Runs the problem query again on the same recordset. Both orders now point to C2, which
    // exists, so none is left.
    rs.requery();
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(conta("VENDITE", "CODCLI='C2'"), 2);
    EXPECT_EQ(controlla("Controllo Ordini senza Clienti").Stato, QStringLiteral("VER_OK"));
}

TEST_F(CorrezioniTest, TheFixedValueOfTheTaskIsWritten)
{
    // FX is not among the suppliers, so the order is a problem row. No collegato is given below:
    // with AssociaFisso the value comes from the task's own parameters.
    ordine("C1", "1", kGiorno, QStringLiteral("FX"));
    const DatiTask& t = controlla("Controllo Ordini senza Fornitori");
    db::Recordset rs = righe(t);
    Correzione c;
    c.scelta = SceltaCorrezione::AssociaFisso;
    c.selezione = dove(rs, "DITTA", "FX");
    m_boxes.expectMsgBox(ui::vbYes, QStringLiteral("Riassegnare"));
    expectCopia();
    ASSERT_EQ(GestisciCorrezioneEN(ctx(), t, rs, c), EsitoCorrezione::Eseguita);
    EXPECT_EQ(valore("SELECT DITTA FROM VENDITE"), QVariant("VARIE"));
}

TEST_F(CorrezioniTest, NothingIsChangedWithoutASelectionAChoiceOrAYes)
{
    cliente("C1", "Rossi");
    ordine("C9", "1", kGiorno);
    const DatiTask& t = controlla("Controllo Ordini senza Clienti");
    db::Recordset rs = righe(t);
    Correzione c;
    c.scelta = SceltaCorrezione::Associa;
    // The three refusals are met one at a time, in the order the correction tests them: selection
    // first, then the value to write, then the confirmation. The copy comes after all of them, so
    // the folder must still be empty at the end.
    m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("Nessun record selezionato."));
    EXPECT_EQ(GestisciCorrezioneEN(ctx(), t, rs, c), EsitoCorrezione::Nessuna);
    c.selezione = dove(rs, "CODCLI", "C9");
    m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("Nessun valore da associare ."));
    EXPECT_EQ(GestisciCorrezioneEN(ctx(), t, rs, c), EsitoCorrezione::Nessuna);
    c.collegato = QVariant("C1");
    m_boxes.expectMsgBox(ui::vbNo, QStringLiteral("Riassegnare"));
    EXPECT_EQ(GestisciCorrezioneEN(ctx(), t, rs, c), EsitoCorrezione::Nessuna);
    EXPECT_EQ(conta("VENDITE", "CODCLI='C9'"), 1);
    EXPECT_TRUE(copie().isEmpty());
}

TEST_F(CorrezioniTest, RefusedWhileAnotherConnectionHoldsTheArchive)
{
    cliente("C1", QString());
    const DatiTask& t = controlla("Controllo Schede Vuote Clienti");
    db::Recordset rs = righe(t);
    Correzione c;
    c.selezione = dove(rs, "CODICE", "C1");
    // The second connection stays open until the test ends. The archive is tested for other users
    // after the Yes and before the copy, hence two boxes and no file.
    db::Database altro = db::Database::open(m_location);
    m_boxes.expectMsgBox(ui::vbYes, QStringLiteral("Eliminare"));
    m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("aperto da un altro programma"));
    EXPECT_EQ(GestisciCorrezioneEN(ctx(), t, rs, c), EsitoCorrezione::Nessuna);
    EXPECT_EQ(conta("CLIENTI"), 1);
    EXPECT_TRUE(copie().isEmpty());
}

TEST_F(CorrezioniTest, ARefusalHalfWayLeavesEveryRowAsItWas)
{
    for (const char* c : {"C1", "C2"})
        cliente(QString::fromLatin1(c), QString());
    const DatiTask& t = controlla("Controllo Schede Vuote Clienti");
    db::Recordset rs = righe(t);
    Correzione c;
    c.selezione = dove(rs, "CODICE", "C1") + dove(rs, "CODICE", "C2");
    // Both bookmarks are already taken, so the correction still tries to delete C2 and fails
    // there. C1 comes first in the selection, and finding it afterwards shows that its deletion
    // was undone. The copy is made before the changes begin, so its box is still expected.
    m_db.execute(QStringLiteral("DELETE * FROM CLIENTI WHERE CODICE='C2'"));  // gone meanwhile
    m_boxes.expectMsgBox(ui::vbYes, QStringLiteral("Eliminare"));
    expectCopia();
    m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("nessun record è stato modificato"));
    EXPECT_EQ(GestisciCorrezioneEN(ctx(), t, rs, c), EsitoCorrezione::Annullata);
    EXPECT_EQ(conta("CLIENTI", "CODICE='C1'"), 1);
}

TEST_F(CorrezioniTest, JoinRowsOfOneKeyGoTogetherAndTheSecondIsSkipped)
{
    cliente("C1", "Rossi");
    ordine("C1", "1", kGiorno);
    ordine("C1", "1", kGiorno);  // the same key twice
    ordine("C1", "2", kGiorno);
    const DatiTask& t = controlla("Controllo Ordini/Offerte senza Dettaglio");
    db::Recordset rs = righe(t);
    Correzione c;
    c.selezione = dove(rs, "VENDITE.NUMORD", "1");
    // Both twins must be selected for the test to mean anything. Deleting by key for the first
    // removes the two records at once; the second then finds nothing, which here counts as done
    // and not as an error. Three orders less two leaves order 2.
    ASSERT_EQ(c.selezione.size(), 2);
    m_boxes.expectMsgBox(ui::vbYes, QStringLiteral("Eliminare"));
    expectCopia();
    ASSERT_EQ(GestisciCorrezioneENP(ctx(), t, rs, c), EsitoCorrezione::Eseguita);
    EXPECT_EQ(conta("VENDITE"), 1);
    EXPECT_EQ(valore("SELECT NUMORD FROM VENDITE"), QVariant("2"));
}

// One order whose key holds a value that is awkward to match in SQL. The id becomes part of the
// test name, so it may hold only letters, digits and underscores.
struct ChiaveCase {
    const char* id;
    QVariant numord;  // the order's number, as stored
    QVariant data;
};

// GoogleTest finds this through the namespace of ChiaveCase, so it must stay beside the type.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const ChiaveCase& c, std::ostream* os)
{
    *os << c.id;
}

class ChiaviENPTest : public CorrezioniTest, public ::testing::WithParamInterface<ChiaveCase> {};

TEST_P(ChiaviENPTest, EachValueMatchesItsOwnRecordOnly)
{
    const ChiaveCase& k = GetParam();
    cliente("C1", "Rossi");
    // The values go in as parameters so that the apostrophe, the null and the time of day are
    // stored exactly as given.
    m_db.execute(QStringLiteral("INSERT INTO VENDITE (CODCLI, NUMORD, DATA, DITTA, TIPODEP) "
                                "VALUES ('C1', ?, ?, 'F01', 'Ordine')"),
                 db::ExecuteMode::FailOnError, {k.numord, k.data});
    ordine("C1", "altro", kGiorno);  // stays
    const DatiTask& t = controlla("Controllo Ordini/Offerte senza Dettaglio");
    db::Recordset rs = righe(t);
    Correzione c;
    // The row is found by its number alone, but the deletion has to match the full key, date
    // included. A null number needs IS NULL, since equality with null matches no record.
    c.selezione = dove(rs, "VENDITE.NUMORD", k.numord);
    ASSERT_EQ(c.selezione.size(), 1);
    m_boxes.expectMsgBox(ui::vbYes, QStringLiteral("Eliminare"));
    expectCopia();
    ASSERT_EQ(GestisciCorrezioneENP(ctx(), t, rs, c), EsitoCorrezione::Eseguita);
    EXPECT_EQ(conta("VENDITE"), 1);
    EXPECT_EQ(valore("SELECT NUMORD FROM VENDITE"), QVariant("altro"));
}

// A quote inside the text would end a plainly quoted literal, the typed null takes the isNull path
// in dove, and a date at 10:30 would be missed by a comparison with the bare day.
INSTANTIATE_TEST_SUITE_P(
    Valori, ChiaviENPTest,
    ::testing::Values(
        ChiaveCase{"apostrophe", QVariant("D'Amico"), QVariant(kGiorno)},
        ChiaveCase{"null_number", QVariant(QMetaType(QMetaType::QString)), QVariant(kGiorno)},
        ChiaveCase{"date_with_time", QVariant("7"),
                   QVariant(QDateTime(kGiorno, QTime(10, 30)))}),
    [](const auto& info) { return std::string(info.param.id); });

class AnalisiTest : public MendaloTest {
protected:
    void SetUp() override
    {
        MendaloTest::SetUp();
        // Ten data checks that pass on the emptied archive.
        for (int i = 0; i < 10; ++i)
            m_elenco.AggiungiTask(QStringLiteral("t%1").arg(i), QStringLiteral("EN"),
                                  {QStringLiteral("CLIENTI WHERE ISNULL(CODICE)")});
        // START marks a task as waiting. The tests read it to tell the tasks that were never
        // reached from those that were checked.
        for (int i = 0; i < 10; ++i)
            m_elenco.ImpostaStato(i, QStringLiteral("START"));
    }
    ElencoTask m_elenco;
    bool m_interrompi = false;
    ordivo::test::ScriptedPrompter m_boxes;
};

TEST_F(AnalisiTest, NothingTickedChecksNothing)
{
    for (RigaTask& r : m_elenco.righe)
        r.spuntata = false;
    m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("Nessuna azione selezionata."));
    // The empty braces pass steps with no callbacks set, which the run must accept. False means
    // that no analysis took place, so the rows are neither checked nor removed.
    EXPECT_FALSE(AvviaControllo(m_db, m_elenco, m_interrompi, m_boxes, {}));
    EXPECT_EQ(m_elenco.righe.size(), 10u);
    EXPECT_EQ(m_elenco.taskDellaRiga(0).Stato, QStringLiteral("START"));
}

TEST_F(AnalisiTest, EveryPassingRowAndEveryUntickedOneLeaves)
{
    // Row 4 is never checked, yet it must leave the list along with the nine that pass.
    m_elenco.righe[4].spuntata = false;
    EXPECT_TRUE(AvviaControllo(m_db, m_elenco, m_interrompi, m_boxes, {}));
    EXPECT_TRUE(m_elenco.righe.empty());
}

TEST_F(AnalisiTest, AStopAtTheThirdTaskKeepsTheRestWaiting)
{
    PassiAnalisi passi;
    // "Chiudi" pressed while the second task is about to run.
    passi.eventi = [&] {
        // True only between the end of the first task and the end of the second. The flag does not
        // stop the task about to run: t1 is still checked, and the question comes before t2.
        if (m_elenco.taskDellaRiga(1).Stato == QLatin1String("START")
            && m_elenco.taskDellaRiga(0).Stato == QLatin1String("VER_OK"))
            m_interrompi = true;
    };
    m_boxes.expectMsgBox(ui::vbYes, QStringLiteral("Interrompere l'analisi ?"));
    // A run that is stopped still returns true, unlike one that never began. Of the ten tasks t0
    // and t1 passed and leave the list, so eight remain, starting with t2.
    EXPECT_TRUE(AvviaControllo(m_db, m_elenco, m_interrompi, m_boxes, passi));
    ASSERT_EQ(m_elenco.righe.size(), 8u);
    EXPECT_EQ(m_elenco.righe[0].testo, QStringLiteral("t2"));
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(m_elenco.righe[i].spuntata);
        EXPECT_EQ(m_elenco.taskDellaRiga(i).Stato, QStringLiteral("START"));
    }
    // The run clears the flag itself; left set, it would interrupt the next analysis as well.
    EXPECT_FALSE(m_interrompi);
}

}  // namespace
}  // namespace ordivo::mendalo
