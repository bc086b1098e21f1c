// The delivery note's numbers: read from the issuer's series, checked against the other notes of
// the year, stored at the first print; and the print's selection and layouts.
#include "stock/MOVMAGDLogicDdt.h"

#include "StockFixture.h"

#include "common/ContatoriDocumenti.h"
#include "support/QStringPrinter.h"

#include "platform/settings/ProgramFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace ordivo::stock {
namespace {

// Two notes of causal VEN for C1 are the starting point: 7, printed in March with a number in both
// series, and 8, of April and still without any. controlla puts proposed numbers for one of them
// through ControllaNumero. The print test goes on from there: LeggiProgressivi proposes,
// ScriviDatiStampa fills the note, and MemorizzaProgressivo then raises the counters and marks it
// printed. SelezioneDdt only builds texts and needs no database.
class DdtTest : public test::StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        // Printed in March by firm F1: firm number 00000005, agency number 00000010.
        documento("VEN", test::giorno(2024, 3, 5), "C1", "7",
                  {{"DATADOC", test::giorno(2024, 3, 5)}, {"DITTADDT", "F1"}, {"AGENZIA", "0001"},
                   {"TIPO_CEDENTE", "F"}, {"COD_CEDENTE", "F1"}, {"PROGDIT", "00000005"},
                   {"PROGAGZ", "00000010"}, {"STAMPATO", true}});
        documento("VEN", test::giorno(2024, 4, 1), "C1", "8",
                  {{"DATADOC", test::giorno(2024, 4, 1)}, {"DITTADDT", "F1"}, {"AGENZIA", "0001"}});
    }
    // A print issued by firm F1: pd is the firm's number, pa the agency's, and V the means of
    // transport written to the note.
    DatiDdt ditta(const char* pd, const char* pa) { return {true, "F1", pd, pa, "V"}; }
    // The header is opened anew on each call, so UPDATE statements run between two calls are seen.
    EsitoNumero controlla(const char* ndoc, const DatiDdt& d) {
        return ControllaNumero(m_db, testataDi("VEN", ndoc), d);
    }
};

TEST_F(DdtTest, ANumberUsedInTheSameSeriesAndYearIsRefused) {
    // Firm number 5 is already on note 7, while agency number 11 is free, so the message must
    // speak of the firm. The next call swaps the two.
    EsitoNumero e = controlla("8", ditta("00000005", "00000011"));
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.messaggio,
              "Progressivo ditta non valido\rGia usato su documento N° 7 del 05/03/2024");
    e = controlla("8", ditta("00000006", "00000010"));
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.messaggio.startsWith("Progressivo agenzia non valido\rGia usato su documento N° 7"));
    EXPECT_TRUE(controlla("8", ditta("00000006", "00000011")).ok);
    EXPECT_TRUE(controlla("7", ditta("00000005", "00000010")).ok);  // the document itself
}

TEST_F(DdtTest, AnotherYearOrAnotherFirmIsAnotherSeries) {
    // The literal is month first: 10 January 2025. Both numbers are those of note 7, yet they
    // pass, as the year differs.
    exec("UPDATE MOVMAG SET DATADOC=#01/10/2025# WHERE NDOC='8'");
    EXPECT_TRUE(controlla("8", ditta("00000005", "00000010")).ok);
    // Back to 1 April 2024, so that from here on only the issuer can separate the two notes.
    exec("UPDATE MOVMAG SET DATADOC=#04/01/2024# WHERE NDOC='8'");
    // The other note was issued by the agency for rows of F2: its firm number is F2's.
    exec("UPDATE MOVMAG SET TIPO_CEDENTE='A', COD_CEDENTE='0002', DITTADDT='F2' WHERE NDOC='7'");
    // Agency number 10 is free as well, since note 7 now counts in the series of agency 0002 and
    // not of 0001.
    EXPECT_TRUE(controlla("8", ditta("00000005", "00000010")).ok);
    // The number 99 is free, so the refusal can only come from firm number 5, which note 7 holds
    // in the series of F2.
    DatiDdt f2 = ditta("00000005", "00000099");
    f2.codCedente = "F2";
    EXPECT_FALSE(controlla("8", f2).ok);
}

TEST_F(DdtTest, TheChosenNumberMustBeFilledAndTheNoteDated) {
    // A blank number is refused without a text, so a caller cannot take an empty message for
    // acceptance and must look at ok.
    EsitoNumero e = controlla("8", ditta(" ", "00000011"));
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.messaggio.isEmpty());
    DatiDdt agenzia{false, "0001", "", "00000011", ""};  // the agency issues: its number counts
    EXPECT_TRUE(controlla("8", agenzia).ok);
    exec("UPDATE MOVMAG SET DATADOC=Null WHERE NDOC='8'");
    // Both numbers are free; the refusal comes from the missing date, without which there is no
    // year to search.
    e = controlla("8", ditta("00000006", "00000011"));
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.messaggio, kDataDocumentoErrata);
}

TEST_F(DdtTest, SeriesKeysFollowTheIssuer) {
    // When the firm issues, its own code F1 wins over the AGENZIA in the third argument. When the
    // agency issues, its code 0002 replaces 0001 and the third argument gives the firm key.
    ChiaviProgressivi k = chiaviProgressivi(true, "F1", "AGENZIA", "0001");
    EXPECT_EQ(k.ditta, "F1");
    EXPECT_EQ(k.agenzia, "0001");
    k = chiaviProgressivi(false, "0002", "AGENZIA", "0001");
    EXPECT_EQ(k.ditta, "AGENZIA");
    EXPECT_EQ(k.agenzia, "0002");
}

TEST_F(DdtTest, FirstPrintWritesBothCountersAndMarksTheNote) {
    const QString ini = datiIni();
    const ChiaviProgressivi k = chiaviProgressivi(true, "F1", "F1", "0001");
    Progressivi p = LeggiProgressivi(ini, k);
    // With no counter stored, the first number is 1, padded to eight digits.
    EXPECT_EQ(p.ditta, "00000001");
    EXPECT_EQ(p.agenzia, "00000001");
    db::Recordset h = testataDi("VEN", "8");
    // A number may end in a year. The next one raises the part before the slash and keeps its
    // width: 0012/2014 is followed by 0013/2014.
    const DatiDdt d = ditta("0012/2014", "00000001");
    ScriviDatiStampa(h, d);
    EXPECT_EQ(valore("SELECT MEZZOTRASP FROM MOVMAG WHERE NDOC='8'"), "V");
    EXPECT_EQ(valore("SELECT PROGDIT FROM MOVMAG WHERE NDOC='8'"), "0012/2014");
    MemorizzaProgressivo(ini, h, d);
    EXPECT_EQ(common::agencyCounter(ini, kUltProgBolDitta, "F1"), "0012/2014");
    EXPECT_EQ(common::agencyCounter(ini, kUltProgBolAgenzia, "0001"), "00000001");
    // A true value reads as -1 when turned into text here.
    EXPECT_EQ(valore("SELECT STAMPATO FROM MOVMAG WHERE NDOC='8'"), "-1");
    p = LeggiProgressivi(ini, k);
    EXPECT_EQ(p.ditta, "0013/2014");
    EXPECT_EQ(p.agenzia, "00000002");
    MemorizzaProgressivo(ini, h, ditta("0001/2014", "00000001"));  // lower: the counter stays
    EXPECT_EQ(common::agencyCounter(ini, kUltProgBolDitta, "F1"), "0012/2014");
    // The note takes the lower number even though the counter does not follow it.
    EXPECT_EQ(valore("SELECT PROGDIT FROM MOVMAG WHERE NDOC='8'"), "0001/2014");
}

TEST(SelezioneDdt, SelectionAndNumberTexts) {
    // The apostrophe is there on purpose: it must be doubled in the selection, or it would close
    // the quoted text early.
    const ChiaveDoc c{test::giorno(2024, 3, 5), "VEN", "D'A", "7"};
    EXPECT_EQ(SelezioneDdt(c),
              "{DETT_MAG.DATA} = Date(2024,3,5) AND {DETT_MAG.CAUS} = 'VEN' AND "
              "{DETT_MAG.COD} = 'D''A' AND {DETT_MAG.NDOC} = '7'");
    const DatiDdt d{true, "F1", "00000003", "00000009", ""};
    // The index picks the document's own number, the firm's or the agency's. The quotes belong to
    // the result, except for -1, which gives a wholly empty text.
    EXPECT_EQ(NumeroStampato(0, "7", d), "'7'");
    EXPECT_EQ(NumeroStampato(1, "7", d), "'00000003'");
    EXPECT_EQ(NumeroStampato(2, "7", d), "'00000009'");
    EXPECT_EQ(NumeroStampato(-1, "7", d), "");
    EXPECT_EQ(FileEtichetta(0), "staetic.rpt");
    EXPECT_EQ(FileEtichetta(2), "staeticdest.rpt");
}

TEST_F(DdtTest, ThePersonalLayoutIsUsedWhenAskedForAndPresent) {
    const QString standard = settings::PathProgramma + "Staddt.rpt";
    QFile::copy(ORDIVO_SOURCE_DIR "/resources/reports/Staddt.rpt", standard);
    EXPECT_EQ(FileStaddt(true), standard);  // no personal copy
    QDir(settings::PathProgramma).mkpath("Stampe_Personalizzate");
    // The personal copy is looked for under this spelling, capitals included, which matters where
    // file names are case sensitive.
    const QString propria = settings::PathProgramma + "Stampe_Personalizzate/STADDT.RPT";
    QFile::copy(standard, propria);
    EXPECT_EQ(FileStaddt(true), propria);
    // The copy now exists, but it is used only on request.
    EXPECT_EQ(FileStaddt(false), standard);
}

TEST_F(DdtTest, TheLabelNamesTheDocumentsPartyAndDestination) {
    const QString stampe = localFolder() + "/stampe.db";
    PreparaEtichetta(stampe, "C1", 1);
    // The second call must replace what the first one stored: a single row with destination 0 is
    // left.
    PreparaEtichetta(stampe, "C1", 0);
    db::Database s = db::Database::open(stampe);
    db::Recordset rs = s.openRecordset("SELECT CODCLI, DESTINAZ FROM FILTRODOC", db::RecordsetType::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(testo(rs.value(0)), "C1");
    EXPECT_EQ(rs.value(1).toInt(), 0);
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
}

}  // namespace
}  // namespace ordivo::stock
