// The committed money-dialog icon is what tools/make_icon writes, and Qt
// reads it as a proper icon.

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace hexmonger {

// Runs the tool at MAKE_ICON and compares its output with the Graph04.ico kept in the
// HEXMONGER_WORKDIR folder. It also checks that Qt decodes that committed file as a 32 by 32 icon
// with transparency.
class Graph04IconTest : public QObject {
    Q_OBJECT
private slots:
    void regeneratingGivesTheCommittedBytes() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString written = dir.filePath(QStringLiteral("Graph04.ico"));
        // execute blocks until the tool exits, and 0 is its success code. Writing into a temporary
        // directory leaves the committed icon untouched.
        QCOMPARE(QProcess::execute(QStringLiteral(MAKE_ICON), {written}), 0);

        QFile fresh(written);
        QFile committed(QStringLiteral(HEXMONGER_WORKDIR "/Graph04.ico"));
        QVERIFY(fresh.open(QIODevice::ReadOnly));
        QVERIFY(committed.open(QIODevice::ReadOnly));
        const QByteArray bytes = fresh.readAll();
        // Without this check, two empty reads would compare equal.
        QVERIFY(!bytes.isEmpty());
        QCOMPARE(bytes, committed.readAll());
    }

    void makeIconRefusesToRunWithoutAnOutputName() {
        QCOMPARE(QProcess::execute(QStringLiteral(MAKE_ICON), {}), 2);
    }

    void qtReadsTheCommittedIcon() {
        const QString path = QStringLiteral(HEXMONGER_WORKDIR "/Graph04.ico");
        const QImage image(path, "ICO");
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), QSize(32, 32));
        QVERIFY(image.hasAlphaChannel());
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);      // clear around the bag
        QCOMPARE(image.pixelColor(16, 20).alpha(), 255);  // the bag itself
        // The bag's pixel must differ from the one at x 5, so the icon is not a single fill.
        QVERIFY(image.pixelColor(16, 20) != image.pixelColor(5, 20));

        const QIcon icon(path);
        QVERIFY(!icon.isNull());
        QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
    }
};

}  // namespace hexmonger

QTEST_MAIN(hexmonger::Graph04IconTest)
#include "Graph04IconTest.moc"
