/*
 * Checks CutWithEllipsis, which shortens text until it passes a fitting test and then ends it with
 * "..."; fitsIn builds that test from a character limit.
 */
#include "common/textfit.h"

#include <QTest>

using namespace kasszel;

class TestTextFit : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void longCaptionIsCutWithEllipsis()
    {
        const auto fitsIn = [](int chars) { return [chars](const QString& s) { return s.size() <= chars; }; };
        QCOMPARE(CutWithEllipsis(QStringLiteral("Kovács és Társa Kft."), fitsIn(40)),
                 QStringLiteral("Kovács és Társa Kft."));
        // With room for 12 characters, the text is cut to 9 characters plus the three dots,
        // exactly 12.
        QCOMPARE(CutWithEllipsis(QStringLiteral("Kovács és Társa Kft."), fitsIn(12)),
                 QStringLiteral("Kovács és..."));
        // The dots alone do not fit in zero characters, yet they are still returned; empty text
        // stays empty.
        QCOMPARE(CutWithEllipsis(QStringLiteral("Kovács"), fitsIn(0)), QStringLiteral("..."));
        QCOMPARE(CutWithEllipsis(QString(), fitsIn(0)), QString());
    }
};

QTEST_GUILESS_MAIN(TestTextFit)
#include "tst_textfit.moc"
