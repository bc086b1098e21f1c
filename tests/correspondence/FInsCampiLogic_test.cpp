// The field palette's fields and the blank template a missing RTF letter starts from.
#include "correspondence/FInsCampiLogic.h"

#include "platform/settings/ProgramFolders.h"
#include "platform/vb/Error.h"

#include "support/QStringPrinter.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>

namespace ordivo::correspondence {
namespace {

// The caption keeps its accent while the field name has none, and only the name goes into the
// placeholder. "LOCALITA" has 8 characters, plus "@(" and ")", which makes 11.
TEST(FInsCampiLogic, FourteenFieldsInOrderEachWithItsPlaceholder) {
    const QList<CampoPalette>& c = CampiPalette();
    ASSERT_EQ(c.size(), 14);
    EXPECT_EQ(c.front().campo, "CODICE");
    EXPECT_EQ(c[4].didascalia, QStringLiteral("Località"));
    EXPECT_EQ(SegnapostoCampo(c[4].campo), "@(LOCALITA)");
    EXPECT_EQ(SegnapostoCampo(c[4].campo).size(), 11);
    EXPECT_EQ(c.back().didascalia, "Contatto predefinito");
    EXPECT_EQ(c.back().campo, "CONTATTO");
}

// One starting state of the folders with the expected error number and file content. The three
// flags are independent, so each case can take away a single condition.
struct ModelloCase {
    const char* id;
    const char* nome;
    const char* tipo;
    bool esiste;       // the template is there already
    bool vuoto;        // the program folder holds nuovo.rtf
    bool cartella;     // the template folder exists
    int errore;        // 0: none
    const char* dopo;  // the template's content afterwards; nullptr: no file
};
// A template is made only for type "R" and only when it is missing. Error 53 answers a missing
// blank file, 76 a missing template folder and 52 a name that leads out of that folder; none of
// them leaves a file behind.
const ModelloCase kModelli[] = {
    {"rtf_made_from_blank", "lettera.rtf", "R", false, true, true, 0, "{\\rtf1 vuoto}"},
    {"text_not_made", "lettera.txt", "T", false, true, true, 0, nullptr},
    {"existing_rtf_untouched", "lettera.rtf", "R", true, true, true, 0, "mia lettera"},
    {"no_blank_file", "lettera.rtf", "R", false, false, true, 53, nullptr},
    {"no_template_folder", "lettera.rtf", "R", false, true, false, 76, nullptr},
    {"name_leaving_the_folder", "../fuori.rtf", "R", false, true, true, 52, nullptr},
};

class Modelli : public ::testing::TestWithParam<ModelloCase> {
protected:
    // The folder settings are global, so they are saved here and restored in TearDown. The shipped
    // folder is emptied so that the blank file can come only from what the case lays down.
    void SetUp() override {
        m_programma = settings::PathProgramma;
        m_spedito = settings::ShippedFolder;
        // The closing slash matters, because file names are appended to this path directly.
        settings::PathProgramma = m_dir.path() + "/programma/";
        settings::setShippedFolder({});
        QDir().mkpath(settings::PathProgramma);
    }
    void TearDown() override {
        settings::PathProgramma = m_programma;
        settings::setShippedFolder(m_spedito);
    }
    // The function returns nothing because ASSERT_TRUE needs that. A failed open ends only this
    // helper, not the test that called it. The file is closed when f goes out of scope, so the
    // content is complete on return.
    static void scrivi(const QString& percorso, const QByteArray& byte) {
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(byte);
    }
    test::TempFolder m_dir;
    QString m_programma, m_spedito;
};

TEST_P(Modelli, MissingRtfComesFromTheBlankOne) {
    const ModelloCase& c = GetParam();
    const QString cartella = settings::PathProgramma + "template";
    if (c.cartella) QDir().mkpath(cartella);
    if (c.vuoto) scrivi(settings::PathProgramma + "nuovo.rtf", "{\\rtf1 vuoto}");
    const QString file = cartella + "/" + QString::fromLatin1(c.nome);
    if (c.esiste) scrivi(file, "mia lettera");
    // An empty optional means no exception was thrown. It is read as 0 below, matching the table's
    // value for no error.
    std::optional<int> errore;
    try {
        PreparaModello(cartella, QString::fromLatin1(c.nome), QString::fromLatin1(c.tipo));
    } catch (const vb::Error& e) {
        errore = e.number();
    }
    EXPECT_EQ(errore.value_or(0), c.errore);
    QFile f(file);
    EXPECT_EQ(f.exists(), c.dopo != nullptr);
    if (c.dopo && f.open(QIODevice::ReadOnly)) {
        EXPECT_EQ(f.readAll(), QByteArray(c.dopo));
    }
    // From programma/template, "../fuori.rtf" would land in programma itself. This is checked in
    // every case, although only one could create it.
    EXPECT_FALSE(QFile::exists(settings::PathProgramma + "fuori.rtf"));
}

INSTANTIATE_TEST_SUITE_P(FInsCampi, Modelli, ::testing::ValuesIn(kModelli),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::correspondence
