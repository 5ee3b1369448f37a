// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Entry texts of profiles.dat: reading with scanf's "%s %d %f %f %ld %f %f %f %f %f", writing with
// printf's "%s %d %4.2f ... %6.2f", whatever the process locale.

#include "profiles/TickerEntry.h"

#include "../files/TestDirectory.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <sys/wait.h>

using namespace orvex;

namespace {

struct FieldsCase
{
    const char* text;
    TickerEntry expected;
};

TickerEntry Entry(std::string symbol, std::int32_t shares = 0, float bidLow = -1, float bidHigh = -1,
                  std::int32_t volumeAlarm = -1, float spreadLow = -1, float spreadHigh = -1, float lastLow = -1,
                  float lastHigh = -1, float costPerShare = 0)
{
    TickerEntry e;
    e.symbol = std::move(symbol);
    e.shares = shares;
    e.bidLow = bidLow;
    e.bidHigh = bidHigh;
    e.volumeAlarm = volumeAlarm;
    e.spreadLow = spreadLow;
    e.spreadHigh = spreadHigh;
    e.lastLow = lastLow;
    e.lastHigh = lastHigh;
    e.costPerShare = costPerShare;
    return e;
}

void ExpectSameStoredFields(const TickerEntry& actual, const TickerEntry& expected)
{
    EXPECT_EQ(actual.symbol, expected.symbol);
    EXPECT_EQ(actual.shares, expected.shares);
    EXPECT_EQ(actual.bidLow, expected.bidLow);
    EXPECT_EQ(actual.bidHigh, expected.bidHigh);
    EXPECT_EQ(actual.volumeAlarm, expected.volumeAlarm);
    EXPECT_EQ(actual.spreadLow, expected.spreadLow);
    EXPECT_EQ(actual.spreadHigh, expected.spreadHigh);
    EXPECT_EQ(actual.lastLow, expected.lastLow);
    EXPECT_EQ(actual.lastHigh, expected.lastHigh);
    EXPECT_EQ(actual.costPerShare, expected.costPerShare);
}

// FromText gives what sscanf gives for the text (in the "C" locale), the symbol upper-cased.
void ExpectReadAsScanfReads(const std::string& text)
{
    SCOPED_TRACE(text);
    TickerEntry expected;
    char symbol[64] = "";
    long volumeAlarm = -1;
    std::sscanf(text.c_str(), "%63s %d %f %f %ld %f %f %f %f %f", symbol, &expected.shares, &expected.bidLow,
                &expected.bidHigh, &volumeAlarm, &expected.spreadLow, &expected.spreadHigh, &expected.lastLow,
                &expected.lastHigh, &expected.costPerShare);
    for (char* c = symbol; *c != '\0'; ++c) {
        *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    }
    expected.symbol = symbol;
    expected.volumeAlarm = static_cast<std::int32_t>(volumeAlarm);
    const TickerEntry actual = TickerEntry::FromText(text);
    EXPECT_EQ(actual.symbol, expected.symbol);
    EXPECT_EQ(actual.shares, expected.shares);
    EXPECT_EQ(actual.volumeAlarm, expected.volumeAlarm);
    const float actualFloats[] = {actual.bidLow,  actual.bidHigh,  actual.spreadLow,   actual.spreadHigh,
                                  actual.lastLow, actual.lastHigh, actual.costPerShare};
    const float expectedFloats[] = {expected.bidLow,  expected.bidHigh,  expected.spreadLow,   expected.spreadHigh,
                                    expected.lastLow, expected.lastHigh, expected.costPerShare};
    for (std::size_t i = 0; i < std::size(actualFloats); ++i) {
        if (std::isnan(expectedFloats[i])) {
            EXPECT_TRUE(std::isnan(actualFloats[i])) << "field " << i;
        } else {
            EXPECT_EQ(actualFloats[i], expectedFloats[i]) << "field " << i;
        }
    }
}

class FromTextFields : public testing::TestWithParam<FieldsCase>
{};

TEST_P(FromTextFields, ReadsFieldsUntilTheFirstThatFails)
{
    ExpectSameStoredFields(TickerEntry::FromText(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FromTextFields,
    testing::Values(FieldsCase{"ibm", Entry("IBM")},
                    FieldsCase{"IBM 100 -1.00 -1.00 -1 -1.00 -1.00 110.00 130.00 118.25",
                               Entry("IBM", 100, -1, -1, -1, -1, -1, 110, 130, 118.25f)},
                    FieldsCase{"ibm 100 abc 5 6", Entry("IBM", 100)}, FieldsCase{"MSFT\tINTC", Entry("MSFT")},
                    FieldsCase{"a,b", Entry("A,B")}, FieldsCase{"  lead \t 12", Entry("LEAD", 12)},
                    // "%d" stops at the point, and "%f" goes on from there.
                    FieldsCase{"X 7.9", Entry("X", 7, 0.9f)},
                    // "%ld" takes the whole part of 4.5; the rest starts the next field.
                    FieldsCase{"X 1 2 3 4.5", Entry("X", 1, 2, 3, 4, 0.5f)},
                    FieldsCase{"X 1 +2.5 -0.5e1 +7 .5 1. 3e2 2.5x 9", Entry("X", 1, 2.5f, -5, 7, 0.5f, 1, 300, 2.5f)},
                    FieldsCase{"X 1 1e60 -1e60 -99999999999 1e-60",
                               Entry("X", 1, std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity(), std::numeric_limits<std::int32_t>::min(),
                                     0.0f)},
                    FieldsCase{"X 99999999999", Entry("X", std::numeric_limits<std::int32_t>::max())},
                    FieldsCase{"X - 5", Entry("X")}, FieldsCase{"", Entry("")}, FieldsCase{"   ", Entry("")},
                    FieldsCase{"abcdefghijklmnopqrstuvwxyz0123456789 5", Entry("ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", 5)}));

// The C library itself is the reference for the reading rules; texts within the 32-bit range.
TEST(FromTextMatchesScanf, OnTrickyTexts)
{
    const char* texts[] = {
        "IBM 100 -1.00 -1.00 -1 -1.00 -1.00 110.00 130.00 118.25",
        "A 1 2 3 4 5 6 7 8 9",
        "B -0 -0.0 +.5e+1 12abc",
        "C 5 nan inf -infinity 7 0x10",
        "D 12 .e5 1",
        "E 3 1e 4 1.5E+ 2 3ex",
        "J 1 infinity INF -Inf infin 5",
        "K 1 0x1.8p1 0X10 0x1p 0x 5",
        "F\n4\r5\v6\f7\t8",
        "G 2 1.5 1.5 2147483647 0.001 0.005 0.015 1e-45 3.4028235e38",
        "H -2147483648 -1.1754944e-38 1",
        "I 0012 0012.50",
    };
    ASSERT_NE(std::setlocale(LC_NUMERIC, "C"), nullptr);
    for (const char* text : texts) {
        ExpectReadAsScanfReads(text);
    }
}

// Plain decimals, the texts profiles.dat is made of, take a quicker way: scanf is the reference for
// them too, on both sides of the digits that way takes (seven) and with points anywhere.
TEST(FromTextMatchesScanf, OnPlainDecimals)
{
    ASSERT_NE(std::setlocale(LC_NUMERIC, "C"), nullptr);
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> length(1, 10);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> coin(0, 3);
    for (int i = 0; i < 20000; ++i) {
        std::string number = coin(random) == 0 ? "-" : (coin(random) == 0 ? "+" : "");
        const int digits = length(random);
        const int point = std::uniform_int_distribution<int>(0, digits)(random);
        for (int d = 0; d < digits; ++d) {
            number += d == point ? "." : "";
            number += static_cast<char>('0' + digit(random));
        }
        const std::string text = "S 1 " + number + " " + number + "x";
        float expected = -1;
        float second = -1;
        std::sscanf(text.c_str(), "%*s %*d %f %f", &expected, &second);
        const TickerEntry actual = TickerEntry::FromText(text);
        ASSERT_EQ(actual.bidLow, expected) << text;
        ASSERT_EQ(std::signbit(actual.bidLow), std::signbit(expected)) << text;
        ASSERT_EQ(actual.bidHigh, second) << text;
    }
}

// Thresholds that are off ("-1.00", "-1" for the volume) from the first on are read and written as one
// run: whatever follows the run's first k thresholds (a number, a longer one, one cut short, other
// white space, the end of the text) reads as scanf reads it.
TEST(FromTextMatchesScanf, AfterThresholdsThatAreOff)
{
    ASSERT_NE(std::setlocale(LC_NUMERIC, "C"), nullptr);
    const char* offs[] = {"-1.00", "-1.00", "-1", "-1.00", "-1.00", "-1.00", "-1.00"};
    const char* nexts[] = {"2.50", "-1.005", "-1.00x", "-1.0", "-1", "-1.00", "-10", "7", ""};
    for (std::size_t k = 0; k <= std::size(offs); ++k) {
        for (const char* next : nexts) {
            for (const char* space : {" ", "\t", "  "}) {
                std::string text = "S 12";
                for (std::size_t i = 0; i < k; ++i) {
                    text += std::string(" ") + offs[i];
                }
                text += std::string(space) + next;
                ExpectReadAsScanfReads(text);
                ExpectReadAsScanfReads(text + " 3.25 -1.00 4");
            }
        }
    }
}

TEST(ToText, ThresholdsOffFromTheFirstMatchPrintf)
{
    ASSERT_NE(std::setlocale(LC_NUMERIC, "C"), nullptr);
    for (std::size_t k = 0; k <= 7; ++k) {
        for (const float set : {2.5f, -1.5f, -0.0f}) {
            // The first k thresholds off, the others set (the volume alarm to 7).
            float values[7];
            for (std::size_t i = 0; i < 7; ++i) {
                values[i] = i < k ? -1.0f : set;
            }
            const std::int32_t volume = k > 2 ? -1 : 7;
            const TickerEntry entry =
                Entry("S", 3, values[0], values[1], volume, values[3], values[4], values[5], values[6], 12.5f);
            char expected[512];
            std::snprintf(expected, sizeof expected, "S 3 %4.2f %4.2f %d %4.2f %4.2f %4.2f %4.2f %6.2f",
                          static_cast<double>(values[0]), static_cast<double>(values[1]), volume,
                          static_cast<double>(values[3]), static_cast<double>(values[4]),
                          static_cast<double>(values[5]), static_cast<double>(values[6]), 12.5);
            ASSERT_EQ(entry.ToText(), expected) << k;
            ExpectSameStoredFields(TickerEntry::FromText(expected), entry);
        }
    }
}

TEST(ToText, WritesThresholdsBeforeTheCostPerShareInWidthSix)
{
    EXPECT_EQ(Entry("IBM", 100, -1, -1, -1, -1, -1, 110, 130, 118.25f).ToText(),
              "IBM 100 -1.00 -1.00 -1 -1.00 -1.00 110.00 130.00 118.25");
    EXPECT_EQ(Entry("MSFT").ToText(), "MSFT 0 -1.00 -1.00 -1 -1.00 -1.00 -1.00 -1.00   0.00");
    EXPECT_EQ(Entry("X", -5, 0, 1234.5f, 2000000, 0.005f, 99999.99f, -0.001f, 7, 1e7f).ToText(),
              "X -5 0.00 1234.50 2000000 0.00 99999.99 -0.00 7.00 10000000.00");
}

// printf is the reference for rounding, widths, signs and the texts of infinity and nan.
TEST(ToText, NumbersMatchPrintf)
{
    ASSERT_NE(std::setlocale(LC_NUMERIC, "C"), nullptr);
    std::mt19937 random(20260101);
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 0.005f,
                                 0.015f,
                                 0.125f,
                                 2.675f,
                                 -1.0f,
                                 1e-40f,
                                 3.4e38f,
                                 118.25f,
                                 42.0f,
                                 -100000.0f,
                                 999999999.0f,
                                 16777216.0f,
                                 -118.255f,
                                 1e10f,
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN()};
    std::uniform_real_distribution<float> cents(-10000.0f, 10000.0f);
    std::uniform_int_distribution<std::uint32_t> bits;
    for (int i = 0; i < 2000; ++i) {
        values.push_back(cents(random));
        const std::uint32_t b = bits(random);
        float any = 0;
        std::memcpy(&any, &b, sizeof any);
        values.push_back(any);
    }
    for (const float value : values) {
        TickerEntry entry = Entry("S", 0, value, value, -1, value, value, value, value, value);
        char expected[512];
        const double v = value;
        std::snprintf(expected, sizeof expected, "S 0 %4.2f %4.2f -1 %4.2f %4.2f %4.2f %4.2f %6.2f", v, v, v, v, v, v,
                      v);
        ASSERT_EQ(entry.ToText(), expected) << "value bits of " << v;
    }
}

TEST(EntryText, ReadsBackWhatItWrites)
{
    const TickerEntry original = Entry("BRK.B", 12, 0.01f, 123.45f, 999, 0.25f, 1.5f, 88.88f, 99.99f, 4321.09f);
    ExpectSameStoredFields(TickerEntry::FromText(original.ToText()), original);
}

// The windows set the process locale from the environment; a comma locale must not change the file.
class EntryTextInCommaLocale : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_locales = std::make_unique<TestDirectory>();
        const std::string command = "localedef -i de_DE -f UTF-8 " + (*s_locales / "de_DE.UTF-8") + " >/dev/null 2>&1";
        s_built = std::system(command.c_str()) == 0;
    }
    static void TearDownTestSuite() { s_locales.reset(); }

    void SetUp() override
    {
        if (!s_built) {
            GTEST_SKIP() << "localedef could not build de_DE.UTF-8 (package locales missing)";
        }
        setenv("LOCPATH", s_locales->Path().c_str(), 1);
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
            GTEST_SKIP() << "de_DE.UTF-8 not usable";
        }
        char probe[16];
        std::snprintf(probe, sizeof probe, "%.1f", 1.5);
        ASSERT_STREQ(probe, "1,5") << "the locale in force should write a decimal comma";
    }
    void TearDown() override
    {
        std::setlocale(LC_ALL, "C");
        unsetenv("LOCPATH");
    }

    static inline std::unique_ptr<TestDirectory> s_locales;
    static inline bool s_built = false;
};

TEST_F(EntryTextInCommaLocale, KeepsTheDecimalPoint)
{
    EXPECT_EQ(Entry("IBM", 100, -1, -1, -1, -1, -1, 110, 130, 118.25f).ToText(),
              "IBM 100 -1.00 -1.00 -1 -1.00 -1.00 110.00 130.00 118.25");
    ExpectSameStoredFields(TickerEntry::FromText("IBM 100 -1.00 -1.00 -1 -1.00 -1.00 110.50 130.00 118.25"),
                           Entry("IBM", 100, -1, -1, -1, -1, -1, 110.5f, 130, 118.25f));
}

} // namespace
