#include "Scanner.h"

#include "ScanLexer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace orvex {

QuoteScanner::QuoteScanner(std::size_t initialBufferSize)
    : m_realtimeRow(RealtimeQuoteLayout(), kRealtimeFieldCount),
      m_fundamentalsRow(FundamentalsLayout(), kFundamentalsFieldCount),
      m_buffer(std::max<std::size_t>(initialBufferSize, 1) + kSlack, '\0'),
      m_maxCapacity(std::max(initialBufferSize, kMaxBufferSize))
{}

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

void QuoteScanner::AddWithoutTags(const char* text, std::size_t length)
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
    m_row->AddText(std::string_view(m_clean.data(), static_cast<std::size_t>(out - m_clean.data())));
}

void QuoteScanner::AddWithoutCommas(const char* text, std::size_t length)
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
    m_row->AddText(std::string_view(m_clean.data(), static_cast<std::size_t>(out - m_clean.data())));
}

int QuoteScanner::ScanNextRow()
{
    if (m_row == nullptr || m_input == nullptr) {
        return 0;
    }
    ScanRow& row = *m_row;
    constexpr scanlex::WordLiteral kEndCell = scanlex::MakeWordLiteral("</td>");
    constexpr scanlex::WordLiteral kCell = scanlex::MakeWordLiteral("<td");
    constexpr scanlex::WordLiteral kRow = scanlex::MakeWordLiteral("<tr");
    for (;;) {
        const char* const data = m_buffer.data();
        const char* const end = data + m_end;
        const char* const tagEnd = m_noGreater ? data : (m_atEnd ? data + m_tagEnd : end);
        const char* p = data + m_pos;
        bool inTable = m_inTable;
        bool inCell = m_inCell;
        bool textCounts = inTable && inCell;
        scanlex::Window window{end, tagEnd};
        window.noGreater = m_noGreater;
        for (;;) {
            scanlex::Token token;
            window.touched = false;
            if (*p == '<') {
                // The cell tags that make up most of a quote table go straight through.
                const std::uint64_t word = scanlex::Word(p);
                if (scanlex::Matches(word, kEndCell)) {
                    inCell = false;
                    textCounts = false;
                    p += kEndCell.size;
                    continue;
                }
                if (scanlex::Matches(word, kCell)) {
                    const char* gt = p[3] == '>' ? p + 3 : scanlex::FindByte(p + 3, tagEnd, '>');
                    if (gt != nullptr) {
                        inCell = true;
                        textCounts = inTable;
                        row.BeginCell();
                        p = gt + 1;
                        continue;
                    }
                }
                if (scanlex::Matches(word, kRow)) {
                    if (const char* gt = scanlex::FindByte(p + 3, tagEnd, '>')) {
                        p = gt + 1;
                        continue;
                    }
                }
                // Any other tag whose name starts neither with T (the table tags and the words of rule-less
                // T tags) nor, in a cell, with S (a tagged fraction) is dropped up to its ">".
                const char c1 = static_cast<char>(word >> 8);
                const char c2 = static_cast<char>(word >> 16);
                if ((c1 | 0x20) != 't' && (c1 != '/' || (c2 | 0x20) != 't') && !(textCounts && (c1 | 0x20) == 's') &&
                    p + 1 != end) {
                    if (const char* gt = scanlex::FindByte(p + 2, tagEnd, '>')) {
                        p = gt + 1;
                        continue;
                    }
                }
                token = scanlex::AtLess(window, p, textCounts);
            } else if (!textCounts) {
                // Outside cells only tags can change anything: go straight to the next "<".
                if ((p = scanlex::FindByte(p, end, '<')) == nullptr) {
                    p = end;
                    break;
                }
                continue;
            } else if (p == end) {
                break;
            } else {
                token = scanlex::InCell(window, p);
            }
            if (window.touched && !m_atEnd) {
                break; // the match may go on in data not read yet
            }
            const char* const text = p;
            p += token.length;
            switch (token.action) {
            case scanlex::Action::None:
                break;
            case scanlex::Action::BeginTable:
                row.BeginTable();
                inTable = true;
                textCounts = inCell;
                break;
            case scanlex::Action::EndRow:
                if (inTable) {
                    m_pos = static_cast<std::size_t>(p - data);
                    m_inTable = inTable;
                    m_inCell = inCell;
                    return row.EndRow();
                }
                break;
            case scanlex::Action::BeginCell:
                inCell = true;
                textCounts = inTable;
                row.BeginCell();
                break;
            case scanlex::Action::EndCell:
                inCell = false;
                textCounts = false;
                break;
            case scanlex::Action::Text:
                row.AddText(std::string_view(text, token.length));
                break;
            case scanlex::Action::Fraction:
                if (text[token.length - 1] == '>') {
                    AddWithoutTags(text, token.length);
                } else {
                    row.AddText(std::string_view(text, std::min(token.length, kCleanTextCapacity)));
                }
                break;
            case scanlex::Action::Commas:
                AddWithoutCommas(text, token.length);
                break;
            }
        }
        m_pos = static_cast<std::size_t>(p - data);
        m_inTable = inTable;
        m_inCell = inCell;
        if (!Fill()) {
            return FinishInput();
        }
    }
}

} // namespace orvex
