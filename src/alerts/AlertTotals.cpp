#include "AlertTotals.h"

#include "FixedText.h"

namespace orvex {

std::string TotalValueText(double totalValue)
{
    return FixedText(totalValue, 2, 15, true);
}

std::string TotalGainText(double totalGain)
{
    if (totalGain > 0.01 || totalGain < -0.01) {
        return FixedText(totalGain, 2, 15, true);
    }
    return {};
}

} // namespace orvex
