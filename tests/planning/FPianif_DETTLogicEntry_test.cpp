// Entering activities apart from the window: the time, cost and state box rules, the panel's
// checks, the new row with its creator, the save and the deletion rights, on a real archive.
#include "planning/FPianif_DETTLogicEntry.h"

#include "Quando.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "common/ProgramState.h"

#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

using namespace ordivo;
using namespace ordivo::planning;
using ordivo::test::quando;

namespace {

// What is typed in the time box and what it shows after being left.
struct OraCase {
    const char* id;
    const char* typed;
    const char* shown;
};

// Two characters or fewer are read as an hour. With three a zero goes in front, so "930" becomes
// "0930" and then "09.30". Longer input is cut to five and keeps its first two and last two
// characters: "123456" gives "12345", then "12.45". Hour and minutes are checked apart: "25" falls
// to "00.00", while "0975" keeps its hour and loses only the minutes.
const OraCase kOre[] = {
    {"one_digit", "9", "09.00"},          {"empty", "", "00.00"},
    // The point is read over as the run time reads a number: kept, then refused as no time.
    {"point_and_digit", "9.5", "09..5"},  {"hour_with_point", "1.30", "1..30"},
    {"three_digits", "930", "09.30"},     {"four_digits", "0930", "09.30"},
    {"colon", "09:30", "09.30"},          {"hour_out_of_range", "25", "00.00"},
    {"minutes_out_of_range", "0975", "09.00"}, {"long_cut_to_five", "123456", "12.45"},
    {"letters", "ab.cd", "00.00"},
};

class FormattaOraTest : public ::testing::TestWithParam<OraCase> {};

TEST_P(FormattaOraTest, TwoDigitsPointTwoDigits)
{
    EXPECT_EQ(FormattaOra(QString::fromUtf8(GetParam().typed)), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Times, FormattaOraTest, ::testing::ValuesIn(kOre),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(ActivityEntryBoxes, RepeatTimeCostAndDates)
{
    EXPECT_EQ(OraRipetizione("09"), "09.00");
    // A single-digit hour gets its zero, and the colon is turned into the point used elsewhere.
    EXPECT_EQ(OraRipetizione("9:05"), "09.05");
    EXPECT_EQ(OraRipetizione(""), "");  // midnight for the series
    // An unusable time leaves the box empty here, where FormattaOra would show "00.00".
    EXPECT_EQ(OraRipetizione("25"), "");
    EXPECT_EQ(OraRipetizione("ab"), "");
    // The cost is read with the Italian comma.
    EXPECT_EQ(CostoLasciato("0,50"), "0,50");
    EXPECT_EQ(CostoLasciato("12,50"), "12,50");
    EXPECT_EQ(CostoLasciato("0"), "0");
    // Text that is not a number becomes "0", so the box never keeps something that cannot be
    // saved.
    EXPECT_EQ(CostoLasciato("abc"), "0");
    EXPECT_EQ(LeggiImporto("1.234,5"), 1234.5);
    // A minute part of a point and a digit never reads as a time.
    EXPECT_FALSE(LeggiOra("09..5"));
    EXPECT_EQ(LeggiData("10/03/2025"), QDate(2025, 3, 10));
    // A day that does not exist gives an invalid date and does not roll over into March.
    EXPECT_FALSE(LeggiData("31/02/2025").isValid());
}

TEST(ActivityEntryBoxes, StateBoxFillsTheExecutionDateAndTheDays)
{
    // Today is passed in, so the day counts below do not depend on when the test runs.
    const QDate oggi(2025, 3, 10);
    // With no execution date, ticking the box fills in today. The days run from the planned date
    // to the execution: 5 to 10 March makes 5.
    const StatoSvolta svolta = ChkStato(true, "05/03/2025", "", oggi);
    EXPECT_EQ(svolta.caption, "Svolta");
    EXPECT_EQ(svolta.dataEsec, "10/03/2025");
    EXPECT_EQ(svolta.giorni, 5);
    // A date already entered is kept and counted from: 5 to 7 March makes 2.
    EXPECT_EQ(ChkStato(true, "05/03/2025", "07/03/2025", oggi).giorni, 2);
    // Unticked, the days are counted to today and not to the execution date: from 12 back to 10
    // March is -2, where the 7th would have given -5.
    const StatoSvolta da = ChkStato(false, "12/03/2025", "07/03/2025", oggi);
    EXPECT_EQ(da.caption, "Da svolgere");
    EXPECT_EQ(da.giorni, -2);  // still ahead
}

// Details that pass every check; the cases below change a copy, so what they report comes from
// that change.
DettaglioAttivita completo()
{
    DettaglioAttivita d;
    d.data = "10/03/2025";
    d.ora = "09.30";
    d.tipo = "VIS";
    d.agente = "A01";
    d.codcli = "C1";
    return d;
}

// A change to valid details, the kind of list it is checked for, and the message and box expected.
struct ValidaCase {
    const char* id;
    const char* tipoAtt;
    std::function<void(DettaglioAttivita&)> cambia;
    const char* messaggio;  // empty: passes
    int casella;
};

// The first fault in a fixed order is the one reported: a bad date hides a missing type, and a
// missing type hides a missing agent. The same empty codcli is a missing client in list "C", a
// missing firm in list "D", and no fault in a list of neither kind.
const ValidaCase kValida[] = {
    {"complete", "C", [](DettaglioAttivita&) {}, "", 0},
    {"bad_date_first", "C",
     [](DettaglioAttivita& d) {
         d.data = "31/02/2025";
         d.tipo.clear();
     },
     "Data non valida", kCasData},
    {"bad_time", "C", [](DettaglioAttivita& d) { d.ora = "09..5"; }, "Ora non valida", kCasOra},
    {"client_list_needs_a_client", "C", [](DettaglioAttivita& d) { d.codcli.clear(); },
     "Cliente non definito", kCasCliente},
    {"firm_list_needs_a_firm", "D", [](DettaglioAttivita& d) { d.codcli.clear(); },
     "Fornitore non definito", kCasDitta},
    {"plan_list_needs_neither", "", [](DettaglioAttivita& d) { d.codcli.clear(); }, "", 0},
    {"type_before_agent", "", [](DettaglioAttivita& d) {
         d.tipo.clear();
         d.agente.clear();
     },
     "Tipo attivita non definita", kCasTipo},
    {"agent", "C", [](DettaglioAttivita& d) { d.agente.clear(); }, "Agente non definito",
     kCasAgente},
};

// GoogleTest finds this function by its name and prints the id in its messages; otherwise it would
// dump the bytes of the struct.
void PrintTo(const ValidaCase& c, std::ostream* os) { *os << c.id; }

class ValidaDatiTest : public ::testing::TestWithParam<ValidaCase> {};

TEST_P(ValidaDatiTest, FirstProblemInOrder)
{
    DettaglioAttivita d = completo();
    GetParam().cambia(d);
    const auto p = ValidaDati(d, QString::fromLatin1(GetParam().tipoAtt));
    if (!*GetParam().messaggio) {
        // The text after << is evaluated only when the check fails, that is when p holds a
        // problem, so p is not read while empty.
        EXPECT_FALSE(p) << p->messaggio.toStdString();
        return;
    }
    // Stops the test here when nothing was reported, since the next lines read through p.
    ASSERT_TRUE(p);
    EXPECT_EQ(p->messaggio, GetParam().messaggio);
    EXPECT_EQ(p->casella, GetParam().casella);
}

INSTANTIATE_TEST_SUITE_P(Checks, ValidaDatiTest, ::testing::ValuesIn(kValida),
                         [](const auto& info) { return std::string(info.param.id); });

// Reads rows back from the archive after they are added, saved or deleted.
class ActivityEntryArchive : public test::ArchiveTest {
protected:
    QVariant campo(int id, const char* nome)
    {
        db::Recordset rs = m_db.openRecordset(
            QStringLiteral("SELECT * FROM NOTECLI WHERE ID_ATTIV = ?"), db::RecordsetType::Snapshot,
            {id});
        // A row that is gone reads as null, so the deletion test can ask for any id.
        return rs.eof() ? QVariant() : rs.value(QLatin1String(nome));
    }
    int righe()
    {
        return m_db.openRecordset("SELECT COUNT(*) FROM NOTECLI", db::RecordsetType::Snapshot)
            .value(0)
            .toInt();
    }
    // Has seconds other than zero, so a stamp that lost them would be noticed.
    const QDateTime m_adesso{QDate(2025, 3, 10), QTime(11, 22, 33)};
};

TEST_F(ActivityEntryArchive, NewRowsCarryTheirCreatorAndTheSaveWritesThePanel)
{
    common::LoginState limitato;
    // A restricted user is known by an agent code, and that code becomes the creator of the rows
    // added. The default login counts as the administrator.
    limitato.UtenteLimitato = true;
    limitato.CodAgenteUtente = "A01";
    const int admin = AggiungiAttivita(m_db, {"C", "C1", "", "A02", "VIS", ""}, {}, m_adesso);
    const int mia = AggiungiAttivita(m_db, {"D", "", "F1", "A01", "", ""}, limitato, m_adesso);
    const int piano = AggiungiAttivita(m_db, {"", "", "", "A01", "VIS", "P1"}, {}, m_adesso);
    EXPECT_EQ(campo(admin, "CREATOR").toString(), kCreatoreAmministratore);
    EXPECT_EQ(campo(admin, "CODCLI").toString(), "C1");
    EXPECT_EQ(quando(campo(admin, "LastUpdate")), m_adesso);
    EXPECT_EQ(campo(mia, "CREATOR").toString(), "A01");
    // The firm's code is stored in CODCLI as well; TIPOATT says whether the code belongs to a
    // client or a firm.
    EXPECT_EQ(campo(mia, "CODCLI").toString(), "F1");
    EXPECT_EQ(campo(mia, "TIPOATT").toString(), "D");
    // A row added from a plan has no owner yet, so its client stays null while TIPOATT is an empty
    // text.
    EXPECT_TRUE(campo(piano, "CODCLI").isNull());
    EXPECT_EQ(campo(piano, "ID_PIANO").toString(), "P1");
    EXPECT_EQ(campo(piano, "TIPOATT").toString(), "");

    DettaglioAttivita d = completo();
    // One character too many: the save shortens it to "AB" and does not refuse it.
    d.priorita = "ABC";
    d.costo = "0,50";
    d.svolta = true;
    d.dataEsec = "12/03/2025";
    d.giorni = "2";
    // Saved a minute later, so the last check can tell the new stamp from the one set at creation.
    SalvaAttivita(m_db, admin, d, m_adesso.addSecs(60));
    // The date and time boxes, "10/03/2025" and "09.30", end up in a single field.
    EXPECT_EQ(quando(campo(admin, "DATA")), QDateTime(QDate(2025, 3, 10), QTime(9, 30)));
    EXPECT_EQ(campo(admin, "PRIORITA").toString(), "AB");
    EXPECT_DOUBLE_EQ(campo(admin, "COSTO").toDouble(), 0.5);
    EXPECT_EQ(campo(admin, "STATO").toString(), "S");
    EXPECT_EQ(campo(admin, "DATAESEC").toDate(), QDate(2025, 3, 12));
    EXPECT_EQ(quando(campo(admin, "LastUpdate")), m_adesso.addSecs(60));
}

TEST_F(ActivityEntryArchive, DeletionGoesLastSelectedFirstAndSparesOthersRowsForARestrictedUser)
{
    common::LoginState limitato;
    limitato.UtenteLimitato = true;
    limitato.CodAgenteUtente = "A01";
    // All four rows belong to agent A01 and differ only in who created them, so the right to
    // delete must follow CREATOR and not AGENTE.
    const int a = AggiungiAttivita(m_db, {"C", "C1", "", "A01", "", ""}, limitato, m_adesso);
    const int b = AggiungiAttivita(m_db, {"C", "C1", "", "A01", "", ""}, {}, m_adesso);
    const int c = AggiungiAttivita(m_db, {"C", "C1", "", "A01", "", ""}, limitato, m_adesso);
    const int nessuno = AggiungiAttivita(m_db, {"C", "C1", "", "A01", "", ""}, {}, m_adesso);
    // A row with no creator recorded counts as someone else's for a restricted user.
    m_db.execute("UPDATE NOTECLI SET CREATOR = NULL WHERE ID_ATTIV = ?",
                 db::ExecuteMode::FailOnError, {nessuno});
    // Only a and c go. The rows that may not be deleted are passed over without stopping the rest,
    // and the result counts real deletions.
    EXPECT_EQ(EliminaAttivita(m_db, {a, b, c, nessuno}, limitato), 2);
    EXPECT_EQ(righe(), 2);
    // Confirms that b is among the two rows left.
    EXPECT_FALSE(campo(b, "ID_ATTIV").isNull());
    EXPECT_EQ(EliminaAttivita(m_db, {b, nessuno}, {}), 2);  // the administrator deletes any
    EXPECT_EQ(righe(), 0);
}

}  // namespace
