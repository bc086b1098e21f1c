// Firm labels: the rows written for copies, contacts and ranges, and the bounds kept in order.
#include "statistics/sales/FEtichFornLogic.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/RigaTabella.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

namespace ordivo::statistics {
namespace {

// Fixture for the label rows. It fills firms and contacts in the archive; etichette then has
// PreparaDatiEtichette write the labels to the scratch file and reads them back as short strings
// that a table of cases can compare.
class FirmLabels : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        for (const char* t : {"FORNIT", "CONTATTI_DITTE"})
            m_db.execute(QStringLiteral("DELETE * FROM ") + QString::fromLatin1(t));
        // The names cover an apostrophe, a plain name, an accented initial and an empty name, for
        // quoting, ordering and range checks.
        ditta("F1", "Dell'Acqua", "MI");
        ditta("F2", "Alfa", "TO");
        ditta("F3", "\u00C8lite", "RM");
        ditta("F4", "", "");  // no name: outside any range of names
        // Contacts go in out of name order and only Bianchi is the default, so sorting and the
        // default filter both show in the result.
        contatto("F1", "D", "Rossi", false);
        contatto("F1", "D", "Bianchi", true);
        contatto("F1", "D", "Verdi", false);
        contatto("F2", "C", "Cliente Neri", true);  // a client contact under the same code
    }
    void ditta(const char* cod, const char* nome, const char* prov)
    {
        test::RigaTabella(m_db, "FORNIT", {{"COD", cod}, {"RAGSOC", QString::fromUtf8(nome)},
                                           {"PROV", prov}});
    }
    void contatto(const char* ditta, const char* tipo, const char* nome, bool predefinito)
    {
        test::RigaTabella(m_db, "CONTATTI_DITTE", {{"COD_DITTA", ditta}, {"TIPO", tipo},
                                                   {"NOMINATIVO", nome},
                                                   {"PREDEFINITO", predefinito}});
    }
    // CONFIG in the order written, as "code:contact".
    QStringList etichette(const SceltaEtichForn& s)
    {
        // Each case writes to the same scratch file, so a call has to replace the earlier rows or
        // a case would also see those of the one before.
        PreparaDatiEtichette(m_db, scratchFile(), s);
        db::Database stampe = db::Database::open(scratchFile());
        // No ORDER BY: the order in which the labels were written is part of what the cases
        // compare.
        db::Recordset rs = stampe.openRecordset("SELECT TITOLO, TESTO1 FROM CONFIG",
                                                db::RecordsetType::Snapshot);
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << rs.value("TITOLO").toString() + u':' + rs.value("TESTO1").toString();
        return out;
    }
};

TEST_F(FirmLabels, CopiesContactsAndRanges)
{
    struct Caso {
        const char* nome;
        SceltaEtichForn scelta;
        QStringList righe;
    };
    // Builds a choice from plain literals. Copies stay text, as typed, so the cases can pass "abc"
    // or "2,5"; the range is on the firm's name unless another field is given.
    const auto scelta = [](const char* da, const char* a, const char* copie, bool contatti,
                           bool predefiniti, const char* campo = "RAGSOC") {
        SceltaEtichForn s;
        s.campo = QString::fromLatin1(campo);
        s.da = QString::fromUtf8(da);
        s.a = QString::fromUtf8(a);
        s.copie = QString::fromLatin1(copie);
        s.contatti = contatti;
        s.predefiniti = predefiniti;
        return s;
    };
    // In "contacts" the range takes in F2 and F1. F2 has no contact of type "D", so it gets a
    // label with no contact: 2 copies for it plus 2 for each of F1's three contacts make 8 rows.
    // With defaults only, F2 drops out. On the province, "TO" sorts after "RM" and the empty one
    // before "MI", which leaves F1 and F3.
    const Caso casi[] = {
        // Both bounds empty: every firm, the accented and the nameless one included, by name.
        {"all firms", scelta("", "", "1", false, false), {"F4:", "F2:", "F1:", "F3:"}},
        {"two copies", scelta("Alfa", "Alfa", "2", false, false), {"F2:", "F2:"}},
        {"apostrophe", scelta("Dell'Acqua", "Dell'Acqua", "1", false, false), {"F1:"}},
        {"contacts",
         scelta("Alfa", "Dell'Acqua", "2", true, false),
         {"F2:", "F2:", "F1:Bianchi", "F1:Bianchi", "F1:Rossi", "F1:Rossi", "F1:Verdi",
          "F1:Verdi"}},
        {"default contact only", scelta("Alfa", "Dell'Acqua", "1", true, true), {"F1:Bianchi"}},
        {"no copies", scelta("", "", "0", false, false), {}},
        {"copies not a number", scelta("Alfa", "Alfa", "abc", false, false), {"F2:"}},
        {"copies rounded half to even", scelta("Alfa", "Alfa", "2,5", false, false), {"F2:", "F2:"}},
        {"range on the province", scelta("MI", "RM", "1", false, false, "PROV"), {"F1:", "F3:"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(etichette(c.scelta), c.righe);
    }
}

// The flag says which bound was just changed, true for the lower and false for the upper; the
// other one gives way when they cross.
TEST(FirmLabelBounds, TheLowerNeverPassesTheUpper)
{
    using P = std::pair<QString, QString>;
    EXPECT_EQ(LimitiOrdinati("B", "", true), P("B", "B"));   // typed lower copied up
    EXPECT_EQ(LimitiOrdinati("B", "", false), P("", ""));    // upper emptied: lower too
    EXPECT_EQ(LimitiOrdinati("A", "C", true), P("A", "C"));
    // "a" has code 97 and "B" 66, so the lower is past the upper and the upper is raised to "a".
    EXPECT_EQ(LimitiOrdinati("a", "B", true), P("a", "a"));  // by character codes
    // Here the upper was changed, so the lower "C" comes down to "B".
    EXPECT_EQ(LimitiOrdinati("C", "B", false), P("B", "B"));
}

}  // namespace
}  // namespace ordivo::statistics
