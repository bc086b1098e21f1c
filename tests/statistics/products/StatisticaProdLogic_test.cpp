// The product statistics' lists and rules as tables: the grouping list of each kind, the custom
// columns, the value-list statements, the saved column positions and the interlocks.
#include "statistics/products/FStatisticaProdLogic.h"

#include "common/clsCampiRagg.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

namespace ordivo::statistics {
namespace {

// One list entry as a line: description, report field, code table, Distinct, filter category.
QStringList righe(const QString& tipo, const common::CampiPers& campi, bool tessile)
{
    // The header table depends only on the kind: orders and offers use VENDITE, invoices use
    // FATTURE. It is passed on so that season, currency and free fields name the right table.
    const QString h = TabellaTestataProd(tipo);
    const QList<CategoriaExtra> categorie = CategorieStatisticaProd(tipo, h, campi, tessile);
    common::clsCampiRagg elenco;
    // The filter categories must go in before the grouping-only entries. The last column marks an
    // entry F when its index is below the category count, so swapping these two calls would mark
    // the wrong entries.
    RiempiElencoGruppi(elenco, categorie);
    RiempiElencoGruppi(elenco, GruppiSoloRaggruppamento(tipo));
    QStringList out;
    for (int i = 0; i < elenco.Numero_Gruppi(); ++i)
        out << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(elenco.DESCR(i), elenco.Campo_CR(i),
                        elenco.Tabella_Codifica(i).isEmpty()
                            ? QStringLiteral("-")
                            : elenco.Tabella_Codifica(i) + u'.' + elenco.Campo_Codifica(i),
                        elenco.Distinct(i) ? QStringLiteral("D") : QStringLiteral("-"),
                        i < categorie.size() ? QStringLiteral("F") : QStringLiteral("-"));
    return out;
}

// Gives the fifteen entries, indexes 0 to 14, that every kind starts with. The header table is put
// into Stagione and Valuta alone; the other thirteen read the same tables whatever the kind.
QStringList fisse(const char* h)
{
    const QString t = QString::fromLatin1(h);
    return {"Ditta {FORNIT.RAGSOC} - - F",
            "Agente {AGENTI.RAGSOC} - - F",
            "Agenzia {AGENZIA.RAG} - - F",
            "Cliente {CLIENTI.RAGSOC} - - F",
            "Insegna {CLIENTI.INSEGNA} - D F",
            "Categoria Cliente {CLIENTI.CATEG} CATEG.CATEGORIA D F",
            "Categoria Listino {CLIENTI.CAT_LISTINO} CATEG.CATEGORIA D F",
            "Categoria Cli.-Ditta {CLIDITT.CAT_CLI} CATEG.CATEGORIA - F",
            "Zona Cliente {CLIENTI.ZONA} - D F",
            "Zona Ditta {FORNIT.ZONA} - D F",
            "C.A.P. {CLIENTI.CAP} - D F",
            "Provincia {CLIENTI.PROV} - D F",
            "Destinazione {DESTINAZ.RAG} - D F",
            "Stagione {" + t + ".STAGIONE} STAGIONI.DESCR D F",
            "Valuta {" + t + ".VALUTA} VALUTE.VALUTA D F"};
}

// Destinazione is listed here a second time on purpose: the earlier one in the fixed entries can
// be filtered on (F), this one only groups (-). A list that dropped duplicates by description
// would fail these tests.
const QStringList kProdotto{"Linea prodotto {LINEE.DESCR} - - -",
                            "Tipo prodotto {TIPI_PRODOTTO.DESCR} - - -",
                            "Destinazione {DESTINAZ.RAG} - D -"};
const QStringList kPromo{"Promozione {PROMO_DEFINIZIONI.DESCR} - - -",
                         "Dinamica promozionale {PROMO_DINAMICHE.DESCR} - - -"};

common::CampiPers nessunCampo() { return {}; }

TEST(StatisticaProdGruppi, EachKindListsItsEntriesInOrder)
{
    // Offers are asked for with the textile flag on and still get no textile entries.
    EXPECT_EQ(righe("P", nessunCampo(), true), fisse("VENDITE") + kProdotto + kPromo);
    EXPECT_EQ(righe("O", nessunCampo(), false), fisse("VENDITE") + kProdotto + kPromo);
    // Invoices: no promotions; the textile pair belongs to orders only.
    EXPECT_EQ(righe("F", nessunCampo(), true), fisse("FATTURE") + kProdotto);
    // 15 fixed entries plus 3 product ones plus 2 promotions make 20; invoices lack the
    // promotions, so 18.
    EXPECT_EQ(righe("O", nessunCampo(), false).size(), 20);
    EXPECT_EQ(righe("F", nessunCampo(), false).size(), 18);
    const QStringList tessili{"Tipo Ordine {VENDITE.TIPODEP} - D F",
                              "Richiesta {DETT_ORD.RICHIESTA} - D F"};
    // The textile pair carries F, so it comes from the filter categories. That is why it stands
    // before the product entries rather than at the end.
    EXPECT_EQ(righe("O", nessunCampo(), true), fisse("VENDITE") + tessili + kProdotto + kPromo);
}

TEST(StatisticaProdGruppi, ActiveNamedFreeFieldsFollowTheCurrencyBeforeTheTextileEntries)
{
    // Entries are set out of order, 6 before 1, to show that the list follows the index and not
    // the order of assignment. The index counts from zero while the field name counts from one:
    // campi[6] is CAMPO_LIBERO_7.
    common::CampiPers campi;
    campi[6] = {"Commessa", true, " ", true, true};
    campi[1] = {"Cantiere", true, " ", true, true};
    campi[3] = {"Spento", false, " ", true, true};
    campi[4] = {"?", true, " ", true, false};    // in use but never named
    campi[8] = {"Manca", true, " ", false, true};  // not in the table
    const QStringList l = righe("O", campi, true);
    // Of the five fields set, only indexes 1 and 6 are active, present and named: 15 fixed + 2
    // free + 2 textile + 3 product + 2 promotions = 24.
    ASSERT_EQ(l.size(), 24);
    EXPECT_EQ(l[15], "Cantiere {VENDITE.CAMPO_LIBERO_2} - D F");
    EXPECT_EQ(l[16], "Commessa {VENDITE.CAMPO_LIBERO_7} - D F");
    EXPECT_EQ(l[17], "Tipo Ordine {VENDITE.TIPODEP} - D F");
    // The position is still 16 for invoices, since the free fields come straight after the fixed
    // fifteen; only the table in the field name changes.
    EXPECT_EQ(righe("F", campi, false)[16], "Commessa {FATTURE.CAMPO_LIBERO_7} - D F");
}

class StatisticaProdArchivio : public test::ArchiveTest {};

TEST_F(StatisticaProdArchivio, AFreeFieldNeedsBothItsUseAndItsName)
{
    // Writes one text property on a free field of FATTURE. Here k is the number in the field's
    // name, counted from one, unlike the zero-based index of CampiPers.
    const auto prop = [&](int k, const char* nome, const char* valore) {
        m_db.setProperty("FATTURE", common::campoLibero(k), {nome, db::FieldType::Text, valore});
    };
    prop(2, "ATTIVO", "S");
    prop(2, "NOME", "Cantiere");
    prop(7, "ATTIVO", "S");
    // The property is spelled "Nome" here and "NOME" above; both must be found, so the lookup may
    // not depend on case.
    prop(7, "Nome", "Commessa");
    prop(5, "ATTIVO", "S");
    // Field 5 is in use but loses its name, and field 9 gets a name without being put in use. Each
    // misses one half of the condition, so neither may reach the list: 15 fixed + fields 2 and 7 =
    // 17.
    m_db.deleteProperty("FATTURE", common::campoLibero(5), "NOME");
    prop(9, "NOME", "Spento");
    const common::CampiPers campi = common::leggiCampiPers(m_db, "FATTURE");
    const QList<CategoriaExtra> c = CategorieStatisticaProd("F", "FATTURE", campi, false);
    ASSERT_EQ(c.size(), 17);
    EXPECT_EQ(c[15].descrizione, "Cantiere");
    EXPECT_EQ(c[16].descrizione, "Commessa");
    EXPECT_EQ(c[16].campo, "CAMPO_LIBERO_7");
}

TEST(StatisticaProdColonne, FormulasPerKind)
{
    // Opening shared by the amount formulas. It reads the conversion factor from the report's own
    // formula and turns 0 into 1, so that the division by FCExt at the end cannot fail. Lines are
    // parted by \r alone, which the check for '\n' below guards.
    const QString preludio = "Numbervar FCExt;\rFCExt:=tonumber({@ExtFattConv});\r"
                             "if FCExt=0 then FCExt:=1 ;\r";
    const QList<ColonnaPers> ordini = ColonnePersProd("O", "DETT_ORD", "VENDITE");
    const QList<ColonnaPers> attese{
        {"Importo", preludio + "{DETT_ORD.NETTOXSTAT}*{VENDITE.FATTCONV}/FCExt"},
        {"Peso", "{DETT_ORD.PESO}*{@tq}"},
        {"Pr.Agenzia", preludio + "({DETT_ORD.IMPPAGE}+{DETT_ORD.PREMIOAGE})*{VENDITE.FATTCONV}/FCExt"},
        {"Pr.Agente",
         preludio + "({DETT_ORD.IMPPSUBAGE}+{DETT_ORD.PREMIOSUBAGE})*{VENDITE.FATTCONV}/FCExt"},
        {"Q.Cons.", "{DETT_ORD.LIB2}"},
        {"Q.Conf.", "{DETT_ORD.QTCONF}"},
        {"Diff. ord.-cons.", "{DETT_ORD.QTA}-{DETT_ORD.LIB2}"}};
    // The whole list is compared, order included, because a column is saved and restricted by its
    // position: Pr.Agenzia must stay at 2 and Pr.Agente at 3 for the replacement made by
    // ColonnaConsentita to be right.
    EXPECT_EQ(ordini, attese);
    EXPECT_FALSE(ordini[0].FormulaColonna.contains('\n'));
    const QList<ColonnaPers> offerte = ColonnePersProd("P", "DETT_ORD", "VENDITE");
    ASSERT_EQ(offerte.size(), 5);
    // The fifth offer column reads LIB2, the same field that orders show as Q.Cons., under another
    // heading.
    EXPECT_EQ(offerte[4], (ColonnaPers{"Q.Ord", "{DETT_ORD.LIB2}"}));
    const QList<ColonnaPers> fatture = ColonnePersProd("F", "DETT_FAT", "FATTURE");
    ASSERT_EQ(fatture.size(), 4);
    EXPECT_EQ(fatture[0].FormulaColonna,
              preludio + "{DETT_FAT.NETTOXSTAT}*{FATTURE.FATTCONV}/FCExt");
    // Invoices have four columns, so 3 is their last position and still the agent's commission.
    EXPECT_EQ(fatture[3].DescrColonna, "Pr.Agente");
}

TEST(StatisticaProdValori, StatementsOfAGroupingEntry)
{
    common::clsCampiRagg elenco;
    // Only the filter categories are loaded, without textile entries or free fields, so the ids
    // below are the positions in the fixed list: 0 Ditta, 3 Cliente, 5 Categoria Cliente, 9 Zona
    // Ditta, 13 Stagione.
    RiempiElencoGruppi(elenco, CategorieStatisticaProd("O", "VENDITE", {}, false));
    struct Caso {
        int id;
        const char* sql;
        const char* campo;
    };
    // Entries with a code table (5 and 13) read their values from that table, the others from the
    // table of their own field. Those on FORNIT also select COD, while the client name does not.
    // The text is compared exactly, so the two blanks before DISTINCT count.
    const Caso casi[] = {
        {0, "SELECT RAGSOC, COD FROM FORNIT ORDER BY RAGSOC, COD", "RAGSOC"},
        {13, "SELECT  DISTINCT DESCR FROM STAGIONI ORDER BY DESCR", "DESCR"},
        {5, "SELECT  DISTINCT CATEGORIA FROM CATEG ORDER BY CATEGORIA", "CATEGORIA"},
        {9, "SELECT  DISTINCT ZONA, COD FROM FORNIT ORDER BY ZONA, COD", "ZONA"},
        {3, "SELECT RAGSOC FROM CLIENTI ORDER BY RAGSOC", "RAGSOC"},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(QueryValoriLivello(elenco, c.id), c.sql) << c.id;
        EXPECT_EQ(CampoValoriLivello(elenco, c.id), c.campo) << c.id;
    }
}

TEST_F(StatisticaProdArchivio, EveryValueStatementRunsAndAZoneComesOncePerFirm)
{
    // The table is emptied first so that the count at the end rests on these two firms alone, both
    // in zone Nord.
    m_db.execute("DELETE * FROM FORNIT");
    for (const char* cod : {"F1", "F2"})
        m_db.execute("INSERT INTO FORNIT (COD, RAGSOC, ZONA) VALUES (?, ?, 'Nord')",
                     db::ExecuteMode::FailOnError, {cod, QString("Ditta ") + cod});
    // The textile flag is on for each kind, so that the extra order entries are run against the
    // archive as well.
    for (const char* tipo : {"O", "P", "F"}) {
        common::clsCampiRagg elenco;
        RiempiElencoGruppi(elenco, CategorieStatisticaProd(tipo, TabellaTestataProd(tipo), {}, true));
        RiempiElencoGruppi(elenco, GruppiSoloRaggruppamento(tipo));
        for (int i = 0; i < elenco.Numero_Gruppi(); ++i)
            EXPECT_NO_THROW(m_db.openRecordset(QueryValoriLivello(elenco, i),
                                               db::RecordsetType::Snapshot))
                << tipo << " " << elenco.DESCR(i).toStdString();
        if (QString(tipo) == "O") {
            // DISTINCT works on the pair ZONA, COD: Nord/F1 and Nord/F2 differ, so the one zone
            // gives two rows.
            db::Recordset zone = m_db.openRecordset(QueryValoriLivello(elenco, 9),
                                                    db::RecordsetType::Snapshot);
            // Moving to the last row first makes the count complete even where rows are counted
            // only as they are visited.
            zone.moveLast();
            EXPECT_EQ(zone.recordCount(), 2);
        }
    }
}

TEST(StatisticaProdRegistro, SavedPositionsAndTheirFallbacks)
{
    // A saved position is text and counts only if it is a number from 0 to conteggio - 1;
    // otherwise ripiego is used.
    struct Caso {
        const char* salvato;
        int conteggio, ripiego;
        bool limitato;
        int atteso;
    };
    // The bounds are tried on both sides: with five columns "4" is kept and "5" falls back to 2.
    // Blanks around the number are accepted.
    const Caso casi[] = {
        {"", 7, 1, false, 1},      // missing
        {"abc", 7, 2, false, 2},
        {"-1", 7, 1, false, 1},
        {"6", 7, 1, false, 6},
        {"6", 4, 1, false, 1},     // saved by orders, read by invoices
        {"4", 5, 2, false, 4},
        {"5", 5, 2, false, 2},
        {"2", 7, 2, true, 3},      // the agency commission is not a restricted user's
        {"2", 4, 1, false, 2},
        {"9", 4, 2, true, 3},      // the fallback too
        {" 3 ", 4, 1, false, 3},
    };
    // The restriction is applied last, to whatever position came out. For "9" of 4 columns the
    // fallback 2 is taken first and then moved to 3, so a fallback cannot show a restricted user
    // the agency commission.
    for (const Caso& c : casi)
        EXPECT_EQ(PosizioneColonna(c.salvato, c.conteggio, c.ripiego, c.limitato), c.atteso)
            << c.salvato << "/" << c.conteggio << (c.limitato ? " limited" : "");
    EXPECT_EQ(ColonnaConsentita(2, true), 3);
    EXPECT_EQ(ColonnaConsentita(2, false), 2);
    EXPECT_EQ(ColonnaConsentita(1, true), 1);
}

TEST(StatisticaProdAspetto, PeriodsDetailLevelsAndLooksByKind)
{
    // A fixed day keeps the expected dates constant. Each period must run from 1 January of that
    // day's year to the day itself, and start unticked.
    const QDate oggi(2026, 3, 15);
    struct Caso {
        const char* tipo;
        QStringList periodi;
        const char* dettaglio;
        const char* titolo;
        int r, g, b;
        const char* guida;
    };
    const Caso casi[] = {
        {"O", {"Data Ordine", "Data Consegna", "Data Conferma"}, "Dettaglio Ordini",
         "Ordinato con dettaglio prodotti", 128, 255, 128, "ordini.htm"},
        {"P", {"Data Offerta"}, "Dettaglio Offerte", "Offerto con dettaglio prodotti", 255, 128,
         128, "offerte.htm"},
        {"F", {"Data Fattura", "Pag.Provv.Agenzia"}, "Dettaglio Fatture",
         "Fatturato con dettaglio prodotti", 128, 128, 255, "fatture.htm"},
    };
    for (const Caso& c : casi) {
        // The names are gathered and compared after the loop, so a period that is lacking, extra
        // or out of place fails too.
        QStringList nomi;
        for (const common::Periodo& p : PeriodiStatisticaProd(c.tipo, oggi)) {
            nomi << p.nome;
            EXPECT_EQ(p.inizio, "01/01/2026");
            EXPECT_EQ(p.fine, "15/03/2026");
            EXPECT_FALSE(p.selezionato);
        }
        EXPECT_EQ(nomi, c.periodi) << c.tipo;
        // The place in this list is the detail level used elsewhere: 0 plain, 1 summary, 2
        // detailed. Only the last text changes with the kind.
        EXPECT_EQ(LivelliDettaglioProd(c.tipo),
                  (QStringList{"Stampa semplice", "Riepilogativa per ...", c.dettaglio}));
        const AspettoProd a = AspettoStatisticaProd(c.tipo);
        EXPECT_EQ(a.titolo, c.titolo);
        EXPECT_TRUE(a.intestazione.startsWith("Menu statistiche di vendita - "));
        EXPECT_EQ(std::tuple(a.rosso, a.verde, a.blu), std::tuple(c.r, c.g, c.b)) << c.tipo;
        EXPECT_EQ(GuidaStatisticaProd(c.tipo), c.guida);
    }
    EXPECT_EQ(AspettoStatisticaProd("F").intestazione,
              "Menu statistiche di vendita - Fatture con dettaglio prodotti");
    // The description is put in lower case as a whole, not just its first letter.
    EXPECT_EQ(DidascaliaInterruzione("Categoria Cliente"),
              "Inserisci interruzioni di pagina per ogni categoria cliente");
}

TEST(StatisticaProdInterblocchi, TicksThatHangTogether)
{
    // Level 3 on, both restrictions ticked: unticking level 2 takes level 3 and both along,
    // subtotals apart.
    TickProd t;
    // grp[0] is the tick of level 2 and grp[1] that of level 3, as level 1 has none; sel[0] to
    // sel[2] are the restrictions of levels 1 to 3.
    t.grp[0] = false;
    t.grp[1] = true;
    t.sel[0] = t.sel[1] = t.sel[2] = true;
    // Normalizza hands back a corrected copy, and Controlli then works out from it what is
    // enabled. Controlli is given the corrected ticks here, never the raw ones.
    const TickProd n = Normalizza(t);
    EXPECT_FALSE(n.grp[1]);
    EXPECT_TRUE(n.sel[0]);
    EXPECT_FALSE(n.sel[1]);
    EXPECT_FALSE(n.sel[2]);
    const ControlliProd c = Controlli(n);
    EXPECT_EQ(c.livello[1], false);
    EXPECT_EQ(c.livello[2], false);
    // With level 2 off even the tick box of level 3 is disabled, while the filter of level 1 is
    // untouched.
    EXPECT_FALSE(c.chkGrp1);
    EXPECT_TRUE(c.filtro[0]);
    EXPECT_FALSE(c.filtro[1]);

    // Level 2 on alone: level 3 can be ticked, its own controls wait.
    TickProd due;
    due.grp[0] = true;
    due.sel[1] = true;
    // The restriction on level 2 survives this time because its level is on, so its filter value
    // is enabled.
    const ControlliProd c2 = Controlli(Normalizza(due));
    EXPECT_TRUE(c2.chkGrp1);
    EXPECT_TRUE(c2.livello[1]);
    EXPECT_TRUE(c2.filtro[1]);
    EXPECT_FALSE(c2.livello[2]);

    // Detail levels.
    struct Caso {
        int liv;
        bool riepilogo, chkRiep, ordina, dettPro;
    };
    // Sorting is offered at level 0 only, the summary controls at level 1 only, and chkRiep at
    // levels 1 and 2.
    for (const Caso& k : {Caso{0, false, false, true, false}, Caso{1, true, true, false, true},
                          Caso{2, false, true, false, false}}) {
        TickProd d;
        d.livDett = k.liv;
        // The product detail is ticked in all three cases, so a false result shows that Normalizza
        // cleared it; it survives at level 1 alone.
        d.dettPro = true;
        const TickProd dn = Normalizza(d);
        const ControlliProd cd = Controlli(dn);
        EXPECT_EQ(cd.riepilogo, k.riepilogo) << k.liv;
        EXPECT_EQ(cd.chkRiep, k.chkRiep) << k.liv;
        EXPECT_EQ(cd.ordina, k.ordina) << k.liv;
        EXPECT_EQ(dn.dettPro, k.dettPro) << k.liv;
    }
}

}  // namespace
}  // namespace ordivo::statistics
