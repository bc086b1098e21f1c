// The catalogue's orders imported into a real archive: headers, rows, commissions, the
// duplicate test over runs, failing files and the settings.
#include "exchange/catalogue/RicFalcoLogic.h"
#include "exchange/catalogue/RicFalcoLogicClienti.h"

#include "CatalogoFixture.h"

#include "documents/engine/RicalcolaDocumento.h"

#include "platform/db/Recordset.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/settings/ProfileFile.h"
#include "platform/settings/ProgramFolders.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <vector>

namespace ordivo::exchange::catalogue {
namespace {

using test::cliente;
using test::riga;
using test::testata;

class ImportTest : public test::CatalogoTest {
protected:
    EsitoImportazione importa(int metodo = kEntrambi)
    {
        OpzioniImportazione o;
        o.metodoProvv = metodo;
        o.ivaBase = "22";
        return ImportaOrdiniCatalogo(m_db, EsaminaCartella(m_ordini).file, o);
    }
    // The header of a file, then one row through the import's own steps.
    qint32 ordine(const QString& header, const char* row, int metodo = kEntrambi,
                  const QString& destinazione = {})
    {
        OrdineCatalogo o;
        o.metodoProvv = metodo;
        QString codice = "C1";
        const qint32 chiave = CreaTestataOrdine(m_db, header, codice, cliente(), destinazione, o);
        EXPECT_GT(chiave, 0);
        if (row)
            CreaRigaOrdine(m_db, riga(row), chiave, o);
        return chiave;
    }
};

TEST_F(ImportTest, FileBecomesANumberedRecalculatedOrderWithHistoryAndSummary)
{
    scrivi("ORDINI.csv",
           {testata({{4, "20240310"}, {5, "Consegna al mattino"}, {6, "Note ordine"},
                     {12, "10"}}),
            cliente(), "", "04 not an order record",
            riga("1|ABC-P100|Widget|||2|50|10+5|||Urgente"),
            riga("2|ABC-P200|Altro|||1|30|100")});
    const EsitoImportazione esito = importa();
    EXPECT_TRUE(esito.scartati.isEmpty()) << MessaggioScartati(esito.scartati).toStdString();
    EXPECT_EQ(esito.righeRiepilogo, 1);

    EXPECT_EQ(righe("SELECT CODCLI, CODAGENZIA, DEST, DITTA, CODAGE, NUMORD, DATA, DATA_CONS, "
                    "NOTE, DESCONS, SCONTOTESTO, MODPAG, TIPO, TIPO_COND_EC, PROVPERC, "
                    "PROVSUBP, TIPODEP, VALUTA, IVABASE, PROVVSURICAVO, PROVVSURICAVOSUB, "
                    "PIUDITTE, SCPROD, LISTINO, ID_ZOTSELL FROM VENDITE"),
              QStringList{"C1|AG1|0|ABC|A1|6|01/03/2024 00:00:00|10/03/2024 00:00:00|"
                          "Note ordine|Consegna al mattino|10|RB|Ricevuta bancaria|D|3|1|"
                          "Ordine|Euro|22|N|N|N|-1|PRINCIPALE|Z-1"});
    EXPECT_EQ(valore("SELECT ULTNUM FROM FORNIT WHERE COD = 'ABC'"), "6");
    // The second row's product is unknown: it is stored without the product's data (the
    // recalculation then counts its commissions as 0).
    EXPECT_EQ(righe("SELECT RIGA, CODPRO, DESCR, QTA, QOMAG, PREZZO, PREZZO_VAL, SCONTOTESTO, "
                    "LIB1, NOTE, LIB3, TIPOCONF, STRATI, PALLET, LINEA, PROVV, PROVSUBP, "
                    "CONFEZIONE, CODCLI, DITTA, NUMORD, DATA FROM DETT_ORD ORDER BY RIGA"),
              (QStringList{"1|P100|Widget|2|0|50|50|10+5|22|Urgente|Ordine|Confezioni|4|80|"
                           "L1|7|2|1|C1|ABC|6|01/03/2024 00:00:00",
                           "2|P200|Altro|0|1|30|30|0|Null||Ordine|Confezioni|Null|Null|Null|"
                           "0|0|1|C1|ABC|6|01/03/2024 00:00:00"}));
    EXPECT_EQ(righe("SELECT CODCLI, DITTA, CODPRO, DEST, QTA, SCONTOTESTO, DATA FROM STORCLI "
                    "ORDER BY CODPRO"),
              (QStringList{"C1|ABC|P100|0|2|10+5|01/03/2024 00:00:00",
                           "C1|ABC|P200|0|1|100|01/03/2024 00:00:00"}));

    // The engine's totals, not the provisional amounts, are stored and summarised.
    const QString importo = valore("SELECT IMPORTO FROM VENDITE");
    EXPECT_EQ(righe("SELECT DATA, CODCLI, CODDIT, CODAGE, IMPORTO FROM RIEPORD"),
              QStringList{"01/03/2024 00:00:00|C1|ABC|A1|" + importo});
    m_db.execute("UPDATE DETT_ORD SET IMPORTO = 0, IMPORTO_VAL = 0, NETTOXSTAT = 0");
    m_db.execute("UPDATE VENDITE SET IMPORTO = 0");
    db::Recordset h = m_db.openRecordset("SELECT * FROM VENDITE", db::RecordsetType::Dynaset);
    double a = 0, b = 0, c = 0;
    documents::RicalcolaDocumento(m_db, "O", &h, nullptr, a, b, c);
    EXPECT_EQ(valore("SELECT IMPORTO FROM VENDITE"), importo);
    EXPECT_NE(importo, "0");
}

struct RigaCase {
    const char* id;
    const char* riga;
    const char* dettOrd;  // RIGA|QTA|QOMAG|PREZZO|SCONTOTESTO|IMPORTO|NOTE
    const char* storcli;  // QTA|SCONTOTESTO
};

// Header discount 10 on every row.
const RigaCase kRighe[] = {
    {"discount_chain_provisional_amount", "1|ABC-P100|W|||2|50|10+5", "1|2|Null|50|10+5|76.95|",
     "2|10+5"},
    {"free_goods", "1|ABC-P100|W|||2|50|100", "1|0|2|50|0|0|", "2|100"},
    // The readers' commas reach the history: the discount field as changed, not as cleaned.
    {"points_read_as_commas", "3|ABC-P100|Widget|||2.5|4,10|10.5% + 3|||Urgente",
     "3|2.5|Null|4.099999905|10,5+3|8.008683564|Urgente", "2.5|10,5% + 3"},
};

class RigaTest : public ImportTest, public ::testing::WithParamInterface<RigaCase> {};

TEST_P(RigaTest, RowAndHistoryFromTheFile)
{
    const RigaCase& c = GetParam();
    ordine(testata({{12, "10"}}), c.riga);
    EXPECT_EQ(righe("SELECT RIGA, QTA, QOMAG, PREZZO, SCONTOTESTO, IMPORTO, NOTE FROM DETT_ORD"),
              QStringList{c.dettOrd});
    EXPECT_EQ(valore("SELECT IMPORTO_VAL FROM DETT_ORD"), valore("SELECT IMPORTO FROM DETT_ORD"));
    EXPECT_EQ(valore("SELECT NETTOXSTAT FROM DETT_ORD"), valore("SELECT IMPORTO FROM DETT_ORD"));
    EXPECT_EQ(righe("SELECT QTA, SCONTOTESTO FROM STORCLI"), QStringList{c.storcli});
}

INSTANTIATE_TEST_SUITE_P(Catalogo, RigaTest, ::testing::ValuesIn(kRighe),
                         [](const auto& info) { return std::string(info.param.id); });

struct MetodoCase {
    const char* id;
    int metodo;
    const char* pagamento;  // header field 7
    const char* testata;    // MODPAG|TIPO|SCFIN|TIPO_COND_EC|PROVPERC|PROVSUBP
    const char* riga;       // PROVV|PROVSUBP
};

const MetodoCase kMetodi[] = {
    {"terms_method_0", kRelazioneClienteDitta, "", "RB|Ricevuta bancaria|Null|D|3|1",
     "Null|Null"},
    {"file_payment_method_0", kRelazioneClienteDitta, "BB01X", "BB01|Bonifico|2|C|Null|Null",
     "Null|Null"},
    {"products_method_1", kProdotti, "", "RB|Ricevuta bancaria|Null|D|Null|Null", "7|2"},
    {"both_method_2", kEntrambi, "", "RB|Ricevuta bancaria|Null|D|3|1", "7|2"},
    {"unknown_file_payment", kEntrambi, "ZZ", "ZZ|Null|Null|C|Null|Null", "7|2"},
};

class MetodoTest : public ImportTest, public ::testing::WithParamInterface<MetodoCase> {};

TEST_P(MetodoTest, PaymentAndCommissionsByMethod)
{
    const MetodoCase& c = GetParam();
    ordine(testata({{7, c.pagamento}}), "1|ABC-P100|W|||1|10|", c.metodo);
    EXPECT_EQ(righe("SELECT MODPAG, TIPO, SCFIN, TIPO_COND_EC, PROVPERC, PROVSUBP FROM VENDITE"),
              QStringList{c.testata});
    EXPECT_EQ(righe("SELECT PROVV, PROVSUBP FROM DETT_ORD"), QStringList{c.riga});
}

INSTANTIATE_TEST_SUITE_P(Catalogo, MetodoTest, ::testing::ValuesIn(kMetodi),
                         [](const auto& info) { return std::string(info.param.id); });

struct TestataCase {
    const char* id;
    QString header;
    const char* atteso;  // CODAGE|CODAGENZIA|DATA_CONS|DITTA|NUMORD
};

const TestataCase kTestate[] = {
    {"agent_from_the_file", testata(), "A1|AG1|Null|ABC|6"},
    {"all_agents_take_the_terms_agent", testata({{19, "T"}}), "A9|AG1|Null|ABC|6"},
    {"client_orderer_takes_the_terms_agent", testata({{1, "C1"}, {19, "C"}}),
     "A9|AG1|Null|ABC|6"},
    {"firm_without_agency", testata({{15, "XYZ"}}), "A1|0001|Null|XYZ|11"},
    {"delivery_date", testata({{4, "20240301"}}), "A1|AG1|01/03/2024 00:00:00|ABC|6"},
    {"delivery_date_of_seven_characters", testata({{4, "2024031"}}), "A1|AG1|Null|ABC|6"},
    {"delivery_before_the_order", testata({{4, "20240229"}}), "A1|AG1|Null|ABC|6"},
};

class TestataTest : public ImportTest, public ::testing::WithParamInterface<TestataCase> {};

TEST_P(TestataTest, AgentAgencyDeliveryAndNumber)
{
    ordine(GetParam().header, nullptr);
    EXPECT_EQ(righe("SELECT CODAGE, CODAGENZIA, DATA_CONS, DITTA, NUMORD FROM VENDITE"),
              QStringList{GetParam().atteso});
}

INSTANTIATE_TEST_SUITE_P(Catalogo, TestataTest, ::testing::ValuesIn(kTestate),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(ImportTest, ClientOrdererWithoutTermsHasNoAgent)
{
    OrdineCatalogo o;
    QString codice = "C2";
    CreaTestataOrdine(m_db, testata({{1, "C2"}, {19, "C"}}), codice, cliente("C2"), {}, o);
    EXPECT_EQ(valore("SELECT CODAGE FROM VENDITE"), "Null");
}

struct DoppioneCase {
    const char* id;
    std::vector<std::pair<const char*, const char*>> salvati;  // CODCLI, CODAGE of "Z-1"
    const char* ordinante;
    const char* tipo;     // header field 19
    QString cliente;      // client record
    bool importato;
};

std::vector<std::pair<const char*, const char*>> ventunoOrdini()
{
    static const QList<QByteArray> codici = [] {
        QList<QByteArray> c;
        for (int i = 1; i <= 20; ++i)
            c << "X" + QByteArray::number(i);
        return c;
    }();
    std::vector<std::pair<const char*, const char*>> v;
    for (const QByteArray& c : codici)
        v.emplace_back(c.constData(), "A1");
    v.emplace_back("C1", "A1");
    return v;
}

const DoppioneCase kDoppioni[] = {
    {"same_agent_same_client", {{"C1", "A1"}}, "A1", "", cliente(), false},
    {"same_agent_other_client", {{"C1", "A1"}}, "A1", "", cliente("C2"), true},
    {"other_agent", {{"C1", "A2"}}, "A1", "", cliente(), true},
    {"all_agents", {{"C1", "A5"}}, "T", "", cliente(), false},
    {"all_agents_other_client", {{"C1", "A5"}}, "T", "", cliente("C2"), true},
    {"client_orderer", {{"C1", "A5"}}, "C1", "C", cliente(), false},
    {"client_orderer_other_order", {{"C2", "A5"}}, "C1", "C", cliente(), true},
    // A client known only by its data: the order went to the client of its VAT number.
    {"client_zero_found_by_vat", {{"C1", "A1"}}, "A1", "", cliente("0", {{4, "01234567890"}}),
     false},
    {"more_than_twenty_earlier_orders", ventunoOrdini(), "A1", "", cliente(), false},
};

class DoppioneTest : public ImportTest, public ::testing::WithParamInterface<DoppioneCase> {};

TEST_P(DoppioneTest, OrderImportedBeforeIsSkipped)
{
    const DoppioneCase& c = GetParam();
    for (const auto& [codcli, codage] : c.salvati)
        ordivo::test::RigaTabella(m_db, "VENDITE",
                                  {{"CODCLI", codcli}, {"CODAGE", codage}, {"DITTA", "ABC"},
                                   {"ID_ZOTSELL", "Z-1"}, {"TIPODEP", "Ordine"}});
    scrivi("a.csv", {testata({{1, c.ordinante}, {19, c.tipo}}), c.cliente,
                     riga("1|ABC-P100|W|||1|10|")});
    const EsitoImportazione esito = importa();
    EXPECT_TRUE(esito.scartati.isEmpty()) << MessaggioScartati(esito.scartati).toStdString();
    EXPECT_EQ(esito.righeRiepilogo, c.importato ? 1 : 0);
    EXPECT_EQ(conta("VENDITE"), int(c.salvati.size()) + (c.importato ? 1 : 0));
    EXPECT_EQ(conta("DETT_ORD"), c.importato ? 1 : 0);
    EXPECT_EQ(conta("STORCLI"), c.importato ? 1 : 0);
    EXPECT_EQ(valore("SELECT ULTNUM FROM FORNIT WHERE COD = 'ABC'"), c.importato ? "6" : "5");
}

INSTANTIATE_TEST_SUITE_P(Catalogo, DoppioneTest, ::testing::ValuesIn(kDoppioni),
                         [](const auto& info) { return std::string(info.param.id); });

// The files stay in the folder: a second run finds every order of the first, a new client's
// included.
TEST_F(ImportTest, SecondRunImportsNothingAndEmptiesTheSummary)
{
    scrivi("a.csv", {testata(), cliente(), riga("1|ABC-P100|W|||1|10|")});
    scrivi("b.csv", {testata({{2, "Z-2"}}), cliente("0", {{2, "Nuovo bar"}, {4, "555"}}),
                     riga("1|ABC-P100|W|||1|10|")});
    EXPECT_EQ(importa().righeRiepilogo, 2);
    EXPECT_EQ(conta("CLIENTI"), 3);
    EXPECT_EQ(righe("SELECT CODCLI FROM VENDITE ORDER BY NUMORD"), (QStringList{"C1", "C3"}));

    const EsitoImportazione secondo = importa();
    EXPECT_EQ(secondo.righeRiepilogo, 0);
    EXPECT_TRUE(secondo.scartati.isEmpty());
    EXPECT_EQ(conta("VENDITE"), 2);
    EXPECT_EQ(conta("CLIENTI"), 3);
    EXPECT_EQ(conta("RIEPORD"), 0);
    EXPECT_EQ(valore("SELECT ULTNUM FROM FORNIT WHERE COD = 'ABC'"), "7");
}

struct CompletaCase {
    const char* id;
    const char* codDestSalvato;  // nullptr: Null
    QString record;
    const char* atteso;  // COD_DEST|PEC of C1
};

const CompletaCase kCompleta[] = {
    {"recipient_code_and_pec", nullptr,
     cliente("0", {{4, "01234567890"}, {14, "bar@pec.it"}, {17, "ABCDEFG"}}),
     "ABCDEFG|bar@pec.it"},
    {"short_values_ignored", "", cliente("0", {{4, "01234567890"}, {14, "a@b"}, {17, "ABCDEF"}}),
     "|Null"},
    {"stored_code_kept", "XYZ1234", cliente("C1", {{17, "ABCDEFG"}}), "XYZ1234|Null"},
};

class CompletaTest : public ImportTest, public ::testing::WithParamInterface<CompletaCase> {};

TEST_P(CompletaTest, ClientOfTheOrderCompleted)
{
    const CompletaCase& c = GetParam();
    m_db.execute("UPDATE CLIENTI SET COD_DEST = ? WHERE CODICE = 'C1'",
                 db::ExecuteMode::FailOnError,
                 {c.codDestSalvato ? QVariant(c.codDestSalvato) : QVariant()});
    scrivi("a.csv", {testata(), c.record, riga("1|ABC-P100|W|||1|10|")});
    EXPECT_EQ(importa().righeRiepilogo, 1);
    EXPECT_EQ(conta("CLIENTI"), 2);
    EXPECT_EQ(valore("SELECT CODCLI FROM VENDITE"), "C1");
    EXPECT_EQ(valore("SELECT COD_DEST, PEC FROM CLIENTI WHERE CODICE = 'C1'"), c.atteso);
}

INSTANTIATE_TEST_SUITE_P(Catalogo, CompletaTest, ::testing::ValuesIn(kCompleta),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(ImportTest, NewClientCodeFollowsTheHighestByValue)
{
    struct Case {
        const char* id;
        QStringList codici;
        const char* atteso;
    };
    const Case casi[] = {
        {"empty_table", {}, "00000001"},
        {"nine_and_ten", {"9", "10"}, "11"},
        {"prefixed", {"C0009", "C0010"}, "C0011"},
    };
    const QString record = cliente("0", {{2, "Nuovo"}, {3, "CF1"}, {4, "IT999"}, {5, "Via A"},
                                        {6, "Roma"}, {7, "00100"}, {8, "RMX"}, {10, "06 1"},
                                        {11, "06 2"}, {12, "333"}, {13, "a@b.it"},
                                        {14, "a@pec.it"}});
    for (const Case& c : casi) {
        SCOPED_TRACE(c.id);
        m_db.execute("DELETE FROM CLIENTI");
        for (const QString& codice : c.codici)
            ordivo::test::RigaTabella(m_db, "CLIENTI", {{"CODICE", codice}});
        EXPECT_EQ(TrovaOCreaCliente(m_db, record), c.atteso);
        EXPECT_EQ(TrovaOCreaCliente(m_db, record), c.atteso);  // found again by VAT number
    }
    EXPECT_EQ(righe("SELECT RAGSOC, CFISC, PIVA, INDIR, LOC, CAP, PROV, TEL_UF, FAX, PORT, "
                    "EMAIL, PEC, VALUTA, INATTIVO, COD_DEST FROM CLIENTI WHERE CODICE = 'C0011'"),
              QStringList{"Nuovo|CF1|IT999|Via A|Roma|00100|RM|06 1|06 2|333|a@b.it|a@pec.it|"
                          "Euro|0|"});
}

TEST_F(ImportTest, SharedVatNumberGivesTheFirstClient)
{
    ordivo::test::RigaTabella(m_db, "CLIENTI", {{"CODICE", "B0"}, {"PIVA", "01234567890"}});
    EXPECT_EQ(TrovaOCreaCliente(m_db, cliente("0", {{4, "01234567890"}})), "B0");
    EXPECT_EQ(conta("CLIENTI"), 3);
}

struct DestCase {
    const char* id;
    // NUM, RAG, IND, LOC
    std::vector<std::tuple<int, const char*, const char*, const char*>> salvate;
    QString record;
    int numero;
    int destinazioni;  // afterwards
};

const QString kVia70 = QString(70, 'v');

const DestCase kDestinazioni[] = {
    {"none_gives_one", {}, "03 0|Magazzino||| Via Po|Torino|10100|TOX|011", 1, 1},
    {"after_the_highest",
     {{1, "A", "x", "y"}, {2, "B", "x", "y"}, {5, "C", "x", "y"}},
     "03 0|Magazzino|||Via Po|Torino", 6, 4},
    {"same_name_address_town", {{1, "A", "x", "y"}, {2, "Magazzino", "Via Po", "Torino"}},
     "03 0|Magazzino|||Via Po|Torino", 2, 2},
    {"town_differing_in_case", {{1, "Magazzino", "Via Po", "torino"}},
     "03 0|Magazzino|||Via Po|Torino", 2, 2},
    // Stored cut to 60 characters, and matched as stored.
    {"long_address_matched_as_stored", {{1, "Magazzino", "", "Torino"}},
     "03 0|Magazzino|||" + kVia70 + "|Torino", 2, 2},
};

class DestTest : public ImportTest, public ::testing::WithParamInterface<DestCase> {};

TEST_P(DestTest, FoundOrCreated)
{
    const DestCase& c = GetParam();
    for (const auto& [num, rag, ind, loc] : c.salvate)
        ordivo::test::RigaTabella(m_db, "DESTINAZ", {{"CODCLI", "C1"}, {"NUM", num},
                                                     {"RAG", rag}, {"IND", ind}, {"LOC", loc}});
    EXPECT_EQ(TrovaOCreaDestinazione(m_db, c.record, "C1"), c.numero);
    EXPECT_EQ(TrovaOCreaDestinazione(m_db, c.record, "C1"), c.numero);
    EXPECT_EQ(conta("DESTINAZ"), c.destinazioni);
}

INSTANTIATE_TEST_SUITE_P(Catalogo, DestTest, ::testing::ValuesIn(kDestinazioni),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(ImportTest, NewDestinationTakesTheRecordsFields)
{
    ordine(testata(), nullptr, kEntrambi, "03 0|Magazzino|||Via Po|Torino|10100|TOXX|011 1234");
    EXPECT_EQ(valore("SELECT DEST FROM VENDITE"), "1");
    EXPECT_EQ(righe("SELECT CODCLI, NUM, RAG, IND, LOC, CAP, PROV, TEL FROM DESTINAZ"),
              QStringList{"C1|1|Magazzino|Via Po|Torino|10100|TOX|011 1234"});
}

TEST_F(ImportTest, DestinationNumberOfTheFileIsTakenWithoutALookUp)
{
    ordine(testata(), nullptr, kEntrambi, "03 3|Magazzino|||Via Po|Torino");
    EXPECT_EQ(valore("SELECT DEST FROM VENDITE"), "3");
    EXPECT_EQ(conta("DESTINAZ"), 0);
}

TEST_F(ImportTest, OrderFilesOfTheFolder)
{
    scrivi("ORDINICSV", {testata({{2, "Z-2"}}), cliente(), riga("1|ABC-P100|W|||1|10|")});
    scrivi("ORDINI.csv", {testata(), cliente(), riga("1|ABC-P100|W|||1|10|")});
    scrivi("note.txt", {"01 nothing"});
    QDir().mkpath(m_ordini + "/vecchi.csv");
    const CartellaOrdini c = EsaminaCartella(m_ordini);
    EXPECT_EQ(c.messaggio, "");
    EXPECT_EQ(c.file, (QStringList{m_ordini + "/ORDINI.csv", m_ordini + "/ORDINICSV"}));
    EXPECT_EQ(importa().righeRiepilogo, 2);
    EXPECT_EQ(righe("SELECT ID_ZOTSELL FROM VENDITE ORDER BY NUMORD"),
              (QStringList{"Z-1", "Z-2"}));
}

TEST_F(ImportTest, FolderWithoutOrderFilesStopsTheRun)
{
    const QString vuota = m_dir.path() + "/vuota";
    QDir().mkpath(vuota + "/sotto.csv");
    const std::pair<QString, const char*> casi[] = {
        {"", "La cartella indicata non contiene files"},
        {m_dir.path() + "/nessuna", "La cartella indicata non contiene files"},
        {vuota, "La cartella indicata non contiene files"},
        {m_ordini, "La cartella non contiene Ordini Falco"},
    };
    scrivi("note.txt", {"01 nothing"});
    for (const auto& [cartella, messaggio] : casi) {
        const CartellaOrdini c = EsaminaCartella(cartella);
        EXPECT_EQ(c.messaggio, messaggio) << cartella.toStdString();
        EXPECT_TRUE(c.file.isEmpty());
    }
}

// Each file that cannot be imported leaves nothing, the counter included, and is told.
TEST_F(ImportTest, FailingFilesAreListedAndTheOthersImported)
{
    const QString rigaOk = riga("1|ABC-P100|W|||1|10|");
    scrivi("1.csv", {testata({{15, "QQQ Ignota"}}), cliente(), rigaOk});
    scrivi("2.csv", {testata({{3, "2024-03-01"}}), cliente("0", {{4, "NUOVA"}}),
                     "03 0|Magazzino|||Via Po|Torino", rigaOk});
    scrivi("3.csv", {testata(), rigaOk});
    scrivi("4.csv", {testata(), cliente(), rigaOk, riga("2|ABC-P100|W|||due|10|")});
    scrivi("5.csv", {testata({{2, "Z-5"}}), cliente(), rigaOk});
    scrivi("6.csv", {testata({{2, "Z-6"}}), cliente("C9"), rigaOk});  // unknown client
    const EsitoImportazione esito = importa();
    EXPECT_EQ(MessaggioScartati(esito.scartati),
              "Alcuni ordini non sono stati importati:\r"
              "\r1.csv, riga 1, campo 15: la ditta \"QQQ\" non è in archivio."
              "\r2.csv, riga 1, campo 3: la data dell'ordine \"2024-03-01\" non è una data "
              "aaaammgg."
              "\r3.csv, riga 2: manca il cliente (\"02\") prima delle righe."
              "\r4.csv, riga 4, campo 6: la quantità \"due\" non è un numero."
              "\r6.csv, riga 1, campo 1: il cliente C9 del record \"02\" non è in archivio.");
    EXPECT_EQ(esito.righeRiepilogo, 1);
    EXPECT_EQ(righe("SELECT ID_ZOTSELL, NUMORD FROM VENDITE"), QStringList{"Z-5|6"});
    EXPECT_EQ(valore("SELECT ULTNUM FROM FORNIT WHERE COD = 'ABC'"), "6");
    EXPECT_EQ(conta("DETT_ORD"), 1);
    EXPECT_EQ(conta("STORCLI"), 1);
    EXPECT_EQ(conta("CLIENTI"), 2);
    EXPECT_EQ(conta("DESTINAZ"), 0);
    EXPECT_EQ(conta("RIEPORD"), 1);
}

TEST_F(ImportTest, OversizedFileIsListedUnread)
{
    QFile grande(m_ordini + "/grande.csv");
    ASSERT_TRUE(grande.open(QIODevice::WriteOnly));
    ASSERT_TRUE(grande.resize(kMaxDimensioneFile + 1));
    grande.close();
    scrivi("piccolo.csv", {testata(), cliente(), riga("1|ABC-P100|W|||1|10|")});
    const EsitoImportazione esito = importa();
    EXPECT_EQ(MessaggioScartati(esito.scartati),
              "Alcuni ordini non sono stati importati:\r\rgrande.csv: il file supera 16 MB.");
    EXPECT_EQ(esito.righeRiepilogo, 1);
}

// Only the order of the last header is recalculated and summarised.
TEST_F(ImportTest, TwoHeadersInOneFileMakeTwoOrders)
{
    scrivi("a.csv", {testata({{12, "10"}}), cliente(), riga("1|ABC-P100|W|||2|50|10+5"),
                     testata({{2, "Z-2"}}), riga("1|ABC-P100|W|||1|10|")});
    EXPECT_EQ(importa().righeRiepilogo, 2);
    EXPECT_EQ(righe("SELECT ID_ZOTSELL, NUMORD, IMPORTO FROM VENDITE ORDER BY NUMORD"),
              (QStringList{"Z-1|6|86", "Z-2|7|10"}));
    EXPECT_EQ(valore("SELECT IMPORTO FROM DETT_ORD WHERE NUMORD = '6'"), "86");
    EXPECT_EQ(righe("SELECT IMPORTO FROM RIEPORD ORDER BY IMPORTO"), (QStringList{"10", "86"}));
}

TEST_F(ImportTest, FileOfAnUnknownClientIsListedAndLeavesNothing)
{
    scrivi("a.csv", {testata(), cliente("C9"), riga("1|ABC-P100|W|||1|10|"),
                     riga("2|ABC-P100|W|||1|10|")});
    const EsitoImportazione esito = importa();
    ASSERT_EQ(esito.scartati.size(), 1);
    EXPECT_EQ(esito.scartati[0].file, "a.csv");
    EXPECT_EQ(esito.scartati[0].motivo, "il cliente C9 del record \"02\" non è in archivio.");
    EXPECT_EQ(esito.righeRiepilogo, 0);
    EXPECT_EQ(conta("VENDITE"), 0);
    EXPECT_EQ(valore("SELECT ULTNUM FROM FORNIT WHERE COD = 'ABC'"), "5");
}

class ImpostazioniTest : public ordivo::test::ArchiveTest {};

TEST_F(ImpostazioniTest, MethodAndFolderFromTheSettingsFile)
{
    const std::pair<const char*, int> metodi[] = {
        {nullptr, kEntrambi}, {"0", kRelazioneClienteDitta}, {"1", kProdotti},
        {"7", kEntrambi},    {"12", kProdotti}};
    for (const auto& [scritto, metodo] : metodi) {
        settings::ProfileFile ini(settings::FileIni);
        if (scritto)
            ini.writeString("Falcosoft", "MetodoProvv", scritto);
        EXPECT_EQ(LeggiImpostazioni().metodoProvv, metodo) << (scritto ? scritto : "absent");
    }
    const QString lunga = "/dati/" + QString(300, 'x');
    ScriviImpostazioni({lunga, kProdotti});
    const ImpostazioniRicFalco letto = LeggiImpostazioni();
    EXPECT_EQ(letto.cartella, lunga.left(254));
    EXPECT_EQ(letto.metodoProvv, kProdotti);
    EXPECT_EQ(settings::LeggiParametro("Falcosoft", "MetodoProvv", ""), "1");
}

}  // namespace
}  // namespace ordivo::exchange::catalogue
