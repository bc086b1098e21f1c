// The checks between the mailing wizard's pages and the fax sender's defaults, on a real
// archive and its scratch database.
#include "correspondence/FTesti_ClientiLogicOpzioni.h"

#include "correspondence/FTesti_ClientiLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace ordivo::correspondence {
namespace {

const QString kOrdine = QStringLiteral("SELECT * FROM VOZIVURICA ORDER BY RAGIONE_SOCIALE ASC,EXTRA1");

class FTesti_ControlliTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        m_lavoro = db::Database::open(scratchFile());
        m_lavoro.execute("DELETE FROM VOZIVURICA");
    }
    void aggiungi(const QString& codice, const QString& nome, const QVariant& fax,
                  const QVariant& email = {}, const QVariant& extra1 = {}) {
        m_lavoro.execute("INSERT INTO VOZIVURICA (CODICE, RAGIONE_SOCIALE, FAX, EMAIL, EXTRA1) "
                         "VALUES (?, ?, ?, ?, ?)",
                         db::ExecuteMode::FailOnError, {codice, nome, fax, email, extra1});
    }
    int righe() {
        return m_lavoro.openRecordset("SELECT COUNT(*) FROM VOZIVURICA").value(0).toInt();
    }
    bool controlla(int tipo) { return ControllaDestinatari(m_prompter, m_lavoro, tipo, kOrdine); }

    db::Database m_lavoro;
    test::ScriptedPrompter m_prompter;
};

TEST_F(FTesti_ControlliTest, FaxBatchWithoutSomeNumbers) {
    for (int i = 0; i < 10; ++i) {
        const QVariant fax = i < 7 ? QVariant("06 " + QString::number(i))
                                   : (i == 7 ? QVariant(QString()) : QVariant());
        aggiungi("C" + QString::number(i), "Cliente " + QString::number(i), fax);
    }
    m_prompter.expectMsgBox(ui::vbNo, "Attenzione, il numero di fax non è impostato su tutti");
    EXPECT_FALSE(controlla(kInvioFax));
    EXPECT_EQ(righe(), 10);
    m_prompter.expectMsgBox(ui::vbYes, "questi verranno eliminati. Proseguire ?");
    EXPECT_TRUE(controlla(kInvioFax));
    EXPECT_EQ(righe(), 7);
}

TEST_F(FTesti_ControlliTest, NoRecipientWithTheAddress) {
    aggiungi("C1", "Rossi", QVariant(), "");
    aggiungi("C2", "Bianchi", "06 1");
    m_prompter.expectMsgBox(ui::vbOK, "Impossibile proseguire: l'indirizzo E-mail non è valido "
                                      "su nessuno dei destinatari selezionati.");
    EXPECT_FALSE(controlla(kInvioMail));
    EXPECT_EQ(righe(), 2);
}

TEST_F(FTesti_ControlliTest, EmptyListStops) {
    m_prompter.expectMsgBox(ui::vbOK, "Nessun destinatario selezionato.");
    EXPECT_FALSE(controlla(kInvioFile));
}

TEST_F(FTesti_ControlliTest, DuplicatesRemovedKeepingTheFirst) {
    aggiungi("C1", "Rossi", {}, "a@x.it");
    aggiungi("C1", "Rossi bis", {}, "b@x.it", "");  // an empty EXTRA1 is the client too
    aggiungi("C1", "Anna", {}, "anna@x.it", "7");
    aggiungi("C2", "Bianchi", {}, "c@x.it");
    m_prompter.expectMsgBox(ui::vbYes, "Attenzione esistono destinatari duplicati, si desidera "
                                       "eliminarli ?");
    EXPECT_TRUE(controlla(kInvioMail));
    db::Recordset rs = m_lavoro.openRecordset("SELECT RAGIONE_SOCIALE FROM VOZIVURICA ORDER BY RAGIONE_SOCIALE");
    QStringList nomi;
    for (; !rs.eof(); rs.moveNext()) nomi << rs.value(0).toString();
    EXPECT_EQ(nomi, QStringList({"Anna", "Bianchi", "Rossi"}));
}

TEST_F(FTesti_ControlliTest, FilesAndPrintPassWhateverTheRows) {
    aggiungi("C1", "Rossi", {});
    aggiungi("C1", "Rossi", {});
    EXPECT_TRUE(controlla(kInvioFile));
    EXPECT_TRUE(controlla(kInvioStampa));
    EXPECT_EQ(righe(), 2);
}

TEST_F(FTesti_ControlliTest, FaxSenderFromTheAgency) {
    m_db.execute("DELETE FROM AGENZIA");
    EXPECT_FALSE(CaricaDatiMittenteFax(m_db, QTime(9, 5)).has_value());
    m_db.execute("INSERT INTO AGENZIA (COD, RAG, IND, CAP, LOC, PR, TEL, FAX) VALUES "
                 "('0001', 'Agenzia Prima', 'Via Roma 1', '00100', 'Roma', 'RM', '06 1', '06 2')");
    const auto m = CaricaDatiMittenteFax(m_db, QTime(9, 5));
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->ragioneSociale, "Agenzia Prima");
    EXPECT_EQ(m->indirizzo, "Via Roma 1\r\n00100 Roma RM");
    EXPECT_EQ(m->idst, "06 2");
    EXPECT_EQ(m->email, "");
    EXPECT_EQ(m->oraInvio, "09:05");
}

TEST(FTesti_Controlli, MailOptions) {
    test::ScriptedPrompter p;
    p.expectMsgBox(ui::vbOK, "Attenzione !!!\n\nOccorre specificare  l'oggetto del messaggio");
    EXPECT_FALSE(ControllaOpzioniMail(p, "", true, "lettera.txt"));
    p.expectMsgBox(ui::vbOK, "Occorre specificare  il nome dell'allegato");
    EXPECT_FALSE(ControllaOpzioniMail(p, "Offerta", true, ""));
    EXPECT_TRUE(ControllaOpzioniMail(p, "Offerta", false, ""));
}

TEST(FTesti_Controlli, FolderCheck) {
    test::TempFolder dir;
    QFile f(dir.file("elenco.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    test::ScriptedPrompter p;
    EXPECT_TRUE(ControllaCartella(p, dir.path()));
    EXPECT_TRUE(ControllaCartella(p, dir.file("elenco.txt")));
    p.expectMsgBox(ui::vbOK, "La cartella specificata non è valida.");
    EXPECT_FALSE(ControllaCartella(p, dir.file("manca")));
    p.expectMsgBox(ui::vbOK, "La cartella specificata non è valida.");
    EXPECT_FALSE(ControllaCartella(p, ""));
}

}  // namespace
}  // namespace ordivo::correspondence
