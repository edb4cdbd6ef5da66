#pragma once
// Byte strings in the DOS code page: a Text is a std::string whose bytes are code-page
// characters. Positions are 1-based where the language counts them.
#include <array>
#include <string>
#include <string_view>

namespace qx::lang {

using Text = std::string;

// Byte by byte, case-sensitive; a proper prefix is smaller. <0, 0 or >0.
int Compare(std::string_view a, std::string_view b);

// a..z and the accented small letters of code page 850 become capitals.
unsigned char UpperChar(unsigned char c);
// UpperChar of every byte, for loops that upper-case without a call per character.
const std::array<unsigned char, 256>& UpperTable();
Text UpperCase(std::string_view s);
// Whether a and b are equal once upper-cased (names of forms and controls).
bool SameUpperCase(std::string_view a, std::string_view b);

// Blanks (0x20) only.
Text TrimLeft(std::string_view s);
Text TrimRight(std::string_view s);
Text Trim(std::string_view s);

// 1-based position of the first occurrence of needle at or after start; 0 when absent.
// An empty needle is found at start (when start lies within s, or just after it).
// IllegalFunctionCall when start < 1.
int Search(std::string_view hay, std::string_view needle, int start = 1);

// Overwrites characters of s from the 1-based position with those of with, never
// changing the length of s (what would pass the end is dropped). IllegalFunctionCall
// when position < 1.
void Overwrite(Text& s, int position, std::string_view with);

// Texts of n spaces; IllegalFunctionCall when n < 0.
Text Spaces(int n);

// Collation of the user's country settings: character by character through per-byte
// weights from LC_COLLATE, or after upper-casing in the C/POSIX locale (and C.UTF-8,
// whose order is only that of the code points); a proper prefix is smaller. <0, 0 or >0.
// Until LoadCollation is first called the upper-casing order holds.
int Collate(std::string_view a, std::string_view b);
// The same for UTF-8 texts: the locale's collation of the characters (wcscoll), or in the
// C/POSIX locale their order after simple case folding.
int CollateUtf8(std::string_view a, std::string_view b);
// What strxfrm is to strcoll: appends to keys a text whose bytes compare (Compare) as s
// collates, one byte per character. Sorting many texts compares their keys, made once
// each (end to end in one text, so that making them costs one allocation).
void AppendCollationKey(std::string_view s, Text& keys);
// The same for UTF-8 texts and CollateUtf8 (four bytes per character).
void AppendCollationKeyUtf8(std::string_view s, Text& keys);
// Re-reads the weights from the current LC_COLLATE (called at start-up and by tests).
void LoadCollation();

}  // namespace qx::lang
