// libcurl's global initialisation is not thread-safe and must happen once: a function-local
// static gives exactly that.
#include "CurlSetup.h"

#include <curl/curl.h>

namespace ordivo::ftp {

bool initCurl()
{
    static const bool done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return done;
}

}  // namespace ordivo::ftp
