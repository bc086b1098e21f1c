// The document lists' rules as tables: the grouping list of each kind with its free fields and
// textile pair, the level-value statements, the restricted user's coercions, periods and the
// controls that hang together.
#include "statistics/orderreports/FStampaDocumentiLogic.h"

#include "common/clsCampiRagg.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

namespace ordivo::statistics {
namespace {

// Free fields are numbered from 1 and the array from 0, so {2, 7} switches on slots 1 and 6 and
// names them "Libero 2" and "Libero 7". Numbers must start at 1, because 0 would wrap to a huge
// index. Slots not listed keep their defaults, which the list builder must treat as not offered.
common::CampiPers campiLiberi(std::initializer_list<int> attivi)
{
    common::CampiPers campi;
    for (int n : attivi) {
        campi[std::size_t(n - 1)].ATTIVO = true;
        campi[std::size_t(n - 1)].NOME = QStringLiteral("Libero %1").arg(n);
    }
    return campi;
}

// Builds the list without an archive: the header table comes from the kind through
// TestataDocumenti, so a case varies only in kind, free fields and textile flag.
common::clsCampiRagg elencoDi(const QString& tipo, const common::CampiPers& campi, bool tessile)
{
    common::clsCampiRagg elenco;
    RiempiElencoGruppi(elenco, CampiRaggDocumenti(tipo, TestataDocumenti(tipo), campi, tessile));
    return elenco;
}

// One entry as a line: id, caption, report field, code table, distinct.
QStringList righe(const common::clsCampiRagg& elenco)
{
    QStringList out;
    // The id is the position in the list, so an entry that is added, lost or moved shifts every
    // line after it and the comparison shows it. The number is turned into a string first so that
    // one arg call takes all five texts; it fills the places in a single pass, and a percent sign
    // in a caption can't be taken for a place.
    for (int i = 0; i < elenco.Numero_Gruppi(); ++i)
        out << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(QString::number(i), elenco.DESCR(i), elenco.Campo_CR(i),
                        elenco.Tabella_Codifica(i).isEmpty()
                            ? QStringLiteral("-")
                            : elenco.Tabella_Codifica(i) + u'.' + elenco.Campo_Codifica(i),
                        elenco.Distinct(i) ? QStringLiteral("D") : QStringLiteral("-"));
    return out;
}

// The nineteen entries, ids 0 to 18, expected at the head of the list for each kind. Only the last
// four depend on the arguments: h is the table of season and currency, r the table of line and
// product type. With "FATTURE" and "DETT_FAT", entry 15 reads {FATTURE.STAGIONE} and entry 17
// {DETT_FAT.LINEA}.
QStringList fisse(const char* h, const char* r)
{
    const QString t = QString::fromLatin1(h);
    const QString d = QString::fromLatin1(r);
    return {"0 Ditta {FORNIT.RAGSOC} - -",
            "1 Agente {AGENTI.RAGSOC} - -",
            "2 Agenzia {AGENZIA.RAG} - -",
            "3 Cliente {CLIENTI.RAGSOC} - -",
            "4 Insegna/Gruppo {CLIENTI.INSEGNA} - D",
            "5 Destinazione {DESTINAZ.RAG} - D",
            "6 Categoria Cliente {CLIENTI.CATEG} CATEG.CATEGORIA -",
            "7 Categoria Listino {CLIENTI.CAT_LISTINO} CATEG.CATEGORIA -",
            "8 Categoria Cli.-Ditta {CLIDITT.CAT_CLI} CATEG.CATEGORIA -",
            QString::fromUtf8("9 Località {CLIENTI.LOC} - D"),
            "10 Zona Cliente {ZONE.DESCR} - -",
            "11 Zona Ditta {FORNIT.ZONA} - D",
            "12 C.A.P. {CLIENTI.CAP} - D",
            "13 Provincia {CLIENTI.PROV} - D",
            QString::fromUtf8("14 Modalità di pagamento {MODPAGAM.DES} - D"),
            "15 Stagione {" + t + ".STAGIONE} STAGIONI.DESCR -",
            "16 Valuta {" + t + ".VALUTA} VALUTE.VALUTA -",
            "17 Linea {" + d + ".LINEA} LINEE.LINEA -",
            "18 Tipo prod. {" + d + ".COD_TIPO} TIPI_PRODOTTO.COD -"};
}

// The ids are written into the text, so this pair fits only directly after the nineteen fixed
// entries. It is expected for orders and offers but not for invoices, which is why the first free
// field has id 21 in the former and 19 in the latter.
const QStringList kPromo{"19 Promozione {PROMO_DEFINIZIONI.DESCR} - -",
                         "20 Dinamica promozionale {PROMO_DINAMICHE.DESCR} - -"};

// The expected order is fixed entries, promotions, free fields, textile pair. Since ids run on,
// the pair has 21 and 22 with no free fields and moves to 23 and 24 when two are active.
TEST(StampaDocumentiCampi, EachKindListsItsEntriesWithIdsWithoutGaps)
{
    struct Caso {
        const char* tipo;
        std::initializer_list<int> liberi;
        bool tessile;
        QStringList attese;
    };
    // The textile flag counts only for kind "O": "P" and "F" are run with it set and still get no
    // order type or request entry. The lists in liberi live as long as this array because they are
    // given in its own braces; one assigned later would dangle.
    const Caso casi[] = {
        {"P", {}, true, fisse("VENDITE", "DETT_ORD") + kPromo},
        {"O", {}, false, fisse("VENDITE", "DETT_ORD") + kPromo},
        {"O", {}, true,
         fisse("VENDITE", "DETT_ORD") + kPromo
             + QStringList{"21 Tipo Ordine {VENDITE.TIPODEP} - D",
                           "22 Richiesta {DETT_ORD.RICHIESTA} - D"}},
        {"F", {}, true, fisse("FATTURE", "DETT_FAT")},
        {"F", {2, 7}, false,
         fisse("FATTURE", "DETT_FAT")
             + QStringList{"19 Libero 2 {FATTURE.CAMPO_LIBERO_2} - D",
                           "20 Libero 7 {FATTURE.CAMPO_LIBERO_7} - D"}},
        {"O", {2, 7}, true,
         fisse("VENDITE", "DETT_ORD") + kPromo
             + QStringList{"21 Libero 2 {VENDITE.CAMPO_LIBERO_2} - D",
                           "22 Libero 7 {VENDITE.CAMPO_LIBERO_7} - D",
                           "23 Tipo Ordine {VENDITE.TIPODEP} - D",
                           "24 Richiesta {DETT_ORD.RICHIESTA} - D"}},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(righe(elencoDi(c.tipo, campiLiberi(c.liberi), c.tessile)), c.attese)
            << c.tipo << " " << c.tessile;
}

TEST(StampaDocumentiCampi, AFreeFieldTheTableLacksIsNotOffered)
{
    // Field 3 is slot 2. It stays active and named, so only the presente flag can keep it out, and
    // the invoice list stays at its 19 fixed entries.
    common::CampiPers campi = campiLiberi({3});
    campi[2].presente = false;
    EXPECT_EQ(elencoDi("F", campi, false).Numero_Gruppi(), 19);
}

// An entry with a code table takes its values from that table, not from the field's own: entry 6
// is {CLIENTI.CATEG} but reads CATEGORIA from CATEG. An entry without one reads its own field,
// with DISTINCT when it is flagged so, as 13 does and 0 does not.
TEST(StampaDocumentiValori, LevelStatementsCarryNoFirmCode)
{
    const common::clsCampiRagg elenco = elencoDi("O", {}, false);
    struct Caso {
        int id;
        const char* sql;
        const char* campo;
    };
    // The statements are compared as text, so the two spaces before DISTINCT are part of the
    // expected result.
    const Caso casi[] = {
        {13, "SELECT  DISTINCT PROV FROM CLIENTI ORDER BY PROV", "PROV"},
        {0, "SELECT RAGSOC FROM FORNIT ORDER BY RAGSOC", "RAGSOC"},
        {11, "SELECT  DISTINCT ZONA FROM FORNIT ORDER BY ZONA", "ZONA"},
        {6, "SELECT CATEGORIA FROM CATEG ORDER BY CATEGORIA", "CATEGORIA"},
        {15, "SELECT DESCR FROM STAGIONI ORDER BY DESCR", "DESCR"},
        {18, "SELECT COD FROM TIPI_PRODOTTO ORDER BY COD", "COD"},
    };
    // CampoValoriLivello must give the name of the column that the statement selects, since the
    // two are built separately from the same entry and are of use only together.
    for (const Caso& c : casi) {
        EXPECT_EQ(QueryValoriLivello(elenco, c.id, false), c.sql) << c.id;
        EXPECT_EQ(CampoValoriLivello(elenco, c.id), c.campo) << c.id;
    }
}

class StampaDocumentiArchivio : public test::ArchiveTest {};

TEST_F(StampaDocumentiArchivio, EveryLevelStatementRunsAndFreeFieldsNeedAnExactS)
{
    // Fields 1 to 3 get "S", "s" and "N" in turn. Only the first may be listed, so a comparison
    // that ignores case would add "Campo 2" and break the count below.
    const char* attivi[] = {"S", "s", "N"};
    for (int n = 1; n <= 3; ++n) {
        // Both header tables get the same settings, so one loop over the kinds can expect the same
        // free field whichever table a kind reads.
        for (const char* t : {"FATTURE", "VENDITE"}) {
            m_db.setProperty(t, common::campoLibero(n), {"ATTIVO", db::FieldType::Text, attivi[n - 1]});
            m_db.setProperty(t, common::campoLibero(n),
                             {"NOME", db::FieldType::Text, QStringLiteral("Campo %1").arg(n)});
        }
    }
    for (const char* tipo : {"O", "P", "F"}) {
        const QString h = m_db.tableDef(TestataDocumenti(tipo)).name;
        common::clsCampiRagg elenco;
        RiempiElencoGruppi(elenco, CampiRaggDocumenti(tipo, h, common::leggiCampiPers(m_db, h), true));
        // The id of the first free field, after the fixed entries and, except for invoices, the
        // two promotions. With one free field and the textile pair for orders only, the totals are
        // 24 for "O", 22 for "P" and 20 for "F".
        const int liberi = QString(tipo) == "F" ? 19 : 21;
        EXPECT_EQ(elenco.DESCR(liberi), "Campo 1") << tipo;
        EXPECT_EQ(elenco.Numero_Gruppi(), liberi + 1 + (QString(tipo) == "O" ? 2 : 0)) << tipo;
        // Runs each statement against the archive to prove that its tables and columns exist
        // there. The rows it returns are not looked at, so an empty table passes too.
        for (int i = 0; i < elenco.Numero_Gruppi(); ++i)
            EXPECT_NO_THROW(m_db.openRecordset(QueryValoriLivello(elenco, i, false),
                                               db::RecordsetType::Snapshot))
                << tipo << " " << elenco.DESCR(i).toStdString();
    }
}

TEST(StampaDocumentiLimitato, ARestrictedUserLosesOnlyTheAgencyChoices)
{
    struct Caso {
        const char* voce;
        int indice;
        int limitato, libero;
    };
    // For a restricted user the agency part is taken out of the choice: "Solo Agenzia" falls to
    // "Nessuna" (1 to 0) and "Entrambe" to "Solo Agente" (3 to 2). Other users keep the index they
    // chose.
    const Caso provvigioni[] = {
        {"Nessuna", 0, 0, 0},
        {"Solo Agenzia", 1, 0, 1},
        {"Solo Agente", 2, 2, 2},
        {"Entrambe", 3, 2, 3},
    };
    for (const Caso& c : provvigioni) {
        EXPECT_EQ(VociProvvigioni()[c.indice], c.voce);
        EXPECT_EQ(ProvvigioniConsentite(c.indice, true), c.limitato) << c.voce;
        EXPECT_EQ(ProvvigioniConsentite(c.indice, false), c.libero) << c.voce;
    }
    // Here the agency choice does not fall to the first entry but moves to the agent's, 1 to 2, so
    // the printout still shows a commission. Weight, like amounts, is the same for both users.
    const Caso misure[] = {
        {"Importi", 0, 0, 0},
        {"Pr.Agenzia", 1, 2, 1},
        {"Pr.Agente", 2, 2, 2},
        {"Peso", 5, 5, 5},
    };
    for (const Caso& c : misure) {
        EXPECT_EQ(VociMisura()[c.indice], c.voce);
        EXPECT_EQ(MisuraConsentita(c.indice, true), c.limitato) << c.voce;
        EXPECT_EQ(MisuraConsentita(c.indice, false), c.libero) << c.voce;
    }
    // The starting choices must already be allowed: the restricted one is index 2, which the
    // coercion above leaves alone.
    EXPECT_EQ(VociProvvigioni()[ProvvigioniIniziali(true)], "Solo Agente");
    EXPECT_EQ(VociProvvigioni()[ProvvigioniIniziali(false)], "Entrambe");
}

TEST(StampaDocumentiScelte, PeriodsSummaryBreakdownAndCurrency)
{
    // A fixed day, so that the expected period, from 1 January of its year up to the day itself,
    // doesn't depend on when the test runs.
    const QDate oggi(2026, 3, 9);
    struct Caso {
        const char* tipo;
        QStringList nomi;
    };
    const Caso casi[] = {
        {"O", {"Data Ordine", "Data Consegna"}},
        {"P", {"Data Offerta"}},
        {"F", {"Data Fattura", "Pag.Provv.Agenzia", "Pag.Provv.Agente", "Saldo ultima scadenza"}},
    };
    for (const Caso& c : casi) {
        // The names are gathered in order and compared as one list, so a period that is missing,
        // extra or out of place fails as well.
        QStringList nomi;
        for (const common::Periodo& p : PeriodiDocumenti(c.tipo, oggi)) {
            nomi << p.nome;
            EXPECT_EQ(p.inizio, "01/01/2026");
            EXPECT_EQ(p.fine, "09/03/2026");
            EXPECT_FALSE(p.selezionato);
        }
        EXPECT_EQ(nomi, c.nomi);
    }
    EXPECT_EQ(VociPeriodoRiepilogo()[kSeparatorePeriodo], "------------------");
    // Entries on either side of the separator keep their own index. The separator is a line of
    // dashes and no period, so choosing it lands on kPrimoCampoPeriodo instead.
    for (int i : {0, 1, 3, 5, 9})
        EXPECT_EQ(PeriodoRiepilogoScelto(i), i);
    EXPECT_EQ(PeriodoRiepilogoScelto(kSeparatorePeriodo), kPrimoCampoPeriodo);
    // Goes through every measure, so a new one has to be placed on the right side of the limit.
    // The currency is open for indices 0 to 2, amounts and the two commissions, and closed from 3
    // on, weight included.
    for (int i = 0; i < VociMisura().size(); ++i)
        EXPECT_EQ(ValutaAbilitata(i), i < 3) << i;
}

TEST(StampaDocumentiScelte, KindTexts)
{
    // The trailing blank in the orders title is part of the text and is compared; the heading for
    // the same kind has none.
    EXPECT_EQ(AspettoStampaDocumenti("O").titolo, "Stampa ordini ");
    EXPECT_EQ(AspettoStampaDocumenti("P").titolo, "Stampa offerte");
    EXPECT_EQ(AspettoStampaDocumenti("F").titolo, "Stampa fatture");
    EXPECT_EQ(AspettoStampaDocumenti("O").intestazione, "Menu statistiche ordini - Stampa ordini");
    EXPECT_EQ(AspettoStampaDocumenti("P").guida, "offerte.htm");
    EXPECT_EQ(AspettoStampaDocumenti("F").guida, "fatture.htm");
}

TEST(StampaDocumentiLivelli, UntickingALevelSwitchesOffWhatHangsOnIt)
{
    struct Caso {
        TickLivelli prima;
        TickLivelli dopo;
        ControlliLivelli stato;
    };
    // In the ticks, the pair stands for levels 1 and 2 and the three after it for the
    // restrictions, the second hanging on level 1 and the third on level 2. The first restriction
    // hangs on neither and keeps its tick. In the second case level 2 is off, so only the third
    // restriction is cleared.
    const Caso casi[] = {
        // Level 1 off with everything ticked below it: level 2 and both restrictions go.
        {{{false, true}, {true, true, true}},
         {{false, false}, {true, false, false}},
         {{true, false, false}, false, {true, false, false}}},
        {{{true, false}, {false, true, true}},
         {{true, false}, {false, true, false}},
         {{true, true, false}, true, {false, true, false}}},
        {{{true, true}, {false, false, true}},
         {{true, true}, {false, false, true}},
         {{true, true, true}, true, {false, false, true}}},
    };
    // The control state is worked out from the normalised ticks, not the raw ones, so a
    // restriction cleared by the first step can't come back as enabled in the second.
    for (const Caso& c : casi) {
        const TickLivelli t = NormalizzaLivelli(c.prima);
        EXPECT_EQ(t, c.dopo);
        EXPECT_EQ(StatoLivelli(t), c.stato);
    }
}

TEST(StampaDocumentiLayout, DetailAndSummaryLayoutsAndTheListThatChangesNothing)
{
    const ControlliLayout dettaglio{"Nel dettaglio visualizza ...", false, true, true, true};
    // The result is optional, and comparing it with a plain value holds only when it has one, so
    // these checks also prove that lists 0 and 1 do yield a layout.
    EXPECT_EQ(LayoutDocumenti(0, "O"), dettaglio);
    ControlliLayout fatture = dettaglio;
    // Invoices differ from orders in this one control in the detail layout; in the summary layout
    // all three kinds are equal.
    fatture.dettaglioFatture = false;
    EXPECT_EQ(LayoutDocumenti(0, "F"), fatture);
    const ControlliLayout riepilogo{"Riepiloga per ...", true, false, false, false};
    for (const char* tipo : {"O", "P", "F"})
        EXPECT_EQ(LayoutDocumenti(1, tipo), riepilogo) << tipo;
    // An empty result is how list 2 tells the caller to leave the controls as they are.
    EXPECT_FALSE(LayoutDocumenti(2, "F").has_value());
}

}  // namespace
}  // namespace ordivo::statistics
