// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Scanner.h"

#include "ScanLexer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <typeinfo>

namespace orvex {

QuoteScanner::QuoteScanner(std::size_t initialBufferSize)
    : m_realtimeRow(RealtimeQuoteLayout(), kRealtimeFieldCount),
      m_fundamentalsRow(FundamentalsLayout(), kFundamentalsFieldCount),
      m_buffer(std::max<std::size_t>(initialBufferSize, 1) + kSlack, '\0'),
      m_maxCapacity(std::max(initialBufferSize, kMaxBufferSize))
{}

void QuoteScanner::SetCurrentRow(ScanRow* row)
{
    m_row = row;
    // The program's own rows keep their texts straight away; a row that watches them gets each by AddText.
    m_plainRow = row != nullptr && typeid(*row) == typeid(ScanRow);
}

void QuoteScanner::ResetInputState()
{
    m_pos = 0;
    m_end = 0;
    std::fill_n(m_buffer.data(), kSlack, '\0');
    m_atEnd = false;
    m_skipClass = 0;
    m_tagRewind = -1;
    m_noGreater = false;
}

void QuoteScanner::SetInput(std::FILE* input)
{
    m_input = input;
    ResetInputState();
    m_inputFailed = false;
}

bool QuoteScanner::ShortenRuns()
{
    char* const data = m_buffer.data();
    std::size_t out = 0;
    m_skipClass = 0;
    for (std::size_t i = 0; i < m_end;) {
        std::uint8_t cls = scanlex::ClassOf(data[i]) & (scanlex::kLetter | scanlex::kDigit | scanlex::kBlank);
        if (cls == 0) {
            data[out++] = data[i++];
            continue;
        }
        std::size_t j = i;
        while (j < m_end && scanlex::Is(data[j], cls)) {
            ++j;
        }
        // Beyond its first characters a run's length changes neither the match nor a kept text.
        const std::size_t keep = std::min(j - i, kKeptRun);
        std::memmove(data + out, data + i, keep);
        out += keep;
        if (j == m_end && j - i >= kKeptRun) {
            m_skipClass = cls; // the run may go on in data not read yet
        }
        i = j;
    }
    const bool shortened = out < m_end;
    m_end = out;
    return shortened;
}

bool QuoteScanner::ShortenGroups()
{
    // A number with thousands separators: digits, then "," and three digits again and again.
    char* const data = m_buffer.data();
    std::size_t q = 0;
    while (q < m_end && scanlex::Is(data[q], scanlex::kDigit)) {
        ++q;
    }
    const auto group = [&](std::size_t at) {
        return at + 4 <= m_end && data[at] == ',' && scanlex::Is(data[at + 1], scanlex::kDigit) &&
               scanlex::Is(data[at + 2], scanlex::kDigit) && scanlex::Is(data[at + 3], scanlex::kDigit);
    };
    std::size_t kept = q;
    for (std::size_t n = 0; n < kKeptGroups && group(kept); ++n) {
        kept += 4;
    }
    std::size_t past = kept;
    while (group(past)) {
        past += 4;
    }
    if (past == kept) {
        return false;
    }
    // Whole groups go; what follows them (a group cut by the buffer's end) stays.
    std::memmove(data + kept, data + past, m_end - past);
    m_end -= past - kept;
    return true;
}

void QuoteScanner::ShortenPendingMatch()
{
    char* const data = m_buffer.data();
    if (data[0] == '<' && !m_noGreater && std::memchr(data + 1, '>', m_end - 1) == nullptr) {
        // A tag waiting for its ">": its inside decides nothing, if the ">" comes. If it never does,
        // the "<" is a lone one and the inside is scanned as text: it is read again from the input.
        if (m_tagRewind == -1) {
            const long long read = ftello(m_input);
            m_tagRewind = read >= 0 ? read - static_cast<long long>(m_end - kKeptTagStart) : -2;
        }
        m_end = kKeptTagStart;
        return;
    }
    if (ShortenRuns() || ShortenGroups()) {
        return;
    }
    // No rule makes a match this long of anything else; should one ever, the scan goes on without it
    // rather than without memory.
    m_end = 0;
    m_skipClass = 0;
}

std::size_t QuoteScanner::Read()
{
    for (;;) {
        const std::size_t got = std::fread(m_buffer.data() + m_end, 1, BufferCapacity() - m_end, m_input);
        if (m_skipClass == 0 || got == 0) {
            return got;
        }
        char* const from = m_buffer.data() + m_end;
        std::size_t skipped = 0;
        while (skipped < got && scanlex::Is(from[skipped], m_skipClass)) {
            ++skipped;
        }
        if (skipped < got) {
            m_skipClass = 0;
            std::memmove(from, from + skipped, got - skipped);
            return got - skipped;
        }
    }
}

bool QuoteScanner::Fill()
{
    if (m_atEnd) {
        return false;
    }
    if (m_pos > 0) {
        // The match at the start of the buffer is over: a tag that was waiting for its ">" got it.
        m_tagRewind = -1;
    }
    const std::size_t kept = m_end - m_pos;
    if (m_pos > 0) {
        std::memmove(m_buffer.data(), m_buffer.data() + m_pos, kept);
        m_pos = 0;
        m_end = kept;
    }
    if (m_end == BufferCapacity()) {
        if (BufferCapacity() * 2 <= m_maxCapacity) {
            // One match is longer than the buffer: make room for it.
            m_buffer.resize(2 * BufferCapacity() + kSlack);
        } else {
            ShortenPendingMatch();
        }
    }
    std::size_t got = Read();
    if (got == 0 && m_tagRewind >= 0 && !std::ferror(m_input) &&
        fseeko(m_input, static_cast<off_t>(m_tagRewind), SEEK_SET) == 0) {
        // The tag never ended: scan its inside after all, knowing that no ">" is left to wait for.
        m_end = kKeptTagStart;
        m_tagRewind = -1;
        m_noGreater = true;
        got = Read();
    }
    if (got == 0) {
        m_atEnd = true;
        // All of the input's rest is in the buffer now: a "<" behind its last ">" starts no tag, and
        // searching the rest again for every such "<" would take time growing with the square of it.
        const std::size_t lastGreater = std::string_view(m_buffer.data(), m_end).rfind('>');
        m_tagEnd = lastGreater == std::string_view::npos ? 0 : lastGreater + 1;
        if (std::ferror(m_input)) {
            const int error = errno;
            m_inputFailed = true;
            std::fprintf(stderr, "quote page scanner: the input could not be read: %s\n", std::strerror(error));
        }
    }
    m_end += got;
    std::fill_n(m_buffer.data() + m_end, kSlack, '\0');
    return true;
}

int QuoteScanner::FinishInput()
{
    // The next call reads whatever the input holds then, from a fresh buffer.
    ResetInputState();
    return 0;
}

std::size_t QuoteScanner::WithoutTags(const char* text, std::size_t length)
{
    // The text is a matched tagged fraction: its only tags are "<SUP>", "<SUB>" (5 characters) and
    // "</SUP>", "</SUB>" (6). The cleaned text is never longer than the text.
    const char* const end = text + length;
    char* out = m_clean.data();
    char* const outEnd = out + (length < m_clean.size() ? length : m_clean.size());
    for (const char* q = text; q < end && out != outEnd;) {
        if (*q == '<') {
            q += q[1] == '/' ? 6 : 5;
        } else {
            *out++ = *q++;
        }
    }
    return static_cast<std::size_t>(out - m_clean.data());
}

std::size_t QuoteScanner::WithoutCommas(const char* comma, const char* text, const char* past)
{
    // A lead of up to 8 digits and groups that fit go a word at a time (the buffer has the bytes to read).
    const auto lead = static_cast<std::size_t>(comma - text);
    const auto groups = static_cast<std::size_t>(past - comma) / 4;
    if (lead > 8 || lead + 3 * groups >= kCleanTextCapacity) {
        return WithoutCommas(text, static_cast<std::size_t>(past - text));
    }
    char* out = m_clean.data();
    std::memcpy(out, text, 8);
    out += lead;
    for (const char* q = comma; q != past; q += 4, out += 3) {
        std::memcpy(out, q + 1, 4); // its last byte is overwritten by the next group or left behind the text
    }
    return lead + 3 * groups;
}

std::size_t QuoteScanner::WithoutCommas(const char* text, std::size_t length)
{
    // The text is digits and then groups of "," and three digits.
    const char* const end = text + length;
    char* out = m_clean.data();
    char* const outEnd = out + m_clean.size();
    const char* q = text;
    while (*q != ',' && out != outEnd) {
        *out++ = *q++;
    }
    for (; q != end && static_cast<std::size_t>(outEnd - out) >= 3; q += 4, out += 3) {
        std::memcpy(out, q + 1, 3);
    }
    for (; q < end && out != outEnd; ++q) {
        // The group that no longer fits whole, cut (its comma is skipped).
        *out = *q;
        out += *q != ',' ? 1 : 0;
    }
    return static_cast<std::size_t>(out - m_clean.data());
}

const char* QuoteScanner::DecimalOrFraction(const char* e, const char* end)
{
    // After the digits that end at e: "." and digits make a decimal number, "/" and digits a fraction.
    // Either counts only when the character that ends it lies before `end` (else more data may follow).
    const char* f = e + 1;
    if (*e != '.' && (*e != '/' || !scanlex::Is(*f, scanlex::kDigit))) {
        return nullptr;
    }
    f = scanlex::DigitRun(f);
    return f != end ? f : nullptr;
}

[[gnu::always_inline]] inline const char* QuoteScanner::TaggedFraction(const char* p)
{
    // The tagged form without blanks: "<SUP>" digits "</SUP>/<SUB>" digits "</SUB>". Its cleaned text is
    // the two numbers and the "/" between them, put into m_clean. Every other form goes the general way.
    constexpr scanlex::WordLiteral kSup = scanlex::MakeWordLiteral("<sup>");
    constexpr scanlex::WordLiteral kSupEnd = scanlex::MakeWordLiteral("</sup>/<");
    constexpr scanlex::WordLiteral kSub = scanlex::MakeWordLiteral("sub>");
    constexpr scanlex::WordLiteral kSubEnd = scanlex::MakeWordLiteral("</sub>");
    if (!scanlex::Matches(scanlex::Word(p), kSup)) {
        return nullptr;
    }
    const char* const top = p + kSup.size;
    const char* q = top;
    while (scanlex::Is(*q, scanlex::kDigit)) {
        ++q;
    }
    const auto topSize = static_cast<std::size_t>(q - top);
    if (topSize == 0 || !scanlex::Matches(scanlex::Word(q), kSupEnd) ||
        !scanlex::Matches(scanlex::Word(q + kSupEnd.size), kSub)) {
        return nullptr;
    }
    const char* const bottom = q + kSupEnd.size + kSub.size;
    q = bottom;
    while (scanlex::Is(*q, scanlex::kDigit)) {
        ++q;
    }
    const auto bottomSize = static_cast<std::size_t>(q - bottom);
    if (bottomSize == 0 || topSize + 1 + bottomSize > kCleanTextCapacity ||
        !scanlex::Matches(scanlex::Word(q), kSubEnd)) {
        return nullptr;
    }
    char* const out = m_clean.data();
    if (topSize <= 8 && bottomSize <= 8) {
        // Whole words: the tags behind each number leave 8 bytes to read.
        std::memcpy(out, top, 8);
        out[topSize] = '/';
        std::memcpy(out + topSize + 1, bottom, 8);
    } else {
        std::memcpy(out, top, topSize);
        out[topSize] = '/';
        std::memcpy(out + topSize + 1, bottom, bottomSize);
    }
    m_cleanSize = topSize + 1 + bottomSize;
    return q + kSubEnd.size;
}

int QuoteScanner::ScanNextRow()
{
    if (m_row == nullptr || m_input == nullptr) {
        return 0;
    }
    return m_plainRow ? Scan<true>() : Scan<false>();
}

template <bool kPlainRow>
int QuoteScanner::Scan()
{
    ScanRow& row = *m_row;
    // Every text lies in the buffer or in m_clean, with 16 bytes or more to read from its start.
    const auto add = [&row](const char* text, std::size_t length) {
        if constexpr (kPlainRow) {
            row.KeepReadable(std::string_view(text, length));
        } else {
            row.AddText(std::string_view(text, length));
        }
    };
    using scanlex::FindByte;
    using scanlex::Is;
    static constexpr scanlex::WordLiteral kEndCell = scanlex::MakeWordLiteral("</td>");
    static constexpr scanlex::WordLiteral kEndRow = scanlex::MakeWordLiteral("</tr>");
    static constexpr scanlex::WordLiteral kStartCell = scanlex::MakeWordLiteral("<td");
    static constexpr scanlex::WordLiteral kNbspEntity = scanlex::MakeWordLiteral("&nbsp;");
    for (;;) {
        const char* const data = m_buffer.data();
        const char* const end = data + m_end;
        const char* const tagEnd = m_noGreater ? data : (m_atEnd ? data + m_tagEnd : end);
        const char* p = data + m_pos;
        // The two flags in one value, as the loop tests them together: texts count in a cell of a table.
        constexpr unsigned kInCell = 1;
        constexpr unsigned kInTable = 2;
        constexpr unsigned kTextCounts = kInCell | kInTable;
        unsigned state = (m_inTable ? kInTable : 0u) | (m_inCell ? kInCell : 0u);
        scanlex::Window window{end, tagEnd};
        window.noGreater = m_noGreater;
        // Past the "</TD>" at q, and past the next cell's start tag when one follows at once, as it mostly
        // does within a row: the next match without a return to the choice at the loop's top.
        const auto endCell = [&state, &row, tagEnd](const char* q) {
            state &= ~kInCell;
            q += kEndCell.size;
            if (scanlex::Matches(scanlex::Word(q), kStartCell)) {
                if (const char* gt = FindByte(q + kStartCell.size, tagEnd, '>')) {
                    state |= kInCell;
                    row.BeginCell();
                    q = gt + 1;
                }
            }
            return q;
        };
        // Past a text that ends at q: past the cell's end too when it follows.
        const auto pastText = [&endCell](const char* q) {
            return scanlex::Matches(scanlex::Word(q), kEndCell) ? endCell(q) : q;
        };
        for (;;) {
            // The common matches are taken here at once; the rest, and every match that reaches the end of
            // the data read so far, go through the lexer's general rules below. A test of a character
            // against one that is not zero also says that it lies before `end`.
            scanlex::Token token;
            const char c = *p;
            if (c == '<') {
                // A cell's end and start tags first, from one word: they are most of a quote table's tags.
                const std::uint64_t word = scanlex::Word(p);
                if (scanlex::Matches(word, kEndCell)) {
                    p = endCell(p);
                    continue;
                }
                if (scanlex::Matches(word, kStartCell)) {
                    if (const char* gt = FindByte(p + kStartCell.size, tagEnd, '>')) {
                        state |= kInCell;
                        row.BeginCell();
                        p = gt + 1;
                        continue;
                    }
                }
                const char c1 = p[1];
                if (c1 == '/') {
                    if (scanlex::Matches(word, kEndRow)) {
                        p += kEndRow.size;
                        if (state & kInTable) {
                            // The line feed after a row's end is taken here, before the next call.
                            p += *p == '\n' ? 1 : 0;
                            SaveState(p - data, state & kInTable, state & kInCell);
                            return row.EndRow();
                        }
                        continue;
                    }
                    if ((p[2] | 0x20) != 't') {
                        // Any other end tag but those of the table's parts goes up to its ">".
                        if (const char* gt = FindByte(p + 2, tagEnd, '>')) {
                            p = gt + 1;
                            continue;
                        }
                    }
                } else if ((c1 | 0x20) == 't') {
                    const char c2 = static_cast<char>(p[2] | 0x20);
                    if (c2 == 'r') {
                        if (const char* gt = FindByte(p + 3, tagEnd, '>')) {
                            // A line feed, which matches alone and changes nothing, mostly ends the line of a
                            // row's start or not: taken without a branch, which would follow no pattern.
                            p = gt + 1 + (gt[1] == '\n' ? 1 : 0);
                            continue;
                        }
                    }
                } else if (state == kTextCounts && (c1 | 0x20) == 's') {
                    if (const char* f = TaggedFraction(p)) {
                        add(m_clean.data(), m_cleanSize);
                        p = pastText(f);
                        continue;
                    }
                } else if (p + 1 != end) {
                    // Any other tag whose name starts neither with T (the table tags and the words of rule-less
                    // T tags) nor, in a cell, with S (a tagged fraction) goes up to its ">".
                    if (const char* gt = FindByte(p + 2, tagEnd, '>')) {
                        p = gt + 1;
                        continue;
                    }
                }
                token = scanlex::AtLessGeneral(window, p, state == kTextCounts);
            } else if (state != kTextCounts) {
                // Outside cells only tags can change anything: go straight to the next "<".
                if ((p = FindByte(p, end, '<')) == nullptr) {
                    p = end;
                    break;
                }
                continue;
            } else {
                // The zero byte at `end` has the class of none of the first four branches.
                // The digit test is arithmetic rather than a table's: the choice waits on one load less.
                if (static_cast<unsigned char>(c - '0') < 10) {
                    // A whole number or a decimal one: most of a quote table's texts.
                    const char* e = scanlex::DigitRun(p + 1);
                    if (*e == '<') {
                        add(p, static_cast<std::size_t>(e - p));
                        p = pastText(e);
                        continue;
                    }
                    if (const char* f = DecimalOrFraction(e, end)) {
                        add(p, CutFraction(*e, static_cast<std::size_t>(f - p)));
                        p = pastText(f);
                        continue;
                    }
                    if (*e == ',') {
                        // Groups of thousands, as long as what decides their end lies before `end`.
                        const char* g = e;
                        while (g[0] == ',' && Is(g[1], scanlex::kDigit) && Is(g[2], scanlex::kDigit) &&
                               Is(g[3], scanlex::kDigit)) {
                            g += 4;
                        }
                        if (end - g > 3) {
                            if (g == e) {
                                add(p, static_cast<std::size_t>(e - p));
                            } else {
                                add(m_clean.data(), WithoutCommas(e, p, g));
                            }
                            p = pastText(g);
                            continue;
                        }
                    }
                    token = scanlex::AtDigits(window, p);
                } else if (c == '&' && scanlex::Matches(scanlex::Word(p), kNbspEntity)) {
                    // An "&nbsp" and the ";" that mostly follows it are both dropped, so they go as one.
                    p = pastText(p + kNbspEntity.size);
                    continue;
                } else if (Is(c, scanlex::kWord)) {
                    // A word (one starting with N may be "N/A").
                    const char* e = scanlex::LetterRun(p + 1);
                    if (e != end) {
                        add(p, static_cast<std::size_t>(e - p));
                        p = pastText(e);
                        continue;
                    }
                    token = scanlex::InCell(window, p);
                } else if ((c == '+' || c == '-') && Is(p[1], scanlex::kDigit)) {
                    // A signed number or fraction: a price's change.
                    const char* e = scanlex::DigitRun(p + 2);
                    const char* f = *e == '<' ? e : DecimalOrFraction(e, end);
                    if (f != nullptr) {
                        add(p, CutFraction(*e, static_cast<std::size_t>(f - p)));
                        p = pastText(f);
                        continue;
                    }
                    token = scanlex::InCell(window, p);
                } else if (p == end) {
                    break;
                } else {
                    token = scanlex::InCell(window, p);
                }
            }
            if (window.touched) {
                if (!m_atEnd) {
                    break; // the match may go on in data not read yet
                }
                window.touched = false;
            }
            const char* const text = p;
            p += token.length;
            switch (token.action) {
            case scanlex::Action::None:
                break;
            case scanlex::Action::BeginTable:
                row.BeginTable();
                state |= kInTable;
                break;
            case scanlex::Action::EndRow:
                if (state & kInTable) {
                    SaveState(p - data, state & kInTable, state & kInCell);
                    return row.EndRow();
                }
                break;
            case scanlex::Action::BeginCell:
                state |= kInCell;
                row.BeginCell();
                break;
            case scanlex::Action::EndCell:
                state &= ~kInCell;
                break;
            case scanlex::Action::Text:
                add(text, token.length);
                break;
            case scanlex::Action::Fraction:
                if (text[token.length - 1] == '>') {
                    add(m_clean.data(), WithoutTags(text, token.length));
                } else {
                    add(text, std::min(token.length, kCleanTextCapacity));
                }
                break;
            case scanlex::Action::Commas:
                add(m_clean.data(), WithoutCommas(text, token.length));
                break;
            }
        }
        SaveState(p - data, state & kInTable, state & kInCell);
        if (!Fill()) {
            return FinishInput();
        }
    }
}

} // namespace orvex
