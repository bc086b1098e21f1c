// The report window's resize rules: buttons anchored to the bottom-right corner, the viewer
// filling what is above them, the export panel centred.
#include "PreviewWindowLayout.h"

#include <algorithm>

namespace ordivo::report {

std::optional<PreviewControls> layoutPreviewWindow(double width, double height, bool minimised,
                                                   const PreviewControls& current)
{
    if (minimised)
        return std::nullopt;
    PreviewControls c = current;
    c.Puls.left = width - c.Puls.width - 200;
    c.Puls.top = height - c.Puls.height - 800;
    c.PulsFunz0.top = c.Puls.top;
    c.PulsFunz0.left = c.Puls.left - c.PulsFunz0.width - 60;
    c.PulsFunz1.top = c.Puls.top;
    c.PulsFunz1.left = c.PulsFunz0.left - c.PulsFunz1.width - 60;
    c.FrmExp.left = (width - c.FrmExp.width) / 2;
    c.FrmExp.top = (height - c.FrmExp.height) / 2;
    // A negative size was a run-time error that ended the program; the viewer just vanishes.
    c.CrVW = {0, 0, std::max(0.0, width - 150), std::max(0.0, c.Puls.top - 50)};
    c.LDescr.top = c.CrVW.height + 300;
    c.LPrinter.top = c.LDescr.top;
    c.PulsSetupPrinter.top = c.LPrinter.top;
    c.PulsSetupPrinter.left = c.LPrinter.left + c.LPrinter.width + 15;
    return c;
}

double twipsPerPixel(double dotsPerInch)
{
    return dotsPerInch > 0 ? 1440.0 / dotsPerInch : 15.0;
}

}  // namespace ordivo::report
