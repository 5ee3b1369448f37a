// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The profile bar and the profile commands of a main window, with profiles.dat on disk.
#include "AppTestMain.h"
#include "ProfileTestKit.h"

#include "app/CMainFrame.h"
#include "app/COrvexApp.h"
#include "commands/CommandIds.h"
#include "profilebar/ProfileBar.h"
#include "profilebar/SymbolCompletion.h"
#include "support/QuoteServiceProcess.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include <algorithm>
#include <memory>

namespace {

// The symbols of a profile line of profiles.dat: the first word of each entry text.
QStringList LineSymbols(const QString& line)
{
    QStringList symbols;
    const QString entries = line.section(QLatin1Char('='), 1);
    for (const QString& entry : entries.split(QLatin1Char('+'), Qt::SkipEmptyParts))
        symbols.append(entry.section(QLatin1Char(' '), 0, 0));
    return symbols;
}

// The profile line of that name in the file's lines, or a null string.
QString ProfileLine(const QStringList& lines, const QString& name)
{
    for (qsizetype i = 2; i < lines.size(); ++i) {
        if (lines[i].section(QLatin1Char('='), 0, 0) == name)
            return lines[i];
    }
    return {};
}

} // namespace

class ProfileCommandsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppSession> m_session;

    // A session whose profiles.dat holds these lines (none: no file), and its first window.
    CMainFrame* Start(const QStringList& fileLines = {})
    {
        m_session = std::make_unique<AppSession>();
        ClearStore(m_session->app().store());
        if (!fileLines.isEmpty())
            WriteProfilesFile(m_session->home(), fileLines);
        return m_session->Start();
    }

    ScriptedDialogs& dialogs() { return m_session->dialogs(); }
    QStringList fileLines() const { return ReadProfilesFile(m_session->home()); }

private slots:
    // The older browser starts fast, and the profile bar does not care which one the view has.
    void initTestCase() { qputenv("ORVEX_BROWSER", "older"); }
    void cleanup() { m_session.reset(); }

    void firstStartMakesAlertCurrent()
    {
        CMainFrame* frame = Start();
        QVERIFY(frame != nullptr);
        QCOMPARE(frame->windowTitle(), QStringLiteral("Corvane: ALERT"));
        QCOMPARE(SelectorEntries(frame), QStringList{QStringLiteral("ALERT")});
        QCOMPARE(frame->profileBar()->profileSelector()->currentText(), QStringLiteral("ALERT"));
        // Made, not saved: nothing changed yet.
        QVERIFY(!ProfilesFileExists(m_session->home()));
        QVERIFY(Messages(dialogs()).isEmpty());
    }

    void fileNamingNoStoredProfileMakesAlertCurrent()
    {
        CMainFrame* frame = Start({"Gone", "Chart", "tech=IBM+MSFT"});
        QCOMPARE(frame->windowTitle(), QStringLiteral("Corvane: ALERT"));
        QCOMPARE(SelectorEntries(frame), (QStringList{"ALERT", "tech"}));
        QVERIFY(SymbolLines(frame).isEmpty());
        QCOMPARE(frame->formatSelector()->currentText(), QStringLiteral("Chart"));
    }

    void barListsAreSortedIgnoringCase()
    {
        CMainFrame* frame = Start(
            {"mixed", "Basic", "beta=X", "Alpha=Y", "ALERT=", "gamma=Z", "Zeta=Q", "mixed=msft+IBM+aapl+Ibmx+3M"});
        QCOMPARE(SelectorEntries(frame), (QStringList{"ALERT", "Alpha", "beta", "gamma", "mixed", "Zeta"}));
        // Symbols are upper-cased on reading and listed sorted.
        QCOMPARE(SymbolLines(frame), (QStringList{"3M", "AAPL", "IBM", "IBMX", "MSFT"}));
        QCOMPARE(frame->windowTitle(), QStringLiteral("Corvane: mixed"));
        QCOMPARE(frame->profileBar()->symbolList()->selectionMode(), QAbstractItemView::ExtendedSelection);
        QVERIFY(frame->profileBar()->profileSelector()->isEditable());
    }

    void addTypedSymbols_data()
    {
        QTest::addColumn<QStringList>("file");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("runs of blanks and a repeat")
            << QStringList{"ALERT", "Basic", "ALERT="} << QStringLiteral("ibm  msft ibm") << QStringList{"IBM", "MSFT"}
            << QStringList{"IBM", "MSFT"};
        QTest::newRow("a longer symbol listed already")
            << QStringList{"ALERT", "Basic", "ALERT=IBMX"} << QStringLiteral("ibm") << QStringList{"IBM", "IBMX"}
            << QStringList{"IBMX", "IBM"};
        QTest::newRow("a symbol held already")
            << QStringList{"ALERT", "Basic", "ALERT=MSFT"} << QStringLiteral(" Msft intc ")
            << QStringList{"INTC", "MSFT"} << QStringList{"MSFT", "INTC"};
    }

    void addTypedSymbols()
    {
        QFETCH(QStringList, file);
        QFETCH(QString, typed);
        CMainFrame* frame = Start(file);
        frame->profileBar()->symbolField()->setText(typed);
        QTest::mouseClick(frame->profileBar()->addButton(), Qt::LeftButton);

        QTEST(SymbolLines(frame), "listed");
        QTEST(LineSymbols(ProfileLine(fileLines(), QStringLiteral("ALERT"))), "stored");
        QVERIFY(frame->profileBar()->symbolField()->text().isEmpty());
        QCOMPARE(frame->addText(), typed);
        QVERIFY(dialogs().seen.isEmpty());
    }

    // Guards the list and the store upper-casing by different rules: a deleted line's entry came back.
    void nonAsciiSymbolIsShownAsStoredAndDeletedForGood()
    {
        CMainFrame* frame = Start({"ALERT", "Basic", "ALERT=IBM", "other=X"});
        frame->profileBar()->symbolField()->setText(QStringLiteral("é"));
        QTest::mouseClick(frame->profileBar()->addButton(), Qt::LeftButton);
        QCOMPARE(SymbolLines(frame), (QStringList{"IBM", "é"}));
        QCOMPARE(LineSymbols(ProfileLine(fileLines(), QStringLiteral("ALERT"))), (QStringList{"IBM", "é"}));

        SelectSymbols(frame, {QStringLiteral("é")});
        QVERIFY(TriggerCommand(frame, ID_PROFILE_DELETE_TICKERS));
        QCOMPARE(SymbolLines(frame), QStringList{"IBM"});
        QCOMPARE(LineSymbols(ProfileLine(fileLines(), QStringLiteral("ALERT"))), QStringList{"IBM"});
        // Still gone after showing another profile and this one again.
        ChooseProfile(frame, QStringLiteral("other"));
        ChooseProfile(frame, QStringLiteral("ALERT"));
        QCOMPARE(SymbolLines(frame), QStringList{"IBM"});
        QVERIFY(Messages(dialogs()).isEmpty());
    }

    void addWithEmptyFieldAsksForSymbols()
    {
        CMainFrame* frame = Start();
        QVERIFY(TriggerCommand(frame, ID_PROFILE_ADD_TICKER)); // no answer queued: Cancel
        QCOMPARE(dialogs().seen.size(), 1);
        QCOMPARE(dialogs().seen[0].title, QStringLiteral("Add symbols to current profile"));
        QVERIFY(!ProfilesFileExists(m_session->home()));
        QVERIFY(SymbolLines(frame).isEmpty());

        dialogs().Queue(TypeEntry(QStringLiteral("aapl")));
        QVERIFY(TriggerCommand(frame, ID_PROFILE_ADD_TICKER));
        QCOMPARE(SymbolLines(frame), QStringList{QStringLiteral("AAPL")});
        QCOMPARE(LineSymbols(ProfileLine(fileLines(), QStringLiteral("ALERT"))), QStringList{QStringLiteral("AAPL")});
        QCOMPARE(frame->addText(), QStringLiteral("aapl"));
    }

    void addWithoutCurrentProfileAsksNothing()
    {
        CMainFrame* frame = Start({"only", "Basic", "only=IBM"});
        dialogs().Queue(TypeEntry(QStringLiteral("only")));
        dialogs().Queue(AnswerYes());
        QVERIFY(TriggerCommand(frame, ID_PROFILE_DELETE));
        dialogs().seen.clear();

        frame->profileBar()->symbolField()->setText(QStringLiteral("msft"));
        QVERIFY(TriggerCommand(frame, ID_PROFILE_ADD_TICKER));
        QCOMPARE(Messages(dialogs()), QStringList{QStringLiteral("No profile selected")});
        QCOMPARE(dialogs().seen.size(), 1);
        QCOMPARE(frame->profileBar()->symbolField()->text(), QStringLiteral("msft"));
    }

    // File → Import adds a spreadsheet's list with its shares and costs through the same edit as Add
    // ticker; File → Export writes the profile the window shows, which reads back as it was.
    void importAndExportThroughTheFileMenu()
    {
        CMainFrame* frame = Start({"tech", "Basic", "tech=IBM", "ALERT="});
        const QString in = QDir(m_session->home()).filePath(QStringLiteral("list.csv"));
        QFile file(in);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Ticker,Shares,Cost\r\nmsft,25,380.25\r\nAAPL,,\r\n");
        file.close();
        dialogs().Queue(ChooseFile(in));
        QVERIFY(TriggerCommand(frame, ID_FILE_IMPORT));
        QCOMPARE(dialogs().seen.size(), 1);
        QCOMPARE(dialogs().seen.front().className, QStringLiteral("QFileDialog"));
        QVERIFY(Messages(dialogs()).isEmpty());
        QCOMPARE(SymbolLines(frame), (QStringList{"AAPL", "IBM", "MSFT"}));
        const QString line = ProfileLine(fileLines(), QStringLiteral("tech"));
        QCOMPARE(LineSymbols(line), (QStringList{"IBM", "MSFT", "AAPL"}));
        QVERIFY2(line.contains(QStringLiteral("MSFT 25 ")) && line.contains(QStringLiteral("380.25")),
                 qPrintable(line));

        const QString out = QDir(m_session->home()).filePath(QStringLiteral("out.csv"));
        dialogs().Queue(ChooseFile(out));
        QVERIFY(TriggerCommand(frame, ID_FILE_EXPORT));
        QFile written(out);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray csv = written.readAll();
        QVERIFY2(csv.startsWith("symbol,shares,cost per share,"), csv.constData());
        QVERIFY2(csv.contains("\r\nMSFT,25,380.25,,,,,,,,,\r\nAAPL,0,0,"), csv.constData());
    }

    // A file that cannot be read is refused with its line and reason, and the profile stays as it was.
    void importRefusesAMalformedFileAndChangesNothing()
    {
        CMainFrame* frame = Start({"tech", "Basic", "tech=IBM", "ALERT="});
        const QStringList before = fileLines();
        const QString in = QDir(m_session->home()).filePath(QStringLiteral("bad.csv"));
        QFile file(in);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("symbol,shares\nMSFT,1\n\"AAPL,2\n");
        file.close();
        dialogs().Queue(ChooseFile(in));
        QVERIFY(TriggerCommand(frame, ID_FILE_IMPORT));
        QCOMPARE(Messages(dialogs()), QStringList{QStringLiteral("bad.csv: line 3: unterminated quote")});
        QCOMPARE(SymbolLines(frame), QStringList{QStringLiteral("IBM")});
        QCOMPARE(fileLines(), before);
    }

    // Regression: "+" joins entries in profiles.dat, so such a symbol came back as two tickers.
    void symbolWithPlusIsRefused()
    {
        CMainFrame* frame = Start({"ALERT", "Basic", "ALERT=IBM"});
        frame->profileBar()->symbolField()->setText(QStringLiteral("msft brk+a"));
        QVERIFY(TriggerCommand(frame, ID_PROFILE_ADD_TICKER));
        QCOMPARE(Messages(dialogs()), QStringList{QStringLiteral("A symbol cannot contain \"+\"")});
        QCOMPARE(SymbolLines(frame), QStringList{QStringLiteral("IBM")});
        QCOMPARE(LineSymbols(ProfileLine(fileLines(), QStringLiteral("ALERT"))), QStringList{QStringLiteral("IBM")});
        QCOMPARE(frame->profileBar()->symbolField()->text(), QStringLiteral("msft brk+a"));
    }

    void deleteTickers()
    {
        CMainFrame* frame = Start({"ALERT", "Basic", "ALERT=IBM+MSFT+INTC+AAPL"});
        QVERIFY(TriggerCommand(frame, ID_PROFILE_DELETE_TICKERS));
        QCOMPARE(Messages(dialogs()), QStringList{QStringLiteral("No tickers selected")});
        QVERIFY(!ProfilesFileExists(m_session->home()) ||
                LineSymbols(ProfileLine(fileLines(), QStringLiteral("ALERT"))).size() == 4);

        SelectSymbols(frame, {"AAPL", "IBM", "MSFT"});
        QTest::mouseClick(frame->profileBar()->deleteButton(), Qt::LeftButton);
        QCOMPARE(SymbolLines(frame), QStringList{QStringLiteral("INTC")});
        QCOMPARE(LineSymbols(ProfileLine(fileLines(), QStringLiteral("ALERT"))), QStringList{QStringLiteral("INTC")});
    }

    void newProfile()
    {
        CMainFrame* frame = Start({"ALERT", "Basic", "ALERT=IBM"});
        QString preset = QStringLiteral("not asked");
        dialogs().Queue(TypeEntry(QStringLiteral("tech"), &preset));
        QVERIFY(TriggerCommand(frame, ID_PROFILE_NEW));
        QVERIFY(preset.isEmpty());
        QCOMPARE(frame->windowTitle(), QStringLiteral("Corvane: tech"));
        QCOMPARE(frame->profileBar()->profileSelector()->currentText(), QStringLiteral("tech"));
        QVERIFY(SymbolLines(frame).isEmpty());
        QCOMPARE(fileLines().value(0), QStringLiteral("tech"));
        QCOMPARE(ProfileLine(fileLines(), QStringLiteral("tech")), QStringLiteral("tech="));

        dialogs().Queue(TypeEntry(QStringLiteral("tech")));
        QVERIFY(TriggerCommand(frame, ID_PROFILE_NEW));
        QCOMPARE(Messages(dialogs()), QStringList{QStringLiteral("Profile already exists")});

        // Names are compared exactly: another letter case is another profile.
        dialogs().Queue(TypeEntry(QStringLiteral("TECH")));
        QVERIFY(TriggerCommand(frame, ID_PROFILE_NEW));
        QCOMPARE(SelectorEntries(frame), (QStringList{"ALERT", "tech", "TECH"}));
        QCOMPARE(frame->windowTitle(), QStringLiteral("Corvane: TECH"));

        // Cancel changes nothing.
        const QStringList before = fileLines();
        QVERIFY(TriggerCommand(frame, ID_PROFILE_NEW));
        QCOMPARE(fileLines(), before);
        QCOMPARE(frame->windowTitle(), QStringLiteral("Corvane: TECH"));
    }

    void newProfileRefusesNamesTheFileCannotHold()
    {
        CMainFrame* frame = Start({"ALERT", "Basic", "ALERT=IBM"});
        dialogs().Queue(TypeEntry(QStringLiteral("a=b")));
        QVERIFY(TriggerCommand(frame, ID_PROFILE_NEW));
        QCOMPARE(Messages(dialogs()), QStringList{QStringLiteral("A profile name cannot contain \"=\"")});
        QCOMPARE(SelectorEntries(frame), QStringList{QStringLiteral("ALERT")});
        QCOMPARE(frame->windowTitle(), QStringLiteral("Corvane: ALERT"));
        QCOMPARE(fileLines(), (QStringList{"ALERT", "Basic", "ALERT=IBM"}));
    }

    void deleteProfile_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("question"); // empty: none asked
        QTest::newRow("the current one") << QStringLiteral("tech") << QStringList{"ALERT", "bank", "empty"}
                                         << QStringLiteral("ALERT")
                                         << QStringLiteral("Delete profile 'tech' and its 1 symbol?");
        QTest::newRow("another one") << QStringLiteral("bank") << QStringList{"ALERT", "empty", "tech"}
                                     << QStringLiteral("ALERT")
                                     << QStringLiteral("Delete profile 'bank' and its 2 symbols?");
        QTest::newRow("a name not stored") << QStringLiteral("nothing") << QStringList{"ALERT", "bank", "empty", "tech"}
                                           << QStringLiteral("ALERT") << QString();
        QTest::newRow("a profile without tickers")
            << QStringLiteral("empty") << QStringList{"ALERT", "bank", "tech"} << QStringLiteral("ALERT") << QString();
    }

    void deleteProfile()
    {
        QFETCH(QString, typed);
        QFETCH(QString, question);
        CMainFrame* frame = Start({"tech", "Basic", "ALERT=AAPL", "bank=C+JPM", "empty=", "tech=IBM"});
        QString preset;
        dialogs().Queue(TypeEntry(typed, &preset));
        if (!question.isEmpty())
            dialogs().Queue(AnswerYes());
        QVERIFY(TriggerCommand(frame, ID_PROFILE_DELETE));
        QCOMPARE(preset, QStringLiteral("tech"));
        QCOMPARE(Messages(dialogs()), question.isEmpty() ? QStringList() : QStringList{question});

        QTEST(SelectorEntries(frame), "entries");
        QFETCH(QString, current);
        QCOMPARE(QString::fromStdString(m_session->app().store().Lock().currentProfile), current);
        // Saved before the new choice is made: the file keeps it for the next save.
        QCOMPARE(fileLines().value(0), QStringLiteral("tech"));
        QVERIFY(ProfileLine(fileLines(), typed).isNull());
        QCOMPARE(frame->windowTitle(), QStringLiteral("Corvane: ") + current);
        QCOMPARE(SymbolLines(frame), QStringList{QStringLiteral("AAPL")});
    }

    // Regression: the dialog is preset to the profile shown, so Delete and Enter wiped a full profile.
    void deleteProfileHoldingTickersAsksFirst()
    {
        const QStringList file{"tech", "Basic", "ALERT=", "tech=IBM+MSFT+INTC"};
        CMainFrame* frame = Start(file);
        WriteProfilesFile(m_session->home(), file);
        dialogs().Queue(TypeEntry(QStringLiteral("tech"))); // and no answer to the question: No
        QVERIFY(TriggerCommand(frame, ID_PROFILE_DELETE));
        QCOMPARE(dialogs().seen.size(), 2);
        const SeenDialog& question = dialogs().seen[1];
        QCOMPARE(question.text, QStringLiteral("Delete profile 'tech' and its 3 symbols?"));
        QCOMPARE(question.title, QStringLiteral("Orvex"));
        QCOMPARE(question.buttons, (QStringList{"Yes", "No"}));
        QCOMPARE(question.defaultButton, QStringLiteral("No"));
        // Nothing changed and nothing written.
        QCOMPARE(fileLines(), file);
        QCOMPARE(SelectorEntries(frame), (QStringList{"ALERT", "tech"}));
        QCOMPARE(SymbolLines(frame), (QStringList{"IBM", "INTC", "MSFT"}));
        QCOMPARE(frame->windowTitle(), QStringLiteral("Corvane: tech"));
        QCOMPARE(frame->profileBar()->profileSelector()->currentText(), QStringLiteral("tech"));

        dialogs().Queue(TypeEntry(QStringLiteral("tech")));
        dialogs().Queue(AnswerYes());
        QVERIFY(TriggerCommand(frame, ID_PROFILE_DELETE));
        QVERIFY(ProfileLine(fileLines(), QStringLiteral("tech")).isNull());
        QCOMPARE(SelectorEntries(frame), QStringList{QStringLiteral("ALERT")});
    }

    // Regression: a profile chosen in a second window took the first window's Add and Delete.
    void eachWindowActsOnTheProfileItShows()
    {
        CMainFrame* first = Start({"ALERT", "Basic", "ALERT=AAPL", "tech=IBM"});
        QVERIFY(TriggerCommand(first, ID_FILE_NEW_WINDOW));
        CMainFrame* second = m_session->app().frames().last();
        ChooseProfile(second, QStringLiteral("tech"));
        QCOMPARE(second->windowTitle(), QStringLiteral("Corvane: tech"));
        QCOMPARE(first->windowTitle(), QStringLiteral("Corvane: ALERT"));

        first->profileBar()->symbolField()->setText(QStringLiteral("msft"));
        QVERIFY(TriggerCommand(first, ID_PROFILE_ADD_TICKER));
        QCOMPARE(SymbolLines(first), (QStringList{"AAPL", "MSFT"}));
        QCOMPARE(LineSymbols(ProfileLine(fileLines(), QStringLiteral("ALERT"))), (QStringList{"AAPL", "MSFT"}));
        QCOMPARE(LineSymbols(ProfileLine(fileLines(), QStringLiteral("tech"))), QStringList{"IBM"});
        // The process's current profile is the last one chosen: the file records it.
        QCOMPARE(fileLines().value(0), QStringLiteral("tech"));

        SelectSymbols(first, {"AAPL"});
        QVERIFY(TriggerCommand(first, ID_PROFILE_DELETE_TICKERS));
        QCOMPARE(LineSymbols(ProfileLine(fileLines(), QStringLiteral("ALERT"))), QStringList{"MSFT"});
        QCOMPARE(LineSymbols(ProfileLine(fileLines(), QStringLiteral("tech"))), QStringList{"IBM"});

        // Delete profile offers the profile the window shows.
        QString preset;
        dialogs().Queue(TypeEntry(QString(), &preset));
        QVERIFY(TriggerCommand(first, ID_PROFILE_DELETE)); // an unknown (empty) name: nothing removed
        QCOMPARE(preset, QStringLiteral("ALERT"));

        // A profile made in the second window becomes current; the first window keeps its own.
        dialogs().Queue(TypeEntry(QStringLiteral("bank")));
        QVERIFY(TriggerCommand(second, ID_PROFILE_NEW));
        QCOMPARE(QString::fromStdString(m_session->app().store().Lock().currentProfile), QStringLiteral("bank"));
        first->profileBar()->symbolField()->setText(QStringLiteral("intc"));
        QVERIFY(TriggerCommand(first, ID_PROFILE_ADD_TICKER));
        QVERIFY(LineSymbols(ProfileLine(fileLines(), QStringLiteral("bank"))).isEmpty());
    }

    // Regression: Down on the closed selector showed another name while the window stayed on the old one.
    void arrowKeysChooseLikeTheList()
    {
        CMainFrame* frame = Start({"ALERT", "Basic", "ALERT=AAPL", "bank=C", "tech=IBM+MSFT"});
        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame));
        QComboBox* selector = frame->profileBar()->profileSelector();
        selector->setFocus();
        QTRY_VERIFY(selector->hasFocus());

        QTest::keyClick(selector, Qt::Key_Down);
        QCOMPARE(selector->currentText(), QStringLiteral("bank"));
        QCOMPARE(SymbolLines(frame), QStringList{"AAPL"}); // shown, not yet chosen
        QTest::keyClick(selector, Qt::Key_Return);
        QCOMPARE(SymbolLines(frame), QStringList{"C"});
        QCOMPARE(frame->windowTitle(), QStringLiteral("Corvane: bank"));

        // Stepped to and left: chosen as well.
        QTest::keyClick(selector, Qt::Key_Down);
        frame->profileBar()->symbolField()->setFocus();
        QTRY_COMPARE(frame->windowTitle(), QStringLiteral("Corvane: tech"));
        QCOMPARE(SymbolLines(frame), (QStringList{"IBM", "MSFT"}));
        QCOMPARE(QString::fromStdString(m_session->app().store().Lock().currentProfile), QStringLiteral("tech"));

        // A typed name alone chooses nothing, and goes when the field is left.
        selector->setFocus();
        QTRY_VERIFY(selector->hasFocus());
        selector->lineEdit()->selectAll();
        QTest::keyClicks(selector, QStringLiteral("ALERT"));
        QTest::keyClick(selector, Qt::Key_Return);
        QCOMPARE(frame->windowTitle(), QStringLiteral("Corvane: tech"));
        frame->profileBar()->symbolList()->setFocus();
        QTRY_COMPARE(selector->currentText(), QStringLiteral("tech"));
        QCOMPARE(SymbolLines(frame), (QStringList{"IBM", "MSFT"}));

        // Stepped to, then typed over: the typing wins, and so nothing is chosen.
        selector->setFocus();
        QTRY_VERIFY(selector->hasFocus());
        QTest::keyClick(selector, Qt::Key_Up);
        QTest::keyClick(selector, Qt::Key_Backspace);
        frame->profileBar()->symbolList()->setFocus();
        QTRY_COMPARE(selector->currentText(), QStringLiteral("tech"));
        QCOMPARE(frame->windowTitle(), QStringLiteral("Corvane: tech"));
    }

    void enterAddsAndDeleteRemoves()
    {
        CMainFrame* frame = Start({"ALERT", "Basic", "ALERT=AAPL+IBM"});
        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame));
        QLineEdit* field = frame->profileBar()->symbolField();
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("msft intc"));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(SymbolLines(frame), (QStringList{"AAPL", "IBM", "INTC", "MSFT"}));
        QVERIFY(field->text().isEmpty());
        QVERIFY(frame->profileBar()->addButton()->isDefault());

        QListView* list = frame->profileBar()->symbolList();
        SelectSymbols(frame, {"AAPL", "MSFT"});
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(SymbolLines(frame), (QStringList{"IBM", "INTC"}));
        QCOMPARE(LineSymbols(ProfileLine(fileLines(), QStringLiteral("ALERT"))), (QStringList{"IBM", "INTC"}));
        QVERIFY(Messages(dialogs()).isEmpty());
    }

    void symbolFieldCompletesFromTheMakersList()
    {
        QuoteServiceProcess service;
        QVERIFY2(service.start() != 0, service.error().c_str());
        m_session = std::make_unique<AppSession>();
        ClearStore(m_session->app().store());
        WriteProfilesFile(m_session->home(), {"ALERT", "Basic", "ALERT=IBM"});
        AppOptions options;
        options.endpoints.makerHost = service.baseUrl();
        CMainFrame* frame = m_session->Start(std::move(options));
        SymbolCompletion* completion = m_session->app().findChild<SymbolCompletion*>();
        QVERIFY(completion != nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(completion->symbols().contains(QStringLiteral("MSFT")), 20000);
        // Kept in the program directory for the next start.
        QVERIFY(QFileInfo::exists(QDir(m_session->home()).filePath(QStringLiteral("all_ticks.txt"))));

        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame));
        QLineEdit* field = frame->profileBar()->symbolField();
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("intc ms"));
        auto* completer = field->findChild<QCompleter*>(QStringLiteral("symbolCompleter"));
        QVERIFY(completer != nullptr);
        QTRY_VERIFY(completer->popup()->isVisible());
        QStringList offered;
        for (int row = 0; row < completer->completionModel()->rowCount(); ++row)
            offered.append(completer->completionModel()->index(row, 0).data().toString());
        QVERIFY2(offered.contains(QStringLiteral("MSFT")), qPrintable(offered.join(u' ')));
        QVERIFY(std::all_of(offered.begin(), offered.end(), [](const QString& s) { return s.startsWith(u"MS"); }));

        // Picking replaces the word being typed; the Enter that picks adds nothing yet.
        const QModelIndex msft = completer->completionModel()->index(offered.indexOf(QStringLiteral("MSFT")), 0);
        completer->popup()->setCurrentIndex(msft);
        QTest::keyClick(completer->popup(), Qt::Key_Return);
        QCOMPARE(field->text(), QStringLiteral("intc MSFT"));
        QCOMPARE(SymbolLines(frame), QStringList{"IBM"});
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(SymbolLines(frame), (QStringList{"IBM", "INTC", "MSFT"}));
    }

    void symbolFieldFindsCompaniesByNameAndSaysWhatNoSourceKnows()
    {
        QuoteServiceProcess service;
        QVERIFY2(service.start() != 0, service.error().c_str());
        m_session = std::make_unique<AppSession>();
        ClearStore(m_session->app().store());
        WriteProfilesFile(m_session->home(), {"ALERT", "Basic", "ALERT=IBM"});
        AppOptions options;
        options.endpoints.makerHost = service.baseUrl();
        options.endpoints.yahooHost = service.hostAndPort();
        CMainFrame* frame = m_session->Start(std::move(options));
        SymbolCompletion* completion = m_session->app().findChild<SymbolCompletion*>();
        QVERIFY(completion != nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(completion->symbols().contains(QStringLiteral("MSFT")), 20000);

        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame));
        QLineEdit* field = frame->profileBar()->symbolField();
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("micro"));
        auto* completer = field->findChild<QCompleter*>(QStringLiteral("symbolCompleter"));
        QVERIFY(completer != nullptr);
        // No symbol begins so: the offers come with the service's answer, while the window goes on.
        const QString msft = QString::fromUtf8("MSFT \u2014 Microsoft Corp");
        const auto offered = [completer] {
            QStringList lines;
            for (int row = 0; row < completer->completionModel()->rowCount(); ++row)
                lines.append(completer->completionModel()->index(row, 0).data().toString());
            return lines;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(offered().contains(msft), qPrintable(offered().join(u'|')), 20000);
        QTRY_VERIFY(completer->popup()->isVisible());
        QCOMPARE(offered(), (QStringList{msft, QString::fromUtf8("SUNW \u2014 Sun Microsystems Inc")}));

        // A screen reader reads the lines of the list as they are shown.
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(completer->popup());
        QVERIFY(list != nullptr);
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Symbols to choose"));
        QStringList read;
        for (int i = 0; i < list->childCount(); ++i)
            read.append(list->child(i)->text(QAccessible::Name));
        QVERIFY2(read.contains(msft), qPrintable(read.join(u'|')));

        // Picking puts the symbol alone in the field; the names are kept for the next start.
        completer->popup()->setCurrentIndex(completer->completionModel()->index(0, 0));
        QTest::keyClick(completer->popup(), Qt::Key_Return);
        QCOMPARE(field->text(), QStringLiteral("MSFT"));
        QFile cache(QDir(m_session->home()).filePath(QStringLiteral("symbol_names.txt")));
        QVERIFY(cache.open(QIODevice::ReadOnly));
        QVERIFY(cache.readAll().split('\n').contains("MSFT\tMicrosoft Corp"));

        // A symbol no source knows is added all the same, and said; the known ones are not.
        QTest::keyClicks(field, QStringLiteral(" xyzq"));
        completer->popup()->hide();
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(SymbolLines(frame), (QStringList{"IBM", "MSFT", "XYZQ"}));
        QTRY_VERIFY_WITH_TIMEOUT(!Messages(dialogs()).isEmpty(), 20000);
        QCOMPARE(Messages(dialogs()), QStringList{QStringLiteral("XYZQ: no source knows this symbol")});
        QCOMPARE(LineSymbols(ProfileLine(fileLines(), QStringLiteral("ALERT"))), (QStringList{"IBM", "MSFT", "XYZQ"}));
    }

    void deleteLastProfile()
    {
        CMainFrame* frame = Start({"only", "Basic", "only=IBM+MSFT"});
        dialogs().Queue(TypeEntry(QStringLiteral("only")));
        dialogs().Queue(AnswerYes());
        QVERIFY(TriggerCommand(frame, ID_PROFILE_DELETE));
        QVERIFY(SelectorEntries(frame).isEmpty());
        QVERIFY(SymbolLines(frame).isEmpty());
        QVERIFY(frame->profileBar()->profileSelector()->currentText().isEmpty());
        QCOMPARE(frame->windowTitle(), QStringLiteral("Corvane: only"));
        QCOMPARE(fileLines(), (QStringList{"only", "Basic"}));
        QVERIFY(m_session->app().store().Lock().currentProfile.empty());
    }

    void selectProfileFromTheList()
    {
        CMainFrame* frame = Start({"ALERT", "Basic", "ALERT=AAPL", "tech=IBM+MSFT"});
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        // Regression: typing a listed name and pressing Enter, or leaving the field, chose it.
        QLineEdit* typed = frame->profileBar()->profileSelector()->lineEdit();
        typed->setFocus();
        typed->clear();
        QTest::keyClicks(typed, QStringLiteral("tech"));
        QTest::keyClick(typed, Qt::Key_Return);
        frame->profileBar()->symbolField()->setFocus();
        QCOMPARE(SymbolLines(frame), QStringList{QStringLiteral("AAPL")});
        QCOMPARE(frame->windowTitle(), QStringLiteral("Corvane: ALERT"));

        ChooseProfile(frame, QStringLiteral("tech"));
        QCOMPARE(SymbolLines(frame), (QStringList{"IBM", "MSFT"}));
        QCOMPARE(frame->windowTitle(), QStringLiteral("Corvane: tech"));
        // Not saved by the choice itself; with the next save it is in the file.
        QCOMPARE(fileLines().value(0), QStringLiteral("ALERT"));
        frame->profileBar()->symbolField()->setText(QStringLiteral("intc"));
        QVERIFY(TriggerCommand(frame, ID_PROFILE_ADD_TICKER));
        QCOMPARE(fileLines().value(0), QStringLiteral("tech"));
        QCOMPARE(LineSymbols(ProfileLine(fileLines(), QStringLiteral("tech"))), (QStringList{"IBM", "MSFT", "INTC"}));
    }

    // Regression: the selector named "Profile" gave a screen reader its field alone, and no entries.
    void aScreenReaderListsTheProfilesAndChoosesOne()
    {
        CMainFrame* frame = Start({"ALERT", "Basic", "ALERT=AAPL", "bank=C", "tech=IBM+MSFT"});
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        QComboBox* selector = frame->profileBar()->profileSelector();
        QAccessibleInterface* combo = QAccessible::queryAccessibleInterface(selector);
        QCOMPARE(combo->text(QAccessible::Name), QStringLiteral("Profile"));
        QCOMPARE(combo->childCount(), 2);
        QAccessibleInterface* list = combo->child(0);
        QVERIFY(list != nullptr);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(combo->indexOfChild(list), 0);
        QCOMPARE(combo->child(1)->object(), selector->lineEdit());
        QStringList entries;
        for (int i = 0; i < list->childCount(); ++i)
            entries.append(list->child(i)->text(QAccessible::Name));
        QCOMPARE(entries, (QStringList{"ALERT", "bank", "tech"}));

        // Chosen through the tree, as a click on the entry chooses it.
        list->child(2)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(frame->windowTitle(), QStringLiteral("Corvane: tech"));
        QCOMPARE(SymbolLines(frame), (QStringList{"IBM", "MSFT"}));
        QCOMPARE(combo->text(QAccessible::Value), QStringLiteral("tech"));
    }

    // Each window's bar is filled once, from the file as it stands when the window opens.
    void anotherWindowSeesTheSavedStore()
    {
        CMainFrame* first = Start({"ALERT", "Basic", "ALERT=AAPL"});
        dialogs().Queue(TypeEntry(QStringLiteral("tech")));
        QVERIFY(TriggerCommand(first, ID_PROFILE_NEW));
        QVERIFY(TriggerCommand(first, ID_FILE_NEW_WINDOW));
        QCOMPARE(m_session->app().frames().size(), 2);
        CMainFrame* second = m_session->app().frames().last();
        QCOMPARE(SelectorEntries(second), (QStringList{"ALERT", "tech"}));
        QCOMPARE(second->windowTitle(), QStringLiteral("Corvane: tech"));

        dialogs().Queue(TypeEntry(QStringLiteral("bank")));
        QVERIFY(TriggerCommand(second, ID_PROFILE_NEW));
        QCOMPARE(SelectorEntries(first), (QStringList{"ALERT", "tech"}));
        QCOMPARE(first->windowTitle(), QStringLiteral("Corvane: tech"));
    }

    void commandsAreEnabled()
    {
        CMainFrame* frame = Start();
        for (const int id : {ID_PROFILE_ADD_TICKER, ID_PROFILE_DELETE_TICKERS, ID_PROFILE_NEW, ID_PROFILE_DELETE})
            QVERIFY2(frame->action(id)->isEnabled(), qPrintable(QString::number(id)));
        QVERIFY(frame->profileBar()->addButton()->isEnabled());
        QVERIFY(frame->profileBar()->deleteButton()->isEnabled());
    }
};

int main(int argc, char** argv)
{
    return RunAppTests<ProfileCommandsTest>(argc, argv);
}

#include "ProfileCommandsTest.moc"

using namespace orvex;
using namespace orvex::gui;
