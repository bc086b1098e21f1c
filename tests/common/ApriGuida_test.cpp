/*
 * Points the program folder at a temporary one holding a manual page, asks for that page in
 * different case, and checks through a recording desktop that exactly one local file address was
 * opened.
 */
#include "common/ApriGuida.h"

#include "support/QStringPrinter.h"
#include "support/TempFolder.h"

#include "platform/mail/Desktop.h"
#include "platform/settings/ProgramFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace ordivo::common {
namespace {

// Stands in for the real desktop: it notes each address and reports success, so no browser starts
// during the test.
class PageDesktop : public mail::Desktop {
public:
    bool openUrl(const QUrl& url) override {
        opened << url;
        return true;
    }
    bool composeMail(const mail::MailMessage&) override { return false; }
    QList<QUrl> opened;
};

// Pages are found whatever the case the manual's folder and file were written in.
TEST(ApriGuida, OpensThePageOfTheManualFolder) {
    test::TempFolder dir;
    // Both settings are global to the test program and are put back once the page has been
    // requested.
    const QString saved = settings::PathProgramma, savedIni = settings::FileIni;
    settings::setProgramFolder(dir.path());
    QDir(dir.path()).mkpath("Manuale2008");
    QFile page(dir.path() + "/Manuale2008/Clienti.htm");
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    PageDesktop desktop;
    {
        // The replacement lasts for this block, so it ends before the recording desktop it refers
        // to is destroyed.
        mail::ScopedDesktop use(desktop);
        ApriGuida("clienti.htm");
    }
    settings::PathProgramma = saved;
    settings::FileIni = savedIni;
    // Asserted, not just expected, because the lines below index the first address.
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_TRUE(desktop.opened[0].isLocalFile());
    EXPECT_EQ(desktop.opened[0].toLocalFile(), QFileInfo(page).absoluteFilePath());
}

}  // namespace
}  // namespace ordivo::common
