// The same time zone, locale, screen and a home of its own for a test binary however it is
// started.
#pragma once

namespace ordivo::test {

// Call first in main(), before any Qt object exists. Matches what CTest sets, so a binary run
// by hand behaves as under CTest. HOME and the XDG folders point into a temporary folder.
void pinTestEnvironment(bool gui);

}  // namespace ordivo::test
