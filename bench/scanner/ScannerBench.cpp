// The quote page scanner over a 16 MB realtime quote page, beside a plain read of the same file.

#include "RealtimePage.h"

#include "quotes/Scanner.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using namespace orvex;

namespace {

// The page, written once per run into a temporary file that is removed at exit.
class PageFile
{
public:
    PageFile()
        : m_path(std::filesystem::temp_directory_path() / ("orvex-bench-page-" + std::to_string(::getpid()) + ".htm"))
    {
        const std::string page = MakeRealtimePage(std::size_t{16} << 20);
        m_size = page.size();
        std::FILE* out = std::fopen(m_path.c_str(), "wb");
        std::fwrite(page.data(), 1, page.size(), out);
        std::fclose(out);
    }
    ~PageFile() { std::filesystem::remove(m_path); }

    const char* Path() const { return m_path.c_str(); }
    std::size_t Size() const { return m_size; }

private:
    std::filesystem::path m_path;
    std::size_t m_size = 0;
};

const PageFile& Page()
{
    static const PageFile page;
    return page;
}

void PlainRead(benchmark::State& state)
{
    std::vector<char> buffer(QuoteScanner::kInitialBufferSize);
    for (auto _ : state) {
        std::FILE* in = std::fopen(Page().Path(), "rb");
        std::size_t total = 0;
        while (const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), in)) {
            total += got;
        }
        std::fclose(in);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Page().Size()));
}

void ScanRealtimePage(benchmark::State& state)
{
    long rows = 0;
    for (auto _ : state) {
        QuoteScanner scanner;
        std::FILE* in = std::fopen(Page().Path(), "rb");
        scanner.SetCurrentRow(&scanner.RealtimeRow());
        scanner.SetInput(in);
        rows = 0;
        while (scanner.ScanNextRow() != 0) {
            ++rows;
        }
        std::fclose(in);
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Page().Size()));
}

BENCHMARK(PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(ScanRealtimePage)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
