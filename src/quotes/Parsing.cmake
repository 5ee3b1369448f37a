# SPDX-FileCopyrightText: 2027 The Orvex developers
# SPDX-License-Identifier: GPL-3.0-or-later

target_sources(orvex_quotes PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ScanRow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Scanner.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SharedScanner.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParsePrice.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FractionText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuoteReaders.cpp
)
