// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "support/QuoteServiceProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// One bundled quote service for all the tests of a suite: started before its first test, stopped after
// its last. The suite names the service's arguments in a public static ServiceArguments().
template <class Suite>
class SharedQuoteService : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        service = new QuoteServiceProcess(Suite::ServiceArguments());
        ASSERT_NE(service->start(), 0) << service->error();
    }
    static void TearDownTestSuite()
    {
        delete service;
        service = nullptr;
    }

    static inline QuoteServiceProcess* service = nullptr;
};
