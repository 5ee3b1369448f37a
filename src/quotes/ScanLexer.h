#pragma once

// The matching rules of the quote page scanner, for Scanner.cpp alone. Each function looks at the
// text from p on and returns the one match that starts there: the longest text any rule matches, the
// lower rule on a tie. Every rule's letters match in either case.
//
// The data ends at `end`, where a zero byte stands: it stops every run below, so no function reads
// past it. A function that had to look at `end` sets `touched`: more data could give a longer match,
// and the caller retries once more data is in (or the input has ended).

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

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
    bool touched = false;
};

enum : std::uint8_t
{
    kLetter = 1,
    kDigit = 2,
    kBlank = 4,  // space, tab, form feed, carriage return
    kNumber = 8, // may start a number, a fraction or a blank run: digit, "+", "-", ".", blank
    kInert = 16, // starts no rule but the single-character ones (line feed included)
};

constexpr std::array<std::uint8_t, 256> MakeClasses()
{
    std::array<std::uint8_t, 256> c{};
    for (int i = 0; i < 256; ++i) {
        c[i] = kInert;
    }
    for (int i = 'A'; i <= 'Z'; ++i) {
        c[i] = kLetter;
        c[i + 32] = kLetter;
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

// Both cases of a lower-case letter; other characters exactly.
inline bool SameLetter(char c, char lower)
{
    return (lower >= 'a' && lower <= 'z') ? (c | 0x20) == lower : c == lower;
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

// Past the literal (written in lower case) when the text at q starts with it, else nullptr.
template <std::size_t N>
inline const char* Literal(Window& w, const char* q, const char (&lower)[N])
{
    for (std::size_t i = 0; i + 1 < N; ++i, ++q) {
        if (!SameLetter(At(w, q), lower[i])) {
            return nullptr;
        }
    }
    return q;
}

// Past the first ">" at or after q, else nullptr: the end of an "up to >" pattern.
inline const char* PastGreater(Window& w, const char* q)
{
    const void* gt = std::memchr(q, '>', static_cast<std::size_t>(w.end - q));
    if (gt == nullptr) {
        w.touched = true;
        return nullptr;
    }
    return static_cast<const char*>(gt) + 1;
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

// "<SUP>" digits "</SUP>" "/" "<SUB>" digits "</SUB>", with blanks allowed around each part.
inline const char* TaggedFraction(Window& w, const char* q)
{
    if (!(q = Literal(w, q, "<sup>"))) {
        return nullptr;
    }
    q = Run(w, q, kBlank);
    if (!Is(At(w, q), kDigit)) {
        return nullptr;
    }
    q = Run(w, Run(w, q, kDigit), kBlank);
    if (!(q = Literal(w, q, "</sup>"))) {
        return nullptr;
    }
    q = Run(w, q, kBlank);
    if (At(w, q) != '/') {
        return nullptr;
    }
    q = Run(w, q + 1, kBlank);
    if (!(q = Literal(w, q, "<sub>"))) {
        return nullptr;
    }
    q = Run(w, q, kBlank);
    if (!Is(At(w, q), kDigit)) {
        return nullptr;
    }
    q = Run(w, Run(w, q, kDigit), kBlank);
    return Literal(w, q, "</sub>");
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
inline Token AtLess(Window& w, const char* p, bool inCell)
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
        } else if ((c2 | 0x20) == 'a' && (from = Literal(w, p + 3, "ble "))) {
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

// At a digit, sign, "." or blank inside a cell: a fraction, a blank run, "-", a time, a number with
// thousands separators, or a number.
inline Token AtNumber(Window& w, const char* p)
{
    if (const char* f = Fraction(w, p)) {
        return {static_cast<std::size_t>(f - p), Action::Fraction};
    }
    if (Is(*p, kBlank)) {
        return {static_cast<std::size_t>(Run(w, p, kBlank) - p), Action::None};
    }
    const bool sign = *p == '+' || *p == '-';
    const char* q = p + (sign ? 1 : 0);
    const char c = At(w, q);
    if (Is(c, kDigit)) {
        const char* e = Run(w, q, kDigit);
        if (*e == '.') {
            e = Run(w, e + 1, kDigit);
        } else if (!sign && *e == ',') {
            const char* g = e;
            while (At(w, g) == ',' && Is(At(w, g + 1), kDigit) && Is(At(w, g + 2), kDigit) &&
                   Is(At(w, g + 3), kDigit)) {
                g += 4;
            }
            if (g != e) {
                return {static_cast<std::size_t>(g - p), Action::Commas};
            }
        } else if (!sign && *e == ':' && Is(At(w, e + 1), kDigit)) {
            const char* m = Run(w, e + 1, kDigit);
            const char half = At(w, m) | 0x20;
            if ((half == 'a' || half == 'p') && (At(w, m + 1) | 0x20) == 'm') {
                return {static_cast<std::size_t>(m + 2 - p), Action::Text};
            }
        }
        return {static_cast<std::size_t>(e - p), Action::Text};
    }
    if (c == '.' && Is(At(w, q + 1), kDigit)) {
        return {static_cast<std::size_t>(Run(w, q + 1, kDigit) - p), Action::Text};
    }
    return {1, *p == '-' ? Action::Text : Action::None};
}

// Inside a cell: the match at p (p < end).
inline Token InCell(Window& w, const char* p)
{
    const char c = *p;
    const std::uint8_t cls = ClassOf(c);
    if (cls & kLetter) {
        if ((c | 0x20) == 'n' && At(w, p + 1) == '/' && (At(w, p + 2) | 0x20) == 'a') {
            return {3, Action::Text};
        }
        return {static_cast<std::size_t>(Run(w, p + 1, kLetter) - p), Action::Text};
    }
    if (cls & kNumber) {
        return AtNumber(w, p);
    }
    if (cls & kInert) {
        const char* q = p + 1;
        while (q != w.end && Is(*q, kInert)) {
            ++q;
        }
        return {static_cast<std::size_t>(q - p), Action::None};
    }
    if (c == '<') {
        return AtLess(w, p, true);
    }
    return {Literal(w, p + 1, "nbsp") ? std::size_t{5} : std::size_t{1}, Action::None}; // "&"
}

} // namespace scanlex
