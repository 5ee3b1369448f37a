#include "AlertFlags.h"

#include "quotes/ParsePrice.h"

namespace orvex {

std::int64_t VolumeValue(std::string_view text)
{
    return LeadingInteger(text);
}

AlertFlags EvaluateAlarms(const TickerEntry& entry)
{
    const QuoteTexts& quote = entry.Quote();
    const double bid = ParsePrice(quote.bid);
    const double ask = ParsePrice(quote.ask);
    const double last = ParsePrice(quote.last);
    const double spread = ask - bid;
    const std::int64_t volume = VolumeValue(quote.volume);

    AlertFlags flags = 0;
    if (entry.bidLow > 0 && entry.bidLow >= bid) {
        flags |= ALERT_BID_LOW;
    }
    if (entry.bidHigh > 0 && bid >= entry.bidHigh) {
        flags |= ALERT_BID_HIGH;
    }
    if (entry.volumeAlarm > 0 && volume >= entry.volumeAlarm) {
        flags |= ALERT_VOLUME;
    }
    if (entry.spreadLow > 0 && entry.spreadLow >= spread) {
        flags |= ALERT_SPREAD_LOW;
    }
    if (entry.spreadHigh > 0 && spread >= entry.spreadHigh) {
        flags |= ALERT_SPREAD_HIGH;
    }
    if (entry.lastLow > 0 && entry.lastLow >= last) {
        flags |= ALERT_LAST_LOW;
    }
    if (entry.lastHigh > 0 && last >= entry.lastHigh) {
        flags |= ALERT_LAST_HIGH;
    }
    if (!quote.tick.empty() && quote.tick.front() == 'U') {
        flags |= TICK_UP;
    }
    if (!quote.tick.empty() && quote.tick.front() == 'D') {
        flags |= TICK_DOWN;
    }
    return flags;
}

bool IsAlarmed(const TickerEntry& entry)
{
    return (EvaluateAlarms(entry) & ALERT_MASK) != 0;
}

int TickDirection(const TickerEntry& entry)
{
    const AlertFlags flags = EvaluateAlarms(entry);
    if ((flags & TICK_UP) != 0) {
        return 1;
    }
    return (flags & TICK_DOWN) != 0 ? -1 : 0;
}

} // namespace orvex
