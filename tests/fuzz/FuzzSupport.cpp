#include "FuzzSupport.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// The scratch directory of this process, made on first use and removed when the process exits.
class ScratchDirectory
{
public:
    ScratchDirectory()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvex-fuzz-XXXXXX").string();
        FuzzCheck(::mkdtemp(pattern.data()) != nullptr, "a scratch directory can be made");
        m_directory = pattern;
        m_file = (m_directory / "input").string();
    }
    ~ScratchDirectory()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_directory, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::string& File() const { return m_file; }

private:
    std::filesystem::path m_directory;
    std::string m_file;
};

} // namespace

void FuzzCheck(bool condition, const char* property)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz property failed: %s\n", property);
        std::abort();
    }
}

const std::string& FuzzWriteScratchFile(std::string_view bytes)
{
    static const ScratchDirectory scratch;
    std::FILE* file = std::fopen(scratch.File().c_str(), "wb");
    FuzzCheck(file != nullptr, "the scratch file can be opened");
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    FuzzCheck(std::fclose(file) == 0 && written, "the scratch file can be written");
    return scratch.File();
}

bool FuzzSameFloat(float a, float b)
{
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

bool FuzzSameStoredFields(const TickerEntry& a, const TickerEntry& b)
{
    return a.symbol == b.symbol && a.shares == b.shares && a.volumeAlarm == b.volumeAlarm &&
           FuzzSameFloat(a.bidLow, b.bidLow) && FuzzSameFloat(a.bidHigh, b.bidHigh) &&
           FuzzSameFloat(a.spreadLow, b.spreadLow) && FuzzSameFloat(a.spreadHigh, b.spreadHigh) &&
           FuzzSameFloat(a.lastLow, b.lastLow) && FuzzSameFloat(a.lastHigh, b.lastHigh) &&
           FuzzSameFloat(a.costPerShare, b.costPerShare);
}

bool FuzzSameProfile(const Profile& a, const Profile& b)
{
    if (a.name != b.name || a.entries.size() != b.entries.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.entries.size(); ++i) {
        if (!FuzzSameStoredFields(a.entries[i], b.entries[i])) {
            return false;
        }
    }
    return true;
}
