// The same time zone, locale, screen, fonts and a home of its own for a test binary however it
// is started.
#pragma once

namespace ordivo::test {

// Call first in main(), before any Qt object exists. Matches what CTest sets, so a binary run
// by hand behaves as under CTest. HOME and the XDG folders point into a temporary folder; with
// gui, the screen is the offscreen one and the fonts are those scripts/install-deps installs.
void pinTestEnvironment(bool gui);

}  // namespace ordivo::test
