// A window's help page, opened by the desktop through the one guide-page routine.
#include "common/ApriGuida.h"

#include "common/OpenOnDesktop.h"
#include "platform/ui/Prompter.h"

namespace ordivo::common {

void ApriGuida(const QString& pagina) {
    openGuidePage({QStringLiteral("manuale2008"), pagina}, ui::prompter());
}

}  // namespace ordivo::common
