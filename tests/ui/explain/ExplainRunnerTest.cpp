// The explaining off the window's thread: only the newest text is shown,
// however many came while one was in work, and long work is signalled as busy
// and then as done.

#include <QSignalSpy>
#include <QTest>

#include "ui/explain/ExplainRunner.h"

using hexmonger::ExplainRunner;

class ExplainRunnerTest : public QObject {
    Q_OBJECT

private slots:
    void onlyTheNewestTextIsShown() {
        ExplainRunner runner;
        std::vector<std::string> shown;
        connect(&runner, &ExplainRunner::Explained,
                [&shown](const ExplainRunner::Result& result) { shown.push_back(result->text); });
        // A long text first, so that the others come while it is in work.
        runner.Run(QString(200000, u'['));
        runner.Run(QStringLiteral("[02]"));
        runner.Run(QStringLiteral("[1D 0E FF 50]"));
        QVERIFY(runner.IsRunning());
        QTRY_VERIFY(!runner.IsRunning());
        QTest::qWait(50);  // nothing more comes
        QCOMPARE(shown, std::vector<std::string>{"[1D 0E FF 50]"});

        runner.Run(QStringLiteral("Hi"));
        QTRY_COMPARE(shown.size(), std::size_t{2});
        QCOMPARE(shown.back(), "Hi");
    }

    void longWorkIsBusyUntilDone() {
        ExplainRunner runner;
        QSignalSpy busy(&runner, &ExplainRunner::BusyChanged);
        QSignalSpy explained(&runner, &ExplainRunner::Explained);
        runner.Run(QStringLiteral("[02]"));
        QTRY_COMPARE(explained.size(), 1);
        QCOMPARE(busy.size(), 0);  // done within a moment: no sign

        // Texts given one after another keep it busy until the newest is done.
        const QString longText = QStringLiteral("[1D 0E FF 50]Hello").repeated(500000);
        for (int i = 0; i < 5; ++i) {
            runner.Run(longText + QString::number(i));
        }
        QTRY_COMPARE_WITH_TIMEOUT(explained.size(), 2, 30000);
        QCOMPARE(busy.size(), 2);
        QCOMPARE(busy.at(0).at(0).toBool(), true);
        QCOMPARE(busy.at(1).at(0).toBool(), false);
    }
};

QTEST_MAIN(ExplainRunnerTest)
#include "ExplainRunnerTest.moc"
