// The report window's logic: finding report files, pointing tables, settings members, closing
// and exporting, against real files and a real archive.
#include "reports/FpreviewReportLogic.h"

#include "platform/report/SalesSample.h"

#include "platform/report/ReportError.h"
#include "platform/settings/ProfileFile.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/vb/Error.h"
#include "platform/vb/Operators.h"

#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace ordivo::reports {
namespace {

// Drives the report window's logic with a small layout written to a temporary folder and two
// sample databases, one as the archive and one as the scratch copy. The fixture sets the program
// and local folders first, because report paths, scratch tables and settings are all found through
// them. Tests open a report with apri and then change or render the one held by the logic, and the
// export tests go on to write files from it. Prompts are answered by a scripted prompter, so a
// message must be announced before the call that shows it. The order of tables, parameters and
// groups in this layout matters, since tests refer to them by index.
const char* kStaord = R"(<report name="Staord">
  <table name="VENDITE"/><table name="DETT_ORD"/><table name="CLIENTI"/>
  <join left="VENDITE.ID_KEY" right="DETT_ORD.ID_KEY"/><join left="VENDITE.CODCLI" right="CLIENTI.CODCLI"/>
  <parameter name="Numero" type="7"/><parameter name="Dal" type="10"/><parameter name="Testo" type="12"/>
  <formula name="Note">'note'</formula><formula name="Int_ProvvAgente">0</formula>
  <group field="{VENDITE.CODCLI}"/>
  <section area="PH" height="6"><text w="30">Descrizione</text><text x="40" w="30">Importo</text></section>
  <section area="GH1" height="6"><field source="{CLIENTI.NOME}"/></section>
  <section area="D" height="5"><field w="30" source="{DETT_ORD.DESCR}"/>
    <field x="40" w="30" source="{DETT_ORD.IMPORTO}" format="0.00"/></section>
  <section area="RF" height="6"><text w="30">Totale</text>
    <summary x="40" w="30" source="{DETT_ORD.IMPORTO}" format="0.00"/></section>
</report>)";

// Makes missing parent folders and replaces a file already there. The ASSERT leaves only this
// helper, so the calling test goes on after a failed opening.
void writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

class FpreviewReportLogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::setProgramFolder(m_dir.file("programma"));
        settings::PathLocale = m_dir.file("locale");
        // The folder must exist before the scratch database is created in it.
        QDir().mkpath(settings::PathLocale);
        m_db = test::createSalesSample(m_dir.file("ordivo.db"));
        // The scratch database holds its own copies of the tables the callers fill.
        test::createSalesSample(settings::PathLocale + "/stampe.db", test::SampleRole::Scratch);
        writeFile(settings::PathProgramma + "Staord.rpt", kStaord);
    }

    // Opens without the order flag; the tests that need it call Apri themselves with true.
    std::shared_ptr<report::ReportDocument> apri(const QString& name, const QString& list = {})
    {
        return m_logic.Apri(name, list, false, m_db, m_prompter);
    }

    test::TempFolder m_dir;
    db::Database m_db;
    test::ScriptedPrompter m_prompter;
    FpreviewReportLogic m_logic;
};

TEST_F(FpreviewReportLogicTest, CustomCopyPreferredThenProgramFolderThenPathAsGiven)
{
    const QString custom = settings::PathProgramma + "Stampe_Personalizzate/Staord.rpt";
    EXPECT_EQ(FpreviewReportLogic::percorsoReport("Staord.rpt"),
              settings::PathProgramma + "Staord.rpt");
    // The custom copy differs only in its report name, which is how the test can tell which of the
    // two files was opened.
    writeFile(custom, QByteArray(kStaord).replace("Staord", "Custom"));
    // The name is matched without regard to case, and the path returned has the case of the file
    // on disk.
    EXPECT_EQ(FpreviewReportLogic::percorsoReport("STAORD.RPT"), custom);
    ASSERT_TRUE(m_logic.Apri("Staord.rpt", "VENDITE|DETT_ORD|", true, m_db, m_prompter));
    EXPECT_EQ(m_logic.Rpt->layout().name, "Custom");
    EXPECT_TRUE(m_logic.IsOrdine);
    // A name with a path is used unchanged, without looking at the custom copies.
    const QString elsewhere = m_dir.file("altro/Staord.rpt");
    // This file does not exist: a name that already has a folder comes back as it is, with no
    // search. A backslash counts as a separator as well as a slash.
    EXPECT_EQ(FpreviewReportLogic::percorsoReport(elsewhere), elsewhere);
    EXPECT_EQ(FpreviewReportLogic::percorsoReport("c:\\stampe\\x.rpt"), "c:\\stampe\\x.rpt");
}

struct NameCase { const char* id; const char* path; const char* exportName; const char* script; };
// The last point separates the extension, so a.b.rpt exports as a.b and its script is a.b.ovj.
// Without a point the export name is the whole text, while the script's path is just "ovj".
const NameCase kNames[] = {
    {"plain", "/p/Staord.rpt", "Staord", "/p/Staord.ovj"},
    {"two_points", "/p/a.b.rpt", "a.b", "/p/a.b.ovj"},
    {"no_point", "noext", "noext", "ovj"},
    {"backslashes", "c:\\p\\x.rpt", "x", "c:\\p\\x.ovj"},
};

class Names : public ::testing::TestWithParam<NameCase> {};

TEST_P(Names, ExportNameAndScript)
{
    EXPECT_EQ(FpreviewReportLogic::nomeExport(GetParam().path), GetParam().exportName);
    EXPECT_EQ(FpreviewReportLogic::percorsoScript(GetParam().path), GetParam().script);
}

INSTANTIATE_TEST_SUITE_P(Cases, Names, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.id); });

struct PointCase { const char* id; const char* table; const char* list; bool scratch; };
// A table is read from the scratch database when its name followed by a bar occurs anywhere in the
// list, case included. "VENDITE" alone therefore does not match, nor does "vendite" in a list of
// capitals.
const PointCase kPoint[] = {
    {"listed", "VENDITE", "VENDITE|DETT_ORD|", true},
    {"second_listed", "DETT_ORD", "VENDITE|DETT_ORD|", true},
    {"not_listed", "CLIENTI", "VENDITE|DETT_ORD|", false},
    {"inside_another_name", "ORD", "VENDITE|DETT_ORD|", true},  // "ORD|" occurs in DETT_ORD|
    {"other_case", "vendite", "VENDITE|DETT_ORD|", false},
    {"empty_list", "VENDITE", "", false},
    {"without_bar", "VENDITE", "VENDITE", false},
};

// The base fixture is already a test class, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class Pointing : public FpreviewReportLogicTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(Pointing, TableReadsScratchOnlyWhenListedWithBar)
{
    writeFile(settings::PathProgramma + "T.rpt",
              QString("<report><table name=\"%1\"/></report>").arg(GetParam().table).toUtf8());
    auto rpt = report::ReportDocument::open(settings::PathProgramma + "T.rpt");
    try {
        FpreviewReportLogic::PuntaTabelleReport(*rpt, GetParam().list, m_db);
    } catch (const report::Error&) {
        // ORD exists nowhere: the check after pointing fails, the location is set already.
    }
    // The location is the database file's path, so the choice can be checked without rendering or
    // reading a row.
    EXPECT_EQ(rpt->tables()[0].location,
              GetParam().scratch ? settings::PathLocale + "/stampe.db" : m_db.name());
}

INSTANTIATE_TEST_SUITE_P(Cases, Pointing, ::testing::ValuesIn(kPoint),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(FpreviewReportLogicTest, PointedTablesAreReadFromTheScratchDatabase)
{
    db::Database scratch = db::Database::open(settings::PathLocale + "/stampe.db");
    // Only the scratch rows are doubled. The expected total of 431,00 is twice the 215,50 they
    // held before, so it shows which copy was read.
    scratch.execute("UPDATE DETT_ORD SET IMPORTO = IMPORTO * 2");
    // VENDITE and CLIENTI are not listed and stay in the main archive, so this report joins tables
    // from two databases.
    ASSERT_TRUE(apri("Staord.rpt", "DETT_ORD|"));
    const auto pages = m_logic.Rpt->render(m_db);
    EXPECT_TRUE(pages.pageLines(0).join("|").contains("Totale\t431,00"));
}

TEST_F(FpreviewReportLogicTest, MissingFileGivesThreeLinesAndKeepsTheReport)
{
    // The pointer is kept to show below that two failed openings leave the logic with the report
    // it already had.
    auto first = apri("Staord.rpt");
    ASSERT_TRUE(first);
    m_prompter.expectMsgBox(ui::vbOK, "File corrotto o non valido.");
    EXPECT_EQ(apri("Manca.rpt"), nullptr);
    const QString shown = m_prompter.shown().back().prompt;
    // Lines in the message are separated by a carriage return alone, so three parts mean two of
    // them.
    EXPECT_EQ(shown.split('\r').size(), 3);
    EXPECT_TRUE(shown.startsWith("Errore durante l'apertura del file stampa: " +
                                 settings::PathProgramma + "Manca.rpt.\r"));
    EXPECT_EQ(m_prompter.shown().back().icon(), ui::vbInformation);
    EXPECT_EQ(m_logic.Rpt, first);
    m_prompter.expectMsgBox(ui::vbOK, "File corrotto o non valido.");
    // This file exists and is well formed, but its section area is unknown. It brings the same
    // message as a missing file, with the reader's own error text in it.
    writeFile(settings::PathProgramma + "Rotto.rpt", "<report><section area=\"Z\"/></report>");
    EXPECT_EQ(apri("Rotto.rpt"), nullptr);
    EXPECT_TRUE(m_prompter.shown().back().prompt.contains("unknown section area"));
}

TEST_F(FpreviewReportLogicTest, ChiudiEmptiesStateAndNextApriMakesANewEngine)
{
    ASSERT_TRUE(m_logic.Apri("Staord.rpt", "CONFIG|", true, m_db, m_prompter));
    m_logic.Rpt_Titolo("Titolo");
    m_logic.CodCli = "C1";
    m_logic.IdDocumento = 7;
    // Taken before Chiudi clears CR, so that the engine of the next opening can be compared with
    // it.
    const auto engine = m_logic.CR;
    m_logic.Chiudi();
    EXPECT_EQ(m_logic.Rpt, nullptr);
    EXPECT_EQ(m_logic.CR, nullptr);
    EXPECT_TRUE(m_logic.TitoloReport.isEmpty());
    EXPECT_TRUE(m_logic.PercorsoReport.isEmpty());
    EXPECT_TRUE(m_logic.CodCli.isEmpty());
    EXPECT_EQ(m_logic.TabelleStampe, "CONFIG|");  // kept for the next print
    // The document's id outlives closing, unlike the client's code, which is emptied. A caller
    // that reuses the logic must set the id again if it changes.
    EXPECT_EQ(m_logic.IdDocumento, 7);
    apri("Staord.rpt");
    EXPECT_NE(m_logic.CR, engine);
}

TEST_F(FpreviewReportLogicTest, FormulaNamesExactForAssignmentCaseFreeForLookup)
{
    ASSERT_TRUE(apri("Staord.rpt"));
    // The formula is called "Note", so this assignment finds nothing and is dropped without an
    // error; the next line shows the old text still there.
    m_logic.Rpt_AssegnaFormula("note", "'changed'");
    EXPECT_EQ(m_logic.Rpt_GetFormula("{@NOTE}")->text, "'note'");
    m_logic.Rpt_AssegnaFormula("Note", "'changed'");
    EXPECT_EQ(m_logic.Rpt_GetFormula("{@Note}")->text, "'changed'");
    EXPECT_EQ(m_logic.Rpt_GetFormula("{@int_provvagente}")->name, "Int_ProvvAgente");
    // The lookup wants the {@...} form: the bare name gives null even though its case is right.
    EXPECT_EQ(m_logic.Rpt_GetFormula("Int_ProvvAgente"), nullptr);
    EXPECT_EQ(m_logic.Rpt_GetTable("{dett_ord}")->name, "DETT_ORD");
}

struct FieldCase { const char* id; const char* name; const char* found; };
// Braces are optional and case is ignored, but the key returned has the archive's spelling. An
// empty expected name stands for a null result.
const FieldCase kFields[] = {
    {"braces_lower", "{vendite.numord}", "VENDITE.NUMORD"},
    {"bare", "VENDITE.NUMORD", "VENDITE.NUMORD"},
    {"unknown_field", "{VENDITE.NOPE}", ""},
    {"unknown_table", "{NOPE.NUMORD}", ""},
};

class GetField : public FpreviewReportLogicTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(GetField, Found)
{
    ASSERT_TRUE(apri("Staord.rpt"));
    const auto f = m_logic.Rpt_GetField(GetParam().name);
    // A null field becomes a null QString, which compares equal to the empty text in the table of
    // cases.
    EXPECT_EQ(f ? f->key() : QString(), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(Cases, GetField, ::testing::ValuesIn(kFields),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(FpreviewReportLogicTest, GetFieldWithoutPointIsAnError)
{
    ASSERT_TRUE(apri("Staord.rpt"));
    // The error's number matters here, which EXPECT_THROW cannot check. FAIL ends the test if
    // nothing is thrown.
    try {
        m_logic.Rpt_GetField("NUMORD");
        FAIL();
    } catch (const report::Error& e) {
        EXPECT_EQ(e.number(), report::err::InvalidArgument);
    }
}

TEST_F(FpreviewReportLogicTest, ParametersConvertedToTheirTypeAndAdded)
{
    ASSERT_TRUE(apri("Staord.rpt"));
    // A reference into the live layout, so each assignment below shows in it at once. The indexes
    // follow the layout's order: 0 is Numero, 1 is Dal and 2 is Testo.
    auto& params = m_logic.Rpt->layout().parameters;
    // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Each call adds a value
    // and does not replace the one before.
    m_logic.Rpt_AssegnaParametro("Numero", vb::Variant(2.5), m_prompter);
    m_logic.Rpt_AssegnaParametro("Numero", vb::Variant(3.5), m_prompter);
    m_logic.Rpt_AssegnaParametro("numero", vb::Variant(9), m_prompter);  // names are exact
    ASSERT_EQ(params[0].values.size(), 2u);
    EXPECT_EQ(params[0].values[0], vb::Variant::integer(2));
    EXPECT_EQ(params[0].values[1], vb::Variant::integer(4));
    EXPECT_FALSE(params[0].falseText.isEmpty());
    // 70000 is beyond the 32767 that a 16-bit integer can hold, so the conversion throws and does
    // not wrap round.
    EXPECT_THROW(m_logic.Rpt_AssegnaParametro("Numero", vb::Variant(70000), m_prompter),
                 vb::Error);
    m_logic.Rpt_AssegnaParametro("Testo", vb::Variant(12), m_prompter);
    EXPECT_EQ(params[2].values.at(0), vb::Variant("12"));
    m_prompter.expectMsgBox(ui::vbOK, "TIPO PARAMETRO NON TROVATO !!!!!!!!");
    // Type 10 is not among the types converted here: the user gets the message and the parameter
    // stays without values.
    m_logic.Rpt_AssegnaParametro("Dal", vb::Variant(1), m_prompter);
    EXPECT_TRUE(params[1].values.empty());
}

TEST_F(FpreviewReportLogicTest, GroupConditionRegroupsAndSortFieldsAppend)
{
    ASSERT_TRUE(apri("Staord.rpt"));
    // GH1 is the header area of the first group. The group is changed in place: its field becomes
    // DESCR and direction 1 sorts it downwards, so Viti comes before Bulloni.
    m_logic.Rpt_CreaGruppo("GH1", "{DETT_ORD.DESCR}", 14, 1);
    EXPECT_EQ(m_logic.Rpt->layout().groups[0].field, "{DETT_ORD.DESCR}");
    EXPECT_EQ(m_logic.Rpt->layout().groups[0].direction, 1);
    const auto pages = m_logic.Rpt->render(m_db);
    const QString text = pages.pageLines(0).join("|");
    EXPECT_LT(text.indexOf("Viti"), text.indexOf("Bulloni"));  // descending
    try {
        // The layout has one group, so there is no GH2 and the area itself is refused.
        m_logic.Rpt_AssegnaGroupCondition("GH2", "{DETT_ORD.DESCR}", 14, 0);
        FAIL();
    } catch (const report::Error& e) {
        EXPECT_EQ(e.number(), report::err::NoSuchArea);
    }
    try {
        m_logic.Rpt_AssegnaGroupCondition("GH1", "{DETT_ORD.DESCR}", 99, 0);
        FAIL();
    } catch (const report::Error& e) {
        EXPECT_EQ(e.number(), report::err::InvalidArgument);
    }
    // The refused condition 99 left the group with the 14 set before it.
    EXPECT_EQ(m_logic.Rpt->layout().groups[0].condition, 14);
    // Of these four calls two add a sort, in the order of the calls. The unknown field and the
    // unknown formula are skipped without an error, unlike the wrong area above.
    m_logic.Rpt_AggiungiCampoOrdinamento("{@Int_ProvvAgente}", 0);
    m_logic.Rpt_AggiungiCampoOrdinamento("{VENDITE.NUMORD}", 1);
    m_logic.Rpt_AggiungiCampoOrdinamento("{VENDITE.NOPE}", 1);
    m_logic.Rpt_AggiungiCampoOrdinamento("{@Nessuna}", 1);
    const auto& sorts = m_logic.Rpt->layout().sorts;
    ASSERT_EQ(sorts.size(), 2u);
    EXPECT_EQ(sorts[0].field, "{@Int_ProvvAgente}");
    EXPECT_EQ(sorts[1].field, "{VENDITE.NUMORD}");
}

TEST_F(FpreviewReportLogicTest, SubReportNotInTheReportIsIgnoredSilently)
{
    ASSERT_TRUE(apri("Staord.rpt"));
    // The layout has no subreport at all, so the call has nothing to attach to and must neither
    // throw nor show a message.
    m_logic.AgganciaSottoReport("Nessuno", "DETT_ORD|", m_db);
    EXPECT_TRUE(m_prompter.shown().isEmpty());
}

class ExportTest : public FpreviewReportLogicTest {
protected:
    void SetUp() override
    {
        FpreviewReportLogicTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use Rpt
        // without checking it.
        ASSERT_TRUE(apri("Staord.rpt"));
        m_out = m_dir.file("out");
        QDir().mkpath(m_out);
    }

    // An answer of 0 means the question about opening the file is not expected, as when the folder
    // is refused. The file opener is replaced by a function that notes the path, so no outside
    // program starts.
    void esporta(const QString& folder, const QString& name, int format, int answer = ui::vbNo)
    {
        if (answer)
            m_prompter.expectMsgBox(answer, "Si desidera aprire il file generato ?");
        EsportaFile(*m_logic.Rpt, m_db, {folder, name, format}, m_prompter,
                    [this](const QString& p) { m_opened << p; });
    }

    // Reads the settings file afresh, so it shows what the export really stored and not a value
    // held in memory.
    QString stored() const
    {
        return settings::ProfileFile(settings::FileIni)
            .readString("PathPrintOutput", "PathPrintOutput", "");
    }

    QString m_out;
    QStringList m_opened;
};

TEST_F(ExportTest, FolderRefusedWhenBlankOrMissing)
{
    m_prompter.expectMsgBox(ui::vbOK, "Occorre specificare una cartella di destinazione.");
    // A folder made of spaces counts as blank. Neither refusal stores its folder, so an earlier
    // good setting would not be lost.
    esporta("   ", "x", 1, 0);
    m_prompter.expectMsgBox(ui::vbOK, "Cartella di destinazione non valida.");
    esporta(m_dir.file("nessuna"), "x", 1, 0);
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(ExportTest, FolderGetsItsSeparatorAndIsStored)
{
    esporta(m_out, "staord", 1);
    EXPECT_TRUE(QFileInfo(m_out + "/staord.pdf").size() >= 24 * 1024);
    // The folder was given without a final separator and is stored with one; the proposal then
    // returns it in that form.
    EXPECT_EQ(stored(), m_out + "/");
    EXPECT_EQ(cartellaExportProposta(), m_out + "/");
}

TEST_F(ExportTest, CompressedPdfPackedUpToFirstPointAndYesOpensTheArchive)
{
    // Format 2 leaves only the archive: the PDF packed into it is gone afterwards, and the path
    // handed to the opener is that of the zip.
    esporta(m_out, "staord", 2, ui::vbYes);
    EXPECT_TRUE(QFileInfo::exists(m_out + "/staord.zip"));
    EXPECT_FALSE(QFileInfo::exists(m_out + "/staord.pdf"));
    EXPECT_EQ(m_opened, QStringList{m_out + "/staord.zip"});
    // The archive's name stops at the first point, so "a.b" becomes a.zip, whereas nomeExport cuts
    // at the last one. The default answer is No, so the list of opened files does not grow.
    esporta(m_out, "a.b", 2);
    EXPECT_TRUE(QFileInfo::exists(m_out + "/a.zip"));
    EXPECT_EQ(m_opened.size(), 1);
}

struct FormatCase { const char* id; int format; const char* file; const char* starts; };
// Each case gives the first bytes expected, because the extension alone does not tell the content:
// formats 3 and 4 both write .doc, one as RTF and one as plain text, and the .xls starts with the
// zip signature. The CSV text is in two literals because the D of Descrizione is a hex digit and
// would be read as part of the escape before it.
const FormatCase kFormats[] = {
    {"rtf", 0, "r.rtf", "{\\rtf"},
    {"word_is_rtf", 3, "r.doc", "{\\rtf"},
    {"word_plain_is_text", 4, "r.doc", "Descrizione"},
    {"excel_is_zip", 5, "r.xls", "PK"},
    {"csv", 6, "r.csv", "\xEF\xBB\xBF" "Descrizione;Importo"},
    {"empty_name_only_extension", 1, ".pdf", "%PDF"},
};

class ExportFormats : public ExportTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(ExportFormats, WritesTheFileOfItsKind)
{
    // Drops the last part after a point, so "r.rtf" gives "r" and ".pdf" gives the empty name that
    // is exported as the extension alone.
    const QString name = QString(GetParam().file).section('.', 0, -2);
    esporta(m_out, name, GetParam().format);
    QFile f(m_out + "/" + GetParam().file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << GetParam().file;
    EXPECT_TRUE(f.readAll().startsWith(GetParam().starts));
}

INSTANTIATE_TEST_SUITE_P(Cases, ExportFormats, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(ExportTest, ProposedFolderDefaultsWhenSettingIsBlank)
{
    EXPECT_EQ(cartellaExportProposta(), settings::PathProgramma + "Export");
    // Spaces count as no setting, so the default returns. It has no final separator, unlike a
    // folder stored by an export.
    settings::ProfileFile(settings::FileIni).writeString("PathPrintOutput", "PathPrintOutput", "   ");
    EXPECT_EQ(cartellaExportProposta(), settings::PathProgramma + "Export");
}

}  // namespace
}  // namespace ordivo::reports
