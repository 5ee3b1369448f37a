#include "CsvAnswer.h"

#include "PriceText.h"

namespace orvex::quoted {

namespace {

// A CSV text field: in double quotes, an inner double quote doubled.
std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    return out + "\"";
}

std::string DateText(const std::tm& t)
{
    return std::to_string(t.tm_mon + 1) + "/" + std::to_string(t.tm_mday) + "/" + std::to_string(t.tm_year + 1900);
}

std::string TimeText(const std::tm& t)
{
    const int hour = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
    const std::string minutes = (t.tm_min < 10 ? "0" : "") + std::to_string(t.tm_min);
    return std::to_string(hour) + ":" + minutes + (t.tm_hour < 12 ? "AM" : "PM");
}

} // namespace

std::string CsvAnswer(PriceWalk& walk, const std::vector<std::string>& symbols, std::time_t now)
{
    std::tm local{};
    localtime_r(&now, &local);
    const std::string date = Quoted(DateText(local));
    const std::string time = Quoted(TimeText(local));

    std::string answer;
    for (const std::string& symbol : symbols) {
        const WalkQuote q = walk.next(symbol);
        answer += Quoted(symbol) + "," + DecimalPrice(q.last) + "," + date + "," + time + "," +
                  DecimalChange(q.change()) + "," + DecimalPrice(q.open) + "," + DecimalPrice(q.high) + "," +
                  DecimalPrice(q.low) + "," + std::to_string(q.volume) + "\r\n";
    }
    return answer;
}

} // namespace orvex::quoted
