#include "masterdata/products/ProdLogicElenco.h"

#include "masterdata/products/ProdLogic.h"
#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/TestBackend.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

namespace ordivo::masterdata {
namespace {

// More rows than the list reads at once, with the keys a real archive has: one code under two
// firms, repeated descriptions, Null sort fields, letters in either case.
constexpr int kProdotti = 700;

class ProdLogicElencoTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        db::Transaction tx(m_db);
        for (int i = 0; i < kProdotti; ++i) {
            const QString codice = QStringLiteral("P%1").arg(i % 650, 4, 10, QChar(u'0'));
            const QString ditta = i < 650 ? QStringLiteral("D%1").arg(i % 7) : QStringLiteral("DX");
            const QVariant descr = i % 97 == 0
                ? QVariant()
                : QVariant(QStringLiteral("%1 art %2").arg(i % 3 ? "vite" : "Dado").arg(i % 40));
            const QVariant linea = i % 5 == 0 ? QVariant() : QVariant(QStringLiteral("L%1").arg(i % 4));
            const QVariant codCli = i % 3 == 0 ? QVariant() : QVariant(QStringLiteral("c%1").arg(i % 90));
            m_db.execute("INSERT INTO PRODOTTI (CODICE, FORNITORE, DESCR, LINEA, COD_CLIENTE, "
                         "COD_AGENTE) VALUES (?, ?, ?, ?, ?, ?)",
                         db::ExecuteMode::FailOnError,
                         {codice, ditta, descr, linea, codCli, QStringLiteral("a%1").arg(i % 11)});
        }
        tx.commit();
    }

    static QStringList chiavi(db::Recordset& rs) {
        QStringList out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << rs.value("CODICE").toString() + u'/' + rs.value("FORNITORE").toString();
        return out;
    }
    // The sort's fields of every row: what the order decides (a server orders ties as it likes).
    static QStringList ordinati(db::Recordset& rs, int sort) {
        QStringList out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            QStringList v;
            for (const QString& c : ColonneOrdinamento(sort)) v << rs.value(c).toString().toUpper();
            out << v.join(u'|');
        }
        return out;
    }
    static QString chiave(const db::Recordset& rs) {
        return rs.value("CODICE").toString() + u'/' + rs.value("FORNITORE").toString();
    }
};

// Every sort gives the rows of the whole read, in its order; the count comes before any row and
// the last row is reached straight from the first.
TEST_F(ProdLogicElencoTest, PagedListKeepsEveryRowInOrder) {
    for (int sort = 0; sort < kNumeroOrdinamenti; ++sort) {
        SCOPED_TRACE(sort);
        db::Recordset tutti = m_db.openRecordset(QueryProdotti(sort));
        db::Recordset elenco = ApriProdotti(m_db, sort);
        ASSERT_EQ(elenco.recordCount(), kProdotti);
        EXPECT_EQ(elenco.absolutePosition(), 0);
        elenco.moveLast();
        EXPECT_EQ(elenco.absolutePosition(), kProdotti - 1);
        const QString ultima = chiave(elenco);
        EXPECT_EQ(ordinati(elenco, sort), ordinati(tutti, sort));
        elenco.moveLast();
        EXPECT_EQ(chiave(elenco), ultima);  // the same last row, read with its page or in turn
        QStringList a = chiavi(elenco), b = chiavi(tutti);
        if (!test::archivesOnServer()) { EXPECT_EQ(a, b); }
        a.sort();
        b.sort();
        EXPECT_EQ(a, b);
    }
}

// The finds through the order land where walking every row of the same list lands, from anywhere in the list,
// across ties, Nulls and the wrap to the top.
TEST_F(ProdLogicElencoTest, FindsLandWhereTheWalkLands) {
    struct Case { const char* id; int sort; QString modello; };
    const Case cases[] = {
        {"code_prefix", 0, ModelloRicerca("P06", 0)},
        {"code_letter", 0, ModelloLettera(u'p')},
        {"code_missing", 0, ModelloRicerca("Q", 0)},
        {"client_code_prefix", 1, ModelloRicerca("C8", 1)},
        {"agent_code", 2, ModelloRicerca("a1", 2)},
        {"firm_composite_order", 3, ModelloRicerca("D3", 3)},
        {"firm_last", 3, ModelloLettera(u'D')},
        {"description_word", 4, ModelloRicerca("art 3", 4)},
        {"description_letter_case", 4, ModelloLettera(u'd')},
        {"description_rare", 4, ModelloRicerca("Dado art 39", 4)},
        {"line_nulls_first", 5, ModelloRicerca("L2", 5)},
    };
    const int partenze[] = {0, 1, 255, 256, 300, 511, 512, 640, kProdotti - 1};
    for (const Case& c : cases) {
        for (const int da : partenze) {
            SCOPED_TRACE(std::string(c.id) + " from " + std::to_string(da));
            db::Recordset tutti = ApriProdotti(m_db, c.sort);
            tutti.setAbsolutePosition(da);
            const bool atteso = CercaDalCorrente(tutti, CampoOrdinamento(c.sort), c.modello);
            db::Recordset elenco = ApriProdotti(m_db, c.sort);
            elenco.setAbsolutePosition(da);
            EXPECT_EQ(CercaNellOrdine(m_db, c.sort, elenco, c.modello), atteso);
            EXPECT_EQ(elenco.absolutePosition(), tutti.absolutePosition());
            EXPECT_EQ(chiave(elenco), chiave(tutti));
        }
    }
}

TEST_F(ProdLogicElencoTest, OpeningLandsWhereTheWalkLands) {
    struct Case { const char* id; int sort; QString cdPro, cdDitta; };
    const Case cases[] = {
        {"firm_first_product", 3, "", "D4"},
        {"code_in_second_firm", 0, "p0003", "DX"},
        {"code_by_description", 4, "P0640", "D3"},
        {"unknown_code", 0, "X99", "D1"},
        {"firm_without_products", 3, "", "D9"},
        {"main_menu", 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        db::Recordset tutti = ApriProdotti(m_db, c.sort);
        const bool atteso = PosizionaApertura(tutti, c.cdPro, c.cdDitta);
        db::Recordset elenco = ApriProdotti(m_db, c.sort);
        EXPECT_EQ(PosizionaNellOrdine(m_db, c.sort, elenco, c.cdPro, c.cdDitta), atteso);
        EXPECT_EQ(elenco.absolutePosition(), tutti.absolutePosition());
    }
}

}  // namespace
}  // namespace ordivo::masterdata
