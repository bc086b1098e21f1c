// Engine errors with the legacy database engine's numbers, which callers test as the old code did.
#pragma once

#include "platform/vb/Error.h"

#include <QString>

namespace ordivo::db {

namespace err {
inline constexpr int UpdateWithoutEdit = 3020;       // Update or CancelUpdate without AddNew/Edit
inline constexpr int NoCurrentRecord = 3021;
inline constexpr int RecordDeleted = 3167;  // the row was deleted, here or at another workstation
inline constexpr int DuplicateKey = 3022;
inline constexpr int FileNotFound = 3024;
inline constexpr int ReadOnlyDatabase = 3027;
inline constexpr int CommitWithoutBegin = 3034;
inline constexpr int CantOpenFile = 3051;
inline constexpr int FileInUse = 3045;
inline constexpr int TableExists = 3010;
inline constexpr int TooFewParameters = 3061;
inline constexpr int SyntaxError = 3075;
inline constexpr int NoSuchTable = 3078;
inline constexpr int InvalidStatement = 3129;
inline constexpr int FieldDefinedTwice = 3191;
inline constexpr int RelatedRecordsExist = 3200;
inline constexpr int RelatedRecordRequired = 3201;
inline constexpr int InvalidOperation = 3219;
inline constexpr int OperationNotSupported = 3251;
inline constexpr int RecordLocked = 3260;
inline constexpr int ItemNotFound = 3265;
inline constexpr int PrimaryKeyExists = 3283;
inline constexpr int FieldTooSmall = 3163;
inline constexpr int FieldRequired = 3314;
inline constexpr int ZeroLengthNotAllowed = 3315;
inline constexpr int NumericOverflow = 3349;
inline constexpr int IndexExists = 3375;
inline constexpr int ConversionError = 3421;
inline constexpr int TypeMismatch = 3464;
inline constexpr int UnrecognizedFormat = 3343;
inline constexpr int PropertyNotFound = 3270;
inline constexpr int FieldExists = 3380;
inline constexpr int TableInUse = 3211;
inline constexpr int DatabaseExists = 3204;
inline constexpr int NotSelectQuery = 3065;
inline constexpr int ObjectClosed = 3420;
inline constexpr int ConnectionFailed = 3151;  // a server archive that does not answer
inline constexpr int PasswordRequired = 3029;  // the server wants a password none gave
inline constexpr int Cancelled = 3059;         // a statement stopped by the user
}  // namespace err

class Error : public ordivo::Error {
public:
    Error(int number, const QString& description,
          std::source_location where = std::source_location::current());
};

}  // namespace ordivo::db
