#pragma once
// UTF-8 text as the terminal shows it: characters, the columns each takes, simple case
// folding and cutting a line to a range of columns. Help files are code page 437 unless
// they start with the UTF-8 byte order mark; then their text is UTF-8 and everything
// that counts columns counts these.
#include <cstddef>
#include <string>
#include <string_view>

namespace qx::lang {

enum class Encoding { CodePage437, Utf8 };

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
inline bool StartsWithByteOrderMark(std::string_view bytes) { return bytes.substr(0, 3) == kByteOrderMark; }

namespace utf8 {

constexpr char32_t kReplacement = U'\uFFFD';

// The character at pos, moving pos past it; an invalid or cut sequence gives U+FFFD and
// one byte.
char32_t Next(std::string_view text, std::size_t& pos);

// What a character of a help file stands for on the screen: C1 controls, surrogates,
// noncharacters and unassigned code points give U+FFFD, format characters 0 (not
// drawn); C0 controls stay, for the screen to draw as their code page 437 glyphs, as
// the link marks always were. Everything else is itself.
char32_t Shown(char32_t c);
// Columns the character takes as shown: 2 for East Asian wide ones, 0 for combining marks
// and characters not drawn, else 1.
int Width(char32_t c);
// The columns of a text.
int Columns(std::string_view text);

// Unicode simple case folding (one character to one), for comparing names case-blind.
char32_t Fold(char32_t c);
std::string Fold(std::string_view text);
// Every character that Fold turns into folded (a folded character), in code point order:
// the few forms a case-blind search must take for it.
std::u32string CaseForms(char32_t folded);
// Whether c is a capital: a character with a small letter of its own (upper or title
// case, in any script).
bool IsCapital(char32_t c);

// Appends c as UTF-8; what is no character (a surrogate, beyond U+10FFFF) as U+FFFD.
void Append(std::string& out, char32_t c);

// The characters of text as the screen shows them, in UTF-8 that is safe to print
// anywhere: C0 controls and DEL as their code page 437 glyphs, what Shown makes U+FFFD
// as that, what it does not draw left out.
std::string Printable(std::string_view text);

// The part of text that lies in columns left .. left + width - 1 (from 1), padded with
// spaces to exactly width columns. A wide character cut by either edge gives a space for
// its half inside; combining marks stay with their base character.
std::string ColumnSlice(std::string_view text, int left, int width);

// The byte where the character standing in column (from 1) starts; text.size() beyond
// the end. A column in the second half of a wide character gives that character.
std::size_t ByteOfColumn(std::string_view text, int column);

}  // namespace utf8
}  // namespace qx::lang
