// The same time zone, locale and screen for a test binary however it is started.
#pragma once

namespace ordivo::test {

// Call first in main(), before any Qt object exists. Matches what CTest sets, so a binary run
// by hand behaves as under CTest.
void pinTestEnvironment(bool gui);

}  // namespace ordivo::test
