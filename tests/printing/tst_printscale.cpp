#include "extras/printing/PrintScale.h"

#include <QTest>
#include <cstdint>

class TestPrintScale : public QObject
{
    Q_OBJECT

private slots:
    void printedLength_data();
    void printedLength();
};

void TestPrintScale::printedLength_data()
{
    QTest::addColumn<qint64>("pixels");
    QTest::addColumn<qint64>("printerDpi");
    QTest::addColumn<qint64>("screenDpi");
    QTest::addColumn<qint64>("dots");

    QTest::newRow("600 dpi printer, 96 dpi screen: width") << 592LL << 600LL << 96LL << 3700LL;
    QTest::newRow("600 dpi printer, 96 dpi screen: height") << 400LL << 600LL << 96LL << 2500LL;
    QTest::newRow("exactly half rounds up") << 1LL << 3LL << 2LL << 2LL;
    QTest::newRow("just under half rounds down") << 1LL << 300LL << 96LL << 3LL; // 3.125
    QTest::newRow("just over half rounds up") << 15LL << 300LL << 96LL << 47LL;  // 46.875
    QTest::newRow("shrinking device") << 95LL << 72LL << 96LL << 71LL;           // 71.25
    QTest::newRow("half on a shrinking device") << 2LL << 72LL << 96LL << 2LL;   // 1.5
    QTest::newRow("empty picture") << 0LL << 600LL << 96LL << 0LL;
    // 3e9 × 2400 overflows 32 bits many times over; the 64-bit product does not.
    QTest::newRow("wide product") << 3000000000LL << 2400LL << 96LL << 75000000000LL;
}

void TestPrintScale::printedLength()
{
    QFETCH(qint64, pixels);
    QFETCH(qint64, printerDpi);
    QFETCH(qint64, screenDpi);
    QFETCH(qint64, dots);
    QCOMPARE(PrintScale::printedLength(pixels, printerDpi, screenDpi), dots);
}

QTEST_APPLESS_MAIN(TestPrintScale)
#include "tst_printscale.moc"
