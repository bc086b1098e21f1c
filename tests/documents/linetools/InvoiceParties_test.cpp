// The parties of the invoice: client, firm, client-firm terms, addresses, several firms and the
// products of the current price list.
#include "documents/linetools/InvoiceParties.h"

#include "documents/linetools/InvoiceNumbering.h"
#include "documents/linetools/InvoiceOpening.h"

#include "InvoiceTestArchive.h"

#include "platform/settings/ProfileFile.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

// Checks what the invoice window should change when its client, firm, destination or price list
// changes. Several of the functions answer with optionals: an empty one leaves the control alone,
// while a present empty string or -1 clears it. The fixture adds a second agent and agency, and
// terms between C1 and F1 that point to them. Tests change the archive before calling load(),
// which fills the lists from it, and state() gives an invoice in insertion mode for C1 and F1.
class PartiTest : public test::InvoiceArchiveTest {
protected:
    void SetUp() override
    {
        InvoiceArchiveTest::SetUp();
        insert("AGENZIA", {{"COD", "AG2"}, {"RAG", "Agenzia Due"}});
        insert("AGENTI", {{"CODAGE", "A2"}, {"RAGSOC", "Agente Due"}});
        insert("CLIDITT", {{"CODCLI", "C1"}, {"CODDIT", "F1"}, {"CODINT", "INT-7"},
                           {"CODAGE", "A2"}, {"COD_AGENZIA", "AG2"}, {"ID_LISTINO", "L2"}});
        // The terms name L2, which is not the first list, so moving to it can be told apart from
        // staying at the start.
        for (const char* id : {"L1", "L2"})
            insert("LISTINI", {{"ID_INTERNO", id}, {"DESCR", QString("Listino ") + id}});
    }
    // A failed ASSERT leaves load() but not the test that called it.
    void load() { ASSERT_EQ(CaricaElenchi(m_db, "C1", m_lists), ""); }
    FatturaState state()
    {
        FatturaState st;
        st.CodiceCliente = "C1";
        st.CodiceDitta = "F1";
        st.ModoInserimento = true;
        return st;
    }
    HeaderLists m_lists;
};

TEST_F(PartiTest, TheFirmProposesTheNumberAndItsOptions)
{
    // One column for each option, in the order of the expected array: -1 gives true, while 0 and
    // Null both give false.
    m_db.execute("UPDATE FORNIT SET ULTFAT='0041', SCONTILP=-1, USAPESO=0, CALC_OMAGGI=Null, "
                 "CALC_IVAFABB=-1, CALC_FABB_OMAGGI=-1");
    load();
    db::Recordset f = m_lists.ditte.clone();
    // A number box holding only a blank counts as empty, so the firm's last number is raised by
    // one with its leading zeros kept: 0041 becomes 0042.
    ProposteDitta p = AggiornaDatiDitta(m_db, false, Fattura, &f, "Ditta Uno", " ", datiIni());
    EXPECT_EQ(p.TxtNum, std::optional<QString>("0042"));
    EXPECT_EQ(p.opzioni, (std::array<bool, 5>{true, false, false, true, true}));
    EXPECT_TRUE(p.caricaListini);
    p = AggiornaDatiDitta(m_db, false, Fattura, &f, "Ditta Uno", "9", datiIni());
    EXPECT_EQ(p.TxtNum, std::nullopt);  // a typed number stays
    // Without a firm there are no options to propose and no lists to load.
    p = AggiornaDatiDitta(m_db, false, Fattura, nullptr, "", "", datiIni());
    EXPECT_FALSE(p.caricaListini);
    EXPECT_FALSE(p.opzioni.has_value());

    // With the second argument true the last number comes from the ini file and not from the firm,
    // so 7 gives 8 even with no firm chosen.
    settings::ProfileFile(datiIni()).writeString("UltProgFatAgenzia", "Num", "7");
    p = AggiornaDatiDitta(m_db, true, Fattura, nullptr, "", "9", datiIni());
    EXPECT_EQ(p.TxtNum, std::optional<QString>("8"));  // replaces what was typed
    // A pro forma takes no number from the counter, but its price lists are still loaded.
    p = AggiornaDatiDitta(m_db, true, ProForma, nullptr, "", "Pro Forma", datiIni());
    EXPECT_EQ(p.TxtNum, std::nullopt);
    EXPECT_TRUE(p.caricaListini);
}

TEST_F(PartiTest, TheTermsShowTheirAgentAgencyAndList)
{
    load();
    // Opened in order, so it stands on L1 until the call moves it to L2.
    db::Recordset dtList = m_db.openRecordset("SELECT * FROM LISTINI ORDER BY ID_INTERNO");
    FatturaState st = state();
    RelazioneCliDit r = AggiornaRelCliDit(st, m_lists, true, 2, &dtList);
    EXPECT_EQ(r.TxtCodCliDit, std::optional<QString>("INT-7"));
    ASSERT_TRUE(r.agente && r.agenzia);
    // The agent and the agency come back as positions in their lists, not as codes; moving to the
    // position shows which row was meant.
    m_lists.agenti.setAbsolutePosition(*r.agente);
    EXPECT_EQ(m_lists.agenti.value("CODAGE").toString(), "A2");
    m_lists.agenzie.setAbsolutePosition(*r.agenzia);
    EXPECT_EQ(m_lists.agenzie.value("COD").toString(), "AG2");
    EXPECT_EQ(r.listino, std::optional<QString>("L2"));
    EXPECT_EQ(dtList.value("ID_INTERNO").toString(), "L2");

    // Out of insertion mode a shown agent stays and the list is not imposed.
    st.ModoInserimento = false;
    r = AggiornaRelCliDit(st, m_lists, true, 2, &dtList);
    EXPECT_EQ(r.TxtCodCliDit, std::optional<QString>("INT-7"));
    EXPECT_FALSE(r.agente || r.agenzia || r.listino);

    // No terms: with the terms as the conditions' source the agent box is emptied.
    st = state();
    // C9 has no terms row with F1.
    st.CodiceCliente = "C9";
    r = AggiornaRelCliDit(st, m_lists, true, 2, &dtList);
    EXPECT_EQ(r.agente, std::optional<int>(-1));
    EXPECT_EQ(r.TxtCodCliDit, std::optional<QString>(""));
    // With another source of conditions, missing terms leave both boxes as they are.
    r = AggiornaRelCliDit(st, m_lists, true, 1, &dtList);
    EXPECT_FALSE(r.agente || r.TxtCodCliDit);
    st = state();
    // An invoice of several firms has no single pair of client and firm, so the terms propose
    // nothing.
    st.FatturaMultiDitta = true;
    r = AggiornaRelCliDit(st, m_lists, false, 2, &dtList);
    EXPECT_FALSE(r.agente || r.TxtCodCliDit || r.listino);
}

TEST_F(PartiTest, AFirmChosenWritesTheOnlyAgentAndItsAgency)
{
    // Removing A2 before load() leaves A1 as the only agent, which is what lets the firm's choice
    // fill it in, at position 0.
    m_db.execute("DELETE * FROM AGENTI WHERE CODAGE='A2'");
    // In FORNIT this column holds an agency code: AG2 ends up in the header's CODAGENZIA, not in
    // its CODAGE.
    m_db.execute("UPDATE FORNIT SET CODAGE='AG2'");
    load();
    // The header starts with another agent and agency, so both must be overwritten.
    insertInto(m_scratch, "FATTURE", {{"ID_KEY", 0}, {"CODAGE", "A9"}, {"CODAGENZIA", "AG1"}});
    db::Recordset h = m_scratch.openRecordset("SELECT * FROM FATTURE");
    db::Recordset f = m_lists.ditte.clone();
    const AgenteAgenziaDitta a = applicaDitta(h, m_lists, f);
    EXPECT_EQ(a.agente, std::optional<int>(0));
    ASSERT_TRUE(a.agenzia.has_value());
    // Read through a new recordset to show that the values were written to the table, not just set
    // on h.
    db::Recordset r = m_scratch.openRecordset("SELECT * FROM FATTURE");
    EXPECT_EQ(r.value("CODAGE").toString(), "A1");
    EXPECT_EQ(r.value("CODAGENZIA").toString(), "AG2");
}

TEST(Propagazione, WhatAClientOrAFirmRefreshes)
{
    // Goes through modes 0 to 5. Mode 2 depends on both parties, 3 on the client alone, 1 and 4 on
    // the firm alone. The mode is printed when a check fails.
    for (int calc = 0; calc < 6; ++calc) {
        EXPECT_EQ(propagazioneCliente(0, calc).provv, calc == 2 || calc == 3) << calc;
        EXPECT_EQ(propagazioneDitta(0, calc).provv, calc == 1 || calc == 2 || calc == 4) << calc;
    }
    EXPECT_FALSE(propagazioneCliente(0, 0).condEc);
    EXPECT_TRUE(propagazioneDitta(2, 0).condEc);
    // Source 2 and mode 4 do not fit several firms, so both go back to 0. Source 1 and mode 3 may
    // stay, and switching the box off resets no mode.
    const MultiDittaScelta m = ChkMultiDittaClick(true, 2, 4);
    EXPECT_EQ(m.CmbCondEc, std::optional<int>(0));
    EXPECT_EQ(m.CmbCalc, std::optional<int>(0));
    EXPECT_FALSE(ChkMultiDittaClick(true, 1, 3).CmbCondEc.has_value());
    EXPECT_FALSE(ChkMultiDittaClick(true, 1, 3).CmbCalc.has_value());
    EXPECT_FALSE(ChkMultiDittaClick(false, 2, 4).CmbCalc.has_value());
}

TEST_F(PartiTest, AddressesOfTheClientOrTheDestination)
{
    m_db.execute("UPDATE CLIENTI SET INDIR='Via Uno', LOC='Roma', PROV=Null");
    insert("DESTINAZ", {{"CODCLI", "C1"}, {"NUM", 1}, {"RAG", "Magazzino"}, {"IND", "Via Due"},
                        {"LOC", "Lodi"}, {"PROV", "LO"}});
    load();
    db::Recordset dest = m_db.openRecordset("SELECT * FROM DESTINAZ");
    FatturaState st = state();
    // False asks for the client's own address: the null province becomes empty text and the
    // destination box shows the client's name.
    Indirizzo i = AggiornaIndirizzi(st, false, &dest, &m_lists.clienti);
    EXPECT_EQ(i.LInd, "Via Uno");
    EXPECT_EQ(i.LPr, "");
    EXPECT_EQ(i.DbCmbDest, "Cliente Uno");
    i = AggiornaIndirizzi(st, true, &dest, &m_lists.clienti);
    EXPECT_EQ(i.LLoc, "Lodi");
    EXPECT_EQ(i.DbCmbDest, "Magazzino");
    // Moves past the only destination. With no current row the answer is to remove the
    // destination.
    dest.moveNext();
    EXPECT_TRUE(AggiornaIndirizzi(st, true, &dest, &m_lists.clienti).togliDest);
    // While the destination is being positioned the address is left unchanged, even though the
    // recordset still stands past its end.
    st.PosizionamentoDestinazione = true;
    EXPECT_TRUE(AggiornaIndirizzi(st, true, &dest, &m_lists.clienti).invariato);
    // Without a client code the address is blank, although the client list is still loaded.
    st.CodiceCliente.clear();
    i = AggiornaIndirizzi(st, false, &dest, &m_lists.clienti);
    EXPECT_EQ(i.LInd, "");
    EXPECT_EQ(i.DbCmbDest, "");
}

TEST_F(PartiTest, TheCurrentListsProductsFollowTheFirm)
{
    load();
    db::Recordset dtList = m_db.openRecordset("SELECT * FROM LISTINI ORDER BY ID_INTERNO");
    db::Recordset f = m_lists.ditte.clone();
    FatturaState st = state();
    // Moves made while the invoice is loading must not bring up products; the same call works once
    // the flag is off.
    st.InCaricamento = true;
    EXPECT_FALSE(DtListReposition(st, dtList, &f).has_value());
    st.InCaricamento = false;
    std::optional<RsListino> l = DtListReposition(st, dtList, &f);
    ASSERT_TRUE(l.has_value());
    EXPECT_EQ(l->idListino, "L1");
    EXPECT_EQ(l->ditta, "F1");
    EXPECT_FALSE(l->multiDitta);
    st.FatturaMultiDitta = true;
    EXPECT_TRUE(DtListReposition(st, dtList, &f)->multiDitta);
    dtList.moveLast();
    // Past the last row there is no current list, hence no products.
    dtList.moveNext();
    EXPECT_FALSE(DtListReposition(st, dtList, &f).has_value());
}

TEST_F(PartiTest, TheClientsCurrencyAndHistory)
{
    m_db.execute("UPDATE CLIENTI SET VALUTA='USD'");
    insert("STORCLI", {{"CODCLI", "C1"}, {"CODPRO", "P1"}});
    // Another client's history for the same product, which must not be counted.
    insert("STORCLI", {{"CODCLI", "C2"}, {"CODPRO", "P1"}});
    load();
    DatiCliente d = AggiornaDatiCli(m_db, m_lists.clienti);
    EXPECT_EQ(d.valuta, "USD");
    EXPECT_EQ(d.RsStorCli.recordCount(), 1);
}

}  // namespace
}  // namespace ordivo::documents
