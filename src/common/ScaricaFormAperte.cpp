// The one walk over the loaded windows that closing the archive needs.
#include "common/ScaricaFormAperte.h"

#include "common/ProgramState.h"

#include "platform/ui/WindowRegistry.h"

namespace ordivo::common {

void ScaricaFormAperte(const QString& keep)
{
    ModoApertura = 99;
    ui::unloadAll({QStringLiteral("AAMain"), keep});
    ModoApertura = 0;
}

}  // namespace ordivo::common
