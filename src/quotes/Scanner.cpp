#include "Scanner.h"

#include "ScanLexer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

QuoteScanner::QuoteScanner(std::size_t initialBufferSize)
    : m_realtimeRow(RealtimeQuoteLayout(), kRealtimeFieldCount),
      m_fundamentalsRow(FundamentalsLayout(), kFundamentalsFieldCount),
      m_buffer(std::max<std::size_t>(initialBufferSize, 1) + 1, '\0')
{}

void QuoteScanner::SetInput(std::FILE* input)
{
    m_input = input;
    m_pos = 0;
    m_end = 0;
    m_buffer[0] = '\0';
    m_atEnd = false;
    m_inputFailed = false;
}

bool QuoteScanner::Fill()
{
    if (m_atEnd) {
        return false;
    }
    const std::size_t kept = m_end - m_pos;
    if (m_pos > 0) {
        std::memmove(m_buffer.data(), m_buffer.data() + m_pos, kept);
        m_pos = 0;
        m_end = kept;
    }
    if (m_end == BufferCapacity()) {
        // One match is longer than the buffer: make room for it.
        m_buffer.resize(2 * BufferCapacity() + 1);
    }
    const std::size_t got = std::fread(m_buffer.data() + m_end, 1, BufferCapacity() - m_end, m_input);
    if (got == 0) {
        m_atEnd = true;
        if (std::ferror(m_input)) {
            const int error = errno;
            m_inputFailed = true;
            std::fprintf(stderr, "quote page scanner: the input could not be read: %s\n", std::strerror(error));
        }
    }
    m_end += got;
    m_buffer[m_end] = '\0';
    return true;
}

int QuoteScanner::FinishInput()
{
    // The next call reads whatever the input holds then, from a fresh buffer.
    m_pos = 0;
    m_end = 0;
    m_buffer[0] = '\0';
    m_atEnd = false;
    return 0;
}

void QuoteScanner::AddCleaned(const char* text, std::size_t length, char removeFrom, char removeTo)
{
    // Fraction tags run from "<" to ">"; a thousands separator is a "," alone (from and to the same).
    std::size_t n = 0;
    bool removing = false;
    for (std::size_t i = 0; i < length && n < m_clean.size(); ++i) {
        const char c = text[i];
        if (removing || c == removeFrom) {
            removing = c != removeTo;
            continue;
        }
        m_clean[n++] = c;
    }
    m_row->AddText(std::string_view(m_clean.data(), n));
}

int QuoteScanner::ScanNextRow()
{
    if (m_row == nullptr || m_input == nullptr) {
        return 0;
    }
    for (;;) {
        const char* data = m_buffer.data();
        const char* p = data + m_pos;
        const char* end = data + m_end;
        const bool textCounts = m_inTable && m_inCell;
        if (!textCounts) {
            // Outside cells only tags can change anything: go straight to the next "<".
            p = static_cast<const char*>(std::memchr(p, '<', static_cast<std::size_t>(end - p)));
            if (p == nullptr) {
                m_pos = m_end;
                if (!Fill()) {
                    return FinishInput();
                }
                continue;
            }
            m_pos = static_cast<std::size_t>(p - data);
        } else if (p == end) {
            if (!Fill()) {
                return FinishInput();
            }
            continue;
        }

        scanlex::Window window{end};
        const scanlex::Token token = textCounts ? scanlex::InCell(window, p) : scanlex::AtLess(window, p, false);
        if (window.touched && Fill()) {
            continue; // the match may go on in data not read yet
        }
        m_pos += token.length;

        switch (token.action) {
        case scanlex::Action::None:
            break;
        case scanlex::Action::BeginTable:
            m_row->BeginTable();
            m_inTable = true;
            break;
        case scanlex::Action::EndRow:
            if (m_inTable) {
                return m_row->EndRow();
            }
            break;
        case scanlex::Action::BeginCell:
            m_inCell = true;
            m_row->BeginCell();
            break;
        case scanlex::Action::EndCell:
            m_inCell = false;
            break;
        case scanlex::Action::Text:
            m_row->AddText(std::string_view(p, token.length));
            break;
        case scanlex::Action::Fraction:
            AddCleaned(p, token.length, '<', '>');
            break;
        case scanlex::Action::Commas:
            AddCleaned(p, token.length, ',', ',');
            break;
        }
    }
}
