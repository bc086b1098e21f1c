// The one process-wide set-up of libcurl, shared by every layer that transfers through it.
#pragma once

namespace ordivo::ftp {

// Initialises libcurl on first call; later calls do nothing. True when libcurl is usable.
bool initCurl();

}  // namespace ordivo::ftp
