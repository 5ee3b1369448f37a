// The symbol list's lines: one sorted fill, additions at their place, removals ignoring case.
#include "app/SymbolListModel.h"

#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTest>

using namespace orvex::gui;

namespace {

QStringList Numbered(const QString& prefix, int count)
{
    QStringList lines;
    for (int i = count - 1; i >= 0; --i) // backwards, so the model has to sort them
        lines.append(prefix + QString::number(i).rightJustified(4, QLatin1Char('0')));
    return lines;
}

} // namespace

class SymbolListModelTest : public QObject
{
    Q_OBJECT
private slots:
    void fillSortsIgnoringCaseKeepingTheOrderOfEquals()
    {
        SymbolListModel model;
        model.setLines({"b", "A", "Z", "a", "B", "_x", "3M", "é", "E"});
        QCOMPARE(model.lines(), (QStringList{"3M", "_x", "A", "a", "b", "B", "E", "Z", "é"}));
        QCOMPARE(model.rowCount(), 9);
        QCOMPARE(model.index(2, 0).data().toString(), QStringLiteral("A"));
        QCOMPARE(model.index(2, 0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("A"));
    }

    void addLines_data()
    {
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("each at its place") << QStringList{"AAPL", "MSFT"} << QStringList{"ZZ", "IBM", "A"}
                                           << QStringList{"A", "AAPL", "IBM", "MSFT", "ZZ"};
        QTest::newRow("a line shown already, in other case")
            << QStringList{"ibm"} << QStringList{"IBM", "INTC"} << QStringList{"ibm", "INTC"};
        QTest::newRow("twice in one addition")
            << QStringList{"A"} << QStringList{"c", "C", "b"} << QStringList{"A", "b", "c"};
        QTest::newRow("nothing new") << QStringList{"A"} << QStringList{"a"} << QStringList{"A"};
        QStringList many = Numbered(QStringLiteral("S"), 300);
        many.append(QStringLiteral("s0007")); // equal to one added before it
        QStringList expected = Numbered(QStringLiteral("S"), 300);
        expected.append({"S0150X", "T"});
        SymbolListModel::SortIgnoringCase(expected);
        QTest::newRow("many at once, merged") << QStringList{"S0150X", "T", "s0150x"} << many
                                              << (QStringList{expected.mid(0, 152)} << "s0150x" << expected.mid(152));
    }

    void addLines()
    {
        QFETCH(QStringList, shown);
        QFETCH(QStringList, added);
        QFETCH(QStringList, expected);
        SymbolListModel model;
        model.setLines(shown);
        model.addLines(added);
        QCOMPARE(model.lines(), expected);
    }

    void fewAdditionsKeepTheSelection()
    {
        SymbolListModel model;
        model.setLines({"AAPL", "MSFT"});
        QItemSelectionModel selection(&model);
        selection.select(model.index(1, 0), QItemSelectionModel::Select);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        model.addLines({"IBM", "A"});
        QCOMPARE(resets.count(), 0);
        QCOMPARE(selection.selectedRows().size(), 1);
        QCOMPARE(selection.selectedRows().at(0).data().toString(), QStringLiteral("MSFT"));
    }

    void removeLineTakesTheFirstEqualIgnoringCase()
    {
        SymbolListModel model;
        model.setLines({"IBM", "ibm", "MSFT"});
        QVERIFY(model.removeLine(QStringLiteral("Ibm")));
        QCOMPARE(model.lines(), (QStringList{"ibm", "MSFT"}));
        QVERIFY(!model.removeLine(QStringLiteral("INTC")));
        QCOMPARE(model.rowOf(QStringLiteral("msft")), 1);
        QCOMPARE(model.rowOf(QStringLiteral("MS")), -1);
        QCOMPARE(model.rowOf(QStringLiteral("ZZZ")), -1);
    }
};

QTEST_GUILESS_MAIN(SymbolListModelTest)
#include "SymbolListModelTest.moc"
