// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The matching rules of the quote page scanner, for Scanner.cpp alone. Each function looks at the
// text from p on and returns the one match that starts there: the longest text any rule matches, the
// lower rule on a tie. Every rule's letters match in either case.
//
// The data ends at `end`, followed by at least 17 zero bytes: a zero stops every run below, so no
// function reads past them, and a word-wide comparison with a literal (which holds no zero) succeeds
// only on real data. A function that had to look at `end` sets `touched`: more data could give a
// longer match, and the caller retries once more data is in (or the input has ended).

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvex {

namespace scanlex {

enum class Action : std::uint8_t
{
    None,
    BeginTable, // "<TABLE " ... ">"
    EndRow,     // "</TR" ... ">"
    BeginCell,  // "<TD" ... ">"
    EndCell,    // "</TD" ... ">"
    Text,       // a word, "-", a time, a number, "N/A"
    Fraction,   // a fraction, whose tags are removed
    Commas,     // a number with thousands separators, whose commas are removed
};

struct Token
{
    std::size_t length;
    Action action;
};

struct Window
{
    const char* end;
    // Searches for ">" stop here: past the last ">" once the whole input is read, else `end`.
    const char* tagEnd;
    bool touched = false;
    // No ">" follows anywhere in the input: a search for one fails without waiting for more data.
    bool noGreater = false;
};

enum : std::uint8_t
{
    kLetter = 1,
    kDigit = 2,
    kBlank = 4,  // space, tab, form feed, carriage return
    kNumber = 8, // may start a number, a fraction or a blank run: digit, "+", "-", ".", blank
    kInert = 16, // starts no rule but the single-character ones (line feed included)
    kWord = 32,  // a letter that starts a word and nothing longer: all but N, which may start "N/A"
};

constexpr std::array<std::uint8_t, 256> MakeClasses()
{
    std::array<std::uint8_t, 256> c{};
    for (int i = 0; i < 256; ++i) {
        c[i] = kInert;
    }
    for (int i = 'A'; i <= 'Z'; ++i) {
        c[i] = i == 'N' ? kLetter : kLetter | kWord;
        c[i + 32] = c[i];
    }
    for (int i = '0'; i <= '9'; ++i) {
        c[i] = kDigit | kNumber;
    }
    for (int i : {' ', '\t', '\f', '\r'}) {
        c[i] = kBlank | kNumber;
    }
    c['+'] = kNumber;
    c['-'] = kNumber;
    c['.'] = kNumber;
    c['<'] = 0;
    c['&'] = 0;
    return c;
}

inline constexpr std::array<std::uint8_t, 256> kClasses = MakeClasses();

inline std::uint8_t ClassOf(char c)
{
    return kClasses[static_cast<unsigned char>(c)];
}

inline bool Is(char c, std::uint8_t cls)
{
    return (ClassOf(c) & cls) != 0;
}

// The byte at q (q <= end); looking at end marks the window touched.
inline char At(Window& w, const char* q)
{
    if (q == w.end) {
        w.touched = true;
    }
    return *q;
}

// The end of the run of characters of the class that starts at q.
inline const char* Run(Window& w, const char* q, std::uint8_t cls)
{
    while (Is(*q, cls)) {
        ++q;
    }
    At(w, q);
    return q;
}

// A literal of up to 8 characters as one little-endian word: its bytes, the case bit of its letters,
// and the mask of its length.
struct WordLiteral
{
    std::uint64_t value = 0;
    std::uint64_t fold = 0;
    std::uint64_t mask = 0;
    std::size_t size = 0;
};

template <std::size_t N>
constexpr WordLiteral MakeWordLiteral(const char (&lower)[N])
{
    static_assert(N - 1 <= 8);
    WordLiteral literal;
    literal.size = N - 1;
    for (std::size_t i = 0; i + 1 < N; ++i) {
        literal.value |= std::uint64_t{static_cast<unsigned char>(lower[i])} << (8 * i);
        literal.mask |= std::uint64_t{0xff} << (8 * i);
        if (lower[i] >= 'a' && lower[i] <= 'z') {
            literal.fold |= std::uint64_t{0x20} << (8 * i);
        }
    }
    return literal;
}

// The 8 bytes at q (q <= end) as a little-endian word.
inline std::uint64_t Word(const char* q)
{
    std::uint64_t word;
    std::memcpy(&word, q, sizeof word);
    return word;
}

// True when the word starts with the literal.
inline bool Matches(std::uint64_t word, const WordLiteral& literal)
{
    return ((word | literal.fold) & literal.mask) == literal.value;
}

// Past the literal when the text at q starts with it, else nullptr.
inline const char* Literal(Window& w, const char* q, const WordLiteral& literal)
{
    if (Matches(Word(q), literal)) {
        return q + literal.size;
    }
    if (static_cast<std::size_t>(w.end - q) >= literal.size) {
        return nullptr;
    }
    for (std::size_t i = 0; i < literal.size; ++i, ++q) {
        const auto expected = static_cast<char>(literal.value >> (8 * i));
        const auto fold = static_cast<char>(literal.fold >> (8 * i));
        if ((At(w, q) | fold) != expected) {
            return nullptr;
        }
    }
    return q;
}

inline constexpr WordLiteral kSupStart = MakeWordLiteral("<sup>");
inline constexpr WordLiteral kSupEnd = MakeWordLiteral("</sup>");
inline constexpr WordLiteral kSubStart = MakeWordLiteral("<sub>");
inline constexpr WordLiteral kSubEnd = MakeWordLiteral("</sub>");
inline constexpr WordLiteral kTableRest = MakeWordLiteral("ble ");
inline constexpr WordLiteral kNbsp = MakeWordLiteral("nbsp");

// The first byte c in [q, end), else nullptr (also when q >= end). Reads whole blocks of 16 bytes (SSE2,
// part of every x86-64) or 8 (elsewhere), the first one before any test of q: the zero bytes behind the
// data leave room for it while q <= end + 1, which holds wherever a match starts before end.
inline const char* FindByte(const char* q, const char* end, char c)
{
#if defined(__SSE2__)
    const __m128i pattern = _mm_set1_epi8(c);
    for (;;) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
        const auto hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, pattern)));
        if (hits != 0) {
            const char* hit = q + __builtin_ctz(hits);
            return hit < end ? hit : nullptr;
        }
        if ((q += 16) >= end) {
            return nullptr;
        }
    }
#else
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighs = 0x8080808080808080u;
    const std::uint64_t pattern = kOnes * static_cast<unsigned char>(c);
    for (;;) {
        std::uint64_t word;
        std::memcpy(&word, q, sizeof word);
        const std::uint64_t x = word ^ pattern;
        // The lowest high bit set marks the first byte equal to c (little-endian words).
        const std::uint64_t hits = (x - kOnes) & ~x & kHighs;
        if (hits != 0) {
            const char* hit = q + (__builtin_ctzll(hits) >> 3);
            return hit < end ? hit : nullptr;
        }
        if ((q += 8) >= end) {
            return nullptr;
        }
    }
#endif
}

// The end of the run of digits or of letters from q on (q <= end), 16 bytes (SSE2) or a word of 8 at
// a time, without a branch per character; a zero byte ends both runs.
#if defined(__SSE2__)
// The end of the run of bytes b with b - base <= span (unsigned), after or-ing each with `fold`.
inline const char* RangeRun(const char* q, char base, char span, char fold)
{
    const __m128i bases = _mm_set1_epi8(base);
    const __m128i spans = _mm_set1_epi8(span);
    const __m128i folds = _mm_set1_epi8(fold);
    for (;; q += 16) {
        const __m128i block = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q)), folds);
        const __m128i offsets = _mm_sub_epi8(block, bases);
        const __m128i inside = _mm_cmpeq_epi8(_mm_min_epu8(offsets, spans), offsets);
        const auto stop = static_cast<unsigned>(~_mm_movemask_epi8(inside)) & 0xffffu;
        if (stop != 0) {
            return q + __builtin_ctz(stop);
        }
    }
}

inline const char* DigitRun(const char* q)
{
    return RangeRun(q, '0', 9, 0);
}

inline const char* LetterRun(const char* q)
{
    return RangeRun(q, 'a', 25, 0x20);
}
#else
inline const char* DigitRun(const char* q)
{
    constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7fu;
    constexpr std::uint64_t kHighs = 0x8080808080808080u;
    for (;; q += 8) {
        const std::uint64_t word = Word(q);
        const std::uint64_t low = word & kLow7;
        // A byte's high bit in `stop` marks one outside the class: bit 7 of low + 0x50 is set from "0"
        // on, that of low + 0x46 from ":" on.
        const std::uint64_t stop = (~(low + 0x5050505050505050u) | (low + 0x4646464646464646u) | word) & kHighs;
        if (stop != 0) {
            return q + (__builtin_ctzll(stop) >> 3);
        }
    }
}

inline const char* LetterRun(const char* q)
{
    constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7fu;
    constexpr std::uint64_t kHighs = 0x8080808080808080u;
    for (;; q += 8) {
        const std::uint64_t word = Word(q);
        const std::uint64_t low = (word | 0x2020202020202020u) & kLow7;
        // Folded to lower case: bit 7 of low + 0x1f is set from "a" on, that of low + 0x05 from "{" on.
        const std::uint64_t stop = (~(low + 0x1f1f1f1f1f1f1f1fu) | (low + 0x0505050505050505u) | word) & kHighs;
        if (stop != 0) {
            return q + (__builtin_ctzll(stop) >> 3);
        }
    }
}
#endif

// Past the first ">" at or after q, else nullptr: the end of an "up to >" pattern.
inline const char* PastGreater(Window& w, const char* q)
{
    if (*q == '>') {
        return q + 1;
    }
    const char* gt = FindByte(q, w.tagEnd, '>');
    if (gt == nullptr) {
        w.touched = w.touched || !w.noGreater;
        return nullptr;
    }
    return gt + 1;
}

// Digits "/" digits at q: past it, else nullptr.
inline const char* PlainFraction(Window& w, const char* q)
{
    if (!Is(At(w, q), kDigit)) {
        return nullptr;
    }
    q = Run(w, q, kDigit);
    if (*q != '/' || !Is(At(w, q + 1), kDigit)) {
        return nullptr;
    }
    return Run(w, q + 1, kDigit);
}

// The opening tag, blanks, digits, blanks and the closing tag: one half of a tagged fraction.
[[gnu::always_inline]] inline const char* TaggedNumber(Window& w, const char* q, const WordLiteral& open,
                                                       const WordLiteral& close)
{
    if (!(q = Literal(w, q, open))) {
        return nullptr;
    }
    q = Run(w, q, kBlank);
    if (!Is(At(w, q), kDigit)) {
        return nullptr;
    }
    return Literal(w, Run(w, Run(w, q, kDigit), kBlank), close);
}

// "<SUP>" digits "</SUP>" "/" "<SUB>" digits "</SUB>", with blanks allowed around each part.
inline const char* TaggedFraction(Window& w, const char* q)
{
    if (!(q = TaggedNumber(w, q, kSupStart, kSupEnd))) {
        return nullptr;
    }
    q = Run(w, q, kBlank);
    if (At(w, q) != '/') {
        return nullptr;
    }
    return TaggedNumber(w, Run(w, q + 1, kBlank), kSubStart, kSubEnd);
}

// A fraction: an optional lead (blanks, or a sign and blanks), an optional whole number and blanks,
// then digits/digits or the tagged form. Past it, else nullptr.
inline const char* Fraction(Window& w, const char* p)
{
    const char* q = p;
    if (Is(*p, kBlank)) {
        q = Run(w, p, kBlank);
    } else if (*p == '+' || *p == '-') {
        q = Run(w, p + 1, kBlank);
    }
    const char c = At(w, q);
    if (Is(c, kDigit)) {
        const char* e = Run(w, q, kDigit);
        if (*e == '/') {
            return PlainFraction(w, q);
        }
        if (!Is(*e, kBlank)) {
            return nullptr;
        }
        q = Run(w, e, kBlank);
        if (*q != '<') {
            return PlainFraction(w, q);
        }
    } else if (c != '<') {
        return nullptr;
    }
    return TaggedFraction(w, q);
}

// At a "<": the tag rules, and a lone "<" when none of them matches. Tagged fractions count only in
// cells; elsewhere their tags are matched one by one, which changes nothing.
[[gnu::noinline]] inline Token AtLessGeneral(Window& w, const char* p, bool inCell)
{
    const char c1 = At(w, p + 1);
    if (p + 1 == w.end) {
        return {1, Action::None};
    }
    const char* from = p + 2;
    Action action = Action::None;
    if (c1 == 'T' || c1 == 't') {
        const char c2 = At(w, p + 2);
        if ((c2 | 0x20) == 'r') {
            from = p + 3;
        } else if ((c2 | 0x20) == 'd') {
            from = p + 3;
            action = Action::BeginCell;
        } else if ((c2 | 0x20) == 'a' && (from = Literal(w, p + 3, kTableRest))) {
            action = Action::BeginTable;
        } else {
            return {1, Action::None}; // another T tag: its name is a word of its own
        }
    } else if (inCell && (c1 | 0x20) == 's') {
        if (const char* f = TaggedFraction(w, p)) {
            return {static_cast<std::size_t>(f - p), Action::Fraction};
        }
    }
    const char* past = PastGreater(w, from);
    if (past == nullptr) {
        return {1, Action::None};
    }
    if (c1 == '/' && past - p >= 5 && (p[2] | 0x20) == 't') {
        if ((p[3] | 0x20) == 'r') {
            action = Action::EndRow;
        } else if ((p[3] | 0x20) == 'd') {
            action = Action::EndCell;
        }
    }
    return {static_cast<std::size_t>(past - p), action};
}

// At a "<": row end tags are told from one word; all else goes the general way.
inline Token AtLess(Window& w, const char* p, bool inCell)
{
    constexpr WordLiteral kEndRow = MakeWordLiteral("</tr>");
    if (Matches(Word(p), kEndRow)) {
        return {kEndRow.size, Action::EndRow};
    }
    return AtLessGeneral(w, p, inCell);
}

// At a digit inside a cell: a fraction with or without a whole number, a number with thousands
// separators, a time, or a number. One pass over the digits decides between them.
[[gnu::noinline]] inline Token AtDigits(Window& w, const char* p)
{
    const char* e = Run(w, p, kDigit);
    const char t = *e;
    const auto length = [p](const char* past) { return static_cast<std::size_t>(past - p); };
    if (t == '/') {
        if (Is(At(w, e + 1), kDigit)) {
            return {length(Run(w, e + 1, kDigit)), Action::Fraction};
        }
    } else if (Is(t, kBlank)) {
        const char* q = Run(w, e, kBlank);
        if (const char* f = *q == '<' ? TaggedFraction(w, q) : PlainFraction(w, q)) {
            return {length(f), Action::Fraction};
        }
    } else if (t == '.') {
        return {length(Run(w, e + 1, kDigit)), Action::Text};
    } else if (t == ',') {
        const char* g = e;
        while (At(w, g) == ',' && Is(At(w, g + 1), kDigit) && Is(At(w, g + 2), kDigit) && Is(At(w, g + 3), kDigit)) {
            g += 4;
        }
        if (g != e) {
            return {length(g), Action::Commas};
        }
    } else if (t == ':' && Is(At(w, e + 1), kDigit)) {
        const char* m = Run(w, e + 1, kDigit);
        const char half = At(w, m) | 0x20;
        if ((half == 'a' || half == 'p') && (At(w, m + 1) | 0x20) == 'm') {
            return {length(m + 2), Action::Text};
        }
    }
    return {length(e), Action::Text};
}

// At a sign, "." or blank inside a cell: a fraction with its lead, a blank run, "-", or a signed number.
inline Token AtSignOrBlank(Window& w, const char* p)
{
    if (const char* f = Fraction(w, p)) {
        return {static_cast<std::size_t>(f - p), Action::Fraction};
    }
    if (Is(*p, kBlank)) {
        return {static_cast<std::size_t>(Run(w, p, kBlank) - p), Action::None};
    }
    const char* q = *p == '.' ? p : p + 1;
    const char c = At(w, q);
    if (Is(c, kDigit) && q != p) {
        const char* e = Run(w, q, kDigit);
        if (*e == '.') {
            e = Run(w, e + 1, kDigit);
        }
        return {static_cast<std::size_t>(e - p), Action::Text};
    }
    if (c == '.' && Is(At(w, q + 1), kDigit)) {
        return {static_cast<std::size_t>(Run(w, q + 1, kDigit) - p), Action::Text};
    }
    return {1, *p == '-' ? Action::Text : Action::None};
}

// Inside a cell: the match at p (p < end, *p not "<").
[[gnu::always_inline]] inline Token InCell(Window& w, const char* p)
{
    const char c = *p;
    const std::uint8_t cls = ClassOf(c);
    if (cls & kDigit) {
        // A whole number right before a tag is most of a quote table's texts.
        const char* e = p + 1;
        while (Is(*e, kDigit)) {
            ++e;
        }
        if (*e == '<') {
            return {static_cast<std::size_t>(e - p), Action::Text};
        }
        return AtDigits(w, p);
    }
    if (cls & kLetter) {
        if ((c | 0x20) == 'n' && At(w, p + 1) == '/' && (At(w, p + 2) | 0x20) == 'a') {
            return {3, Action::Text};
        }
        return {static_cast<std::size_t>(Run(w, p + 1, kLetter) - p), Action::Text};
    }
    if (cls & kNumber) {
        return AtSignOrBlank(w, p);
    }
    if (cls & kInert) {
        const char* q = p + 1;
        while (q != w.end && Is(*q, kInert)) {
            ++q;
        }
        return {static_cast<std::size_t>(q - p), Action::None};
    }
    // "&": an "&nbsp" and the ";" that mostly follows it are both dropped, so they go as one.
    constexpr WordLiteral kNbspEntity = MakeWordLiteral("&nbsp;");
    if (Matches(Word(p), kNbspEntity)) {
        return {kNbspEntity.size, Action::None};
    }
    return {Literal(w, p + 1, kNbsp) ? std::size_t{5} : std::size_t{1}, Action::None};
}

} // namespace scanlex

} // namespace orvex
