// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

// The Services dialog, the providers' keys, the fetch options the settings give, and the File menu's
// command, in a process whose settings and home are a temporary directory's.
class ServicesTest : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void freshSettingsOpenAsDefaults();
    void okWritesEveryControl_data();
    void okWritesEveryControl();
    void refusesBadEntriesAndSavesNothing_data();
    void refusesBadEntriesAndSavesNothing();
    void cancelAndEscapeSaveNothing();
    void browseFillsTheFields();

    void keyIsNeverInTheSettingsFileAndIsReadBack();
    void keysWithoutAKeyringLiveInThisRunOnly();
    void keysInARealKeyring();

    void fetchOptionsFollowTheSettings_data();
    void fetchOptionsFollowTheSettings();
    void proxyChoiceDecidesTheFetch_data();
    void proxyChoiceDecidesTheFetch();
    void proxyAddresses_data();
    void proxyAddresses();

    void everyControlIsNamedAndReachable();
    void everyProviderOfTheTableIsAChoice();
    void otherHostsChosenInTheDialogAreTheNextRequestsEndpoints();
    void menuCommandSavesAndAppliesTheChoice();
    void hostsOfTheCommandLineAreSaidAndLockTheSource();
    void runSourceOfTheCommandLineIsTheOneSelected();
    void fallbackProviderIsRefusedWithoutItsKeyOrWhenChosenAlready_data();
    void fallbackProviderIsRefusedWithoutItsKeyOrWhenChosenAlready();
    void fallbackProviderIsSavedApartAndTheServiceAsksBoth();
    void fallbackListIsKeptInOrderBesideAStoredSingleOne();

    void testAsksTheProviderOnceAndSaysTheQuote_data();
    void testAsksTheProviderOnceAndSaysTheQuote();
    void testWithoutAKeyAsksNothing();
    void signUpOpensInTheDesktopsBrowser();
};
