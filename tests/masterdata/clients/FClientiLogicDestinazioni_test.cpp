/*
 * Checks the rules for a client's destinations and contacts: numbering, a single default,
 * searching, confirming and deleting. The tests work on open recordsets, and the functions act on
 * the row the cursor stands on, so moving or reopening a recordset is part of each scenario.
 * Message boxes are answered by a prompter scripted beforehand, in the order the calls will ask.
 * What was stored is then read from the same recordset or through a separate query.
 */
#include "masterdata/clients/FClientiLogicDestinazioni.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

namespace ordivo::masterdata {
namespace {

const QDateTime kAdesso(QDate(2024, 6, 3), QTime(10, 0), Qt::UTC);

class DestinazioniTest : public test::ArchiveTest {
protected:
    // The number is given by the caller, so a test can leave gaps. DEFAULT is in brackets because
    // it is also an SQL keyword.
    void destinazione(int num, bool predefinita = false) {
        m_db.execute("INSERT INTO DESTINAZ (CODCLI, NUM, RAG, [DEFAULT]) VALUES ('C1', ?, ?, ?)",
                     db::ExecuteMode::FailOnError,
                     {num, QString("Sede %1").arg(num), predefinita});
    }
    void contatto(const QString& filiale, bool predefinito, const QString& tipo = "D") {
        m_db.execute("INSERT INTO CONTATTI_DITTE (COD_DITTA, TIPO, FILIALE, PREDEFINITO) "
                     "VALUES ('C1', ?, ?, ?)",
                     db::ExecuteMode::FailOnError, {tipo, filiale, predefinito});
    }
    // Lists the default contacts of the whole table, sorted so that the comparison does not depend
    // on insertion order. Two names in the list would mean that an old default was not cleared.
    QStringList predefiniti() {
        db::Recordset rs = m_db.openRecordset(
            "SELECT FILIALE FROM CONTATTI_DITTE WHERE PREDEFINITO = True ORDER BY FILIALE");
        QStringList l;
        for (; !rs.eof(); rs.moveNext()) l << rs.value(0).toString();
        return l;
    }
};

TEST_F(DestinazioniTest, NumbersFollowTheHighestAndReuseAFreedTop) {
    db::Recordset dest = ApriDestinazioni(m_db, "C1");
    AggiungiDestinazione(m_db, dest, "C1", kAdesso);
    EXPECT_EQ(dest.value("RAG").toString(), "Dest. 1");
    // With 1, 2 and 5 stored, the next number is 5 + 1 = 6; the gap at 3 and 4 is not filled.
    for (int n : {2, 5}) destinazione(n);
    dest = ApriDestinazioni(m_db, "C1");
    AggiungiDestinazione(m_db, dest, "C1", kAdesso);
    EXPECT_EQ(dest.value("NUM").toInt(), 6);
    EXPECT_EQ(dest.value("LASTUPDATE").toDateTime(), kAdesso);
    test::ScriptedPrompter boxes;
    // The first answer cancels, so that call returns false and row 6 stays. The second confirms
    // and removes it.
    boxes.expectMsgBox(ui::vbCancel, "Conferma cancellazione destinazione")
        .expectMsgBox(ui::vbOK, "Conferma cancellazione destinazione");
    EXPECT_FALSE(EliminaDestinazione(dest, boxes));
    EXPECT_TRUE(EliminaDestinazione(dest, boxes));
    EXPECT_EQ(boxes.shown().at(0).title, "Attenzione");
    EXPECT_EQ(dest.value("NUM").toInt(), 5);  // the one before
    // With 6 deleted the highest is 5 again, so 6 is given out a second time.
    AggiungiDestinazione(m_db, dest, "C1", kAdesso);
    EXPECT_EQ(dest.value("NUM").toInt(), 6);
}

TEST_F(DestinazioniTest, OneDefaultPerClient) {
    destinazione(1, true);
    destinazione(2);
    db::Recordset dest = ApriDestinazioni(m_db, "C1");
    // Stands on destination 2 while destination 1 holds the default.
    dest.moveLast();
    test::ScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, "E' già stata definita una destinazione di default.");
    // The result is the value the cell ends up with, not whether the call succeeded: false here
    // because the default was refused, false again when it is cleared below, true once it is
    // granted.
    EXPECT_FALSE(ImpostaDestinazionePredefinita(m_db, dest, true, boxes, kAdesso));
    EXPECT_FALSE(dest.value("DEFAULT").toBool());
    EXPECT_EQ(dest.value("LASTUPDATE").toDateTime(), kAdesso);  // stored, stamped
    dest.moveFirst();
    EXPECT_FALSE(ImpostaDestinazionePredefinita(m_db, dest, false, boxes, kAdesso));
    dest.moveLast();
    // Destination 1 gave up the default just above, so this request is granted with no further box
    // scripted.
    EXPECT_TRUE(ImpostaDestinazionePredefinita(m_db, dest, true, boxes, kAdesso));
}

TEST(Destinazioni, TypedDefaultCell) {
    EXPECT_TRUE(NuovoValorePredefinito("s", false));
    // A recognised answer sets the value whatever it was: 1 on a true cell stays true, where
    // turning it over would give false. The 0 on a false cell below shows the same.
    EXPECT_TRUE(NuovoValorePredefinito("1", true));
    EXPECT_FALSE(NuovoValorePredefinito("n", true));
    EXPECT_FALSE(NuovoValorePredefinito("0", false));
    EXPECT_TRUE(NuovoValorePredefinito("x", false));  // anything else turns it over
    EXPECT_FALSE(NuovoValorePredefinito("x", true));
}

TEST_F(DestinazioniTest, SearchAndOrder) {
    destinazione(1);
    m_db.execute("INSERT INTO DESTINAZ (CODCLI, NUM, RAG, LOC) VALUES ('C1', 2, 'L''Ufficio', 'Bari')");
    db::Recordset dest = ApriDestinazioni(m_db, "C1", "LOC");
    EXPECT_EQ(dest.value("NUM").toInt(), 1);  // a Null town sorts first
    // The search ignores case, accepts the beginning of the name and copes with the apostrophe:
    // l'uff finds L'Ufficio.
    EXPECT_TRUE(CercaDestinazione(dest, "l'uff", false));
    EXPECT_EQ(dest.value("NUM").toInt(), 2);
    // A search without a match leaves the cursor on the row where it stood.
    EXPECT_FALSE(CercaDestinazione(dest, "Roma", true));
    EXPECT_EQ(dest.value("NUM").toInt(), 2);
    // The order is a field name, and text that carries more than a name ends in db::Error.
    EXPECT_THROW(ApriDestinazioni(m_db, "C1", "NUM; DROP"), db::Error);
}

TEST_F(DestinazioniTest, ARefusedContactKeepsTheOldDefault) {
    contatto("Vecchio", true);
    db::Recordset rs = ApriContatti(m_db, "C1", "D");
    // Leaves the recordset on a new row that is still being edited, which is why values can be set
    // on it straight away.
    NuovoContatto(rs, "C1", "D");
    rs.setValue("PREDEFINITO", true);
    test::ScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, "Occorre inserire un settore/filiale o un nominativo.");
    // The new row has neither branch nor name. The check has to come before the old default is
    // cleared, or the refusal would leave the client with no default.
    EXPECT_FALSE(ConfermaContatto(m_db, rs, boxes, kAdesso));
    EXPECT_EQ(predefiniti(), QStringList{"Vecchio"});
    // The refused row is still being edited, so filling the missing field is enough to confirm it.
    rs.setValue("FILIALE", "Nuovo");
    EXPECT_TRUE(ConfermaContatto(m_db, rs, boxes, kAdesso));
    EXPECT_EQ(predefiniti(), QStringList{"Nuovo"});
    // Confirming the default again keeps it the default.
    rs = ApriContatti(m_db, "C1", "D");
    EXPECT_EQ(rs.value("FILIALE").toString(), "Nuovo");
    // Nothing is changed before confirming. Clearing the other defaults must not end up clearing
    // the row being saved.
    rs.edit();
    EXPECT_TRUE(ConfermaContatto(m_db, rs, boxes, kAdesso));
    EXPECT_EQ(predefiniti(), QStringList{"Nuovo"});
}

TEST_F(DestinazioniTest, DefaultContactIsCopiedIntoTheClient) {
    m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C1', 'Uno')");
    db::Recordset cliente = m_db.openRecordset("SELECT * FROM CLIENTI WHERE CODICE = 'C1'");
    db::Recordset rs = ApriContatti(m_db, "C1", "C");
    NuovoContatto(rs, "C1", "C");
    rs.setValue("NOMINATIVO", "Mario");
    rs.setValue("TEL", "0123");
    rs.setValue("PREDEFINITO", true);
    // Saving a default contact of kind C also writes NOMINATIVO to CONTATTO and TEL to TELCONT in
    // the client row, and stamps it.
    SalvaContattoCliente(rs, cliente, kAdesso);
    db::Recordset letto = m_db.openRecordset("SELECT CONTATTO, TELCONT, LASTUPDATE FROM CLIENTI");
    EXPECT_EQ(letto.value(0).toString(), "Mario");
    EXPECT_EQ(letto.value(1).toString(), "0123");
    EXPECT_EQ(letto.value(2).toDateTime(), kAdesso);
    // While the client is edited the copy waits for the client's own save.
    cliente.edit();
    rs.edit();
    rs.setValue("NOMINATIVO", "Luigi");
    SalvaContattoCliente(rs, cliente, kAdesso);
    // Drops the pending client edit and the copied name with it. Had the copy been written
    // directly, the table would now say Luigi.
    cliente.cancelUpdate();
    // The recordset was opened before the second save, so it is read again to show the current
    // row.
    letto.requery();
    EXPECT_EQ(letto.value(0).toString(), "Mario");
}

TEST_F(DestinazioniTest, DeletingAContactStandsOnTheOneBefore) {
    contatto("A", false);
    contatto("B", false);
    db::Recordset rs = ApriContatti(m_db, "C1", "D");
    test::ScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbYes, "Eliminare il contatto selezionato ?")
        .expectMsgBox(ui::vbYes, "Eliminare il contatto selezionato ?");
    EXPECT_TRUE(EliminaContatto(rs, boxes));  // the first: the new first
    EXPECT_EQ(rs.value("FILIALE").toString(), "B");
    EXPECT_TRUE(EliminaContatto(rs, boxes));
    EXPECT_EQ(rs.recordCount(), 0);
    // With no row left the call returns false; no third box is scripted, as there is nothing to
    // confirm.
    EXPECT_FALSE(EliminaContatto(rs, boxes));
}

}  // namespace
}  // namespace ordivo::masterdata
