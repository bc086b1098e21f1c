// Passwords of the access store kept as salted one-way hashes, never readable.
#pragma once

#include <QString>

namespace ordivo::common {

// An Argon2id hash string of the password; a new salt every call.
QString hashPassword(const QString& plain);

// Whether stored holds a hash made by hashPassword (anything else is a plain legacy value).
bool isPasswordHash(const QString& stored);

// True when plain matches stored. A stored plain value (an older store) is compared as text,
// exactly; an empty stored value never matches, not even an empty password.
bool passwordMatches(const QString& stored, const QString& plain);

}  // namespace ordivo::common
