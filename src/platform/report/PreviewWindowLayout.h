// Where the report window's controls go when the window is resized: pure geometry in twips, so
// the window only converts to pixels and applies it.
#pragma once

#include <optional>

namespace ordivo::report {

struct TwipRect {
    double left = 0, top = 0, width = 0, height = 0;
    bool operator==(const TwipRect&) const = default;
};

// The report window's controls, by their window names.
struct PreviewControls {
    TwipRect Puls;              // "Chiudi"
    TwipRect PulsFunz0;         // "Esporta"
    TwipRect PulsFunz1;         // "Extra"
    TwipRect FrmExp;            // the export panel
    TwipRect CrVW;              // the viewer
    TwipRect LDescr;            // "Stampante corrente"
    TwipRect LPrinter;          // the printer's name
    TwipRect PulsSetupPrinter;  // "Cambia"
    bool operator==(const PreviewControls&) const = default;
};

// The controls placed for a window of outer width and height (twips); nothing while it is
// minimised, when the controls stay where they are. Sizes come from current; a window made
// smaller than its buttons gives the viewer no room (width and height 0) instead of failing.
std::optional<PreviewControls> layoutPreviewWindow(double width, double height, bool minimised,
                                                   const PreviewControls& current);

// Twips per device pixel at a screen resolution (15 at 96 dots per inch).
double twipsPerPixel(double dotsPerInch);

}  // namespace ordivo::report
