// Numbers of the errors the mail layer raises.
#pragma once

namespace ordivo::mail::err {

inline constexpr int AttachmentUnreadable = 53;  // the run time's "file not found"
inline constexpr int InvalidAddress = 32002;
inline constexpr int SendFailed = 32003;
inline constexpr int HandOverFailed = 32004;

}  // namespace ordivo::mail::err
