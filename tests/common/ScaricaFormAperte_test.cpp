// Unloading the other windows before the archive closes: the main window and the named one
// stay, the rest go newest first, with ModoApertura at 99 only while they go.
#include "common/ScaricaFormAperte.h"

#include "common/ProgramState.h"

#include "platform/ui/WindowRegistry.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QDialog>

namespace ordivo::common {
namespace {

// Notes, as it closes, its name and the mode it saw.
class Noted : public QDialog {
public:
    Noted(QStringList& closed, QList<int>& modes) : m_closed(closed), m_modes(modes) {}

protected:
    void closeEvent(QCloseEvent* event) override
    {
        m_closed << objectName();
        m_modes << ModoApertura;
        QDialog::closeEvent(event);
    }

private:
    QStringList& m_closed;
    QList<int>& m_modes;
};

TEST(ScaricaFormAperte, KeepsTheMainAndTheNamedWindowUnloadsTheRestNewestFirst)
{
    QStringList closed;
    QList<int> modes;
    for (const char* name : {"AAMain", "FClienti", "Reindex", "FDettOrd"}) {
        auto* w = new Noted(closed, modes);
        w->setObjectName(QString::fromLatin1(name));
        ui::registerWindow(w, w->objectName());
    }
    ScaricaFormAperte(QStringLiteral("Reindex"));
    EXPECT_EQ(closed, (QStringList{"FDettOrd", "FClienti"}));
    EXPECT_EQ(modes, (QList<int>{99, 99}));
    EXPECT_EQ(ModoApertura, 0);  // the next window opened is not one being unloaded
    EXPECT_EQ(ui::loadedWindowNames(), (QStringList{"AAMain", "Reindex"}));
    ui::unloadAll();
}

}  // namespace
}  // namespace ordivo::common
