// Portable stand-ins for the Win32 private-profile calls (GetPrivateProfileIntA,
// GetPrivateProfileStringA, WritePrivateProfileStringA), used where there is no
// Windows. Reading follows Wine's profile code, which we can run and compare
// against: the first matching section wins and only its keys count, the first
// matching key wins, names compare case-insensitively after trimming, a value
// is trimmed and loses one pair of surrounding quotes, integers are parsed
// leniently ("12abc" 12, "0x10" 16, overflow wraps).
// Writing edits the file as text: the entry's line is replaced, or the entry is
// added to its section, or the section is appended; every other byte stays.
//
// Files are byte strings (ANSI); names compare case-insensitively in ASCII
// only. Neither a section nor a key is ever null here: a null name, a null
// path or an empty path reads as "missing" and writes nothing.
#pragma once

#include <cstdint>

namespace zamfor {

// GetPrivateProfileIntA: the entry as an integer, or defaultValue when the
// file, section or key is missing or the value is empty.
uint32_t ProfileGetInt(const char* section, const char* key, int32_t defaultValue,
                       const char* path);

// GetPrivateProfileStringA: copies the entry (or defaultValue) into buffer,
// at most size - 1 characters plus the terminator; returns the number copied.
uint32_t ProfileGetString(const char* section, const char* key, const char* defaultValue,
                          char* buffer, uint32_t size, const char* path);

// WritePrivateProfileStringA: sets the entry, creating the file and the section
// when needed. The file is replaced atomically, so a failed write leaves the
// old file as it was. Returns false on failure.
bool ProfileWriteString(const char* section, const char* key, const char* value,
                        const char* path);

}  // namespace zamfor
