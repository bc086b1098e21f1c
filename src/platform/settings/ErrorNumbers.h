// Numbers of the errors this layer raises, as the legacy run time and platform numbered them.
#pragma once

namespace ordivo::settings::err {

inline constexpr int FileLocked = 70;    // held by another workstation past the wait
inline constexpr int FileAccess = 75;    // a settings file could not be written
// The data-protection service's "bad data": a protected secret that cannot be opened here.
inline constexpr int SecretUnreadable = static_cast<int>(0x80090005u);

}  // namespace ordivo::settings::err
