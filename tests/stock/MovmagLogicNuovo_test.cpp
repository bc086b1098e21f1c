// A new document: its proposed number, the checks in their order and the header it writes.
#include "stock/MovmagLogicNuovo.h"

#include "StockFixture.h"

#include "common/ContatoriDocumenti.h"
#include "support/QStringPrinter.h"

#include "platform/settings/ProfileFile.h"
#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

namespace ordivo::stock {
namespace {

// valido builds a complete document, and a test changes just the fields it is about.
// ControllaNuovoDocumento answers with the first check that fails, and ScriviNuovoDocumento adds
// the header through an open list of MOVMAG. Causal, party, number and date together form the key
// that must be free. The proposed number comes from a counter in the INI file, which
// NumeroProposto reads and AggiornaUltimaBolla raises.
class NuovoDocumentoTest : public test::StockTest {
protected:
    NuovoDocumento valido() {
        NuovoDocumento d;
        d.causale = {"VEN", "Vendita con DDT", "-", "C", "S"};
        d.codice = "C1";
        d.numero = "12";
        d.data = "05/03/2024";
        d.dataDoc = "04/03/2024";
        d.agenzia = "0001";
        return d;
    }
};

TEST_F(NuovoDocumentoTest, TheSevenChecksInTheirOrder) {
    documento("VEN", test::giorno(2024, 3, 5), "C1", "99");  // a stored header of that key
    struct Caso {
        const char* id;
        // Applied to a fresh valid document for each case, so no change carries over to the next.
        std::function<void(NuovoDocumento&)> cambia;
        const char* messaggio;
        int icona;
    };
    // The first five cases also break the check that follows: number_blank sets a bad date too,
    // yet only the number's message may come back. That is what fixes the order, so a new check
    // needs a case built the same way.
    const Caso casi[] = {
        {"number_blank", [](NuovoDocumento& d) { d.numero = "  "; d.data = "x"; },
         "Numero documento non valido", ui::vbInformation},
        {"date", [](NuovoDocumento& d) { d.data = "31/02/2024"; d.dataDoc = "x"; },
         "Data non corretta", 0},
        {"document_date", [](NuovoDocumento& d) { d.dataDoc = "x"; d.dataIni = "x"; },
         "Data documento non corretta", 0},
        {"transport_date", [](NuovoDocumento& d) { d.dataIni = "32/01/2024"; d.codice = ""; },
         "Data inizio trasporto non corretta", 0},
        {"no_counterpart", [](NuovoDocumento& d) { d.codice = ""; d.causale = {}; },
         "Non è stato definito un cliente o fornitore per il movimento", 0},
        {"no_causal", [](NuovoDocumento& d) { d.causale = {}; },
         "Non è stata definita una causale corretta", 0},
        {"header_stored", [](NuovoDocumento& d) { d.numero = "99"; },
         "Riferimento al documento gia' esistente !", ui::vbCritical},
        {"empty_dates_pass", [](NuovoDocumento& d) { d.dataDoc.clear(); d.dataIni.clear(); }, "", 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.id);
        NuovoDocumento d = valido();
        c.cambia(d);
        const EsitoNuovo e = ControllaNuovoDocumento(m_db, d);
        // An empty message means the document is accepted.
        EXPECT_EQ(e.ok, !*c.messaggio);
        EXPECT_EQ(e.messaggio, QString::fromUtf8(c.messaggio));
        EXPECT_EQ(e.icona, c.icona);
    }
}

TEST_F(NuovoDocumentoTest, RowsWithoutTheirHeaderStillMakeTheKeyTaken) {
    riga("VEN", test::giorno(2024, 3, 5), "C1", "12", "P1", "F1", 1);
    EXPECT_TRUE(EsisteDoc(m_db, "C1", "12", test::giorno(2024, 3, 5), "VEN"));
    // One day later the key is free, so the date counts as part of it.
    EXPECT_FALSE(EsisteDoc(m_db, "C1", "12", test::giorno(2024, 3, 6), "VEN"));
    // valido has the very key of that row, so it is refused although MOVMAG holds no such header.
    EXPECT_FALSE(ControllaNuovoDocumento(m_db, valido()).ok);
}

TEST_F(NuovoDocumentoTest, TheHeaderAsWritten) {
    NuovoDocumento d = valido();
    d.nColli = "3 scatole";
    // Five characters over the limit: the text is cut to 40 and the write does not fail.
    d.vettore = QString(45, 'v');
    d.causTrasp = "Vendita";
    d.oraIni = "9,30";
    d.dataIni = "06/03/2024";
    db::Recordset lista = m_db.openRecordset("SELECT * FROM MOVMAG", db::RecordsetType::Dynaset);
    ScriviNuovoDocumento(lista, d);
    EXPECT_EQ(testo(lista.value("NDOC")), "12");  // the list stands on the new header
    db::Recordset h = testataDi("VEN", "12");
    ASSERT_FALSE(h.eof());
    EXPECT_EQ(h.value("NCOLLI").toDouble(), 3);
    EXPECT_EQ(testo(h.value("VETTORE")), QString(40, 'v'));
    EXPECT_EQ(testo(h.value("STATO")), "N");
    EXPECT_EQ(testo(h.value("SEGNO")), "-");
    EXPECT_EQ(testo(h.value("DESCR")), "Vendita con DDT");
    EXPECT_EQ(testo(h.value("CF")), "C");
    EXPECT_EQ(h.value("DEST").toInt(), 0);
    EXPECT_EQ(testo(h.value("AGENZIA")), "0001");
    EXPECT_EQ(h.value("DATADOC"), test::giorno(2024, 3, 4));
    EXPECT_EQ(h.value("DATAINI"), test::giorno(2024, 3, 6));
    EXPECT_EQ(testo(h.value("ORAINI")), "9,30");
    // Only a number at the start counts: "3 scatole" gave 3 above, but with the word first the
    // result is 0.
    EXPECT_EQ(NumeroColli("scatole 3"), 0);
}

TEST_F(NuovoDocumentoTest, TheDeliveryNoteCounterProposesAndNeverMovesBack) {
    const QString ini = datiIni();
    EXPECT_EQ(NumeroProposto(ini), "1");  // no key: "0" read, "1" proposed
    AggiornaUltimaBolla(ini, "000123");
    // The leading zeros are kept: 000123 is followed by 000124.
    EXPECT_EQ(NumeroProposto(ini), "000124");
    AggiornaUltimaBolla(ini, "1234567");  // read whole, no six-character cut
    EXPECT_EQ(NumeroProposto(ini), "1234568");
    AggiornaUltimaBolla(ini, "5");  // a lower number typed is used, the counter kept
    // The comparison must go by value: as plain text, "5" would sort after "1234567" and pull the
    // counter back.
    EXPECT_EQ(common::agencyCounter(ini, kSezioneDeposito, kChiaveUltimaBolla), "1234567");
}

}  // namespace
}  // namespace ordivo::stock
