/*
 * Exercises the rules behind the product card without any window: sort queries and captions,
 * searches, the opening position, required fields, duplicate keys, link kinds and automatic codes.
 * The tests run tables of cases, several of them on an archive seeded with four products whose
 * order differs between code, firm and description. Searches and opening positions move the
 * recordset they are given, so every such case opens a fresh one; the other functions return a
 * value or, for a taken key, throw.
 */
#include "masterdata/products/ProdLogic.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QUrl>

namespace ordivo::masterdata {
namespace {

class ProdLogicTest : public test::ArchiveTest {
protected:
    void add(const QString& codice, const QString& ditta, const QString& descr) {
        m_db.execute("INSERT INTO PRODOTTI (CODICE, FORNITORE, DESCR) VALUES (?, ?, ?)",
                     db::ExecuteMode::FailOnError, {codice, ditta, descr});
    }
    db::Recordset open(int sort) { return m_db.openRecordset(QueryProdotti(sort)); }
    // By code the rows run A10, B20, C30, D40; by description B20, C30, D40, A10; by firm B20,
    // C30, A10, D40. The row numbers expected below follow from these orders.
    void seedFour() {
        add("A10", "D2", "Vite zincata");
        add("B20", "D1", "Bullone");
        add("C30", "D1", "Dado cieco");
        add("D40", "D3", "Rondella zincata");
    }
};

TEST_F(ProdLogicTest, SortsGiveTheirQueriesAndCaptions) {
    struct Case { int index; const char* field; const char* query; const char* caption; };
    const Case cases[] = {
        {0, "CODICE", "SELECT * FROM PRODOTTI ORDER BY CODICE", "Prodotti ordinati per Codice"},
        {2, "COD_AGENTE", "SELECT * FROM PRODOTTI ORDER BY COD_AGENTE",
         "Prodotti ordinati per Codice Rif.Age."},
        {3, "FORNITORE", "SELECT * FROM PRODOTTI ORDER BY FORNITORE,CODICE",
         "Prodotti ordinati per Cod. Fornitore"},
        {5, "LINEA", "SELECT * FROM PRODOTTI ORDER BY LINEA,CODICE",
         "Prodotti ordinati per Cod. Linea"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(CampoOrdinamento(c.index), c.field);
        EXPECT_EQ(QueryProdotti(c.index), c.query);
        EXPECT_EQ(TitoloProdotti(c.index, false), c.caption);
    }
    // The flag turns the caption of sort 2 into Articolo, as the card shows it when SettoreTessile
    // is on; sort 4 reads Descrizione with the flag set.
    EXPECT_EQ(VoceOrdinamento(2, true), "Articolo");
    EXPECT_EQ(VoceOrdinamento(4, true), "Descrizione");
}

// Finds start after the current product, wrap to the top and leave the cursor alone on a miss.
TEST_F(ProdLogicTest, SearchAndLettersWrapAndMiss) {
    seedFour();
    struct Case {
        const char* id; int sort; int from; QString pattern; int expected;  // -1: not found
    };
    const Case cases[] = {
        {"word_inside_description", 4, 0, ModelloRicerca("zinc", 4), 2},  // "Rondella zincata"
        {"wraps_to_first_match", 4, 3, ModelloRicerca("zinc", 4), 2},     // only itself left
        {"wraps_before_current", 4, 2, ModelloRicerca("bull", 4), 0},
        {"code_begins_with", 0, 0, ModelloRicerca("C3", 0), 2},
        {"code_middle_not_found", 0, 0, ModelloRicerca("30", 0), -1},
        {"letter_matches_beginning", 4, 0, ModelloLettera(u'R'), 2},
        {"letter_not_inside", 4, 0, ModelloLettera(u'Z'), -1},
        {"nothing_found", 4, 1, ModelloRicerca("perno", 4), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        db::Recordset rs = open(c.sort);
        rs.setAbsolutePosition(c.from);
        // From row 2 a search for bull sees row 3, wraps and stops at row 0; from row 3 zinc has
        // no row after it and wraps to row 2. A code search matches the beginning, a description
        // search matches anywhere, and a letter matches the beginning of a description.
        const bool found = CercaDalCorrente(rs, CampoOrdinamento(c.sort), c.pattern);
        EXPECT_EQ(found, c.expected >= 0);
        EXPECT_EQ(rs.absolutePosition(), c.expected >= 0 ? c.expected : c.from);
    }
}

TEST_F(ProdLogicTest, OpeningPositions) {
    seedFour();
    struct Case { const char* id; QString cdPro, cdDitta; bool positioned; QString code; };
    const Case cases[] = {
        {"main_menu", "", "", false, "A10"},
        {"firm_first_product", "", "D1", true, "B20"},
        {"firm_and_code", "c30", "D1", true, "C30"},
        {"unknown_code", "X99", "D1", true, "B20"},  // first product of the sort
        {"firm_without_products", "", "D9", true, "B20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A firm without a code opens the firm sort (3), where the firm's first product can be
        // found; the other cases use the code sort (0).
        db::Recordset rs = open(c.cdDitta.isEmpty() || !c.cdPro.isEmpty() ? 0 : 3);
        // The result says whether a product or firm was asked for, not whether it was found: X99
        // and D9 give true and end on the first row.
        EXPECT_EQ(PosizionaApertura(rs, c.cdPro, c.cdDitta), c.positioned);
        if (c.id == std::string("unknown_code")) EXPECT_EQ(rs.absolutePosition(), 0);
        else EXPECT_EQ(rs.value("CODICE").toString(), c.code);
    }
}

TEST_F(ProdLogicTest, ValidationKeepsItsOrder) {
    struct Case { const char* id; CampiObbligatori campi; std::optional<CampoNonValido> campo; };
    const Case cases[] = {
        {"blank_code_first", {"   ", "", ""}, CampoNonValido::Codice},
        {"description", {"A1", " ", "Ditta"}, CampoNonValido::Descrizione},
        {"firm", {"A1", "Vite", ""}, CampoNonValido::Ditta},
        {"complete", {"A1", "Vite", "Ditta"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // With all three fields blank the code is reported, because the checks run code,
        // description, firm and the first failure wins.
        const auto errore = ValidaDati(c.campi);
        // Stops the test on a mismatch, since the lines below dereference c.campo on the strength
        // of errore alone.
        ASSERT_EQ(errore.has_value(), c.campo.has_value());
        if (errore) {
            EXPECT_EQ(errore->campo, *c.campo);
            EXPECT_TRUE(errore->messaggio.startsWith("Errore di inserimento.\r"));
        }
    }
    EXPECT_EQ(ValidaDati({" ", "", ""})->messaggio,
              "Errore di inserimento.\rCodice prodotto non valido.");
}

TEST_F(ProdLogicTest, DuplicateCodeAndFirmIsRefused) {
    seedFour();
    struct Case { const char* id; QString code, firm, savedCode, savedFirm; bool duplicate; };
    const Case cases[] = {
        {"new_taken", "b20", "D1", "", "", true},
        {"new_other_firm", "B20", "D2", "", "", false},
        {"edit_unchanged", "B20", "D1", "B20", "D1", false},
        {"edit_onto_another", "C30", "D1", "B20", "D1", true},
        {"edit_moves_firm", "B20", "D3", "B20", "D1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        try {
            // Empty saved values mean a new product. An edit passes the key it started from, so
            // B20 with D1 kept as it is does not clash with itself; b20 does clash with B20, as
            // case is ignored.
            VerificaCodiceLibero(m_db, c.code, c.firm, c.savedCode, c.savedFirm);
            EXPECT_FALSE(c.duplicate);
        } catch (const db::Error& e) {
            EXPECT_TRUE(c.duplicate);
            EXPECT_EQ(e.number(), db::err::DuplicateKey);
        }
    }
}

// A link goes to the desktop as an address or an existing file, never as a command line.
TEST_F(ProdLogicTest, LinksAreAddressesOrFilesOnly) {
    const QString file = m_dir.path() + "/scheda.pdf";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    struct Case { const char* id; QString link; TipoLink kind; };
    const Case cases[] = {
        {"web", "https://example.com/p?id=1", TipoLink::Indirizzo},
        {"www", "www.example.com", TipoLink::Indirizzo},
        {"file", file, TipoLink::File},
        {"file_url", QUrl::fromLocalFile(file).toString(), TipoLink::File},
        {"missing_file", m_dir.path() + "/nessuno.pdf", TipoLink::Rifiutato},
        {"command", "calc.exe & del *.*", TipoLink::Rifiutato},
        {"other_scheme", "javascript:alert(1)", TipoLink::Rifiutato},
        {"empty", "  ", TipoLink::Rifiutato},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(ClassificaLink(c.link), c.kind);
    }
}

TEST_F(ProdLogicTest, AutomaticCodeCountsAsNumbersOverAllFirms) {
    struct Case { const char* id; QStringList codes; const char* expected; };
    const Case cases[] = {
        {"empty_table", {}, "00000001"},
        {"nine_and_ten", {"9", "10"}, "11"},
        {"padded", {"00000041", "00000007"}, "00000042"},
        {"prefixed", {"ART9", "ART10", "ZZ"}, "ART11"},
        {"no_number_anywhere", {"AB", "XY"}, "XY000001"},  // the last in text order
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Emptied for each case, or codes left by an earlier one would take part in the count.
        m_db.execute("DELETE FROM PRODOTTI");
        int firm = 0;
        // Codes go to different firms, D1, D2 and on, to show that the highest is taken over the
        // whole table. Compared as text, 9 would beat 10 and the answer would be 10, not 11.
        for (const QString& code : c.codes) add(code, QString("D%1").arg(++firm), "x");
        EXPECT_EQ(CodiceAutomatico(m_db), c.expected);
    }
}

}  // namespace
}  // namespace ordivo::masterdata
