#pragma once

// The kind of system the program runs on. Windows, macOS and the phones take
// other branches here and there (preferences, pictures, files, hand-offs);
// tests set the kind to walk those branches on this machine.
enum class OsKind { Windows, MacOS, Linux, Android, IOS };

OsKind osKind();
void setOsKindForTesting(OsKind kind);
void resetOsKindForTesting();

inline bool isWindows() { return osKind() == OsKind::Windows; }
inline bool isMacOS() { return osKind() == OsKind::MacOS; }
inline bool isAndroid() { return osKind() == OsKind::Android; }
inline bool isIOS() { return osKind() == OsKind::IOS; }
// Android, iOS and macOS have phone and SMS applications to hand numbers to.
inline bool hasPhoneHandOff() { return isAndroid() || isIOS() || isMacOS(); }
