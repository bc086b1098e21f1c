/*
 * Checks the rules for payment methods without a window: validation, tidying of the typed boxes,
 * and the trip to the archive and back. Data starts in valida, passes through ControllaDati, which
 * both judges and changes it, and in the archive test goes on to ScriviModalita and returns
 * through LeggiModalita. Numbers stay text until they are written, which is why the cases can hold
 * counts and days that are not numbers.
 */
#include "masterdata/clients/ModpagLogic.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

namespace ordivo::masterdata {
namespace {

// Builds a method that passes the checks unless the count or the days spoil it. Days fill SC from
// index 0 with no bounds check, so a caller must not pass more than SC holds; the longest list
// here has 12.
DatiModpag valida(const QString& conteggio, std::initializer_list<const char*> giorni) {
    DatiModpag d = NuovaModalita();
    d.COD = "30";
    d.DES = "30 gg";
    d.NSCA = conteggio;
    int i = 0;
    for (const char* g : giorni) d.SC[i++] = QString::fromLatin1(g);
    return d;
}

// One refusal or acceptance. motivo leaves out the heading common to the messages and is not read
// when ok is true; scadenza counts from 1, with 0 meaning that no single day is to blame.
struct Caso {
    const char* nome;
    DatiModpag dati;
    bool ok;
    const char* motivo;
    CampoModpag campo;
    int scadenza;
};

TEST(ModpagLogicTest, ControllaDatiInItsOrder) {
    DatiModpag senzaCodice = valida("1", {"30"});
    senzaCodice.COD = "  ";
    DatiModpag senzaDescrizione = valida("1", {"30"});
    senzaDescrizione.DES = "";
    // Days may repeat but not fall: 30, 30 passes, while 60, 30 is refused and blames the second.
    // The count must be a number from 1 to 12, so 0, 13 and x all end in the same message.
    const Caso casi[] = {
        {"no code", senzaCodice, false, "Codice nullo", CampoModpag::Codice, 0},
        {"no description", senzaDescrizione, false, "Descrizione nulla", CampoModpag::Descrizione, 0},
        {"count 0", valida("0", {"30"}), false, "Numero scadenze non valido", CampoModpag::NumeroScadenze, 0},
        {"count 13", valida("13", {"30"}), false, "Numero scadenze non valido", CampoModpag::NumeroScadenze, 0},
        {"count x", valida("x", {"30"}), false, "Numero scadenze non valido", CampoModpag::NumeroScadenze, 0},
        {"count 12", valida("12", {"30", "30", "60", "90", "90", "120", "150", "180", "210", "240", "270", "300"}), true, "", CampoModpag::Nessuno, 0},
        {"equal days", valida("2", {"30", "30"}), true, "", CampoModpag::Nessuno, 0},
        {"falling days", valida("2", {"60", "30"}), false, "Successione giorni non valida", CampoModpag::Giorni, 2},
        {"first day 0", valida("1", {"0"}), false, "Giorni non validi, è necessario un valore maggiore di 0", CampoModpag::Giorni, 1},
        {"day not a number", valida("2", {"30", "a"}), false, "Giorni non validi, è necessario un valore maggiore di 0", CampoModpag::Giorni, 2},
    };
    // Taken by value because ControllaDati tidies its argument in place, while the table is const.
    for (Caso c : casi) {
        SCOPED_TRACE(c.nome);
        const EsitoControllo e = ControllaDati(c.dati);
        EXPECT_EQ(e.ok, c.ok);
        EXPECT_EQ(e.campo, c.campo);
        EXPECT_EQ(e.scadenza, c.scadenza);
        if (!c.ok) {
            EXPECT_EQ(e.messaggio, QStringLiteral("Errore di inserimento:\r") + QString::fromUtf8(c.motivo));
        }
    }
}

TEST(ModpagLogicTest, BoxesAreTidiedEvenWhenRefused) {
    DatiModpag d = valida("2", {"30", "60", "90", "120", "5"});
    d.Scf = "";
    d.GG_EXTRA = "abc";
    ASSERT_TRUE(ControllaDati(d).ok);
    // With a count of 2 the boxes from index 2 on are zeroed: 90, 120 and 5 are all dropped. The
    // final 5 would break the rising order, but days beyond the count are not judged.
    EXPECT_EQ(d.SC[2], "0");
    EXPECT_EQ(d.SC[4], "0");
    EXPECT_EQ(d.SC[11], "0");
    EXPECT_EQ(d.Scf, "0");
    EXPECT_EQ(d.GG_EXTRA, "0");

    // The missing description stops the check, yet the two empty boxes already read 0 afterwards:
    // tidying them does not wait for a positive verdict.
    DatiModpag rifiutata = valida("2", {"30"});
    rifiutata.DES.clear();
    rifiutata.Scf.clear();
    rifiutata.GG_EXTRA.clear();
    EXPECT_FALSE(ControllaDati(rifiutata).ok);
    EXPECT_EQ(rifiutata.Scf, "0");
    EXPECT_EQ(rifiutata.GG_EXTRA, "0");
}

class ModpagArchiveTest : public test::ArchiveTest {};

TEST_F(ModpagArchiveTest, CountTwoStoresZerosBeyondAndDuplicateIsNamed) {
    DatiModpag d = valida("2", {"30", "60", "90", "120"});
    d.IVANT = false;
    d.PRIMA_SOLO_IVA = true;  // offered only with IVANT
    d.Scf = "2,5";
    // Comes before the write because it changes d: 90 and 120, beyond the count of 2, become 0
    // here.
    ASSERT_TRUE(ControllaDati(d).ok);
    db::Recordset rs = m_db.openRecordset(kSqlModpag);
    rs.addNew();
    ScriviModalita(rs, d);
    rs.update();
    db::Recordset letto = m_db.openRecordset(kSqlModpag, db::RecordsetType::Snapshot);
    ASSERT_FALSE(letto.eof());
    EXPECT_EQ(letto.value("SC2").toInt(), 60);
    EXPECT_EQ(letto.value("SC3").toInt(), 0);
    // Unused days are stored as a real 0. The separate Null check is needed because toInt() turns
    // a Null into 0 as well.
    EXPECT_FALSE(letto.value("SC12").isNull());
    EXPECT_EQ(letto.value("SC12").toInt(), 0);
    EXPECT_EQ(letto.value("PRIMA_SOLO_IVA").toInt(), 0);
    EXPECT_DOUBLE_EQ(letto.value("SCF").toDouble(), 2.5);  // a discount keeps its decimals
    // The box uses a decimal comma and the column a number: 2,5 is stored as 2.5 and read back as
    // 2,5.
    EXPECT_EQ(LeggiModalita(letto).Scf, "2,5");
    // SC is indexed from 0 and the columns are numbered from 1, so SC[1] is the column SC2.
    EXPECT_EQ(LeggiModalita(letto).SC[1], "60");

    // d still carries the code 30, so the engine refuses the second row at update() and not at
    // addNew().
    rs.addNew();
    ScriviModalita(rs, d);
    try {
        rs.update();
        FAIL() << "a second row with the same code was written";
    } catch (const db::Error& e) {
        EXPECT_EQ(MessaggioScritturaModpag(e.number(), QString::fromUtf8(e.what())),
                  "Attenzione codice pagamento duplicato");
    }
    // Any number other than the duplicate's must let the engine's own text through; 3163 stands
    // for such an error.
    EXPECT_EQ(MessaggioScritturaModpag(3163, "Il campo è troppo piccolo"), "Il campo è troppo piccolo");
}

}  // namespace
}  // namespace ordivo::masterdata
